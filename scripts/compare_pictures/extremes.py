"""A generated set of pictures at the edges of what labels hold, made with Pillow (and bmp.py for
the BMP depths Pillow does not write): long thin strips of every kind, every BMP depth and
coding, palette and grey PNGs, GIFs with and without a transparent colour, logos drawn with a
transparent colour, text scans in palette and grey forms, and fine lines in a JPEG."""
import os
import random

from PIL import Image, ImageDraw, ImageFont

import bmp
from picture_list import Picture

FACE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
BOLD_FACE = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
WHITE, MAGENTA = (255, 255, 255), (255, 0, 255)


def ramp(length):
    """A strip of length x 1: red rising, green falling, blue in bands of 64 pixels."""
    row = bytearray()
    for x in range(length):
        level = x * 255 // max(1, length - 1)
        row += bytes((level, 255 - level, 255 if x // 64 % 2 else 40))
    return Image.frombytes("RGB", (length, 1), bytes(row))


def strip(width, height):
    """A colour ramp along the long side of a width x height picture."""
    long_side = ramp(max(width, height)).resize((max(width, height), min(width, height)), Image.Resampling.NEAREST)
    return long_side if width >= height else long_side.transpose(Image.Transpose.ROTATE_90)


def drawing():
    """A small picture of colours, text and thin lines, as a label's logo or scan holds."""
    im = Image.new("RGB", (600, 400), WHITE)
    d = ImageDraw.Draw(im)
    for x in range(600):
        d.line((x, 300, x, 399), fill=(x * 255 // 599, 128, 255 - x * 255 // 599))
    d.ellipse((20, 20, 220, 220), fill=(200, 30, 40))
    d.rectangle((260, 40, 580, 120), fill=(250, 210, 20))
    for y in range(140, 290, 4):
        d.line((260, y, 580, y), fill=(0, 0, 0))
    d.text((30, 230), "Tovane2 0123 WMQ", font=ImageFont.truetype(FACE, 40), fill=(0, 0, 0))
    return im


def logo(key):
    """The 1200 x 800 logo on its key colour: a red disc, a black "AB", a yellow bar."""
    im = Image.new("RGB", (1200, 800), key)
    d = ImageDraw.Draw(im)
    d.ellipse((80, 150, 580, 650), fill=(220, 20, 30))
    d.text((620, 180), "AB", font=ImageFont.truetype(BOLD_FACE, 300), fill=(0, 0, 0))
    d.rectangle((620, 560, 1120, 660), fill=(250, 210, 20))
    return im


def text_scan():
    """An A4 page scanned at 300 dpi: grey 245, lines of 34-pixel text every 50 pixels."""
    words = ["Invoice", "total", "3,400", "net", "Qty", "0.75", "delivery", "No.", "item", "stock", "WMQ", "label"]
    rng = random.Random(7)
    im = Image.new("L", (2480, 3508), 245)
    d = ImageDraw.Draw(im)
    font = ImageFont.truetype(FACE, 34)
    for y in range(150, 3508 - 150, 50):
        d.text((150, y), " ".join(rng.choice(words) for _ in range(16)), font=font, fill=20)
    return im


def fine_lines():
    """1800 x 1200 white with black lines 1 pixel wide every 6: upright above, across below."""
    im = Image.new("L", (1800, 1200), 255)
    d = ImageDraw.Draw(im)
    for x in range(0, 1800, 6):
        d.line((x, 0, x, 599), fill=0)
    for y in range(600, 1200, 6):
        d.line((0, y, 1799, y), fill=0)
    return im


def _save(im, path, kind):
    if kind == "png":
        im.save(path, "PNG")
    elif kind == "gif":
        im.save(path, "GIF")
    elif kind == "bmp":
        im.convert("RGB").save(path, "BMP")
    else:
        im.convert("RGB").save(path, "JPEG", quality=90)


def _strips():
    """(file, description, writer) of the thin strips: every shape in every kind."""
    shapes = []
    for n in (4000, 32767, 32768, 65535):
        for kind in ("png", "gif", "bmp", "jpg"):
            # JPEG holds at most 65500 pixels a side.
            side = min(n, 65500) if kind == "jpg" else n
            shapes += [(side, 1, kind), (1, side, kind), (side, 3, kind)]
    shapes += [(33000, 20, "gif"), (33000, 20, "jpg"), (33000, 20, "bmp"), (33000, 10, "bmp"), (1, 40000, "bmp"),
               (61441, 3, "png")]
    names = {"png": "PNG", "gif": "GIF", "bmp": "24-bit BMP", "jpg": "JPEG q90"}
    out = [("strip-%dx%d.%s" % (w, h, kind), "%d x %d colour ramp, %s" % (w, h, names[kind]),
            lambda path, w=w, h=h, kind=kind: _save(strip(w, h), path, kind)) for w, h, kind in shapes]
    grey = lambda path: strip(40000, 400).convert("L").save(path, "JPEG", quality=90)
    return out + [("strip-40000x400-grey.jpg", "40000 x 400 grey ramp, JPEG q90", grey)]


def _depths():
    """(file, description, writer) of one drawing at every BMP depth and coding, as palette and
    grey PNGs, as GIFs and as an icon."""
    im = drawing()
    p16, p256 = im.quantize(16), im.quantize(256)
    transparent_gif = lambda path: p256.save(path, "GIF", transparency=p256.getpixel((5, 5)))
    return [
        ("depth-1.bmp", "BMP, 1 bit", lambda path: im.convert("1").save(path, "BMP")),
        ("depth-4.bmp", "BMP, 4 bits", lambda path: bmp.write(path, p16, 4)),
        ("depth-8.bmp", "BMP, 8 bits", lambda path: p256.save(path, "BMP")),
        ("depth-8-grey.bmp", "BMP, 8-bit grey", lambda path: im.convert("L").save(path, "BMP")),
        ("depth-16-555.bmp", "BMP, 16 bits 5-5-5", lambda path: bmp.write(path, im, 16)),
        ("depth-16-565.bmp", "BMP, 16 bits 5-6-5 bit fields", lambda path: bmp.write(path, im, 16, bmp.BITFIELDS)),
        ("depth-24.bmp", "BMP, 24 bits", lambda path: im.save(path, "BMP")),
        ("depth-32.bmp", "BMP, 32 bits", lambda path: bmp.write(path, im, 32)),
        ("depth-rle4.bmp", "BMP, 4-bit run-length", lambda path: bmp.write(path, p16, 4, bmp.RLE4)),
        ("depth-rle8.bmp", "BMP, 8-bit run-length", lambda path: bmp.write(path, p256, 8, bmp.RLE8)),
        ("palette-1.png", "PNG, 1-bit", lambda path: im.convert("1").save(path, "PNG")),
        ("palette-4.png", "PNG, 16-colour palette", lambda path: p16.save(path, "PNG", bits=4)),
        ("palette-8.png", "PNG, 256-colour palette", lambda path: p256.save(path, "PNG")),
        ("palette-8-transparent.png", "PNG, palette with a transparent colour",
         lambda path: p256.save(path, "PNG", transparency=p256.getpixel((5, 5)))),
        ("grey-8.png", "PNG, 8-bit grey", lambda path: im.convert("L").save(path, "PNG")),
        ("grey-16.png", "PNG, 16-bit grey",
         lambda path: im.convert("L").convert("I").point(lambda v: v * 257).save(path, "PNG")),
        ("grey-alpha.png", "PNG, grey and alpha", lambda path: _with_alpha(im.convert("L")).save(path, "PNG")),
        ("rgba.png", "PNG, RGBA", lambda path: _with_alpha(im).save(path, "PNG")),
        ("palette.gif", "GIF, 256 colours", lambda path: p256.save(path, "GIF")),
        ("palette-16.gif", "GIF, 16 colours", lambda path: p16.save(path, "GIF")),
        ("transparent.gif", "GIF with a transparent colour", transparent_gif),
        ("interlaced.gif", "GIF, interlaced", lambda path: p256.save(path, "GIF", interlace=True)),
        ("icon.ico", "icon of 16, 32 and 48 pixels",
         lambda path: im.save(path, "ICO", sizes=[(16, 16), (32, 32), (48, 48)])),
    ]


def _with_alpha(im):
    """im fading out to one side."""
    alpha = Image.linear_gradient("L").transpose(Image.Transpose.ROTATE_90).resize(im.size)
    out = im.copy()
    out.putalpha(alpha)
    return out


def _keyed():
    """(file, description, writer, key) of the logo in four forms, each on its key colour."""
    return [
        ("keyed-rgb.png", "logo on white, RGB PNG", lambda path: logo(WHITE).save(path, "PNG"), WHITE),
        ("keyed-24.bmp", "logo on magenta, 24-bit BMP", lambda path: logo(MAGENTA).save(path, "BMP"), MAGENTA),
        ("keyed-64.gif", "logo on white, 64-colour GIF",
         lambda path: logo(WHITE).quantize(64).save(path, "GIF"), WHITE),
        ("keyed-64.bmp", "logo on magenta, 64-colour 8-bit BMP",
         lambda path: logo(MAGENTA).quantize(64).save(path, "BMP"), MAGENTA),
    ]


def _scans():
    """(file, description, writer) of the text scan in palette, grey and colour forms, and the
    fine lines."""
    return [
        ("scan-grey.bmp", "A4 text scan, 8-bit grey BMP", lambda path: text_scan().save(path, "BMP")),
        ("scan.gif", "A4 text scan, GIF", lambda path: text_scan().save(path, "GIF")),
        ("scan-1.bmp", "A4 text scan, 1-bit BMP, threshold 128",
         lambda path: text_scan().point(lambda v: 255 if v >= 128 else 0).convert("1").save(path, "BMP")),
        ("scan-rgb.png", "A4 text scan, RGB PNG", lambda path: text_scan().convert("RGB").save(path, "PNG")),
        ("fine-lines.jpg", "fine lines, JPEG q85", lambda path: fine_lines().save(path, "JPEG", quality=85)),
    ]


def generate(folder):
    """Writes the set into folder (again only where a file is missing) and lists it."""
    os.makedirs(folder, exist_ok=True)
    made = [(f, d, w, None) for f, d, w in _strips() + _depths() + _scans()] + _keyed()
    pictures = []
    for file, description, writer, key in made:
        path = os.path.join(folder, file)
        if not os.path.exists(path):
            writer(path + ".part")
            os.replace(path + ".part", path)
        pictures.append(Picture(path, description, "generated", key))
    return pictures
