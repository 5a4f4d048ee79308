"""Interface pictures in the 640 x 1136 design space (sizes in GEOMETRY.md).

Pictures the game shows at scale 0.5 (floor, quit and back buttons) are drawn at twice their
shown size; everything else at 1:1. Each entry of PICTURES is (folder, file name, maker).
"""

import math

import cairo

from canvas import draw_mark, fill_poly, poly, rgba, rounded_rect, soft_shadow, surface, text, vertical_gradient
import palette as P

NINE_SLICE_INSETS = (10, 10, 44, 44)      # x, y, width, height of the stretchable middle


def _panel(ctx, x, y, w, h, r, top, bottom, border=None, border_width=2.0, alpha=1.0):
    rounded_rect(ctx, x, y, w, h, r)
    ctx.set_source(vertical_gradient(y, y + h, top, bottom, alpha))
    ctx.fill_preserve()
    if border is not None:
        ctx.set_line_width(border_width)
        rgba(ctx, border)
        ctx.stroke()
    else:
        ctx.new_path()


def nine_slice(fill, border, highlight):
    """A 64 x 64 panel whose 10-pixel rim holds the rounded corners and whose middle is flat, so
    it stretches cleanly with the insets (10, 10, 44, 44)."""
    surf, ctx = surface(64, 64)
    rounded_rect(ctx, 1, 1, 62, 62, 9)
    rgba(ctx, border)
    ctx.fill()
    rounded_rect(ctx, 3, 3, 58, 58, 7)
    rgba(ctx, fill)
    ctx.fill()
    # A highlight inside the top rim only: it stretches sideways and stays on the rim.
    rounded_rect(ctx, 4, 4, 56, 5, 2.5)
    rgba(ctx, highlight, 0.55)
    ctx.fill()
    return surf


def dialog():
    return nine_slice(P.mix(P.PANEL, P.PANEL_LIGHT, 0.4), P.hex_rgb("#EAF1F8"), P.PANEL_LIGHT)


def button_green():
    return nine_slice(P.ACCENT, P.shade(P.ACCENT, 0.45), P.mix(P.ACCENT, P.WHITE, 0.55))


def score_panel():
    surf, ctx = surface(640, 64)
    ctx.rectangle(0, 0, 640, 64)
    ctx.set_source(vertical_gradient(0, 64, P.PANEL_LIGHT, P.PANEL, 0.92))
    ctx.fill()
    for x in (0, 300):
        _panel(ctx, x + 4, 8, 292 if x == 0 else 252, 48, 10, P.shade(P.PANEL, 0.25), P.shade(P.PANEL, 0.1),
               P.shade(P.PANEL_LIGHT, -0.2), 1.5)
    ctx.rectangle(0, 62, 640, 2)
    rgba(ctx, P.SAFETY)
    ctx.fill()
    return surf


def border_upper():
    """The band across the top of the screen: the game's name on a station-sign stripe."""
    surf, ctx = surface(640, 88)
    ctx.rectangle(0, 0, 640, 88)
    ctx.set_source(vertical_gradient(0, 88, P.PANEL, P.PANEL_LIGHT))
    ctx.fill()
    for i, colour in enumerate(P.TYPE_COLOURS[:3]):
        ctx.rectangle(i * 214, 80, 212, 8)
        rgba(ctx, colour)
        ctx.fill()
    text(ctx, "駅前  EKIMAE", 320, 42, 30, P.WHITE, P.INK, 3)
    return surf


