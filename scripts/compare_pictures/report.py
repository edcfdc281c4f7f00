"""The comparison's report, in Markdown: a summary of the regressions and improvements against each
other build and of the pictures this tree does not draw that another drew, each build's totals,
then for each other build its regressions, its improvements and what stayed as it was (renders
that failed in both among them), and the largest rises in peak memory."""
from collections import Counter

from picture_list import HOSTILE
from verdicts import IMPROVEMENT, LIMIT, NEUTRAL, REGRESSION, compared, failed, verdict

SHOWN = 10  # rows of the memory table


def _where(rows, every):
    """The boxes and resolutions of a picture's rows, or "every box" when they are all its
    `every` renders."""
    if len(rows) == every:
        return "every box"
    return ", ".join("%d mm at %d dpi" % (r["box_mm"], r["dpi"]) for r in rows)


def _outcome(row):
    if row["status"] == "drawn":
        return "drawn" if row["difference"] is not None else "drawn (%s)" % row["detail"]
    if row["status"] == "crashed":
        return "crashed (%s)" % row["detail"]
    return row["status"]


def _pictures(pairs):
    return len({t["picture"] for _, t in pairs})


def _outcomes(lines, pairs, this, other, every):
    """A line for each picture and pair of outcomes: where, what the other build did, what this
    tree did."""
    grouped = {}
    for o, t in pairs:
        grouped.setdefault((t["picture"], t["source"], _outcome(o), _outcome(t)), []).append(t)
    lines += ["- %s (%s), %s: %s %s, %s %s" % (name, source, _where(rows, every), other, theirs, this, mine)
              for (name, source, theirs, mine), rows in sorted(grouped.items())]


def _differences(lines, pairs, this, other):
    """A table of the renders both drew, the largest change first."""
    changed = sorted(pairs, key=lambda p: -abs(p[1]["difference"] - p[0]["difference"]))
    lines += ["| picture | box | dpi | %s | %s | change |" % (other, this), "|---|---|---|---|---|---|"]
    lines += ["| %s | %d mm | %d | %.2f | %.2f | %+.2f |" % (
        o["picture"], o["box_mm"], o["dpi"], o["difference"], t["difference"], t["difference"] - o["difference"])
        for o, t in changed]


def _verdict_section(lines, title, pairs, this, other, every, ended, closer):
    """The regressions or the improvements against one build: outcomes first, then differences."""
    lines += ["", "## %s: %d renders in %d pictures" % (title, len(pairs), _pictures(pairs))]
    outcomes = [p for p in pairs if not compared(*p)]
    if outcomes:
        lines += ["", "### %s: %d renders" % (ended, len(outcomes)), ""]
        _outcomes(lines, outcomes, this, other, every)
    differences = [p for p in pairs if compared(*p)]
    if differences:
        lines += ["", "### %s Pillow by more than %g: %d renders" % (closer, LIMIT, len(differences)), ""]
        _differences(lines, differences, this, other)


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


def _pairs(rows, this, other):
    """(the other build's row, this tree's row) of every render both made."""
    at = {(r["build"], r["picture"], r["box_mm"], r["dpi"]): r for r in rows}
    return [(r, at[this, r["picture"], r["box_mm"], r["dpi"]]) for r in rows if r["build"] == other]


def _judged(pairs):
    """{verdict: the pairs judged so}."""
    return {v: [p for p in pairs if verdict(*p) == v] for v in (REGRESSION, IMPROVEMENT, NEUTRAL)}


