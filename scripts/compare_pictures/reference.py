"""What a picture drawn in a box should look like, and how far a drawing is from it.

The reference is Pillow's decode of the file, shown as the library shows it (a GIF's first
frame, the first picture an icon lists, transparent parts on white), brought to the drawn size
by Pillow's BOX reduction: each output pixel the mean of the source pixels its area holds. For a
picture drawn with a transparent colour, the key's pixels are made transparent before the
reduction, which weighs colours by what each output pixel covers of them, and the result is put
on the blue the documents place behind such a picture: a key colour that blends into the edges
shows as a difference, and an edge that is transparent where the key covers most of it differs
by only a little.
"""
import struct

from PIL import Image, ImageChops, ImageStat

Image.MAX_IMAGE_PIXELS = None  # the corpus holds honest pictures of a hundred megapixels

BEHIND_KEYED = (0, 0, 255)


def opened(path):
    """The picture in the file as the library shows it, not yet decoded; None when Pillow cannot
    read it."""
    try:
        im = Image.open(path)
        if im.format == "ICO":
            with open(path, "rb") as f:
                first_offset = struct.unpack("<I", f.read(22)[18:22])[0]
            listed = [e["offset"] for e in im.ico.entry]
            im = im.ico.frame(listed.index(first_offset))
        return im
    except Exception:
        return None


def decoded(path):
    """The picture as RGB, transparent parts on white; None when Pillow cannot read it."""
    im = opened(path)
    if im is None:
        return None
    try:
        im.load()
        if im.mode.startswith("I;16") or im.mode == "I":
            im = im.convert("I").point(lambda v: v / 257).convert("L")
        im = im.convert("RGBA")
        white = Image.new("RGBA", im.size, (255, 255, 255, 255))
        return Image.alpha_composite(white, im).convert("RGB")
    except Exception:
        return None


def reduction(picture, size, key=None):
    """The decoded picture brought to size, with key (an (r, g, b) colour) left out and put on
    the blue behind it."""
    if key is None:
        return picture.resize(size, Image.Resampling.BOX)
    r, g, b = ImageChops.difference(picture, Image.new("RGB", picture.size, key)).split()
    mask = ImageChops.lighter(ImageChops.lighter(r, g), b).point(lambda v: 255 if v else 0)
    keyed = picture.convert("RGBA")
    keyed.putalpha(mask)
    behind = Image.new("RGBA", size, BEHIND_KEYED + (255,))
    return Image.alpha_composite(behind, keyed.resize(size, Image.Resampling.BOX)).convert("RGB")


def mean_difference(a, b):
    """The mean absolute difference of every colour channel of every pixel of two RGB pictures of
    one size."""
    return sum(ImageStat.Stat(ImageChops.difference(a, b)).mean) / 3
