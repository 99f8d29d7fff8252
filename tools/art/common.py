"""Shared drawing helpers of the art scripts: palette, fonts, textures, shapes, bevels,
shadows and outlined text. Everything is drawn with Pillow only; random textures use
seeded generators so every run draws the same pictures."""

import math
import os
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont, ImageOps

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
RES_ROOT = os.path.join(ROOT, "Resources", "Quorlin")

# Palette of docs/art.md.
WALNUT_DARK = (58, 32, 18)
WALNUT = (96, 56, 30)
WALNUT_LIGHT = (142, 90, 50)
MAPLE = (232, 192, 136)
MAPLE_LIGHT = (244, 214, 164)
INK = (60, 34, 20)
PAPER = (246, 233, 209)
PAPER_SHADE = (222, 200, 162)
RED = (178, 34, 34)
RED_DEEP = (116, 18, 18)
GOLD = (226, 176, 72)
GOLD_LIGHT = (255, 228, 146)
GOLD_DARK = (146, 100, 30)
JADE = (46, 128, 96)
PIECE_BLACK = (30, 30, 34)
DISABLED = (150, 140, 128)

FONT_CJK = "/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc"
FONT_SERIF_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"
FONT_SANS_BOLD = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf"
FONT_SANS_BLACK = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Black.ttf"

SS = 4  # supersampling factor of drawn shapes


def font(path, size, index=None):
    if index is None and path.endswith(".ttc"):
        index = 0  # the Japanese face; the traditional characters of the pieces are in it
    return ImageFont.truetype(path, size, index=index or 0)


def cjk(size):
    # Traditional Chinese face of the Noto Serif CJK collection.
    return ImageFont.truetype(FONT_CJK, size, index=2)


def save(img, rel):
    path = os.path.join(RES_ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=True)
    return path


# ---------------------------------------------------------------- noise and textures

def noise(size, seed, cell=(1, 1)):
    """Uniform noise, smoothed: one random value every cell (w, h) pixels, bicubic between."""
    w, h = size
    sw, sh = max(2, int(math.ceil(w / cell[0])) + 1), max(2, int(math.ceil(h / cell[1])) + 1)
    rng = random.Random(seed)
    small = Image.frombytes("L", (sw, sh), rng.randbytes(sw * sh))
    return small.resize((w, h), Image.BICUBIC)