def border_under():
    """The control strip, 300 points high: the floor buttons stand at its upper left, the slider
    (centre 130 points below its top edge) in its groove, which the game lays on it."""
    surf, ctx = surface(640, 300)
    ctx.rectangle(0, 0, 640, 300)
    ctx.set_source(vertical_gradient(0, 300, P.PANEL_LIGHT, P.shade(P.PANEL, 0.2)))
    ctx.fill()
    ctx.rectangle(0, 0, 640, 8)
    rgba(ctx, P.SAFETY)
    ctx.fill()
    for i in range(0, 660, 32):
        fill_poly(ctx, [(i, 0), (i + 14, 0), (i + 6, 8), (i - 8, 8)], P.INK, 0.85)
    # A rail-track trim along the bottom.
    ctx.rectangle(0, 270, 640, 30)
    rgba(ctx, P.shade(P.PANEL, 0.3))
    ctx.fill()
    for x in range(6, 640, 24):
        ctx.rectangle(x, 276, 12, 18)
    rgba(ctx, P.shade(P.SLEEPER, 0.1))
    ctx.fill()
    for y in (280, 288):
        ctx.rectangle(0, y, 640, 3)
    rgba(ctx, P.RAIL)
    ctx.fill()
    return surf


def slider_groove():
    """The shallow groove the game's slider stands in, 624 x 84, centred 138 points below the top
    of the control strip; only the game has it, so the title and the route map show no empty panel."""
    surf, ctx = surface(624, 84)
    _panel(ctx, 0, 0, 624, 84, 22, P.shade(P.PANEL_LIGHT, 0.18), P.shade(P.PANEL_LIGHT, 0.08),
           P.shade(P.PANEL_LIGHT, -0.12), 1.5)
    return surf


def round_button(size, pressed, icon):
    surf, ctx = surface(size, size)
    c = size / 2
    r = size / 2 - 4
    drop = 4 if pressed else 0
    ctx.arc(c, c + 4, r, 0, 2 * math.pi)
    rgba(ctx, P.shade(P.PANEL, 0.5), 0.6)
    ctx.fill()
    ctx.arc(c, c + drop, r, 0, 2 * math.pi)
    base = P.shade(P.PANEL_LIGHT, 0.25) if pressed else P.PANEL_LIGHT
    ctx.set_source(vertical_gradient(c - r, c + r, P.shade(base, -0.25), base))
    ctx.fill_preserve()
    ctx.set_line_width(4)
    rgba(ctx, P.WHITE)
    ctx.stroke()
    ctx.save()
    ctx.translate(c, c + drop)
    icon(ctx, r)
    ctx.restore()
    return surf


def _arrow(up):
    def draw(ctx, r):
        s = -1 if up else 1
        # Two floors and an arrow: stacked slabs with the arrow pointing up or down.
        for i, dy in enumerate((-0.28, 0.28)):
            fill_poly(ctx, [(-0.55 * r, dy * r), (0, (dy - 0.2) * r), (0.55 * r, dy * r), (0, (dy + 0.2) * r)],
                      P.WHITE if (i == 0) == up else P.shade(P.WHITE, 0.35))
        poly(ctx, [(0.58 * r, s * 0.62 * r), (0.88 * r, s * 0.22 * r), (0.28 * r, s * 0.22 * r)])
        rgba(ctx, P.SAFETY)
        ctx.fill()
    return draw


def _door(ctx, r):
    """Leaving: an open door in its frame and an arrow walking out of it, far from the pause sign."""
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_width(0.12 * r)
    ctx.rectangle(-0.58 * r, -0.56 * r, 0.62 * r, 1.12 * r)
    rgba(ctx, P.WHITE)
    ctx.stroke()
    # The door swung inwards: a leaf narrowed by perspective, hinged on the frame's left side.
    fill_poly(ctx, [(-0.58 * r, -0.56 * r), (-0.2 * r, -0.44 * r), (-0.2 * r, 0.68 * r), (-0.58 * r, 0.56 * r)], P.WHITE)
    ctx.arc(-0.28 * r, 0.08 * r, 0.06 * r, 0, 2 * math.pi)
    rgba(ctx, P.PANEL)
    ctx.fill()
    poly(ctx, [(0.86 * r, 0.0), (0.5 * r, -0.34 * r), (0.5 * r, -0.13 * r), (0.1 * r, -0.13 * r), (0.1 * r, 0.13 * r),
               (0.5 * r, 0.13 * r), (0.5 * r, 0.34 * r)])
    rgba(ctx, P.SAFETY)
    ctx.fill()


