"""The game's font cut down to the characters its texts can show: every character of the given
source and content files (the game's own strings, the legend lists) and all of printable ASCII,
so numbers and names typed into content still draw.

Usage: subset_font.py FONT OUT FILE...
"""

import sys

from fontTools import subset

PRINTABLE_ASCII = "".join(chr(c) for c in range(0x20, 0x7F))


def characters(paths):
    found = set(PRINTABLE_ASCII)
    for path in paths:
        with open(path, encoding="utf-8", errors="ignore") as f:
            found.update(c for c in f.read() if ord(c) >= 0x80)
    return found


def main():
    if len(sys.argv) < 4:
        raise SystemExit(__doc__)
    font_path, out_path, sources = sys.argv[1], sys.argv[2], sys.argv[3:]
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    font = subset.load_font(font_path, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in characters(sources)])
    subsetter.subset(font)
    subset.save_font(font, out_path, options)


if __name__ == "__main__":
    main()
