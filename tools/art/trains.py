"""Train segments "train%d_%d_upper.png", "_lower.png" and "_upper_open.png".

Each segment is one track cell of a car drawn for a track along z (the game mirrors it for tracks
along x). Segment 0 is the car end toward +z (lower left on screen, the end a train shows when it
comes toward the viewer), 1 the middle, 2 the end toward -z. The car is drawn once in the cell
frame and cut in two: the upper picture (anchor (0.5, 0.414)) holds everything above the cut,
the lower one (anchor (0.5, 1.435)) the wheels and skirt below it, see GEOMETRY.md.
"""

import cairo

from canvas import draw_mark, fill_poly, rgba
from iso import box, iso, line, picture
import palette as P
from station import RAIL_BED_DEPTH

UPPER = (128, 160, (0.5, 0.414))
LOWER = (128, 64, (0.5, 1.435))
CUT_Y = -UPPER[2][1] * UPPER[1] / 2.0       # upper picture's bottom edge, points below the anchor

X0, X1 = 0.15, 0.85                          # body across the track
BOTTOM = -RAIL_BED_DEPTH + 5.0               # body underside, above the wheels
ROOF = -RAIL_BED_DEPTH + 58.0
WINDOW_LOW, WINDOW_HIGH = BOTTOM + 25.0, BOTTOM + 41.0
BODY = P.hex_rgb("#DCE1E7")                  # stainless steel
GLASS = P.hex_rgb("#3E5770")
DOOR_OPEN = P.hex_rgb("#2B3240")


def _face_x(ctx, x, z, h):
    """Maps face points (u along -z in points, v up) of the side face x = const onto the screen."""
    ox, oy = iso(x, z, h)
    ctx.transform(cairo.Matrix(1.0, 0.5, 0.0, 1.0, ox, oy))


def _face_z(ctx, x, z, h):
    """The same for the end face z = const (u along +x)."""
    ox, oy = iso(x, z, h)
    ctx.transform(cairo.Matrix(1.0, -0.5, 0.0, 1.0, ox, oy))


def _side_rect(ctx, z0, z1, h0, h1, colour, alpha=1.0):
    fill_poly(ctx, [iso(X1, z0, h0), iso(X1, z1, h0), iso(X1, z1, h1), iso(X1, z0, h1)], colour, alpha)


def _car(ctx, kind, segment, doors_open):
    colour = P.TYPE_COLOURS[kind]
    mark = P.TYPE_MARKS[kind]
    z0 = 0.06 if segment == 2 else 0.0
    z1 = 0.94 if segment == 0 else 1.0
    # Bogies and wheels under the body.
    for zc in ((0.45,) if segment == 1 else (0.5,)):
        box(ctx, 0.24, zc - 0.2, 0.76, zc + 0.2, -RAIL_BED_DEPTH, BOTTOM + 1, P.hex_rgb("#3A3F47"))
    # Body, then the colour bands and windows on the visible side (+x) and end (+z).
    box(ctx, X0, z0, X1, z1, BOTTOM, ROOF, BODY, top=P.hex_rgb("#C7CDD5"))
    _side_rect(ctx, z0, z1, BOTTOM + 10, BOTTOM + 19, colour)
    _side_rect(ctx, z0, z1, WINDOW_HIGH + 3, WINDOW_HIGH + 6, colour)
    # Windows: two per segment, in a dark band, with a soft reflection.
    for wz in ((0.18, 0.36), (0.64, 0.82)):
        _side_rect(ctx, wz[0], wz[1], WINDOW_LOW, WINDOW_HIGH, GLASS)
        _side_rect(ctx, wz[0], wz[0] + 0.06, WINDOW_LOW + 4, WINDOW_HIGH, P.WHITE, 0.18)
    # One door in the middle of each segment.
    dz0, dz1 = 0.41, 0.59
    if doors_open:
        _side_rect(ctx, dz0, dz1, BOTTOM + 2, WINDOW_HIGH + 1, DOOR_OPEN)
        _side_rect(ctx, dz0, dz1, BOTTOM + 2, BOTTOM + 5, P.shade(DOOR_OPEN, -0.3))
    else:
        _side_rect(ctx, dz0, dz1, BOTTOM + 2, WINDOW_HIGH + 1, P.shade(BODY, 0.16))
        _side_rect(ctx, dz0 + 0.02, 0.49, WINDOW_LOW + 2, WINDOW_HIGH - 2, GLASS)
        _side_rect(ctx, 0.51, dz1 - 0.02, WINDOW_LOW + 2, WINDOW_HIGH - 2, GLASS)
        line(ctx, iso(X1, 0.5, BOTTOM + 2), iso(X1, 0.5, WINDOW_HIGH + 1), P.shade(BODY, 0.4), 0.5)
    if segment == 1 and mark is not None:
        # The type mark on a white badge on the colour band of every car, clear of the door.
        ctx.save()
        _face_x(ctx, X1, 0.27, BOTTOM + 14.5)
        ctx.arc(0, 0, 6.4, 0, 6.2832)
        rgba(ctx, P.WHITE)
        ctx.fill()
        draw_mark(ctx, mark, 0, 0, 7.5, colour, y_up=True)
        ctx.restore()
    if segment == 0:
        _front(ctx, colour, mark, z1)
    # Roof details: a ridge line, and a cooling unit on the middle segment.
    line(ctx, iso(0.5, z0, ROOF), iso(0.5, z1, ROOF), P.shade(BODY, 0.22), 0.8)
    if segment == 1:
        box(ctx, 0.32, 0.3, 0.68, 0.7, ROOF, ROOF + 4, P.hex_rgb("#AEB5BF"))
    if segment == 2:
        for zz in (0.3, 0.55):
            line(ctx, iso(0.35, zz, ROOF + 0.5), iso(0.5, zz + 0.12, ROOF + 7), P.INK, 0.6)
            line(ctx, iso(0.65, zz, ROOF + 0.5), iso(0.5, zz + 0.12, ROOF + 7), P.INK, 0.6)
        line(ctx, iso(0.3, 0.67, ROOF + 7), iso(0.7, 0.67, ROOF + 7), P.INK, 0.8)


