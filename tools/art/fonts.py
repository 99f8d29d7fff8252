"""The notation font: Noto Serif CJK Bold (traditional Chinese face) cut down to the
characters the Chinese move notation writes and reads, taken from
Classes/Game/Logic/ChineseNotation.cpp, into res/Font/NotationCJK.otf with its licence
beside it. Needs python3-fonttools."""

import os
import shutil

from fontTools import subset
from fontTools.ttLib import TTCollection

from common import FONT_CJK, RES_ROOT, ROOT

NOTATION_SOURCE = os.path.join(ROOT, "Classes", "Game", "Logic", "ChineseNotation.cpp")
LICENCE = "/usr/share/doc/fonts-noto-cjk/copyright"
OUT = os.path.join(RES_ROOT, "res", "Font", "NotationCJK.otf")
# The traditional Chinese face of the collection (as common.cjk draws with).
FACE = 2


def notation_characters():
    with open(NOTATION_SOURCE, encoding="utf-8") as f:
        text = f.read()
    chars = {c for c in text if ord(c) > 0x7F}
    # The mark a number out of range is written as, the dots of a first move of black, and
    # the space.
    chars.update("?. ")
    return "".join(sorted(chars))


def main():
    # The source font's own date stays, so a rerun makes the same bytes.
    font = TTCollection(FONT_CJK, recalcTimestamp=False).fonts[FACE]
    options = subset.Options()
    options.layout_features = []
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=notation_characters())
    subsetter.subset(font)
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    font.save(OUT)
    shutil.copyfile(LICENCE, os.path.join(RES_ROOT, "res", "Font", "NotationCJK.LICENSE"))
    print("font: %s (%d bytes, %d characters)" % (OUT, os.path.getsize(OUT), len(notation_characters())))


if __name__ == "__main__":
    main()
