"""Floor, platform, rail, stair and gate pictures of the station sheet (sizes in GEOMETRY.md)."""

import cairo

from canvas import fill_poly, poly, rgba, soft_shadow
from iso import box, iso, line, picture, quad
import palette as P

DIAMOND = (128, 64)           # a flat floor picture, anchor (0.5, 1.02)
SLAB = (128, 128)             # slab faces under a floor, anchor (0.5, 0.75)
RAIL_BED_DEPTH = 16.0         # tracks lie this many points below the platform floor


def _floor(ctx, colour=P.FLOOR, joints=True):
    fill_poly(ctx, quad(0, 0, 1, 1), colour)
    # Light from the far corner, fading toward the near one.
    g = cairo.LinearGradient(0, 0, 0, -32)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.22)
    g.add_color_stop_rgba(1, 1, 1, 1, 0.0)
    poly(ctx, quad(0, 0, 1, 1))
    ctx.set_source(g)
    ctx.fill()
    if joints:
        # Each tile draws its two far edges and the middle joints, so neighbours tile seamlessly.
        joint = P.shade(colour, 0.1)
        for a, b in (((0, 0), (1, 0)), ((0, 0), (0, 1)), ((0.5, 0), (0.5, 1)), ((0, 0.5), (1, 0.5))):
            line(ctx, iso(a[0], a[1]), iso(b[0], b[1]), joint, 0.6, 0.8)


def base_upper():
    surf, ctx = picture(*DIAMOND, (0.5, 1.02))
    _floor(ctx)
    return surf


def crowd_floor(level):
    """Floor tinted by crowd or trouble level 1..4; the higher levels add warning stripes."""
    surf, ctx = picture(*DIAMOND, (0.5, 1.02))
    colour = P.CROWD_LEVELS[level - 1]
    _floor(ctx, P.mix(P.FLOOR, colour, 0.55 + 0.1 * level))
    if level >= 3:
        ctx.save()
        poly(ctx, quad(0.06, 0.06, 0.94, 0.94))
        ctx.clip()
        for i in range(-4, 9):
            t = i * 0.25
            fill_poly(ctx, [iso(t, 0), iso(t + 0.11, 0), iso(t + 0.11 - 1, 1), iso(t - 1, 1)],
                      P.shade(colour, 0.15), 0.35 if level == 3 else 0.5)
        ctx.restore()
    # A bright rim so the state reads at phone size.
    poly(ctx, quad(0.04, 0.04, 0.96, 0.96))
    ctx.set_line_width(1.2)
    rgba(ctx, P.shade(colour, 0.25), 0.9)
    ctx.stroke()
    return surf


def _safety_edge(ctx, edge):
    """Yellow safety line with tactile dots along one edge of the cell ("l", "r" or "u")."""
    if edge == "l":      # the -x edge, upper left on screen
        a, b, n = (lambda t: (0.1, t)), (lambda t: (0.22, t)), (lambda t: (0.16, t))
    elif edge == "r":    # the +x edge, lower right on screen
        a, b, n = (lambda t: (0.9, t)), (lambda t: (0.78, t)), (lambda t: (0.84, t))
    else:                # "u": the -z edge, upper right on screen
        a, b, n = (lambda t: (t, 0.1)), (lambda t: (t, 0.22)), (lambda t: (t, 0.16))
    fill_poly(ctx, [iso(*a(0)), iso(*a(1)), iso(*b(1)), iso(*b(0))], P.SAFETY)
    for i in range(4):
        x, z = n(0.125 + 0.25 * i)
        ctx.save()
        ctx.translate(*iso(x, z))
        ctx.scale(1.0, 0.5)
        ctx.arc(0, 0, 1.6, 0, 6.2832)
        ctx.restore()
        rgba(ctx, P.shade(P.SAFETY, 0.2))
        ctx.fill()


def edge_floor(edges):
    surf, ctx = picture(*DIAMOND, (0.5, 1.02))
    _floor(ctx)
    for e in edges:
        _safety_edge(ctx, e)
    return surf


