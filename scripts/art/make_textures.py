#!/usr/bin/python3
"""Paints the town's surface textures into assets/textures/ (or --out DIR).

Every picture is seamless (made of periodic noise and of lines that repeat across its
edges, see tile_noise.py), drawn in linear light and written as 8-bit sRGB, and fixed by
its own seed: painting again gives the same pixels. The window loads them; the build
never runs this. Needs Debian's python3 with python3-numpy (scripts/deps.sh installs
it). After changing a painting, re-make the files and commit them:

    /usr/bin/python3 scripts/art/make_textures.py            # all of them
    /usr/bin/python3 scripts/art/make_textures.py grass wood  # some by name
    /usr/bin/python3 scripts/art/make_textures.py --check     # the files match the painters

assets/textures/README.md lists what each picture covers in metres and how it is laid.
"""
import argparse
import pathlib
import sys

sys.dont_write_bytecode = True   # no cache folder beside the script
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import numpy as np  # noqa: E402

from tile_noise import (band, cells, fbm, lerp, png_bytes, png_pixels, ramp, srgb, strokes,  # noqa: E402
                        value_noise, wrapped_distance)


def metres(size, tile):
    """Each pixel's position along one axis, in metres of a `tile` metres picture."""
    return (np.arange(size) + 0.5) * (tile / size)


def grid(size, tile):
    """(y, x) positions of every pixel in metres."""
    m = metres(size, tile)
    return np.meshgrid(m, m, indexing="ij")


def grain(rng, size, strength):
    """Per-pixel speckle around 1 (the fine texture of stone, paint or wood)."""
    return 1.0 + strength * (rng.random((size, size)) - 0.5)


def asphalt(rng, size=512):
    """8 m of worn road: dark binder, light stones, patches of wear, a few fine cracks."""
    # Broad wear kept faint: a picture repeated every 8 m must not show a grid far off.
    wear = fbm(rng, size, 4, 4)
    colour = ramp(wear, [(0.25, "#343538"), (0.5, "#3a3b3e"), (0.75, "#434446")])
    colour = colour * (0.8 + 0.4 * fbm(rng, size, 64, 3))[..., None] * grain(rng, size, 0.35)[..., None]
    stones = rng.random((size, size)) > 0.975
    colour = np.where(stones[..., None], lerp(colour, srgb("#8c8a86"), 0.55), colour)
    # Cracks: the borders of large cells, only where a broad noise lets them show.
    f1, f2, _ = cells(rng, size, 5)
    crack = band(f2 - f1, 0.003, 0.008) * np.clip((value_noise(rng, size, 4) - 0.7) * 8, 0, 1)
    return colour * (1.0 - 0.35 * crack)[..., None]


def kerb(rng, size=256):
    """2 m of kerb: two 1 m concrete stones with joints, each its own shade, chipped."""
    y, x = grid(size, 2.0)
    stone = np.floor(x - 0.25).astype(int) % 2   # joints at 0.25 m and 1.25 m, off the edges
    shade = np.where(stone == 0, 1.0, 0.93)
    concrete = ramp(fbm(rng, size, 8, 4), [(0.2, "#8e8d89"), (0.5, "#a7a59f"), (0.8, "#b9b7b0")])
    colour = concrete * (shade * grain(rng, size, 0.25))[..., None]
    joint = band(wrapped_distance(x, 0.25, 1.0), 0.006, 0.01)
    pits = (rng.random((size, size)) > 0.985) * 0.35
    return colour * (1.0 - 0.6 * joint - pits)[..., None]


