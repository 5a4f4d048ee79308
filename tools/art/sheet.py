"""Packs frames into one texture and writes its property list (TexturePacker format 2).

Frames are stored whole (untrimmed, never rotated), 2 pixels apart so smooth filtering never
bleeds a neighbour in. The layout depends only on the frame names and sizes, so it is stable.
"""

from xml.sax.saxutils import escape

from canvas import save, surface

GAP = 2


def pack(sizes, width):
    """Shelf packing, tallest first (ties by name): {name: (x, y)} and the used height."""
    order = sorted(sizes, key=lambda n: (-sizes[n][1], -sizes[n][0], n))
    places, x, y, shelf = {}, GAP, GAP, 0
    for name in order:
        w, h = sizes[name]
        if x + w + GAP > width:
            x, y, shelf = GAP, y + shelf + GAP, 0
        places[name] = (x, y)
        x += w + GAP
        shelf = max(shelf, h)
    return places, y + shelf + GAP


def _pow2(n):
    p = 1
    while p < n:
        p *= 2
    return p


def write_sheet(frames, png_path, plist_path, width=2048):
    sizes = {n: (s.get_width(), s.get_height()) for n, s in frames.items()}
    places, used = pack(sizes, width)
    height = _pow2(used)
    sheet, ctx = surface(width, height)
    for name, (x, y) in places.items():
        ctx.set_source_surface(frames[name], x, y)
        ctx.paint()
    save(sheet, png_path)
    texture = png_path.replace("\\", "/").rsplit("/", 1)[-1]
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple Computer//DTD PLIST 1.0//EN" '
             '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', '<dict>', '    <key>frames</key>', '    <dict>']
    for name in sorted(frames):
        (x, y), (w, h) = places[name], sizes[name]
        lines += [f'        <key>{escape(name)}</key>', '        <dict>',
                  '            <key>frame</key>', f'            <string>{{{{{x},{y}}},{{{w},{h}}}}}</string>',
                  '            <key>offset</key>', '            <string>{0,0}</string>',
                  '            <key>rotated</key>', '            <false/>',
                  '            <key>sourceColorRect</key>', f'            <string>{{{{0,0}},{{{w},{h}}}}}</string>',
                  '            <key>sourceSize</key>', f'            <string>{{{w},{h}}}</string>',
                  '        </dict>']
    lines += ['    </dict>', '    <key>metadata</key>', '    <dict>',
              '        <key>format</key>', '        <integer>2</integer>',
              '        <key>size</key>', f'        <string>{{{width},{height}}}</string>',
              '        <key>textureFileName</key>', f'        <string>{escape(texture)}</string>',
              '    </dict>', '</dict>', '</plist>', '']
    with open(plist_path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines))
    return places, (width, height)

