"""Draws and writes the nine bone-animation effects of the game (skeleton, atlas and atlas
picture each, in the format of docs/armature-format.md) under Resources/Quorlin/armature.
Each effect has one text picture per animation (Vietnamese and English) over shared
pictures (glow, rays, ribbon, sparks); an animation shows only its own text."""

import json
import math
import os
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFilter

sys.path.insert(0, os.path.dirname(__file__))
import common as c  # noqa: E402
import pictures as pic  # noqa: E402
import widgets as wd  # noqa: E402

FPS = 24

# ---------------------------------------------------------------- pictures


def glow(n, color):
    out = Image.new("RGBA", (n, n), color + (0,))
    m = Image.new("L", (n, n), 0)
    d = ImageDraw.Draw(m)
    for k in range(24):
        r = n / 2 * (1 - k / 24)
        d.ellipse((n / 2 - r, n / 2 - r, n / 2 + r, n / 2 + r), fill=int(255 * (k / 24) ** 1.6))
    out.putalpha(m.filter(ImageFilter.GaussianBlur(n / 40)))
    return out


def rays(n, color, count=16):
    m = Image.new("L", (n * 2, n * 2), 0)
    d = ImageDraw.Draw(m)
    cx = cy = n
    for i in range(count):
        a0 = 2 * math.pi * i / count
        a1 = a0 + math.pi / count * 0.55
        d.polygon([(cx, cy), (cx + n * math.cos(a0), cy + n * math.sin(a0)), (cx + n * math.cos(a1), cy + n * math.sin(a1))], fill=255)
    m = m.resize((n, n), Image.LANCZOS)
    fade = Image.new("L", (n, n), 0)
    fd = ImageDraw.Draw(fade)
    for k in range(32):
        r = n / 2 * (1 - k / 32)
        fd.ellipse((n / 2 - r, n / 2 - r, n / 2 + r, n / 2 + r), fill=int(200 * min(1.0, k / 10)))
    m = ImageChops.multiply(m, fade.filter(ImageFilter.GaussianBlur(n / 30)))
    out = Image.new("RGBA", (n, n), color + (0,))
    out.putalpha(m.filter(ImageFilter.GaussianBlur(1.2)))
    return out