def _front(ctx, colour, mark, z):
    """The car end toward the viewer: windscreen, headlights, colour band and the type mark."""
    end = [iso(X0, z, BOTTOM), iso(X1, z, BOTTOM), iso(X1, z, ROOF), iso(X0, z, ROOF)]
    fill_poly(ctx, end, P.shade(BODY, 0.08))
    fill_poly(ctx, [iso(X0, z, BOTTOM + 10), iso(X1, z, BOTTOM + 10), iso(X1, z, BOTTOM + 19),
                    iso(X0, z, BOTTOM + 19)], colour)
    fill_poly(ctx, [iso(X0 + 0.06, z, WINDOW_LOW - 1), iso(X1 - 0.06, z, WINDOW_LOW - 1),
                    iso(X1 - 0.06, z, WINDOW_HIGH + 2), iso(X0 + 0.06, z, WINDOW_HIGH + 2)], GLASS)
    fill_poly(ctx, [iso(X0 + 0.08, z, WINDOW_LOW + 6), iso(X0 + 0.16, z, WINDOW_LOW + 6),
                    iso(X0 + 0.16, z, WINDOW_HIGH), iso(X0 + 0.08, z, WINDOW_HIGH)], P.WHITE, 0.2)
    for lx in (X0 + 0.1, X1 - 0.1):
        ctx.save()
        _face_z(ctx, lx, z, BOTTOM + 6)
        ctx.arc(0, 0, 1.8, 0, 6.2832)
        rgba(ctx, P.hex_rgb("#FFF4C2"))
        ctx.fill()
        ctx.restore()
    if mark is not None:
        ctx.save()
        _face_z(ctx, 0.5, z, BOTTOM + 14.5)
        ctx.arc(0, 0, 7.0, 0, 6.2832)
        rgba(ctx, P.WHITE)
        ctx.fill()
        draw_mark(ctx, mark, 0, 0, 8.5, colour, y_up=True)
        ctx.restore()
    line(ctx, end[0], end[1], P.shade(BODY, 0.45), 0.8)


def segment_pictures(kind, segment):
    out = {}
    for suffix, doors_open in (("upper", False), ("upper_open", True)):
        surf, ctx = picture(*UPPER)
        _car(ctx, kind, segment, doors_open)
        out[f"train{kind}_{segment}_{suffix}.png"] = surf
    surf, ctx = picture(*LOWER)
    # Overlap the upper picture by a point so the cut never shows a seam.
    ctx.rectangle(-40, CUT_Y + 1.0, 80, -40)
    ctx.clip()
    _car(ctx, kind, segment, False)
    out[f"train{kind}_{segment}_lower.png"] = surf
    return out


def frames():
    out = {}
    for kind in range(4):
        for segment in range(3):
            out.update(segment_pictures(kind, segment))
    return out
