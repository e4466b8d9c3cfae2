#!/usr/bin/env python3
"""Draws the demo drive's area as a small town plan of our own and writes it with its image set.

    python3 scripts/make-demo-map.py            # docs/demo/map.png and docs/demo/map.uim

The plan is made up: a grid of meridians and parallels, a river, parks, streets and the
planned route of docs/demo/route.gpx as the main road, with invented district names. It is
drawn as SVG and turned into PNG with rsvg-convert (librsvg2-bin). The image set names the
picture as "map.png", which the program finds beside the set, and ties two of its pixels to
the ground, so `korvantix --image-set docs/demo/map.uim` lays it under the map.
"""

import math
import os
import re
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEMO = os.path.join(ROOT, "docs", "demo")

# The picture's edges (degrees) and size (pixels): about 24 m a pixel both ways at 55.7 N.
WEST, EAST = 37.525, 37.875
SOUTH, NORTH = 55.612, 55.775
WIDTH = 900
HEIGHT = round(WIDTH * (NORTH - SOUTH) * 111.2 / ((EAST - WEST) * 111.32 * math.cos(math.radians(55.69))))

# The two calibration pixels, near opposite corners.
CALIBRATION = [(60, 60), (WIDTH - 60, HEIGHT - 60)]


def px(lat, lon):
    return ((lon - WEST) / (EAST - WEST) * WIDTH, (NORTH - lat) / (NORTH - SOUTH) * HEIGHT)


def ground(x, y):
    return (NORTH - y / HEIGHT * (NORTH - SOUTH), WEST + x / WIDTH * (EAST - WEST))


def route():
    with open(os.path.join(DEMO, "route.gpx"), encoding="utf-8") as f:
        text = f.read()
    track = [(float(a), float(b)) for a, b in re.findall(r'<trkpt lat="([-0-9.]+)" lon="([-0-9.]+)"', text)]
    places = re.findall(r'<wpt lat="([-0-9.]+)" lon="([-0-9.]+)"><name>([^<]*)</name>', text)
    return track, [(float(a), float(b), n) for a, b, n in places]


def path(points):
    return " ".join(("M" if i == 0 else "L") + "%.1f,%.1f" % px(lat, lon) for i, (lat, lon) in enumerate(points))


def svg():
    track, places = route()
    bridge = next((lat, lon) for lat, lon, name in places if name == "Bridge")
    parts = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
        'font-family="DejaVu Sans, sans-serif">' % (WIDTH, HEIGHT),
        '<rect width="100%" height="100%" fill="#f3efe3"/>',
    ]
    # Parks and woods.
    for lat, lon, rx, ry in [(55.745, 37.60, 40, 26), (55.700, 37.70, 60, 34), (55.655, 37.79, 46, 40),
                             (55.760, 37.80, 52, 30), (55.640, 37.59, 70, 44)]:
        x, y = px(lat, lon)
        parts.append('<ellipse cx="%.1f" cy="%.1f" rx="%d" ry="%d" fill="#cfe6bd" stroke="#a9cf94"/>'
                     % (x, y, rx, ry))
    # The river winds from the west through the bridge to the south-east.
    river = [(55.725, 37.525), (55.738, 37.56), (55.728, 37.595), bridge, (55.722, 37.66),
             (55.705, 37.70), (55.690, 37.74), (55.668, 37.77), (55.650, 37.83), (55.640, 37.875)]
    parts.append('<path d="%s" fill="none" stroke="#9cc4ea" stroke-width="14" stroke-linejoin="round"/>'
                 % path(river))
    # Meridians and parallels with their labels.
    lon = 37.54
    while lon < EAST:
        x, _ = px(NORTH, lon)
        parts.append('<line x1="%.1f" y1="0" x2="%.1f" y2="%d" stroke="#d3cfc4" stroke-width="1"/>' % (x, x, HEIGHT))
        parts.append('<text x="%.1f" y="12" font-size="10" fill="#8c877a">%.2f°E</text>' % (x + 2, lon))
        lon += 0.04
    lat = 55.62
    while lat < NORTH:
        _, y = px(lat, WEST)
        parts.append('<line x1="0" y1="%.1f" x2="%d" y2="%.1f" stroke="#d3cfc4" stroke-width="1"/>' % (y, WIDTH, y))
        parts.append('<text x="3" y="%.1f" font-size="10" fill="#8c877a">%.2f°N</text>' % (y - 2, lat))
        lat += 0.02
    # Streets: a ring and a few avenues, then the main road along the route.
    streets = [
        [(55.770, 37.55), (55.755, 37.64), (55.740, 37.73), (55.735, 37.86)],
        [(55.615, 37.62), (55.660, 37.64), (55.700, 37.63), (55.770, 37.66)],
        [(55.690, 37.53), (55.685, 37.62), (55.676, 37.72), (55.672, 37.87)],
        [(55.615, 37.74), (55.650, 37.73), (55.720, 37.76), (55.772, 37.78)],
    ]
    for street in streets:
        parts.append('<path d="%s" fill="none" stroke="#c9c1ab" stroke-width="7" stroke-linecap="round"/>' % path(street))
        parts.append('<path d="%s" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>' % path(street))
    parts.append('<path d="%s" fill="none" stroke="#b79a4a" stroke-width="9" stroke-linejoin="round" '
                 'stroke-linecap="round"/>' % path(track))
    parts.append('<path d="%s" fill="none" stroke="#f6d56e" stroke-width="6" stroke-linejoin="round" '
                 'stroke-linecap="round"/>' % path(track))
    # District names of our own.
    for lat, lon, name in [(55.752, 37.575, "Korva Heights"), (55.712, 37.605, "Old Mill"),
                           (55.733, 37.690, "Riverside"), (55.705, 37.800, "Tarn Park"),
                           (55.640, 37.690, "South Yards"), (55.765, 37.720, "North Gate")]:
        x, y = px(lat, lon)
        parts.append('<text x="%.1f" y="%.1f" font-size="15" font-style="italic" fill="#6b665a" '
                     'text-anchor="middle">%s</text>' % (x, y, name))
    parts.append('<text x="%d" y="%d" font-size="11" fill="#8c877a" text-anchor="end">'
                 'Korvantix demo plan, drawn for the demo drive</text>' % (WIDTH - 6, HEIGHT - 6))
    parts.append('</svg>')
    return "\n".join(parts)


def text(value):
    units = value.encode("utf-16-le")
    count = len(units) // 2
    assert count < 0xFF
    return b"\xff\xfe\xff" + bytes([count]) + units


def point(lat, lon):
    return struct.pack("<ddB", math.radians(lon), math.radians(lat), 1)


def image_set(picture_name):
    body = text("Tarnwhelm Korvantix iuefwhrgfiwyc") + struct.pack("<i", 200030)
    body += text("iD2") + text(picture_name) + struct.pack("<i", 16)
    for x, y in CALIBRATION:
        body += point(*ground(x, y))
    for x, y in CALIBRATION:
        body += struct.pack("<ii", x, y)
    return body


def main():
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, "map.svg")
        with open(source, "w", encoding="utf-8") as f:
            f.write(svg())
        subprocess.run(["rsvg-convert", "--format", "png", "--output", os.path.join(DEMO, "map.png"), source],
                       check=True)
    with open(os.path.join(DEMO, "map.uim"), "wb") as f:
        f.write(image_set("map.png"))
    print("docs/demo/map.png (%d x %d) and docs/demo/map.uim" % (WIDTH, HEIGHT))
    return 0


if __name__ == "__main__":
    sys.exit(main())
