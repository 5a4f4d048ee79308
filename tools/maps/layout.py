"""A station's layout source: one text grid per floor, read into cells with their meaning.

The format is described in README.md beside this file. Reading only checks the syntax (sizes,
characters, the track and exit lines); what the game needs of a station is checked by rules.py.
"""

import re

# Direction codes of the game: 0 "upper" (-row), 1 "right" (+column), 2 "down" (+row), 3 "left".
UPPER, RIGHT, DOWN, LEFT = 0, 1, 2, 3
DIRECTION_NAMES = ("upper", "right", "down", "left")
DX = (0, 1, 0, -1)
DZ = (-1, 0, 1, 0)


def reverse(d):
    return (d + 2) % 4


VOID, FLOOR, SPOT, RAIL, STOP, EXIT, FOOT = "void", "floor", "spot", "rail", "stop", "exit", "foot"

# The most groups a map can number (rail and target codes hold groups 0 to 13).
GROUPS_MAX = 14
TRACK_LETTERS = "ABCDEFGHIJKLMN"

# Stairs rise only toward the back of the view: the station sheet has pictures for these two.
FOOT_DIRECTIONS = {"^": UPPER, "<": LEFT}

# Characters of the "bg" grid, the tiles of back.png (local ids); "." lets the tool choose.
BG_TILES = {
    '"': 0, ",": 1, "a": 2, "=": 3, "|": 4, ":": 5, "k": 6, "~": 7, "x": 8, "z": 9,
    "f": 10, "s": 11, ";": 12, "c": 13, "C": 14, "_": 15,
}
BG_AUTO = "."


class LayoutError(Exception):
    """A problem of a layout source, with the place it was found."""


class Cell:
    __slots__ = ("kind", "track", "exit", "direction")

    def __init__(self, kind, track=None, exit=None, direction=None):
        self.kind = kind
        self.track = track          # track letter of rails and stops
        self.exit = exit            # exit number of gate cells
        self.direction = direction  # rising direction of a stair foot

    @property
    def walkable(self):
        return self.kind in (FLOOR, SPOT, EXIT, FOOT)

    @property
    def rail(self):
        return self.kind in (RAIL, STOP)


def cell_of(ch):
    if ch == ".":
        return Cell(VOID)
    if ch == "#":
        return Cell(FLOOR)
    if ch == "*":
        return Cell(SPOT)
    if ch in TRACK_LETTERS:
        return Cell(RAIL, track=ch)
    if ch.upper() in TRACK_LETTERS and ch.islower():
        return Cell(STOP, track=ch.upper())
    if ch.isdigit():
        return Cell(EXIT, exit=int(ch))
    if ch in FOOT_DIRECTIONS:
        return Cell(FOOT, direction=FOOT_DIRECTIONS[ch])
    return None


class Track:
    def __init__(self, letter, direction, name):
        self.letter = letter
        self.id = TRACK_LETTERS.index(letter)
        self.direction = direction
        self.name = name
        # Filled by the rules: the floor and the cells from start to end.
        self.floor = None
        self.cells = []
        self.stop_index = None


class Exit:
    def __init__(self, number, name):
        self.number = number
        self.name = name


class Layout:
    def __init__(self, path):
        self.path = path
        self.station = None
        self.title = ""
        self.size = None
        self.floor_count = None
        self.tracks = {}   # letter -> Track
        self.exits = {}    # number -> Exit
        self.floors = []   # [floor][row][column] -> Cell
        self.bg = None     # [row][column] -> character

    def where(self, floor, column, row):
        return f"{self.path}: floor {floor}, column {column}, row {row}"

    def inside(self, column, row):
        return 0 <= column < self.size and 0 <= row < self.size

    def cell(self, floor, column, row):
        """The cell, or None outside the map."""
        if 0 <= floor < len(self.floors) and self.inside(column, row):
            return self.floors[floor][row][column]
        return None

    def neighbour(self, floor, column, row, d):
        return self.cell(floor, column + DX[d], row + DZ[d])

    def cells(self):
        """(floor, column, row, cell) in the game's storage order: floors, rows, columns."""
        for f, grid in enumerate(self.floors):
            for r, line in enumerate(grid):
                for c, cell in enumerate(line):
                    yield f, c, r, cell


_GRID_LINE = re.compile(r"^\s*\|(.*)\|\s*$")


def read(path):
    with open(path, encoding="utf-8") as fh:
        return parse(fh.read(), path)


