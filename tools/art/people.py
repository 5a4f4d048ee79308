"""Passenger frames "chara%d_%s%d.png": colours 0-7, facings "ld" and "lu", frames 0-4.

Frame 0 stands, 1-3 walk (played 1, 2, 1, 3), 4 is a fall. Colours c and c + 4 are two looks of
the same train type: a jacket and trousers, or a dress with long hair. The chest (front) or back
carries the type's shape mark. Pictures are 80 x 104 pixels, anchor (0.5, 0.75); the feet stand
16 points below the anchor, on the middle of the drawn floor tile.
"""

import math

import cairo

from canvas import draw_mark, rgba, rounded_rect, soft_shadow
from iso import picture
import palette as P

SIZE = (80, 104)
ANCHOR = (0.5, 0.75)
FEET_Y = -16.0

SKIN = P.hex_rgb("#F6CFAE")
HAIR = [P.hex_rgb("#3B2E2A"), P.hex_rgb("#6A4A32"), P.hex_rgb("#2A2F3A"), P.hex_rgb("#8C5A3C")]
TROUSERS = P.hex_rgb("#34405A")
SHOE = P.hex_rgb("#2B2B33")
OUTLINE = P.shade(P.INK, 0.1)


def _stroke_fill(ctx, fill, width=0.7):
    rgba(ctx, OUTLINE)
    ctx.set_line_width(width)
    ctx.stroke_preserve()
    rgba(ctx, fill)
    ctx.fill()


def _capsule(ctx, a, b, r, fill):
    ctx.move_to(*a)
    ctx.line_to(*b)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(2 * r + 1.4)
    rgba(ctx, OUTLINE)
    ctx.stroke_preserve()
    ctx.set_line_width(2 * r)
    rgba(ctx, fill)
    ctx.stroke()


def _pose(frame):
    """(left leg shift, right leg shift, arm swing, body bob) for a frame; shifts along the
    facing, positive = forward."""
    return {0: (0.0, 0.0, 0.0, 0.0),
            1: (0.6, -0.6, 0.3, 0.0),
            2: (2.6, -2.2, 1.0, -0.6),
            3: (-2.2, 2.6, -1.0, -0.6)}[frame]


def _body_path(ctx, dress, hip_y):
    if dress:
        ctx.move_to(-4.4, hip_y + 9.5)
        ctx.line_to(4.4, hip_y + 9.5)
        ctx.line_to(6.6, hip_y - 2.6)
        ctx.line_to(-6.6, hip_y - 2.6)
        ctx.close_path()
    else:
        rounded_rect(ctx, -5.2, hip_y - 1.0, 10.4, 10.8, 2.6)


