"""A picture to draw: its file, what a document records it as, and how the report names it."""
from dataclasses import dataclass

HOSTILE = "hostile"  # the source of the tests' hostile pictures, which a build may draw or refuse


@dataclass
class Picture:
    path: str
    name: str
    source: str  # "shipped", "generated", "test" or HOSTILE
    key: tuple = None  # the transparent colour it is drawn with, (r, g, b)

    @property
    def format(self):
        """What a document records the picture as: BMP and GIF files as themselves, anything
        else as a JPEG, the record under which the library also reads PNG and icons."""
        with open(self.path, "rb") as f:
            start = f.read(4)
        return "bmp" if start[:2] == b"BM" else "gif" if start[:3] == b"GIF" else "jpg"
