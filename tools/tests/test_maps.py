"""The map tool: what it makes of a small station, the problems it finds in broken ones, the route
map's pins, and the TMX it writes.

Run by ctest; needs only Debian's python3-cairo (for tileset pictures of the right size).
"""

import os
import re
import sys
import tempfile
import unittest

import cairo

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(TOOLS, "maps"))

import layout  # noqa: E402
import route  # noqa: E402
import rules  # noqa: E402
import station_tmx  # noqa: E402

# One track running down column 2 with an island of three waiting spots, a stair up to a
# concourse on floor 1 with three gates at its right end.
SMALL = """
station small
size 12
floors 2
track A down
exit 0 gates
floor 0
  |..A.........|
  |..A###......|
  |..A###......|
  |..A###......|
  |..A*##......|
  |..A###......|
  |..A*##......|
  |..A###......|
  |..A*##......|
  |..a#.#......|
  |..A#^#......|
  |..A.........|
floor 1
  |............|
  |............|
  |............|
  |............|
  |............|
  |............|
  |...######0..|
  |...######0..|
  |...######0..|
  |............|
  |............|
  |............|
"""


def checked(text):
    return rules.check(layout.parse(text, "small.txt"))


def replace_cell(text, floor, column, row, ch):
    """The layout with one cell of a floor grid replaced."""
    lines = text.split("\n")
    start = lines.index(f"floor {floor}") + 1
    line = lines[start + row]
    bar = line.index("|") + 1
    lines[start + row] = line[:bar + column] + ch + line[bar + column + 1:]
    return "\n".join(lines)


class SmallStation(unittest.TestCase):
    def setUp(self):
        self.station = checked(SMALL)
        self.assertEqual(self.station.errors, [])

    def test_flag_codes(self):
        flags = self.station.flags
        cases = [
            ((0, 2, 0), 9 + 1, "rail start at the top edge"),
            ((0, 2, 5), 9, "plain rail"),
            ((0, 2, 9), 9 + 2, "stop"),
            ((0, 2, 11), 9 + 3, "rail end at the bottom edge"),
            ((0, 3, 4), 65 + 1, "spot of track 0 facing right, away from its rail"),
            ((0, 4, 10), 121, "stair foot rising upper"),
            ((0, 4, 9), 0, "the cell the stair climbs over"),
            ((1, 9, 7), 65 + 4 * 1 + 3, "gate of exit 0 (group 1) facing left, into the concourse"),
            ((1, 4, 8), 1, "landing: plain floor, the game marks it"),
        ]
        for (f, c, r), code, what in cases:
            self.assertEqual(flags[f][r][c], code, what)

    def test_ground_codes_follow_the_flags(self):
        grounds = self.station.grounds
        cases = [
            ((0, 2, 5), 17, "rail along rows"),
            ((0, 3, 4), 3, "floor with the yellow line toward the rail on its left"),
            ((0, 5, 4), 2, "floor whose right side ends: slab"),
            ((0, 3, 10), 4, "yellow line and slab at the platform's near end"),
            ((0, 4, 10), 9, "stair rising upper"),
            ((1, 4, 8), 13, "landing"),
            ((1, 9, 7), 25, "gate with a passage along columns"),
            ((0, 7, 7), 0, "nothing"),
        ]
        for (f, c, r), code, what in cases:
            self.assertEqual(grounds[f][r][c], code, what)

    def test_a_stair_rising_left_is_mirrored(self):
        # The stair now starts at column 5 and climbs over column 4 to a landing at column 3 of
        # floor 1, which the concourse reaches through column 3, row 9.
        text = replace_cell(replace_cell(SMALL, 0, 5, 10, "<"), 0, 4, 10, ".")
        text = replace_cell(replace_cell(text, 1, 3, 10, "#"), 1, 3, 9, "#")
        station = checked(text)
        self.assertEqual(station.errors, [])
        self.assertEqual(station.grounds[0][10][5], 10)
        self.assertEqual(station.grounds[1][10][3], 14)
        self.assertEqual(station.flags[0][10][5], 121 + 3)