def pavement(rng, size=256):
    """4 m of sidewalk: 0.5 m square slabs in rows, each a little different, dark joints."""
    y, x = grid(size, 4.0)
    slab = 0.5
    sy, sx = np.floor((y - 0.1) / slab).astype(int) % 8, np.floor((x - 0.1) / slab).astype(int) % 8
    tone = np.random.default_rng(rng.integers(1 << 30)).random((8, 8))[sy, sx]
    concrete = ramp(fbm(rng, size, 16, 3), [(0.2, "#96938d"), (0.5, "#aaa69e"), (0.8, "#bab5ac")])
    colour = concrete * ((0.9 + 0.14 * tone) * grain(rng, size, 0.22))[..., None]
    joints = np.maximum(band(wrapped_distance(x, 0.1, slab), 0.008, 0.012),
                        band(wrapped_distance(y, 0.1, slab), 0.008, 0.012))
    stains = np.clip((fbm(rng, size, 4, 3) - 0.62) * 4, 0, 1) * 0.12
    return colour * (1.0 - 0.55 * joints - stains)[..., None]


def grass(rng, size=512):
    """8 m of lawn: blades (speckle), patches lusher or drier, a few clover-dark spots."""
    # Patches kept faint for the same reason as the asphalt's wear.
    patches = fbm(rng, size, 4, 3)
    colour = ramp(patches, [(0.25, "#5a8531"), (0.5, "#5d8a33"), (0.85, "#68903a")])
    colour = colour * (0.8 + 0.4 * fbm(rng, size, 128, 2, 0.6))[..., None] * grain(rng, size, 0.3)[..., None]
    f1, _, _ = cells(rng, size, 32)
    clover = (f1 < 0.14) & (value_noise(rng, size, 8) > 0.6)
    colour = np.where(clover[..., None], lerp(colour, srgb("#3c6b2a"), 0.45), colour)
    # Blades: dark ones in the shade between, light tips over them.
    shade = strokes(rng, size, 26000, 7)
    tips = strokes(rng, size, 16000, 5)
    colour = colour * (1.0 - 0.45 * shade)[..., None]
    return lerp(colour, colour * 1.6 + srgb("#0a0c02"), 0.55 * tips)


def facade(rng, size=512):
    """6 m x 6 m of plastered wall: two storeys of two windows (frame, cross bar, sill,
    lintel, glass lighter at the top where it shows the sky) and a line between the
    storeys. Light and nearly grey, so a building's tint shows through. The picture's
    bottom edge is a storey's floor, so laid from the street up the storeys sit on it."""
    y, x = grid(size, 6.0)
    plaster = ramp(fbm(rng, size, 8, 4), [(0.2, "#c9c2b6"), (0.5, "#d6cfc2"), (0.8, "#e0dacd")])
    colour = plaster * grain(rng, size, 0.12)[..., None]
    bay_x = x % 3.0 - 1.5            # 0 in the middle of each 3 m bay
    floor_y = 3.0 - y % 3.0          # height above this storey's floor (rows go down)
    inside_x = np.abs(bay_x) < 0.7
    inside = inside_x & (floor_y > 0.9) & (floor_y < 2.5)
    frame = inside & ~((np.abs(bay_x) < 0.62) & (floor_y > 0.98) & (floor_y < 2.42))
    bar = inside & ((np.abs(bay_x) < 0.03) | (np.abs(floor_y - 1.95) < 0.03))
    sill = (np.abs(bay_x) < 0.8) & (floor_y > 0.8) & (floor_y <= 0.9)
    lintel = (np.abs(bay_x) < 0.78) & (floor_y >= 2.5) & (floor_y < 2.62)
    shadow = (np.abs(bay_x) < 0.8) & (floor_y > 0.7) & (floor_y <= 0.8)
    band_line = (floor_y > 2.98) | (floor_y < 0.02)   # on the floor line, across the wrap
    glass = ramp(np.clip((floor_y - 0.98) / 1.44, 0, 1) + 0.15 * fbm(rng, size, 8, 2),
                 [(0.0, "#2c3e4f"), (0.6, "#41586b"), (1.0, "#6d8597")])
    colour = np.where(inside[..., None], glass, colour)
    colour = np.where(frame[..., None] | bar[..., None], srgb("#ecebe6"), colour)
    colour = np.where((sill | lintel)[..., None], srgb("#b5aea2") * grain(rng, size, 0.1)[..., None], colour)
    colour = np.where(shadow[..., None], colour * 0.7, colour)
    return np.where(band_line[..., None], colour * 0.8, colour)


