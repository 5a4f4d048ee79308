"""Cairo helpers shared by every picture: surfaces, text in the game's font, marks, soft shading."""

import math
import os
import tempfile

import cairo

from palette import INK, WHITE, shade

FONT_FAMILY = "M PLUS 1 Black"


def use_font_file(font_path, cache_dir):
    """Points fontconfig at the game's font alone, so text looks the same on every machine.

    Must run before cairo first looks for a font.
    """
    os.makedirs(cache_dir, exist_ok=True)
    conf = os.path.join(cache_dir, "fonts.conf")
    with open(conf, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n<fontconfig>\n'
                f'  <dir>{os.path.dirname(os.path.abspath(font_path))}</dir>\n'
                f'  <cachedir>{os.path.abspath(cache_dir)}</cachedir>\n</fontconfig>\n')
    os.environ["FONTCONFIG_FILE"] = conf


def surface(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
    return s, cairo.Context(s)


def save(surf, path):
    """Writes a PNG; cairo adds no time stamp, so equal pictures give equal bytes."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    fd, tmp = tempfile.mkstemp(dir=os.path.dirname(path), suffix=".tmp")
    os.close(fd)
    surf.write_to_png(tmp)
    os.chmod(tmp, 0o644)
    os.replace(tmp, path)


def rgba(ctx, colour, alpha=1.0):
    ctx.set_source_rgba(colour[0], colour[1], colour[2], alpha)


def poly(ctx, points):
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def fill_poly(ctx, points, colour, alpha=1.0):
    poly(ctx, points)
    rgba(ctx, colour, alpha)
    ctx.fill()


def vertical_gradient(y0, y1, top, bottom, alpha=1.0):
    g = cairo.LinearGradient(0, y0, 0, y1)
    g.add_color_stop_rgba(0, top[0], top[1], top[2], alpha)
    g.add_color_stop_rgba(1, bottom[0], bottom[1], bottom[2], alpha)
    return g


def soft_shadow(ctx, cx, cy, rx, ry, alpha=0.28):
    """An elliptical contact shadow that fades out at its rim."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    g = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
    g.add_color_stop_rgba(0, 0.1, 0.12, 0.18, alpha)
    g.add_color_stop_rgba(0.65, 0.1, 0.12, 0.18, alpha * 0.7)
    g.add_color_stop_rgba(1, 0.1, 0.12, 0.18, 0)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.set_source(g)
    ctx.fill()
    ctx.restore()


def mark_path(ctx, kind, cx, cy, size, y_up=False):
    """The shape mark of a train type, centred at (cx, cy), about `size` across; the triangle
    points up on screen in y-down pictures and, with y_up, in y-up world pictures."""
    r = size / 2
    u = -1.0 if y_up else 1.0
    if kind == "circle":
        ctx.new_sub_path()
        ctx.arc(cx, cy, r * 0.92, 0, 2 * math.pi)
    elif kind == "triangle":
        poly(ctx, [(cx, cy - u * r * 1.02), (cx + r * 1.05, cy + u * r * 0.82),
                   (cx - r * 1.05, cy + u * r * 0.82)])
    elif kind == "square":
        ctx.rectangle(cx - r * 0.8, cy - r * 0.8, r * 1.6, r * 1.6)


def draw_mark(ctx, kind, cx, cy, size, colour=WHITE, outline=None, line=None, y_up=False):
    if kind is None:
        return
    mark_path(ctx, kind, cx, cy, size, y_up)
    if outline is not None:
        ctx.set_line_width(line or max(1.0, size * 0.18))
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        rgba(ctx, outline)
        ctx.stroke_preserve()
    rgba(ctx, colour)
    ctx.fill()


def _font(ctx, size):
    ctx.select_font_face(FONT_FAMILY, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    opts = cairo.FontOptions()
    opts.set_antialias(cairo.ANTIALIAS_GRAY)
    opts.set_hint_style(cairo.HINT_STYLE_NONE)
    opts.set_hint_metrics(cairo.HINT_METRICS_OFF)
    ctx.set_font_options(opts)


def text_extent(ctx, text, size):
    """(width, ascent-to-baseline height) of a one-line text."""
    ctx.save()
    _font(ctx, size)
    ext = ctx.text_extents(text)
    ctx.restore()
    return ext.x_advance, ext.height


def text(ctx, s, cx, cy, size, colour=WHITE, outline=INK, outline_width=None, max_width=None,
         shadow=True):
    """A centred, outlined line of text whose visual middle sits at (cx, cy)."""
    ctx.save()
    _font(ctx, size)
    ext = ctx.text_extents(s)
    scale = 1.0
    if max_width and ext.width > max_width:
        scale = max_width / ext.width
    ctx.translate(cx, cy)
    ctx.scale(scale, 1.0)
    x = -ext.x_bearing - ext.width / 2
    y = -ext.y_bearing - ext.height / 2
    width = outline_width if outline_width is not None else size * 0.16
    if shadow and outline is not None:
        ctx.move_to(x, y + size * 0.07)
        ctx.text_path(s)
        ctx.set_line_width(width * 2)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        rgba(ctx, shade(outline, 0.3), 0.45)
        ctx.stroke()
    ctx.move_to(x, y)
    ctx.text_path(s)
    if outline is not None and width > 0:
        ctx.set_line_width(width * 2)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        rgba(ctx, outline)
        ctx.stroke_preserve()
    rgba(ctx, colour)
    ctx.fill()
    ctx.restore()