def _cross(ctx, r):
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(0.22 * r)
    for a, b in (((-0.38, -0.38), (0.38, 0.38)), ((0.38, -0.38), (-0.38, 0.38))):
        ctx.move_to(a[0] * r, a[1] * r)
        ctx.line_to(b[0] * r, b[1] * r)
    rgba(ctx, P.WHITE)
    ctx.stroke()


def back_button(pressed):
    surf, ctx = surface(128, 96)
    drop = 4 if pressed else 0
    _panel(ctx, 4, 10, 120, 80, 22, P.shade(P.PANEL, 0.5), P.shade(P.PANEL, 0.5), alpha=0.6)
    base = P.shade(P.PANEL_LIGHT, 0.25) if pressed else P.PANEL_LIGHT
    _panel(ctx, 4, 6 + drop, 120, 80, 22, P.shade(base, -0.25), base, P.WHITE, 4)
    poly(ctx, [(30, 46 + drop), (62, 22 + drop), (62, 36 + drop), (98, 36 + drop), (98, 56 + drop),
               (62, 56 + drop), (62, 70 + drop)])
    rgba(ctx, P.WHITE)
    ctx.fill()
    return surf


def wide_button(w, h, label, colour, pressed, size, sub=None, mark=None):
    surf, ctx = surface(w, h)
    drop = 4 if pressed else 0
    _panel(ctx, 3, 7, w - 6, h - 10, h * 0.3, P.shade(colour, 0.55), P.shade(colour, 0.55), alpha=0.7)
    base = P.shade(colour, 0.18) if pressed else colour
    _panel(ctx, 3, 3 + drop, w - 6, h - 10, h * 0.3, P.shade(base, -0.22), P.shade(base, 0.08), P.WHITE, 3)
    rounded_rect(ctx, 12, 8 + drop, w - 24, (h - 10) * 0.32, h * 0.15)
    rgba(ctx, P.WHITE, 0.22)
    ctx.fill()
    left = 0
    if mark:
        draw_mark(ctx, mark, 40, h / 2 - 2 + drop, h * 0.42, P.WHITE, P.shade(colour, 0.4), 3)
        left = 30
    if sub:
        # The level in a light badge on the left, the name in the rest of the button.
        rounded_rect(ctx, 14, 12 + drop, 128, h - 28, (h - 28) / 2)
        rgba(ctx, P.WHITE)
        ctx.fill()
        text(ctx, sub, 78, h / 2 - 2 + drop, size * 0.72, P.shade(colour, 0.15), None, 0, max_width=112,
             shadow=False)
        text(ctx, label, (w + 142) / 2, h / 2 - 2 + drop, size, P.WHITE, P.shade(colour, 0.55), size * 0.12,
             max_width=w - 180)
    else:
        text(ctx, label, w / 2 + left / 2, h / 2 - 2 + drop, size, P.WHITE, P.shade(colour, 0.55), size * 0.12,
             max_width=w - 60 - left)
    return surf


def slider_bar():
    """The bar under the fill bars: 564 x 20, a 2-point rim round the 560 x 16 fill area; the part
    no fill covers is the share of no train, drawn in a neutral hatch."""
    surf, ctx = surface(564, 20)
    rounded_rect(ctx, 0, 0, 564, 20, 10)
    rgba(ctx, P.WHITE)
    ctx.fill()
    rounded_rect(ctx, 2, 2, 560, 16, 8)
    rgba(ctx, P.shade(P.PANEL, 0.1))
    ctx.fill()
    ctx.save()
    rounded_rect(ctx, 2, 2, 560, 16, 8)
    ctx.clip()
    for x in range(-20, 580, 12):
        fill_poly(ctx, [(x, 18), (x + 5, 18), (x + 15, 2), (x + 10, 2)], P.PANEL_LIGHT)
    ctx.restore()
    return surf


def slider_fill(kind):
    """A 560 x 16 fill; the game stretches it sideways, so it changes only from top to bottom."""
    surf, ctx = surface(560, 16)
    colour = P.TYPE_COLOURS[kind]
    ctx.rectangle(0, 0, 560, 16)
    ctx.set_source(vertical_gradient(0, 16, P.mix(colour, P.WHITE, 0.3), P.shade(colour, 0.12)))
    ctx.fill()
    ctx.rectangle(0, 3, 560, 2)
    rgba(ctx, P.WHITE, 0.45)
    ctx.fill()
    return surf


