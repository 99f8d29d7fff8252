#!/usr/bin/env python3
"""Writes Resources/Quorlin/res/GUISetting.csb, the settings dialog's layout.

The dialog's rows sit on a 600 x 832 sheet (bgSetting.png, 600 x 760, stretched between its
cap insets); positions are computed here so the rows stay evenly spaced when one is added.
Run it after changing a row.
"""
import json
import os

FONT = "res/Font/Roboto-Regular.ttf"
INK = [60, 34, 20]
DEEP = [116, 18, 18]
PAPER = [246, 233, 209]
W, H = 600, 832
PICTURES = "res/Game/GUISetting/"


def text(name, x, y, size, color, anchor=None):
    node = {"kind": "text", "name": name, "text": "", "font": FONT, "fontSize": size,
            "textColor": color, "positionPercent": [round(x, 4), round(y, 4)]}
    if anchor:
        node["anchor"] = anchor
    return node


def at(x, y):
    return [round(x / W, 4), round(y / H, 4)]


def sheet():
    nodes = [text("lblTitle", 0.5, 772 / H, 40, DEEP),
             {"kind": "button", "name": "btnClose", "tag": 1, "normal": PICTURES + "btnClose.png",
              "pressedAction": True, "positionPercent": at(556, 788)}]
    # Music, sound, vibration, turning the board at each turn of a game of two players: a
    # label, the empty box, and the check button over it (the dialog hides the check, not
    # the box, when the setting is off).
    for label, button, tag, y in [("txtMusic", "btnMusic", 2, 692), ("txtSound", "btnSound", 3, 620),
                                  ("txtVibrate", "btnVibrate", 4, 548), ("txtTurnBoard", "btnTurnBoard", 12, 476)]:
        nodes.append(text(label, 70 / W, y / H, 30, INK, [0, 0.5]))
        nodes.append({"kind": "image", "name": label.replace("txt", "imgBox"), "picture": PICTURES + "imgCheckBox.png",
                      "positionPercent": at(520, y)})
        nodes.append({"kind": "button", "name": button, "tag": tag, "normal": PICTURES + "imgCheck.png",
                      "positionPercent": at(520, y), "zOrder": 1})
    nodes.append({"kind": "image", "name": "imgBar1", "picture": PICTURES + "imgBar.png", "positionPercent": at(300, 430)})
    nodes.append(text("labelMove", 70 / W, 398 / H, 30, DEEP, [0, 0.5]))
    # Who moves first: three columns, each a radio over its label and a hit area over
    # both; the dialog's marker (imgRadio.png) sits on the chosen radio.
    options = []
    for name, tag, x in [("Auto", 5, 87), ("Computer", 6, 260), ("Player", 7, 433)]:
        options.append({"kind": "image", "name": "img" + name, "picture": PICTURES + "imgRadio1.png",
                        "position": [x, 70]})
        options.append(text("txt" + name, x / 520, 22 / 100, 26, INK))
        options.append({"kind": "button", "name": "btn" + name, "tag": tag, "size": [170, 100],
                        "position": [x, 50], "zOrder": 2})
    nodes.append({"kind": "panel", "name": "pMove", "size": [520, 100], "anchor": [0.5, 0.5],
                  "positionPercent": at(300, 318), "children": options})
    nodes.append({"kind": "image", "name": "imgBar2", "picture": PICTURES + "imgBar.png", "positionPercent": at(300, 256)})
    nodes.append(text("labelLanguage", 70 / W, 222 / H, 30, DEEP, [0, 0.5]))
    # The language names are written in their own language, whatever the current one.
    for name, tag, x, label in [("btnVietnamese", 8, 168, "Tiếng Việt"), ("btnEnglish", 9, 432, "English")]:
        nodes.append({"kind": "button", "name": name, "tag": tag, "normal": PICTURES + "btnOK.png",
                      "pressedAction": True, "positionPercent": at(x, 150),
                      "title": {"text": label, "font": FONT, "fontSize": 30, "color": PAPER}})
    nodes.append(text("lblVersion", 0.5, 62 / H, 24, INK))
    return nodes


def main():
    layout = {"root": {"kind": "panel", "name": "pSetting", "size": [720, 1280], "children": [
        {"kind": "image", "name": "imgSetting", "picture": PICTURES + "bgSetting.png", "size": [W, H],
         "scale9": True, "capInsets": [80, 80, 440, 600],
         "positionPercent": [0.5, 0.5], "customProperty": "", "children": sheet(),
         # The sheet takes its taps, so only a tap beside the dialog closes it.
         "touchEnabled": True}]}}
    out = os.path.join(os.path.dirname(__file__), "..", "..", "Resources", "Quorlin", "res", "GUISetting.csb")
    with open(out, "w", encoding="utf-8") as f:
        json.dump(layout, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
