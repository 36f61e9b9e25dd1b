#!/usr/bin/python3
"""Draws every interface picture of the game as an SVG template and renders
it to PNG with rsvg-convert, then compresses it with pngquant and optipng.

One look throughout: rounded shapes, bright colours, a lighter top and a
darker lower lip on buttons, and soft drop shadows inside each picture's
own canvas (so the picture's size is the size the layout works with).

Usage: pictures.py ASSETS_DIR WORK_DIR
Writes the SVG sources to WORK_DIR/svg and the PNGs into ASSETS_DIR.
"""
import math
import os
import random
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
FONT = "'Baloo 2 ExtraBold'"  # quoted: a bare CSS family name may not hold the number 2

# Palette
SKY = "#5EC8FF"
BLUE = "#2F80ED"
NAVY = "#17407A"
YELLOW = "#FFD23F"
ORANGE = "#FF9F1C"
CORAL = "#FF5A5F"
GREEN = "#3FBF5A"
LIME = "#8BD448"
PURPLE = "#8E5BEF"
PINK = "#FF7EB6"
CREAM = "#FFF7E6"
WHITE = "#FFFFFF"


# ---------------------------------------------------------------- helpers

def hex_rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def mix(c, other, t):
    a, b = hex_rgb(c), hex_rgb(other)
    return "#%02X%02X%02X" % tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def light(c, t=0.35):
    return mix(c, "#FFFFFF", t)


def dark(c, t=0.25):
    return mix(c, "#000000", t)


def svg(w, h, body, defs=""):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<defs>%s%s</defs>%s</svg>' % (w, h, w, h, SHADOW_DEFS, defs, body))


# Soft shadow used by every raised element.
SHADOW_DEFS = (
    '<filter id="shadow" x="-30%" y="-30%" width="160%" height="170%">'
    '<feGaussianBlur in="SourceAlpha" stdDeviation="5"/>'
    '<feOffset dx="0" dy="5" result="b"/>'
    '<feComponentTransfer><feFuncA type="linear" slope="0.28"/></feComponentTransfer>'
    '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>'
    '<filter id="softshadow" x="-30%" y="-30%" width="160%" height="170%">'
    '<feGaussianBlur in="SourceAlpha" stdDeviation="10"/>'
    '<feOffset dx="0" dy="8" result="b"/>'
    '<feComponentTransfer><feFuncA type="linear" slope="0.22"/></feComponentTransfer>'
    '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>'
    '<filter id="textshadow" x="-10%" y="-10%" width="120%" height="140%">'
    '<feGaussianBlur in="SourceAlpha" stdDeviation="3"/>'
    '<feOffset dx="0" dy="5" result="b"/>'
    '<feComponentTransfer><feFuncA type="linear" slope="0.35"/></feComponentTransfer>'
    '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>'
)


def grad(gid, top, bottom, x2="0", y2="1"):
    return ('<linearGradient id="%s" x1="0" y1="0" x2="%s" y2="%s">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</linearGradient>' % (gid, x2, y2, top, bottom))


def rrect(x, y, w, h, r, fill, extra=""):
    return ('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" ry="%g" fill="%s" %s/>'
            % (x, y, w, h, r, r, fill, extra))


def raised(gid, x, y, w, h, r, color, lip=8, gloss=True, shadow="shadow", border=None):
    """A raised, glossy rounded button face with a darker lower lip."""
    defs = grad(gid, light(color, 0.28), color)
    face_h = h - lip
    body = '<g filter="url(#%s)">' % shadow
    body += rrect(x, y + lip, w, face_h, r, dark(color, 0.22))
    body += rrect(x, y, w, face_h, r, "url(#%s)" % gid)
    if border:
        body += rrect(x + border[0] / 2, y + border[0] / 2, w - border[0], face_h - border[0],
                      max(r - border[0] / 2, 1), "none",
                      'stroke="%s" stroke-width="%g"' % (border[1], border[0]))
    body += "</g>"
    if gloss:
        gx, gw = x + r * 0.45, w - r * 0.9
        gh = face_h * 0.36
        body += rrect(gx, y + face_h * 0.07, gw, gh, min(r * 0.8, gh / 2), WHITE,
                      'opacity="0.28"')
    return defs, body


