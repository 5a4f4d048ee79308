"""The route map "map_contest.tmx": a landscape with the two lines, a pin at every station of
the stage table and the buildings.

Its source (route/contest.txt) holds a terrain grid, a building grid and one line per station;
the format is described in README.md. The game reads the map's "flag" layer (a station's stage
id at its cell, building codes from 100) and one mark of its "bg" layer: a pin whose cell shows
bg tile 2 (plain grass) is mirrored and stands half a cell toward -column, otherwise half a cell
toward -row. So that every pin stands beside its line, the tool paints the cells under the pins:
plain grass beside a rail along rows, pavement beside a rail along columns.
"""

import os
import re

import tmx

# back_map00.png tiles (local ids) by terrain character.
TERRAIN = {'"': 0, ",": 1, "'": 2, "~": 3, "s": 4, ":": 5, "=": 6, "|": 7, "a": 8, "x": 9, "z": 10,
           ";": 11, "-": 12, "g": 13, "m": 14, "p": 15}
GRASS, PAVEMENT = TERRAIN[","], TERRAIN[":"]
RAIL_COLUMNS, RAIL_ROWS = TERRAIN["x"], TERRAIN["z"]
# building<n>.png by building character; codes are 100 + 2 n, + 1 for a mirrored picture.
BUILDINGS = "hbfotsTpMjkdLw"
BUILDING_BASE = 100
# The stage table's stations: ids 1 to 43 without 31 (id 99 is Shibuya's title demo, not a pin).
STATION_IDS = [i for i in range(1, 44) if i != 31]


class Route:
    def __init__(self, path):
        self.path = path
        self.size = None
        self.terrain = []      # [row] -> characters
        self.buildings = []    # [row] -> characters
        self.stations = {}     # id -> (column, row, name)
        self.mirrored = {}     # id -> bool


_GRID_LINE = re.compile(r"^\s*\|(.*)\|\s*$")


def read(path):
    """The route and the list of its problems."""
    route = Route(path)
    problems = []
    try:
        with open(path, encoding="utf-8") as fh:
            text = fh.read()
    except OSError as e:
        return route, [f"{path}: cannot read ({e.strerror})"]
    grid = None
    for number, raw in enumerate(text.splitlines(), 1):
        m = _GRID_LINE.match(raw)
        if m:
            if grid is None:
                problems.append(f"{path}:{number}: a grid line outside a 'terrain' or 'buildings' block")
            else:
                grid.append(m.group(1))
            continue
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        words = line.split()
        grid = None
        if words[0] == "size" and len(words) == 2 and words[1].isdigit():
            route.size = int(words[1])
        elif words[0] == "terrain" and len(words) == 1:
            grid = route.terrain
        elif words[0] == "buildings" and len(words) == 1:
            grid = route.buildings
        elif (words[0] == "station" and len(words) >= 3 and words[1].isdigit()
              and re.fullmatch(r"\d+,\d+", words[2])):
            sid = int(words[1])
            c, r = (int(v) for v in words[2].split(","))
            if sid in route.stations:
                problems.append(f"{path}:{number}: station {sid} is placed twice")
            route.stations[sid] = (c, r, " ".join(words[3:]))
        else:
            problems.append(f"{path}:{number}: cannot read {line!r}")
    if problems:
        return route, problems
    if route.size is None:
        return route, [f"{path}: the 'size' line is missing"]
    _check(route, problems)
    return route, problems


def _check(route, problems):
    n, path = route.size, route.path
    for name, grid, legend in (("terrain", route.terrain, TERRAIN), ("buildings", route.buildings, BUILDINGS)):
        if len(grid) != n or any(len(row) != n for row in grid):
            problems.append(f"{path}: the {name} grid must have {n} rows of {n} cells")
            return
        for r, row in enumerate(grid):
            for c, ch in enumerate(row):
                if ch not in legend and not (name == "buildings" and ch == "."):
                    problems.append(f"{path}: {name}, column {c}, row {r}: unknown {name} {ch!r}")
    missing = [i for i in STATION_IDS if i not in route.stations]
    extra = [i for i in route.stations if i not in STATION_IDS]
    if missing:
        problems.append(f"{path}: no pin for the stations {missing}")
    if extra:
        problems.append(f"{path}: {extra} are not stations of the stage table")
    for sid, (c, r, _) in sorted(route.stations.items()):
        if not (0 <= c < n and 0 <= r < n):
            problems.append(f"{path}: station {sid} lies outside the map")
            continue
        if route.buildings[r][c] != "." or TERRAIN[route.terrain[r][c]] in (RAIL_COLUMNS, RAIL_ROWS):
            problems.append(f"{path}: station {sid} at column {c}, row {r} stands on a rail or a building")
        if c > 0 and TERRAIN[route.terrain[r][c - 1]] == RAIL_ROWS:
            route.mirrored[sid] = True
        elif r > 0 and TERRAIN[route.terrain[r - 1][c]] == RAIL_COLUMNS:
            route.mirrored[sid] = False
        else:
            problems.append(f"{path}: station {sid} at column {c}, row {r} stands beside no line: put it just "
                            "after a rail along rows (column + 1) or a rail along columns (row + 1)")


def flag_codes(route):
    n = route.size
    codes = [[0] * n for _ in range(n)]
    for r, row in enumerate(route.buildings):
        for c, ch in enumerate(row):
            if ch != ".":
                # Neighbouring buildings face alternate ways, so rows of houses do not look stamped.
                codes[r][c] = BUILDING_BASE + 2 * BUILDINGS.index(ch) + (c + r) % 2
    for sid, (c, r, _) in route.stations.items():
        codes[r][c] = sid
    return codes


def bg_tiles(route):
    tiles = [[TERRAIN[ch] for ch in row] for row in route.terrain]
    for sid, (c, r, _) in route.stations.items():
        tiles[r][c] = GRASS if route.mirrored[sid] else PAVEMENT
    return tiles


def write(route, map_folder):
    codes = tmx.Tileset("ground_tile", "ground_tile.png", map_folder)
    land = tmx.Tileset("back_map00", "back_map00.png", map_folder)
    path = os.path.join(map_folder, "map_contest.tmx")
    tmx.write(path, route.size, [codes, land], [
        tmx.Layer("bg", land, [[t + 1 for t in row] for row in bg_tiles(route)]),
        # The route map hides the flag layer; in Tiled it shows the stage ids and building codes.
        tmx.Layer("flag", codes, flag_codes(route)),
    ])
    return path