def _against(lines, pairs, this, other, every):
    judged = _judged(pairs)
    lines += ["", "# %s against %s" % (this, other)]
    _verdict_section(lines, "Regressions", judged[REGRESSION], this, other, every,
                     "Ended worse than in %s" % other, "Further from")
    _verdict_section(lines, "Improvements", judged[IMPROVEMENT], this, other, every,
                     "Ended better than in %s" % other, "Closer to")

    neutral = judged[NEUTRAL]
    both_failed = [p for p in neutral if failed(p[0]) and failed(p[1])]
    lines += ["", "## Neutral: %d renders" % len(neutral), "",
              "%d drawn by both within %g of each other in mean difference from Pillow; %d that ended alike in "
              "both or are hostile pictures one build drew and the other refused; of those, %d crashed, timed out "
              "or had no document in both%s" % (
                  sum(1 for p in neutral if compared(*p)), LIMIT, sum(1 for p in neutral if not compared(*p)),
                  len(both_failed), ":" if both_failed else ".")]
    if both_failed:
        lines.append("")
        _outcomes(lines, both_failed, this, other, every)

    # Times swing by half on a loaded machine from one run of a build to the next; peaks hold.
    rises = sorted(((t["peak_mb"] - o["peak_mb"], o, t) for o, t in pairs
                    if o["status"] == "drawn" and t["status"] == "drawn"), key=lambda c: -c[0])[:SHOWN]
    lines += ["", "## Largest rises in peak memory of renders both drew, %s over %s" % (this, other), "",
              "| picture | box | dpi | %s | %s |" % (other, this), "|---|---|---|---|---|"]
    lines += ["| %s | %d mm | %d | %.0f MB | %.0f MB |" % (o["picture"], o["box_mm"], o["dpi"], o["peak_mb"],
                                                         t["peak_mb"]) for _, o, t in rises]


def _summary(lines, pairs_of, this):
    lines += ["", "## Summary", "", "| %s against | regressions | improvements |" % this, "|---|---|---|"]
    not_drawn = {}  # (picture, source): ({(box, dpi): this tree's outcome}, {the builds that drew it})
    for other, pairs in pairs_of.items():
        judged = _judged(pairs)
        lines.append("| %s | %s |" % (other, " | ".join(
            "%d renders in %d pictures" % (len(judged[v]), _pictures(judged[v])) for v in (REGRESSION, IMPROVEMENT))))
        for o, t in pairs:
            if o["status"] == "drawn" and t["status"] != "drawn":
                outcomes, others = not_drawn.setdefault((t["picture"], t["source"]), ({}, set()))
                outcomes[t["box_mm"], t["dpi"]] = _outcome(t)
                others.add(other)
    for title, liars in (("Honest pictures", False), ("Known liars (the tests' hostile pictures)", True)):
        listed = sorted((item for item in not_drawn.items() if (item[0][1] == HOSTILE) == liars), key=lambda i: i[0])
        lines += ["", "%s that %s does not draw and another build drew: %s" % (
            title, this, len(listed) if listed else "none")]
        if listed:
            lines.append("")
        lines += ["- %s (%s): %s; drawn by %s" % (
            name, source, ", ".join("%s in %d renders" % c for c in sorted(Counter(outcomes.values()).items())),
            ", ".join(sorted(others)))
            for (name, source), (outcomes, others) in listed]


def markdown(pictures, set_sizes, rows, builds, box_mm, dpis):
    sources = Counter(p.source for p in pictures)
    drawn, found = set_sizes["shipped"]
    this = builds[0]
    lines = ["# Pictures drawn by %s" % ", ".join(builds), "",
             "%d pictures: %d of the %d distinct picture files under /usr/share%s, %d generated extremes and %d "
             "pictures the tests make (%d of them hostile); each fills boxes of %s mm on its long side (at least "
             "0.1 mm on the short one), drawn at %s dpi. Mean difference: from Pillow's BOX reduction of its decode "
             "to the box's pixels, over the box, per colour channel (0 to 255); keyed pictures against the "
             "reduction of their other pixels on the blue behind them." % (
                 len(pictures), drawn, found, "" if drawn == found else " (a sample)", sources["generated"],
                 sources["test"] + sources[HOSTILE], sources[HOSTILE], ", ".join(map(str, box_mm)),
                 " and ".join(map(str, dpis))),
             "",
             "A render of %s is a regression against another build when it is further from Pillow by more than "
             "%g, or when %s refuses, crashes or times out where the other drew, or crashes or times out where "
             "the other refused; an improvement the other way round; neutral otherwise. A hostile picture may be drawn "
             "or refused: either is neutral." % (this, LIMIT, this)]
    pairs_of = {other: _pairs(rows, this, other) for other in builds[1:]}
    _summary(lines, pairs_of, this)
    _totals(lines, rows, builds)
    for other, pairs in pairs_of.items():
        _against(lines, pairs, this, other, len(box_mm) * len(dpis))
    return "\n".join(lines) + "\n"