def trim_handle(kind):
    """A 64 x 64 handle; its number is written at (32, 32) by the game, the type mark sits on a tab
    at the top, and a pointer below marks the exact boundary on the bar."""
    surf, ctx = surface(64, 64)
    colour = P.TYPE_COLOURS[kind]
    soft_shadow(ctx, 32, 58, 20, 5, 0.35)
    fill_poly(ctx, [(26, 52), (38, 52), (32, 63)], P.WHITE)
    ctx.arc(32, 32, 23, 0, 2 * math.pi)
    ctx.set_source(vertical_gradient(9, 55, P.mix(colour, P.WHITE, 0.25), P.shade(colour, 0.2)))
    ctx.fill_preserve()
    ctx.set_line_width(3.5)
    rgba(ctx, P.WHITE)
    ctx.stroke()
    ctx.arc(50, 12, 11, 0, 2 * math.pi)
    rgba(ctx, P.WHITE)
    ctx.fill()
    draw_mark(ctx, P.TYPE_MARKS[kind], 50, 12.5, 12, colour)
    return surf


def bar_mark(kind):
    """The type's shape mark that stands on its segment of the slider bar, so that the shares read
    without colour: white with a dark rim, 16 x 16."""
    surf, ctx = surface(16, 16)
    draw_mark(ctx, P.TYPE_MARKS[kind], 8, 8.5, 11, P.WHITE, outline=P.shade(P.TYPE_COLOURS[kind], 0.45), line=2.2)
    return surf


def gauge(width, height, colour, rim=None):
    surf, ctx = surface(width, height)
    rounded_rect(ctx, 0, 0, width, height, height / 2)
    rgba(ctx, colour)
    ctx.fill()
    if rim is not None:
        rounded_rect(ctx, 0.5, 0.5, width - 1, height - 1, height / 2 - 0.5)
        ctx.set_line_width(1)
        rgba(ctx, rim)
        ctx.stroke()
    return surf


def value_bar():
    surf, ctx = surface(38, 6)
    ctx.rectangle(0, 0, 38, 6)
    ctx.set_source(vertical_gradient(0, 6, P.hex_rgb("#9BF0B8"), P.ACCENT))
    ctx.fill()
    return surf


def wood_board():
    """The legend list's header board, 600 x 170, bottom centre at (320, 770)."""
    surf, ctx = surface(600, 170)
    _panel(ctx, 2, 8, 596, 160, 24, P.WOOD_DARK, P.WOOD_DARK, alpha=0.6)
    _panel(ctx, 2, 2, 596, 160, 24, P.WOOD_LIGHT, P.WOOD, P.WOOD_DARK, 4)
    for y in (40, 78, 116):
        ctx.move_to(20, y)
        ctx.curve_to(200, y - 6, 400, y + 6, 580, y - 2)
        ctx.set_line_width(2)
        rgba(ctx, P.WOOD_DARK, 0.35)
        ctx.stroke()
    for x in (22, 578):
        ctx.arc(x, 22, 5, 0, 2 * math.pi)
        rgba(ctx, P.WOOD_DARK)
        ctx.fill()
    return surf


def wood_row():
    """One 600 x 48 row of the legend table."""
    surf, ctx = surface(600, 48)
    _panel(ctx, 4, 3, 592, 42, 12, P.WOOD_LIGHT, P.mix(P.WOOD_LIGHT, P.WOOD, 0.6), P.WOOD_DARK, 2)
    # Column rules between rank (x 50), name (x 280) and score (x 530).
    for x in (262, 518):
        ctx.move_to(x, 10)
        ctx.line_to(x, 38)
    ctx.set_line_width(2)
    rgba(ctx, P.WOOD_DARK, 0.4)
    ctx.stroke()
    return surf


