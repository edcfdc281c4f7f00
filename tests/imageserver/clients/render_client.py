"""A Python caller of libTovane2DocLib through ctypes: renders one document at 350 dots per
inch and writes the picture as a PPM file.

Usage: render_client.py LIBRARY DOCUMENT OUTPUT.ppm
"""
import contextlib
import ctypes
import sys

LABEL_IMAGE_FLAGS = 0x6F  # only the visible objects, on white, as the picture export draws
DPI = 350


def load(path):
    lib = ctypes.CDLL(path)
    lib.Tovane2DocLib_CreateObject.argtypes = [ctypes.c_char_p]
    lib.Tovane2DocLib_CreateObject.restype = ctypes.c_void_p
    lib.Tovane2DocLib_ReleaseObject.argtypes = [ctypes.c_void_p]
    lib.Tovane2DocLib_ReleaseObject.restype = None
    lib.CKVDFile_GetImage.argtypes = [ctypes.c_void_p, ctypes.c_char_p] + [ctypes.c_int32] * 4
    lib.CKVDFile_GetImage.restype = ctypes.c_void_p
    lib.Tovane2DocLib_BitmapInfo.argtypes = [
        ctypes.c_void_p,
        ctypes.POINTER(ctypes.c_int32),
        ctypes.POINTER(ctypes.c_int32),
        ctypes.POINTER(ctypes.c_int32),
        ctypes.POINTER(ctypes.POINTER(ctypes.c_ubyte)),
    ]
    lib.Tovane2DocLib_BitmapInfo.restype = ctypes.c_int32
    lib.Tovane2DocLib_DeleteBitmap.argtypes = [ctypes.c_void_p]
    lib.Tovane2DocLib_DeleteBitmap.restype = None
    return lib


@contextlib.contextmanager
def drawn_bitmap(lib, document, dpi):
    """The label drawn at dpi as (width, height, stride, its bytes blue, green, red, unused from
    the top row down, as a ctypes array over the library's bitmap), for use within the block;
    None when the library refuses to draw the document."""
    obj = lib.Tovane2DocLib_CreateObject(b"Tovane2DocLib.CKVDFile")
    if not obj:
        raise RuntimeError("no CKVDFile")
    try:
        bitmap = lib.CKVDFile_GetImage(obj, document.encode("utf-8"), LABEL_IMAGE_FLAGS, dpi, 0, 0)
    finally:
        lib.Tovane2DocLib_ReleaseObject(obj)
    if not bitmap:
        yield None
        return
    try:
        width, height, stride = ctypes.c_int32(), ctypes.c_int32(), ctypes.c_int32()
        bits = ctypes.POINTER(ctypes.c_ubyte)()
        if lib.Tovane2DocLib_BitmapInfo(bitmap, width, height, stride, ctypes.byref(bits)) != 0:
            raise RuntimeError("no bitmap information")
        size = stride.value * height.value
        yield width.value, height.value, stride.value, ctypes.cast(bits, ctypes.POINTER(ctypes.c_ubyte * size)).contents
    finally:
        lib.Tovane2DocLib_DeleteBitmap(bitmap)


def render(lib, document):
    """The picture as (width, height, RGB bytes from the top row down)."""
    with drawn_bitmap(lib, document, DPI) as drawn:
        if drawn is None:
            raise RuntimeError("no image of " + document)
        width, height, stride, bits = drawn
        raw = bytes(bits)
    rgb = bytearray()
    for y in range(height):
        row = raw[y * stride:y * stride + 4 * width]
        pixels = bytearray(3 * width)
        pixels[0::3] = row[2::4]
        pixels[1::3] = row[1::4]
        pixels[2::3] = row[0::4]
        rgb += pixels
    return width, height, bytes(rgb)


def main(argv):
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    width, height, rgb = render(load(argv[1]), argv[2])
    with open(argv[3], "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (width, height))
        f.write(rgb)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