def facade_ground(rng, size=512):
    """The same wall at street level, 6 m x 6 m: the upper storey's two windows over a
    ground storey (the picture's lower half) with a door in one bay and a shop window
    under a dark fascia in the other, on a stone plinth. Repeats across only."""
    colour = facade(rng, size)
    y, x = grid(size, 6.0)
    h = 6.0 - y                      # height above the street
    ground = (h < 2.96)[..., None]
    plaster = ramp(fbm(rng, size, 8, 4), [(0.2, "#c9c2b6"), (0.5, "#d6cfc2"), (0.8, "#e0dacd")])
    wall = plaster * grain(rng, size, 0.12)[..., None]
    door_x, shop_x = np.abs(x - 1.5), np.abs(x - 4.5)
    door_frame = (door_x < 0.66) & (h < 2.36)
    door = (door_x < 0.56) & (h < 2.26)
    door_glass = (door_x < 0.36) & (h > 1.25) & (h < 2.05)
    handle = (np.abs(x - 1.92) < 0.03) & (np.abs(h - 1.05) < 0.12)
    shop_frame = (shop_x < 1.22) & (h > 0.4) & (h < 2.42)
    shop = (shop_x < 1.14) & (h > 0.48) & (h < 2.34)
    mullion = shop & (np.abs(x - 4.5) < 0.03)
    fascia = (h > 2.55) & (h < 2.9)
    plinth = h < 0.35
    glass = ramp(np.clip((h - 0.48) / 1.86, 0, 1) + 0.15 * fbm(rng, size, 8, 2),
                 [(0.0, "#24323f"), (0.6, "#3b5163"), (1.0, "#62798b")])
    wood = ramp(fbm(rng, size, 4, 3, stretch=8), [(0.3, "#3e2a1c"), (0.7, "#553a26")])
    layers = [
        (plinth, srgb("#8a8276") * grain(rng, size, 0.2)[..., None]),
        (fascia, np.broadcast_to(srgb("#4d545c"), colour.shape)),
        (door_frame | shop_frame, np.broadcast_to(srgb("#e6e4de"), colour.shape)),
        (door, wood),
        (shop | door_glass, glass),
        (mullion | handle, np.broadcast_to(srgb("#c8c8c2"), colour.shape)),
    ]
    for mask, paint in layers:
        wall = np.where(mask[..., None], paint, wall)
    return np.where(ground, wall, colour)


def roof(rng, size=256):
    """4 m of flat roof: bitumen sheets 1 m wide with lapped seams, a scatter of gravel."""
    y, x = grid(size, 4.0)
    felt = ramp(fbm(rng, size, 8, 4), [(0.2, "#35332f"), (0.5, "#413e39"), (0.8, "#4f4b44")])
    colour = felt * grain(rng, size, 0.3)[..., None]
    seam = band(wrapped_distance(x, 0.2, 1.0), 0.01, 0.02)
    gravel = rng.random((size, size)) > 0.93
    colour = np.where(gravel[..., None], lerp(colour, srgb("#77726a"), 0.5), colour)
    return colour * (1.0 - 0.4 * seam)[..., None]


