"""What the game asks of a station, checked on a layout, and the cell codes that follow from it.

The tile graph and the train manager read only the "flag" codes; the "ground" codes pick the
pictures. Both are derived here from one layout, so they cannot disagree. Every problem found is
collected with its place, so that one run lists them all.
"""

from collections import deque

from layout import (BG_AUTO, BG_TILES, DIRECTION_NAMES, DOWN, DX, DZ, EXIT, FLOOR, FOOT, GROUPS_MAX, LEFT,
                    RIGHT, SPOT, STOP, TRACK_LETTERS, UPPER, VOID, reverse)

# A train is nine segments long; it should stand inside the map at its stop, with its cars
# beside the waiting spots.
TRAIN_LENGTH = 9
# The stop gauge hangs four rail tiles before the stop.
GAUGE_BACK = 4
SPOTS_MIN = 3
# A group holds at most ten targets, and only the first nine are counted by the game.
TARGETS_MAX = 9

# Flag codes (the tile graph's table).
FLAG_FLOOR = 1
RAIL_BASE, RAIL_PLAIN, RAIL_START, RAIL_STOP, RAIL_END = 9, 0, 1, 2, 3
TARGET_BASE = 65
SLOPE_BASE = 121

# Ground codes (the object table); the ones with a second picture add the slab below.
G_FLOOR, G_FLOOR_SLAB = 1, 2
G_EDGE_L, G_EDGE_L_SLAB = 3, 4
G_EDGE_R, G_EDGE_R_SLAB = 5, 6
G_EDGE_LU = 7
G_SLOPE_UPPER, G_SLOPE_LEFT = 9, 10
G_LANDING_UPPER, G_LANDING_LEFT = 13, 14
G_RAIL_ROWS, G_RAIL_COLUMNS = 17, 18
G_EXIT_COLUMNS, G_EXIT_ROWS = 25, 26

# back.png tiles the tool chooses under the station on floor 0.
BG_RAIL_COLUMNS, BG_RAIL_ROWS = BG_TILES["x"], BG_TILES["z"]
BG_CONCOURSE = BG_TILES["f"]
BG_DEFAULT = BG_TILES[","]


class Station:
    """A checked layout with its codes: flags[f][r][c], grounds[f][r][c], bg[r][c] (back.png ids)."""

    def __init__(self, layout):
        self.layout = layout
        self.errors = []
        self.tracks = []          # in id order
        self.exit_numbers = []    # in number order
        self.spots = {}           # track letter -> [(floor, column, row)] in storage order
        self.gates = {}           # exit number -> [(floor, column, row)]
        self.facing = {}          # (floor, column, row) -> direction of spots and gates
        self.spot_track = {}      # (floor, column, row) -> track letter of a waiting spot
        self.landings = {}        # (floor, column, row) -> (foot cell, direction)
        self.flags = []
        self.grounds = []
        self.bg = None

    @property
    def size(self):
        return self.layout.size

    def error(self, floor, column, row, message):
        self.errors.append(f"{self.layout.where(floor, column, row)}: {message}")

    def group_of_exit(self, number):
        return len(self.layout.tracks) + number


def check(layout):
    """The station of a layout; its `errors` list is empty when the game can run it."""
    station = Station(layout)
    _tracks(station)
    _targets(station)
    _slopes(station)
    if not station.errors:
        _connectivity(station)
    _codes(station)
    return station


