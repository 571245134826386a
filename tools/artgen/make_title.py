#!/usr/bin/env python3
"""Paints the title picture: a chrome ORM NEWS over a sunset, mountains and a
plasma floor, with copper bars and the issue number.

Usage: make_title.py OUT.png
"""
import math
import random
import sys

from picture_kit import (HEIGHT, WIDTH, Canvas, Palette, across, dither, downsample, draw_text,
                         grow, mask, ramp, text_width)

HORIZON = 128
SUN_X, SUN_Y, SUN_R = 160, 124, 45
BAR_TOP = 64  # the upper copper bar; the sky gradient skips what it hides
FLOOR_BAR_TOP = 166
# Floor rows that show grid lines: the grid brightens along them, the bar's
# rows left out.
GRID_ROWS = [y for y in range(HORIZON + 6, HEIGHT) if not FLOOR_BAR_TOP <= y < FLOOR_BAR_TOP + 15]
SS = 4  # supersampling of the lettering


def build_palette():
    p = Palette()
    p.add("black", [(0, 0, 0)])
    p.add("sky", ramp([(0, (1, 0, 8)), (0.3, (8, 3, 26)), (0.6, (26, 6, 40)),
                       (0.82, (50, 14, 40)), (1, (63, 36, 22))], 59))
    p.add("sun", ramp([(0, (63, 62, 30)), (0.45, (63, 42, 12)), (1, (58, 10, 38))], 28))
    p.add("far", ramp([(0, (30, 12, 40)), (1, (14, 4, 26))], 12))
    p.add("near", ramp([(0, (16, 5, 28)), (1, (4, 1, 12))], 12))
    hues = [(0.0, (24, 4, 40)), (0.25, (6, 14, 48)), (0.5, (4, 40, 52)), (0.75, (30, 8, 50)),
            (1.0, (24, 4, 40))]
    plasma = []
    for level in (0.35, 0.65, 1.0):
        for colour in ramp(hues, 17)[:16]:
            plasma.append(tuple(round(v * level) for v in colour))
    p.add("plasma", plasma)
    p.add("grid", ramp([(0, (28, 6, 30)), (1, (63, 36, 63))], 16))
    p.add("chrome", ramp([(0, (8, 14, 34)), (0.28, (30, 44, 62)), (0.52, (63, 63, 63)),
                          (0.53, (30, 16, 6)), (0.7, (52, 30, 10)), (1, (63, 56, 40))], 32))
    p.add("copper", ramp([(0, (14, 2, 0)), (1, (63, 44, 18))], 8) +
          ramp([(0, (0, 4, 16)), (1, (30, 56, 63))], 8))
    p.add("gold", ramp([(0, (63, 63, 44)), (0.5, (63, 44, 4)), (1, (36, 12, 0))], 16))
    p.add("outline", [(12, 0, 20)])
    p.add("stars", ramp([(0, (14, 14, 24)), (1, (58, 58, 63))], 14))
    p.add("white", [(63, 63, 63)])
    return p


