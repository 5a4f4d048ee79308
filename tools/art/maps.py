"""Tilesets of the station maps and the route map, and the route map's sheet "map_object".

Tile sizes and the meaning of every tile are listed in GEOMETRY.md, so that map files can be
written against them.
"""

import math

from canvas import fill_poly, rgba, rounded_rect, soft_shadow, surface, text
from iso import box, iso, line, quad
import palette as P

TILE = (64, 32)          # the map grid, in pixels of the tileset (drawn 1:1 by the map layer)
TALL = (64, 96)          # decoration tiles rise from the cell like Tiled's tall tiles


def _diamond_tile(ctx, colour, detail=None):
    # A tile diamond is 64 x 32 pixels: the cell frame at one pixel per point.
    fill_poly(ctx, quad(0, 0, 1, 1), colour)
    if detail:
        detail(ctx)


def _grass_detail(ctx):
    for i in range(9):
        u, v = ((i * 7) % 9) / 9 + 0.05, ((i * 4) % 9) / 9 + 0.05
        fill_poly(ctx, quad(u, v, u + 0.05, v + 0.05), P.GRASS_DARK)


def _road(along_x):
    def detail(ctx):
        if along_x:
            fill_poly(ctx, quad(0, 0.48, 1, 0.52), P.WHITE)
        else:
            fill_poly(ctx, quad(0.48, 0, 0.52, 1), P.WHITE)
    return detail


def _rail_line(along_x):
    def detail(ctx):
        for k in range(4):
            t = 0.125 + 0.25 * k
            if along_x:
                fill_poly(ctx, quad(t - 0.04, 0.3, t + 0.04, 0.7), P.SLEEPER)
            else:
                fill_poly(ctx, quad(0.3, t - 0.04, 0.7, t + 0.04), P.SLEEPER)
        for s in (0.4, 0.6):
            if along_x:
                fill_poly(ctx, quad(0, s - 0.015, 1, s + 0.015), P.RAIL)
            else:
                fill_poly(ctx, quad(s - 0.015, 0, s + 0.015, 1), P.RAIL)
    return detail


def _ground_tiles(names_and_makers, columns, size=TILE):
    rows = (len(names_and_makers) + columns - 1) // columns
    surf, ctx = surface(columns * size[0], rows * size[1])
    for i, (colour, detail) in enumerate(names_and_makers):
        col, row = i % columns, i // columns
        ctx.save()
        # Cell frame: top vertex at the tile image's top middle of its bottom 32 pixels.
        ctx.translate(col * size[0] + size[0] / 2, row * size[1] + size[1] - 32)
        ctx.scale(1.0, -1.0)
        _diamond_tile(ctx, colour, detail)
        ctx.restore()
    return surf


# Route map terrain, in tile order (local id 0 first).
ROUTE_TILES = [
    (P.GRASS, _grass_detail), (P.GRASS, None), (P.mix(P.GRASS, P.WHITE, 0.25), None), (P.WATER, None),
    (P.hex_rgb("#E8D9A8"), None), (P.PAVEMENT, None), (P.ASPHALT, _road(True)), (P.ASPHALT, _road(False)),
    (P.ASPHALT, None), (P.BALLAST, _rail_line(True)), (P.BALLAST, _rail_line(False)), (P.GRASS_DARK, None),
    (P.mix(P.WATER, P.WHITE, 0.3), None), (P.hex_rgb("#D8CBB8"), None), (P.hex_rgb("#B9C7A0"), None),
    (P.hex_rgb("#F0EBE0"), None),
]

# Station surroundings for the "bg" layer (shown while the lowest floor is displayed).
BACK_TILES = [
    (P.GRASS, _grass_detail), (P.GRASS, None), (P.ASPHALT, None), (P.ASPHALT, _road(True)),
    (P.ASPHALT, _road(False)), (P.PAVEMENT, None), (P.mix(P.PAVEMENT, P.ASPHALT, 0.4), None), (P.WATER, None),
    (P.BALLAST, _rail_line(True)), (P.BALLAST, _rail_line(False)), (P.shade(P.FLOOR, 0.08), None),
    (P.hex_rgb("#C4B59A"), None), (P.GRASS_DARK, None), (P.hex_rgb("#9AA3AE"), None),
    (P.hex_rgb("#B0B8C2"), None), (P.mix(P.GRASS, P.PAVEMENT, 0.5), None),
]