def wood_table():
    """The dark wood behind the legend list's rows, 600 x 424 with its bottom left at (20, 348):
    nothing of the title shows between the rows."""
    surf, ctx = surface(600, 424)
    _panel(ctx, 0, 0, 600, 424, 14, P.shade(P.WOOD_DARK, 0.1), P.shade(P.WOOD_DARK, 0.3), P.shade(P.WOOD_DARK, 0.45), 3)
    return surf


def legend_tab(chosen):
    """A station tab on top of the legend board, 168 x 56: rounded above, open below where it
    meets the board. The chosen one is the board's own light wood with a yellow bar; the others
    are darker, set back."""
    surf, ctx = surface(168, 56)
    top = 0 if chosen else 8
    r = 16
    ctx.move_to(2, 56)
    ctx.line_to(2, top + r)
    ctx.arc(2 + r, top + r, r, math.pi, 1.5 * math.pi)
    ctx.line_to(166 - r, top)
    ctx.arc(166 - r, top + r, r, 1.5 * math.pi, 2 * math.pi)
    ctx.line_to(166, 56)
    ctx.close_path()
    if chosen:
        ctx.set_source(vertical_gradient(top, 56, P.mix(P.WOOD_LIGHT, P.WHITE, 0.15), P.WOOD_LIGHT))
    else:
        ctx.set_source(vertical_gradient(top, 56, P.WOOD, P.WOOD_DARK))
    ctx.fill_preserve()
    ctx.set_line_width(3)
    rgba(ctx, P.WOOD_DARK if chosen else P.shade(P.WOOD_DARK, 0.35))
    ctx.stroke()
    if chosen:
        rounded_rect(ctx, 22, top + 6, 124, 6, 3)
        rgba(ctx, P.SAFETY)
        ctx.fill()
    return surf


def telop_banner(w, h, main, sub, colour, main_size, sub_size):
    surf, ctx = surface(w, h)
    band = h * 0.62
    y0 = (h - band) / 2
    fill_poly(ctx, [(30, y0), (w, y0), (w - 30, y0 + band), (0, y0 + band)], P.shade(colour, 0.45), 0.92)
    fill_poly(ctx, [(30, y0), (w, y0), (w - 6, y0 + 8), (24, y0 + 8)], P.mix(colour, P.WHITE, 0.3))
    fill_poly(ctx, [(6, y0 + band - 8), (w - 24, y0 + band - 8), (w - 30, y0 + band), (0, y0 + band)], colour)
    text(ctx, main, w / 2, h * 0.44, main_size, P.WHITE, P.shade(colour, 0.55), main_size * 0.1, max_width=w - 80)
    text(ctx, sub, w / 2, h * 0.74, sub_size, P.mix(colour, P.WHITE, 0.6), P.shade(colour, 0.6), sub_size * 0.12)
    return surf


def telop_word(w, h, word, colour, size, stars=0):
    surf, ctx = surface(w, h)
    for i in range(stars):
        x = w / 2 + (i - (stars - 1) / 2) * 26
        _star(ctx, x, 12, 9, P.SAFETY)
    text(ctx, word, w / 2, h * 0.62, size, P.WHITE, colour, size * 0.14, max_width=w - 8)
    return surf


def _star(ctx, cx, cy, r, colour):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    poly(ctx, pts)
    ctx.set_line_width(2)
    rgba(ctx, P.INK)
    ctx.stroke_preserve()
    rgba(ctx, colour)
    ctx.fill()


def _badge(rim):
    """A round white badge, 128 x 128, for the marks over passengers."""
    surf, ctx = surface(128, 128)
    ctx.arc(64, 64, 56, 0, 2 * math.pi)
    rgba(ctx, P.WHITE)
    ctx.fill_preserve()
    ctx.set_line_width(6)
    rgba(ctx, rim)
    ctx.stroke()
    return surf, ctx


