"""Pictures of the stations as the game will draw them, for people who change a layout.

The game draws a station from the "ground" codes (ground objects from the sheet object_pack,
placed with the object table's anchors, two bands sorted by depth per floor) over floor 0's "bg"
layer, with one train standing at every stop. This module puts the same pictures together:

- map_<station>_floor<k>.png: floor k shown as in a game (floors 80 points apart, the others
  faint, the "bg" layer only under floor 0);
- start_<station>.png: the first view of a game, the start floor at scale 1.5 around the middle;
- title.png: the title screen's demo, the Shibuya floors all in place, camera at column 6, row 6;
- map_contest.png: the route map with its pins and buildings.
"""

import os
import sys

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "art"))

import contact  # noqa: E402
import mockups  # noqa: E402
from canvas import save, surface  # noqa: E402

import route  # noqa: E402
from layout import DOWN, DX, DZ, LEFT, RIGHT, UPPER  # noqa: E402

FLOOR_HEIGHT = 80
HALF_W, HALF_H = 32, 16
DEPTH_PER_CELL = 0.8659 * 64
OTHER_FLOOR_OPACITY = 127 / 255

# The object table of the game: code -> ((picture, anchor), (picture, anchor)); None = no picture.
_UPPER_ANCHOR, _LOWER_ANCHOR = (0.5, 1.02), (0.5, 0.75)
OBJECTS = {
    1: (("base_upper.png", _UPPER_ANCHOR), None),
    2: (("base_upper.png", _UPPER_ANCHOR), ("base_lower.png", _LOWER_ANCHOR)),
    3: (("base_upper_l.png", _UPPER_ANCHOR), None),
    4: (("base_upper_l.png", _UPPER_ANCHOR), ("base_lower.png", _LOWER_ANCHOR)),
    5: (("base_upper_r.png", _UPPER_ANCHOR), None),
    6: (("base_upper_r.png", _UPPER_ANCHOR), ("base_lower.png", _LOWER_ANCHOR)),
    7: (("base_upper_lu.png", _UPPER_ANCHOR), None),
    9: (("slope_lower.png", (0.25, 0.23)), ("base_lower.png", _LOWER_ANCHOR)),
    10: (("slope_lower.png", (0.75, 0.23)), ("base_lower.png", _LOWER_ANCHOR)),
    13: (("slope_upper.png", (0.5, 1.0)), ("base_lower_half.png", _LOWER_ANCHOR)),
    14: (("slope_upper.png", (0.5, 1.0)), ("base_lower_half.png", _LOWER_ANCHOR)),
    17: (None, ("ground_rail_upper.png", (0.5, 1.5))),
    18: (None, ("ground_rail_right.png", (0.5, 1.5))),
    25: (("exit_upper_l.png", (0.5, 0.75)), ("base_lower.png", _LOWER_ANCHOR)),
    26: (("exit_upper_u.png", (0.5, 0.75)), ("base_lower.png", _LOWER_ANCHOR)),
}
MIRROR_UPPER = {10, 14}
MIRROR_LOWER = {14}
# The stage table's start floors that are not 0 (a copy for these pictures only).
START_FLOORS = {"nakano": 1}


class Sprite:
    __slots__ = ("picture", "anchor", "x", "y", "depth", "flip", "alpha", "order")

    def __init__(self, picture, anchor, x, y, depth, flip, alpha, order):
        self.picture, self.anchor, self.x, self.y = picture, anchor, x, y
        self.depth, self.flip, self.alpha, self.order = depth, flip, alpha, order


def point(column, row):
    """A cell point relative to cell (0, 0), in points with y up (the projection of the game)."""
    return HALF_W * (column - row), -HALF_H * (column + row)


def depth(column, row):
    return int(673.5 + DEPTH_PER_CELL * (column + row))