class BrokenStations(unittest.TestCase):
    def assertFinds(self, text, fragment):
        try:
            errors = checked(text).errors
        except layout.LayoutError as e:
            errors = [str(e)]
        self.assertTrue(any(fragment in e for e in errors), f"expected {fragment!r} in {errors}")

    def test_each_rule_is_reported_with_its_place(self):
        cases = [
            (replace_cell(SMALL, 0, 2, 5, "."), "track A is broken here", "a missing rail"),
            (replace_cell(replace_cell(SMALL, 0, 2, 9, "A"), 0, 2, 4, "a"), "needs 8 rail cells before it",
             "a stop too near the start"),
            (replace_cell(SMALL, 0, 2, 3, "a"), "exactly one stop", "two stops"),
            (replace_cell(SMALL, 0, 3, 0, "B").replace("exit 0", "track B upper\nexit 0"),
             "so trains would run right", "a rail beside the start"),
            (replace_cell(SMALL, 0, 4, 2, "*"), "beside exactly one rail", "a spot without a rail"),
            (replace_cell(SMALL, 0, 3, 10, "*"), "beside no car", "a spot beyond the train"),
            (replace_cell(SMALL, 0, 4, 4, "."), "the cell there must be floor", "a spot with no room behind"),
            (replace_cell(SMALL, 1, 10, 7, "#"), "clear which way it leads out", "a gate with floor on both sides"),
            (replace_cell(SMALL, 1, 4, 8, "."), "must be plain floor", "a stair landing on nothing"),
            (replace_cell(SMALL, 1, 4, 9, "#"), "rises through this cell", "floor over a stairwell"),
            (replace_cell(SMALL, 0, 4, 9, "#"), "climbs over this cell", "floor under a stair"),
            (replace_cell(SMALL, 0, 4, 1, "^"), "lies outside the map", "a landing beyond the edge"),
            (replace_cell(replace_cell(replace_cell(SMALL, 1, 6, 6, "."), 1, 6, 7, "."), 1, 6, 8, "."),
             "no way from exit 0", "a concourse cut in two"),
            (replace_cell(SMALL, 0, 7, 7, "#"), "no passenger can reach this floor cell", "a stray floor cell"),
            (SMALL.replace("track A down", "track A down\ntrack C up"), "runs 'upper'", "a bad direction"),
            (SMALL.replace("track A down", "track B down"), "lettered A, B, C", "letters with a gap"),
            (replace_cell(SMALL, 0, 4, 10, "v"), "stairs rise only toward", "a stair toward the viewer"),
            (SMALL.replace("  |..A.........|", "  |..A........|", 1), "row has 11 cells", "a short row"),
            (SMALL.replace("exit 0 gates", "exit 1 gates"), "numbered 0, 1, 2", "exits with a gap"),
        ]
        for text, fragment, what in cases:
            with self.subTest(what):
                self.assertFinds(text, fragment)

    def test_more_groups_than_a_map_can_number(self):
        extra = "\n".join(f"exit {n} more" for n in range(1, 10))
        text = SMALL.replace("exit 0 gates", "exit 0 gates\n" + extra)
        for letter in "BCDE":
            text = text.replace("track A down", f"track A down\ntrack {letter} down")
        self.assertFinds(text, "more than the 14 groups")


ROUTE = """
size 10
terrain
  |,,,,,,,,,,|
  |xxxxxxxxx,|
  |,,,,,,,,z,|
  |,,,,,,,,z,|
  |,,,,,,,,z,|
  |,,,,,,,,z,|
  |,,,,,,,,z,|
  |,,,,,,,,z,|
  |,,,,,,,,z,|
  |,,,,,,,,,,|
buildings
  |........h.|
  |..........|
  |..........|
  |..........|
  |......M...|
  |..........|
  |..........|
  |..........|
  |..........|
  |..........|
"""


class RouteMap(unittest.TestCase):
    def route_with(self, stations):
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False, encoding="utf-8") as fh:
            fh.write(ROUTE + "\n".join(stations))
        try:
            return route.read(fh.name)
        finally:
            os.unlink(fh.name)

    def every_station(self, first_two):
        rest = [f"station {sid} {1 + i % 7},2" for i, sid in enumerate(route.STATION_IDS[2:])]
        return first_two + rest

    def test_pins_stand_on_their_line(self):
        contest, problems = self.route_with(self.every_station(["station 1 9,4", "station 2 3,2"]))
        # Station ids share cells here; only the pins' sides matter to this test.
        self.assertTrue(all("stands on a rail" not in p for p in problems), problems)
        self.assertTrue(contest.mirrored[1], "beside a rail along rows: mirrored")
        self.assertFalse(contest.mirrored[2], "below a rail along columns: not mirrored")
        bg = route.bg_tiles(contest)
        self.assertEqual(bg[4][9] + 1, 2, "the game's mark of a mirrored pin is bg tile 2")
        self.assertNotEqual(bg[2][3] + 1, 2)
        codes = route.flag_codes(contest)
        self.assertEqual(codes[0][8], 100 + 0)
        self.assertEqual(codes[4][6], 100 + 2 * 8)

    def test_missing_and_misplaced_pins(self):
        _, problems = self.route_with(["station 1 5,5", "station 99 9,4"])
        text = "\n".join(problems)
        self.assertIn("no pin for the stations [2, 3", text)
        self.assertIn("[99] are not stations of the stage table", text)
        self.assertIn("station 1 at column 5, row 5 stands beside no line", text)


class WrittenMaps(unittest.TestCase):
    def test_tile_ids_are_the_cell_codes(self):
        with tempfile.TemporaryDirectory() as folder:
            for name, w, h in (("ground_tile.png", 1024, 256), ("back.png", 512, 64)):
                cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h).write_to_png(os.path.join(folder, name))
            station = checked(SMALL)
            paths = station_tmx.write(station, folder)
            self.assertEqual([os.path.basename(p) for p in paths], ["map_small_00.tmx", "map_small_01.tmx"])
            with open(paths[0], encoding="utf-8") as fh:
                text = fh.read()
        self.assertIn('<tileset firstgid="1" name="ground_tile"', text)
        self.assertIn('<image source="ground_tile.png" width="1024" height="256"/>', text)
        self.assertIn('<tileset firstgid="129" name="back"', text)
        layers = dict(re.findall(r'name="(\w+)" width="12" height="12"[^>]*>\s*<data encoding="csv">(.*?)</data>',
                                 text, re.S))
        self.assertEqual(list(layers), ["bg", "ground", "flag"])
        flag = [int(v) for v in layers["flag"].split(",")]
        self.assertEqual(flag, [code for row in station.flags[0] for code in row])
        bg = [int(v) for v in layers["bg"].split(",")]
        self.assertTrue(all(129 <= v < 129 + 16 for v in bg))
        self.assertIn('name="ground" width="12" height="12" visible="0"', text)


if __name__ == "__main__":
    unittest.main()