def _figure(ctx, colour, look, facing, frame):
    """The upright figure, feet at (0, FEET_Y), facing toward -x (drawn facing left)."""
    clothes = P.TYPE_COLOURS[colour % 4]
    mark = P.TYPE_MARKS[colour % 4]
    dress = look == 1
    top = P.mix(clothes, P.WHITE, 0.18) if dress else clothes
    hair = HAIR[(colour + 2 * look) % 4]
    front = facing == "ld"
    # "Forward" on screen: down-left for ld, up-left for lu.
    fwd = (-0.8, -0.45) if front else (-0.8, 0.45)
    lf, rf, swing, bob = _pose(frame)
    hip_y = FEET_Y + 8.4 + bob

    # Legs: the far leg first. Each foot moves along the facing.
    for side, shift in ((1, rf), (-1, lf)):
        fx = side * 2.2 + fwd[0] * shift
        fy = FEET_Y + 0.6 + fwd[1] * shift
        _capsule(ctx, (side * 2.0, hip_y), (fx, fy + 1.2), 1.5, SKIN if dress else TROUSERS)
        ctx.save()
        ctx.translate(fx - 0.6, fy + 0.4)
        ctx.scale(1.0, 0.6)
        ctx.arc(0, 0, 2.0, 0, 2 * math.pi)
        ctx.restore()
        _stroke_fill(ctx, SHOE, 0.5)

    # Far arm behind the body.
    _capsule(ctx, (4.6, hip_y + 7.5), (5.6 - swing * 1.4, hip_y + 1.8), 1.3, P.shade(top, 0.12))

    # Body: a jacket, or a dress that flares toward the hem; soft shade on its right (+x) side.
    _body_path(ctx, dress, hip_y)
    _stroke_fill(ctx, top)
    g = cairo.LinearGradient(-6, 0, 6, 0)
    g.add_color_stop_rgba(0.45, 0, 0, 0, 0)
    g.add_color_stop_rgba(1, 0, 0, 0, 0.22)
    _body_path(ctx, dress, hip_y)
    ctx.set_source(g)
    ctx.fill()
    if not dress:
        # Collar: a white shirt triangle on the front, a plain seam on the back.
        if front:
            ctx.move_to(-2.4, hip_y + 9.6)
            ctx.line_to(0.6, hip_y + 6.0)
            ctx.line_to(2.0, hip_y + 9.6)
            ctx.close_path()
            rgba(ctx, P.WHITE)
            ctx.fill()
    draw_mark(ctx, mark, -0.4 if front else 0.4, hip_y + 3.8, 6.2, P.WHITE, outline=P.shade(top, 0.35),
              line=0.8, y_up=True)

    # Head.
    head_y = hip_y + 14.2
    ctx.arc(0, head_y, 5.4, 0, 2 * math.pi)
    _stroke_fill(ctx, SKIN)
    if front:
        # Hair cap toward the back of the head, face turned left.
        ctx.save()
        ctx.arc(0, head_y, 5.4, 0, 2 * math.pi)
        ctx.clip()
        ctx.move_to(-6, head_y + 1.6)
        ctx.curve_to(-3, head_y + 4.2, 2, head_y + 2.6, 6, head_y - 3.5)
        ctx.line_to(6, head_y + 6)
        ctx.line_to(-6, head_y + 6)
        ctx.close_path()
        rgba(ctx, hair)
        ctx.fill()
        ctx.restore()
        for ex in (-3.4, -0.6):
            ctx.arc(ex, head_y - 0.4, 0.75, 0, 2 * math.pi)
            rgba(ctx, P.INK)
            ctx.fill()
        ctx.arc(-3.8, head_y - 2.2, 0.9, 0, 2 * math.pi)
        rgba(ctx, P.hex_rgb("#F39A9A"), 0.6)
        ctx.fill()
    else:
        ctx.save()
        ctx.arc(0, head_y, 5.4, 0, 2 * math.pi)
        ctx.clip()
        ctx.rectangle(-6, head_y - 2.6, 12, 9)
        rgba(ctx, hair)
        ctx.fill()
        ctx.restore()
    if dress:
        # Long hair falling to the shoulders, on the back of the head.
        ctx.move_to(2.2, head_y + 2)
        ctx.curve_to(6.6, head_y + 1, 6.8, head_y - 5, 5.4, head_y - 7.4)
        ctx.line_to(2.0, head_y - 6.0)
        ctx.close_path()
        _stroke_fill(ctx, hair, 0.5)
    # Highlight on the hair.
    ctx.arc(-1.2, head_y + 3.2, 1.3, 0, 2 * math.pi)
    rgba(ctx, P.WHITE, 0.25)
    ctx.fill()

    # Near arm in front of the body.
    _capsule(ctx, (-4.6, hip_y + 7.5), (-5.6 + swing * 1.6, hip_y + 1.8), 1.3, top)


def passenger(colour, facing, frame):
    surf, ctx = picture(*SIZE, ANCHOR)
    look = 1 if colour >= 4 else 0
    if frame == 4:
        # A fall: the body tips backward around the feet, arms up, a small dust puff.
        soft_shadow(ctx, 0.0, FEET_Y - 0.5, 13.0, 3.8, 0.3)
        ctx.save()
        ctx.translate(0, FEET_Y + 5.0)
        ctx.rotate(-1.3 if facing == "ld" else -1.15)
        ctx.translate(0, -(FEET_Y + 14.0))
        _figure(ctx, colour, look, facing, 2)
        ctx.restore()
        for i, (dx, dy, r) in enumerate(((-12, -15, 1.8), (-14.5, -12.5, 1.3), (-10, -12.5, 1.1))):
            ctx.arc(dx, dy, r, 0, 2 * math.pi)
            rgba(ctx, P.WHITE, 0.8 - 0.15 * i)
            ctx.fill()
        return surf
    soft_shadow(ctx, 0.0, FEET_Y, 7.5, 3.0)
    _figure(ctx, colour, look, facing, frame)
    return surf


def frames():
    return {f"chara{c}_{facing}{n}.png": passenger(c, facing, n)
            for c in range(8) for facing in ("ld", "lu") for n in range(5)}