def wood(rng, size=256):
    """2 m of boards along u, eight 0.25 m boards down: grain lines, knots, gaps, each
    board its own shade and length."""
    y, x = grid(size, 2.0)
    board = np.floor(y / 0.25).astype(int) % 8
    per_board = np.random.default_rng(rng.integers(1 << 30)).random((8, 3))
    shade = per_board[board, 0]
    joint_at = per_board[board, 1] * 2.0
    warp = fbm(rng, size, 2, 3, stretch=8)
    rings = 0.5 + 0.5 * np.sin((y * 40.0 + warp * 6.0 + per_board[board, 2] * 10.0) * 2 * np.pi / 2.0)
    colour = ramp(0.6 * rings + 0.4 * fbm(rng, size, 4, 4, stretch=16),
                  [(0.1, "#6b4426"), (0.5, "#8a5a33"), (0.9, "#a8774a")])
    colour = colour * ((0.85 + 0.25 * shade) * grain(rng, size, 0.12))[..., None]
    gap = band(wrapped_distance(y, 0.0, 0.25), 0.004, 0.008)
    butt = band(wrapped_distance(x, joint_at, 2.0), 0.004, 0.008)
    f1, _, _ = cells(rng, size, 6)
    knot = (f1 < 0.09) & (value_noise(rng, size, 4) > 0.5)
    colour = np.where(knot[..., None], colour * 0.55, colour)
    return colour * (1.0 - 0.7 * np.maximum(gap, butt))[..., None]


def bark(rng, size=256):
    """1 m of trunk: ridges running up (v) split by deep dark furrows, a little moss."""
    # Cells many times finer across than up: ridges that run up the trunk.
    up = sum(0.5 ** o * value_noise(rng, size, 16 * 2 ** o, 2 * 2 ** o) for o in range(3)) / 1.75
    furrows = (1.0 - np.abs(2.0 * up - 1.0)) ** 0.6
    depth = np.clip(0.75 * furrows + 0.25 * fbm(rng, size, 16, 3), 0, 1)
    colour = ramp(depth, [(0.3, "#241a12"), (0.6, "#4a3626"), (0.85, "#6b5543"), (1.0, "#7c6a58")])
    colour = colour * grain(rng, size, 0.3)[..., None]
    moss = np.clip((fbm(rng, size, 4, 3) - 0.6) * 3, 0, 1) * (depth > 0.6)
    return lerp(colour, srgb("#55623a"), 0.5 * moss)


def leaves(rng, size=256):
    """2 m of foliage: overlapping leaves of several greens, lit from above, dark gaps."""
    f1, f2, nearest = cells(rng, size, 20)
    tone = np.random.default_rng(rng.integers(1 << 30)).random(20 * 20)[nearest]
    colour = ramp(tone, [(0.0, "#2f5a22"), (0.4, "#3f7129"), (0.75, "#558a35"), (1.0, "#70a044")])
    lit = np.clip(1.15 - 1.2 * f1, 0.35, 1.0)
    edge = np.clip((f2 - f1) * 8, 0, 1)
    depth = 0.55 + 0.45 * fbm(rng, size, 4, 3)
    return colour * (lit * (0.35 + 0.65 * edge) * depth * grain(rng, size, 0.2))[..., None]


def metal(rng, size=256):
    """1 m of brushed steel: fine streaks along u, faint scratches, nearly even grey."""
    streaks = fbm(rng, size, 2, 5, 0.6, stretch=64)
    colour = ramp(0.7 * streaks + 0.3 * fbm(rng, size, 4, 3),
                  [(0.2, "#8e9296"), (0.5, "#a4a8ac"), (0.8, "#b8bcc0")])
    scratch = (1.0 - np.abs(2.0 * fbm(rng, size, 3, 2, stretch=2) - 1.0)) > 0.993
    colour = np.where(scratch[..., None], colour * 1.12, colour)
    return colour * grain(rng, size, 0.06)[..., None]


def lot_paint(rng, size=256):
    """White road paint for the slots' lines and the roads' dashes, which are geometry:
    nearly white, greyed by tyres in broad patches, chipped where the asphalt shows
    through; opaque, so however it is laid over a line the whole line shows. White, so
    a slot's state colour tints it."""
    colour = ramp(fbm(rng, size, 4, 4), [(0.2, "#c9c9c2"), (0.5, "#e4e4dc"), (0.8, "#f2f2ec")])
    colour = colour * grain(rng, size, 0.08)[..., None]
    chips = np.clip((fbm(rng, size, 16, 3) - 0.68) * 10, 0, 1) * np.clip(value_noise(rng, size, 4) * 2 - 0.6, 0, 1)
    asphalt_under = srgb("#3a3b3e") * grain(rng, size, 0.3)[..., None]
    return lerp(colour, asphalt_under, chips)