def code_tiles():
    """Tiles of the hidden "flag" and "ground" layers: tile k shows the cell code k + 1 (the code
    is the tile id's low 7 bits), coloured by the flag meaning of that code."""
    surf, ctx = surface(16 * TILE[0], 8 * TILE[1])
    for k in range(128):
        code = (k + 1) & 0x7F
        if code == 1:
            colour = P.FLOOR
        elif 9 <= code <= 64:
            colour = P.mix(P.SLEEPER, P.WHITE, 0.15 * ((code - 9) % 4))
        elif 65 <= code <= 120:
            colour = P.mix(P.ACCENT, P.WHITE, 0.15 * ((code - 65) % 4))
        elif 121 <= code <= 124:
            colour = P.SAFETY
        else:
            colour = P.hex_rgb("#B8BEC6")
        col, row = k % 16, k // 16
        ctx.save()
        ctx.translate(col * 64 + 32, row * 32)
        ctx.scale(1.0, -1.0)
        fill_poly(ctx, quad(0.04, 0.04, 0.96, 0.96), colour)
        ctx.restore()
        text(ctx, str(code), col * 64 + 32, row * 32 + 16, 13, P.WHITE, P.INK, 2, shadow=False)
    return surf


def _decor(ctx, kind):
    """Decorations standing on a cell (cell frame at 1 pixel per point, y up)."""
    if kind == "pillar":
        box(ctx, 0.35, 0.35, 0.65, 0.65, 0, 60, P.hex_rgb("#C9C3B8"))
    elif kind in ("wall_x", "wall_z"):
        # A wall along the cell's far edge with a window (x) or a poster (z) on its face.
        def at(u, v, h):
            return iso(u, v, h) if kind == "wall_x" else iso(v, u, h)
        if kind == "wall_x":
            box(ctx, 0, 0, 1, 0.18, 0, 56, P.hex_rgb("#D7D1C6"))
        else:
            box(ctx, 0, 0, 0.18, 1, 0, 56, P.hex_rgb("#D7D1C6"))
        fill_poly(ctx, [at(0.15, 0.18, 22), at(0.85, 0.18, 22), at(0.85, 0.18, 44), at(0.15, 0.18, 44)],
                  P.hex_rgb("#7FA8C9") if kind == "wall_x" else P.hex_rgb("#EFE7D6"))
    elif kind == "bench":
        box(ctx, 0.2, 0.35, 0.8, 0.65, 6, 9, P.WOOD)
        box(ctx, 0.25, 0.4, 0.3, 0.6, 0, 6, P.GATE)
        box(ctx, 0.7, 0.4, 0.75, 0.6, 0, 6, P.GATE)
    elif kind == "vending":
        box(ctx, 0.25, 0.3, 0.75, 0.7, 0, 34, P.hex_rgb("#D9483B"))
        fill_poly(ctx, [iso(0.75, 0.36, 14), iso(0.75, 0.64, 14), iso(0.75, 0.64, 30), iso(0.75, 0.36, 30)],
                  P.hex_rgb("#CFE8F2"))
    elif kind == "sign":
        box(ctx, 0.47, 0.47, 0.53, 0.53, 0, 40, P.GATE)
        box(ctx, 0.1, 0.45, 0.9, 0.55, 40, 56, P.PANEL)
        for i in range(3):
            fill_poly(ctx, [iso(0.2 + 0.22 * i, 0.55, 44), iso(0.36 + 0.22 * i, 0.55, 44),
                            iso(0.36 + 0.22 * i, 0.55, 52), iso(0.2 + 0.22 * i, 0.55, 52)], P.TYPE_COLOURS[i])
    elif kind == "plant":
        box(ctx, 0.3, 0.3, 0.7, 0.7, 0, 10, P.hex_rgb("#A7794F"))
        for dx, dy, r in ((0, 22, 12), (-6, 16, 9), (6, 17, 9)):
            ctx.arc(dx, -16 + dy, r, 0, 2 * math.pi)
            rgba(ctx, P.GRASS_DARK)
            ctx.fill()
    elif kind == "ticket":
        box(ctx, 0.2, 0.1, 0.5, 0.9, 0, 30, P.hex_rgb("#5B7FA6"))
        fill_poly(ctx, [iso(0.5, 0.2, 16), iso(0.5, 0.8, 16), iso(0.5, 0.8, 26), iso(0.5, 0.2, 26)],
                  P.hex_rgb("#CFE8F2"))
    elif kind == "roof":
        box(ctx, 0, 0, 1, 1, 56, 62, P.hex_rgb("#8E9AA8"))


