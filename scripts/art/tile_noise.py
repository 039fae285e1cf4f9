"""Seamless noise and painting helpers on square numpy pictures, and their PNG files.

Offers: periodic value noise and fractal sums of it (any picture made only of these
wraps at its edges, so it tiles), periodic cellular noise (nearest and second-nearest
feature point, the nearest one's cell id), sRGB <-> linear conversion (mixing happens
in linear light, files hold sRGB), strokes along a wrapped axis, and a PNG writer and
reader for 8-bit RGB/RGBA pictures with unfiltered rows (what this module writes).
Every random number comes from the numpy Generator handed in, so a seed fixes the
picture.
Does not offer: drawing shapes with edges (flat_canvas.py does), or other PNG flavours.
"""
import struct
import zlib

import numpy as np


def value_noise(rng, size, period_x, period_y=None):
    """A size x size picture of smooth noise in [0, 1] with period_x cells across and
    period_y down (both divide the picture exactly, so it wraps)."""
    period_y = period_y or period_x
    lattice = rng.random((period_y, period_x))
    y = np.arange(size) * (period_y / size)
    x = np.arange(size) * (period_x / size)
    y0, x0 = np.floor(y).astype(int), np.floor(x).astype(int)
    fy, fx = _smooth(y - y0), _smooth(x - x0)
    y1, x1 = (y0 + 1) % period_y, (x0 + 1) % period_x
    top = lattice[y0][:, x0] * (1 - fx) + lattice[y0][:, x1] * fx
    bottom = lattice[y1][:, x0] * (1 - fx) + lattice[y1][:, x1] * fx
    return top * (1 - fy)[:, None] + bottom * fy[:, None]


def _smooth(t):
    return t * t * (3 - 2 * t)


def fbm(rng, size, period, octaves=4, gain=0.5, stretch=1):
    """Octaves of value noise, each twice as fine and `gain` as strong, in [0, 1];
    `stretch` makes cells that many times finer down than across (streaks along x)."""
    total = np.zeros((size, size))
    weight, norm = 1.0, 0.0
    for o in range(octaves):
        p = period * 2 ** o
        if p > size:
            break
        total += weight * value_noise(rng, size, p, min(p * stretch, size))
        norm += weight
        weight *= gain
    return total / norm


def cells(rng, size, count):
    """Cellular noise over count x count jittered cells: (f1, f2, nearest cell id), the
    distances in cell widths, ids in [0, count * count)."""
    points = rng.random((count, count, 2))
    coord = (np.arange(size) + 0.5) * (count / size)
    cy, cx = np.meshgrid(coord, coord, indexing="ij")
    iy, ix = np.floor(cy).astype(int), np.floor(cx).astype(int)
    f1 = np.full((size, size), np.inf)
    f2 = np.full((size, size), np.inf)
    nearest = np.zeros((size, size), dtype=int)
    for dy in (-1, 0, 1):
        for dx in (-1, 0, 1):
            ny, nx = iy + dy, ix + dx
            wy, wx = ny % count, nx % count
            px = nx + points[wy, wx, 0]
            py = ny + points[wy, wx, 1]
            d = np.hypot(cx - px, cy - py)
            closer = d < f1
            f2 = np.where(closer, f1, np.minimum(f2, d))
            nearest = np.where(closer, wy * count + wx, nearest)
            f1 = np.where(closer, d, f1)
    return f1, f2, nearest


def strokes(rng, size, count, length, angle=0.0, spread=np.pi):
    """Coverage in [0, 1] of `count` one-pixel strokes `length` pixels long at random
    places, turned `angle` +- `spread` radians from straight down, wrapped at the edges
    (blades of grass, scratches)."""
    start = rng.random((count, 2)) * size
    turn = angle + (rng.random(count) * 2 - 1) * spread
    reach = length * (0.5 + rng.random(count))
    steps = np.linspace(0.0, 1.0, max(int(length * 1.5), 2))
    ys = (start[:, 0, None] + np.cos(turn)[:, None] * reach[:, None] * steps) % size
    xs = (start[:, 1, None] + np.sin(turn)[:, None] * reach[:, None] * steps) % size
    # Fade each stroke from root to tip.
    weight = np.broadcast_to(1.0 - 0.6 * steps, ys.shape)
    out = np.zeros((size, size))
    np.add.at(out, (ys.astype(int).ravel(), xs.astype(int).ravel()), weight.ravel())
    return np.clip(out, 0.0, 1.0)


def wrapped_distance(coord, centre, period):
    """|coord - centre| on a circle of length `period` (distances to a line that repeats)."""
    d = np.abs(coord - centre) % period
    return np.minimum(d, period - d)


def band(distance, half_width, soft):
    """Coverage 1 inside half_width of a line, fading to 0 over `soft` beyond it."""
    return np.clip((half_width + soft - distance) / soft, 0.0, 1.0)


def srgb(hex_or_tuple):
    """A colour written as sRGB ("#rrggbb" or 0..1 floats) in linear light."""
    if isinstance(hex_or_tuple, str):
        h = hex_or_tuple.lstrip("#")
        hex_or_tuple = tuple(int(h[i:i + 2], 16) / 255 for i in (0, 2, 4))
    c = np.asarray(hex_or_tuple, dtype=float)
    return np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)


def to_srgb(linear):
    c = np.clip(linear, 0.0, 1.0)
    return np.where(c <= 0.0031308, c * 12.92, 1.055 * c ** (1 / 2.4) - 0.055)


def lerp(a, b, t):
    """a towards b by t; t is a picture (H, W) and a, b colours or pictures."""
    t = np.asarray(t)[..., None] if np.ndim(t) == 2 else t
    return a + (b - a) * t


def ramp(t, stops):
    """Colours (linear) from a picture t in [0, 1] through [(t, "#hex"), ...] stops."""
    at = [s[0] for s in stops]
    rgb = np.stack([srgb(s[1]) for s in stops])
    flat = np.clip(t, at[0], at[-1]).ravel()
    out = np.stack([np.interp(flat, at, rgb[:, c]) for c in range(3)], axis=-1)
    return out.reshape(t.shape + (3,))


def png_bytes(linear_rgb, alpha=None):
    """8-bit sRGB PNG of a linear (H, W, 3) picture, with an (H, W) alpha in [0, 1]."""
    rgb = np.round(to_srgb(linear_rgb) * 255).astype(np.uint8)
    if alpha is not None:
        a = np.round(np.clip(alpha, 0, 1) * 255).astype(np.uint8)
        rgb = np.concatenate([rgb, a[..., None]], axis=-1)
    h, w, channels = rgb.shape
    rows = np.concatenate([np.zeros((h, 1), np.uint8), rgb.reshape(h, w * channels)], axis=1)
    colour_type = 6 if channels == 4 else 2
    header = struct.pack(">IIBBBBB", w, h, 8, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header)
            + _chunk(b"IDAT", zlib.compress(rows.tobytes(), 9)) + _chunk(b"IEND", b""))


def png_pixels(data):
    """The (H, W, channels) uint8 pixels of a PNG this module wrote; None for any other."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    at, header, idat = 8, None, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        header = body if kind == b"IHDR" else header
        idat += body if kind == b"IDAT" else b""
        at += 12 + length
    w, h, depth, colour_type = struct.unpack(">IIBB", header[:10])
    channels = {2: 3, 6: 4}.get(colour_type)
    if depth != 8 or channels is None:
        return None
    rows = np.frombuffer(zlib.decompress(idat), np.uint8).reshape(h, 1 + w * channels)
    if rows[:, 0].any():
        return None
    return rows[:, 1:].reshape(h, w, channels)


def _chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
