#!/usr/bin/env python3
"""Lays out the article viewer's frame into article_frame.screen.

Usage: make_frame.py OUT.screen
"""
import sys

from screen_cells import source_text

BLACK, BLUE, GREY, DARK_GREY, LIGHT_BLUE, YELLOW, WHITE = 0, 1, 7, 8, 9, 14, 15
LOWER, LEFT, RIGHT, UPPER = 220, 221, 222, 223
BAR_V, BAR_H, JOINT = 186, 205, 202

# The emblem between the header's right bar and the frame side: a small ORM
# drawn in half blocks, bright at the top and fading downwards.
EMBLEM = ["\u2584\u2580\u2580\u2584 \u2588\u2580\u2584 \u2588\u2584 \u2584\u2588",
          "\u2588  \u2588 \u2588\u2584\u2580 \u2588 \u2580 \u2588",
          "\u2580\u2584\u2584\u2580 \u2588 \u2588 \u2588   \u2588"]
EMBLEM_COLOURS = [WHITE, GREY, DARK_GREY]
BLOCK_CODES = {" ": 32, "\u2588": 219, "\u2584": 220, "\u258c": 221, "\u2590": 222, "\u2580": 223}


def main():
    cells = {}

    def put(column, row, character, fg, bg=BLACK):
        cells[(column, row)] = (character, fg, bg)

    def text(column, row, string, fg, bg=BLACK):
        for i, ch in enumerate(string):
            put(column + i, row, ord(ch), fg, bg)

    def span(first, last, row, character, fg, bg=BLACK):
        for column in range(first, last + 1):
            put(column, row, character, fg, bg)

    # Rows 1 and 25: the outer rim.
    for row, rim in ((1, LOWER), (25, UPPER)):
        span(1, 5, row, 32, WHITE)
        span(6, 75, row, rim, WHITE)
    # Rows 2 and 24: the inner rim between the corners.
    for row, rim in ((2, LOWER), (24, UPPER)):
        span(1, 3, row, 32, WHITE)
        put(4, row, LEFT, WHITE, GREY)
        put(5, row, LEFT, DARK_GREY)
        put(6, row, LEFT, WHITE, GREY)
        span(7, 74, row, rim, DARK_GREY, GREY)
        put(75, row, RIGHT, WHITE, GREY)
        put(76, row, RIGHT, DARK_GREY)
        put(77, row, RIGHT, WHITE, GREY)
    # Rows 3-23: the ribbed sides and the blank text area.
    for row in range(3, 24):
        put(1, row, 32, WHITE)
        for column in range(2, 8):
            if column % 2 == 0:
                put(column, row, LEFT, WHITE, GREY)
            else:
                put(column, row, LEFT, DARK_GREY)
        for column in range(74, 80):
            if column % 2 == 0:
                put(column, row, RIGHT, DARK_GREY)
            else:
                put(column, row, RIGHT, WHITE, GREY)
        span(8, 73, row, 32, DARK_GREY)
    # Rows 3-5: the header labels, fields and emblem.
    for row, label in ((3, "Title"), (4, "Subject"), (5, "Author")):
        text(16 - len(label), row, label + " ", LIGHT_BLUE)
        put(17, row, BAR_V, YELLOW)
        span(18, 56, row, 32, YELLOW)
        put(57, row, BAR_V, YELLOW)
        put(58, row, 32, YELLOW)
        colour = EMBLEM_COLOURS[row - 3]
        for i, ch in enumerate(EMBLEM[row - 3]):
            put(59 + i, row, BLOCK_CODES[ch], colour)
        put(73, row, 32, colour)
    # Row 6: the bar under the header, joining the two field bars.
    span(8, 73, 6, BAR_H, YELLOW)
    put(17, 6, JOINT, YELLOW)
    put(57, 6, JOINT, YELLOW)

    with open(sys.argv[1], "w", encoding="utf-8") as out:
        out.write(source_text(cells))


if __name__ == "__main__":
    main()
