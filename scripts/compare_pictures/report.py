"""The comparison's report, in Markdown: what was drawn, and for each other build what it drew that
the first refuses and the reverse, every crash and time-out, every change of more than 2 in mean
difference from Pillow's reduction, and the largest rises in peak memory."""
from collections import Counter

LIMIT = 2.0  # the change of mean difference worth a look
SHOWN = 10  # rows of the memory table


def _where(rows, every):
    """The boxes and resolutions of a picture's rows, or "every box" when they are all its
    `every` renders."""
    if len(rows) == every:
        return "every box"
    return ", ".join("%d mm at %d dpi" % (r["box_mm"], r["dpi"]) for r in rows)


def _one_way(lines, title, pairs, every):
    """A section listing each picture whose renders the pairs (drawn by one, refused by the
    other) name."""
    by_picture = {}
    for drawn, refused in pairs:
        by_picture.setdefault(drawn["picture"], []).append(drawn)
    lines += ["", "## %s: %d pictures, %d renders" % (title, len(by_picture), len(pairs)), ""]
    lines += ["- %s (%s): %s" % (name, rows[0]["source"], _where(rows, every))
              for name, rows in sorted(by_picture.items())]


def _totals(lines, rows, builds):
    lines += ["", "| build | renders | drawn | refused | crashed | timed out | render time | highest peak |",
              "|---|---|---|---|---|---|---|---|"]
    for build in builds:
        mine = [r for r in rows if r["build"] == build]
        status = Counter(r["status"] for r in mine)
        top = max(mine, key=lambda r: r["peak_mb"])
        lines.append("| %s | %d | %d | %d | %d | %d | %.0f s | %.0f MB (%s, %d mm at %d dpi) |" % (
            build, len(mine), status["drawn"], status["refused"], status["crashed"], status["timed out"],
            sum(r["seconds"] for r in mine), top["peak_mb"], top["picture"], top["box_mm"], top["dpi"]))


def _against(lines, rows, this, other, every):
    at = {(r["build"], r["picture"], r["box_mm"], r["dpi"]): r for r in rows}
    pairs = [(r, at[this, r["picture"], r["box_mm"], r["dpi"]]) for r in rows if r["build"] == other]
    lines += ["", "# %s against %s" % (this, other)]
    _one_way(lines, "Drawn by %s, refused by %s" % (other, this),
             [(o, t) for o, t in pairs if o["status"] == "drawn" and t["status"] == "refused"], every)
    _one_way(lines, "Drawn by %s, refused by %s" % (this, other),
             [(t, o) for o, t in pairs if t["status"] == "drawn" and o["status"] == "refused"], every)

    failed = [r for pair in pairs for r in pair if r["status"] in ("crashed", "timed out", "no document")]
    lines += ["", "## Crashed, timed out or no document: %d renders" % len(failed), ""]
    lines += ["- %s: %s, %d mm at %d dpi, %s %s" % (r["build"], r["picture"], r["box_mm"], r["dpi"], r["status"],
                                                   r["detail"]) for r in failed]

    changed = sorted(((t["difference"] - o["difference"], o, t) for o, t in pairs
                      if o["difference"] is not None and t["difference"] is not None
                      and abs(t["difference"] - o["difference"]) > LIMIT), key=lambda c: -c[0])
    compared = sum(1 for o, t in pairs if o["difference"] is not None and t["difference"] is not None)
    worse = sum(1 for c in changed if c[0] > 0)
    lines += ["", "## Mean difference from Pillow changed by more than %g: %d of %d renders compared, "
              "%d further from Pillow, %d closer, in %d pictures" % (
                  LIMIT, len(changed), compared, worse, len(changed) - worse, len({c[1]["picture"] for c in changed})),
              ""]
    if changed:
        lines += ["| picture | box | dpi | %s | %s | change |" % (other, this), "|---|---|---|---|---|---|"]
        lines += ["| %s | %d mm | %d | %.2f | %.2f | %+.2f |" % (o["picture"], o["box_mm"], o["dpi"], o["difference"],
                                                                 t["difference"], change) for change, o, t in changed]

    # Times swing by half on a loaded machine from one run of a build to the next; peaks hold.
    rises = sorted(((t["peak_mb"] - o["peak_mb"], o, t) for o, t in pairs
                    if o["status"] == "drawn" and t["status"] == "drawn"), key=lambda c: -c[0])[:SHOWN]
    lines += ["", "## Largest rises in peak memory of renders both drew, %s over %s" % (this, other), "",
              "| picture | box | dpi | %s | %s |" % (other, this), "|---|---|---|---|---|"]
    lines += ["| %s | %d mm | %d | %.0f MB | %.0f MB |" % (o["picture"], o["box_mm"], o["dpi"], o["peak_mb"],
                                                         t["peak_mb"]) for _, o, t in rises]


def markdown(pictures, set_sizes, rows, builds, box_mm, dpis):
    sources = Counter(p.source for p in pictures)
    drawn, found = set_sizes["shipped"]
    lines = ["# Pictures drawn by %s" % ", ".join(builds), "",
             "%d pictures: %d of the %d distinct picture files under /usr/share%s, %d generated extremes and %d "
             "pictures the tests make; each fills boxes of %s mm on its long side (at least 0.1 mm on the short "
             "one), drawn at %s dpi. Mean difference: from Pillow's BOX reduction of its decode to the box's "
             "pixels, over the box, per colour channel (0 to 255); keyed pictures against the reduction of their "
             "other pixels on the blue behind them." % (
                 len(pictures), drawn, found, "" if drawn == found else " (a sample)", sources["generated"],
                 sources["test"], ", ".join(map(str, box_mm)), " and ".join(map(str, dpis)))]
    _totals(lines, rows, builds)
    for other in builds[1:]:
        _against(lines, rows, builds[0], other, len(box_mm) * len(dpis))
    return "\n".join(lines) + "\n"
