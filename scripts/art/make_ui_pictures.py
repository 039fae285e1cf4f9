#!/usr/bin/env python3
"""Draws the settings pages' pictures into assets/ui/ (or --out DIR).

Each picture carries its own colours (the menu shows them untinted): the controls
modes, the three graphics levels, the three weathers and the sound toggle. Everything
is drawn here from flat shapes; run it again after changing a drawing:

    python3 scripts/art/make_ui_pictures.py
"""
import argparse
import math
import pathlib
import sys

sys.dont_write_bytecode = True   # no cache folder beside the script
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from flat_canvas import (Canvas, arc, arrow_head, box, circle, ellipse, mix, polygon, ring,  # noqa: E402
                         segment, union, vertical)

BIG = (256, 144)      # the 360 x 200 picture boxes of the controls, graphics and weather pages
SMALL = (96, 96)      # the controls page's 120 x 120 side picture
TOGGLE = (96, 64)     # the sound page's 60 x 40 toggle picture
CORNER = 12.0         # card corner radius, picture units

WHITE = (0.95, 0.96, 0.98, 1.0)
INK = (0.09, 0.1, 0.14, 1.0)

# The controls modes' colours, as the menu showed them before it had pictures.
ACCENT = {"touch": (0.3, 0.55, 0.9, 1.0), "wheel": (0.9, 0.5, 0.22, 1.0),
          "tilt": (0.42, 0.78, 0.36, 1.0), "joystick": (0.68, 0.44, 0.85, 1.0)}


def card_shape(size, corner=CORNER):
    w, h = size
    return box(w / 2, h / 2, w / 2, h / 2, corner)


def card(size, top, bottom, corner=CORNER):
    """A canvas with a rounded card filled top to bottom, later shapes clipped to it."""
    w, h = size
    c = Canvas(w, h)
    shape = card_shape(size, corner)
    c.fill(shape, vertical(top, bottom, 0, h))
    c.clip = shape
    return c


def controls(size, mode, draw):
    """The picture maker for a controls mode: `draw(canvas, accent)` on the mode's card."""
    def make():
        a = ACCENT[mode]
        c = card(size, mix(a, INK, 0.45), mix(a, INK, 0.78))
        draw(c, a)
        return c
    return make


def alpha(colour, a):
    return colour[:3] + (a,)


# --- controls -------------------------------------------------------------------------

def round_button(c, x, y, r, accent, pointing):
    """A light round on-screen button with a triangle pointing `pointing` degrees."""
    c.fill(circle(x, y + 2, r), alpha(INK, 0.35), soft=4)
    c.fill(circle(x, y, r), alpha(WHITE, 0.92))
    dx, dy = math.cos(math.radians(pointing)), math.sin(math.radians(pointing))
    tip = r * 0.5  # the triangle's middle on the button's middle
    c.fill(arrow_head(x + dx * tip, y + dy * tip, pointing, r * 0.8, r * 0.5).grown(1.0), accent)


def draw_touch(c, a):
    # The phone on its side, a road on its screen.
    c.fill(box(128, 74, 118, 64, 16), alpha(INK, 0.5), soft=6)
    c.fill(box(128, 72, 116, 62, 16), (0.16, 0.17, 0.21, 1))
    screen = box(128, 72, 102, 52, 6)
    c.fill(screen, vertical(mix(a, WHITE, 0.35), mix(a, INK, 0.3), 20, 124))
    c.fill(polygon([(116, 30), (140, 30), (196, 124), (60, 124)]) & screen, (0.32, 0.34, 0.4, 1))
    for y0, y1 in ((36, 46), (58, 72), (88, 108)):
        c.fill(segment(128, y0, 128, y1, 1.5 + y0 / 60) & screen, alpha(WHITE, 0.8))
    # Steering buttons bottom left, pedals bottom right; one is being pressed.
    round_button(c, 58, 98, 16, a, 180)
    round_button(c, 96, 98, 16, a, 0)
    round_button(c, 160, 98, 16, a, 90)
    round_button(c, 198, 98, 16, a, 270)
    c.fill(ring(198, 98, 22, 2.0), alpha(WHITE, 0.55))


def draw_touch_small(c, a):
    round_button(c, 28, 50, 18, a, 180)
    round_button(c, 68, 50, 18, a, 0)
    c.fill(ring(68, 50, 25, 2.2), alpha(WHITE, 0.6))