def _bands(station, frames, floor, shown, lift):
    """The two bands of one floor: (band 1, band 0), each a list of sprites."""
    lower, upper = [], []
    faint = shown is not None and floor != shown
    grounds = station.grounds[floor]
    for r, line in enumerate(grounds):
        for c, code in enumerate(line):
            pictures = OBJECTS.get(code)
            if not pictures:
                continue
            x, y = point(c, r)
            # A cell's floor sorts by its far corner, so what stands on the cell is drawn over it.
            z = depth(c - 0.5, r - 0.5)
            if pictures[0]:
                upper.append(Sprite(frames[pictures[0][0]], pictures[0][1], x, y + lift, z, code in MIRROR_UPPER,
                                    OTHER_FLOOR_OPACITY if faint else 1.0, len(upper)))
            if pictures[1] and not faint:
                lower.append(Sprite(frames[pictures[1][0]], pictures[1][1], x, y + lift, z, code in MIRROR_LOWER,
                                    1.0, len(lower)))
    for track in station.tracks:
        if track.floor == floor:
            # Doors open toward platforms on the trains' drawn side (spots facing right or down).
            spots = station.spots.get(track.letter, [])
            doors = bool(spots) and station.facing[spots[0]] in (RIGHT, DOWN)
            _train(frames, track, track.id % 3, doors, lift, upper, lower)
    return lower, upper


def _train(frames, track, kind, doors, lift, upper, lower):
    """A train of kind `kind` standing with its head on the stop, its segments behind it."""
    d = track.direction
    head = track.cells[track.stop_index]
    count = 9
    # Segment pictures run from +row (segment 0) to -row; trains along columns are mirrored.
    order = list(range(count))[::-1] if d in (UPPER, LEFT) else list(range(count))
    for i in range(count):
        c, r = head[0] - DX[d] * i, head[1] - DZ[d] * i
        k = order[i] % 3
        x, y = point(c, r)
        z = depth(c, r)
        flip = d in (RIGHT, LEFT)
        door = "_open" if doors else ""
        upper.append(Sprite(frames[f"train{kind}_{k}_upper{door}.png"], (0.5, 0.414), x, y + lift, z, flip, 1.0,
                            10 ** 6 + i))
        lower.append(Sprite(frames[f"train{kind}_{k}_lower.png"], (0.5, 1.435), x, y + lift, z, flip, 1.0,
                            10 ** 6 + i))


def _draw(ctx, sprites, origin):
    for s in sorted(sprites, key=lambda s: (s.depth, s.order)):
        pic = s.picture
        w, h = pic.get_width() * 0.5, pic.get_height() * 0.5
        left = origin[0] + s.x - s.anchor[0] * w
        top = origin[1] - s.y - (1 - s.anchor[1]) * h
        ctx.save()
        ctx.translate(left, top)
        if s.flip:
            ctx.translate(w, 0)
            ctx.scale(-0.5, 0.5)
        else:
            ctx.scale(0.5, 0.5)
        ctx.set_source_surface(pic, 0, 0)
        ctx.get_source().set_filter(cairo.FILTER_GOOD)
        ctx.paint_with_alpha(s.alpha)
        ctx.restore()


def draw_station(ctx, station, frames, back, origin, shown):
    """Every floor, bottom first; `shown` is the floor shown in a game, None for the title's way
    (all floors in place and fully drawn). `origin` is where cell (0, 0) of the shown floor goes."""
    if shown in (0, None):
        _tiles(ctx, station.bg, back, origin)
    for f in range(station.layout.floor_count):
        lift = (f - (shown or 0)) * FLOOR_HEIGHT
        lower, upper = _bands(station, frames, f, shown, lift)
        _draw(ctx, lower, origin)
        _draw(ctx, upper, origin)


def floor_picture(station, frames, back, shown):
    n = station.size
    floors = station.layout.floor_count
    above = (floors - 1 - shown) * FLOOR_HEIGHT + 120
    below = shown * FLOOR_HEIGHT + 60
    surf, ctx = surface(n * 64 + 64, n * 32 + above + below)
    grey = (222 if shown == 0 else 111) / 255
    ctx.set_source_rgb(grey, grey, grey)
    ctx.paint()
    draw_station(ctx, station, frames, back, (n * 32 + 32, above), shown)
    return surf


def title_picture(station, frames, back, asset_dir, camera=(6, 6)):
    """The title screen: the world under the caption, the buttons and the borders."""
    world, ctx = surface(mockups.W, mockups.H - 16)
    ctx.set_source_rgb(222 / 255, 222 / 255, 222 / 255)
    ctx.paint()
    # The camera cell lies at the screen centre (320, 568), which is 552 points below the top of
    # a world picture that the mock-up centres at (320, 560).
    cx, cy = point(*camera)
    draw_station(ctx, station, frames, back, (320 - cx, 552 + cy), None)
    return mockups.title_screen(asset_dir, world)