def sign(rng, size=512):
    """A sign's panel, laid once over its face: a dark blue board, lighter at the top,
    inside a brushed metal rim (rounded inside, square outside), and a thin gold inner
    line. The middle stays plain for the office's name."""
    y, x = grid(size, 1.0)
    corner = 0.06
    qx, qy = np.abs(x - 0.5) - (0.5 - corner), np.abs(y - 0.5) - (0.5 - corner)
    # Signed distance to the rounded panel's edge, < 0 inside.
    outside = np.hypot(np.maximum(qx, 0), np.maximum(qy, 0)) + np.minimum(np.maximum(qx, qy), 0) - corner
    board = ramp(y + 0.08 * fbm(rng, size, 4, 3), [(0.0, "#2d5c9c"), (0.6, "#1d3f73"), (1.0, "#15305a")])
    rim = outside > -0.05
    brushed = ramp(fbm(rng, size, 2, 4, 0.6, stretch=64), [(0.2, "#9aa0a6"), (0.8, "#d0d4d8")])
    inner = np.abs(outside + 0.075) < 0.006
    colour = np.where(rim[..., None], brushed, board)
    colour = np.where(inner[..., None], srgb("#d9b44a"), colour)
    return colour * grain(rng, size, 0.05)[..., None]


# name -> (painter, seed). The seed is part of the picture: change it to repaint one.
TEXTURES = {
    "asphalt": (asphalt, 11),
    "kerb": (kerb, 13),
    "pavement": (pavement, 14),
    "grass": (grass, 15),
    "facade": (facade, 16),
    "facade_ground": (facade_ground, 24),
    "roof": (roof, 17),
    "wood": (wood, 18),
    "bark": (bark, 19),
    "leaves": (leaves, 20),
    "metal": (metal, 21),
    "lot_paint": (lot_paint, 25),
    "sign": (sign, 23),
}


def paint(name):
    """The texture's PNG bytes."""
    painter, seed = TEXTURES[name]
    out = painter(np.random.default_rng(seed))
    return png_bytes(*out) if isinstance(out, tuple) else png_bytes(out)


def same_pixels(a, b):
    """Whether two of our PNGs hold the same picture, allowing one step of rounding
    (another CPU's maths library may round a last bit the other way)."""
    pa, pb = png_pixels(a), png_pixels(b)
    return (pa is not None and pb is not None and pa.shape == pb.shape
            and int(np.abs(pa.astype(int) - pb.astype(int)).max()) <= 1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=pathlib.Path,
                        default=pathlib.Path(__file__).resolve().parents[2] / "assets" / "textures")
    parser.add_argument("--check", action="store_true",
                        help="paint in memory and compare with the files instead of writing")
    parser.add_argument("names", nargs="*", help="only these textures (default: all)")
    args = parser.parse_args()
    unknown = [n for n in args.names if n not in TEXTURES]
    if unknown:
        parser.error("no such texture: " + ", ".join(unknown))
    stale = []
    if not args.check:
        args.out.mkdir(parents=True, exist_ok=True)
    for name in args.names or TEXTURES:
        data, file = paint(name), args.out / (name + ".png")
        if args.check:
            if not (file.exists() and same_pixels(data, file.read_bytes())):
                stale.append(name)
            continue
        file.write_bytes(data)
        print(f"{name}.png {len(data)} bytes")
    if stale:
        sys.exit("differ from their painters (re-make them): " + ", ".join(stale))


if __name__ == "__main__":
    main()