def star(cx, cy, r, fill, extra=""):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.46
        pts.append("%.2f,%.2f" % (cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return '<polygon points="%s" fill="%s" stroke-linejoin="round" %s/>' % (" ".join(pts), fill, extra)


def text(x, y, s, size, fill, anchor="middle", extra=""):
    return ('<text x="%g" y="%g" font-family="%s" font-size="%g" fill="%s" text-anchor="%s" %s>%s</text>'
            % (x, y, FONT, size, fill, anchor, extra, s))


def bubbles(w, h, n, seed, colour=WHITE, op=(0.06, 0.16), rs=(20, 120)):
    rnd = random.Random(seed)
    out = ""
    for _ in range(n):
        out += '<circle cx="%d" cy="%d" r="%d" fill="%s" opacity="%.2f"/>' % (
            rnd.randint(0, w), rnd.randint(0, h), rnd.randint(*rs), colour, rnd.uniform(*op))
    return out


def cloud(x, y, s, op=0.95):
    return ('<g transform="translate(%g %g) scale(%g)" opacity="%g" filter="url(#softshadow)">'
            '<ellipse cx="0" cy="0" rx="90" ry="45" fill="#fff"/>'
            '<circle cx="-40" cy="-20" r="42" fill="#fff"/>'
            '<circle cx="20" cy="-38" r="55" fill="#fff"/>'
            '<circle cx="65" cy="-8" r="36" fill="#fff"/></g>' % (x, y, s, op))


# ---------------------------------------------------------------- backgrounds

def bg_blue():
    w, h = 1080, 1920
    defs = grad("g", "#7FD3FF", "#2F7BE0")
    body = '<rect width="%d" height="%d" fill="url(#g)"/>' % (w, h)
    body += bubbles(w, h, 34, 11)
    rnd = random.Random(5)
    for _ in range(14):
        body += star(rnd.randint(40, w - 40), rnd.randint(40, h - 40), rnd.randint(10, 22), WHITE,
                     'opacity="0.18"')
    return svg(w, h, body, defs)


def hills(w, h):
    body = ('<path d="M0 %d C 250 %d 450 %d 700 %d S 1000 %d 1080 %d V %d H 0 Z" fill="%s"/>'
            % (h - 420, h - 520, h - 380, h - 450, h - 560, h - 500, h, LIME))
    body += ('<path d="M0 %d C 200 %d 500 %d 760 %d S 1000 %d 1080 %d V %d H 0 Z" fill="%s"/>'
             % (h - 300, h - 360, h - 240, h - 300, h - 380, h - 330, h, GREEN))
    rnd = random.Random(3)
    for _ in range(26):
        x, y = rnd.randint(20, w - 20), rnd.randint(h - 260, h - 30)
        c = rnd.choice([YELLOW, WHITE, PINK, ORANGE])
        body += ''.join('<circle cx="%g" cy="%g" r="7" fill="%s"/>' % (
            x + 10 * math.cos(k * 2 * math.pi / 5), y + 10 * math.sin(k * 2 * math.pi / 5), c) for k in range(5))
        body += '<circle cx="%d" cy="%d" r="6" fill="%s"/>' % (x, y, ORANGE if c != ORANGE else YELLOW)
    return body


def menu_bg():
    w, h = 1080, 1920
    defs = grad("sky", "#56C2FF", "#BDEBFF")
    defs += ('<radialGradient id="sun"><stop offset="0" stop-color="#FFF3B0"/>'
             '<stop offset="0.55" stop-color="%s"/><stop offset="1" stop-color="%s" stop-opacity="0"/>'
             '</radialGradient>' % (YELLOW, YELLOW))
    body = '<rect width="%d" height="%d" fill="url(#sky)"/>' % (w, h)
    body += '<circle cx="900" cy="190" r="190" fill="url(#sun)"/>'
    body += cloud(170, 210, 1.3) + cloud(760, 470, 0.9) + cloud(260, 1330, 0.8, 0.7)
    body += cloud(880, 1180, 1.0, 0.75)
    body += hills(w, h)
    return svg(w, h, body, defs)


def stats_bg():
    w, h = 1080, 1920
    defs = grad("g", "#FFFDF5", "#FFEFC7")
    body = '<rect width="%d" height="%d" fill="url(#g)"/>' % (w, h)
    body += bubbles(w, h, 30, 21, ORANGE, (0.05, 0.10), (20, 90))
    return svg(w, h, body, defs)


def splash():
    w, h = 1080, 1920
    defs = grad("g", "#4FB8FF", "#2F6FE0")
    defs += grad("ground", CREAM, "#FFE7B8")
    body = '<rect width="%d" height="%d" fill="url(#g)"/>' % (w, h)
    body += bubbles(w, 1200, 22, 31)
    body += cloud(190, 260, 1.1) + cloud(880, 380, 0.8)
    # the lower part is light so the dark progress text reads well
    body += '<path d="M0 1180 C 300 1080 780 1080 1080 1180 V 1920 H 0 Z" fill="url(#ground)"/>'
    body += '<g transform="translate(540 640)">%s</g>' % logo_art(1.25)
    # a row of letter tiles
    letters = "ABC"
    cols = [CORAL, YELLOW, GREEN]
    for i, (ch, c) in enumerate(zip(letters, cols)):
        x = 540 + (i - 1) * 190 - 80
        d, b = raised("t%d" % i, x, 900, 160, 168, 30, c, lip=12)
        defs += d
        body += '<g transform="rotate(%d %d %d)">%s%s</g>' % (
            (-8, 4, 10)[i], x + 80, 980, b, text(x + 80, 1030, ch, 120, WHITE, extra='filter="url(#textshadow)"'))
    return svg(w, h, body, defs)


# ---------------------------------------------------------------- logo

def logo_art(scale=1.0):
    """The word mark, centred on the origin, about 700 x 280 at scale 1."""
    word = "Tavlora"
    cols = [CORAL, ORANGE, YELLOW, GREEN, SKY, PURPLE, PINK]
    widths = [110, 100, 95, 55, 100, 80, 100]
    total = sum(widths)
    x = -total / 2
    out = '<g transform="scale(%g)">' % scale
    for i, ch in enumerate(word):
        cx = x + widths[i] / 2
        rot = (-6, 4, -3, 5, -4, 3, -5)[i]
        dy = (0, -10, 6, -6, 8, -4, 4)[i]
        t = text(cx, 60 + dy, ch, 190, cols[i],
                 extra='stroke="#FFFFFF" stroke-width="16" paint-order="stroke" stroke-linejoin="round" '
                       'transform="rotate(%d %g %g)"' % (rot, cx, dy))
        out += '<g filter="url(#textshadow)">%s</g>' % t
        x += widths[i]
    out += "</g>"
    return out


def logo():
    w, h = 760, 300
    body = '<g transform="translate(380 160)">%s</g>' % logo_art(1.0)
    # small stars around the word
    body += star(46, 70, 22, YELLOW, 'filter="url(#shadow)"') + star(716, 56, 18, WHITE, 'filter="url(#shadow)"')
    body += star(712, 268, 14, YELLOW, 'filter="url(#shadow)"')
    return svg(w, h, body)


# ---------------------------------------------------------------- menu

def icon_apple(cx, cy, s):
    return ('<g transform="translate(%g %g) scale(%g)">'
            '<path d="M0 -30 C -20 -55 -75 -50 -75 5 C -75 55 -35 85 0 70 C 35 85 75 55 75 5 C 75 -50 20 -55 0 -30 Z" fill="%s"/>'
            '<ellipse cx="-35" cy="-10" rx="14" ry="22" fill="#fff" opacity="0.35"/>'
            '<path d="M0 -30 C 0 -50 5 -62 12 -72" stroke="#7A4A1E" stroke-width="9" fill="none" stroke-linecap="round"/>'
            '<path d="M10 -55 C 30 -80 60 -75 62 -60 C 45 -45 25 -45 10 -55 Z" fill="%s"/></g>'
            % (cx, cy, s, CORAL, GREEN))


def icon_sun(cx, cy, s):
    rays = "".join('<rect x="-6" y="-62" width="12" height="22" rx="6" fill="%s" transform="rotate(%d)"/>'
                   % (ORANGE, a) for a in range(0, 360, 45))
    return ('<g transform="translate(%g %g) scale(%g)">%s<circle r="34" fill="%s"/></g>'
            % (cx, cy, s, rays, YELLOW))


def icon_fish(cx, cy, s):
    return ('<g transform="translate(%g %g) scale(%g)">'
            '<path d="M-50 0 C -20 -40 35 -40 50 0 C 35 40 -20 40 -50 0 Z" fill="%s"/>'
            '<path d="M-45 0 L -75 -28 L -70 0 L -75 28 Z" fill="%s"/>'
            '<circle cx="25" cy="-8" r="7" fill="#fff"/><circle cx="27" cy="-8" r="3.5" fill="#223"/></g>'
            % (cx, cy, s, ORANGE, CORAL))


def icon_tree(cx, cy, s):
    return ('<g transform="translate(%g %g) scale(%g)">'
            '<rect x="-10" y="10" width="20" height="45" rx="6" fill="#8A5A2B"/>'
            '<circle cx="0" cy="-15" r="42" fill="%s"/><circle cx="-28" cy="8" r="26" fill="%s"/>'
            '<circle cx="28" cy="8" r="26" fill="%s"/></g>' % (cx, cy, s, GREEN, GREEN, LIME))


def icon_house(cx, cy, s):
    return ('<g transform="translate(%g %g) scale(%g)">'
            '<path d="M-55 -5 L 0 -55 L 55 -5 Z" fill="%s" stroke="%s" stroke-width="10" stroke-linejoin="round"/>'
            '<rect x="-42" y="-8" width="84" height="62" rx="6" fill="%s"/>'
            '<rect x="-12" y="18" width="24" height="36" rx="4" fill="%s"/></g>'
            % (cx, cy, s, CORAL, CORAL, YELLOW, BLUE))


def menu_card(mode):
    # The game writes the mode's name into the lower part: its 120-unit label
    # field starts half the picture's height plus 200 below the top, and is as
    # wide as the card, which is wide enough for the longest name at 100 units
    # ("Rechtschreibung").
    w, h = 780, 740
    colour = {"flashcard": BLUE, "spelling": PURPLE, "multipicture": GREEN}[mode]
    defs = grad("card", light(colour, 0.25), colour)
    defs += '<clipPath id="face">%s</clipPath>' % rrect(12, 6, w - 24, h - 40, 56, "#000")
    body = '<g filter="url(#softshadow)">'
    body += rrect(12, 12, w - 24, h - 34, 56, dark(colour, 0.2))
    body += rrect(12, 6, w - 24, h - 40, 56, "url(#card)")
    body += "</g>"
    body += '<g clip-path="url(#face)">%s%s</g>' % (
        '<rect x="0" y="556" width="%d" height="200" fill="%s"/>' % (w, CREAM),
        '<rect x="0" y="556" width="%d" height="8" fill="%s" opacity="0.18"/>' % (w, dark(colour, 0.3)))
    body += bubbles(w, 520, 7, {"flashcard": 1, "spelling": 2, "multipicture": 3}[mode], WHITE, (0.10, 0.18), (14, 40))
    body += '<g transform="translate(%d 40)">' % ((w - 600) // 2)
    if mode == "flashcard":
        # a picture card above a row of letter tiles
        body += '<g filter="url(#shadow)">' + rrect(170, 60, 260, 230, 34, WHITE) + "</g>"
        body += icon_apple(300, 180, 1.25)
        for i, (ch, c) in enumerate(zip("ABC", [CORAL, YELLOW, ORANGE])):
            x = 120 + i * 125
            d, b = raised("l%d" % i, x, 320, 110, 120, 24, c, lip=10)
            defs += d
            body += b + text(x + 55, 405, ch, 84, WHITE, extra='filter="url(#textshadow)"')
    elif mode == "spelling":
        # a word on a board, one letter circled, with a pencil
        body += '<g filter="url(#shadow)">' + rrect(70, 90, 460, 190, 40, WHITE) + "</g>"
        body += text(300, 230, "C A T", 120, dark(PURPLE, 0.1), extra='letter-spacing="6"')
        body += ('<ellipse cx="300" cy="192" rx="62" ry="76" fill="none" stroke="%s" stroke-width="10" '
                 'transform="rotate(-8 300 192)" opacity="0.9"/>' % ORANGE)
        body += ('<g transform="translate(420 390) rotate(-35)" filter="url(#shadow)">'
                 '<rect x="-120" y="-22" width="190" height="44" rx="10" fill="%s"/>'
                 '<rect x="-150" y="-22" width="40" height="44" rx="10" fill="%s"/>'
                 '<path d="M70 -22 L 120 0 L 70 22 Z" fill="#F5D6A0"/>'
                 '<path d="M104 -7 L 120 0 L 104 7 Z" fill="#333"/></g>' % (YELLOW, PINK))
        body += ('<g transform="translate(150 400)" filter="url(#shadow)"><circle r="50" fill="%s"/>'
                 '<path d="M-22 2 L -6 20 L 24 -16" stroke="#fff" stroke-width="14" fill="none" '
                 'stroke-linecap="round" stroke-linejoin="round"/></g>' % GREEN)
    else:
        # four small picture cards, one marked right
        icons = [icon_sun, icon_fish, icon_tree, icon_house]
        for i, ic in enumerate(icons):
            cx, cy = 185 + (i % 2) * 230, 140 + (i // 2) * 215
            good = i == 1
            body += '<g filter="url(#shadow)">' + rrect(cx - 95, cy - 90, 190, 180, 30, WHITE,
                                                          'stroke="%s" stroke-width="%d"' % (
                                                              YELLOW if good else WHITE, 12 if good else 0)) + "</g>"
            body += ic(cx, cy, 1.0)
        body += ('<g transform="translate(505 80)" filter="url(#shadow)"><circle r="36" fill="%s"/>'
                 '<path d="M-15 1 L -4 13 L 16 -11" stroke="#fff" stroke-width="10" fill="none" '
                 'stroke-linecap="round" stroke-linejoin="round"/></g>' % YELLOW)
    body += "</g>"
    return svg(w, h, body, defs)


def round_button(colour, icon):
    # The menu puts these 54 units in from the canvas edges; tall phones hide
    # 96 units at each side, so the round face keeps 54 clear units at its sides.
    w, h = 280, 210
    d, b = raised("rb", 54, 8, 172, 182, 86, colour, lip=10)
    return svg(w, h, b + '<g transform="translate(40 4)">%s</g>' % icon, d)


def icon_stats(size):
    s = size / 200.0
    bars = ""
    for i, (hh, c) in enumerate([(46, WHITE), (80, WHITE), (62, WHITE)]):
        x = 62 + i * 28
        bars += rrect(x, 122 - hh, 20, hh, 6, c)
    bars += '<path d="M56 130 H 148" stroke="#fff" stroke-width="8" stroke-linecap="round"/>'
    return '<g transform="scale(%g)" filter="url(#textshadow)">%s</g>' % (s, bars)


def icon_gear(size):
    s = size / 200.0
    teeth = "".join('<rect x="-11" y="-52" width="22" height="24" rx="6" fill="#fff" transform="rotate(%d)"/>'
                    % a for a in range(0, 360, 45))
    return ('<g transform="translate(%g %g) scale(%g)" filter="url(#textshadow)">%s'
            '<circle r="36" fill="#fff"/><circle r="15" fill="%s"/></g>'
            % (100 * s, 90 * s, s, teeth, PURPLE))


# ---------------------------------------------------------------- banners

def banner(colour, deco_seed):
    w, h = 1080, 170
    defs = grad("b", light(colour, 0.2), colour)
    body = '<g filter="url(#softshadow)">'
    body += ('<path d="M0 0 H %d V 130 C 880 168 700 140 540 150 C 380 160 200 134 0 150 Z" fill="%s"/>'
             % (w, dark(colour, 0.2)))
    body += ('<path d="M0 0 H %d V 118 C 880 156 700 128 540 138 C 380 148 200 122 0 138 Z" fill="url(#b)"/>'
             % w)
    body += "</g>"
    body += bubbles(w, 120, 10, deco_seed, WHITE, (0.08, 0.16), (10, 34))
    body += rrect(150, 14, 780, 26, 13, WHITE, 'opacity="0.18"')
    return svg(w, h, body, defs)


# ---------------------------------------------------------------- flags

def flag(kind):
    w, h = 150, 100
    fx, fy, fw, fh = 6, 4, 138, 88
    r = 12
    clip = '<clipPath id="c">%s</clipPath>' % rrect(fx, fy, fw, fh, r, "#000")
    clip += ('<linearGradient id="sheen" x1="0" y1="0" x2="0" y2="1">'
             '<stop offset="0" stop-color="#fff" stop-opacity="0.22"/>'
             '<stop offset="0.55" stop-color="#fff" stop-opacity="0"/>'
             '<stop offset="1" stop-color="#000" stop-opacity="0.08"/></linearGradient>')
    inner = ""

    def hbands(cols):
        n = len(cols)
        return "".join('<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>'
                       % (fx, fy + i * fh / n, fw, fh / n + 0.5, c) for i, c in enumerate(cols))

    def vbands(cols):
        n = len(cols)
        return "".join('<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>'
                       % (fx + i * fw / n, fy, fw / n + 0.5, fh, c) for i, c in enumerate(cols))

    def nordic(field, cross, inner_cross=None):
        t = fh * 4 / 28.0
        cx = fx + fw * 12 / 37.0
        out = '<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>' % (fx, fy, fw, fh, field)
        out += '<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>' % (cx, fy, t, fh, cross)
        out += '<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>' % (fx, fy + fh / 2 - t / 2, fw, t, cross)
        return out

    if kind == "netherlands":
        inner = hbands(["#AE1C28", "#FFFFFF", "#21468B"])
    elif kind == "germany":
        inner = hbands(["#1B1B1B", "#DD0000", "#FFCE00"])
    elif kind == "france":
        inner = vbands(["#0055A4", "#FFFFFF", "#EF4135"])
    elif kind == "denmark":
        inner = nordic("#C8102E", "#FFFFFF")
    elif kind == "sweden":
        inner = nordic("#006AA7", "#FECC00")
    elif kind == "spain":
        inner = ('<rect x="%g" y="%g" width="%g" height="%g" fill="#AA151B"/>' % (fx, fy, fw, fh) +
                 '<rect x="%g" y="%g" width="%g" height="%g" fill="#F1BF00"/>' % (fx, fy + fh / 4, fw, fh / 2))
        # a simplified coat of arms: crowned shield between two pillars
        sx, sy = fx + fw * 0.30, fy + fh / 2
        inner += ('<g transform="translate(%g %g)">'
                  '<rect x="-20" y="-13" width="5" height="28" rx="2" fill="#C7C7C7"/>'
                  '<rect x="15" y="-13" width="5" height="28" rx="2" fill="#C7C7C7"/>'
                  '<path d="M-11 -12 H 11 V 4 C 11 13 4 17 0 18 C -4 17 -11 13 -11 4 Z" fill="#C8102E" stroke="#8A5A00" stroke-width="1.5"/>'
                  '<path d="M0 -12 V 18 M -11 3 H 11" stroke="#F1BF00" stroke-width="2"/>'
                  '<path d="M-9 -14 L -9 -20 L -4 -16 L 0 -21 L 4 -16 L 9 -20 L 9 -14 Z" fill="#E0A800"/>'
                  '</g>' % (sx, sy))
    elif kind == "brittain":
        cx, cy = fx + fw / 2, fy + fh / 2
        x0, y0, x1, y1 = fx, fy, fx + fw, fy + fh
        inner = '<rect x="%g" y="%g" width="%g" height="%g" fill="#012169"/>' % (fx, fy, fw, fh)
        inner += ('<path d="M%g %g L %g %g M %g %g L %g %g" stroke="#FFFFFF" stroke-width="%g"/>'
                  % (x0, y0, x1, y1, x1, y0, x0, y1, fh * 0.2))
        # red diagonals, offset the way the real flag counterchanges them
        off = fh * 0.033
        inner += ('<path d="M%g %g L %g %g M %g %g L %g %g M %g %g L %g %g M %g %g L %g %g" '
                  'stroke="#C8102E" stroke-width="%g"/>'
                  % (x0, y0 - off, cx, cy - off, x1, y1 + off, cx, cy + off,
                     x1 + off * 1.6, y0, cx + off * 1.6, cy, x0 - off * 1.6, y1, cx - off * 1.6, cy,
                     fh * 0.066))
        inner += '<rect x="%g" y="%g" width="%g" height="%g" fill="#FFFFFF"/>' % (cx - fh * 0.167, y0, fh * 0.333, fh)
        inner += '<rect x="%g" y="%g" width="%g" height="%g" fill="#FFFFFF"/>' % (x0, cy - fh * 0.167, fw, fh * 0.333)
        inner += '<rect x="%g" y="%g" width="%g" height="%g" fill="#C8102E"/>' % (cx - fh * 0.1, y0, fh * 0.2, fh)
        inner += '<rect x="%g" y="%g" width="%g" height="%g" fill="#C8102E"/>' % (x0, cy - fh * 0.1, fw, fh * 0.2)
    body = '<g filter="url(#shadow)"><g clip-path="url(#c)">%s' % inner
    # gentle light from the top and a white rim, in the game's style
    body += rrect(fx, fy, fw, fh, 0, "url(#sheen)")
    body += "</g>" + rrect(fx + 1.5, fy + 1.5, fw - 3, fh - 3, r - 1, "none",
                           'stroke="#FFFFFF" stroke-width="3"') + "</g>"
    return svg(w, h, body, clip)


# ---------------------------------------------------------------- language selection

def difficulty(level):
    w, h = 144, 120
    colour = [GREEN, YELLOW, ORANGE, CORAL][level - 1]
    d, b = raised("d", 10, 6, w - 20, h - 18, 26, colour, lip=9)
    cx, cy = w / 2, 6 + (h - 18 - 9) / 2
    layouts = {1: [(0, 0, 30)], 2: [(-23, 0, 22), (23, 0, 22)],
               3: [(-30, 10, 18), (0, -12, 20), (30, 10, 18)],
               4: [(-22, -18, 17), (22, -18, 17), (-22, 18, 17), (22, 18, 17)]}
    stars = "".join(star(cx + dx, cy + dy, r, WHITE, 'stroke="%s" stroke-width="3"' % dark(colour, 0.15))
                    for dx, dy, r in layouts[level])
    return svg(w, h, b + '<g filter="url(#textshadow)">%s</g>' % stars, d)


def back_button():
    w = h = 150
    d, b = raised("bb", 12, 8, w - 24, h - 26, (w - 24) / 2, ORANGE, lip=9)
    arrow = ('<path d="M92 40 L 52 68 L 92 96" stroke="#FFFFFF" stroke-width="20" fill="none" '
             'stroke-linecap="round" stroke-linejoin="round" filter="url(#textshadow)"/>')
    return svg(w, h, b + arrow, d)


# ---------------------------------------------------------------- settings

def dropdown():
    # 420 wide: the box starts 460 units right of the visible left edge and
    # must end inside a tall phone's view; 140 high so that a caption of the
    # 80-unit style, put 10 units down, stays inside the box.
    w, h = 420, 140
    body = '<g filter="url(#shadow)">' + rrect(6, 6, w - 12, h - 20, 32, WHITE,
                                               'stroke="%s" stroke-width="6"' % SKY) + "</g>"
    # the caption takes the left five sixths; the arrow sits in the last sixth
    cx = w - w / 12 - 4
    body += '<circle cx="%g" cy="%g" r="26" fill="%s"/>' % (cx, 6 + (h - 20) / 2, BLUE)
    body += ('<path d="M%g %g L %g %g L %g %g" stroke="#fff" stroke-width="8" fill="none" '
             'stroke-linecap="round" stroke-linejoin="round"/>'
             % (cx - 11, 6 + (h - 20) / 2 - 5, cx, 6 + (h - 20) / 2 + 7, cx + 11, 6 + (h - 20) / 2 - 5))
    return svg(w, h, body)


def switch_background():
    # short enough that the knob at the off end stays clear of the off text
    w, h = 220, 80
    defs = grad("tr", "#CFE6F7", "#EAF5FD")
    body = '<g filter="url(#shadow)">' + rrect(4, 8, w - 8, h - 22, (h - 22) / 2, "url(#tr)",
                                               'stroke="%s" stroke-width="5"' % BLUE) + "</g>"
    return svg(w, h, body, defs)


def switch_button():
    w = h = 100
    defs = grad("kn", "#FFFFFF", "#E3EEF8")
    body = '<g filter="url(#shadow)"><circle cx="50" cy="46" r="38" fill="url(#kn)" stroke="%s" stroke-width="6"/></g>' % BLUE
    body += '<circle cx="50" cy="46" r="14" fill="%s"/>' % YELLOW
    return svg(w, h, body, defs)


# ---------------------------------------------------------------- flashcards

def letter_slot():
    w = h = 150
    body = rrect(10, 10, 130, 130, 26, WHITE, 'opacity="0.22"')
    body += rrect(12, 12, 126, 126, 24, "none",
                  'stroke="#FFFFFF" stroke-width="5" stroke-dasharray="16 10" opacity="0.85"')
    return svg(w, h, body)


def letter_tile():
    w = h = 150
    # light face: the game writes the letter on it in black
    d, b = raised("lt", 8, 6, 134, 140, 26, "#FFE9A8", lip=12, border=(4, "#FFFFFF"))
    return svg(w, h, b, d)


def wide_button(gid, w, h, colour, r=None, lip=10):
    r = r if r is not None else (h - 24 - lip) / 2
    d, b = raised(gid, 10, 6, w - 20, h - 18, r, colour, lip=lip)
    return svg(w, h, b, d)


def hint_button():
    w = h = 120
    d, b = raised("h", 10, 6, w - 20, h - 22, (w - 20) / 2, YELLOW, lip=8)
    bulb = ('<g filter="url(#textshadow)"><circle cx="60" cy="44" r="22" fill="#fff"/>'
            '<rect x="50" y="56" width="20" height="20" rx="4" fill="#fff"/>'
            '<rect x="52" y="78" width="16" height="6" rx="3" fill="%s"/></g>' % dark(ORANGE, 0.1))
    return svg(w, h, b + bulb, d)


def help_text_box():
    w, h = 900, 300
    body = '<g filter="url(#softshadow)">' + rrect(14, 10, w - 28, h - 36, 48, WHITE,
                                                   'opacity="0.95" stroke="%s" stroke-width="8"' % SKY) + "</g>"
    return svg(w, h, body)


# ---------------------------------------------------------------- answer frames

def picture_frame(kind):
    w = h = 380
    stroke, fill = {"neutral": (SKY, WHITE), "good": (GREEN, "#E3F8E6"), "wrong": (CORAL, "#FFE5E5")}[kind]
    body = '<g filter="url(#softshadow)">' + rrect(14, 10, w - 28, h - 32, 44, fill,
                                                   'stroke="%s" stroke-width="14"' % stroke) + "</g>"
    if kind != "neutral":
        body += rrect(32, 28, w - 64, h - 68, 30, "none",
                      'stroke="%s" stroke-width="5" opacity="0.5"' % stroke)
    return svg(w, h, body)


def mark(kind):
    """A round answer mark: a check, a cross or a hint bulb in white on a dark disc with a white
    ring, so that the shape tells the answer even where green and red look alike."""
    w = h = 96
    disc = {"right": dark(GREEN, 0.2), "wrong": dark(CORAL, 0.12), "hint": dark(ORANGE, 0.05)}[kind]
    body = '<g filter="url(#shadow)"><circle cx="48" cy="46" r="40" fill="%s" stroke="#FFFFFF" stroke-width="7"/></g>' % disc
    line = 'stroke="#FFFFFF" stroke-width="13" fill="none" stroke-linecap="round" stroke-linejoin="round"'
    if kind == "right":
        body += '<path d="M28 47 L 42 61 L 68 33" %s/>' % line
    elif kind == "wrong":
        body += '<path d="M31 29 L 65 63 M 65 29 L 31 63" %s/>' % line
    else:
        body += ('<circle cx="48" cy="38" r="15" fill="#FFFFFF"/>'
                 '<rect x="41" y="48" width="14" height="13" rx="3" fill="#FFFFFF"/>'
                 '<rect x="42" y="63" width="12" height="5" rx="2.5" fill="#FFFFFF"/>')
    return svg(w, h, body)


def review_badge():
    # the count of words to review on a level button: a navy pill with a white ring; the game
    # writes the number (up to "9+") on it in white
    w, h = 60, 48
    body = '<g filter="url(#shadow)">' + rrect(4, 3, w - 8, h - 10, (h - 10) / 2, NAVY,
                                               'stroke="#FFFFFF" stroke-width="4"') + "</g>"
    return svg(w, h, body)


def spelling_button(kind):
    w, h = 800, 120
    stroke, fill = {"neutral": (SKY, WHITE), "right": (GREEN, "#DDF6E1"), "wrong": (CORAL, "#FFE1E1")}[kind]
    body = '<g filter="url(#shadow)">' + rrect(10, 8, w - 20, h - 26, 40, fill,
                                               'stroke="%s" stroke-width="8"' % stroke) + "</g>"
    body += rrect(50, 16, w - 100, 22, 11, WHITE, 'opacity="0.5"')
    return svg(w, h, body)


def menu_bar():
    w, h = 880, 130
    defs = grad("mb", light(NAVY, 0.25), NAVY)
    body = '<g filter="url(#shadow)">' + rrect(6, 6, w - 12, h - 20, 52, "url(#mb)") + "</g>"
    body += rrect(40, 14, w - 80, 24, 12, WHITE, 'opacity="0.12"')
    return svg(w, h, body, defs)


# ---------------------------------------------------------------- game over

def pie(kind):
    w = h = 600
    colour = GREEN if kind == "good" else CORAL
    defs = grad("p", light(colour, 0.2), dark(colour, 0.05))
    defs += '<clipPath id="disc"><circle cx="300" cy="296" r="270"/></clipPath>'
    if kind == "good":
        pattern = "".join('<rect x="%d" y="-100" width="26" height="900" fill="#fff" opacity="0.13" '
                          'transform="rotate(35 300 300)"/>' % x for x in range(-300, 900, 64))
    else:
        pattern = "".join('<circle cx="%d" cy="%d" r="14" fill="#fff" opacity="0.15"/>'
                          % (x + (32 if (y // 64) % 2 else 0), y)
                          for y in range(0, 600, 64) for x in range(0, 640, 64))
    body = '<g filter="url(#softshadow)"><circle cx="300" cy="296" r="280" fill="#FFFFFF"/></g>'
    body += '<g clip-path="url(#disc)"><rect width="600" height="600" fill="url(#p)"/>%s</g>' % pattern
    return svg(w, h, body, defs)


def share_button(kind):
    w = h = 130
    colour = "#1877F2" if kind == "facebook" else "#1DA1F2"
    d, b = raised("s", 10, 6, w - 20, h - 22, 28, colour, lip=8)
    if kind == "facebook":
        icon = ('<path d="M70 100 V 66 H 82 L 84 52 H 70 V 44 C 70 40 72 37 77 37 H 85 V 25 C 82 24 77 24 73 24 '
                'C 62 24 55 31 55 42 V 52 H 44 V 66 H 55 V 100 Z" fill="#fff"/>')
    else:
        # a small round bird
        icon = ('<g fill="#fff"><ellipse cx="62" cy="64" rx="28" ry="22"/>'
                '<circle cx="84" cy="46" r="14"/>'
                '<path d="M96 42 L 110 38 L 98 50 Z"/>'
                '<path d="M40 60 C 30 48 28 36 32 30 C 40 44 52 50 62 52 Z"/>'
                '<path d="M36 72 C 44 86 62 90 76 84 C 62 84 48 80 36 72 Z"/></g>'
                '<circle cx="87" cy="44" r="3" fill="%s"/>' % colour)
    return svg(w, h, b + '<g filter="url(#textshadow)">%s</g>' % icon, d)


# ---------------------------------------------------------------- catalogue

def catalogue():
    """path -> (svg text, screen that uses it)."""
    c = {}
    c["generic/bg_blue.png"] = (bg_blue(), "language selection, settings, game screens, game over (background)")
    c["menuscreen/bg.png"] = (menu_bg(), "main menu (background layer)")
    c["embedded/menu_background.png"] = (menu_bg(), "main menu (embedded bottom-most picture)")
    c["embedded/splash.png"] = (splash(), "load screen (embedded splash)")
    c["statscreen/bg_statistics.png"] = (stats_bg(), "statistics (background)")
    c["menuscreen/logo.png"] = (logo(), "main menu")
    for m in ("flashcard", "multipicture", "spelling"):
        c["menuscreen/button_%s.png" % m] = (menu_card(m), "main menu carousel")
    c["menuscreen/button_statistics.png"] = (round_button(ORANGE, icon_stats(200)), "main menu")
    c["menuscreen/button_settings.png"] = (round_button(PURPLE, icon_gear(200)), "main menu")
    c["langselect/banner_language.png"] = (banner(BLUE, 41), "language selection")
    c["settingsscreen/banner_settings.png"] = (banner(PURPLE, 42), "settings")
    c["gameover/banner_gameover.png"] = (banner(ORANGE, 43), "game over")
    c["statscreen/banner_statistics.png"] = (banner(GREEN, 44), "statistics")
    for f in ("brittain", "denmark", "france", "germany", "netherlands", "spain", "sweden"):
        c["langselect/flag_%s.png" % f] = (flag(f), "language selection; statistics (at scale 0.5)")
    for i, n in enumerate(("easy", "medium", "hard", "very_hard")):
        c["langselect/button_difficulty_%s.png" % n] = (difficulty(i + 1), "language selection")
    c["langselect/button_back.png"] = (back_button(), "language selection, settings")
    c["generic/button_back.png"] = (back_button(), "statistics")
    c["settingsscreen/dropdown_settings.png"] = (dropdown(), "settings")
    c["settingsscreen/switch_background.png"] = (switch_background(), "settings")
    c["settingsscreen/switch_button.png"] = (switch_button(), "settings")
    c["flashcard/letter_slot.png"] = (letter_slot(), "flashcards")
    c["flashcard/button_letter.png"] = (letter_tile(), "flashcards")
    c["flashcard/button_submit.png"] = (wide_button("sb", 420, 140, GREEN), "flashcards")
    c["generic/button_hint.png"] = (hint_button(), "flashcards")
    c["generic/help_text_box.png"] = (help_text_box(), "game screens (loaded with them)")
    c["multipicture/bg_icon_multipic_neutral.png"] = (picture_frame("neutral"), "flashcards, multipicture, spelling")
    c["multipicture/bg_icon_multipic_good.png"] = (picture_frame("good"), "flashcards, multipicture, spelling")
    c["multipicture/bg_icon_multipic_wrong.png"] = (picture_frame("wrong"), "flashcards, multipicture, spelling")
    for k in ("right", "wrong", "hint"):
        c["generic/mark_%s.png" % k] = (mark(k), "flashcards, multipicture, spelling (answer marks)")
    c["langselect/badge_review.png"] = (review_badge(), "language selection (words to review)")
    c["multipicture/button_menu.png"] = (wide_button("bm", 240, 110, ORANGE), "game screens; quit overlay yes/no")
    c["multipicture/menu_bar.png"] = (menu_bar(), "game screens")
    for k in ("neutral", "right", "wrong"):
        c["spelling/button_spelling_words_%s.png" % k] = (spelling_button(k), "spelling")
    c["generic/button.png"] = (wide_button("gb", 340, 130, BLUE), "game over (replay, menu)")
    c["gameover/piechart_good.png"] = (pie("good"), "game over (chart fill)")
    c["gameover/piechart_wrong.png"] = (pie("wrong"), "game over (chart fill)")
    c["generic/button_facebook.png"] = (share_button("facebook"), "game over")
    c["generic/button_twitter.png"] = (share_button("twitter"), "game over")
    return c


def compress(src, dst):
    """pngquant where it keeps the picture clean, then optipng."""
    tmp = dst + ".q.png"
    r = subprocess.run(["pngquant", "--quality", "75-98", "--speed", "1", "--strip",
                        "--force", "--output", tmp, src])
    if r.returncode == 0:
        shutil.move(tmp, dst)
    else:  # 98/99: quantising would not pay off or would look bad
        shutil.copyfile(src, dst)
        if os.path.exists(tmp):
            os.remove(tmp)
    subprocess.run(["optipng", "-quiet", "-o2", "-strip", "all", dst], check=True)


def main():
    assets, work = sys.argv[1], sys.argv[2]
    fc_dir = os.path.join(work, "fontconfig")
    os.makedirs(os.path.join(fc_dir, "cache"), exist_ok=True)
    fc_file = os.path.join(fc_dir, "fonts.conf")
    with open(fc_file, "w") as fh:
        fh.write('<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd"><fontconfig>'
                 '<dir>%s</dir><cachedir>%s</cachedir></fontconfig>'
                 % (os.path.abspath(os.path.join(assets, "fonts")), os.path.abspath(os.path.join(fc_dir, "cache"))))
    env = dict(os.environ, FONTCONFIG_FILE=os.path.abspath(fc_file))
    svg_dir = os.path.join(work, "svg")
    raw_dir = os.path.join(work, "raw")
    table = []
    for path, (src, screen) in sorted(catalogue().items()):
        s = os.path.join(svg_dir, path.replace(".png", ".svg"))
        raw = os.path.join(raw_dir, path)
        out = os.path.join(assets, path)
        for d in (s, raw, out):
            os.makedirs(os.path.dirname(d), exist_ok=True)
        with open(s, "w", encoding="utf-8") as fh:
            fh.write(src)
        subprocess.run(["rsvg-convert", "-o", raw, s], check=True, env=env)
        compress(raw, out)
        table.append((path, screen))
    with open(os.path.join(work, "pictures.tsv"), "w", encoding="utf-8") as fh:
        for path, screen in table:
            fh.write("%s\t%s\n" % (path, screen))
    print("pictures: wrote %d pictures" % len(table))


if __name__ == "__main__":
    main()
