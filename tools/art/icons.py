"""Button icons, drawn as masks: each is icon(draw, scale, width, height) on a
supersampled canvas (coordinates in points times scale)."""

import math


def _p(s, *pts):
    return [(x * s, y * s) for x, y in pts]


def undo(d, s, w, h):
    # A curved arrow turning back to the left.
    cx, cy, r = w * 0.52, h * 0.55, w * 0.22
    d.arc((( cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s), 200, 90, fill=255, width=int(w * 0.09 * s))
    ax, ay = cx - r * 0.95, cy - r * 0.35
    d.polygon(_p(s, (ax - w * 0.13, ay), (ax + w * 0.09, ay - w * 0.12), (ax + w * 0.07, ay + w * 0.13)), fill=255)


def restart(d, s, w, h):
    cx, cy, r = w * 0.5, h * 0.5, w * 0.22
    d.arc(((cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s), 300, 240, fill=255, width=int(w * 0.085 * s))
    a = math.radians(240)
    ex, ey = cx + r * math.cos(a), cy + r * math.sin(a)
    d.polygon(_p(s, (ex - w * 0.02, ey - w * 0.13), (ex + w * 0.14, ey + w * 0.02), (ex - w * 0.06, ey + w * 0.1)), fill=255)


def turn(d, s, w, h):
    # Two arrows chasing each other round a circle: the board turned half a turn.
    cx, cy, r = w * 0.5, h * 0.5, w * 0.22
    box = ((cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s)
    for start in (200, 20):
        d.arc(box, start, start + 125, fill=255, width=int(w * 0.08 * s))
        # The head at the end of the arc, pointing on round the circle.
        a = math.radians(start + 125)
        ex, ey = cx + r * math.cos(a), cy + r * math.sin(a)
        tx, ty = -math.sin(a), math.cos(a)  # the way round
        nx, ny = math.cos(a), math.sin(a)  # outwards
        hl, hw = w * 0.13, w * 0.1
        d.polygon(_p(s, (ex + tx * hl, ey + ty * hl), (ex + nx * hw, ey + ny * hw), (ex - nx * hw, ey - ny * hw)),
                  fill=255)


def cog(d, s, w, h):
    cx, cy = w * 0.5, h * 0.5
    ro, ri = w * 0.27, w * 0.2
    pts = []
    teeth = 8
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = ro if (i % 4) in (1, 2) else ri
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    d.polygon(_p(s, *pts), fill=255)
    rh = w * 0.085
    d.ellipse(((cx - rh) * s, (cy - rh) * s, (cx + rh) * s, (cy + rh) * s), fill=0)


def quit_door(d, s, w, h):
    # A door frame with an arrow leaving it to the left.
    x0, y0, x1, y1 = w * 0.42, h * 0.26, w * 0.72, h * 0.74
    lw = int(w * 0.06 * s)
    d.line(_p(s, (x0, y0), (x1, y0), (x1, y1), (x0, y1)), fill=255, width=lw, joint="curve")
    ay = h * 0.5
    d.line(_p(s, (w * 0.6, ay), (w * 0.34, ay)), fill=255, width=int(w * 0.08 * s))
    d.polygon(_p(s, (w * 0.22, ay), (w * 0.38, ay - h * 0.13), (w * 0.38, ay + h * 0.13)), fill=255)


def bulb(d, s, w, h):
    cx, cy, r = w * 0.5, h * 0.42, w * 0.17
    d.ellipse(((cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s), fill=255)
    d.polygon(_p(s, (cx - r * 0.75, cy + r * 0.6), (cx + r * 0.75, cy + r * 0.6), (cx + r * 0.45, cy + r * 1.55),
                 (cx - r * 0.45, cy + r * 1.55)), fill=255)
    for k in range(2):
        yy = cy + r * (1.75 + k * 0.45)
        d.rounded_rectangle(((cx - r * 0.5) * s, yy * s, (cx + r * 0.5) * s, (yy + r * 0.28) * s), radius=int(r * 0.12 * s), fill=255)
    for a in (-150, -115, -65, -30):
        t = math.radians(a)
        d.line(_p(s, (cx + r * 1.35 * math.cos(t), cy + r * 1.35 * math.sin(t)),
                  (cx + r * 1.8 * math.cos(t), cy + r * 1.8 * math.sin(t))), fill=255, width=int(w * 0.035 * s))


def cross(d, s, w, h):
    k = w * 0.28
    lw = int(w * 0.13 * s)
    d.line(_p(s, (k, k), (w - k, h - k)), fill=255, width=lw)
    d.line(_p(s, (w - k, k), (k, h - k)), fill=255, width=lw)


def play_triangle(d, s, w, h):
    d.polygon(_p(s, (w * 0.38, h * 0.28), (w * 0.74, h * 0.5), (w * 0.38, h * 0.72)), fill=255)
