"""Draws every picture of the set with each build's document image library and compares the
drawings with Pillow's area reduction of the picture; writes every render to renders.tsv and the
report to report.md and standard output. Run by scripts/compare-pictures.sh, which builds the
libraries and the tools; the first --build is the one the others are compared with."""
import argparse
import concurrent.futures
import os
import subprocess
import sys
import tempfile
import threading

from PIL import Image

import corpus
import extremes
import label_geometry
import reference
import renders
import report
from picture_list import HOSTILE, Picture

BOX_MM = (10, 50, 200)  # the long side of the box a picture fills
DPIS = (300, 350)  # a printer's and the export's
THINNEST = 10  # hundredths of a millimetre: more than a pixel at either resolution
COLUMNS = ("picture", "source", "build", "box_mm", "box", "dpi", "status", "detail", "seconds", "peak_mb", "drawn",
           "difference")


def boxes(picture):
    """(long side in mm, width, height) of each box the picture is drawn in, in hundredths of a
    millimetre, at the picture's proportions (square when Pillow cannot read its size)."""
    im = reference.opened(picture.path)
    w, h = im.size if im is not None else (1, 1)
    out = []
    for mm in BOX_MM:
        long_side = mm * 100
        short = max(THINNEST, round(long_side * min(w, h) / max(w, h)))
        out.append((mm, long_side, short) if w >= h else (mm, short, long_side))
    return out


def test_pictures(tool, folder):
    """The pictures the tests make, written out by DumpTestPictures, which names the hostile ones
    "hostile-"."""
    if not os.path.exists(os.path.join(folder, "pictures.tsv")):
        subprocess.run([tool, folder], check=True)
    with open(os.path.join(folder, "pictures.tsv"), encoding="utf-8") as f:
        rows = [line.rstrip("\n").split("\t", 1) for line in f if line.strip()]
    return [Picture(os.path.join(folder, file), name, HOSTILE if file.startswith("hostile-") else "test")
            for file, name in rows]


def write_documents(tool, pictures, folder):
    """{(picture index, box mm): (document, width, height)} of every picture's boxes, written by
    one run of MakePictureDocument."""
    os.makedirs(folder, exist_ok=True)
    documents, lines = {}, []
    for i, picture in enumerate(pictures):
        key = "%02X%02X%02X" % picture.key if picture.key else ""
        for mm, w, h in boxes(picture):
            document = os.path.join(folder, "%d-%d.kvd" % (i, mm))
            documents[i, mm] = (document, w, h)
            lines.append("\t".join((os.path.abspath(picture.path), picture.format, str(w), str(h), document, key)))
    subprocess.run([tool], input="\n".join(lines) + "\n", text=True)
    return documents


