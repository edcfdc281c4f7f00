"""Draws documents with one build of the document image library, one after another, and says how
each went on a line of its own: {"status": "drawn" or "refused", "seconds", "peak_kb", and for a
drawing "width", "height", "stride"}. A drawing's pixels (blue, green, red, unused; rows from the
top) are written to its output file. Run by renders.py, which watches the time and how it ends.

Usage: render_child.py LIBRARY DATA_CAP_MB [DOCUMENT DPI OUTPUT]...

The peak is the process's resident memory at its highest during the render, counted afresh for
each: Python and the library's start-up (about 60 MB) are in it.
"""
import json
import os
import re
import resource
import sys
import time

CLIENTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "imageserver", "clients")
sys.path.insert(0, CLIENTS)
from render_client import drawn_bitmap, load  # noqa: E402


def forget_peak():
    with open("/proc/self/clear_refs", "w") as f:
        f.write("5")


def peak_kb():
    with open("/proc/self/status") as f:
        return int(re.search(r"VmHWM:\s+(\d+)", f.read()).group(1))


def main(argv):
    cap = int(argv[2]) << 20
    resource.setrlimit(resource.RLIMIT_DATA, (cap, cap))
    lib = load(argv[1])
    # The library brings up its drawing on the first object: not part of any render.
    lib.Tovane2DocLib_ReleaseObject(lib.Tovane2DocLib_CreateObject(b"Tovane2DocLib.CKVDFile"))
    jobs = argv[3:]
    for document, dpi, output in zip(jobs[0::3], jobs[1::3], jobs[2::3]):
        forget_peak()
        start = time.monotonic()
        with drawn_bitmap(lib, document, int(dpi)) as drawn:
            result = {"status": "refused" if drawn is None else "drawn", "seconds": time.monotonic() - start,
                      "peak_kb": peak_kb()}
            if drawn is not None:
                result["width"], result["height"], result["stride"], bits = drawn
                with open(output, "wb") as f:
                    f.write(bits)
        print(json.dumps(result), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
