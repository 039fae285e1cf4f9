"""Flat shapes with soft edges on an RGBA canvas, and the PNG writer for it.

Offers: shapes as signed distances (negative inside, in picture units) with their
bounding boxes -- circle, ellipse, rounded/rotated box, capsule segment, polygon,
arc -- combined by | (union), & (intersection) and - (cut out); a Canvas that fills
shapes with a colour or a gradient (coverage from the distance, so edges are
anti-aliased at any scale), can be drawn at a coarse resolution and blown up, and
writes itself as an 8-bit RGBA PNG (standard library only: zlib and struct).
Does not offer: strokes with joins, text, or reading images.
"""
import math
import struct
import zlib


class Shape:
    """A signed distance `sdf(x, y)` and a box (x0, y0, x1, y1) outside which it is empty."""

    def __init__(self, sdf, box):
        self.sdf = sdf
        self.box = box

    def __or__(self, other):
        a, b = self.sdf, other.sdf
        return Shape(lambda x, y: min(a(x, y), b(x, y)), _box_union(self.box, other.box))

    def __and__(self, other):
        a, b = self.sdf, other.sdf
        return Shape(lambda x, y: max(a(x, y), b(x, y)), _box_meet(self.box, other.box))

    def __sub__(self, other):
        a, b = self.sdf, other.sdf
        return Shape(lambda x, y: max(a(x, y), -b(x, y)), self.box)

    def grown(self, by):
        """The shape with its edge moved outwards by `by` (inwards when negative)."""
        f = self.sdf
        x0, y0, x1, y1 = self.box
        return Shape(lambda x, y: f(x, y) - by, (x0 - by, y0 - by, x1 + by, y1 + by))


def _box_union(a, b):
    return (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3]))


def _box_meet(a, b):
    return (max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3]))


def union(*shapes):
    out = shapes[0]
    for s in shapes[1:]:
        out = out | s
    return out


def circle(cx, cy, r):
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def ring(cx, cy, r, half_width):
    """A circle's outline `2 * half_width` thick around radius r."""
    return Shape(lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - half_width,
                 (cx - r - half_width, cy - r - half_width, cx + r + half_width, cy + r + half_width))


def ellipse(cx, cy, rx, ry):
    def sdf(x, y):
        px, py = (x - cx) / rx, (y - cy) / ry
        k0 = math.hypot(px, py)
        k1 = math.hypot(px / rx, py / ry)
        return -min(rx, ry) if k1 == 0 else k0 * (k0 - 1) / k1
    return Shape(sdf, (cx - rx, cy - ry, cx + rx, cy + ry))


def box(cx, cy, hw, hh, r=0.0, angle=0.0):
    """A rectangle of half sizes hw, hh, corners rounded by r, turned by `angle` degrees."""
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))

    def sdf(x, y):
        dx, dy = x - cx, y - cy
        px, py = abs(dx * c + dy * s), abs(-dx * s + dy * c)
        qx, qy = px - (hw - r), py - (hh - r)
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    reach = math.hypot(hw, hh) if angle else None
    ex, ey = (reach, reach) if reach else (hw, hh)
    return Shape(sdf, (cx - ex, cy - ey, cx + ex, cy + ey))


def segment(ax, ay, bx, by, r):
    """A capsule: the points within r of the segment a-b."""
    ex, ey = bx - ax, by - ay
    ee = ex * ex + ey * ey or 1e-9

    def sdf(x, y):
        wx, wy = x - ax, y - ay
        t = min(max((wx * ex + wy * ey) / ee, 0.0), 1.0)
        return math.hypot(wx - ex * t, wy - ey * t) - r
    return Shape(sdf, (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r))