def telop_angry():
    """The anger mark over a quarrelling pair, shown at about a quarter of its size."""
    surf, ctx = _badge(P.DANGER)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(12)
    for a in range(4):
        ctx.save()
        ctx.translate(64, 64)
        ctx.rotate(a * math.pi / 2 + math.pi / 4)
        ctx.move_to(10, -26)
        ctx.curve_to(10, -10, 10, -10, 26, -10)
        ctx.restore()
    rgba(ctx, P.DANGER)
    ctx.stroke()
    return surf


def telop_slip():
    """The dizzy mark over a fallen passenger: a swirl of stars."""
    surf, ctx = _badge(P.CROWD_LEVELS[1])
    ctx.set_line_width(7)
    ctx.arc(64, 70, 30, math.pi * 0.9, math.pi * 2.3)
    rgba(ctx, P.shade(P.CROWD_LEVELS[1], 0.3))
    ctx.stroke()
    for (x, y, r) in ((34, 40, 16), (90, 38, 13), (70, 92, 12)):
        _star(ctx, x, y, r, P.SAFETY)
    return surf


def start_back():
    """The band behind the station name at the start of a game (640 x 200, centred)."""
    surf, ctx = surface(640, 200)
    ctx.rectangle(0, 30, 640, 140)
    ctx.set_source(vertical_gradient(30, 170, P.PANEL_LIGHT, P.PANEL, 0.9))
    ctx.fill()
    for y, colour in ((30, P.SAFETY), (164, P.SAFETY)):
        ctx.rectangle(0, y, 640, 6)
        rgba(ctx, colour)
        ctx.fill()
    text(ctx, "つぎの駅  NEXT STATION", 320, 56, 20, P.mix(P.SAFETY, P.WHITE, 0.3), P.PANEL, 3)
    return surf


def title_telop():
    """The title caption, 600 x 320, centred at (320, 766)."""
    surf, ctx = surface(600, 320)
    _panel(ctx, 20, 40, 560, 250, 40, P.shade(P.PANEL, 0.4), P.shade(P.PANEL, 0.4), alpha=0.45)
    _panel(ctx, 20, 30, 560, 250, 40, P.mix(P.PANEL_LIGHT, P.WHITE, 0.1), P.PANEL, P.WHITE, 6)
    # A station name board: the name, the line colours and the neighbouring stations.
    for i, colour in enumerate(P.TYPE_COLOURS[:3]):
        ctx.rectangle(44 + i * 172, 212, 168, 14)
        rgba(ctx, colour)
        ctx.fill()
    text(ctx, "駅前", 300, 118, 118, P.WHITE, P.INK, 12)
    text(ctx, "EKIMAE", 300, 190, 40, P.SAFETY, P.INK, 5)
    text(ctx, "乗客を同じ色の電車へ ・ MATCH THE COLOURS", 300, 254, 19, P.WHITE, P.INK, 3)
    return surf


def _paste(ctx, pic, x, y, scale=1.0, flip=False):
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(-scale if flip else scale, scale)
    if flip:
        ctx.translate(-pic.get_width(), 0)
    ctx.set_source_surface(pic, 0, 0)
    ctx.get_source().set_filter(cairo.FILTER_GOOD)
    ctx.paint()
    ctx.restore()


def _tutorial_frame():
    surf, ctx = surface(560, 560)
    _panel(ctx, 6, 12, 548, 542, 36, P.shade(P.PANEL, 0.5), P.shade(P.PANEL, 0.5), alpha=0.5)
    _panel(ctx, 6, 6, 548, 542, 36, P.hex_rgb("#F7F4EC"), P.hex_rgb("#E9E3D6"), P.PANEL, 6)
    return surf, ctx


def _arrow_shape(ctx, x0, y0, x1, y1, colour, width=8):
    ang = math.atan2(y1 - y0, x1 - x0)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.move_to(x0, y0)
    ctx.line_to(x1 - math.cos(ang) * 12, y1 - math.sin(ang) * 12)
    ctx.set_line_width(width)
    rgba(ctx, colour)
    ctx.stroke()
    poly(ctx, [(x1, y1), (x1 - math.cos(ang - 0.5) * 22, y1 - math.sin(ang - 0.5) * 22),
               (x1 - math.cos(ang + 0.5) * 22, y1 - math.sin(ang + 0.5) * 22)])
    ctx.fill()


