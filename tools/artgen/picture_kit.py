"""Shared pieces of the picture scripts: 6-bit palettes, an indexed canvas,
ordered dithering, a stroke font and the PNG writer. Needs Debian's
python3-pil.
"""
import math

from PIL import Image, ImageDraw, ImageFilter

WIDTH, HEIGHT = 320, 200
# A pixel's width over its height on the 4:3 monitor the pictures are shown
# on (320x200 across 4:3): what is round is drawn that much wider in pixels.
PIXEL_ASPECT = 5 / 6


def across(dx):
    """Pixels across that show as long as dx pixels down."""
    return dx / PIXEL_ASPECT

# 4x4 ordered dither thresholds, 0..1.
BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def dither(x, y):
    return (BAYER[y & 3][x & 3] + 0.5) / 16


def eight_bit(v6):
    """The 8-bit value the reader's tools map back to exactly v6."""
    return (v6 * 255 + 31) // 63


def lerp(a, b, t):
    return a + (b - a) * t


def ramp(stops, count):
    """`count` 6-bit colours through the (position, (r, g, b)) stops."""
    out = []
    for i in range(count):
        t = i / (count - 1) if count > 1 else 0
        for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
            if p0 <= t <= p1:
                u = (t - p0) / (p1 - p0) if p1 > p0 else 0
                out.append(tuple(max(0, min(63, round(lerp(a, b, u)))) for a, b in zip(c0, c1)))
                break
    return out


class Palette:
    """Named runs of palette entries, handed out in order from entry 0."""

    def __init__(self):
        self.colours = []
        self.runs = {}

    def add(self, name, colours):
        self.runs[name] = (len(self.colours), len(colours))
        self.colours.extend(colours)

    def index(self, name, t, x=None, y=None):
        """Entry for t in 0..1 along the run; with x, y dithered between steps."""
        first, count = self.runs[name]
        pos = max(0.0, min(1.0, t)) * (count - 1)
        if x is not None:
            pos = math.floor(pos + dither(x, y))
        else:
            pos = round(pos)
        return first + max(0, min(count - 1, int(pos)))

    def entry(self, name, k=0):
        first, count = self.runs[name]
        assert 0 <= k < count
        return first + k


class Canvas:
    def __init__(self):
        self.pixels = [0] * (WIDTH * HEIGHT)

    def set(self, x, y, value):
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            self.pixels[y * WIDTH + x] = value

    def get(self, x, y):
        return self.pixels[y * WIDTH + x]

    def save(self, palette, path):
        assert len(palette.colours) == 256, len(palette.colours)
        image = Image.new("P", (WIDTH, HEIGHT))
        image.putpalette([eight_bit(v) for colour in palette.colours for v in colour])
        image.putdata(self.pixels)
        image.save(path, format="PNG", bits=8)
        # Saved first, so that a picture that fails can still be looked at.
        unused = set(range(256)) - set(self.pixels)
        if unused:
            names = [name for name, (first, count) in palette.runs.items()
                     if any(first <= u < first + count for u in unused)]
            raise SystemExit(f"palette entries never used: {sorted(unused)} in {names}")
        if not any(palette.colours[255]):
            raise SystemExit("entry 255 must not be black")


def mask(size=(WIDTH, HEIGHT)):
    image = Image.new("L", size, 0)
    return image, ImageDraw.Draw(image)


# A stroke font on a 4 by 6 grid, y downwards: each letter is polylines.
STROKES = {
    "O": [[(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0)]],
    "R": [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)], [(2.2, 3), (4, 6)]],
    "M": [[(0, 6), (0, 0), (2, 3.4), (4, 0), (4, 6)]],
    "N": [[(0, 6), (0, 0), (4, 6), (4, 0)]],
    "E": [[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3, 3)]],
    "W": [[(0, 0), (0.8, 6), (2, 2.6), (3.2, 6), (4, 0)]],
    "S": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 2), (1, 3), (3, 3), (4, 4), (4, 5), (3, 6),
           (1, 6), (0, 5)]],
    "I": [[(2, 0), (2, 6)], [(1, 0), (3, 0)], [(1, 6), (3, 6)]],
    "U": [[(0, 0), (0, 5), (1, 6), (3, 6), (4, 5), (4, 0)]],
    "9": [[(4, 3), (1, 3), (0, 2), (0, 1), (1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (0.5, 6)]],
    " ": [],
}


def draw_text(draw, text, x, y, unit, stroke, gap, scale=1, slant=0.0):
    """Draws `text` in the stroke font; returns the width it took."""
    pen = x
    for ch in text:
        for line in STROKES[ch]:
            points = [((pen + px * unit + (6 - py) * unit * slant) * scale, (y + py * unit) * scale)
                      for px, py in line]
            draw.line(points, fill=255, width=max(1, round(stroke * scale)), joint="curve")
            r = stroke * scale / 2
            for px, py in points:
                draw.ellipse([px - r, py - r, px + r, py + r], fill=255)
        pen += 4 * unit + gap if ch != " " else 2.5 * unit + gap
    return pen - gap - x


def text_width(text, unit, gap):
    return sum(4 * unit if ch != " " else 2.5 * unit for ch in text) + gap * (len(text) - 1)


def grow(image, pixels):
    return image.filter(ImageFilter.MaxFilter(2 * pixels + 1))


def downsample(image, scale):
    return image.resize((image.width // scale, image.height // scale), Image.BOX)
