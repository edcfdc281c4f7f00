"""Where a picture's box lands on the label the document image library draws.

The documents hold the box centred on a cell of the box's own size. The library draws the cell
with 3 mm on every side, maps hundredths of a millimetre to pixels with one scale for both axes,
puts the cell's centre on the bitmap's centre and rounds the box's corners to pixels, halves to
the even one, as Python's round does; this follows the same arithmetic.
"""

MARGIN = 600  # the 3 mm on each side, in hundredths of a millimetre


def label_size(cell_w, cell_h, dpi):
    """The label bitmap's (width, height) for a cell of cell_w x cell_h hundredths of a mm."""
    return round(dpi * (cell_w + MARGIN) / 2540), round(dpi * (cell_h + MARGIN) / 2540)


def box_rect(box_w, box_h, dpi):
    """(left, top, right, bottom) pixels of a box of box_w x box_h that fills its cell."""
    width, height = label_size(box_w, box_h, dpi)
    scale = min(width / (box_w + MARGIN), height / (box_h + MARGIN))
    # The logical point of the bitmap's centre, which the cell's centre is moved to.
    centre_x = round(round(width / 2) / scale)
    centre_y = round(round(height / 2) / -scale)
    # The box's top left corner, y upward, as the document stores it.
    left = centre_x - box_w // 2
    top = centre_y + box_h // 2
    return (round(left * scale), round(-top * scale), round((left + box_w) * scale),
            round((box_h - top) * scale))