def steering_wheel(c, x, y, r, accent, detail):
    """A light wheel: rim, three spokes, coloured hub and a top marker."""
    rim = r * 0.16
    c.fill(ring(x, y + 3, r, rim), alpha(INK, 0.4), soft=5)
    c.fill(ring(x, y, r, rim), WHITE)
    c.fill(box(x, y - r, rim * 0.7, rim + 0.5, 1.5), accent)
    spoke = r * 0.13
    for ex, ey in ((x - r, y), (x + r, y), (x, y + r)):
        c.fill(segment(x, y, ex, ey, spoke), WHITE)
    c.fill(circle(x, y, r * 0.34), WHITE)
    c.fill(circle(x, y, r * 0.26), accent)
    if detail:
        # Grips and a shine on the rim.
        for angle in (150, 210, 330, 30):
            c.fill(arc(x, y, r, angle - 12, angle + 12, rim * 0.55), (0.8, 0.82, 0.86, 1))
        c.fill(arc(x, y, r + rim * 0.3, 200, 250, rim * 0.25), alpha((1, 1, 1, 1), 0.7))
        c.fill(circle(x - r * 0.08, y - r * 0.08, r * 0.1), alpha(WHITE, 0.5))


def tilted_phone(c, x, y, hw, hh, angle, accent):
    c.fill(box(x, y + 3, hw, hh, hh * 0.3, angle), alpha(INK, 0.45), soft=6)
    c.fill(box(x, y, hw, hh, hh * 0.3, angle), WHITE)
    c.fill(box(x, y, hw * 0.82, hh * 0.72, 3, angle), vertical(mix(accent, WHITE, 0.2), mix(accent, INK, 0.4),
                                                                 y - hh, y + hh))


def double_arrow(c, x, y, r, start, end, width, colour):
    """A curved arrow along the circle (x, y, r) with a head at both ends."""
    c.fill(arc(x, y, r, start + 8, end - 8, width), colour)
    for angle, turn in ((start, -90), (end, 90)):
        ex, ey = x + r * math.cos(math.radians(angle)), y + r * math.sin(math.radians(angle))
        c.fill(arrow_head(ex, ey, angle + turn, width * 5, width * 3), colour)


def draw_tilt(c, a):
    tilted_phone(c, 128, 72, 58, 28, -18, a)
    double_arrow(c, 128, 72, 70, 145, 215, 3.0, WHITE)
    double_arrow(c, 128, 72, 70, -35, 35, 3.0, WHITE)


def draw_tilt_small(c, a):
    tilted_phone(c, 48, 56, 30, 15, -18, a)
    double_arrow(c, 48, 64, 36, 215, 325, 3.0, WHITE)


def joystick(c, x, y, s, accent, detail):
    """A stick leaning right on a rounded base; (x, y) is the base's middle, s the scale."""
    c.fill(ellipse(x, y + 14 * s, 62 * s, 14 * s), alpha(INK, 0.4), soft=6)
    c.fill(box(x, y + 4 * s, 60 * s, 12 * s, 11 * s), (0.7, 0.72, 0.78, 1))
    c.fill(ellipse(x, y - 4 * s, 60 * s, 14 * s), WHITE)
    c.fill(ellipse(x, y - 4 * s, 22 * s, 6 * s), (0.25, 0.26, 0.3, 1))
    top_x, top_y = x + 20 * s, y - 58 * s
    c.fill(segment(x, y - 4 * s, top_x, top_y, 6 * s), (0.3, 0.31, 0.36, 1))
    c.fill(circle(top_x + 1 * s, top_y + 2 * s, 19 * s), alpha(INK, 0.35), soft=4)
    c.fill(circle(top_x, top_y, 18 * s), accent)
    c.fill(circle(top_x - 6 * s, top_y - 6 * s, 6 * s), alpha(WHITE, 0.55), soft=3)
    if detail:
        c.fill(ellipse(x - 40 * s, y - 5 * s, 9 * s, 4 * s), accent)
        c.fill(ellipse(x + 42 * s, y - 3 * s, 7 * s, 3 * s), mix(accent, WHITE, 0.5))


def draw_joystick(c, a):
    joystick(c, 128, 110, 1.0, a, detail=True)
    # The ways it moves.
    for x, y, angle in ((86, 44, 180), (190, 44, 0), (148, 14, 270)):
        c.fill(arrow_head(x, y, angle, 10, 7), alpha(WHITE, 0.75))


# --- graphics levels ------------------------------------------------------------------

def quality_bars(c, level):
    """Three bars in the bottom right corner, level + 1 of them lit."""
    c.fill(box(224, 122, 26, 16, 7), alpha(INK, 0.45))
    for i in range(3):
        height = 6 + 5 * i
        x = 212 + 12 * i
        c.fill(box(x, 132 - height, 4, height, 1.5), WHITE if i <= level else alpha(WHITE, 0.3))


def tree(c, x, y, h, leaves, trunk):
    c.fill(box(x, y - h * 0.15, h * 0.07, h * 0.18), trunk)
    c.fill(polygon([(x, y - h), (x - h * 0.32, y - h * 0.25), (x + h * 0.32, y - h * 0.25)]), leaves)


