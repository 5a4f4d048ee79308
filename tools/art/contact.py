"""The contact sheet: every frame of the station sheet, labelled, read back from the written sheet
and its plist; every passenger animation as a strip; and a small station put together with the
game's placement rules (projected cell points, the anchors of the object table, two bands sorted
by depth), so that a reviewer can check the geometry at a glance.
"""

import re
import xml.etree.ElementTree as ET

import cairo

from canvas import rgba, save, surface, text
import palette as P

BACKGROUND = P.hex_rgb("#DDE3EA")
LABEL = 11


def read_sheet(png_path, plist_path):
    """{frame name: its picture} cut out of a written sheet."""
    sheet = cairo.ImageSurface.create_from_png(png_path)
    root = ET.parse(plist_path).getroot()
    frames_dict = None
    top = root.find("dict")
    items = list(top)
    for k, v in zip(items[::2], items[1::2]):
        if k.text == "frames":
            frames_dict = v
    out = {}
    entries = list(frames_dict)
    for k, v in zip(entries[::2], entries[1::2]):
        fields = list(v)
        info = {a.text: b for a, b in zip(fields[::2], fields[1::2])}
        x, y, w, h = (int(n) for n in re.findall(r"-?\d+", info["frame"].text))
        pic, ctx = surface(w, h)
        ctx.set_source_surface(sheet, -x, -y)
        ctx.paint()
        out[k.text] = pic
    return out


def _label(ctx, s, x, y, size=LABEL):
    ctx.save()
    ctx.select_font_face("M PLUS 1 Black")
    ctx.set_font_size(size)
    rgba(ctx, P.INK)
    ctx.move_to(x, y)
    ctx.show_text(s)
    ctx.restore()


