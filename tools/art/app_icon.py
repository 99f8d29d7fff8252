"""The program's icon: the red seal with 象棋 of the game's logo (res/Common/logo.png),
square, as the desktop's hicolor icons under packaging/icons (16 to 512 pixels) and the
window's own icon res/Common/appicon.png (docs/art.md)."""

import os
import sys

from PIL import Image

sys.path.insert(0, os.path.dirname(__file__))
import common as c  # noqa: E402
import widgets as wd  # noqa: E402

SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
WINDOW_ICON = 128
ICON_ROOT = os.path.join(c.ROOT, "packaging", "icons", "hicolor")


def seal(n=512):
    # The logo's seal drawn at n pixels: lacquer plaque, gold rim, gold characters.
    out = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    m = n // 32  # room for the rim's bevel at the edge
    face = wd.plaque((n - 2 * m, n - 2 * m), 121, "red", radius=n * 3 // 16, shadow=False)
    t = c.gold_text("象棋", c.cjk(n * 46 // 128), stroke=max(1, n // 64))
    c.center_paste(face, t, face.width / 2, face.height / 2)
    out.alpha_composite(face, (m, m))
    return out


def main():
    big = seal(1024)
    for n in SIZES:
        img = big.resize((n, n), Image.LANCZOS)
        path = os.path.join(ICON_ROOT, f"{n}x{n}", "apps", "quorlin.png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        img.save(path, optimize=True)
    c.save(big.resize((WINDOW_ICON, WINDOW_ICON), Image.LANCZOS), os.path.join("res", "Common", "appicon.png"))
    print("icons: done")


if __name__ == "__main__":
    main()
