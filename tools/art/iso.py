"""Quarter-view drawing in station points (see GEOMETRY.md).

A picture is drawn around its anchor point A, which the game puts on the projected point of the
cell. In the "cell frame" used here, x and z run over the drawn diamond of the cell from 0 to 1
(A is its top vertex, x = 0, z = 0) and h is the height above the floor in points.
"""

import cairo

from canvas import fill_poly, rgba, surface
from palette import shade

HALF_W = 32.0   # half a diamond's width in points
HALF_H = 16.0   # half its height
PIXELS_PER_POINT = 2.0


def iso(x, z, h=0.0):
    """Screen point (y up) of a point of the cell frame."""
    return (HALF_W * (x - z), -HALF_H * (x + z) + h)


def picture(width_px, height_px, anchor):
    """A surface for a world picture and a context in points, origin at the anchor, y up."""
    surf, ctx = surface(width_px, height_px)
    ctx.translate(anchor[0] * width_px, (1 - anchor[1]) * height_px)
    ctx.scale(PIXELS_PER_POINT, -PIXELS_PER_POINT)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    return surf, ctx


def quad(x0, z0, x1, z1, h=0.0):
    """The four corners of a rectangle on the ground, in drawing order."""
    return [iso(x0, z0, h), iso(x1, z0, h), iso(x1, z1, h), iso(x0, z1, h)]


def box(ctx, x0, z0, x1, z1, h0, h1, colour, top=None, light=0.0):
    """A solid block; the top is lit, the +z face half lit, the +x face in shade."""
    left = shade(colour, 0.12 - light)
    right = shade(colour, 0.28 - light)
    fill_poly(ctx, [iso(x0, z1, h0), iso(x1, z1, h0), iso(x1, z1, h1), iso(x0, z1, h1)], left)
    fill_poly(ctx, [iso(x1, z0, h0), iso(x1, z1, h0), iso(x1, z1, h1), iso(x1, z0, h1)], right)
    fill_poly(ctx, quad(x0, z0, x1, z1, h1), top if top is not None else shade(colour, -0.12))


def line(ctx, a, b, colour, width, alpha=1.0):
    ctx.move_to(*a)
    ctx.line_to(*b)
    ctx.set_line_width(width)
    rgba(ctx, colour, alpha)
    ctx.stroke()