def slab(thickness):
    """The two visible side faces of a floor slab: the +z face lit, the +x face in shade."""
    surf, ctx = picture(*SLAB, (0.5, 0.75))
    t = -thickness
    fill_poly(ctx, [iso(0, 1), iso(1, 1), iso(1, 1, t), iso(0, 1, t)], P.SLAB_LEFT)
    fill_poly(ctx, [iso(1, 0), iso(1, 1), iso(1, 1, t), iso(1, 0, t)], P.SLAB_RIGHT)
    # A lighter lip just under the floor edge and a dark line where the slab meets the ground.
    for face, colour in (([iso(0, 1), iso(1, 1)], P.WHITE), ([iso(1, 0), iso(1, 1)], P.WHITE)):
        line(ctx, face[0], face[1], colour, 0.8, 0.5)
    line(ctx, iso(0, 1, t), iso(1, 1, t), P.shade(P.SLAB_LEFT, 0.35), 0.8)
    line(ctx, iso(1, 1, t), iso(1, 0, t), P.shade(P.SLAB_RIGHT, 0.35), 0.8)
    return surf


def rail(along_z):
    """Ballast, sleepers and two rails one bed depth below the floor, running along z or x."""
    surf, ctx = picture(*DIAMOND, (0.5, 1.5))
    ctx.translate(0, -RAIL_BED_DEPTH)      # the bed lies one step below the floor level

    def at(u, v, h=0.0):                   # u along the track, v across it
        return iso(v, u, h) if along_z else iso(u, v, h)

    fill_poly(ctx, [at(0, 0), at(1, 0), at(1, 1), at(0, 1)], P.BALLAST)
    # Gravel speckle on a fixed pattern.
    for i in range(40):
        u = ((i * 37) % 40) / 40.0 + 0.012
        v = ((i * 23) % 40) / 40.0 + 0.012
        fill_poly(ctx, [at(u, v), at(u + 0.025, v), at(u + 0.025, v + 0.025), at(u, v + 0.025)],
                  P.shade(P.BALLAST, 0.18 if i % 2 else -0.15))
    for i in range(4):
        u = 0.125 + 0.25 * i
        pts = [at(u - 0.05, 0.14), at(u + 0.05, 0.14), at(u + 0.05, 0.86), at(u - 0.05, 0.86)]
        fill_poly(ctx, pts, P.SLEEPER)
    for v in (0.32, 0.68):
        fill_poly(ctx, [at(0, v - 0.025, 1.2), at(1, v - 0.025, 1.2), at(1, v + 0.025, 1.2),
                        at(0, v + 0.025, 1.2)], P.RAIL)
        line(ctx, at(0, v + 0.025, 0.4), at(1, v + 0.025, 0.4), P.shade(P.RAIL, 0.45), 0.7)
    return surf


def gate(passage_along_x):
    """A ticket gate: an entrance mat and two barrier cabinets either side of the passage."""
    surf, ctx = picture(128, 128, (0.5, 0.75))
    _floor(ctx, P.mix(P.FLOOR, P.GATE, 0.18), joints=False)
    mat = P.mix(P.GATE, P.FLOOR, 0.35)
    if passage_along_x:
        fill_poly(ctx, quad(0, 0.3, 1, 0.7), mat)
        cabinets = [(0.12, 0.04, 0.88, 0.2), (0.12, 0.8, 0.88, 0.96)]
    else:
        fill_poly(ctx, quad(0.3, 0, 0.7, 1), mat)
        cabinets = [(0.04, 0.12, 0.2, 0.88), (0.8, 0.12, 0.96, 0.88)]
    for x0, z0, x1, z1 in cabinets:
        soft_shadow(ctx, *iso((x0 + x1) / 2 + 0.05, (z0 + z1) / 2 + 0.05), 14, 6, 0.22)
        box(ctx, x0, z0, x1, z1, 0, 12, P.GATE, top=P.shade(P.GATE, -0.35))
        # Card reader light near the entry end and a flap toward the passage.
        cx, cz = (x0 + 0.1, (z0 + z1) / 2) if passage_along_x else ((x0 + x1) / 2, z0 + 0.1)
        ctx.arc(*iso(cx, cz, 12.2), 1.7, 0, 6.2832)
        rgba(ctx, P.ACCENT)
        ctx.fill()
    return surf