def ridge(seed, rough, base, height, count=321):
    """A mountain line by midpoint displacement: y of the top per column."""
    rng = random.Random(seed)
    size = 512
    heights = [0.0] * (size + 1)
    heights[0], heights[size] = rng.uniform(0.2, 0.8), rng.uniform(0.2, 0.8)
    step, spread = size, 1.0
    while step > 1:
        half = step // 2
        for i in range(half, size, step):
            heights[i] = (heights[i - half] + heights[i + half]) / 2 + rng.uniform(-spread, spread)
        step, spread = half, spread * rough
    low, high = min(heights), max(heights)
    return [base - (heights[x * size // (count - 1)] - low) / (high - low) * height
            for x in range(count)]


def sky_position(y):
    """Where row y lies along the sky's gradient, leaving out the bar's rows."""
    below = BAR_TOP + 15
    if y < BAR_TOP:
        return y / BAR_TOP * 0.45
    return 0.45 + (y - below) / (HORIZON - 1 - below) * 0.55


def paint_sky(c, p, rng):
    for y in range(HORIZON):
        for x in range(WIDTH):
            c.set(x, y, p.index("sky", sky_position(y), x, y))
    for i in range(190):
        x, y = rng.randrange(WIDTH), int(rng.random() ** 1.6 * 96)
        level = i % 14
        c.set(x, y, p.entry("stars", level))
        if level >= 11:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                c.set(x + dx, y + dy, p.entry("stars", level - 6))


def sun_row_shows(y):
    """The sun's lower half is cut by slits that widen towards the horizon."""
    dy = y - SUN_Y
    if dy <= -24:
        return True
    return (dy + 24) % 8 >= 1 + (dy + 24) // 9


def paint_sun(c, p):
    rows = [y for y in range(SUN_Y - SUN_R, HORIZON) if sun_row_shows(y)]
    for rank, y in enumerate(rows):
        dy = y - SUN_Y
        half = across(math.sqrt(max(0, SUN_R * SUN_R - dy * dy)))
        for x in range(int(SUN_X - half), int(SUN_X + half) + 1):
            c.set(x, y, p.index("sun", rank / (len(rows) - 1), x, y))


def paint_range(c, p, run, tops, valley):
    """Mountains, lower towards the middle by `valley` so the sun shows."""
    tops = [HORIZON - (HORIZON - t) * (1 - valley * max(0.0, 1 - abs(x - 160) / 110) ** 1.5)
            for x, t in enumerate(tops)]
    top = min(tops)
    for x in range(WIDTH):
        for y in range(int(tops[x]), HORIZON):
            c.set(x, y, p.index(run, (y - top) / (HORIZON - 1 - top), x, y))


def paint_floor(c, p):
    """A plasma under a perspective grid; near the horizon the floor mirrors
    the glow of the sky, and the grid fades out before its lines crowd."""
    for y in range(HORIZON, HEIGHT):
        d = y - HORIZON + 0.5
        z = 420 / d
        dz = 420 / (d * d)
        near = (y - HORIZON) / (HEIGHT - HORIZON)
        glow = 1.0 if y < HORIZON + 4 else max(0.0, 1 - (y - HORIZON - 4) / 10)
        calm = math.exp(-z / 18)  # far away only the broad waves stay
        grid_t = GRID_ROWS.index(y) / (len(GRID_ROWS) - 1) if y in GRID_ROWS else -1
        for x in range(WIDTH):
            wx = (x - 160) * z / 90
            if glow > dither(x, y):
                c.set(x, y, p.index("sky", 1 - (y - HORIZON) / 45, x, y))
            else:
                v = (math.sin(wx * 0.9) * calm + math.sin(z * 0.33 + 1.0) * calm
                     + math.sin((wx + z) * 0.45) * calm + math.sin(math.hypot(wx, z - 18) * 0.7)
                     + (1 - calm) * 1.5)
                hue = int(((v + 4) / 8 * 2 + z * 0.02 + dither(x, y) / 16) * 16) % 16
                level = max(0, min(2, int(near * 3 + dither(x, y) - 0.2)))
                c.set(x, y, p.entry("plasma", level * 16 + hue))
            if grid_t < 0:
                continue
            fx = abs(wx / 3 - round(wx / 3)) * 3
            fz = abs(z / 3 - round(z / 3)) * 3
            if fx < z / 90 * 0.9 or fz < dz * 0.8:
                c.set(x, y, p.index("grid", grid_t, x, y))


def paint_copper(c, p, top, which):
    for row in range(15):
        shade = 7 - abs(row - 7)
        for x in range(WIDTH):
            c.set(x, top + row, p.entry("copper", which * 8 + shade))


def lettering(text, unit, stroke, gap, slant, y):
    width = text_width(text, unit, gap) + 6 * unit * slant
    x = (WIDTH - width) / 2
    big, draw = mask((WIDTH * SS, HEIGHT * SS))
    draw_text(draw, text, x, y, unit, stroke, gap, SS, slant)
    return big, y - stroke / 2, 6 * unit + stroke


def paint_lettering(c, p, run, big, top, height, outline=2, shadow=(3, 3)):
    body = downsample(big, SS).point(lambda v: 255 if v >= 128 else 0)
    edge = grow(body, outline)
    for y in range(HEIGHT):
        for x in range(WIDTH):
            sx, sy = x - shadow[0], y - shadow[1]
            if 0 <= sx < WIDTH and 0 <= sy < HEIGHT and edge.getpixel((sx, sy)):
                c.set(x, y, p.entry("black"))
    for y in range(HEIGHT):
        for x in range(WIDTH):
            if body.getpixel((x, y)):
                c.set(x, y, p.index(run, (y - top) / height, x, y))
            elif edge.getpixel((x, y)):
                c.set(x, y, p.entry("outline"))
    return body


def sparkle(c, p, x, y, arm):
    wide = round(across(arm))
    for k in range(-wide, wide + 1):
        c.set(x + k, y, p.entry("white"))
    for k in range(-arm, arm + 1):
        c.set(x, y + k, p.entry("white"))
    for d in (1, -1):
        c.set(x + d, y + d, p.entry("stars", 12))
        c.set(x + d, y - d, p.entry("stars", 12))


def main():
    rng = random.Random(9)
    p = build_palette()
    c = Canvas()
    paint_sky(c, p, rng)
    paint_sun(c, p)
    paint_range(c, p, "far", ridge(3, 0.56, HORIZON, 40), 0.75)
    paint_range(c, p, "near", ridge(11, 0.5, HORIZON + 1, 24), 1.0)
    paint_floor(c, p)
    paint_copper(c, p, BAR_TOP, 0)
    paint_copper(c, p, FLOOR_BAR_TOP, 1)
    big, top, height = lettering("ORM NEWS", 8, 6.5, 5, 0.16, 9)
    body = paint_lettering(c, p, "chrome", big, top, height)
    big, top, height = lettering("ISSUE 9", 3.3, 3.6, 4, 0.12, 163)
    paint_lettering(c, p, "gold", big, top, height, outline=1, shadow=(2, 2))
    for x, y, arm in ((60, 16, 5), (236, 50, 4), (150, 13, 3)):
        if body.getpixel((x, y)):
            sparkle(c, p, x, y, arm)
    sparkle(c, p, 292, 24, 3)
    c.save(p, sys.argv[1])


if __name__ == "__main__":
    main()