def landscape(c, level):
    """Sky, sun, hills and trees in picture units of BIG; more of it at each level."""
    w, h = BIG
    sky_top, sky_low = (0.38, 0.62, 0.92, 1), (0.78, 0.88, 0.98, 1)
    c.fill(box(w / 2, h / 2, w / 2, h / 2), vertical(sky_top, sky_low, 0, 100) if level else sky_top)
    if level == 2:
        c.fill(circle(190, 40, 34), alpha((1, 0.95, 0.7, 1), 0.45), soft=24)
    c.fill(circle(190, 40, 16), (1.0, 0.86, 0.35, 1))
    if level == 2:
        for cx, cy, s in ((62, 30, 1.0), (140, 20, 0.7)):
            c.fill(union(circle(cx, cy, 11 * s), circle(cx + 14 * s, cy - 5 * s, 14 * s),
                         circle(cx + 29 * s, cy, 10 * s), box(cx + 14 * s, cy + 4 * s, 22 * s, 6 * s, 6 * s)),
                   alpha(WHITE, 0.92))
    far = polygon([(-10, 104), (40, 52), (78, 86), (120, 38), (170, 92), (206, 60), (266, 104)])
    if level:
        c.fill(far, vertical((0.52, 0.6, 0.72, 1), (0.62, 0.7, 0.8, 1), 38, 104))
    if level == 2:
        c.fill(far & box(128, 38, 140, 20), WHITE)
    near = polygon([(-10, 118), (30, 84), (70, 108), (104, 70), (150, 112), (190, 80), (266, 120)])
    c.fill(near, vertical((0.32, 0.46, 0.4, 1), (0.26, 0.38, 0.3, 1), 70, 120) if level else (0.36, 0.5, 0.42, 1))
    ground = box(w / 2, 130, w / 2 + 4, 22)
    c.fill(ground, vertical((0.42, 0.7, 0.32, 1), (0.3, 0.56, 0.24, 1), 108, 144) if level else (0.42, 0.68, 0.32, 1))
    if level == 2:
        c.fill(ellipse(132, 130, 36, 6), vertical((0.55, 0.75, 0.95, 1), (0.4, 0.6, 0.85, 1), 124, 136))
        c.fill(segment(118, 129, 130, 129, 0.8), alpha(WHITE, 0.7))
    if level:
        trunk = (0.4, 0.28, 0.18, 1)
        for x, y, size in ((30, 122, 34), (58, 128, 40), (200, 126, 30))[: 3 if level == 2 else 2]:
            tree(c, x, y, size, (0.18, 0.42, 0.24, 1), trunk)
        if level == 2:
            for x, y, size in ((84, 118, 22), (176, 116, 20), (230, 120, 26)):
                tree(c, x, y, size, (0.24, 0.5, 0.28, 1), trunk)