def stair():
    """Stairs rising toward "upper" (-z) from the centre of the foot cell to the landing two
    cells ahead on the floor above (80 points higher). Anchor (0.25, 0.23) at the foot cell."""
    surf, ctx = picture(256, 320, (0.25, 0.23))
    _floor(ctx)
    steps = 12
    rise = 80.0
    run_start, run_end = 0.5, -1.0        # z of the first and the last visible step
    x0, x1 = 0.12, 0.88
    dz = (run_start - run_end) / steps
    # Side walls first (the far wall is hidden behind the flight), then the steps from the top
    # down so nearer steps cover the ones above them.
    top_h = rise * (run_start - run_end) / 2.0
    fill_poly(ctx, [iso(x1, run_start, 0), iso(x1, run_end, 0), iso(x1, run_end, top_h + 4),
                    iso(x1, run_start, 4)], P.SLAB_RIGHT)
    for i in reversed(range(steps)):
        z_near = run_start - i * dz
        z_far = z_near - dz
        h = rise * (run_start - z_far) / 2.0
        tread = P.shade(P.FLOOR, -0.05 if i % 2 else 0.02)
        fill_poly(ctx, quad(x0, z_far, x1, z_near, h), tread)
        fill_poly(ctx, [iso(x0, z_near, h - rise * dz / 2), iso(x1, z_near, h - rise * dz / 2),
                        iso(x1, z_near, h), iso(x0, z_near, h)], P.SLAB_LEFT)
        line(ctx, iso(x0, z_near, h), iso(x1, z_near, h), P.SAFETY, 0.9)
    # Hand rails on both sides.
    for x in (x0, x1):
        line(ctx, iso(x, run_start, 10), iso(x, run_end, top_h + 10), P.shade(P.GATE, 0.1), 1.6)
        for z in (run_start, (run_start + run_end) / 2, run_end):
            h = rise * (run_start - z) / 2.0
            line(ctx, iso(x, z, h), iso(x, z, h + 10), P.shade(P.GATE, 0.1), 1.0)
    line(ctx, iso(x1, run_start, 4), iso(x1, run_end, top_h + 4), P.WHITE, 0.8, 0.5)
    return surf


def landing():
    """The floor at the head of the stairs, with a tactile strip where the flight arrives (+z)."""
    surf, ctx = picture(*DIAMOND, (0.5, 1.0))
    _floor(ctx)
    fill_poly(ctx, quad(0.12, 0.8, 0.88, 0.92), P.SAFETY)
    for i in range(5):
        x = 0.2 + 0.15 * i
        ctx.save()
        ctx.translate(*iso(x, 0.86))
        ctx.scale(1.0, 0.5)
        ctx.arc(0, 0, 1.5, 0, 6.2832)
        ctx.restore()
        rgba(ctx, P.shade(P.SAFETY, 0.2))
        ctx.fill()
    return surf


def null_picture():
    """Transparent stand-in; the stop gauges hang their bars from its lower left corner."""
    surf, _ = picture(40, 16, (0.5, 1.0))
    return surf


def frames():
    out = {
        "base_upper.png": base_upper(),
        "base_upper_l.png": edge_floor("l"),
        "base_upper_r.png": edge_floor("r"),
        "base_upper_lu.png": edge_floor("lu"),
        "base_lower.png": slab(16.0),
        "base_lower_half.png": slab(8.0),
        "slope_lower.png": stair(),
        "slope_upper.png": landing(),
        "ground_rail_upper.png": rail(along_z=True),
        "ground_rail_right.png": rail(along_z=False),
        "exit_upper_l.png": gate(passage_along_x=True),
        "exit_upper_u.png": gate(passage_along_x=False),
        "null.png": null_picture(),
    }
    for level in range(1, 5):
        out[f"base_upper{level - 1}.png"] = crowd_floor(level)
    return out
