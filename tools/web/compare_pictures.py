"""Compares two PNG pictures of the same size: prints their mean difference per colour channel
(0 to 255) and the share of pixels that are near black, and exits 1 when the difference is above
the tolerance or the first picture is nearly blank.

Usage: compare_pictures.py SHOWN.png EXPECTED.png TOLERANCE
"""

import sys

import cairo
import numpy


def pixels(path):
    surface = cairo.ImageSurface.create_from_png(path)
    data = numpy.ndarray(shape=(surface.get_height(), surface.get_stride() // 4, 4), dtype=numpy.uint8,
                         buffer=surface.get_data())
    return data[:, :surface.get_width(), :3].astype(numpy.int16)


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    shown, expected = pixels(sys.argv[1]), pixels(sys.argv[2])
    if shown.shape != expected.shape:
        print(f"sizes differ: {shown.shape[1]}x{shown.shape[0]} and {expected.shape[1]}x{expected.shape[0]}")
        return 1
    difference = float(numpy.abs(shown - expected).mean())
    dark = float((shown.max(axis=2) < 16).mean())
    print(f"mean difference {difference:.1f}, near-black share {dark:.2f}")
    return 0 if difference <= float(sys.argv[3]) and dark < 0.9 else 1


if __name__ == "__main__":
    sys.exit(main())