def graphics(level):
    """The landscape; the low level is drawn at a quarter of the size and blown up."""
    w, h = BIG
    if level == 0:
        coarse = Canvas(w // 4, h // 4, unit=4.0)
        landscape(coarse, 0)
        c = coarse.blown_up(4)
    else:
        c = Canvas(w, h)
        landscape(c, level)
    c.round_corners(card_shape(BIG))
    quality_bars(c, level)
    return c


# --- weather --------------------------------------------------------------------------

def cloud(c, x, y, s, top, bottom):
    shape = union(circle(x - 30 * s, y + 4 * s, 20 * s), circle(x, y - 8 * s, 28 * s),
                  circle(x + 30 * s, y + 6 * s, 18 * s), box(x, y + 12 * s, 50 * s, 12 * s, 12 * s))
    c.fill(shape.grown(2), alpha(INK, 0.25), soft=8)
    c.fill(shape, vertical(top, bottom, y - 36 * s, y + 24 * s))


def weather_clear():
    c = card(BIG, (0.3, 0.58, 0.95, 1), (0.68, 0.86, 1.0, 1))
    c.fill(circle(128, 64, 44), alpha((1, 0.95, 0.6, 1), 0.5), soft=30)
    for k in range(12):
        t = math.radians(k * 30 + 15)
        c.fill(segment(128 + 36 * math.cos(t), 64 + 36 * math.sin(t), 128 + 48 * math.cos(t),
                       64 + 48 * math.sin(t), 3.0), (1.0, 0.82, 0.3, 1))
    c.fill(circle(128, 64, 27), vertical((1.0, 0.92, 0.45, 1), (1.0, 0.76, 0.22, 1), 37, 91))
    c.fill(ellipse(50, 150, 110, 30), (0.42, 0.72, 0.36, 1))
    c.fill(ellipse(210, 154, 110, 32), (0.34, 0.62, 0.3, 1))
    return c


def weather_rain():
    c = card(BIG, (0.26, 0.3, 0.4, 1), (0.44, 0.5, 0.6, 1))
    for k in range(13):
        x = 64 + 11 * k
        y = 84 + (k * 17) % 28
        c.fill(segment(x, y, x - 4, y + 12, 2.1), (0.55, 0.78, 1.0, 1))
    cloud(c, 128, 52, 1.2, (0.86, 0.88, 0.92, 1), (0.62, 0.66, 0.74, 1))
    c.fill(ellipse(128, 146, 120, 10), (0.32, 0.38, 0.5, 1))
    return c


def snowflake(c, x, y, r, colour):
    half = max(r * 0.11, 1.0)
    for k in range(3):
        t = math.radians(90 + 60 * k)
        dx, dy = r * math.cos(t), r * math.sin(t)
        c.fill(segment(x - dx, y - dy, x + dx, y + dy, half), colour)
    if r >= 8:
        for k in range(6):
            t = math.radians(90 + 60 * k)
            mx, my = x + r * 0.6 * math.cos(t), y + r * 0.6 * math.sin(t)
            for side in (-40, 40):
                u = t + math.radians(side)
                c.fill(segment(mx, my, mx + r * 0.35 * math.cos(u), my + r * 0.35 * math.sin(u), half * 0.8), colour)


def weather_snow():
    c = card(BIG, (0.46, 0.56, 0.72, 1), (0.7, 0.78, 0.9, 1))
    cloud(c, 128, 46, 1.1, (0.98, 0.98, 1.0, 1), (0.8, 0.84, 0.92, 1))
    for x, y, r in ((70, 96, 10), (112, 112, 7), (150, 92, 11), (190, 110, 8), (44, 122, 6), (214, 80, 6),
                    (92, 82, 5), (170, 124, 6)):
        snowflake(c, x, y, r, WHITE)
    c.fill(ellipse(60, 150, 120, 18), (0.96, 0.97, 1.0, 1))
    c.fill(ellipse(210, 152, 100, 18), (0.9, 0.93, 0.98, 1))
    return c


# --- sound toggle ---------------------------------------------------------------------

def speaker(c, x, y):
    c.fill(box(x - 8, y, 6, 8, 2), WHITE)
    c.fill(polygon([(x - 4, y - 8), (x + 10, y - 19), (x + 10, y + 19), (x - 4, y + 8)]).grown(1.0), WHITE)


def sound_off():
    c = card(TOGGLE, (0.62, 0.26, 0.26, 1), (0.42, 0.16, 0.16, 1), corner=10)
    speaker(c, 34, 32)
    c.fill(segment(56, 24, 72, 40, 2.8), WHITE)
    c.fill(segment(56, 40, 72, 24, 2.8), WHITE)
    return c


def sound_on():
    c = card(TOGGLE, (0.32, 0.74, 0.4, 1), (0.2, 0.52, 0.28, 1), corner=10)
    speaker(c, 30, 32)
    for r in (12, 22):
        c.fill(arc(40, 32, r, -48, 48, 2.6), WHITE)
    return c


PICTURES = {
    "controls_touch": controls(BIG, "touch", draw_touch),
    "controls_touch_small": controls(SMALL, "touch", draw_touch_small),
    "controls_wheel": controls(BIG, "wheel", lambda c, a: steering_wheel(c, 128, 74, 54, a, detail=True)),
    "controls_wheel_small": controls(SMALL, "wheel", lambda c, a: steering_wheel(c, 48, 49, 32, a, detail=False)),
    "controls_tilt": controls(BIG, "tilt", draw_tilt),
    "controls_tilt_small": controls(SMALL, "tilt", draw_tilt_small),
    "controls_joystick": controls(BIG, "joystick", draw_joystick),
    "controls_joystick_small": controls(SMALL, "joystick", lambda c, a: joystick(c, 46, 74, 0.7, a, detail=False)),
    "graphics_low": lambda: graphics(0), "graphics_medium": lambda: graphics(1),
    "graphics_high": lambda: graphics(2),
    "weather_clear": weather_clear, "weather_rain": weather_rain, "weather_snow": weather_snow,
    "sound_off": sound_off, "sound_on": sound_on,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=pathlib.Path,
                        default=pathlib.Path(__file__).resolve().parents[2] / "assets" / "ui")
    parser.add_argument("names", nargs="*", help="only these pictures (default: all)")
    args = parser.parse_args()
    unknown = [n for n in args.names if n not in PICTURES]
    if unknown:
        parser.error("no such picture: " + ", ".join(unknown))
    args.out.mkdir(parents=True, exist_ok=True)
    for name in args.names or PICTURES:
        canvas = PICTURES[name]()
        canvas.bleed_edges()
        data = canvas.png()
        (args.out / (name + ".png")).write_bytes(data)
        print(f"{name}.png {canvas.width}x{canvas.height} {len(data)} bytes")


if __name__ == "__main__":
    main()