class Drawing:
    """Draws one picture with every build and measures each drawing against the reference."""

    def __init__(self, picture, index, documents, args, raw_folder):
        self.picture, self.index, self.documents, self.args = picture, index, documents, args
        self.raw_folder = raw_folder
        self.decoded = None
        self.reductions = {}

    def difference(self, render, raw, w, h, dpi):
        """The drawing's mean difference from the reference over the box, or a note saying why
        there is none."""
        if (render.width, render.height) != label_geometry.label_size(w, h, dpi):
            return "label of %d x %d" % (render.width, render.height)
        if self.decoded is None:
            self.decoded = reference.decoded(self.picture.path) or "Pillow cannot read it"
        if isinstance(self.decoded, str):
            return self.decoded
        with open(raw, "rb") as f:
            label = Image.frombuffer("RGB", (render.width, render.height), f.read(), "raw", "BGRX", render.stride, 1)
        left, top, right, bottom = label_geometry.box_rect(w, h, dpi)
        size = (right - left, bottom - top)
        if size not in self.reductions:
            self.reductions[size] = reference.reduction(self.decoded, size, self.picture.key)
        return reference.mean_difference(label.crop((left, top, right, bottom)), self.reductions[size])

    def records(self, builds, log):
        rows = []
        for b, (build, library) in enumerate(builds):
            jobs, boxes_of_jobs = [], []
            for mm in BOX_MM:
                document, w, h = self.documents[self.index, mm]
                for dpi in DPIS:
                    raw = os.path.join(self.raw_folder, "%d-%d-%d-%d.bgrx" % (self.index, b, mm, dpi))
                    jobs.append((document, dpi, raw))
                    boxes_of_jobs.append((mm, w, h, dpi))
            if not os.path.exists(self.documents[self.index, BOX_MM[0]][0]):
                results = [renders.Render("no document")] * len(jobs)
            else:
                results = renders.run(library, jobs, self.args.timeout, self.args.memory_mb, log)
            for (document, dpi, raw), (mm, w, h, _), render in zip(jobs, boxes_of_jobs, results):
                difference = self.difference(render, raw, w, h, dpi) if render.status == "drawn" else None
                if os.path.exists(raw):
                    os.remove(raw)
                rows.append({
                    "picture": self.picture.name, "source": self.picture.source, "build": build, "box_mm": mm,
                    "box": "%d x %d" % (w, h), "dpi": dpi, "status": render.status,
                    "detail": difference if isinstance(difference, str) else render.detail,
                    "seconds": round(render.seconds, 3), "peak_mb": round(render.peak_kb / 1024, 1),
                    "drawn": "%d x %d" % (render.width, render.height) if render.status == "drawn" else "",
                    "difference": round(difference, 3) if isinstance(difference, float) else None,
                })
        return rows


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", action="append", required=True, help="NAME=LIBRARY; the first is this tree's")
    parser.add_argument("--tools", required=True, help="the folder of MakePictureDocument and DumpTestPictures")
    parser.add_argument("--out", required=True)
    parser.add_argument("--corpus", type=int, required=True, help="at most this many shipped pictures; 0 for all")
    parser.add_argument("--workers", type=int, default=3)
    parser.add_argument("--timeout", type=float, default=60, help="seconds a render may take")
    parser.add_argument("--memory-mb", type=int, default=2048, help="the data memory of a rendering process")
    args = parser.parse_args(argv[1:])
    builds = [(name, os.path.abspath(library)) for name, library in (b.split("=", 1) for b in args.build)]
    for _, library in builds:
        if not os.path.isfile(library):
            sys.exit("no library at %s" % library)

    found = corpus.shipped()
    pictures = corpus.sample(found, args.corpus)
    set_sizes = {"shipped": (len(pictures), len(found))}
    pictures += extremes.generate(os.path.join(args.out, "generated"))
    pictures += test_pictures(os.path.join(args.tools, "DumpTestPictures"), os.path.join(args.out, "test-pictures"))
    documents = write_documents(os.path.join(args.tools, "MakePictureDocument"), pictures,
                                os.path.join(args.out, "documents"))

    lock = threading.Lock()
    rows = []
    # The drawings pass through memory: a 200 mm box at 350 dpi is 32 MB, read once and dropped.
    shm = "/dev/shm" if os.path.isdir("/dev/shm") else None
    with tempfile.TemporaryDirectory(dir=shm) as raw_folder, \
            open(os.path.join(args.out, "renders.tsv"), "w", encoding="utf-8") as table, \
            open(os.path.join(args.out, "renders.log"), "w") as log:
        table.write("\t".join(COLUMNS) + "\n")

        def draw(i):
            drawn = Drawing(pictures[i], i, documents, args, raw_folder).records(builds, log)
            with lock:
                rows.extend(drawn)
                for row in drawn:
                    table.write("\t".join("" if row[c] is None else str(row[c]) for c in COLUMNS) + "\n")
                table.flush()
                done = len(rows) // (len(builds) * len(BOX_MM) * len(DPIS))
                if done % 50 == 0 or done == len(pictures):
                    print("compare-pictures: %d of %d pictures drawn" % (done, len(pictures)), file=sys.stderr)

        with concurrent.futures.ThreadPoolExecutor(args.workers) as pool:
            for future in [pool.submit(draw, i) for i in range(len(pictures))]:
                future.result()

    text = report.markdown(pictures, set_sizes, rows, [b for b, _ in builds], BOX_MM, DPIS)
    with open(os.path.join(args.out, "report.md"), "w", encoding="utf-8") as f:
        f.write(text)
    print(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
