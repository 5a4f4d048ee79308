"""One TMX file per floor of a checked station."""

import os

import tmx

CODE_TILES = "ground_tile.png"
BACK_TILES = "back.png"


def file_name(station_name, floor):
    return f"map_{station_name}_{floor:02d}.tmx"


def write(station, map_folder):
    """Writes every floor of the station into `map_folder`; returns the paths."""
    codes = tmx.Tileset("ground_tile", CODE_TILES, map_folder)
    back = tmx.Tileset("back", BACK_TILES, map_folder)
    paths = []
    for f in range(station.layout.floor_count):
        layers = []
        tilesets = [codes]
        if f == 0:
            tilesets.append(back)
            layers.append(tmx.Layer("bg", back, [[t + 1 for t in row] for row in station.bg]))
        # The game hides both data layers; in Tiled the flags show the layout by their codes.
        layers.append(tmx.Layer("ground", codes, station.grounds[f], visible=False))
        layers.append(tmx.Layer("flag", codes, station.flags[f]))
        path = os.path.join(map_folder, file_name(station.layout.station, f))
        tmx.write(path, station.size, tilesets, layers)
        paths.append(path)
    return paths