def tutorial_slider(train_front):
    """Drag the handles: a wider share of a colour brings more trains of that colour."""
    surf, ctx = _tutorial_frame()
    shares = (0.5, 0.25, 0.15)
    x, y, w = 40, 96, 480
    rounded_rect(ctx, x - 5, y - 5, w + 10, 46, 23)
    rgba(ctx, P.PANEL)
    ctx.fill()
    # The empty end of the bar: the share of no train.
    ctx.save()
    rounded_rect(ctx, x, y, w, 36, 18)
    ctx.clip()
    for xx in range(x, x + w + 40, 14):
        fill_poly(ctx, [(xx, y + 36), (xx + 6, y + 36), (xx + 20, y), (xx + 14, y)], P.PANEL_LIGHT)
    left = x
    for i, share in enumerate(shares):
        ww = w * share
        ctx.rectangle(left, y, ww, 36)
        rgba(ctx, P.TYPE_COLOURS[i])
        ctx.fill()
        draw_mark(ctx, P.TYPE_MARKS[i], left + ww / 2, y + 18, 20, P.WHITE)
        left += ww
    ctx.restore()
    left = x
    for i, share in enumerate(shares):
        ww = w * share
        text(ctx, f"{int(share * 100)}%", left + ww / 2, y + 70, 28, P.TYPE_COLOURS[i], P.INK, 4)
        left += ww
        ctx.arc(left, y + 18, 15, 0, 2 * math.pi)
        rgba(ctx, P.WHITE)
        ctx.fill_preserve()
        ctx.set_line_width(5)
        rgba(ctx, P.shade(P.TYPE_COLOURS[i], 0.2))
        ctx.stroke()
    # Dragging the first handle to the right widens the first share.
    hx = x + w * shares[0]
    ctx.arc(hx, y - 34, 12, 0, 2 * math.pi)
    rgba(ctx, P.SAFETY)
    ctx.fill()
    _arrow_shape(ctx, hx + 14, y - 34, hx + 90, y - 34, P.INK, 7)
    # Trains come in the same proportion: four, two, one.
    for i, n in enumerate((4, 2, 1)):
        yy = 210 + i * 112
        rounded_rect(ctx, 28, yy - 6, 504, 102, 18)
        rgba(ctx, P.mix(P.TYPE_COLOURS[i], P.WHITE, 0.82))
        ctx.fill()
        draw_mark(ctx, P.TYPE_MARKS[i], 66, yy + 45, 40, P.TYPE_COLOURS[i], P.INK, 4)
        for k in range(n):
            _paste(ctx, train_front(i), 112 + k * 100, yy - 4, 0.62)
    return surf


def tutorial_boarding(passenger, train_front):
    """Passengers board the train of their clothes' colour and shape, and no other."""
    surf, ctx = _tutorial_frame()
    for i in range(3):
        yy = 28 + i * 172
        rounded_rect(ctx, 28, yy + 4, 504, 150, 22)
        rgba(ctx, P.mix(P.TYPE_COLOURS[i], P.WHITE, 0.82))
        ctx.fill()
        _paste(ctx, passenger(i, "ld", 0), 36, yy + 8, 1.5)
        _paste(ctx, passenger(i + 4, "ld", 2), 104, yy + 8, 1.5)
        _arrow_shape(ctx, 222, yy + 80, 300, yy + 80, P.INK, 9)
        _paste(ctx, train_front(i), 300, yy - 2, 0.92)
        ctx.arc(482, yy + 80, 26, 0, 2 * math.pi)
        rgba(ctx, P.ACCENT)
        ctx.fill()
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_line_width(7)
        ctx.move_to(470, yy + 80)
        ctx.line_to(479, yy + 90)
        ctx.line_to(495, yy + 68)
        rgba(ctx, P.WHITE)
        ctx.stroke()
    return surf


