#!/usr/bin/env python3
"""Paints the second picture: a northern night over a mountain lake, with
an aurora, the moon, a lit cabin and their reflections in the water.

Usage: make_second.py OUT.png
"""
import math
import random
import sys

from picture_kit import HEIGHT, WIDTH, PIXEL_ASPECT, Canvas, Palette, across, dither, ramp

HORIZON = 126
MOON_X, MOON_Y, MOON_R = 248, 38, 15
CABIN_X = 86


def build_palette():
    p = Palette()
    p.add("night", [(0, 0, 2)])
    p.add("sky", ramp([(0, (0, 1, 6)), (0.55, (3, 7, 20)), (1, (10, 20, 32))], 46))
    p.add("aurora", ramp([(0, (2, 9, 16)), (0.35, (4, 30, 24)), (0.7, (16, 56, 30)),
                          (1, (44, 63, 48))], 30))
    p.add("crown", ramp([(0, (2, 2, 11)), (1, (15, 7, 26))], 8))
    p.add("halo", ramp([(0, (4, 8, 20)), (1, (22, 28, 42))], 8))
    p.add("moon", ramp([(0, (34, 36, 40)), (1, (63, 63, 56))], 16))
    p.add("stars", ramp([(0, (14, 16, 26)), (1, (63, 63, 63))], 14))
    p.add("far", ramp([(0, (40, 46, 56)), (0.25, (20, 26, 40)), (1, (8, 12, 24))], 18))
    p.add("near", ramp([(0, (8, 12, 20)), (1, (2, 4, 9))], 12))
    p.add("trees", ramp([(0, (3, 8, 10)), (1, (0, 2, 3))], 5))
    p.add("cabin", [(12, 6, 4), (20, 10, 5), (63, 48, 18), (63, 60, 36)])
    # The water shows everything above darker and bluer, by the same places.
    p.add("w_sky", ramp([(0, (0, 1, 5)), (1, (6, 13, 24))], 20))
    p.add("w_aurora", ramp([(0, (1, 8, 12)), (0.6, (6, 30, 24)), (1, (26, 44, 40))], 18))
    p.add("w_halo", ramp([(0, (5, 10, 20)), (1, (16, 22, 34))], 4))
    p.add("w_moon", ramp([(0, (24, 28, 36)), (1, (58, 58, 54))], 10))
    p.add("w_far", ramp([(0, (22, 28, 38)), (1, (4, 8, 16))], 10))
    p.add("w_near", ramp([(0, (4, 7, 13)), (1, (1, 2, 6))], 6))
    p.add("w_dark", [(0, 1, 4), (1, 2, 6)])
    p.add("w_light", [(44, 32, 14), (63, 52, 26)])
    p.add("glint", ramp([(0, (30, 34, 44)), (1, (63, 63, 60))], 21))
    p.add("white", [(63, 63, 62)])
    return p


