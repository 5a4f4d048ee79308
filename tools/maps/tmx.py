"""Writes isometric TMX maps that Tiled opens and the game's loader reads.

Tilesets are embedded and name their pictures by bare file name, so a map opens in Tiled when it
lies beside the pictures (the build puts both into assets/map/). The game keeps a cell code in
the low 7 bits of a tile id, so the code tileset ground_tile.png comes first (ids 1 to 128: tile
id = cell code) and every other tileset after it.
"""

import os
import struct
import tempfile
from xml.sax.saxutils import quoteattr

TILE_W, TILE_H = 64, 32


class Tileset:
    def __init__(self, name, picture, folder):
        self.name = name
        self.picture = picture
        self.width, self.height = png_size(os.path.join(folder, picture))
        self.columns = self.width // TILE_W
        self.count = self.columns * (self.height // TILE_H)
        self.first_gid = None


def png_size(path):
    try:
        with open(path, "rb") as fh:
            head = fh.read(24)
    except OSError as e:
        raise SystemExit(f"{path}: cannot read the tileset picture ({e.strerror}); build the art first")
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG picture")
    return struct.unpack(">II", head[16:24])


class Layer:
    def __init__(self, name, tileset, cells, visible=True):
        """`cells[row][column]`: tile numbers of the tileset from 1 (0 = empty)."""
        self.name = name
        self.tileset = tileset
        self.cells = cells
        self.visible = visible


def write(path, size, tilesets, layers):
    gid = 1
    for ts in tilesets:
        ts.first_gid = gid
        gid += ts.count
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           f'<map version="1.10" tiledversion="1.10.2" orientation="isometric" renderorder="right-down" '
           f'width="{size}" height="{size}" tilewidth="{TILE_W}" tileheight="{TILE_H}" infinite="0" '
           f'nextlayerid="{len(layers) + 1}" nextobjectid="1">']
    for ts in tilesets:
        out.append(f' <tileset firstgid="{ts.first_gid}" name={quoteattr(ts.name)} tilewidth="{TILE_W}" '
                   f'tileheight="{TILE_H}" tilecount="{ts.count}" columns="{ts.columns}">')
        out.append(f'  <image source={quoteattr(ts.picture)} width="{ts.width}" height="{ts.height}"/>')
        out.append(" </tileset>")
    for i, layer in enumerate(layers, 1):
        hidden = "" if layer.visible else ' visible="0"'
        out.append(f' <layer id="{i}" name={quoteattr(layer.name)} width="{size}" height="{size}"{hidden}>')
        out.append('  <data encoding="csv">')
        base = layer.tileset.first_gid - 1
        rows = []
        for row in layer.cells:
            if len(row) != size:
                raise ValueError(f"{path}: layer {layer.name} has a row of {len(row)} cells")
            for n in row:
                if not 0 <= n <= layer.tileset.count:
                    raise ValueError(f"{path}: layer {layer.name}: tile {n} is not in {layer.tileset.picture}")
            rows.append(",".join(str(base + n if n else 0) for n in row))
        out.append(",\n".join(rows))
        out.append("</data>")
        out.append(" </layer>")
    out.append("</map>")
    save_text(path, "\n".join(out) + "\n")


def save_text(path, text):
    """Writes through a temporary file, so a reader never sees half a map."""
    folder = os.path.dirname(os.path.abspath(path))
    os.makedirs(folder, exist_ok=True)
    fd, tmp = tempfile.mkstemp(dir=folder, suffix=".tmp")
    with os.fdopen(fd, "w", encoding="utf-8") as fh:
        fh.write(text)
    os.chmod(tmp, 0o644)
    os.replace(tmp, path)
