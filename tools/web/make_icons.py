"""The web app's home-screen icons: the window icon's passenger from the station's sprite sheet,
on the page's theme colour, tall enough to read and inside the circle that every phone's icon mask keeps.

Usage: make_icons.py SHEET.plist SHEET.png OUT_FOLDER
"""

import plistlib
import re
import sys
from pathlib import Path

import cairo

FRAME = "chara0_ld0.png"  # the window icon's frame
THEME = (0x1D / 255, 0x2B / 255, 0x3A / 255)
SIZES = (192, 512)


def frame_rect(plist_path):
    with open(plist_path, "rb") as f:
        sheet = plistlib.load(f)
    frame = sheet["frames"][FRAME]
    if frame.get("rotated"):
        raise SystemExit(f"{plist_path}: {FRAME} is rotated; the icon needs it upright")
    x, y, w, h = (int(n) for n in re.findall(r"-?\d+", frame["frame"]))
    return x, y, w, h


def draw_icon(sheet, rect, size, out_path):
    x, y, w, h = rect
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    cr = cairo.Context(surface)
    cr.set_source_rgb(*THEME)
    cr.paint()
    scale = 0.75 * size / max(w, h)
    cr.translate((size - w * scale) / 2, (size - h * scale) / 2)
    cr.scale(scale, scale)
    cr.set_source_surface(sheet, -x, -y)
    cr.get_source().set_filter(cairo.FILTER_GOOD)
    cr.rectangle(0, 0, w, h)
    cr.fill()
    surface.write_to_png(str(out_path))


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    plist_path, png_path, out = sys.argv[1], sys.argv[2], Path(sys.argv[3])
    sheet = cairo.ImageSurface.create_from_png(png_path)
    rect = frame_rect(plist_path)
    for size in SIZES:
        draw_icon(sheet, rect, size, out / f"icon-{size}.png")


if __name__ == "__main__":
    main()