DECOR = ["pillar", "wall_x", "wall_z", "bench", "vending", "sign", "plant", "ticket", "roof"]


def decoration_tiles():
    surf, ctx = surface(len(DECOR) * TALL[0], TALL[1])
    for i, kind in enumerate(DECOR):
        ctx.save()
        ctx.translate(i * TALL[0] + 32, TALL[1] - 32)
        ctx.scale(1.0, -1.0)
        soft_shadow(ctx, 0, -16, 22, 9, 0.18)
        _decor(ctx, kind)
        ctx.restore()
    return surf


def _building_picture(height_px):
    """A route-map building: the game draws it at scale 2 with its anchor 16 pixels above the
    bottom, so the picture is half size and its footprint's bottom vertex is the bottom edge."""
    surf, ctx = surface(32, height_px)
    ctx.translate(16, height_px - 16)
    ctx.scale(0.5, -0.5)
    return surf, ctx


BUILDINGS = [
    ("house", P.hex_rgb("#F2E6D0"), P.hex_rgb("#D9534F"), 14),
    ("house", P.hex_rgb("#E8EEF2"), P.hex_rgb("#3F7CC4"), 14),
    ("flats", P.hex_rgb("#E9E2D4"), None, 46),
    ("office", P.hex_rgb("#A9C4DB"), None, 84),
    ("tower", P.hex_rgb("#C7D3DF"), None, 140),
    ("shops", P.hex_rgb("#F0D9B5"), P.hex_rgb("#E0473A"), 20),
    ("trees", P.GRASS_DARK, None, 0),
    ("pines", P.hex_rgb("#4E8F5A"), None, 0),
    ("mountain", P.hex_rgb("#6FA464"), None, 0),
    ("shrine", P.hex_rgb("#D9483B"), None, 0),
    ("school", P.hex_rgb("#EDE4CF"), P.hex_rgb("#8FA1B5"), 30),
    ("store", P.hex_rgb("#F4EFE6"), P.hex_rgb("#D6246E"), 56),
    ("lattice", P.hex_rgb("#E8503A"), None, 0),
    ("warehouse", P.hex_rgb("#B9C2CC"), P.hex_rgb("#7D8794"), 22),
]


