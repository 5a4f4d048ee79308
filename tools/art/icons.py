"""The program's icon: a white train head on the route map's station pin, over a dark panel with
the platform's yellow edge line, drawn in a 64 x 64 space so that one drawing serves every size
(and the scalable SVG)."""

import cairo

from canvas import rgba, rounded_rect, vertical_gradient
from maps import _train_front
import palette as P

SPACE = 64
PNG_SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)


def draw(ctx):
    rounded_rect(ctx, 2, 2, 60, 60, 13)
    ctx.set_source(vertical_gradient(2, 62, P.PANEL_LIGHT, P.PANEL))
    ctx.fill()
    # The platform edge the train stops at.
    ctx.rectangle(2, 47, 60, 4)
    rgba(ctx, P.SAFETY)
    ctx.fill()
    ctx.save()
    ctx.translate(32, 29)
    ctx.scale(1.55, 1.55)
    _train_front(ctx, 0, 0, P.ACCENT)
    ctx.restore()


def png(size):
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    ctx = cairo.Context(surf)
    ctx.scale(size / SPACE, size / SPACE)
    draw(ctx)
    return surf


def write_svg(path):
    surf = cairo.SVGSurface(path, SPACE, SPACE)
    surf.set_document_unit(cairo.SVGUnit.PX)
    draw(cairo.Context(surf))
    surf.finish()
