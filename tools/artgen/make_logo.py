#!/usr/bin/env python3
"""Draws the menu's logo screen, a block-letter ORM, into logo.screen.

The letters are drawn as shapes over the screen's pixels (8x16 a cell) and
each cell becomes the block character nearest its four quarters. Needs
Debian's python3-pil. Usage: make_logo.py OUT.screen
"""
import sys

from PIL import Image, ImageDraw

from screen_cells import source_text

FIRST_ROW, LAST_ROW = 4, 25
SCALE = 4  # samples per screen pixel each way
CELL_W, CELL_H = 8, 16
WIDTH, HEIGHT = 80 * CELL_W, (LAST_ROW - FIRST_ROW + 1) * CELL_H
# Cells the logo leaves unwritten at the right edge, as (row, first column).
RIGHT_EDGE = {4: 77, 5: 78, 6: 79, 7: 80, 8: 80, 21: 80, 22: 80, 23: 79, 24: 78, 25: 77}

LIGHT_GREEN, GREEN, BLACK, LIGHT_RED = 10, 2, 0, 12
FULL, LOWER, LEFT, RIGHT, UPPER, SQUARE = 219, 220, 221, 222, 223, 254
# Each block character as the quarters it fills: top-left, top-right,
# bottom-left, bottom-right.
BLOCKS = {32: (0, 0, 0, 0), FULL: (1, 1, 1, 1), LOWER: (0, 0, 1, 1),
          UPPER: (1, 1, 0, 0), LEFT: (1, 0, 1, 0), RIGHT: (0, 1, 0, 1)}

TOP, BOTTOM = 18, 334  # letter height in screen pixels
STROKE = 48            # width of the upright strokes
BAR = 34               # height of the level strokes
SLANT = 0.13           # the letters lean forward
CUT_ROWS = (16, 19, 21, 23)  # the lower half of these rows is cut out of the letters


def letters(draw):
    s = SCALE
    def box(x0, y0, x1, y1, r=0, fill=255):
        draw.rounded_rectangle([x0 * s, y0 * s, x1 * s, y1 * s], radius=r * s, fill=fill)
    def poly(points, fill=255):
        draw.polygon([(x * s, y * s) for x, y in points], fill=fill)

    # O
    ox0, ox1 = 34, 186
    box(ox0, TOP, ox1, BOTTOM, 66)
    box(ox0 + STROKE, TOP + BAR, ox1 - STROKE, BOTTOM - BAR, 34, 0)
    # R: stem, bowl, leg
    rx0, rx1, bowl_bottom = 208, 360, 168
    box(rx0, TOP, rx1, bowl_bottom, 60)
    box(rx0 + STROKE, TOP + BAR, rx1 - STROKE, bowl_bottom - BAR + 4, 10, 0)
    box(rx0, TOP, rx0 + STROKE, BOTTOM, 4)
    box(rx0, TOP, rx0 + 60, bowl_bottom, 4)
    poly([(rx0 + 30, bowl_bottom - BAR), (rx0 + 30 + STROKE + 8, bowl_bottom - BAR),
          (rx1 + 2, BOTTOM), (rx1 - STROKE - 8, BOTTOM)])
    # M: two stems and the arms of the V between them
    mx0, mx1 = 382, 582
    mid, arm, v_bottom = (mx0 + mx1) / 2, 58, 244
    box(mx0, TOP, mx0 + STROKE - 6, BOTTOM, 4)
    box(mx1 - STROKE + 6, TOP, mx1, BOTTOM, 4)
    poly([(mx0, TOP), (mx0 + arm, TOP), (mid + arm / 2, v_bottom), (mid - arm / 2, v_bottom)])
    poly([(mx1, TOP), (mx1 - arm, TOP), (mid - arm / 2, v_bottom), (mid + arm / 2, v_bottom)])


def coverage():
    size = (WIDTH * SCALE, HEIGHT * SCALE)
    upright = Image.new("L", size, 0)
    letters(ImageDraw.Draw(upright))
    # Lean: shift each line right by SLANT times its height above the middle.
    middle = (TOP + BOTTOM) / 2 * SCALE
    leaning = upright.transform(size, Image.AFFINE, (1, SLANT, -SLANT * middle, 0, 1, 0),
                                resample=Image.BILINEAR)
    cuts = ImageDraw.Draw(leaning)
    for row in CUT_ROWS:
        y = ((row - FIRST_ROW) * CELL_H + CELL_H // 2) * SCALE
        cuts.rectangle([0, y, WIDTH * SCALE, y + CELL_H // 2 * SCALE - 1], fill=0)
    return leaning


def quarter(image, column, row, qx, qy):
    x0 = ((column - 1) * CELL_W + qx * CELL_W // 2) * SCALE
    y0 = ((row - FIRST_ROW) * CELL_H + qy * CELL_H // 2) * SCALE
    region = image.crop((x0, y0, x0 + CELL_W // 2 * SCALE, y0 + CELL_H // 2 * SCALE))
    pixels = list(region.getdata())
    return sum(pixels) / (255 * len(pixels))


def nearest_block(quarters):
    return min(BLOCKS, key=lambda ch: sum((q - b) ** 2 for q, b in zip(quarters, BLOCKS[ch])))


def written(column, row):
    return row >= FIRST_ROW and column < RIGHT_EDGE.get(row, 81)


def main():
    image = coverage()
    cells = {}
    for row in range(FIRST_ROW, LAST_ROW + 1):
        for column in range(1, 81):
            if not written(column, row):
                continue
            quarters = [quarter(image, column, row, qx, qy) for qy in (0, 1) for qx in (0, 1)]
            cells[(column, row)] = (nearest_block(quarters), LIGHT_GREEN, BLACK)

    def solid(column, row):
        return all(cells.get((c, r), (0,))[0] == FULL
                   for c in range(column - 1, column + 2) for r in range(row - 1, row + 2))

    # Rivets along the letters: a dark green cell with a red stud, where the
    # stroke around it is solid, on a staggered grid.
    for (column, row), cell in list(cells.items()):
        if cell[0] == FULL and solid(column, row) and row % 4 == 2 and (column + row) % 6 == 0:
            cells[(column, row)] = (SQUARE, LIGHT_RED, GREEN)
    # The rivet heads sit in green collars.
    for (column, row), cell in list(cells.items()):
        if cell[0] == SQUARE and cells.get((column, row - 1), (0,))[0] == FULL and row % 8 == 2:
            cells[(column, row - 1)] = (FULL, LIGHT_GREEN, GREEN)

    with open(sys.argv[1], "w", encoding="utf-8") as out:
        out.write(source_text(cells))


if __name__ == "__main__":
    main()
