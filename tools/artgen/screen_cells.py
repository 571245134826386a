"""Writing text screens in the reader's screen source form.

A screen is a dict {(column, row): (character, foreground, background)}, both
from 1; cells not in it are unwritten.
"""

COLUMNS, ROWS = 80, 25
UNWRITTEN = "\u00a4"
# The characters the artwork uses: ASCII and the box and block shapes.
SHAPES = {186: "\u2551", 202: "\u2569", 205: "\u2550", 219: "\u2588", 220: "\u2584",
          221: "\u258c", 222: "\u2590", 223: "\u2580", 254: "\u25a0"}


def shape(character):
    if 32 <= character < 127:
        return chr(character)
    return SHAPES[character]


def source_text(cells):
    def grid(name, value):
        lines = [name]
        for row in range(1, ROWS + 1):
            lines.append("".join(value(cells[(c, row)]) if (c, row) in cells else "."
                                 for c in range(1, COLUMNS + 1)))
        return lines

    lines = ["ormscreen 1", "chars"]
    for row in range(1, ROWS + 1):
        lines.append("".join(shape(cells[(c, row)][0]) if (c, row) in cells else UNWRITTEN
                             for c in range(1, COLUMNS + 1)) + "|")
    lines += grid("fg", lambda cell: "0123456789ABCDEF"[cell[1]])
    lines += grid("bg", lambda cell: str(cell[2]))
    return "\n".join(lines) + "\n"