def start_picture(station, frames, back, asset_dir, start_floor, scale=1.5):
    """A game's first frame: the camera on the middle of the map, the start floor shown."""
    world, ctx = surface(mockups.W, mockups.H - 16)
    grey = (222 if start_floor == 0 else 111) / 255
    ctx.set_source_rgb(grey, grey, grey)
    ctx.paint()
    cx, cy = point(station.size / 2, station.size / 2)
    ctx.translate(320, 552)
    ctx.scale(scale, scale)
    draw_station(ctx, station, frames, back, (-cx, cy), start_floor)
    surf, ctx, load = mockups._screen(asset_dir, world, 560)
    for folder, name, y in (("ui", "border_under.png", 0), ("ui", "score2.png", 984), ("ui", "border_upper.png", 1048)):
        mockups._put(ctx, load(folder, name), 0, y, (0, 0))
    return surf


def _tiles(ctx, tiles, picture, origin):
    """A tile layer: diamonds of `picture` (8 tiles per row) with their top vertex on the cell points."""
    for r, line in enumerate(tiles):
        for c, tile in enumerate(line):
            x, y = point(c, r)
            ctx.save()
            ctx.rectangle(origin[0] + x - 32, origin[1] - y, 64, 32)
            ctx.clip()
            ctx.set_source_surface(picture, origin[0] + x - 32 - (tile % 8) * 64, origin[1] - y - (tile // 8) * 32)
            ctx.paint()
            ctx.restore()


def route_picture(contest, asset_dir):
    frames = contact.read_sheet(os.path.join(asset_dir, "map", "map_object.png"),
                                os.path.join(asset_dir, "map", "map_object.plist"))
    land = cairo.ImageSurface.create_from_png(os.path.join(asset_dir, "map", "back_map00.png"))
    n = contest.size
    surf, ctx = surface(n * 64 + 64, n * 32 + 160)
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()
    origin = (n * 32 + 32, 140)
    _tiles(ctx, route.bg_tiles(contest), land, origin)
    sprites = []
    for r, line in enumerate(route.flag_codes(contest)):
        for c, code in enumerate(line):
            if code >= route.BUILDING_BASE:
                # Buildings are drawn at scale 2, four times the half size of every other sprite.
                pic = _scaled(frames[f"building{(code - route.BUILDING_BASE) // 2}.png"], 4)
                x, y = point(c, r)
                sprites.append(Sprite(pic, (0.5, 16 / pic.get_height()), x, y, depth(c - 0.5, r - 0.5),
                                      (code - route.BUILDING_BASE) % 2 == 1, 1.0, len(sprites)))
    for sid, (c, r, _) in contest.stations.items():
        pic = frames["home_clear.png"]
        mirrored = contest.mirrored[sid]
        x, y = point(c - 0.5, r) if mirrored else point(c, r - 0.5)
        sprites.append(Sprite(pic, (0.5, 16 / pic.get_height()), x, y, depth(c, r), mirrored, 1.0, len(sprites)))
    _draw(ctx, sprites, origin)
    return surf


def _scaled(picture, factor):
    """A picture enlarged, so that drawing it at half size shows it at `factor / 2`."""
    out, ctx = surface(picture.get_width() * factor, picture.get_height() * factor)
    ctx.scale(factor, factor)
    ctx.set_source_surface(picture, 0, 0)
    ctx.get_source().set_filter(cairo.FILTER_GOOD)
    ctx.paint()
    return out


def write_all(stations, contest, asset_dir, out_folder):
    frames = contact.read_sheet(os.path.join(asset_dir, "train", "object_pack.png"),
                                os.path.join(asset_dir, "train", "object_pack.plist"))
    back = cairo.ImageSurface.create_from_png(os.path.join(asset_dir, "map", "back.png"))
    written = []
    for station in stations:
        for f in range(station.layout.floor_count):
            path = os.path.join(out_folder, f"map_{station.layout.station}_floor{f}.png")
            save(floor_picture(station, frames, back, f), path)
            written.append(path)
        path = os.path.join(out_folder, f"start_{station.layout.station}.png")
        save(start_picture(station, frames, back, asset_dir, START_FLOORS.get(station.layout.station, 0)), path)
        written.append(path)
        if station.layout.station == "shibuya":
            path = os.path.join(out_folder, "title.png")
            save(title_picture(station, frames, back, asset_dir), path)
            written.append(path)
    path = os.path.join(out_folder, "map_contest.png")
    save(route_picture(contest, asset_dir), path)
    written.append(path)
    return written