def pictures(passenger, train_front):
    """Every interface picture: (folder, file name, surface)."""
    out = [
        ("ui", "dialog.png", dialog()),
        ("MenuButton", "button_green.png", button_green()),
        ("ui", "score2.png", score_panel()),
        ("ui", "border_upper.png", border_upper()),
        ("ui", "border_under.png", border_under()),
        ("ui", "wood.png", wood_board()),
        ("ui", "wood_sprite.png", wood_row()),
        ("ui", "wood_table.png", wood_table()),
        ("MenuButton", "legend_tab.png", legend_tab(False)),
        ("MenuButton", "legend_tab_chosen.png", legend_tab(True)),
        ("ui", "tutorial0.png", tutorial_slider(train_front)),
        ("ui", "tutorial1.png", tutorial_boarding(passenger, train_front)),
        ("slider", "bar.png", slider_bar()),
        ("slider", "slider_groove.png", slider_groove()),
        ("effect", "bar_base.png", gauge(40, 8, P.shade(P.PANEL, 0.2), P.WHITE)),
        ("effect", "bar_value.png", value_bar()),
        ("telop", "telop_angry.png", telop_angry()),
        ("telop", "telop_slip.png", telop_slip()),
        ("telop", "telop_rush.png", telop_banner(600, 220, "ラッシュアワー！", "RUSH HOUR", P.DANGER, 64, 30)),
        ("telop", "telop_failed.png", telop_banner(600, 220, "ゲームオーバー", "GAME OVER", P.PANEL_LIGHT, 64, 30)),
        ("telop", "telop_quit.png", telop_banner(600, 220, "中断しました", "GAME QUIT", P.ACCENT, 64, 30)),
        ("telop", "telop_result0.png", telop_word(180, 64, "GOOD!", P.TYPE_COLOURS[0], 32, 1)),
        ("telop", "telop_result1.png", telop_word(200, 64, "GREAT!", P.shade(P.ACCENT, 0.2), 34, 2)),
        ("telop", "telop_result2.png", telop_word(220, 64, "FEVER!!", P.DANGER, 36, 3)),
        ("telop", "start_back.png", start_back()),
        ("telop", "title_telop.png", title_telop()),
    ]
    for i in range(3):
        out.append(("slider", f"bar{i}.png", slider_fill(i)))
        out.append(("slider", f"trim{i}.png", trim_handle(i)))
        out.append(("slider", f"bar_mark{i}.png", bar_mark(i)))
    for pressed in (False, True):
        sel = "_select" if pressed else ""
        out.append(("MenuButton", f"btn_upper{sel}.png", round_button(88, pressed, _arrow(True))))
        out.append(("MenuButton", f"btn_lower{sel}.png", round_button(88, pressed, _arrow(False))))
        out.append(("MenuButton", f"btn_setting{sel}.png", round_button(88, pressed, _door)))
        out.append(("MenuButton", f"btn_close{sel}.png", round_button(60, pressed, _cross)))
        out.append(("MenuButton", f"btn_back{sel}.png", back_button(pressed)))
        for name, ja, en, colour in (("button_start", "スタート", "START", P.ACCENT),
                                     ("button_legend", "レジェンド", "LEGENDS", P.WOOD)):
            out.append(("MenuButton", f"{name}{sel}.png", wide_button(360, 100, ja, colour, pressed, 44)))
            out.append(("MenuButton", f"{name}{sel}_en.png", wide_button(360, 100, en, colour, pressed, 44)))
    # Difficulty colours stay clear of the train colours, so no button reads as a train type.
    stations = (("初級", "高尾駅", "EASY", "TAKAO", P.ACCENT),
                ("中級", "中野駅", "NORMAL", "NAKANO", P.hex_rgb("#7A5BC7")),
                ("上級", "渋谷駅", "HARD", "SHIBUYA", P.hex_rgb("#3D4B66")))
    for i, (lv_ja, name_ja, lv_en, name_en, colour) in enumerate(stations):
        out.append(("MenuButton", f"button{i}.png", wide_button(440, 76, name_ja, colour, False, 34, lv_ja)))
        out.append(("MenuButton", f"button{i}_en.png", wide_button(440, 76, name_en, colour, False, 34, lv_en)))
    return out