def building(index):
    kind, wall, roof, height = BUILDINGS[index]
    tall = {"tower": 200, "lattice": 220, "office": 140, "mountain": 120, "store": 110, "flats": 100}
    surf, ctx = _building_picture(tall.get(kind, 80))
    soft_shadow(ctx, 4, -18, 30, 12, 0.2)
    if kind in ("house", "shops", "school", "warehouse", "store", "flats", "office", "tower"):
        box(ctx, 0.12, 0.12, 0.88, 0.88, 0, height, wall)
        floors = max(1, int(height // 12))
        for f in range(floors):
            h = 6 + f * 12
            if h + 6 > height:
                break
            for z in (0.3, 0.6):
                fill_poly(ctx, [iso(0.88, z, h), iso(0.88, z + 0.14, h), iso(0.88, z + 0.14, h + 6),
                                iso(0.88, z, h + 6)], P.hex_rgb("#5F7E9C"))
            for x in (0.3, 0.6):
                fill_poly(ctx, [iso(x, 0.88, h), iso(x + 0.14, 0.88, h), iso(x + 0.14, 0.88, h + 6),
                                iso(x, 0.88, h + 6)], P.hex_rgb("#6F90AE"))
        if roof is not None:
            if kind == "house":
                fill_poly(ctx, [iso(0.06, 0.06, height), iso(0.94, 0.06, height), iso(0.94, 0.5, height + 16),
                                iso(0.06, 0.5, height + 16)], P.shade(roof, -0.1))
                fill_poly(ctx, [iso(0.06, 0.5, height + 16), iso(0.94, 0.5, height + 16), iso(0.94, 0.94, height),
                                iso(0.06, 0.94, height)], roof)
            else:
                box(ctx, 0.12, 0.12, 0.88, 0.88, height, height + 3, roof)
    elif kind in ("trees", "pines"):
        for dx, dz in ((0.3, 0.3), (0.7, 0.4), (0.45, 0.72)):
            x, y = iso(dx, dz)
            line(ctx, (x, y), (x, y + 10), P.WOOD_DARK, 3)
            if kind == "trees":
                ctx.arc(x, y + 18, 11, 0, 2 * math.pi)
                rgba(ctx, wall)
                ctx.fill()
                ctx.arc(x - 3, y + 22, 5, 0, 2 * math.pi)
                rgba(ctx, P.mix(wall, P.WHITE, 0.3))
                ctx.fill()
            else:
                fill_poly(ctx, [(x - 10, y + 6), (x + 10, y + 6), (x, y + 38)], wall)
    elif kind == "mountain":
        # A pyramid of two visible faces, lit on +z and shaded on +x, with a snow cap.
        apex = iso(0.5, 0.5, 120)
        fill_poly(ctx, [iso(0, 1), iso(1, 1), apex], wall)
        fill_poly(ctx, [iso(1, 1), iso(1, 0), apex], P.shade(wall, 0.22))
        cap = 0.72
        fill_poly(ctx, [apex, P.mix(apex, iso(0, 1), 1 - cap), P.mix(apex, iso(1, 1), 1 - cap)], P.WHITE)
        fill_poly(ctx, [apex, P.mix(apex, iso(1, 1), 1 - cap), P.mix(apex, iso(1, 0), 1 - cap)],
                  P.hex_rgb("#DDE6EE"))
    elif kind == "shrine":
        for x in (0.25, 0.75):
            box(ctx, x - 0.04, 0.46, x + 0.04, 0.54, 0, 40, wall)
        box(ctx, 0.1, 0.45, 0.9, 0.55, 40, 46, P.INK)
        box(ctx, 0.15, 0.46, 0.85, 0.54, 32, 36, wall)
    elif kind == "lattice":
        top = 190
        for a, b in ((iso(0.15, 0.15), iso(0.5, 0.5, top)), (iso(0.85, 0.85), iso(0.5, 0.5, top)),
                     (iso(0.85, 0.15), iso(0.5, 0.5, top)), (iso(0.15, 0.85), iso(0.5, 0.5, top))):
            line(ctx, a, b, wall, 4)
        for h in (40, 90, 140):
            line(ctx, iso(0.3, 0.3, h), iso(0.7, 0.7, h), P.WHITE, 4)
        box(ctx, 0.4, 0.4, 0.6, 0.6, 120, 130, P.WHITE)
    return surf


def _train_front(ctx, cx, cy, colour):
    """A train seen head on, in white: symmetric, so a mirrored pin looks the same."""
    rounded_rect(ctx, cx - 11, cy - 13, 22, 24, 5)
    rgba(ctx, P.WHITE)
    ctx.fill()
    ctx.rectangle(cx - 8, cy - 9, 16, 8)
    rgba(ctx, colour)
    ctx.fill()
    for x in (cx - 6, cx + 6):
        ctx.arc(x, cy + 5, 2.2, 0, 2 * math.pi)
        rgba(ctx, colour)
        ctx.fill()
    for x in (cx - 7, cx + 5):
        ctx.rectangle(x, cy + 11, 2, 4)
        rgba(ctx, P.WHITE)
        ctx.fill()


def pin(clear):
    """A station pin on the route map (shown at half size; its base is 16 pixels up). The route
    map mirrors the pins beside lines along rows, so the picture is symmetric."""
    surf, ctx = surface(64, 96)
    base_y = 96 - 16
    soft_shadow(ctx, 32, base_y, 16, 6, 0.35)
    ctx.rectangle(29, 34, 6, base_y - 34)
    rgba(ctx, P.GATE)
    ctx.fill()
    colour = P.ACCENT if clear else P.hex_rgb("#9AA3AE")
    ctx.arc(32, 30, 26, 0, 2 * math.pi)
    rgba(ctx, P.WHITE)
    ctx.fill()
    ctx.arc(32, 30, 21, 0, 2 * math.pi)
    rgba(ctx, colour)
    ctx.fill()
    _train_front(ctx, 32, 29, P.shade(colour, 0.25))
    return surf


def map_object_frames():
    out = {"home_clear.png": pin(True), "home_none.png": pin(False)}
    for i in range(len(BUILDINGS)):
        out[f"building{i}.png"] = building(i)
    return out


def tilesets():
    return [
        ("map", "back.png", _ground_tiles(BACK_TILES, 8)),
        ("map", "ground_tile.png", code_tiles()),
        ("map", "object_sheet.png", decoration_tiles()),
        ("map", "back_map00.png", _ground_tiles(ROUTE_TILES, 8)),
    ]