def ring(n, color, width=10):
    out = Image.new("RGBA", (n, n), color + (0,))
    m = ImageChops.subtract(c.ellipse_mask((n, n), (8, 8, n - 8, n - 8)),
                            c.ellipse_mask((n, n), (8 + width, 8 + width, n - 8 - width, n - 8 - width)))
    out.putalpha(m.filter(ImageFilter.GaussianBlur(3)).point(lambda v: min(255, v * 2)))
    core = Image.new("RGBA", (n, n), (255, 250, 230, 0))
    core.putalpha(m.filter(ImageFilter.MinFilter(3)).point(lambda v: v * 200 // 255))
    out.alpha_composite(core)
    return out


def ribbon(w, h, style, seed):
    """A banner: a lacquer (or wood, jade, slate) band with gold trims and swallow tails."""
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    tail = h // 2
    tops = {"red": ((196, 46, 40), c.RED_DEEP), "jade": ((70, 150, 112), (24, 80, 56)),
            "slate": ((110, 112, 124), (50, 52, 62)), "walnut": (c.WALNUT_LIGHT, c.WALNUT_DARK)}
    top, bottom = tops[style]

    def tails(d, s):
        for x0, x1, xm in ((0, tail + 10, tail * 0.45), (w, w - tail - 10, w - tail * 0.45)):
            d.polygon([(x0 * s, 14 * s), (x1 * s, 14 * s), (x1 * s, (h - 4) * s), (x0 * s, (h - 4) * s), (xm * s, (h / 2 + 5) * s)], fill=255)
    tm = c.shape_mask((w, h), tails)
    tcol = c.lacquer((w, h), seed, c.lerp(top, (0, 0, 0), 0.3), c.lerp(bottom, (0, 0, 0), 0.3))
    out.alpha_composite(c.drop_shadow(tm, radius=4, opacity=120, dx=2, dy=4))
    out.alpha_composite(c.masked(tcol, tm))
    bw, bh = w - 2 * tail, h - 18
    band = c.lacquer((bw, bh), seed + 1, top, bottom)
    bm = c.rr_mask((bw, bh), 8)
    band = c.masked(band, bm)
    for y in (5, bh - 9):
        g = c.gold_fill((bw, 4))
        band.alpha_composite(g, (0, y))
    c.bevel(band, bm, depth=2, light=110, dark=120, blur=1)
    c.gloss(band, bm, 0.5, 50)
    full = Image.new("L", (w, h), 0)
    full.paste(bm, (tail, 0))
    out.alpha_composite(c.drop_shadow(full, radius=5, opacity=150, dx=2, dy=5))
    out.alpha_composite(band, (tail, 0))
    return out


def silver_text(text, fnt, stroke=3):
    tw, th, _ = c.text_size(fnt, text, stroke)
    g = c.vgradient((tw + 16, th + 16), (250, 250, 255), (130, 136, 150))
    return c.text_image(text, fnt, fill_img=g, stroke=stroke, stroke_color=(30, 32, 44))


def red_text(text, fnt, stroke=3):
    tw, th, _ = c.text_size(fnt, text, stroke)
    g = c.vgradient((tw + 16, th + 16), (255, 120, 90), (170, 20, 16))
    return c.text_image(text, fnt, fill_img=g, stroke=stroke, stroke_color=(255, 228, 146))


def text_picture(text, max_w, size, style="gold", stroke=4):
    fnt = c.fit_font(c.FONT_SERIF_BOLD, text, max_w, size, stroke=stroke)
    if style == "silver":
        return silver_text(text, fnt, stroke)
    if style == "red":
        return red_text(text, fnt, stroke)
    if style == "paper":
        return c.text_image(text, fnt, color=c.PAPER, stroke=stroke, stroke_color=c.WALNUT_DARK)
    return c.gold_text(text, fnt, stroke=stroke)


def studio_seal():
    n = 200
    seal = wd.plaque((n, n), 301, "red", radius=34)
    t = c.gold_text("象棋", c.cjk(76), stroke=3)
    c.center_paste(seal, t, 97, 95)
    return seal


# ---------------------------------------------------------------- skeleton writing

def key(frame, x=0, y=0, s=1.0, o=255, r=0, tween="linear", sx=None, sy=None):
    k = {"frame": frame, "x": x, "y": y, "scaleX": sx if sx is not None else s, "scaleY": sy if sy is not None else s,
         "rotation": r, "opacity": o, "tween": tween}
    return k


class Effect:
    def __init__(self, key_name, folder, stem):
        self.key = key_name
        self.folder = folder
        self.stem = stem
        self.pictures = []  # (name, Image, pivot)
        self.bones = [{"name": "root"}]
        self.animations = []

    def picture(self, name, img):
        self.pictures.append((name, img))

    def bone(self, name, image=None, x=0, y=0, opacity=0, scale=1.0):
        b = {"name": name, "parent": "root", "x": x, "y": y, "scaleX": scale, "scaleY": scale, "opacity": opacity}
        if image:
            b["image"] = image
        self.bones.append(b)

    def animation(self, name, frames, play_times, timelines):
        self.animations.append({"name": name, "frameRate": FPS, "frameCount": frames, "playTimes": play_times,
                                "timelines": [{"bone": b, "frames": f} for b, f in timelines.items()]})

    def pack(self, max_w=1024):
        x = y = shelf = 0
        placed = []
        order = sorted(self.pictures, key=lambda p: -p[1].height)
        width = 0
        for name, img in order:
            if x + img.width + 2 > max_w:
                x, y, shelf = 0, y + shelf + 2, 0
            placed.append((name, img, x, y))
            x += img.width + 2
            width = max(width, x)
            shelf = max(shelf, img.height)
        return placed, width, y + shelf

    def write(self, root):
        d = os.path.join(root, self.folder)
        os.makedirs(d, exist_ok=True)
        placed, w, h = self.pack()
        atlas = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        regions = []
        for name, img, x, y in placed:
            atlas.paste(img, (x, y))
            regions.append({"name": name, "x": x, "y": y, "width": img.width, "height": img.height,
                            "pivotX": 0.5, "pivotY": 0.5})
        regions.sort(key=lambda r: r["name"])
        atlas.save(os.path.join(d, self.stem + "_tex.png"), optimize=True)
        tex = {"name": self.key, "image": self.stem + "_tex.png", "width": w, "height": h, "regions": regions}
        ske = {"name": self.key, "frameRate": FPS,
               "armatures": [{"name": self.key, "bones": self.bones, "animations": self.animations}]}
        with open(os.path.join(d, self.stem + "_tex.json"), "w") as f:
            json.dump(tex, f, indent=1, ensure_ascii=False)
            f.write("\n")
        with open(os.path.join(d, self.stem + "_ske.json"), "w") as f:
            json.dump(ske, f, indent=1, ensure_ascii=False)
            f.write("\n")
        return w, h


SPARK_DIRS = [(math.cos(a), math.sin(a)) for a in [i * math.pi / 4 + 0.3 for i in range(8)]]


def add_sparks(e, n=8):
    e.picture("spark", pic.spark(48))
    for i in range(n):
        e.bone("spark%d" % i, "spark")


def spark_lines(n, start, end, dist, y0=0):
    out = {}
    for i in range(n):
        dx, dy = SPARK_DIRS[i % len(SPARK_DIRS)]
        d = dist * (0.8 + 0.4 * ((i * 37) % 10) / 10)
        out["spark%d" % i] = [key(start, 0, y0, 0.3, 0), key(start + 2, dx * 40, y0 + dy * 30, 0.9, 255, tween="easeOut"),
                              key(end, dx * d, y0 + dy * d * 0.6, 0.4, 0)]
    return out


# ---------------------------------------------------------------- the nine effects

def banner_effect(key_name, folder, stem, texts, ribbon_style, text_style, glow_color, frames, with_rays, seed):
    """The room's effects: a glow, rays, a ribbon and the text popping in; all hold to the
    end of the text and fade in the last frames (frame 45 shows the whole text)."""
    e = Effect(key_name, folder, stem)
    e.picture("glow", glow(300, glow_color))
    e.bone("glow", "glow")
    if with_rays:
        e.picture("rays", rays(420, glow_color))
        e.bone("rays", "rays")
    e.picture("ribbon", ribbon(640, 130, ribbon_style, seed))
    e.bone("ribbon", "ribbon")
    add_sparks(e)
    for anim, text in texts:
        e.picture("text_" + anim, text_picture(text, 470, 66, text_style))
        e.bone("text_" + anim, "text_" + anim)
    out_start = frames - 8
    for anim, _ in texts:
        t = {
            "glow": [key(0, s=0.3, o=0, tween="easeOut"), key(8, s=2.2, o=220), key(out_start, s=2.0, o=170), key(frames, s=2.4, o=0)],
            "ribbon": [key(0, sx=0.1, sy=0.8, o=0, tween="easeOut"), key(6, sx=1.08, sy=1.0, o=255, tween="easeInOut"), key(9, s=1.0),
                       key(out_start, s=1.0), key(frames, s=1.05, o=0)],
            "text_" + anim: [key(0, y=4, s=2.2, o=0, tween="easeOut"), key(7, y=4, s=0.92, o=255, tween="easeInOut"), key(10, y=4, s=1.0),
                             key(out_start, y=4, s=1.0), key(frames, y=4, s=1.1, o=0)],
        }
        if with_rays:
            t["rays"] = [key(0, s=0.4, o=0, r=0, tween="easeOut"), key(10, s=1.7, o=200, r=20), key(out_start, s=1.8, o=150, r=70),
                         key(frames, s=2.0, o=0, r=80)]
        t.update(spark_lines(8, 4, 22, 300))
        e.animation(anim, frames, 1, t)
    return e


def lobby_effect():
    e = Effect("efxBtnLobby", "lobbyBtn", "BT_Cotuong")
    e.picture("glow", glow(256, (255, 214, 120)))
    e.bone("glow", "glow")
    e.picture("shine", shine(90, 150))
    e.bone("shine", "shine")
    # (animation, text, widest, x of its centre): a mode name sits in the room between the
    # plaque's piece (up to x 124 of 520) and its ornament (from x 440), a margin of about
    # 30 points to each; the start plate's text between its two diamonds.
    texts = [("cotuong", "CỜ TƯỚNG", 250, 22), ("cotuon_e", "XIANGQI", 250, 22), ("cothe", "CỜ THẾ", 250, 22),
             ("cothe_e", "PUZZLES", 250, 22), ("coup", "CỜ ÚP", 250, 22), ("coup_e", "DARK CHESS", 250, 22),
             ("batdau", "BẮT ĐẦU", 180, 0), ("batdau_e", "START", 180, 0)]
    for anim, text, w, _ in texts:
        e.picture("text_" + anim, text_picture(text, w, 50, "gold", 3))
        e.bone("text_" + anim, "text_" + anim)
    for anim, _, w, dx in texts:
        t = {
            "glow": [key(0, x=dx, sx=1.0, sy=0.45, o=0, tween="easeInOut"),
                     key(30, x=dx, sx=1.25, sy=0.55, o=120, tween="easeInOut"), key(60, x=dx, sx=1.0, sy=0.45, o=0)],
            "shine": [key(0, x=dx - w * 0.6, o=0), key(36, x=dx - w * 0.6, o=0, tween="easeInOut"),
                      key(42, x=dx, o=110, tween="easeInOut"), key(48, x=dx + w * 0.6, o=0)],
            "text_" + anim: [key(0, x=dx, s=1.0, tween="easeInOut"), key(30, x=dx, s=1.06, tween="easeInOut"),
                             key(60, x=dx, s=1.0)],
        }
        e.animation(anim, 60, 0, t)
    return e


def shine(w, h):
    """A soft slanted streak of light: the blur fades out inside the picture on every side
    (a margin of three blur radii), and the streak thins towards its ends, so no edge of
    the picture shows on the plaque."""
    out = Image.new("RGBA", (w, h), (255, 250, 225, 0))
    m = Image.new("L", (w, h), 0)
    pad = 24
    ImageDraw.Draw(m).polygon([(w * 0.5, pad), (w - pad, pad), (w * 0.5, h - pad), (pad, h - pad)], fill=150)
    fade = Image.new("L", (1, h))
    for y in range(h):
        fade.putpixel((0, y), int(255 * max(0.0, 1.0 - abs(y - h / 2) / (h / 2 - pad / 2)) ** 0.6))
    m = ImageChops.multiply(m, fade.resize((w, h)))
    out.putalpha(m.filter(ImageFilter.GaussianBlur(7)))
    return out


def logo_effect():
    e = Effect("efxLogo", "Logo", "logo")
    e.picture("glow", glow(300, (255, 200, 90)))
    e.bone("glow", "glow")
    e.picture("logo", pic.logo())
    e.bone("logo", "logo", opacity=255)
    add_sparks(e, 4)
    t = {
        "glow": [key(0, y=10, s=1.4, o=60, tween="easeInOut"), key(36, y=10, s=1.7, o=140, tween="easeInOut"), key(72, y=10, s=1.4, o=60)],
        "logo": [key(0, s=1.0, tween="easeInOut"), key(36, s=1.03, tween="easeInOut"), key(72, s=1.0)],
    }
    for i in range(4):
        x, y = (-170 + i * 115, 60 - (i % 2) * 110)
        t["spark%d" % i] = [key(0, x, y, 0.2, 0), key(10 + i * 14, x, y, 0.2, 0), key(16 + i * 14, x, y, 0.8, 255, tween="easeOut"),
                            key(24 + i * 14, x, y, 0.2, 0), key(72, x, y, 0.2, 0)]
    e.animation("logo", 72, 0, t)
    return e


def studio_effect():
    e = Effect("efxLogoStudio", "LogoStudio", "Logo33")
    e.picture("glow", glow(300, (255, 214, 120)))
    e.bone("glow", "glow")
    e.picture("rays", rays(420, (255, 214, 120), 20))
    e.bone("rays", "rays")
    e.picture("seal", studio_seal())
    e.bone("seal", "seal")
    e.picture("name", c.gold_text("QUORLIN", c.font(c.FONT_SERIF_BOLD, 92), stroke=5))
    e.bone("name", "name")
    e.picture("studio", c.text_image("GAMES  ·  TRÒ CHƠI", c.font(c.FONT_SANS_BOLD, 30), color=c.PAPER, stroke=2))
    e.bone("studio", "studio")
    add_sparks(e)
    t = {
        "glow": [key(0, y=60, s=0.3, o=0, tween="easeOut"), key(14, y=60, s=2.4, o=200), key(56, y=60, s=2.2, o=160), key(72, y=60, s=2.6, o=0)],
        "rays": [key(0, y=60, s=0.3, o=0, r=0, tween="easeOut"), key(16, y=60, s=1.8, o=170, r=30), key(56, y=60, s=1.9, o=120, r=90),
                 key(72, y=60, s=2.1, o=0, r=110)],
        "seal": [key(0, y=60, s=0.2, o=0, r=-30, tween="easeOut"), key(10, y=60, s=1.12, o=255, r=4, tween="easeInOut"), key(14, y=60, s=1.0, r=0),
                 key(58, y=60, s=1.0), key(72, y=60, s=0.9, o=0)],
        "name": [key(0, y=-110, s=1.0, o=0), key(12, y=-130, o=0, tween="easeOut"), key(22, y=-110, o=255), key(58, y=-110),
                 key(72, y=-110, o=0)],
        "studio": [key(0, y=-185, o=0), key(20, y=-185, o=0, tween="easeOut"), key(30, y=-180, o=255), key(58, y=-180), key(72, y=-180, o=0)],
    }
    t.update(spark_lines(8, 8, 30, 320, 60))
    e.animation("1", 72, 1, t)
    return e


def all_effects():
    return [
        studio_effect(),
        logo_effect(),
        lobby_effect(),
        banner_effect("efxStart", "Batdau", "Batdau", [("batdau", "BẮT ĐẦU"), ("batdau_e", "START")], "red", "gold",
                      (255, 214, 110), 48, True, 401),
        banner_effect("efxCheck", "Chieutuong", "Chieutuong1", [("chieutuong", "CHIẾU TƯỚNG"), ("chieutuong_e", "CHECK!")], "walnut",
                      "red", (255, 80, 50), 48, False, 402),
        banner_effect("efxTurn", "ChuyenTurn", "chuyen_turn", [("chuyen_turn", "ĐẾN LƯỢT"), ("chuyen_turn_e", "YOUR TURN")], "jade",
                      "gold", (170, 230, 200), 40, False, 403),
        banner_effect("efxDraw", "Hoa", "Hoa", [("hoa", "HÒA CỜ"), ("hoa_e", "DRAW")], "walnut", "paper", (240, 220, 170), 60, False, 404),
        # with the winners of a game of two players on one device
        banner_effect("efxWin", "Thang", "Thang", [("Thang", "CHIẾN THẮNG"), ("Thang_e", "YOU WIN"), ("DoThang", "ĐỎ THẮNG"),
                                                   ("DoThang_e", "RED WINS"), ("DenThang", "ĐEN THẮNG"),
                                                   ("DenThang_e", "BLACK WINS")], "red", "gold", (255, 214, 90), 60, True, 405),
        banner_effect("efxLose", "Thua", "Lose", [("thua", "THẤT BẠI"), ("thua_e", "YOU LOSE")], "slate", "silver", (150, 170, 210), 60,
                      False, 406),
    ]


def main():
    root = os.path.join(c.RES_ROOT, "armature")
    for e in all_effects():
        w, h = e.write(root)
        print("%s/%s: %d animations, atlas %dx%d" % (e.folder, e.stem, len(e.animations), w, h))


if __name__ == "__main__":
    main()
