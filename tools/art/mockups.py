"""Screens put together from the generated pictures at the positions the game uses (640 x 1136
design points, origin bottom left), so layout and sizes can be checked without running the game.
"""

import cairo

from canvas import rgba, save, surface, text, text_extent
import palette as P

W, H = 640, 1136


def _load(folder, name):
    return cairo.ImageSurface.create_from_png(f"{folder}/{name}")


def _put(ctx, pic, x, y, anchor=(0.5, 0.5), scale=1.0, scale_x=None):
    """Draws a picture as a sprite at design point (x, y) with its anchor (y up)."""
    sx = scale if scale_x is None else scale_x
    w, h = pic.get_width() * sx, pic.get_height() * scale
    ctx.save()
    ctx.translate(x - anchor[0] * w, (H - y) - (1 - anchor[1]) * h)
    ctx.scale(sx, scale)
    ctx.set_source_surface(pic, 0, 0)
    ctx.get_source().set_filter(cairo.FILTER_GOOD)
    ctx.paint()
    ctx.restore()


def _label(ctx, s, x, y, size, stroke=0):
    """A label anchored at its lower left corner, as the score labels are."""
    w, h = text_extent(ctx, s, size)
    text(ctx, s, x + w / 2, H - y - size * 0.6, size, P.WHITE, P.INK if stroke else None, stroke, shadow=False)


def _slider(ctx, a, handles=(184.8, 369.6, 554.4)):
    bar = a("slider", "bar.png")
    _put(ctx, bar, 40, 170, (0, 0.5))
    for i in reversed(range(3)):
        _put(ctx, a("slider", f"bar{i}.png"), 42, 170, (0, 0.5), 1.0, handles[i] / 560)
    prev = 0
    for i, x in enumerate(handles):
        pic = a("slider", f"trim{i}.png")
        _put(ctx, pic, 40 + x, 160, (0.5, 0.4))
        rate = int((x - prev) / 560 * 100)
        prev = x
        left, bottom = 40 + x - 32, 160 - 0.4 * 64
        text(ctx, str(rate), left + 32, H - (bottom + 32), 30, P.WHITE, P.INK, 2, shadow=False)


def _dialog(ctx, a, message, buttons):
    """A yes/no panel laid out like the game's dialog (panel 450 wide, buttons side by side)."""
    panel = a("ui", "dialog.png")
    button = a("MenuButton", "button_green.png")
    pw, ph = 450, 225
    x0, y0 = 320 - pw / 2, 568 - ph / 2
    _nine(ctx, panel, x0, y0, pw, ph)
    text(ctx, message, 320, H - (y0 + ph - 20) + 24, 30, P.WHITE, P.INK, 4, shadow=False)
    widths = [text_extent(ctx, b, 30)[0] + 60 for b in buttons]
    bw = max(widths)
    for i, title in enumerate(buttons):
        cx = 320 + (-1 if i == 0 else 1) * (bw / 2 + 10)
        bh = 30 + 30
        _nine(ctx, button, cx - bw / 2, y0 + 50 - bh / 2, bw, bh)
        text(ctx, title, cx, H - (y0 + 50), 30, P.WHITE, P.INK, 4, shadow=False)


def _nine(ctx, pic, x, y, w, h, insets=(10, 10, 44, 44)):
    """Nine-slice drawing at design rectangle (x, y, w, h), y up."""
    ix, iy, iw, ih = insets
    sw, sh = pic.get_width(), pic.get_height()
    cols = [(0, ix, 0, ix), (ix, iw, ix, w - (sw - iw)), (ix + iw, sw - ix - iw, w - (sw - ix - iw), sw - ix - iw)]
    rows = [(0, iy, 0, iy), (iy, ih, iy, h - (sh - ih)), (iy + ih, sh - iy - ih, h - (sh - iy - ih), sh - iy - ih)]
    top = H - (y + h)
    for sx, swid, dx, dwid in cols:
        for sy, shei, dy, dhei in rows:
            ctx.save()
            ctx.rectangle(x + dx, top + dy, dwid, dhei)
            ctx.clip()
            ctx.translate(x + dx, top + dy)
            ctx.scale(dwid / swid, dhei / shei)
            ctx.translate(-sx, -sy)
            ctx.set_source_surface(pic, 0, 0)
            ctx.get_source().set_filter(cairo.FILTER_NEAREST)
            ctx.paint()
            ctx.restore()