def _tracks(station):
    layout = station.layout
    n = layout.size
    letters = sorted(layout.tracks)
    if letters != list(TRACK_LETTERS[:len(letters)]):
        station.errors.append(f"{layout.path}: tracks must be lettered A, B, C ... without gaps, "
                              f"found {''.join(letters)}")
    used = {}
    for f, c, r, cell in layout.cells():
        if cell.rail:
            used.setdefault(cell.track, []).append((f, c, r, cell))
    for letter in sorted(set(used) - set(layout.tracks)):
        f, c, r, _ = used[letter][0]
        station.error(f, c, r, f"rail of track {letter}, which has no 'track {letter} ...' line")
    for letter in letters:
        track = layout.tracks[letter]
        cells = used.get(letter, [])
        if not cells:
            station.errors.append(f"{layout.path}: track {letter} has no rail cells")
            continue
        floors = {f for f, _, _, _ in cells}
        f = cells[0][0]
        if len(floors) > 1:
            station.errors.append(f"{layout.path}: track {letter} lies on floors {sorted(floors)}; a track "
                                  "keeps to one floor")
            continue
        d = track.direction
        along_rows = d in (UPPER, DOWN)
        lane = {c for _, c, _, _ in cells} if along_rows else {r for _, _, r, _ in cells}
        if len(lane) != 1:
            station.error(f, cells[0][1], cells[0][2],
                          f"track {letter} runs {DIRECTION_NAMES[d]}, so all its rails lie in one "
                          f"{'column' if along_rows else 'row'}")
            continue
        k = lane.pop()
        # From the start (where trains enter) to the end, one cell per step of the direction.
        order = range(n) if d in (DOWN, RIGHT) else range(n - 1, -1, -1)
        path = [(k, i) if along_rows else (i, k) for i in order]
        missing = [(c, r) for c, r in path if not layout.cell(f, c, r).rail or layout.cell(f, c, r).track != letter]
        if missing:
            c, r = missing[0]
            station.error(f, c, r, f"track {letter} is broken here: trains enter and leave at the map's "
                                   "edge, so its rails run across the whole map")
            continue
        stops = [i for i, (c, r) in enumerate(path) if layout.cell(f, c, r).kind == STOP]
        if len(stops) != 1:
            station.error(f, path[0][0], path[0][1], f"track {letter} needs exactly one stop cell "
                                                     f"('{letter.lower()}'), found {len(stops)}")
            continue
        s = stops[0]
        if s < TRAIN_LENGTH - 1 or s == n - 1:
            c, r = path[s]
            station.error(f, c, r, f"the stop of track {letter} needs {TRAIN_LENGTH - 1} rail cells before it "
                                   "(the train stands inside the map, its gauge four cells back) and one after it")
            continue
        track.floor, track.cells, track.stop_index = f, path, s
        station.tracks.append(track)
    # The train manager takes a track's direction from the first rail beside its start tile
    # (in the order upper, right, down, left): another track there would send the trains astray.
    for track in station.tracks:
        c, r = track.cells[0]
        first = next((d for d in range(4)
                      if (nb := layout.neighbour(track.floor, c, r, d)) is not None and nb.rail), None)
        if first != track.direction:
            station.error(track.floor, c, r,
                          f"the start of track {track.letter} has a rail to its {DIRECTION_NAMES[first]} side, "
                          f"so trains would run {DIRECTION_NAMES[first]}: leave a gap beside it or reverse "
                          "the track")
    station.tracks.sort(key=lambda t: t.id)


def _facing_of_gate(layout, f, c, r):
    """The direction a gate faces: into the station, away from the outside."""
    found = []
    for d in range(4):
        ahead, behind = layout.neighbour(f, c, r, d), layout.neighbour(f, c, r, reverse(d))
        if ahead is not None and ahead.walkable and ahead.kind != EXIT and (behind is None or not behind.walkable):
            found.append(d)
    return found


def _targets(station):
    layout = station.layout
    tracks = {t.letter: t for t in station.tracks}
    numbers = sorted(layout.exits)
    if numbers != list(range(len(numbers))):
        station.errors.append(f"{layout.path}: exits must be numbered 0, 1, 2 ... without gaps")
    station.exit_numbers = numbers
    if len(layout.tracks) + len(numbers) > GROUPS_MAX:
        station.errors.append(f"{layout.path}: {len(layout.tracks)} tracks and {len(numbers)} exits are more "
                              f"than the {GROUPS_MAX} groups a map can number")
    for f, c, r, cell in layout.cells():
        if cell.kind == SPOT:
            rails = [d for d in range(4) if (nb := layout.neighbour(f, c, r, d)) is not None and nb.rail]
            if len(rails) != 1:
                station.error(f, c, r, "a waiting spot lies beside exactly one rail (it faces away from it)")
                continue
            toward = rails[0]
            letter = layout.neighbour(f, c, r, toward).track
            facing = reverse(toward)
            behind = layout.neighbour(f, c, r, facing)
            if behind is None or not behind.walkable:
                station.error(f, c, r, "the queue of a waiting spot forms behind it: the cell there must be floor")
            if letter in tracks:
                track = tracks[letter]
                index = track.cells.index((c + DX[toward], r + DZ[toward]))
                if not track.stop_index - (TRAIN_LENGTH - 1) <= index <= track.stop_index:
                    station.error(f, c, r, f"this waiting spot of track {letter} lies beside no car of a "
                                           "train standing at the stop")
            station.spots.setdefault(letter, []).append((f, c, r))
            station.spot_track[(f, c, r)] = letter
            station.facing[(f, c, r)] = facing
        elif cell.kind == EXIT:
            if cell.exit not in layout.exits:
                station.error(f, c, r, f"gate of exit {cell.exit}, which has no 'exit {cell.exit} ...' line")
                continue
            facing = _facing_of_gate(layout, f, c, r)
            if len(facing) != 1:
                station.error(f, c, r, "a gate needs floor on exactly one side and the outside (no floor) on the "
                                       "opposite side, so that it is clear which way it leads out")
                continue
            station.gates.setdefault(cell.exit, []).append((f, c, r))
            station.facing[(f, c, r)] = facing[0]
    for track in station.tracks:
        count = len(station.spots.get(track.letter, []))
        if not SPOTS_MIN <= count <= TARGETS_MAX:
            c, r = track.cells[track.stop_index]
            station.error(track.floor, c, r, f"track {track.letter} has {count} waiting spots; it needs "
                                             f"{SPOTS_MIN} to {TARGETS_MAX}")
    for n in numbers:
        gates = station.gates.get(n, [])
        if not 1 <= len(gates) <= TARGETS_MAX:
            station.errors.append(f"{layout.path}: exit {n} has {len(gates)} gates; it needs 1 to {TARGETS_MAX}")
        elif len({f for f, _, _ in gates}) != 1:
            station.errors.append(f"{layout.path}: the gates of exit {n} lie on more than one floor")


