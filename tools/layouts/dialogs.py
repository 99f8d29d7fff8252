#!/usr/bin/python3
"""Writes the layouts of the player panels, the boss dialog, the end-of-game dialog and
the rating dialog (docs/layout-format.md) into Resources/Quorlin/. The grids are computed
here so the cards and stars stay evenly spaced; run it after changing a position."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "Resources", "Quorlin")
FONT = "res/Font/Roboto-Regular.ttf"
INK = [60, 34, 20]
PAPER = [246, 233, 209]
GOLD = [226, 176, 72]
WALNUT_DARK = [58, 32, 18]
LACQUER_DEEP = [116, 18, 18]  # the dialogs' titles


def text(name, pos, size, value="", color=INK, **extra):
    node = {"kind": "text", "name": name, "position": pos, "text": value, "font": FONT,
            "fontSize": size, "textColor": color}
    node.update(extra)
    return node


def image(name, picture, pos, **extra):
    node = {"kind": "image", "name": name, "picture": picture, "position": pos}
    node.update(extra)
    return node


def stars(parent_name, count, pos, names=False, scale=1.0):
    """The star frame (170 x 36, a star every 32 points from 21) with `count` stars."""
    kids = []
    for i in range(count):
        star = image(f"imgLevel{i + 1}" if names else f"imgStar{i + 1}", "res/Common/Player/star.png",
                     [21 + 32 * i, 18])
        kids.append(star)
    return image(parent_name, "res/Common/Player/level.png", pos, scale=scale, children=kids)


def write(path, root):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump({"root": root}, f, ensure_ascii=False, indent=1)
        f.write("\n")


def player(chair):
    # The panel is laid out around the layer's origin: the game screen places the layer
    # at the centre of the panel ("pos0" / "pos1").
    return {"kind": "panel", "name": "root", "size": [720, 1280], "children": [
        image("imgPanel", "res/Game/GUIRoom/bgInfo.png", [0, 0]),
        image("imgBG", "res/Common/Player/bgAvatar.png", [-90, 0], size=[128, 128]),
        text("lblUserName", [-8, 30], 26, "", PAPER, anchor=[0, 0.5],
             outline={"color": WALNUT_DARK, "width": 2}),
        stars("imgLevel", 5, [70, -24], names=True, scale=0.9),
    ]}


# The boss dialog's body: the six cards in two rows, the choice of two players under them.
BOSS_BODY_H = 960
BOSS_ROW_Y = 641


def boss_card(index):
    col, row = index % 3, index // 3
    x = 130 + 200 * col
    y = BOSS_ROW_Y - 280 * row
    star_count = min(index + 1, 5)
    return {"kind": "button", "name": f"btnBoss{index + 1}", "tag": index + 1,
            "normal": "res/Game/GUIBossLevel/flyerBoss.png", "position": [x, y], "pressedAction": True,
            "zoomScale": 0.05,
            "children": [
                image("imgBGAvt", "res/Common/Player/bgAvatar.png", [95, 162], size=[170, 170], children=[
                    image("imgAvt", f"res/Common/Player/avatar{index + 1}.png", [85, 85], size=[150, 150]),
                ]),
                stars("imgStars", star_count, [95, 82], scale=0.85),
                text("txtLevel", [95, 40], 24, "", PAPER, outline={"color": LACQUER_DEEP, "width": 2}),
                image("imgCurBoss", "res/Game/GUIBossLevel/imgCurBoss.png", [164, 224], zOrder=2),
            ]}


def two_players_card():
    """Tag 7: two players on this device, centred under the second row of cards."""
    return {"kind": "button", "name": "btnTwoPlayers", "tag": 7,
            "normal": "res/Game/GUIBossLevel/flyerTwoPlayers.png", "position": [330, 140], "pressedAction": True,
            "zoomScale": 0.05,
            "children": [
                text("txtTwoPlayers", [230, 55], 26, "", PAPER, outline={"color": LACQUER_DEEP, "width": 2}),
            ]}


def boss_level():
    top = BOSS_BODY_H - 70
    body = image("imgBG", "res/Game/GUIBossLevel/bosslevel.png", [0, 0], customProperty="",
                 size=[660, BOSS_BODY_H], scale9=True, capInsets=[80, 80, 500, 820],
                 children=[
                     image("imgBar", "res/Game/GUIBossLevel/bosslevelbar.png", [330, top], children=[
                         text("lblTitle", [280, 30], 34, "", PAPER, outline={"color": WALNUT_DARK, "width": 3}),
                     ]),
                     {"kind": "button", "name": "btnClose", "tag": 10, "normal": "res/Common/btnClose.png",
                      "position": [624, top + 34], "pressedAction": True, "zOrder": 3},
                 ] + [boss_card(i) for i in range(6)] + [two_players_card()])
    body.pop("position")
    body["positionPercent"] = [0.5, 0.5]
    return {"kind": "panel", "name": "root", "size": [720, 1280], "children": [body]}


def end_game():
    button = lambda name, tag, normal, pressed, pos, **extra: dict(
        {"kind": "button", "name": name, "tag": tag, "normal": normal, "pressed": pressed, "position": pos,
         "pressedAction": True,
         "title": {"text": "", "font": FONT, "fontSize": 30, "color": PAPER}}, **extra)
    panel = {"kind": "panel", "name": "pBG", "size": [700, 1220], "anchor": [0.5, 0.5],
             "positionPercent": [0.5, 0.5], "customProperty": "", "children": [
                 # The body takes its taps, so only a tap beside the dialog closes it.
                 image("imgDialog", "res/Common/dialog.png", [350, 610], size=[700, 1220], scale9=True,
                       capInsets=[60, 60, 500, 340], zOrder=-2, touchEnabled=True),
                 image("imgBoardFrame", "res/Game/GUIRoom/bgBoard.png", [350, 640], scale=0.85, zOrder=-1),
                 image("imgBoard", "res/Game/GUIRoom/Board.png", [350, 640]),
                 {"kind": "panel", "name": "pTitle", "position": [350, 1110]},
                 button("btnContinue", 1, "res/Common/btnOK.png", "", [200, 210]),
                 button("btnSelectBoss", 2, "res/Common/btnCancel.png", "", [500, 210]),
                 button("btnVote", 3, "res/Default/Button_Normal.png", "res/Default/Button_Press.png",
                        [200, 100], disabled="res/Default/Button_Disable.png", scale9=True,
                        capInsets=[24, 24, 152, 24], size=[360, 120],
                        title={"text": "", "font": FONT, "fontSize": 44, "color": PAPER}),
                # The game just ended, stepped through on the replay screen.
                button("btnReview", 4, "res/Common/btnCancel.png", "", [500, 100]),
             ]}
    return {"kind": "panel", "name": "root", "size": [720, 1280], "children": [panel]}


def rate_game():
    body = {"kind": "image", "name": "imgBG", "picture": "res/Common/dialog.png", "positionPercent": [0.5, 0.5],
            "customProperty": "", "children": [
                text("txtTitle", [310, 385], 40, "", LACQUER_DEEP),
                text("txtMsg", [310, 250], 28, "", INK, areaSize=[480, 0], hAlign="center"),
                {"kind": "button", "name": "btnRate", "tag": 2, "normal": "res/Common/btnOK.png",
                 "position": [310, 90], "pressedAction": True,
                 "title": {"text": "", "font": FONT, "fontSize": 30, "color": PAPER}},
                {"kind": "button", "name": "btnClose", "tag": 1, "normal": "res/Common/btnClose.png",
                 "position": [588, 428], "pressedAction": True},
            ],
            # The body takes its taps, so only a tap beside the dialog closes it.
            "touchEnabled": True}
    return {"kind": "panel", "name": "root", "size": [720, 1280], "children": [body]}


if __name__ == "__main__":
    write("UIPlayer0.csb", player(0))
    write("UIPlayer1.csb", player(1))
    write("res/GUIBossLevel.csb", boss_level())
    write("res/GUIEndGame.csb", end_game())
    write("res/GUIRateGame.csb", rate_game())