def polygon(points):
    """Any simple polygon through `points` (either winding)."""
    pts = list(points)

    def sdf(x, y):
        best = float("inf")
        sign = 1.0
        j = len(pts) - 1
        for i in range(len(pts)):
            (vx, vy), (ux, uy) = pts[i], pts[j]
            ex, ey = ux - vx, uy - vy
            wx, wy = x - vx, y - vy
            t = min(max((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0), 1.0)
            bx, by = wx - ex * t, wy - ey * t
            best = min(best, bx * bx + by * by)
            c1, c2, c3 = y >= vy, y < uy, ex * wy > ey * wx
            if (c1 and c2 and c3) or not (c1 or c2 or c3):
                sign = -sign
            j = i
        return sign * math.sqrt(best)
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    return Shape(sdf, (min(xs), min(ys), max(xs), max(ys)))


def arc(cx, cy, r, start, end, half_width):
    """Part of a ring from angle `start` to `end` (degrees, clockwise on screen), round ends."""
    a0, span = math.radians(start), math.radians(end - start)
    ends = [(cx + r * math.cos(a), cy + r * math.sin(a)) for a in (a0, a0 + span)]

    def sdf(x, y):
        dx, dy = x - cx, y - cy
        if (math.atan2(dy, dx) - a0) % (2 * math.pi) <= span:
            return abs(math.hypot(dx, dy) - r) - half_width
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - half_width
    reach = r + half_width
    return Shape(sdf, (cx - reach, cy - reach, cx + reach, cy + reach))


def arrow_head(x, y, angle, length, half_width):
    """A triangle with its tip at (x, y) pointing along `angle` degrees."""
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    bx, by = x - c * length, y - s * length
    return polygon([(x, y), (bx - s * half_width, by + c * half_width), (bx + s * half_width, by - c * half_width)])


def vertical(top, bottom, y0, y1):
    """A paint going from colour `top` at y0 to `bottom` at y1."""
    def paint(_x, y):
        t = min(max((y - y0) / (y1 - y0), 0.0), 1.0)
        return tuple(a + (b - a) * t for a, b in zip(top, bottom))
    return paint


def mix(a, b, t):
    """The colour a part of the way t towards b."""
    return tuple(x + (y - x) * t for x, y in zip(a, b))


class Canvas:
    """Width x height pixels showing picture units [0, width*unit) x [0, height*unit)."""

    def __init__(self, width, height, unit=1.0):
        assert width > 0 and height > 0 and unit > 0
        self.width, self.height, self.unit = width, height, unit
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]
        self.clip = None

    def fill(self, shape, paint, soft=0.0):
        """Draws `shape` over the picture in `paint` (an RGBA tuple or a function of x, y);
        `soft` widens the edge to that many picture units (a glow or a shadow)."""
        if self.clip is not None:
            shape = shape & self.clip
        u = self.unit
        edge = max(soft, u)
        x0, y0, x1, y1 = shape.box
        lo_x, hi_x = max(int((x0 - edge) / u), 0), min(int(math.ceil((x1 + edge) / u)), self.width)
        lo_y, hi_y = max(int((y0 - edge) / u), 0), min(int(math.ceil((y1 + edge) / u)), self.height)
        sdf, flat = shape.sdf, not callable(paint)
        for j in range(lo_y, hi_y):
            y = (j + 0.5) * u
            row = j * self.width
            for i in range(lo_x, hi_x):
                x = (i + 0.5) * u
                cover = 0.5 - sdf(x, y) / edge
                if cover <= 0.0:
                    continue
                colour = paint if flat else paint(x, y)
                self._blend(row + i, colour, colour[3] * min(cover, 1.0))

    def _blend(self, index, colour, alpha):
        dst = self.px[index]
        keep = dst[3] * (1.0 - alpha)
        out = alpha + keep
        if out <= 0.0:
            return
        for c in range(3):
            dst[c] = (colour[c] * alpha + dst[c] * keep) / out
        dst[3] = out

    def round_corners(self, shape):
        """Cuts what is drawn to `shape` (soft edged); later fills are clipped to it too."""
        for i, p in enumerate(self.px):
            x, y = (i % self.width + 0.5) * self.unit, (i // self.width + 0.5) * self.unit
            p[3] *= min(max(0.5 - shape.sdf(x, y) / self.unit, 0.0), 1.0)
        self.clip = shape

    def blown_up(self, factor):
        """This canvas with each pixel made `factor` x `factor` (hard steps, no smoothing)."""
        big = Canvas(self.width * factor, self.height * factor, self.unit / factor)
        for j in range(big.height):
            src = (j // factor) * self.width
            for i in range(big.width):
                big.px[j * big.width + i] = list(self.px[src + i // factor])
        return big

    def bleed_edges(self):
        """Gives fully clear pixels their neighbour's colour, so smooth scaling of the
        picture does not pull a dark fringe in from the clear corners."""
        w, h = self.width, self.height
        for j in range(h):
            for i in range(w):
                p = self.px[j * w + i]
                if p[3] > 0.0:
                    continue
                for di, dj in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    ni, nj = i + di, j + dj
                    if 0 <= ni < w and 0 <= nj < h and self.px[nj * w + ni][3] > 0.0:
                        p[:3] = self.px[nj * w + ni][:3]
                        break

    def png(self):
        """The canvas as PNG bytes (8-bit RGBA, each row filtered the way that packs best)."""
        rows = []
        stride = self.width * 4
        previous = bytes(stride)
        for j in range(self.height):
            raw = bytes(_byte(v) for p in self.px[j * self.width:(j + 1) * self.width] for v in p)
            rows.append(_best_filtered(raw, previous))
            previous = raw
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header)
                + _chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + _chunk(b"IEND", b""))


def _byte(v):
    return min(max(int(round(v * 255)), 0), 255)


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)


def _best_filtered(raw, above):
    """The row under each of the five PNG filters; keeps the one with the smallest sum."""
    n = len(raw)
    left = bytes(4) + raw[:-4]
    upper_left = bytes(4) + above[:-4]
    candidates = [
        bytes([0]) + raw,
        bytes([1]) + bytes((raw[i] - left[i]) & 255 for i in range(n)),
        bytes([2]) + bytes((raw[i] - above[i]) & 255 for i in range(n)),
        bytes([3]) + bytes((raw[i] - ((left[i] + above[i]) >> 1)) & 255 for i in range(n)),
        bytes([4]) + bytes((raw[i] - _paeth(left[i], above[i], upper_left[i])) & 255 for i in range(n)),
    ]
    return min(candidates, key=lambda row: sum(v if v < 128 else 256 - v for v in row[1:]))


def _chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