def _slopes(station):
    """A stair foot rises toward its direction to the landing two cells ahead on the floor above;
    the cell between and the two cells above the stair are open (the stairwell)."""
    layout = station.layout
    for f, c, r, cell in layout.cells():
        if cell.kind != FOOT:
            continue
        d = cell.direction
        ahead = (c + DX[d], r + DZ[d])
        landing = (c + 2 * DX[d], r + 2 * DZ[d])
        if f + 1 >= layout.floor_count:
            station.error(f, c, r, "a stair on the top floor has no floor above to lead to")
            continue
        if not layout.inside(*landing):
            station.error(f, c, r, f"the landing of this stair, column {landing[0]}, row {landing[1]} of "
                                   f"floor {f + 1}, lies outside the map")
            continue
        if layout.cell(f, *ahead).kind != VOID:
            station.error(f, ahead[0], ahead[1], "the stair climbs over this cell: it must be empty ('.')")
        for spot in ((c, r), ahead):
            if layout.cell(f + 1, *spot).kind != VOID:
                station.error(f + 1, spot[0], spot[1], f"the stair from floor {f} rises through this cell: it "
                                                       "must be empty ('.')")
        top = layout.cell(f + 1, *landing)
        if top.kind != FLOOR:
            station.error(f + 1, landing[0], landing[1], f"the stair from floor {f}, column {c}, row {r} lands "
                                                         "here: it must be plain floor ('#')")
            continue
        key = (f + 1,) + landing
        if key in station.landings:
            station.error(f + 1, landing[0], landing[1], "two stairs land on this cell")
            continue
        station.landings[key] = ((f, c, r), d)


def _links(station):
    """The tile graph's links between walkable cells: {(f, c, r): [neighbour cells]}."""
    layout = station.layout
    links = {}
    for f, c, r, cell in layout.cells():
        if not cell.walkable:
            continue
        out = []
        for d in range(4):
            if cell.kind == FOOT and d == cell.direction:
                out.append((f + 1, c + 2 * DX[d], r + 2 * DZ[d]))
                continue
            nb = layout.neighbour(f, c, r, d)
            if nb is None or not nb.walkable:
                continue
            # A stair foot cannot be entered from the cell ahead of it.
            if cell.kind != FOOT and nb.kind == FOOT and nb.direction == reverse(d):
                continue
            out.append((f, c + DX[d], r + DZ[d]))
        links[(f, c, r)] = out
    # A landing links back down its stair (in place of the stairwell cell, which is open).
    for landing, (foot, _) in station.landings.items():
        links[landing].append(foot)
    return links


def reachable(links, start):
    seen = {start}
    todo = deque([start])
    while todo:
        for n in links[todo.popleft()]:
            if n not in seen:
                seen.add(n)
                todo.append(n)
    return seen


def _connectivity(station):
    links = _links(station)
    for a, outs in links.items():
        for b in outs:
            if a not in links.get(b, ()):
                station.error(a[0], a[1], a[2], f"a passenger can step to floor {b[0]}, column {b[1]}, row {b[2]} "
                                                "but not back")
    spots = [(t.letter, p) for t in station.tracks for p in station.spots.get(t.letter, [])]
    gates = [(n, p) for n in station.exit_numbers for p in station.gates.get(n, [])]
    if not gates:
        station.errors.append(f"{station.layout.path}: the station has no exit")
        return
    reach = {p: reachable(links, p) for _, p in spots + gates}
    for n, gate in gates:
        for letter, spot in spots:
            if spot not in reach[gate]:
                station.error(*gate, f"no way from exit {n} to the waiting spot of track {letter} at floor "
                                     f"{spot[0]}, column {spot[1]}, row {spot[2]}")
            if gate not in reach[spot]:
                station.error(*spot, f"no way from this waiting spot of track {letter} to exit {n}")
    for n, gate in gates:
        for m, other in gates:
            if other not in reach[gate]:
                station.error(*gate, f"no way from exit {n} to exit {m}")
    everywhere = set().union(*reach.values())
    for cell in links:
        if cell not in everywhere:
            station.error(*cell, "no passenger can reach this floor cell")