def _checker(ctx, x, y, w, h):
    ctx.rectangle(x, y, w, h)
    rgba(ctx, P.hex_rgb("#F4F6F8"))
    ctx.fill()
    step = 8
    for j in range(0, int(h), step):
        for i in range(0, int(w), step):
            if (i // step + j // step) % 2:
                ctx.rectangle(x + i, y + j, min(step, w - i), min(step, h - j))
    rgba(ctx, P.hex_rgb("#E7EBEF"))
    ctx.fill()


def _blit(ctx, pic, x, y, scale=1.0, flip=False, alpha=1.0):
    ctx.save()
    ctx.translate(x, y)
    if flip:
        ctx.translate(pic.get_width() * scale, 0)
        ctx.scale(-scale, scale)
    else:
        ctx.scale(scale, scale)
    ctx.set_source_surface(pic, 0, 0)
    ctx.get_source().set_filter(cairo.FILTER_GOOD)
    ctx.paint_with_alpha(alpha)
    ctx.restore()


# The object table's anchors of the ground pictures this vignette uses.
ANCHORS = {"base_upper.png": (0.5, 1.02), "base_upper_l.png": (0.5, 1.02), "base_upper_r.png": (0.5, 1.02),
           "base_upper_lu.png": (0.5, 1.02), "base_upper2.png": (0.5, 1.02), "base_lower.png": (0.5, 0.75),
           "ground_rail_upper.png": (0.5, 1.5), "exit_upper_u.png": (0.5, 0.75),
           "slope_lower.png": (0.25, 0.23), "slope_upper.png": (0.5, 1.0)}


def vignette(frames, zoom=1.5):
    """A few cells of a station placed as the game places them: sprite at the projected cell point
    (scale 0.5), band 1 under band 0, each band sorted by depth."""
    rows = 7
    w, h = 760, 560
    surf, ctx = surface(w, h)
    rgba(ctx, P.hex_rgb("#8F99A6"))
    ctx.paint()
    origin = (w / 2 - 10, 150)

    def calc(x, z):
        return (32 * (x - z), -16 * (x + z), x + z)

    items = []   # (band, depth, order, picture, anchor, point, flip, lift)

    def ground(c, r, upper, lower=None, f=0):
        depth = calc(c - 0.5, r - 0.5)[2]
        p = calc(c, r)
        if upper:
            items.append((0, depth, len(items), upper, ANCHORS[upper], p, False, f * 80))
        if lower:
            items.append((1, depth, len(items), lower, ANCHORS[lower], p, False, f * 80))

    for r in range(rows):
        ground(0, r, None, "ground_rail_upper.png")
        ground(1, r, "base_upper_l.png", "base_lower.png")
        ground(2, r, "base_upper2.png" if r == 3 else "base_upper.png", "base_lower.png" if r == rows - 1 else None)
        ground(3, r, "base_upper_r.png", "base_lower.png")
        ground(4, r, None, "ground_rail_upper.png")
    for r in range(2, rows):
        ground(5, r, "base_upper_l.png" if r > 2 else "base_upper_lu.png", "base_lower.png")
    ground(6, 5, "slope_lower.png", "base_lower.png")
    ground(6, 6, "exit_upper_u.png", "base_lower.png")
    ground(6, 3, "slope_upper.png", None, f=1)
    # A train of five segments on the left track, head toward +z (segment pairs 0.. from +z).
    for i in range(5):
        z = 5 - i
        p = calc(0, z)
        k = i % 3
        items.append((0, p[2], len(items), f"train0_{k}_upper_open.png", (0.5, 0.414), p, False, 0))
        items.append((1, p[2], len(items), f"train0_{k}_lower.png", (0.5, 1.435), p, False, 0))
    # A train along x would be mirrored; passengers waiting and walking.
    people = [(1.1, 2.0, 0, "ld", 0), (1.1, 2.3, 4, "lu", 0), (2.0, 4.2, 1, "ld", 2), (2.6, 1.2, 6, "lu", 1),
              (3.0, 3.0, 2, "ld", 3), (2.2, 2.8, 5, "ld", 0), (1.2, 4.6, 3, "lu", 4), (5.2, 4.0, 7, "ld", 2)]
    for x, z, colour, facing, frame in people:
        p = calc(x, z)
        items.append((0, p[2], len(items), f"chara{colour}_{facing}{frame}.png", (0.5, 0.75), p, False, 0))
    # Floors in order; within a floor band 1 first, then band 0; each band by depth.
    for it in sorted(items, key=lambda i: (i[7], -i[0], i[1], i[2])):
            _, _, _, name, anchor, p, flip, lift = it
            pic = frames[name]
            s = 0.5 * zoom
            pw, ph = pic.get_width() * s, pic.get_height() * s
            sx = origin[0] + p[0] * zoom - anchor[0] * pw
            sy = origin[1] - (p[1] + lift) * zoom - (1 - anchor[1]) * ph
            _blit(ctx, pic, sx, sy, s, flip)
    return surf


def write(frames_by_name, out_path, title):
    names = sorted(frames_by_name)
    cell_w, cell_h, cols = 150, 190, 12
    others = [n for n in names if not n.startswith("chara")]
    rows_other = (len(others) + cols - 1) // cols
    strip_h = 120
    vig = vignette(frames_by_name)
    width = cols * cell_w + 20
    height = 60 + vig.get_height() + 30 + rows_other * cell_h + 40 + 8 * strip_h * 2 + 40
    surf, ctx = surface(width, height)
    rgba(ctx, BACKGROUND)
    ctx.paint()
    text(ctx, title, width / 2, 30, 28, P.WHITE, P.INK, 3)
    y = 60
    _blit(ctx, vig, (width - vig.get_width()) / 2, y)
    _label(ctx, "Placed by the game's rules: band 1 under band 0, depth order, 1.5x zoom",
           (width - vig.get_width()) / 2, y + vig.get_height() + 18, 13)
    y += vig.get_height() + 30
    for i, n in enumerate(others):
        x = 10 + (i % cols) * cell_w
        yy = y + (i // cols) * cell_h
        pic = frames_by_name[n]
        scale = min(1.0, (cell_w - 10) / pic.get_width(), (cell_h - 30) / pic.get_height())
        _checker(ctx, x, yy, cell_w - 6, cell_h - 22)
        _blit(ctx, pic, x + (cell_w - 6 - pic.get_width() * scale) / 2,
              yy + (cell_h - 22 - pic.get_height() * scale) / 2, scale)
        _label(ctx, n, x, yy + cell_h - 8, 10)
    y += rows_other * cell_h + 20
    _label(ctx, "Passengers: stand 0, walk 1-2-1-3, slip 4; colours c and c+4 ride the same train type",
           10, y + 10, 13)
    y += 20
    for colour in range(8):
        for facing in ("ld", "lu"):
            x = 10
            _label(ctx, f"chara{colour}_{facing}", x, y + strip_h / 2, 13)
            x += 120
            for frame in range(5):
                pic = frames_by_name[f"chara{colour}_{facing}{frame}.png"]
                _checker(ctx, x, y, 86, strip_h - 8)
                _blit(ctx, pic, x + 3, y + 4, 1.0)
                _label(ctx, str(frame), x + 2, y + strip_h - 12, 10)
                x += 92
            x += 30
            for frame in (1, 2, 1, 3):
                pic = frames_by_name[f"chara{colour}_{facing}{frame}.png"]
                _blit(ctx, pic, x, y + 4, 1.0, flip=False)
                x += 60
            _label(ctx, "walk cycle", x + 10, y + strip_h / 2, 11)
            x += 110
            for frame in (0, 1, 2, 3):
                pic = frames_by_name[f"chara{colour}_{facing}{frame}.png"]
                _blit(ctx, pic, x, y + 4, 1.0, flip=True)
                x += 60
            _label(ctx, "mirrored (" + ("right" if facing == "ld" else "upper") + ")", x + 10, y + strip_h / 2, 11)
            y += strip_h
    save(surf, out_path)


def write_gallery(entries, out_path, title):
    """Every single picture (folder, name, surface), labelled, on a checker, at most 1:1."""
    cell_w, cell_h, cols = 300, 250, 6
    rows = (len(entries) + cols - 1) // cols
    width = cols * cell_w + 20
    height = 70 + rows * cell_h
    surf, ctx = surface(width, height)
    rgba(ctx, BACKGROUND)
    ctx.paint()
    text(ctx, title, width / 2, 30, 28, P.WHITE, P.INK, 3)
    for i, (folder, name, pic) in enumerate(sorted(entries, key=lambda e: (e[0], e[1]))):
        x = 10 + (i % cols) * cell_w
        y = 60 + (i // cols) * cell_h
        scale = min(1.0, (cell_w - 10) / pic.get_width(), (cell_h - 30) / pic.get_height())
        _checker(ctx, x, y, cell_w - 6, cell_h - 22)
        _blit(ctx, pic, x + (cell_w - 6 - pic.get_width() * scale) / 2,
              y + (cell_h - 22 - pic.get_height() * scale) / 2, scale)
        _label(ctx, f"{folder}/{name}  {pic.get_width()}x{pic.get_height()}", x, y + cell_h - 8, 11)
    save(surf, out_path)