def lerp(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


def colorize(gray, dark, light, mid=None):
    if mid is None:
        return ImageOps.colorize(gray, dark, light)
    return ImageOps.colorize(gray, dark, light, mid)


def wood(size, seed, dark=WALNUT_DARK, light=WALNUT_LIGHT, vertical=False, rings=11.0):
    """Wood planks: long streaks of grain with the contour lines of a slow noise as rings."""
    w, h = size
    if vertical:
        w, h = h, w
    streak = noise((w, h), seed, (w / 2.5, 2.2))
    fine = noise((w, h), seed + 1, (w / 12.0, 1.0))
    slow = noise((w, h), seed + 2, (w / 1.3, h / 3.5 + 8))
    ring = slow.point(lambda v: int(127.5 + 127.5 * math.sin(v / 255.0 * math.pi * rings)))
    ring = ring.filter(ImageFilter.GaussianBlur(0.8))
    gray = Image.blend(streak, ring, 0.38)
    gray = Image.blend(gray, fine, 0.25)
    gray = ImageOps.autocontrast(gray, cutoff=1)
    if vertical:
        gray = gray.transpose(Image.ROTATE_90)
    return colorize(gray, dark, light, lerp(dark, light, 0.55)).convert("RGBA")


def paper(size, seed, shade=PAPER_SHADE, light=PAPER):
    w, h = size
    fibre = noise((w, h), seed, (1.0, 1.0)).filter(ImageFilter.GaussianBlur(0.6))
    blot = noise((w, h), seed + 1, (max(8, w / 6), max(8, h / 6)))
    gray = Image.blend(blot, fibre, 0.35)
    gray = ImageOps.autocontrast(gray, cutoff=2).point(lambda v: 150 + v * 105 // 255)
    return colorize(gray, shade, light).convert("RGBA")


def lacquer(size, seed, top=(196, 46, 40), bottom=RED_DEEP):
    w, h = size
    grad = vgradient(size, top, bottom)
    n = noise(size, seed, (w / 3.0, 3.0)).point(lambda v: 118 + v // 16)
    tex = Image.merge("RGB", (n, n, n))
    return ImageChops.overlay(grad.convert("RGB"), tex).convert("RGBA")


def vgradient(size, top, bottom):
    w, h = size
    col = Image.new("RGB", (1, h))
    px = col.load()
    for y in range(h):
        px[0, y] = lerp(top, bottom, y / max(1, h - 1))
    return col.resize((w, h)).convert("RGBA")


def radial(size, inner, outer, center=None, radius=None):
    w, h = size
    cx, cy = center or (w / 2, h / 2)
    r = radius or math.hypot(max(cx, w - cx), max(cy, h - cy))
    small = Image.new("L", (64, 64))
    px = small.load()
    for y in range(64):
        for x in range(64):
            d = math.hypot((x + 0.5) / 64 * w - cx, (y + 0.5) / 64 * h - cy) / r
            px[x, y] = max(0, min(255, int(255 * d)))
    t = small.resize((w, h), Image.BICUBIC)
    return ImageOps.colorize(t, inner, outer).convert("RGBA")


# ---------------------------------------------------------------- masks and shapes

def rr_mask(size, radius, inset=0):
    """Anti-aliased rounded-rectangle mask."""
    w, h = size
    big = Image.new("L", (w * SS, h * SS), 0)
    d = ImageDraw.Draw(big)
    i = inset * SS
    d.rounded_rectangle((i, i, w * SS - 1 - i, h * SS - 1 - i), radius=max(0, radius - inset) * SS, fill=255)
    return big.resize((w, h), Image.LANCZOS)


def ellipse_mask(size, box=None):
    w, h = size
    big = Image.new("L", (w * SS, h * SS), 0)
    d = ImageDraw.Draw(big)
    x0, y0, x1, y1 = box or (0, 0, w, h)
    d.ellipse((x0 * SS, y0 * SS, x1 * SS - 1, y1 * SS - 1), fill=255)
    return big.resize((w, h), Image.LANCZOS)


def shape_mask(size, draw_fn):
    """A mask drawn by draw_fn(draw, scale) at the supersampled size."""
    w, h = size
    big = Image.new("L", (w * SS, h * SS), 0)
    draw_fn(ImageDraw.Draw(big), SS)
    return big.resize((w, h), Image.LANCZOS)


def fill(size, color):
    return Image.new("RGBA", size, color + (255,) if len(color) == 3 else color)


def masked(img, mask):
    out = img.copy()
    a = ImageChops.multiply(out.getchannel("A"), mask)
    out.putalpha(a)
    return out


def over(base, top, pos=(0, 0)):
    """Alpha-composites top over base at pos (in place) and returns base."""
    layer = Image.new("RGBA", base.size, (0, 0, 0, 0))
    layer.paste(top, pos)
    base.alpha_composite(layer)
    return base


def shift(mask, dx, dy):
    return ImageChops.offset(mask, dx, dy)


def bevel(img, mask, depth=3, light=110, dark=120, blur=1.5):
    """Lights the top-left inner edge of mask and darkens the bottom-right one."""
    inner_hi = ImageChops.subtract(mask, shift(mask, depth, depth)).filter(ImageFilter.GaussianBlur(blur))
    inner_lo = ImageChops.subtract(mask, shift(mask, -depth, -depth)).filter(ImageFilter.GaussianBlur(blur))
    inner_hi = ImageChops.multiply(inner_hi, mask).point(lambda v: v * light // 255)
    inner_lo = ImageChops.multiply(inner_lo, mask).point(lambda v: v * dark // 255)
    white = Image.new("RGBA", img.size, (255, 248, 225, 0))
    white.putalpha(inner_hi)
    black = Image.new("RGBA", img.size, (20, 8, 0, 0))
    black.putalpha(inner_lo)
    img.alpha_composite(white)
    img.alpha_composite(black)
    return img


def inner_shadow(img, mask, radius=6, strength=150, dx=2, dy=3):
    inv = ImageOps.invert(mask)
    sh = shift(inv, dx, dy).filter(ImageFilter.GaussianBlur(radius))
    sh = ImageChops.multiply(sh, mask).point(lambda v: v * strength // 255)
    black = Image.new("RGBA", img.size, (30, 14, 4, 0))
    black.putalpha(sh)
    img.alpha_composite(black)
    return img


def drop_shadow(mask, radius=6, opacity=140, dx=3, dy=5, color=(20, 8, 0)):
    sh = Image.new("RGBA", mask.size, color + (0,))
    sh.putalpha(shift(mask, dx, dy).filter(ImageFilter.GaussianBlur(radius)).point(lambda v: v * opacity // 255))
    return sh


def gloss(img, mask, height_frac=0.45, opacity=70):
    """A soft light on the upper part of a raised surface."""
    w, h = img.size
    g = vgradient((w, h), (255, 255, 255), (255, 255, 255)).getchannel("R")
    ramp = Image.new("L", (1, h))
    for y in range(h):
        t = y / max(1, h * height_frac)
        ramp.putpixel((0, y), int(opacity * max(0.0, 1.0 - t)))
    ramp = ramp.resize((w, h))
    a = ImageChops.multiply(ramp, mask.filter(ImageFilter.MinFilter(5)) if min(w, h) > 20 else mask)
    layer = Image.new("RGBA", (w, h), (255, 250, 230, 0))
    layer.putalpha(a)
    img.alpha_composite(layer)
    del g
    return img


def ring_mask(size, radius, width, inset=0):
    return ImageChops.subtract(rr_mask(size, radius, inset), rr_mask(size, radius, inset + width))


def gold_fill(size):
    w, h = size
    g = vgradient((w, h), GOLD_LIGHT, GOLD_DARK)
    band = vgradient((w, h // 2 + 1), GOLD_LIGHT, GOLD)
    g.paste(band, (0, 0))
    return g


def gold_trim(img, mask_outer, width=3):
    """A gold line with its own small bevel along the inside of mask_outer."""
    inner = mask_outer.filter(ImageFilter.MinFilter(2 * width + 1))
    line = ImageChops.subtract(mask_outer, inner)
    g = gold_fill(img.size)
    g.putalpha(line)
    img.alpha_composite(g)
    bevel(img, line, depth=1, light=160, dark=120, blur=0.6)
    return img


# ---------------------------------------------------------------- text

def text_size(fnt, text, stroke=0):
    box = fnt.getbbox(text, stroke_width=stroke)
    return box[2] - box[0], box[3] - box[1], box


def text_image(text, fnt, fill_img=None, color=PAPER, stroke=3, stroke_color=WALNUT_DARK,
               shadow=True, pad=8):
    """Text on a transparent picture cut to size: a fill picture or colour, an outline and
    a soft shadow."""
    tw, th, box = text_size(fnt, text, stroke)
    w, h = tw + 2 * pad, th + 2 * pad
    org = (pad - box[0], pad - box[1])
    mask = Image.new("L", (w, h), 0)
    ImageDraw.Draw(mask).text(org, text, font=fnt, fill=255)
    smask = Image.new("L", (w, h), 0)
    ImageDraw.Draw(smask).text(org, text, font=fnt, fill=255, stroke_width=stroke, stroke_fill=255)
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    if shadow:
        out.alpha_composite(drop_shadow(smask, radius=2.5, opacity=150, dx=1, dy=3))
    st = Image.new("RGBA", (w, h), stroke_color + (0,))
    st.putalpha(smask)
    out.alpha_composite(st)
    if fill_img is None:
        f = Image.new("RGBA", (w, h), color + (255,))
    else:
        f = fill_img.resize((w, h)) if fill_img.size != (w, h) else fill_img.copy()
    f.putalpha(ImageChops.multiply(mask, f.getchannel("A")))
    out.alpha_composite(f)
    return out


def gold_text(text, fnt, stroke=3, stroke_color=WALNUT_DARK, pad=8):
    tw, th, _ = text_size(fnt, text, stroke)
    g = vgradient((tw + 2 * pad, th + 2 * pad), GOLD_LIGHT, GOLD_DARK)
    mid = vgradient((tw + 2 * pad, (th + 2 * pad) // 2), (255, 242, 190), GOLD)
    g.paste(mid, (0, 0))
    return text_image(text, fnt, fill_img=g, stroke=stroke, stroke_color=stroke_color, pad=pad)


def center_paste(base, top, cx, cy):
    over(base, top, (int(round(cx - top.width / 2)), int(round(cy - top.height / 2))))
    return base


def fit_font(path, text, max_w, start, index=None, stroke=0):
    size = start
    while size > 8:
        f = font(path, size, index)
        if text_size(f, text, stroke)[0] <= max_w:
            return f
        size -= 1
    return font(path, size, index)


def desaturate(img, dim=0.8):
    """The disabled look: grey, dimmed, keeping the alpha."""
    a = img.getchannel("A")
    g = ImageOps.grayscale(img.convert("RGB"))
    g = g.point(lambda v: int(v * dim + 30))
    out = ImageOps.colorize(g, (40, 36, 32), (235, 228, 218)).convert("RGBA")
    out.putalpha(a)
    return out