def parse(text, path="<layout>"):
    layout = Layout(path)
    grids = {}       # "floor N" / "bg" -> list of (line number, text)
    current = None
    for number, raw in enumerate(text.splitlines(), 1):
        grid = _GRID_LINE.match(raw)
        if grid:
            if current is None:
                raise LayoutError(f"{path}:{number}: a grid line outside a 'floor' or 'bg' block")
            grids[current].append((number, grid.group(1)))
            continue
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        words = line.split()
        key, args = words[0], words[1:]
        current = None
        if key == "station" and len(args) >= 1:
            layout.station = args[0]
            layout.title = " ".join(args[1:])
        elif key == "size" and len(args) == 1 and args[0].isdigit():
            layout.size = int(args[0])
        elif key == "floors" and len(args) == 1 and args[0].isdigit():
            layout.floor_count = int(args[0])
        elif key == "track" and len(args) >= 2:
            letter, direction = args[0], args[1]
            if letter not in TRACK_LETTERS or len(letter) != 1:
                raise LayoutError(f"{path}:{number}: a track is named by one letter from A to N, not {letter!r}")
            if direction not in DIRECTION_NAMES:
                raise LayoutError(f"{path}:{number}: track {letter} runs 'upper', 'right', 'down' or 'left', "
                                  f"not {direction!r}")
            if letter in layout.tracks:
                raise LayoutError(f"{path}:{number}: track {letter} is described twice")
            layout.tracks[letter] = Track(letter, DIRECTION_NAMES.index(direction), " ".join(args[2:]))
        elif key == "exit" and len(args) >= 1 and len(args[0]) == 1 and args[0].isdigit():
            n = int(args[0])
            if n in layout.exits:
                raise LayoutError(f"{path}:{number}: exit {n} is described twice")
            layout.exits[n] = Exit(n, " ".join(args[1:]))
        elif key == "floor" and len(args) == 1 and args[0].isdigit():
            current = f"floor {int(args[0])}"
        elif key == "bg" and not args:
            current = "bg"
        else:
            raise LayoutError(f"{path}:{number}: cannot read {line!r}")
        if current is not None:
            if current in grids:
                raise LayoutError(f"{path}:{number}: {current} is given twice")
            grids[current] = []

    for key, value in (("station", layout.station), ("size", layout.size), ("floors", layout.floor_count)):
        if value is None:
            raise LayoutError(f"{path}: the '{key}' line is missing")
    if not re.fullmatch(r"[a-z0-9_]+", layout.station):
        raise LayoutError(f"{path}: the station name {layout.station!r} may hold only a-z, 0-9 and _")
    if not 8 <= layout.size <= 128:
        raise LayoutError(f"{path}: the size must lie between 8 and 128 cells")
    if not 1 <= layout.floor_count <= 8:
        raise LayoutError(f"{path}: a station has 1 to 8 floors")
    extra = set(grids) - {f"floor {f}" for f in range(layout.floor_count)} - {"bg"}
    if extra:
        raise LayoutError(f"{path}: {sorted(extra)[0]} lies beyond the {layout.floor_count} floors")

    for f in range(layout.floor_count):
        lines = _grid(layout, grids, f"floor {f}")
        floor = []
        for r, (number, chars) in enumerate(lines):
            row = []
            for c, ch in enumerate(chars):
                cell = cell_of(ch)
                if cell is None:
                    hint = " (stairs rise only toward 'upper' ^ or 'left' <)" if ch in "v>" else ""
                    raise LayoutError(f"{path}:{number}: floor {f}, column {c}: unknown cell {ch!r}{hint}")
                row.append(cell)
            floor.append(row)
        layout.floors.append(floor)
    layout.bg = [chars for _, chars in _grid(layout, grids, "bg")] if "bg" in grids else None
    if layout.bg is not None:
        for r, line in enumerate(layout.bg):
            for c, ch in enumerate(line):
                if ch != BG_AUTO and ch not in BG_TILES:
                    raise LayoutError(f"{path}: bg, column {c}, row {r}: unknown ground {ch!r}")
    return layout


def _grid(layout, grids, key):
    if key not in grids:
        raise LayoutError(f"{layout.path}: {key} is missing")
    lines = grids[key]
    if len(lines) != layout.size:
        raise LayoutError(f"{layout.path}: {key} has {len(lines)} rows, the size is {layout.size}")
    for number, chars in lines:
        if len(chars) != layout.size:
            raise LayoutError(f"{layout.path}:{number}: {key} row has {len(chars)} cells, the size is {layout.size}")
    return lines
