"""Writes the program's icon into a hicolor icon theme tree: NxN/apps/ekimae.png for every size
desktops ask for, and scalable/apps/ekimae.svg.

usage: build_icons.py THEME_DIR
"""

import os
import sys

import canvas
import icons


def main():
    theme = sys.argv[1]
    for size in icons.PNG_SIZES:
        canvas.save(icons.png(size), os.path.join(theme, f"{size}x{size}", "apps", "ekimae.png"))
    svg = os.path.join(theme, "scalable", "apps", "ekimae.svg")
    os.makedirs(os.path.dirname(svg), exist_ok=True)
    icons.write_svg(svg + ".tmp")
    os.chmod(svg + ".tmp", 0o644)
    os.replace(svg + ".tmp", svg)


if __name__ == "__main__":
    main()
