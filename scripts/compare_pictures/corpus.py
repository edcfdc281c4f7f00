"""The pictures the machine's installed packages ship: every BMP, GIF, JPEG, PNG and icon file
under /usr/share, each content once."""
import hashlib
import os

from picture_list import Picture

EXTENSIONS = (".bmp", ".gif", ".jpg", ".jpeg", ".png", ".ico")


def shipped(root="/usr/share"):
    """{sha256: path} of every picture file under root, the first path in sorted order for each
    content."""
    found = {}
    for folder, dirs, files in os.walk(root):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(folder, name)
            if name.lower().endswith(EXTENSIONS) and os.path.isfile(path):
                with open(path, "rb") as f:
                    found.setdefault(hashlib.sha256(f.read()).hexdigest(), path)
    return found


def sample(found, most):
    """At most `most` of the pictures (all when most is 0): in the order of their content's
    hash, taking from each kind in turn, so that every kind there are few of is drawn whole and
    the commonest fills the rest."""
    by_kind = {}
    for digest in sorted(found):
        kind = os.path.splitext(found[digest])[1].lower().replace(".jpeg", ".jpg")
        by_kind.setdefault(kind, []).append(found[digest])
    picked = []
    queues = list(by_kind.values())
    while queues and (most == 0 or len(picked) < most):
        for queue in list(queues):
            if most and len(picked) >= most:
                break
            picked.append(queue.pop(0))
            if not queue:
                queues.remove(queue)
    return [Picture(path, path, "shipped") for path in sorted(picked)]