def _codes(station):
    layout = station.layout
    tracks = {t.letter: t for t in station.tracks}
    for f, grid in enumerate(layout.floors):
        flags, grounds = [], []
        for r, line in enumerate(grid):
            flag_row, ground_row = [], []
            for c, cell in enumerate(line):
                flag_row.append(_flag(station, tracks, f, c, r, cell))
                ground_row.append(_ground(station, tracks, f, c, r, cell))
            flags.append(flag_row)
            grounds.append(ground_row)
        station.flags.append(flags)
        station.grounds.append(grounds)
    station.bg = [[_bg(station, tracks, c, r) for c in range(layout.size)] for r in range(layout.size)]


def _flag(station, tracks, f, c, r, cell):
    if cell.kind == FLOOR:
        return FLAG_FLOOR
    if cell.rail:
        track = tracks.get(cell.track)
        if track is None or not track.cells:
            return 0
        i = track.cells.index((c, r))
        kind = (RAIL_START if i == 0 else RAIL_END if i == len(track.cells) - 1
                else RAIL_STOP if i == track.stop_index else RAIL_PLAIN)
        return RAIL_BASE + 4 * track.id + kind
    if cell.kind == SPOT:
        facing = station.facing.get((f, c, r))
        track = tracks.get(station.spot_track.get((f, c, r)))
        return 0 if facing is None or track is None else TARGET_BASE + 4 * track.id + facing
    if cell.kind == EXIT:
        facing = station.facing.get((f, c, r))
        return 0 if facing is None else TARGET_BASE + 4 * station.group_of_exit(cell.exit) + facing
    if cell.kind == FOOT:
        return SLOPE_BASE + cell.direction
    return 0



def _ground(station, tracks, f, c, r, cell):
    layout = station.layout
    if cell.rail:
        track = tracks.get(cell.track)
        along_rows = track is None or track.direction in (UPPER, DOWN)
        return G_RAIL_ROWS if along_rows else G_RAIL_COLUMNS
    if cell.kind == EXIT:
        facing = station.facing.get((f, c, r), RIGHT)
        return G_EXIT_COLUMNS if facing in (RIGHT, LEFT) else G_EXIT_ROWS
    if cell.kind == FOOT:
        return G_SLOPE_UPPER if cell.direction == UPPER else G_SLOPE_LEFT
    if not cell.walkable:
        return 0
    landing = station.landings.get((f, c, r))
    if landing is not None:
        return G_LANDING_UPPER if landing[1] == UPPER else G_LANDING_LEFT

    def rail_at(d):
        nb = layout.neighbour(f, c, r, d)
        return nb is not None and nb.rail

    def open_at(d):
        nb = layout.neighbour(f, c, r, d)
        return nb is None or not nb.walkable

    # The slab shows where the floor ends toward the viewer (+column or +row).
    slab = open_at(RIGHT) or open_at(DOWN)
    if rail_at(LEFT) and rail_at(UPPER) and not slab:
        return G_EDGE_LU
    if rail_at(LEFT):
        return G_EDGE_L_SLAB if slab else G_EDGE_L
    if rail_at(RIGHT):
        return G_EDGE_R_SLAB if slab else G_EDGE_R
    return G_FLOOR_SLAB if slab else G_FLOOR


def _bg(station, tracks, c, r):
    """back.png tile of floor 0's "bg" layer: as written, or chosen from what stands there."""
    layout = station.layout
    ch = layout.bg[r][c] if layout.bg is not None else BG_AUTO
    if ch != BG_AUTO:
        return BG_TILES[ch]
    cell = layout.cell(0, c, r)
    if cell.rail:
        track = tracks.get(cell.track)
        return BG_RAIL_ROWS if track is None or track.direction in (UPPER, DOWN) else BG_RAIL_COLUMNS
    if cell.walkable:
        return BG_CONCOURSE
    return BG_DEFAULT


def summary(station):
    """Counts for people: tracks, waiting spots, exits and gates."""
    lines = [f"{station.layout.station}: {station.size} x {station.size} cells, {station.layout.floor_count} floors, "
             f"{len(station.tracks)} tracks, {sum(len(v) for v in station.spots.values())} waiting spots, "
             f"{len(station.exit_numbers)} exits ({sum(len(v) for v in station.gates.values())} gates)"]
    for t in station.tracks:
        lines.append(f"  track {t.letter} (group {t.id}), floor {t.floor}, runs {DIRECTION_NAMES[t.direction]}: "
                     f"{len(station.spots.get(t.letter, []))} spots  {t.name}")
    for n in station.exit_numbers:
        gates = station.gates.get(n, [])
        floor = gates[0][0] if gates else "?"
        lines.append(f"  exit {n} (group {station.group_of_exit(n)}), floor {floor}: {len(gates)} gates  "
                     f"{station.layout.exits[n].name}")
    return "\n".join(lines)