def ridge(seed, rough, count=WIDTH):
    rng = random.Random(seed)
    size = 512
    h = [0.0] * (size + 1)
    h[0], h[size] = rng.random(), rng.random()
    step, spread = size, 1.0
    while step > 1:
        half = step // 2
        for i in range(half, size, step):
            h[i] = (h[i - half] + h[i + half]) / 2 + rng.uniform(-spread, spread)
        step, spread = half, spread * rough
    low, high = min(h), max(h)
    return [(h[x * size // (count - 1)] - low) / (high - low) for x in range(count)]


class Scene:
    """What lies above the water, as (run, position) per pixel, so the
    reflection can show each thing in its own water colours."""

    def __init__(self):
        self.runs = [[("sky", 0.0)] * WIDTH for _ in range(HORIZON)]

    def put(self, x, y, run, t):
        if 0 <= x < WIDTH and 0 <= y < HORIZON:
            self.runs[y][x] = (run, max(0.0, min(1.0, t)))

    def stretch(self):
        """Spreads each run's positions over 0..1, so that what shows of a
        gradient uses all its colours."""
        seen = {}
        for row in self.runs:
            for run, t in row:
                low, high = seen.get(run, (t, t))
                seen[run] = (min(low, t), max(high, t))
        for row in self.runs:
            for x, (run, t) in enumerate(row):
                low, high = seen[run]
                row[x] = (run, (t - low) / (high - low) if high > low else t)


def aurora_edge(x):
    return 62 + 11 * math.sin(x * 0.021 + 0.8) + 5 * math.sin(x * 0.067 + 2.1)


def aurora_strength(x, y):
    """Curtains: bright along a wavy lower edge, in rays that fade upwards."""
    height = aurora_edge(x) - y
    if height < 0:
        return 0.0
    rays = 0.5 + 0.5 * math.sin(x * 0.29 + math.sin(x * 0.05) * 3) * math.sin(x * 0.11 + 1.3)
    band = 0.55 + 0.45 * math.sin(x * 0.013 - 0.4)
    glow = math.exp(-height / 16) * min(1.0, (height + 1) / 3)
    tail = 0.3 * math.exp(-height / 45)
    return max(0.0, min(1.0, (glow + tail) * (0.35 + 0.65 * rays) * band * 1.25))


def paint_sky(scene, rng):
    for y in range(HORIZON):
        for x in range(WIDTH):
            scene.put(x, y, "sky", y / (HORIZON - 1))
            a = aurora_strength(x, y)
            if a > 0.1 + dither(x, y) * 0.06:
                scene.put(x, y, "aurora", (a - 0.1) / 0.9)
            elif a > 0.04 and y < aurora_edge(x) - 40:
                # The faint red-violet crown high above the curtains.
                scene.put(x, y, "crown", (a - 0.04) / 0.06)
            d = math.hypot((x - MOON_X) * PIXEL_ASPECT, y - MOON_Y)
            if MOON_R < d < MOON_R + 9 and (1 - (d - MOON_R) / 9) > dither(x, y) * 0.5:
                scene.put(x, y, "halo", 1 - (d - MOON_R) / 9)
    for i in range(240):
        # More stars along a band across the sky, as the galaxy shows.
        x = rng.randrange(WIDTH)
        band = 20 + x * 0.25
        y = int(band + rng.gauss(0, 14)) if i % 2 else rng.randrange(HORIZON - 20)
        if 0 <= y < HORIZON - 14 and scene.runs[y][x][0] == "sky":
            scene.put(x, y, "stars", (i % 14) / 13)


def paint_moon(scene):
    craters = [(-5, -4, 4), (4, 3, 5), (-2, 7, 3), (6, -7, 2.5), (-8, 3, 2)]
    wide = math.ceil(across(MOON_R))
    for y in range(MOON_Y - MOON_R, MOON_Y + MOON_R + 1):
        for x in range(MOON_X - wide, MOON_X + wide + 1):
            # Distances as the monitor shows them.
            dx, dy = (x - MOON_X) * PIXEL_ASPECT, y - MOON_Y
            if dx * dx + dy * dy > MOON_R * MOON_R:
                continue
            light = 1 - (math.hypot(dx + 6, dy + 6) / (MOON_R * 1.9))
            for cx, cy, r in craters:
                if math.hypot(dx - cx, dy - cy) < r:
                    light -= 0.2
            scene.put(x, y, "moon", light)


def paint_mountains(scene):
    far = ridge(21, 0.55)
    near = ridge(5, 0.6)
    for x in range(WIDTH):
        top = HORIZON - 12 - far[x] * 50
        # Slopes that face the moon (to the right) catch its light on their snow.
        slope = (far[min(WIDTH - 1, x + 8)] - far[max(0, x - 8)]) * 2.0
        for y in range(int(top), HORIZON):
            snow = math.exp(-(y - top) / 14)
            t = (y - top) / (HORIZON - top) * 0.85 + 0.15 - slope * snow
            scene.put(x, y, "far", t)
        ntop = HORIZON - 2 - near[x] * 22 * (0.4 + 0.6 * abs(x - 160) / 160)
        for y in range(int(ntop), HORIZON):
            scene.put(x, y, "near", (y - ntop) / max(1, HORIZON - 8 - ntop))


def paint_trees(scene, rng):
    x = 0
    while x < WIDTH:
        height = rng.randint(6, 15)
        width = height * 0.45
        for y in range(HORIZON - height, HORIZON):
            half = (y - (HORIZON - height)) / height * width
            for xx in range(int(x - half), int(x + half) + 1):
                scene.put(xx, y, "trees", (y - HORIZON + height) / height)
        x += rng.randint(3, 8)


def paint_cabin(scene):
    base = HORIZON - 1
    for y in range(base - 9, base + 1):
        for x in range(CABIN_X - 8, CABIN_X + 9):
            scene.put(x, y, "cabin", 0.0)
    for k in range(8):  # the roof
        for x in range(CABIN_X - 10 + k, CABIN_X + 11 - k):
            scene.put(x, base - 10 - k, "cabin", 0.34)
    for y in range(base - 6, base - 2):
        for x in range(CABIN_X - 4, CABIN_X):
            scene.put(x, y, "cabin", 1.0 if y == base - 5 and x == CABIN_X - 3 else 0.67)
    for y in range(base - 22, base - 16):  # the chimney
        scene.put(CABIN_X + 5, y, "cabin", 0.0)
        scene.put(CABIN_X + 6, y, "cabin", 0.0)


RUN_COLOURS = {"sky": "sky", "aurora": "aurora", "crown": "crown", "halo": "halo", "moon": "moon", "stars": "stars",
               "far": "far", "near": "near", "trees": "trees"}
WATER = {"sky": "w_sky", "aurora": "w_aurora", "crown": "w_sky", "halo": "w_halo", "moon": "w_moon",
         "stars": "w_sky", "far": "w_far", "near": "w_near", "trees": "w_dark"}


def scene_index(p, run, t, x, y):
    if run == "cabin":
        return p.entry("cabin", round(t * 3))
    if run == "stars":
        return p.entry("stars", round(t * 13))
    return p.index(RUN_COLOURS[run], t, x, y)


def stretched(points):
    """(x, y, run, t) with each run's t spread over 0..1."""
    seen = {}
    for _, _, run, t in points:
        low, high = seen.get(run, (t, t))
        seen[run] = (min(low, t), max(high, t))
    out = []
    for x, y, run, t in points:
        low, high = seen[run]
        out.append((x, y, run, (t - low) / (high - low) if high > low else t))
    return out


def paint_water(c, p, scene, rng):
    points = []
    for y in range(HORIZON, HEIGHT):
        depth = y - HORIZON
        source = HORIZON - 1 - int(depth * 1.15)
        for x in range(WIDTH):
            wobble = math.sin(y * 0.9 + x * 0.05) * (0.5 + depth * 0.05) + math.sin(y * 2.3) * 0.7
            sx = min(WIDTH - 1, max(0, int(x + wobble)))
            run, t = ("sky", 0.0) if source < 0 else scene.runs[source][sx]
            # Ripples: dark lines that lengthen towards the shore.
            if (math.sin(x * 0.07 + y * 1.7) + math.sin(x * 0.023 - y * 0.9)) > 1.55 - depth * 0.004:
                points.append((x, y, "w_dark", 0.0))
            elif run == "cabin":
                points.append((x, y, "w_light" if t > 0.5 else "w_dark", 1.0 if t > 0.9 else 0.0))
            elif run == "stars":
                points.append((x, y, "w_sky", source / (HORIZON - 1)))
            else:
                points.append((x, y, WATER[run], t))
    for x, y, run, t in stretched(points):
        c.set(x, y, p.entry(run, round(t)) if run in ("w_dark", "w_light") else
              p.index(run, t, x, y))
    # The moon's path: glints scattered around a column under it.
    glints = []
    for y in range(HORIZON + 1, HEIGHT):
        depth = y - HORIZON
        spread = 6 + depth * 0.35
        for k in range(int(3 + depth * 0.25)):
            x = int(MOON_X + rng.gauss(0, spread))
            t = max(0.0, 1 - abs(x - MOON_X) / (spread * 2.2)) * (0.55 + 0.45 * rng.random())
            for dx in range(rng.randint(1, 4)):
                glints.append((x + dx, y, "glint", t))
    for x, y, run, t in stretched(glints):
        c.set(x, y, p.index(run, t, x, y))


def shooting_star(c, p, x0, y0, length):
    for k in range(length):
        x, y = x0 - k, y0 + k // 2
        c.set(x, y, p.entry("stars", max(0, 13 - k * 13 // length)))
    c.set(x0, y0, p.entry("white"))


def main():
    rng = random.Random(42)
    p = build_palette()
    c = Canvas()
    scene = Scene()
    paint_sky(scene, rng)
    paint_moon(scene)
    paint_mountains(scene)
    paint_trees(scene, rng)
    paint_cabin(scene)
    scene.stretch()
    for y in range(HORIZON):
        for x in range(WIDTH):
            run, t = scene.runs[y][x]
            c.set(x, y, scene_index(p, run, t, x, y))
    paint_water(c, p, scene, rng)
    shooting_star(c, p, 120, 14, 22)
    for x, y in ((40, 20), (180, 9), (300, 80)):
        c.set(x, y, p.entry("white"))
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            c.set(x + dx, y + dy, p.entry("stars", 9))
    c.set(0, HEIGHT - 1, p.entry("night"))
    c.save(p, sys.argv[1])


if __name__ == "__main__":
    main()
