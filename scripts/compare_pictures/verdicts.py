"""Whether this tree's render of a picture in a box is worse than another build's render of it
(a regression), better (an improvement) or neither (neutral)."""
from picture_list import HOSTILE

LIMIT = 2.0  # the change of mean difference from Pillow worth a look
REGRESSION, IMPROVEMENT, NEUTRAL = "regression", "improvement", "neutral"

# A refusal is a sound answer to a picture a build will not draw; a crash or a time-out never
# is. A missing document was made by this tree's tool for every build alike.
_FAILED = 2
_RANK = {"drawn": 0, "refused": 1, "crashed": _FAILED, "timed out": _FAILED, "no document": _FAILED}


def compared(other, this):
    """Whether both renders have a mean difference from Pillow, so that the change tells which
    is closer."""
    return other["difference"] is not None and this["difference"] is not None


def verdict(other, this):
    """REGRESSION, IMPROVEMENT or NEUTRAL for this tree's render against the other build's of the
    same picture, box and resolution."""
    if this["source"] == HOSTILE and {other["status"], this["status"]} == {"drawn", "refused"}:
        return NEUTRAL  # drawing a hostile picture at the cost the tests allow and refusing it are both sound
    if compared(other, this):
        change = this["difference"] - other["difference"]
        return REGRESSION if change > LIMIT else IMPROVEMENT if change < -LIMIT else NEUTRAL
    mine, theirs = _rank(this), _rank(other)
    return REGRESSION if mine > theirs else IMPROVEMENT if mine < theirs else NEUTRAL


def _rank(row):
    # A drawing without a difference is of the wrong size when the other build's has one; when
    # Pillow cannot read the picture, neither has one.
    if row["status"] == "drawn" and row["difference"] is not None:
        return -1
    return _RANK[row["status"]]


def failed(row):
    """Whether the render crashed, timed out or had no document."""
    return _RANK[row["status"]] == _FAILED
