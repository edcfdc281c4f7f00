"""BMP files of the depths and codings Pillow does not write: 4 and 16 bits, 32 bits, and the
run-length codings of 4 and 8 bits. Rows from the bottom, as nearly every BMP stores them."""
import struct

RGB, RLE8, RLE4, BITFIELDS = 0, 1, 2, 3


def _indexed_rows(im, bits):
    """The rows of a palette picture, each packed at bits a pixel and padded to 4 bytes."""
    width = im.width
    data = im.tobytes()
    rows = []
    for y in range(im.height - 1, -1, -1):
        line = data[y * width:(y + 1) * width]
        if bits == 8:
            packed = bytearray(line)
        else:
            per_byte = 8 // bits
            packed = bytearray((width + per_byte - 1) // per_byte)
            for x, index in enumerate(line):
                packed[x // per_byte] |= index << (8 - bits * (x % per_byte + 1))
        rows.append(bytes(packed) + bytes(-len(packed) % 4))
    return rows


def _runs(line):
    """(count, index) runs of a row, at most 255 pixels each."""
    runs = []
    for index in line:
        if runs and runs[-1][1] == index and runs[-1][0] < 255:
            runs[-1][0] += 1
        else:
            runs.append([1, index])
    return runs


def _run_length_rows(im, bits):
    """The rows of a palette picture as runs, each row ending in an end-of-line code and the
    last in the end-of-bitmap code."""
    width = im.width
    data = im.tobytes()
    out = bytearray()
    for y in range(im.height - 1, -1, -1):
        for count, index in _runs(data[y * width:(y + 1) * width]):
            out += bytes((count, index if bits == 8 else index << 4 | index))
        out += b"\x00\x00"
    return [bytes(out[:-2]) + b"\x00\x01"]


def _direct_rows(im, bits, compression):
    """The rows of an RGB picture at 16 bits a pixel (5-6-5 with bit fields, else 5-5-5) or 32,
    padded to 4 bytes."""
    rows = []
    for y in range(im.height - 1, -1, -1):
        line = bytearray()
        for x in range(im.width):
            r, g, b = im.getpixel((x, y))
            if bits == 16 and compression == BITFIELDS:
                line += struct.pack("<H", (r >> 3) << 11 | (g >> 2) << 5 | b >> 3)
            elif bits == 16:
                line += struct.pack("<H", (r >> 3) << 10 | (g >> 3) << 5 | b >> 3)
            else:
                line += bytes((b, g, r, 0))
        rows.append(bytes(line) + bytes(-len(line) % 4))
    return rows


def write(path, im, bits, compression=RGB):
    """Writes im at bits a pixel: 1, 4 or 8 (a palette picture: mode P; 4 or 8 with RLE4 or RLE8),
    16 (5-5-5, or 5-6-5 with BITFIELDS) or 32 (an RGB picture)."""
    masks = b""
    palette = b""
    if bits <= 8:
        colours = im.getpalette()[:3 * (1 << bits)]
        colours += [0] * (3 * (1 << bits) - len(colours))
        palette = b"".join(bytes((colours[i + 2], colours[i + 1], colours[i], 0)) for i in range(0, len(colours), 3))
        rows = _run_length_rows(im, bits) if compression in (RLE4, RLE8) else _indexed_rows(im, bits)
    else:
        rows = _direct_rows(im.convert("RGB"), bits, compression)
        if compression == BITFIELDS:
            masks = struct.pack("<III", 0xF800, 0x07E0, 0x001F)
    pixels = b"".join(rows)
    offset = 14 + 40 + len(masks) + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, im.width, im.height, 1, bits, compression, len(pixels), 2835, 2835,
                       len(palette) // 4, 0)
    with open(path, "wb") as f:
        f.write(header + info + masks + palette + pixels)