def _screen(folder, world, world_y):
    """A blank screen with the station drawn behind, and a loader of pictures by folder."""
    surf, ctx = surface(W, H)
    rgba(ctx, (222 / 255,) * 3)
    ctx.paint()
    _put(ctx, world, 320, world_y)
    return surf, ctx, lambda sub, name: _load(f"{folder}/{sub}", name)


def game_screen(folder, world):
    surf, ctx, a = _screen(folder, world, 640)
    _put(ctx, a("ui", "border_under.png"), 0, 0, (0, 0))
    _put(ctx, a("slider", "slider_groove.png"), 320, 162)
    _slider(ctx, a)
    _put(ctx, a("MenuButton", "btn_upper.png"), 50, 284.5, scale=0.5)
    _put(ctx, a("MenuButton", "btn_lower_select.png"), 50, 235.5, scale=0.5)
    _put(ctx, a("ui", "score2.png"), 0, 984, (0, 0))
    _label(ctx, "乗客人数: 128", 10, 992, 30)
    _label(ctx, "電車本数: 12", 310, 992, 30)
    _put(ctx, a("MenuButton", "btn_setting.png"), 600, 1016, scale=0.5)
    _put(ctx, a("ui", "border_upper.png"), 0, 1048, (0, 0))
    _put(ctx, a("telop", "telop_rush.png"), 320, 820)
    _dialog(ctx, a, "中断しますか？", ["はい", "いいえ"])
    return surf


def title_screen(folder, world):
    surf, ctx, a = _screen(folder, world, 560)
    _put(ctx, a("telop", "title_telop.png"), 320, 766)
    _put(ctx, a("ui", "border_under.png"), 0, 0, (0, 0))
    _put(ctx, a("ui", "border_upper.png"), 0, 1048, (0, 0))
    _put(ctx, a("MenuButton", "button_start.png"), 320, 520.5)
    _put(ctx, a("MenuButton", "button_legend_en.png"), 320, 415.5)
    return surf


def legend_screen(folder, world):
    surf, ctx, a = _screen(folder, world, 560)
    _put(ctx, a("ui", "wood.png"), 320, 770, (0.5, 0))
    text(ctx, "鷹尾駅レジェンド一覧", 320, H - 828, 30, P.WHITE, P.INK, 2, shadow=False)
    text(ctx, "〜2015.3.28", 320, H - 794, 30, P.WHITE, P.INK, 2, shadow=False)
    _put(ctx, a("MenuButton", "btn_close.png"), 570, 810)
    for i in range(3):
        _put(ctx, a("MenuButton", "btn_close.png"), 320 + (i - 1) * 65, 880)
    row = a("ui", "wood_sprite.png")
    for i in range(8):
        y = 770 - 48 * (i + 1)
        _put(ctx, row, 20, y, (0, 0))
        for x, s in ((50, f"{i + 1}位"), (280, ["ホームの達人", "TrainFan88", "えきいん_K", "Rushmaster",
                                                  "みどりの窓口", "Platform9", "つり革ねこ", "OrangeLiner"][i]),
                     (530, f"{1482 - 70 * i} 人")):
            _label(ctx, s, 20 + x, y + 20, 30 if x != 530 else 24, 2)
    return surf


def write(folder, world, out_path):
    """The three screens side by side at full size, in one picture."""
    screens = [game_screen(folder, world), title_screen(folder, world), legend_screen(folder, world)]
    surf, ctx = surface(3 * W + 40, H + 20)
    rgba(ctx, P.hex_rgb("#B8C0CA"))
    ctx.paint()
    for i, s in enumerate(screens):
        ctx.set_source_surface(s, 10 + i * (W + 10), 10)
        ctx.paint()
    save(surf, out_path)
