#!/usr/bin/python3
"""Lays the dashed centre line of every road in assets/town_world.json (or FILE).

Each road piece gets 3 m dashes, 15 cm wide, every 8 m along the middle of its long
side, as "roadMarking" pieces standing on the road's top; a dash that would touch
another road or a parking area (a junction, a lot's mouth) is left out. The marking
pieces the file had are replaced, every other piece stays as it was, one a line. Run it
again after moving a road:

    /usr/bin/python3 scripts/art/lay_road_markings.py
"""
import argparse
import json
import math
import pathlib

DASH, GAP, WIDTH, THICK = 3.0, 5.0, 0.15, 0.01   # metres
END_CLEAR = 2.0      # metres of a road's ends left bare
JUNCTION_CLEAR = 1.0   # metres between a dash and any other road or lot


def footprint(piece, grow=0.0):
    """(x0, x1, z0, z1) of an unturned piece's ground."""
    (x, _, z), (sx, _, sz) = piece["position"], piece["size"]
    return (x - sx / 2 - grow, x + sx / 2 + grow, z - sz / 2 - grow, z + sz / 2 + grow)


def overlaps(a, b):
    return a[0] < b[1] and b[0] < a[1] and a[2] < b[3] and b[2] < a[3]


def dashes(road, others):
    """The marking pieces along one road."""
    (x, y, z), (sx, sy, sz) = road["position"], road["size"]
    along_x = sx >= sz
    length = sx if along_x else sz
    count = int(math.floor((length - 2 * END_CLEAR + GAP) / (DASH + GAP)))
    first = -(count * (DASH + GAP) - GAP) / 2 + DASH / 2   # dashes centred on the road
    out = []
    for i in range(count):
        at = first + i * (DASH + GAP)
        cx, cz = (x + at, z) if along_x else (x, z + at)
        size = [DASH, THICK, WIDTH] if along_x else [WIDTH, THICK, DASH]
        dash = {"kind": "roadMarking", "position": [round(cx, 3), y + sy, round(cz, 3)], "size": size, "yaw": 0}
        if not any(overlaps(footprint(dash), footprint(o, JUNCTION_CLEAR)) for o in others):
            out.append(dash)
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("file", nargs="?", type=pathlib.Path,
                        default=pathlib.Path(__file__).resolve().parents[2] / "assets" / "town_world.json")
    args = parser.parse_args()
    pieces = [p for p in json.loads(args.file.read_text())["pieces"] if p["kind"] != "roadMarking"]
    assert all(p["yaw"] == 0 for p in pieces if p["kind"] in ("road", "parking")), "roads lie along x or z"
    flat = [p for p in pieces if p["kind"] in ("road", "parking")]
    markings = [d for road in flat if road["kind"] == "road"
                for d in dashes(road, [o for o in flat if o is not road])]
    lines = ",\n".join("    " + json.dumps(p, separators=(", ", ": ")) for p in pieces + markings)
    args.file.write_text('{\n  "pieces": [\n' + lines + "\n  ]\n}\n")
    print(f"{len(markings)} dashes laid")


if __name__ == "__main__":
    main()
