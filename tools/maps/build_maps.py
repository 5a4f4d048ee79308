"""Checks every station layout and writes the station maps and the route map.

usage: build_maps.py ASSET_DIR [--summary] [--preview]

Reads tools/maps/stations/*.txt and tools/maps/route/contest.txt and writes ASSET_DIR/map/*.tmx
(the tileset pictures must already be there). --summary prints each station's tracks, waiting
spots and exits; --preview also draws the stations as the game will into ASSET_DIR/test/.
Any problem of a layout is reported with its place and nothing is written; the exit status is
then 1.
"""

import glob
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import layout  # noqa: E402
import route  # noqa: E402
import rules  # noqa: E402
import station_tmx  # noqa: E402


def stations():
    """Every checked station, or the list of problems."""
    out, problems = [], []
    for path in sorted(glob.glob(os.path.join(HERE, "stations", "*.txt"))):
        try:
            checked = rules.check(layout.read(path))
        except layout.LayoutError as e:
            problems.append(str(e))
            continue
        problems += checked.errors
        out.append(checked)
    return out, problems


def main():
    args = sys.argv[1:]
    if not args:
        print(__doc__, file=sys.stderr)
        return 2
    map_folder = os.path.join(args[0], "map")
    checked, problems = stations()
    contest, route_problems = route.read(os.path.join(HERE, "route", "contest.txt"))
    problems += route_problems
    if problems:
        for p in problems:
            print(p, file=sys.stderr)
        return 1
    for station in checked:
        station_tmx.write(station, map_folder)
        if "--summary" in args:
            print(rules.summary(station))
    route.write(contest, map_folder)
    if "--preview" in args:
        import preview
        preview.write_all(checked, contest, args[0], os.path.join(args[0], "test"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
