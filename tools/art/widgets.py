"""Framed panels, plaques and buttons in the game's theme (docs/art.md)."""

from PIL import Image, ImageChops, ImageDraw, ImageFilter

import common as c


def panel(size, seed, radius=28, frame=22, style="walnut", inner="paper", shadow=True, corners=None):
    """A sheet framed in wood (or red lacquer) with a gold trim and a sunken inner face.
    The shadow margin is inside the picture (6 points at the bottom right)."""
    w, h = size
    m = 8 if shadow else 0
    body = (w - m, h - m)
    out = Image.new("RGBA", size, (0, 0, 0, 0))
    outer = c.rr_mask(body, radius)
    full_outer = Image.new("L", size, 0)
    full_outer.paste(outer, (0, 0))
    if shadow:
        out.alpha_composite(c.drop_shadow(full_outer, radius=4, opacity=150, dx=4, dy=6))
    if style == "lacquer":
        face = c.lacquer(body, seed)
    else:
        # mitred frame: grain along the top and bottom rails, up and down the stiles
        face = c.wood(body, seed)
        stiles = c.wood(body, seed + 3, vertical=True)
        bw, bh = body
        k = frame + 6
        side = Image.new("L", body, 0)
        d = ImageDraw.Draw(side)
        d.polygon([(0, 0), (k, k), (k, bh - k), (0, bh)], fill=255)
        d.polygon([(bw, 0), (bw - k, k), (bw - k, bh - k), (bw, bh)], fill=255)
        face.paste(stiles, (0, 0), side)
    face = c.masked(face, outer)
    c.bevel(face, outer, depth=3, light=120, dark=150)
    c.gold_trim(face, c.rr_mask(body, radius, 5), width=2)
    ir = max(4, radius - frame)
    inner_mask = c.rr_mask(body, ir + frame // 2, frame)
    if inner == "paper":
        sheet = c.paper(body, seed + 7)
    elif inner == "maple":
        sheet = c.wood(body, seed + 7, (196, 148, 92), c.MAPLE_LIGHT, rings=7)
    else:
        sheet = c.wood(body, seed + 7, c.WALNUT_DARK, c.WALNUT)
    sheet = c.masked(sheet, inner_mask)
    c.inner_shadow(sheet, inner_mask, radius=5, strength=170)
    face.alpha_composite(sheet)
    c.gold_trim(face, c.rr_mask(body, ir + frame // 2 + 3, frame - 3), width=2)
    if min(body) >= 300 and corners is not None:
        k = frame + 8
        orn = corners()
        for rot, pos in ((0, (k, k)), (270, (body[0] - k - orn.width, k)),
                         (90, (k, body[1] - k - orn.height)), (180, (body[0] - k - orn.width, body[1] - k - orn.height))):
            face.alpha_composite(orn.rotate(rot), pos)
    out.alpha_composite(face)
    return out


def plaque(size, seed, style="red", radius=None, rim=True, shadow=True):
    """A raised button face: lacquer red, walnut, maple or grey; gold rim; bevel; gloss."""
    w, h = size
    radius = radius if radius is not None else h // 2 - 4
    m = 6 if shadow else 0
    body = (w - m, h - m)
    out = Image.new("RGBA", size, (0, 0, 0, 0))
    mask = c.rr_mask(body, radius)
    full = Image.new("L", size, 0)
    full.paste(mask, (0, 0))
    if shadow:
        out.alpha_composite(c.drop_shadow(full, radius=3, opacity=140, dx=3, dy=5))
    if style == "red":
        face = c.lacquer(body, seed)
    elif style == "walnut":
        face = c.wood(body, seed, c.WALNUT, (160, 104, 60))
    elif style == "maple":
        face = c.wood(body, seed, (200, 150, 96), c.MAPLE_LIGHT, rings=6)
    else:
        face = c.wood(body, seed, (96, 92, 88), (150, 144, 136))
    face = c.masked(face, mask)
    if rim:
        rimmask = ImageChops.subtract(mask, c.rr_mask(body, radius, 5))
        g = c.gold_fill(body) if style != "grey" else c.vgradient(body, (200, 196, 190), (110, 106, 100))
        g.putalpha(rimmask)
        face.alpha_composite(g)
        c.bevel(face, rimmask, depth=2, light=170, dark=130, blur=0.8)
    inner = c.rr_mask(body, max(2, radius - 5), 5) if rim else mask
    c.bevel(face, inner, depth=3, light=90, dark=110, blur=1.5)
    c.gloss(face, inner, 0.5, 60)
    out.alpha_composite(face)
    return out


def pressed(img):
    """The pressed look of a plaque: darker, pushed 2 points down."""
    dark = Image.new("RGBA", img.size, (30, 10, 0, 0))
    dark.putalpha(img.getchannel("A").point(lambda v: v * 70 // 255))
    out = Image.new("RGBA", img.size, (0, 0, 0, 0))
    moved = img.copy()
    moved.alpha_composite(dark)
    out.paste(moved, (1, 2))
    return out


def round_button(size, seed, style="red", icon=None):
    """A round plaque with an icon drawn by icon(draw, box, scale) in paper colour."""
    out = plaque(size, seed, style, radius=(size[0] - 6) // 2)
    if icon is not None:
        out.alpha_composite(icon_image(size, icon, shift=(-3, -3)))
    return out


def icon_image(size, icon, color=c.PAPER, outline=c.WALNUT_DARK, shift=(0, 0)):
    w, h = size
    mask = c.shape_mask(size, lambda d, s: icon(d, s, w, h))
    mask = c.shift(mask, shift[0], shift[1])
    outl = mask.filter(ImageFilter.MaxFilter(5))
    out = Image.new("RGBA", size, (0, 0, 0, 0))
    out.alpha_composite(c.drop_shadow(outl, radius=2, opacity=120, dx=1, dy=2))
    o = Image.new("RGBA", size, outline + (0,))
    o.putalpha(outl)
    out.alpha_composite(o)
    f = c.vgradient(size, (255, 250, 236), color) if color == c.PAPER else Image.new("RGBA", size, color + (255,))
    f.putalpha(mask)
    out.alpha_composite(f)
    return out
