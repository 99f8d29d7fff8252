"""Draws every picture of the game under Resources/Quorlin/res (sizes in docs/art.md)."""

import math
import os
import sys
import zlib

from PIL import Image, ImageChops, ImageDraw, ImageFilter

sys.path.insert(0, os.path.dirname(__file__))
import common as c  # noqa: E402
import icons  # noqa: E402
import widgets as wd  # noqa: E402

# ---------------------------------------------------------------- board geometry
BOARD_W, BOARD_H = 710, 782
CELL_W, CELL_H = 604.0 / 8, 680.0 / 9
ORIGIN_X, ORIGIN_Y = 53.0, 51.0

RED_CHARS = "帥仕相傌俥炮兵"
BLACK_CHARS = "將士象馬車砲卒"


def cell_px(col, row, height=BOARD_H):
    """Pixel centre (y down) of a board point; row 0 is at the bottom."""
    return ORIGIN_X + col * CELL_W, height - (ORIGIN_Y + row * CELL_H)


def board():
    s = 3
    img = c.wood((BOARD_W, BOARD_H), 11, (204, 156, 98), c.MAPLE_LIGHT, rings=6)
    # warm light in the middle, a little darker to the edges
    vign = c.radial((BOARD_W, BOARD_H), (255, 240, 210), (120, 70, 30))
    vign.putalpha(c.radial((BOARD_W, BOARD_H), (0, 0, 0), (70, 70, 70)).getchannel("R"))
    img.alpha_composite(vign)
    lines = Image.new("L", (BOARD_W * s, BOARD_H * s), 0)
    d = ImageDraw.Draw(lines)

    def P(col, row):
        x, y = cell_px(col, row)
        return x * s, y * s

    lw = int(2.2 * s)
    for row in range(10):
        d.line((P(0, row), P(8, row)), fill=255, width=lw)
    for col in range(9):
        if col in (0, 8):
            d.line((P(col, 0), P(col, 9)), fill=255, width=lw)
        else:
            d.line((P(col, 0), P(col, 4)), fill=255, width=lw)
            d.line((P(col, 5), P(col, 9)), fill=255, width=lw)
    for r0 in (0, 7):
        d.line((P(3, r0), P(5, r0 + 2)), fill=255, width=lw)
        d.line((P(5, r0), P(3, r0 + 2)), fill=255, width=lw)
    # outer double frame
    x0, y0 = P(0, 9)
    x1, y1 = P(8, 0)
    g = 14 * s
    d.rectangle((x0 - g, y0 - g, x1 + g, y1 + g), outline=255, width=int(4.5 * s))
    # point markers of the cannons and pawns
    marks = [(1, 2), (7, 2), (1, 7), (7, 7)] + [(cc, 3) for cc in (0, 2, 4, 6, 8)] + [(cc, 6) for cc in (0, 2, 4, 6, 8)]
    gap, arm = 5 * s, 12 * s
    for col, row in marks:
        x, y = P(col, row)
        for sx in (-1, 1):
            if (col == 0 and sx < 0) or (col == 8 and sx > 0):
                continue
            for sy in (-1, 1):
                ex, ey = x + sx * gap, y + sy * gap
                d.line(((ex, ey), (ex + sx * arm, ey)), fill=255, width=int(1.8 * s))
                d.line(((ex, ey), (ex, ey + sy * arm)), fill=255, width=int(1.8 * s))
    lines = lines.resize((BOARD_W, BOARD_H), Image.LANCZOS)
    ink = Image.new("RGBA", (BOARD_W, BOARD_H), c.INK + (0,))
    ink.putalpha(lines.point(lambda v: v * 225 // 255))
    img.alpha_composite(ink)
    # the river's words, as if brushed in ink
    f = c.cjk(46)
    ry = (cell_px(0, 4)[1] + cell_px(0, 5)[1]) / 2
    for text, cx in (("楚 河", cell_px(2, 0)[0]), ("漢 界", cell_px(6, 0)[0])):
        t = Image.new("RGBA", (300, 90), (0, 0, 0, 0))
        ImageDraw.Draw(t).text((150, 45), text, font=f, fill=c.INK + (200,), anchor="mm")
        c.center_paste(img, t, cx, ry)
    # the board's edge
    edge = c.rr_mask((BOARD_W, BOARD_H), 10)
    img = c.masked(img, edge)
    c.bevel(img, edge, depth=3, light=90, dark=130, blur=2)
    return img


def bg_board():
    w, h = 720, 820
    out = wd.panel((w, h), 21, radius=26, frame=16, style="walnut", inner="walnut", shadow=False)
    return out


# ---------------------------------------------------------------- pieces

def disc(size=72, lifted=False):
    n = size
    out = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    r = n / 2 - 2
    cx, cy = n / 2, n / 2
    # the side of the disc (its thickness), seen below the top face
    side = c.ellipse_mask((n, n), (cx - r, cy - r + 3, cx + r, cy + r + 1))
    sidecol = c.vgradient((n, n), (150, 98, 50), (78, 44, 18))
    sidecol.putalpha(side)
    out.alpha_composite(sidecol)
    edge = ImageChops.subtract(side.filter(ImageFilter.MaxFilter(3)), side)
    line = Image.new("RGBA", (n, n), (60, 30, 10, 0))
    line.putalpha(edge.point(lambda v: v * 160 // 255))
    out.alpha_composite(line)
    top = c.ellipse_mask((n, n), (cx - r, cy - r - 1, cx + r, cy + r - 3))
    face = c.wood((n, n), 31, (232, 206, 160), (252, 242, 218), rings=5)
    if lifted:
        face.alpha_composite(Image.new("RGBA", (n, n), (255, 246, 210, 60)))
    face = c.masked(face, top)
    c.bevel(face, top, depth=2, light=150, dark=110, blur=1.0)
    # the turned groove round the face
    groove = ImageChops.subtract(c.ellipse_mask((n, n), (cx - r + 5, cy - r + 4, cx + r - 5, cy + r - 8)),
                                 c.ellipse_mask((n, n), (cx - r + 7, cy - r + 6, cx + r - 7, cy + r - 10)))
    gl = Image.new("RGBA", (n, n), (120, 76, 36, 0))
    gl.putalpha(groove.point(lambda v: v * 150 // 255))
    face.alpha_composite(gl)
    out.alpha_composite(face)
    if lifted:
        rim = ImageChops.subtract(top.filter(ImageFilter.MaxFilter(3)), top.filter(ImageFilter.MinFilter(3)))
        glow = Image.new("RGBA", (n, n), c.GOLD_LIGHT + (0,))
        glow.putalpha(rim.filter(ImageFilter.GaussianBlur(0.8)))
        out.alpha_composite(glow)
    return out


def face(kind, red):
    n = 60
    color = c.RED if red else c.PIECE_BLACK
    ch = (RED_CHARS if red else BLACK_CHARS)[kind]
    out = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    ring = ImageChops.subtract(c.ellipse_mask((n, n), (3, 3, n - 3, n - 3)), c.ellipse_mask((n, n), (5.5, 5.5, n - 5.5, n - 5.5)))
    col = Image.new("RGBA", (n, n), color + (0,))
    col.putalpha(ring.point(lambda v: v * 230 // 255))
    out.alpha_composite(col)
    f = c.cjk(38)
    s = 4
    big = Image.new("L", (n * s, n * s), 0)
    ImageDraw.Draw(big).text((n * s / 2, n * s / 2 + 1 * s), ch, font=c.cjk(38 * s), fill=255, anchor="mm")
    mask = big.resize((n, n), Image.LANCZOS)
    del f
    # the engraved look: a light edge below the ink
    hi = Image.new("RGBA", (n, n), (255, 244, 214, 0))
    hi.putalpha(c.shift(mask, 0, 1).point(lambda v: v * 140 // 255))
    out.alpha_composite(hi)
    ink = Image.new("RGBA", (n, n), color + (0,))
    ink.putalpha(mask)
    out.alpha_composite(ink)
    return out


def face_down(red):
    """The face of a dark-chess piece still face down: its side's ring and, where the
    character would be, a lattice knot in the side's colour, so the side shows and the
    kind does not."""
    n = 60
    s = 4
    color = c.RED if red else c.PIECE_BLACK
    out = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    ring = ImageChops.subtract(c.ellipse_mask((n, n), (3, 3, n - 3, n - 3)), c.ellipse_mask((n, n), (5.5, 5.5, n - 5.5, n - 5.5)))
    col = Image.new("RGBA", (n, n), color + (0,))
    col.putalpha(ring.point(lambda v: v * 230 // 255))
    out.alpha_composite(col)
    big = Image.new("L", (n * s, n * s), 0)
    d = ImageDraw.Draw(big)
    m = n * s / 2
    # an inner ring and a knot of two crossed squares with a dot at its heart
    d.ellipse((m - 19 * s, m - 19 * s, m + 19 * s, m + 19 * s), outline=255, width=int(1.6 * s))
    r = 11 * s
    d.polygon([(m, m - r), (m + r, m), (m, m + r), (m - r, m)], outline=255, width=int(2.2 * s))
    q = r * 0.72
    d.rectangle((m - q, m - q, m + q, m + q), outline=255, width=int(2.2 * s))
    d.ellipse((m - 3 * s, m - 3 * s, m + 3 * s, m + 3 * s), fill=255)
    mask = big.resize((n, n), Image.LANCZOS)
    hi = Image.new("RGBA", (n, n), (255, 244, 214, 0))
    hi.putalpha(c.shift(mask, 0, 1).point(lambda v: v * 140 // 255))
    out.alpha_composite(hi)
    ink = Image.new("RGBA", (n, n), color + (0,))
    ink.putalpha(mask.point(lambda v: v * 200 // 255))
    out.alpha_composite(ink)
    return out


def shadow_disc():
    n = 80
    m = c.ellipse_mask((n, n), (10, 12, 70, 70))
    sh = Image.new("RGBA", (n, n), (24, 10, 0, 0))
    sh.putalpha(m.filter(ImageFilter.GaussianBlur(5)).point(lambda v: v * 150 // 255))
    return sh


def glow_ring(size, color, r_frac=0.42, width=5, blur=3, core=(255, 255, 255)):
    n = size
    out = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    r = n * r_frac
    ring = ImageChops.subtract(c.ellipse_mask((n, n), (n / 2 - r - width / 2, n / 2 - r - width / 2, n / 2 + r + width / 2, n / 2 + r + width / 2)),
                               c.ellipse_mask((n, n), (n / 2 - r + width / 2, n / 2 - r + width / 2, n / 2 + r - width / 2, n / 2 + r - width / 2)))
    g = Image.new("RGBA", (n, n), color + (0,))
    g.putalpha(ring.filter(ImageFilter.GaussianBlur(blur)).point(lambda v: min(255, v * 2)))
    out.alpha_composite(g)
    k = Image.new("RGBA", (n, n), color + (0,))
    k.putalpha(ring)
    out.alpha_composite(k)
    thin = ring.filter(ImageFilter.MinFilter(3))
    w = Image.new("RGBA", (n, n), core + (0,))
    w.putalpha(thin.point(lambda v: v * 150 // 255))
    out.alpha_composite(w)
    return out


def focus_frame(n=64, radius=22):
    """The keyboard focus mark: a gold line round a rounded rectangle with a soft light
    glow outside and nothing inside, so the button it frames shows through; nine-slice."""
    out = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    line = ImageChops.subtract(c.rr_mask((n, n), radius, 6), c.rr_mask((n, n), radius, 10))
    glow = Image.new("RGBA", (n, n), c.GOLD_LIGHT + (0,))
    glow.putalpha(line.filter(ImageFilter.GaussianBlur(3)).point(lambda v: min(255, v * 2)))
    out.alpha_composite(glow)
    gold = Image.new("RGBA", (n, n), c.GOLD + (0,))
    gold.putalpha(line)
    out.alpha_composite(gold)
    core = Image.new("RGBA", (n, n), (255, 246, 214, 0))
    core.putalpha(line.filter(ImageFilter.MinFilter(3)).point(lambda v: v * 200 // 255))
    out.alpha_composite(core)
    return out


def board_cursor(n=84):
    """The keyboard's cursor on a board point: a gold ring in a dark ink rim, with a soft
    shadow, so it reads on the maple board and over a piece of either colour."""
    out = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    rim = ImageChops.subtract(c.ellipse_mask((n, n), (4, 4, n - 4, n - 4)), c.ellipse_mask((n, n), (13, 13, n - 13, n - 13)))
    core = ImageChops.subtract(c.ellipse_mask((n, n), (6.5, 6.5, n - 6.5, n - 6.5)), c.ellipse_mask((n, n), (10.5, 10.5, n - 10.5, n - 10.5)))
    shadow = Image.new("RGBA", (n, n), c.WALNUT_DARK + (0,))
    shadow.putalpha(rim.filter(ImageFilter.GaussianBlur(2.5)).point(lambda v: v * 170 // 255))
    out.alpha_composite(shadow)
    ink = Image.new("RGBA", (n, n), c.INK + (0,))
    ink.putalpha(rim)
    out.alpha_composite(ink)
    gold = Image.new("RGBA", (n, n), c.GOLD_LIGHT + (0,))
    gold.putalpha(core)
    out.alpha_composite(gold)
    return out


def dot(size, color, r_frac=0.26):
    n = size
    out = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    r = n * r_frac
    m = c.ellipse_mask((n, n), (n / 2 - r, n / 2 - r, n / 2 + r, n / 2 + r))
    out.alpha_composite(c.drop_shadow(m, radius=2, opacity=120, dx=1, dy=2))
    g = c.radial((n, n), c.lerp(color, (255, 255, 255), 0.55), color, center=(n / 2 - r / 3, n / 2 - r / 3), radius=r * 1.4)
    g = c.masked(g, m)
    out.alpha_composite(g)
    rim = ImageChops.subtract(m, m.filter(ImageFilter.MinFilter(3)))
    gr = Image.new("RGBA", (n, n), c.GOLD_LIGHT + (0,))
    gr.putalpha(rim)
    out.alpha_composite(gr)
    return out


def sign_x():
    n = 40
    mask = c.shape_mask((n, n), lambda d, s: icons.cross(d, s, n, n))
    out = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    out.alpha_composite(c.drop_shadow(mask.filter(ImageFilter.MaxFilter(3)), radius=2, opacity=140, dx=1, dy=2))
    o = Image.new("RGBA", (n, n), c.RED_DEEP + (0,))
    o.putalpha(mask.filter(ImageFilter.MaxFilter(3)))
    out.alpha_composite(o)
    f = Image.new("RGBA", (n, n), (230, 60, 50, 0))
    f.putalpha(mask)
    out.alpha_composite(f)
    return out


def corner_brackets(size, color):
    n = size
    s = 4
    big = Image.new("L", (n * s, n * s), 0)
    d = ImageDraw.Draw(big)
    a, k, lw = 6 * s, 18 * s, int(4 * s)
    e = n * s - 1 - a
    for (x, y, dx, dy) in ((a, a, 1, 1), (e, a, -1, 1), (a, e, 1, -1), (e, e, -1, -1)):
        d.line(((x, y), (x + dx * k, y)), fill=255, width=lw)
        d.line(((x, y), (x, y + dy * k)), fill=255, width=lw)
    m = big.resize((n, n), Image.LANCZOS)
    out = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    g = Image.new("RGBA", (n, n), color + (0,))
    g.putalpha(m.filter(ImageFilter.GaussianBlur(2)).point(lambda v: v * 160 // 255))
    out.alpha_composite(g)
    g2 = Image.new("RGBA", (n, n), color + (0,))
    g2.putalpha(m)
    out.alpha_composite(g2)
    return out


def check_marker():
    n = 96
    out = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    halo = c.radial((n, n), (255, 60, 40), (255, 60, 40))
    a = c.radial((n, n), (0, 0, 0), (0, 0, 0)).getchannel("R")
    hm = Image.new("L", (n, n), 0)
    for r, v in ((46, 40), (40, 90), (36, 60)):
        ImageDraw.Draw(hm).ellipse((n / 2 - r, n / 2 - r, n / 2 + r, n / 2 + r), fill=v)
    hm = hm.filter(ImageFilter.GaussianBlur(6))
    halo.putalpha(ImageChops.subtract(hm, c.ellipse_mask((n, n), (16, 16, n - 16, n - 16)).point(lambda v: v * 90 // 255)))
    del a
    out.alpha_composite(halo)
    out.alpha_composite(glow_ring(n, (235, 40, 30), 0.4, 5, 3, core=(255, 200, 160)))
    return out


# ---------------------------------------------------------------- player

SKIN = (238, 196, 150)


def portrait(index):
    """A round portrait: index 0 is the player, 1..6 the bosses, older and grander."""
    n = 120
    s = 4
    N = n * s
    bgs = [(120, 40, 36), (74, 110, 70), (64, 90, 128), (120, 86, 40), (96, 52, 110), (40, 40, 48), (150, 30, 30)]
    robes = [(190, 40, 36), (96, 130, 80), (54, 80, 140), (160, 110, 40), (110, 50, 130), (44, 44, 54), (180, 36, 30)]
    img = c.radial((N, N), c.lerp(bgs[index], (255, 230, 190), 0.35), bgs[index])
    d = ImageDraw.Draw(img)
    cx = N / 2
    # robe and collar
    robe = robes[index]
    d.ellipse((cx - 52 * s, 84 * s, cx + 52 * s, 170 * s), fill=robe)
    d.polygon([(cx - 16 * s, 86 * s), (cx, 110 * s), (cx + 16 * s, 86 * s)], fill=(250, 236, 210))
    d.line([(cx - 16 * s, 86 * s), (cx, 110 * s), (cx + 16 * s, 86 * s)], fill=c.lerp(robe, (0, 0, 0), 0.4), width=3 * s)
    # neck and head
    d.rectangle((cx - 9 * s, 70 * s, cx + 9 * s, 90 * s), fill=c.lerp(SKIN, (0, 0, 0), 0.12))
    d.ellipse((cx - 24 * s, 28 * s, cx + 24 * s, 82 * s), fill=SKIN)
    d.ellipse((cx - 29 * s, 50 * s, cx - 19 * s, 64 * s), fill=SKIN)
    d.ellipse((cx + 19 * s, 50 * s, cx + 29 * s, 64 * s), fill=SKIN)
    old = index >= 4
    hair = (230, 228, 222) if index >= 5 else ((120, 118, 116) if index == 4 else (34, 26, 22))
    # hair and headwear
    if index == 0:
        d.chord((cx - 25 * s, 24 * s, cx + 25 * s, 70 * s), 180, 360, fill=hair)
        d.ellipse((cx - 9 * s, 12 * s, cx + 9 * s, 30 * s), fill=hair)  # top knot
        d.rectangle((cx - 10 * s, 28 * s, cx + 10 * s, 31 * s), fill=c.RED)
    elif index == 1:
        d.polygon([(cx - 40 * s, 42 * s), (cx, 12 * s), (cx + 40 * s, 42 * s)], fill=(200, 170, 100))  # straw hat
        d.line([(cx - 40 * s, 42 * s), (cx + 40 * s, 42 * s)], fill=(150, 120, 60), width=3 * s)
    elif index == 2:
        d.chord((cx - 25 * s, 22 * s, cx + 25 * s, 66 * s), 180, 360, fill=hair)
        d.rounded_rectangle((cx - 20 * s, 16 * s, cx + 20 * s, 36 * s), radius=6 * s, fill=(30, 40, 70))  # scholar cap
    elif index == 3:
        d.chord((cx - 26 * s, 20 * s, cx + 26 * s, 70 * s), 180, 360, fill=(60, 40, 20))  # merchant hat
        d.rectangle((cx - 34 * s, 40 * s, cx + 34 * s, 45 * s), fill=(60, 40, 20))
    elif index == 4:
        d.chord((cx - 25 * s, 24 * s, cx + 25 * s, 66 * s), 180, 360, fill=hair)
        d.rounded_rectangle((cx - 18 * s, 14 * s, cx + 18 * s, 34 * s), radius=4 * s, fill=(70, 30, 90))
        d.rectangle((cx - 30 * s, 26 * s, cx + 30 * s, 31 * s), fill=(70, 30, 90))  # official's wings
    elif index == 5:
        d.chord((cx - 25 * s, 24 * s, cx + 25 * s, 66 * s), 180, 360, fill=hair)
        d.ellipse((cx - 10 * s, 12 * s, cx + 10 * s, 30 * s), fill=hair)
        d.line([(cx - 14 * s, 18 * s), (cx + 14 * s, 26 * s)], fill=c.GOLD, width=3 * s)  # hairpin
    else:
        # the grand master: a general's helmet in gold and red
        d.chord((cx - 30 * s, 14 * s, cx + 30 * s, 74 * s), 180, 360, fill=c.GOLD)
        d.rectangle((cx - 32 * s, 42 * s, cx + 32 * s, 48 * s), fill=c.GOLD_DARK)
        d.polygon([(cx - 5 * s, 16 * s), (cx, 0), (cx + 5 * s, 16 * s)], fill=c.RED)
        d.ellipse((cx - 6 * s, 10 * s, cx + 6 * s, 22 * s), fill=c.RED)
    # brows, eyes, mouth
    browc = hair if index not in (1, 3, 6) else (60, 40, 30)
    d.line([(cx - 17 * s, 47 * s), (cx - 6 * s, 45 * s)], fill=browc, width=3 * s)
    d.line([(cx + 6 * s, 45 * s), (cx + 17 * s, 47 * s)], fill=browc, width=3 * s)
    for ex in (-11, 11):
        d.ellipse((cx + (ex - 3) * s, 51 * s, cx + (ex + 3) * s, 56 * s), fill=(40, 28, 24))
    d.ellipse((cx - 3 * s, 57 * s, cx + 3 * s, 63 * s), fill=c.lerp(SKIN, (120, 60, 40), 0.25))
    if old or index in (3, 6):
        bc = hair if old else (50, 36, 26)
        d.polygon([(cx - 18 * s, 64 * s), (cx, 100 * s if old else 84 * s), (cx + 18 * s, 64 * s), (cx, 70 * s)], fill=bc)
        d.line([(cx - 12 * s, 66 * s), (cx - 20 * s, 80 * s)], fill=bc, width=3 * s)
        d.line([(cx + 12 * s, 66 * s), (cx + 20 * s, 80 * s)], fill=bc, width=3 * s)
    else:
        d.arc((cx - 7 * s, 62 * s, cx + 7 * s, 72 * s), 20, 160, fill=(150, 60, 50), width=2 * s)
    return round_portrait(img.resize((n, n), Image.LANCZOS))


def round_portrait(img, over=None):
    """A square picture as a round portrait: cut round with an inner shadow, `over` (a
    picture of the same size) on it, in a bevelled gold ring."""
    n = img.size[0]
    m = c.ellipse_mask((n, n), (4, 4, n - 4, n - 4))
    img = c.masked(img, m)
    c.inner_shadow(img, m, radius=4, strength=120)
    out = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    out.alpha_composite(img)
    if over is not None:
        out.alpha_composite(over)
    ring = ImageChops.subtract(c.ellipse_mask((n, n), (1, 1, n - 1, n - 1)), c.ellipse_mask((n, n), (6, 6, n - 6, n - 6)))
    g = c.gold_fill((n, n))
    g.putalpha(ring)
    out.alpha_composite(g)
    c.bevel(out, ring, depth=1, light=170, dark=120, blur=0.6)
    return out


def side_portrait(red):
    """The portrait of a side in a game of two players: its general's piece on a ground of
    its colour, in the gold ring of the bosses' portraits."""
    n = 120
    ground = (150, 34, 30) if red else (44, 44, 52)
    ground_img = c.radial((n, n), c.lerp(ground, (255, 230, 190), 0.35), ground)
    piece = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    piece.alpha_composite(shadow_disc().resize((92, 92), Image.LANCZOS), (16, 20))
    piece.alpha_composite(disc(84), (18, 16))
    piece.alpha_composite(face(0, red).resize((70, 70), Image.LANCZOS), (25, 22))
    return round_portrait(ground_img, piece)


def bg_avatar():
    n = 136
    out = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    m = c.ellipse_mask((n, n), (2, 2, n - 6, n - 6))
    out.alpha_composite(c.drop_shadow(m, radius=3, opacity=140, dx=3, dy=4))
    w = c.masked(c.wood((n, n), 41), m)
    c.bevel(w, m, depth=3, light=120, dark=140)
    out.alpha_composite(w)
    c.gold_trim(out, c.ellipse_mask((n, n), (6, 6, n - 10, n - 10)), width=2)
    hole = c.ellipse_mask((n, n), (10, 10, n - 14, n - 14))
    dark = Image.new("RGBA", (n, n), (30, 16, 6, 0))
    dark.putalpha(hole)
    out.alpha_composite(dark)
    return out


def star(n=30, color=c.GOLD):
    def draw(d, s):
        pts = []
        for i in range(10):
            a = -math.pi / 2 + i * math.pi / 5
            r = (n / 2 - 1.5) if i % 2 == 0 else (n / 2 - 1.5) * 0.45
            pts.append(((n / 2 + r * math.cos(a)) * s, (n / 2 + 1 + r * math.sin(a)) * s))
        d.polygon(pts, fill=255)
    m = c.shape_mask((n, n), draw)
    out = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    out.alpha_composite(c.drop_shadow(m, radius=1.2, opacity=150, dx=1, dy=1))
    o = Image.new("RGBA", (n, n), c.GOLD_DARK + (0,))
    o.putalpha(m)
    out.alpha_composite(o)
    inner = m.filter(ImageFilter.MinFilter(3))
    g = c.vgradient((n, n), (255, 246, 190), color)
    g.putalpha(inner)
    out.alpha_composite(g)
    return out


def level_frame():
    w, h = 170, 36
    out = wd.plaque((w, h), 51, "walnut", radius=14, rim=True, shadow=True)
    for i in range(5):
        cx = 21 + 32 * i
        m = c.ellipse_mask((w, h), (cx - 12, 18 - 12 - 3, cx + 12, 18 + 12 - 3))
        hole = Image.new("RGBA", (w, h), (30, 14, 4, 0))
        hole.putalpha(m.point(lambda v: v * 150 // 255))
        out.alpha_composite(hole)
    return out


def clock_plate(active):
    w, h = 140, 52
    out = wd.plaque((w, h), 61 if active else 62, "red" if active else "walnut", radius=14)
    win = c.rr_mask((w - 6, h - 6), 10, 7)
    full = Image.new("L", (w, h), 0)
    full.paste(win, (0, 0))
    col = (40, 16, 10) if active else (36, 22, 12)
    f = Image.new("RGBA", (w, h), col + (0,))
    f.putalpha(full.point(lambda v: v * 210 // 255))
    out.alpha_composite(f)
    c.inner_shadow(out, full, radius=3, strength=180)
    return out


# ---------------------------------------------------------------- room

def room_button(icon, style="red", disabled=False):
    img = wd.round_button((110, 110), zlib.crc32(icon.__name__.encode()) % 1000, style, icon)
    return c.desaturate(img, 0.7) if disabled else img


def boss_button():
    out = wd.plaque((110, 110), 77, "red", radius=52)
    t = c.gold_text("將", c.cjk(52), stroke=3)
    c.center_paste(out, t, 52, 51)
    return out


def bottom_bar():
    w, h = 720, 130
    out = c.wood((w, h), 81, c.WALNUT_DARK, c.WALNUT)
    top = c.vgradient((w, 10), (0, 0, 0), (0, 0, 0))
    top.putalpha(c.vgradient((w, 10), (140, 140, 140), (0, 0, 0)).getchannel("R"))
    out.alpha_composite(top, (0, 6))
    g = c.gold_fill((w, 6))
    out.paste(g, (0, 0))
    hi = Image.new("RGBA", (w, 1), (255, 240, 190, 180))
    out.alpha_composite(hi, (0, 0))
    return out


def info_panel():
    w, h = 340, 140
    out = wd.panel((w, h), 91, radius=24, frame=10, style="walnut", inner="walnut")
    return out


def time_bg():
    w, h = 150, 60
    out = clock_plate(False).resize((w, h), Image.LANCZOS)
    return out


def start_plaque():
    w, h = 300, 110
    out = wd.plaque((w, h), 101, "red", radius=40)
    orn = c.gold_text("◆", c.font(c.FONT_SERIF_BOLD, 22), stroke=1)
    # the diamonds near the rounded ends, clear of the text (at most 180 wide, centred)
    for x in (26, w - 30):
        c.center_paste(out, orn, x, 50)
    return out


def coin():
    n = 44
    out = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    m = c.ellipse_mask((n, n), (2, 2, n - 3, n - 3))
    out.alpha_composite(c.drop_shadow(m, radius=1.5, opacity=140, dx=1, dy=2))
    g = c.masked(c.radial((n, n), (255, 240, 170), c.GOLD_DARK, center=(n * 0.35, n * 0.35)), m)
    out.alpha_composite(g)
    c.bevel(out, m, depth=2, light=160, dark=120, blur=0.8)
    hole = c.rr_mask((n, n), 2)
    hole = Image.new("L", (n, n), 0)
    ImageDraw.Draw(hole).rectangle((n / 2 - 5, n / 2 - 5, n / 2 + 4, n / 2 + 4), fill=255)
    h = Image.new("RGBA", (n, n), c.GOLD_DARK + (0,))
    h.putalpha(hole)
    out.alpha_composite(h)
    return out


def hourglass():
    n = 44

    def draw(d, s):
        d.rectangle((9 * s, 4 * s, 35 * s, 9 * s), fill=255)
        d.rectangle((9 * s, 35 * s, 35 * s, 40 * s), fill=255)
        d.polygon([(12 * s, 9 * s), (32 * s, 9 * s), (23 * s, 22 * s), (32 * s, 35 * s), (12 * s, 35 * s), (21 * s, 22 * s)], fill=255)
    m = c.shape_mask((n, n), draw)
    out = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    out.alpha_composite(c.drop_shadow(m, radius=1.5, opacity=140, dx=1, dy=2))
    o = Image.new("RGBA", (n, n), c.WALNUT_DARK + (0,))
    o.putalpha(m.filter(ImageFilter.MaxFilter(3)))
    out.alpha_composite(o)
    g = c.gold_fill((n, n))
    g.putalpha(m)
    out.alpha_composite(g)
    sand = Image.new("L", (n, n), 0)
    ImageDraw.Draw(sand).polygon([(15, 34), (29, 34), (22, 26)], fill=255)
    ImageDraw.Draw(sand).polygon([(16, 12), (28, 12), (22, 19)], fill=255)
    sd = Image.new("RGBA", (n, n), (220, 120, 60, 0))
    sd.putalpha(sand)
    out.alpha_composite(sd)
    return out


# ---------------------------------------------------------------- common and default

def text_button(size, style, seed):
    return wd.plaque(size, seed, style, radius=min(size[1] // 2 - 4, 30))


def close_button():
    return wd.round_button((76, 76), 111, "red", icons.cross)


def fog():
    return Image.new("RGBA", (64, 64), (10, 4, 0, 150))


def logo():
    w, h = 500, 230
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    # red seal with 象棋 behind the name
    seal = wd.plaque((128, 128), 121, "red", radius=24)
    t = c.gold_text("象棋", c.cjk(46), stroke=2)
    c.center_paste(seal, t, 61, 61)
    c.center_paste(out, seal, w / 2, 66)
    name = c.gold_text("QUORLIN", c.font(c.FONT_SERIF_BOLD, 82), stroke=5)
    c.center_paste(out, name, w / 2, 178)
    return out


def default_image():
    return wd.panel((100, 100), 131, radius=16, frame=8)


def default_sprite():
    n = 100
    out = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    d = disc(92)
    c.center_paste(out, d, 48, 48)
    return out


# ---------------------------------------------------------------- settings

def check_box(state):
    n = 56
    out = wd.plaque((n, n), 141, "maple", radius=12)
    inner = c.rr_mask((n - 6, n - 6), 8, 8)
    full = Image.new("L", (n, n), 0)
    full.paste(inner, (0, 0))
    c.inner_shadow(out, full, radius=3, strength=150)
    if state == "check":
        def draw(d, s):
            d.line([(14 * s, 27 * s), (23 * s, 37 * s), (41 * s, 14 * s)], fill=255, width=int(6 * s), joint="curve")
        m = c.shape_mask((n, n), draw)
        o = Image.new("RGBA", (n, n), (255, 255, 255, 0))
        o.putalpha(m.filter(ImageFilter.MaxFilter(3)))
        out.alpha_composite(c.drop_shadow(m, radius=1.5, opacity=120, dx=1, dy=1))
        f = Image.new("RGBA", (n, n), c.RED + (0,))
        f.putalpha(m)
        out.alpha_composite(f)
    elif state == "on":
        out.alpha_composite(dot(n, c.RED, 0.22), (-3, -3))
    return out


def radio(on):
    n = 56
    out = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    m = c.ellipse_mask((n, n), (3, 3, n - 5, n - 5))
    out.alpha_composite(c.drop_shadow(m, radius=2, opacity=130, dx=2, dy=2))
    w = c.masked(c.wood((n, n), 151, (200, 150, 96), c.MAPLE_LIGHT), m)
    c.bevel(w, m, depth=2, light=140, dark=120, blur=1)
    out.alpha_composite(w)
    c.gold_trim(out, m, width=2)
    hole = c.ellipse_mask((n, n), (12, 12, n - 14, n - 14))
    c.inner_shadow(out, hole, radius=3, strength=160)
    if on:
        out.alpha_composite(dot(n, c.RED, 0.2), (-1, -1))
    return out


def divider():
    w, h = 520, 4
    g = c.gold_fill((w, h))
    fade = Image.new("L", (w, 1))
    for x in range(w):
        t = min(x, w - 1 - x) / 60.0
        fade.putpixel((x, 0), int(255 * min(1.0, t)))
    g.putalpha(fade.resize((w, h)))
    return g


# ---------------------------------------------------------------- boss level

def ribbon(w, h, seed):
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    tail = h // 2

    def draw(d, s):
        d.polygon([(0, 8 * s), (tail * s, 8 * s), (tail * s, (h - 2) * s), (0, (h - 2) * s), (tail * 0.5 * s, (h / 2 + 3) * s)], fill=255)
        d.polygon([(w * s, 8 * s), ((w - tail) * s, 8 * s), ((w - tail) * s, (h - 2) * s), (w * s, (h - 2) * s),
                   ((w - tail * 0.5) * s, (h / 2 + 3) * s)], fill=255)
    tails = c.shape_mask((w, h), draw)
    dark = c.masked(c.lacquer((w, h), seed, (140, 28, 24), (90, 14, 14)), tails)
    out.alpha_composite(dark)
    band = wd.plaque((w - 2 * tail + 16, h - 6), seed + 1, "red", radius=10, shadow=False)
    out.alpha_composite(band, (tail - 8, 0))
    return out


def boss_body():
    w, h = 660, 980
    return wd.panel((w, h), 161, radius=34, frame=24, style="lacquer", inner="paper", corners=small_angle)


def boss_card():
    w, h = 190, 250
    out = wd.panel((w, h), 171, radius=20, frame=10, style="walnut", inner="maple")
    plate = wd.plaque((150, 44), 172, "red", radius=14, shadow=False)
    out.alpha_composite(plate, (17, h - 8 - 56))
    return out


def two_players_card():
    """The boss dialog's choice of two players: a wide card of the boss cards' wood, the red
    general at the left, the black one at the right, and the red plate of the cards' names
    between them for the title."""
    w, h = 460, 110
    out = wd.panel((w, h), 173, radius=20, frame=10, style="walnut", inner="maple")
    plate = wd.plaque((250, 50), 174, "red", radius=14, shadow=False)
    c.center_paste(out, plate, w / 2, h / 2)
    for cx, red in ((62, True), (w - 62, False)):
        p = Image.new("RGBA", (84, 84), (0, 0, 0, 0))
        p.alpha_composite(shadow_disc().resize((80, 80), Image.LANCZOS), (2, 6))
        p.alpha_composite(disc(74), (4, 3))
        p.alpha_composite(face(0, red).resize((62, 62), Image.LANCZOS), (10, 8))
        c.center_paste(out, p, cx, h / 2)
    return out


def cur_boss():
    n = 64
    out = wd.plaque((n, n), 181, "red", radius=14)
    s = star(34)
    c.center_paste(out, s, 29, 29)
    return out


def select_boss():
    w, h = 200, 260
    m = c.rr_mask((w - 16, h - 16), 22)
    full = Image.new("L", (w, h), 0)
    full.paste(m, (8, 8))
    ring = ImageChops.subtract(full, full.filter(ImageFilter.MinFilter(9)))
    out = Image.new("RGBA", (w, h), c.GOLD_LIGHT + (0,))
    out.putalpha(ring.filter(ImageFilter.GaussianBlur(4)).point(lambda v: min(255, v * 2)))
    core = Image.new("RGBA", (w, h), (255, 246, 210, 0))
    core.putalpha(ring.filter(ImageFilter.MinFilter(3)))
    out.alpha_composite(core)
    return out


# ---------------------------------------------------------------- loading and lobby

def table_background(seed, lines=True):
    w, h = 720, 1280
    img = c.wood((w, h), seed, (44, 22, 12), (118, 70, 36), vertical=True, rings=9)
    if lines:
        g = Image.new("L", (w, h), 0)
        d = ImageDraw.Draw(g)
        step = 92
        for i in range(-2, 16):
            d.line((0, 140 + i * step, w, 140 + i * step), fill=255, width=2)
        for j in range(-1, 9):
            d.line((28 + j * step, 0, 28 + j * step, h), fill=255, width=2)
        g = g.filter(ImageFilter.GaussianBlur(0.7)).point(lambda v: v * 40 // 255)
        gl = Image.new("RGBA", (w, h), c.GOLD + (0,))
        gl.putalpha(g)
        img.alpha_composite(gl)
    light = Image.new("RGBA", (w, h), (255, 200, 120, 0))
    lm = c.radial((w, h), (120, 120, 120), (0, 0, 0), center=(w * 0.45, h * 0.38), radius=h * 0.7).getchannel("R")
    light.putalpha(lm)
    img.alpha_composite(light)
    vig = Image.new("RGBA", (w, h), (10, 4, 0, 0))
    vig.putalpha(c.radial((w, h), (0, 0, 0), (200, 200, 200), radius=h * 0.75).getchannel("R"))
    img.alpha_composite(vig)
    return img


def lobby_bg():
    img = table_background(191)
    w, h = img.size
    for y, flip in ((0, False), (h - 60, True)):
        band = c.lacquer((w, 60), 193 + y)
        g = c.gold_fill((w, 5))
        band.paste(g, (0, 52 if not flip else 0))
        pat = Image.new("L", (w, 60), 0)
        d = ImageDraw.Draw(pat)
        for x in range(-20, w + 40, 40):
            d.polygon([(x, 30), (x + 20, 14), (x + 40, 30), (x + 20, 46)], outline=255, width=2)
        band.alpha_composite(Image.composite(Image.new("RGBA", (w, 60), c.GOLD + (150,)), Image.new("RGBA", (w, 60), (0, 0, 0, 0)), pat))
        sh = c.drop_shadow(Image.new("L", (w, 60), 255), radius=6, opacity=160, dx=0, dy=6 if not flip else -6)
        img.alpha_composite(sh, (0, y))
        img.alpha_composite(band, (0, y))
    return img


def loading_bg():
    img = table_background(201)
    w, h = img.size
    # a corner of the board lies on the table
    b = board().resize((560, 616), Image.LANCZOS).rotate(-12, expand=True, resample=Image.BICUBIC)
    shadow = c.drop_shadow(b.getchannel("A"), radius=14, opacity=170, dx=10, dy=16)
    x, y = w - b.width + 200, h - b.height + 60
    img.alpha_composite(shadow, (x, y))
    dim = b.copy()
    img.alpha_composite(dim, (x, y))
    veil = Image.new("RGBA", (w, h), (20, 8, 0, 70))
    img.alpha_composite(veil)
    return img


def mode_plaque(style, piece, seed):
    w, h = 520, 150
    out = wd.plaque((w, h), seed, style, radius=40)
    # a big piece at the left and a small ornament at the right
    p = Image.new("RGBA", (104, 104), (0, 0, 0, 0))
    dsk = disc(96)
    sh = shadow_disc().resize((104, 104))
    p.alpha_composite(sh, (-3, 4))
    p.alpha_composite(dsk, (4, 2))
    # a piece's face, or for dark chess the face of a piece still face down
    fc = face(*piece) if piece is not None else face_down(True)
    p.alpha_composite(fc.resize((80, 80), Image.LANCZOS), (12, 10))
    c.center_paste(out, p, 72, 70)
    orn = c.gold_text("❖", c.font("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 34), stroke=2)
    c.center_paste(out, orn, w - 58, 70)
    return out


def mode_text(text, w, h):
    f = c.fit_font(c.FONT_SERIF_BOLD, text, w - 24, 52, stroke=3)
    t = c.gold_text(text, f, stroke=3)
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    c.center_paste(out, t, w / 2, h / 2)
    return out


def general_big():
    w, h = 260, 300
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    sh = shadow_disc().resize((250, 250), Image.LANCZOS)
    out.alpha_composite(sh, (0, 30))
    dsk = disc(236)
    out.alpha_composite(dsk, (10, 20))
    fc = face(0, True).resize((196, 196), Image.LANCZOS)
    out.alpha_composite(fc, (30, 38))
    glow = select_boss().resize((1, 1))
    del glow
    return out


def spark(n, color=(255, 220, 130)):
    out = Image.new("RGBA", (n, n), color + (0,))
    m = Image.new("L", (n, n), 0)
    d = ImageDraw.Draw(m)
    for r, v in ((n * 0.48, 50), (n * 0.3, 120), (n * 0.14, 255)):
        d.ellipse((n / 2 - r, n / 2 - r, n / 2 + r, n / 2 + r), fill=v)
    d.line((n * 0.08, n / 2, n * 0.92, n / 2), fill=200, width=max(1, n // 24))
    d.line((n / 2, n * 0.08, n / 2, n * 0.92), fill=200, width=max(1, n // 24))
    out.putalpha(m.filter(ImageFilter.GaussianBlur(n / 24)))
    core = Image.new("RGBA", (n, n), (255, 255, 240, 0))
    cm = Image.new("L", (n, n), 0)
    ImageDraw.Draw(cm).ellipse((n / 2 - n * 0.08, n / 2 - n * 0.08, n / 2 + n * 0.08, n / 2 + n * 0.08), fill=255)
    core.putalpha(cm.filter(ImageFilter.GaussianBlur(1)))
    out.alpha_composite(core)
    return out


def angle():
    n = 96

    def draw(d, s):
        lw = int(4 * s)
        d.line([(6 * s, 90 * s), (6 * s, 6 * s), (90 * s, 6 * s)], fill=255, width=lw)
        d.line([(16 * s, 70 * s), (16 * s, 16 * s), (70 * s, 16 * s)], fill=255, width=int(2.5 * s))
        d.arc((16 * s, 16 * s, 56 * s, 56 * s), 180, 270, fill=255, width=int(3 * s))
        d.ellipse((10 * s, 10 * s, 22 * s, 22 * s), fill=255)
    m = c.shape_mask((n, n), draw)
    out = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    out.alpha_composite(c.drop_shadow(m, radius=1.5, opacity=140, dx=1, dy=2))
    g = c.gold_fill((n, n))
    g.putalpha(m)
    out.alpha_composite(g)
    return out


def small_angle():
    img = angle().resize((64, 64), Image.LANCZOS)
    a = img.getchannel("A").point(lambda v: v * 170 // 255)
    img.putalpha(a)
    return img


def bar_groove():
    w, h = 560, 44
    out = wd.plaque((w, h), 211, "walnut", radius=18)
    inner = c.rr_mask((w - 6, h - 6), 12, 6)
    full = Image.new("L", (w, h), 0)
    full.paste(inner, (0, 0))
    dark = Image.new("RGBA", (w, h), (24, 10, 4, 0))
    dark.putalpha(full.point(lambda v: v * 220 // 255))
    out.alpha_composite(dark)
    c.inner_shadow(out, full, radius=3, strength=200)
    return out


def bar_fill():
    w, h = 548, 32
    m = c.rr_mask((w, h), 14)
    g = c.gold_fill((w, h))
    stripes = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(stripes)
    for x in range(-h, w + h, 28):
        d.polygon([(x, h), (x + 12, h), (x + 12 + h, 0), (x + h, 0)], fill=50)
    light = Image.new("RGBA", (w, h), (255, 255, 255, 0))
    light.putalpha(stripes)
    g.alpha_composite(light)
    g = c.masked(g, m)
    c.bevel(g, m, depth=2, light=170, dark=120, blur=1)
    c.gloss(g, m, 0.5, 90)
    return g


def settings_cog():
    return wd.round_button((96, 96), 221, "walnut", icons.cog)


def default_button(state):
    base = wd.plaque((200, 72), 231, "red", radius=24)
    if state == "press":
        return wd.pressed(base)
    if state == "disable":
        return c.desaturate(base, 0.75)
    return base


# ---------------------------------------------------------------- the list

def all_pictures():
    P = {}
    # the toast's plate: dark walnut under a thin gold-trimmed rim, for light text
    P["Common/9patch.png"] = lambda: wd.panel((96, 96), 1, radius=18, frame=9, inner="walnut", shadow=False)
    P["Common/btnCancel.png"] = lambda: text_button((240, 84), "walnut", 2)
    P["Common/btnClose.png"] = close_button
    P["Common/btnOK.png"] = lambda: text_button((240, 84), "red", 3)
    P["Common/dialog.png"] = lambda: wd.panel((620, 460), 4, radius=34, frame=24, corners=small_angle)
    P["Common/greyBG.png"] = fog
    P["Common/focus.png"] = focus_frame
    P["Common/logo.png"] = logo
    P["Common/Chess/backside.png"] = lambda: disc(72)
    P["Common/Chess/RedDown.png"] = lambda: face_down(True)
    P["Common/Chess/BlackDown.png"] = lambda: face_down(False)
    P["Common/Chess/backside_up.png"] = lambda: disc(72, lifted=True)
    for k in range(7):
        P["Common/Chess/Black%d.png" % k] = (lambda k=k: face(k, False))
    P["Common/Chess/blueJustMove.png"] = lambda: glow_ring(84, (70, 170, 130), 0.42, 4, 3)
    P["Common/Chess/cursor.png"] = board_cursor
    P["Common/Chess/bluePrevPoint.png"] = lambda: corner_brackets(76, (60, 160, 120))
    P["Common/Chess/Bong.png"] = shadow_disc
    P["Common/Chess/effectChieuTuong.png"] = check_marker
    P["Common/Chess/effectSelect.png"] = lambda: glow_ring(84, c.GOLD, 0.43, 5, 3, core=(255, 250, 220))
    for k in range(7):
        P["Common/Chess/Red%d.png" % k] = (lambda k=k: face(k, True))
    P["Common/Chess/redJustMove.png"] = lambda: glow_ring(84, (220, 60, 40), 0.42, 4, 3)
    P["Common/Chess/redPrevPoint.png"] = lambda: corner_brackets(76, (210, 60, 40))
    P["Common/Chess/signX.png"] = sign_x
    P["Common/Chess/suggestMove.png"] = lambda: dot(40, (60, 150, 100))
    P["Common/Player/avatar.png"] = lambda: portrait(0)
    for k in range(1, 7):
        P["Common/Player/avatar%d.png" % k] = (lambda k=k: portrait(k))
    P["Common/Player/avatarRed.png"] = lambda: side_portrait(True)
    P["Common/Player/avatarBlack.png"] = lambda: side_portrait(False)
    P["Common/Player/bgAvatar.png"] = bg_avatar
    P["Common/Player/level.png"] = level_frame
    P["Common/Player/star.png"] = star
    P["Common/Player/time.png"] = lambda: clock_plate(True)
    P["Common/Player/time2.png"] = lambda: clock_plate(False)
    P["Default/Button_Disable.png"] = lambda: default_button("disable")
    P["Default/Button_Normal.png"] = lambda: default_button("normal")
    P["Default/Button_Press.png"] = lambda: default_button("press")
    P["Default/ImageFile.png"] = default_image
    P["Default/Sprite.png"] = default_sprite
    P["Game/GUIBossLevel/bosslevel.png"] = boss_body
    P["Game/GUIBossLevel/bosslevelbar.png"] = lambda: ribbon(560, 56, 241)
    P["Game/GUIBossLevel/flyerBoss.png"] = boss_card
    P["Game/GUIBossLevel/imgCurBoss.png"] = cur_boss
    P["Game/GUIBossLevel/flyerTwoPlayers.png"] = two_players_card
    P["Game/GUIBossLevel/imgSelectBoss.png"] = select_boss
    P["Game/GUIRoom/bgBoard.png"] = bg_board
    P["Game/GUIRoom/bgInfo.png"] = info_panel
    P["Game/GUIRoom/bgTime.png"] = time_bg
    P["Game/GUIRoom/Board.png"] = board
    P["Game/GUIRoom/bottomBar.png"] = bottom_bar
    P["Game/GUIRoom/btnBoss.png"] = boss_button
    P["Game/GUIRoom/btnPlay.png"] = lambda: room_button(icons.bulb, "walnut")
    P["Game/GUIRoom/btnPlay2.png"] = lambda: room_button(icons.bulb, "walnut", True)
    P["Game/GUIRoom/btnQuit.png"] = lambda: room_button(icons.quit_door)
    P["Game/GUIRoom/btnQuit2.png"] = lambda: room_button(icons.quit_door, disabled=True)
    P["Game/GUIRoom/btnRestart.png"] = lambda: room_button(icons.restart, "walnut")
    P["Game/GUIRoom/btnRestart2.png"] = lambda: room_button(icons.restart, "walnut", True)
    P["Game/GUIRoom/btnSetting.png"] = lambda: room_button(icons.cog, "walnut")
    P["Game/GUIRoom/btnSetting2.png"] = lambda: room_button(icons.cog, "walnut", True)
    P["Game/GUIRoom/btnStart.png"] = start_plaque
    P["Game/GUIRoom/btnTurn.png"] = lambda: room_button(icons.turn, "walnut")
    P["Game/GUIRoom/btnUndo.png"] = lambda: room_button(icons.undo, "walnut")
    P["Game/GUIRoom/btnUndo2.png"] = lambda: room_button(icons.undo, "walnut", True)
    P["Game/GUIRoom/iconGold.png"] = coin
    P["Game/GUIRoom/iconTime.png"] = hourglass
    P["Game/GUISetting/bgSetting.png"] = lambda: wd.panel((600, 760), 251, radius=34, frame=24, corners=small_angle)
    P["Game/GUISetting/btnClose.png"] = close_button
    P["Game/GUISetting/btnOK.png"] = lambda: text_button((240, 84), "red", 3)
    P["Game/GUISetting/imgBar.png"] = divider
    P["Game/GUISetting/imgCheck.png"] = lambda: check_box("check")
    # The empty box behind each check of the settings (the check is hidden when off).
    P["Game/GUISetting/imgCheckBox.png"] = lambda: check_box("off")
    P["Game/GUISetting/imgRadio.png"] = lambda: radio(True)  # the marker the dialog puts on the chosen option
    P["Game/GUISetting/imgRadio1.png"] = lambda: radio(False)
    P["Lobby/GUILoading/Angle.png"] = angle
    P["Lobby/GUILoading/bgLoading.png"] = bar_groove
    P["Lobby/GUILoading/effect.png"] = lambda: spark(64)
    P["Lobby/GUILoading/effect1.png"] = lambda: spark(32, (255, 240, 200))
    P["Lobby/GUILoading/General.png"] = general_big
    P["Lobby/GUILoading/imgBG.png"] = loading_bg
    P["Lobby/GUILoading/loading.png"] = bar_fill
    P["Lobby/GUILoading/logo.png"] = logo
    P["Lobby/GUILobby/bg.png"] = lobby_bg
    P["Lobby/GUILobby/btnCoThe.png"] = lambda: mode_plaque("walnut", (3, True), 261)
    P["Lobby/GUILobby/btnCoTuong.png"] = lambda: mode_plaque("red", (0, True), 262)
    P["Lobby/GUILobby/btnCoUp.png"] = lambda: mode_plaque("walnut", None, 263)
    P["Lobby/GUILobby/imgBgSetting.png"] = settings_cog
    P["Lobby/GUILobby/txtCoThe.png"] = lambda: mode_text("CỜ THẾ", 360, 70)
    P["Lobby/GUILobby/txtCoTuong.png"] = lambda: mode_text("CỜ TƯỚNG", 360, 70)
    P["Lobby/GUILobby/txtCoUp.png"] = lambda: mode_text("CỜ ÚP", 360, 70)
    P["Lobby/GUILobby/txtStart.png"] = lambda: mode_text("BẮT ĐẦU", 260, 70)
    return P


SHADER_VSH = """attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 CC_MVPMatrix;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

void main()
{
    gl_Position = CC_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
"""

SHADER_FSH = """#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;

// Draws the texture in grey: the luminance of its colour, the alpha kept.
void main()
{
    vec4 c = texture2D(CC_Texture0, v_texCoord) * v_fragmentColor;
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(vec3(grey), c.a);
}
"""


def write_shaders():
    d = os.path.join(c.RES_ROOT, "shaders")
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, "shaderGray.vsh"), "w") as f:
        f.write(SHADER_VSH)
    with open(os.path.join(d, "shaderGray.fsh"), "w") as f:
        f.write(SHADER_FSH)


def main(only=None):
    for rel, make in all_pictures().items():
        if only and not any(o in rel for o in only):
            continue
        c.save(make(), os.path.join("res", rel))
    write_shaders()


if __name__ == "__main__":
    main(sys.argv[1:])
