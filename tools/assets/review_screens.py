#!/usr/bin/python3
"""Review aid: composes rough mock-ups of every screen from the generated
pictures, laid out the way the screens place them, for the three reference
devices (phone 1080x1920, tall phone 1080x2340, tablet 1536x2048), each
cropped to the part of the canvas that device shows. The output goes to the
review folder only; nothing here is installed.

Usage: review_screens.py ASSETS_DIR REVIEW_DIR WORK_DIR
"""
import os
import subprocess
import sys

FONT = "'Baloo 2 ExtraBold'"  # quoted: a bare CSS family name may not hold the number 2
# name, LEFT, TOP, RIGHT, BOTTOM of the visible canvas
DEVICES = [("phone", 0, 0, 1080, 1920), ("tall", 96, 0, 982, 1920), ("tablet", 0, 240, 1080, 1680)]
W, H = 1080, 1920
ASCENT = 1.078  # Baloo 2: ascent per unit of size
LINE = 1.602  # ascent plus descent


class Mock:
    def __init__(self, assets):
        self.assets = os.path.abspath(assets)
        self.parts = []
        self.cache = {}

    def img(self, path, x, y, w=None, h=None, scale=1.0):
        from struct import unpack
        full = os.path.join(self.assets, path)
        with open(full, "rb") as fh:
            head = fh.read(24)
        iw, ih = unpack(">II", head[16:24])
        w = w or iw * scale
        h = h or ih * scale
        self.parts.append('<image href="%s" x="%g" y="%g" width="%g" height="%g" preserveAspectRatio="none"/>'
                          % (self.uri(path), x, y, w, h))
        return w, h

    def uri(self, path):
        # rsvg only reads files beside the document, so the pictures go inline
        import base64
        if path not in self.cache:
            with open(os.path.join(self.assets, path), "rb") as fh:
                self.cache[path] = "data:image/png;base64," + base64.b64encode(fh.read()).decode()
        return self.cache[path]

    def size(self, path):
        from struct import unpack
        with open(os.path.join(self.assets, path), "rb") as fh:
            head = fh.read(24)
        return unpack(">II", head[16:24])

    def text(self, x, y, w, s, size, colour, anchor="middle", shadow=False):
        """A text field of width w whose top is at y (the glyphs sit on a
        baseline about 0.95 of the size below the top)."""
        tx = x + w / 2 if anchor == "middle" else x
        st = ' style="paint-order:stroke" stroke="rgba(0,0,0,0.25)" stroke-width="6"' if shadow else ""
        # the field's first baseline: 2 units of gutter plus the font's ascent
        self.parts.append('<text x="%g" y="%g" font-family="%s" font-size="%g" fill="%s" text-anchor="%s"%s>%s</text>'
                          % (tx, y + 2 + size * ASCENT, FONT, size, colour, anchor, st, s))

    def rect(self, x, y, w, h, fill, extra=""):
        self.parts.append('<rect x="%g" y="%g" width="%g" height="%g" fill="%s" %s/>' % (x, y, w, h, fill, extra))

    def render(self, out, dev, work):
        _, L, T, R, B = dev
        doc = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%d %d %d %d">%s</svg>'
               % ((R - L) // 2, (B - T) // 2, L, T, R - L, B - T, "".join(self.parts)))
        src = os.path.join(work, os.path.basename(out).replace(".png", ".svg"))
        with open(src, "w", encoding="utf-8") as fh:
            fh.write(doc)
        subprocess.run(["rsvg-convert", "-o", out, src], check=True)


def clue(m, cx, cy):
    # stand-in for a question picture drawn at 340 x 340 inside its frame
    m.parts.append('<rect x="%g" y="%g" width="340" height="340" rx="30" fill="#FFC857" opacity="0.45" '
                   'stroke="#7a5" stroke-dasharray="14 10" stroke-width="4"/>' % (cx - 170, cy - 170))
    m.parts.append('<circle cx="%g" cy="%g" r="130" fill="#ff6b6b" opacity="0.8"/>' % (cx, cy))


def screen_load(m, L, T, R, B):
    m.img("embedded/splash.png", 0, 0)
    m.text(0, (H - 108 * LINE - 4) * 0.75, W, "Loading 42%", 108, "#074371")


def screen_menu(m, L, T, R, B):
    m.img("menuscreen/bg.png", 0, 0, W, H)
    m.img("embedded/menu_background.png", 0, 0)
    cw, ch = m.size("menuscreen/button_spelling.png")
    cards = [("flashcard", "Karteikarten", "#0a4390"), ("spelling", "Rechtschreibung", "#5407ac"),
             ("multipicture", "Bilderwahl", "#417105")]
    for i, (name, label, col) in enumerate(cards):
        cx = 540 + (i - 1) * (cw + 20)
        m.img("menuscreen/button_%s.png" % name, cx - cw / 2, 960 - ch / 2)
        m.text(cx - cw / 2, 960 - ch / 2 + ch / 2 + 200, cw, label, 100, col)
    lw, lh = m.size("menuscreen/logo.png")
    m.img("menuscreen/logo.png", 540 - lw / 2, 960 - ch / 1.8 - lh)
    sw, sh = m.size("menuscreen/button_statistics.png")
    mm = W * 0.05
    m.img("menuscreen/button_statistics.png", mm, B - sh - 20)
    m.img("menuscreen/button_settings.png", W - mm - sw, B - sh - 20)


def screen_lang(m, L, T, R, B):
    m.img("generic/bg_blue.png", 0, 0, W, H)
    bw, bh = m.size("langselect/banner_language.png")
    m.img("langselect/banner_language.png", 540 - bw / 2, T)
    m.text(0, T + bh / 2 - (80 * LINE + 4) / 2, W, "Wähle eine Sprache und Niveau aus", 80, "#fff", shadow=True)
    fw, fh = m.size("langselect/flag_brittain.png")
    dw, dh = m.size("langselect/button_difficulty_easy.png")
    y = T + bh
    for f in ("brittain", "denmark", "france", "germany", "netherlands", "spain", "sweden"):
        y += 50
        m.img("langselect/flag_%s.png" % f, L + 10, y)
        x = L + 10 + fw + 120
        for d in ("easy", "medium", "hard", "very_hard"):
            m.img("langselect/button_difficulty_%s.png" % d, x, y + fh / 2 - dh / 2)
            x += dw
        y += fh
    m.img("langselect/button_back.png", L + 10, B - 50 - 150, 150, 150)


def screen_settings(m, L, T, R, B):
    m.img("generic/bg_blue.png", 0, 0, W, H)
    bw, bh = m.size("settingsscreen/banner_settings.png")
    m.img("settingsscreen/banner_settings.png", 540 - bw / 2, T)
    m.text(0, T + bh / 2 - (80 * LINE + 4) / 2, W, "Einstellungen", 80, "#fff", shadow=True)
    fh = 80 * LINE + 4
    ty = T + bh + 150
    m.text(L + 10, ty, 300, "Sprache", 80, "#fff", "start", True)
    dw, dh = m.size("settingsscreen/dropdown_settings.png")
    m.img("settingsscreen/dropdown_settings.png", L + 460, ty + fh / 2 - dh / 2)
    m.text(L + 460, ty + fh / 2 - dh / 2 + 10, dw * 5 / 6, "Nederlands", 80, "#000")
    sw, sh = m.size("settingsscreen/switch_background.png")
    kw, kh = m.size("settingsscreen/switch_button.png")
    for i, (title, on) in enumerate((("Musik", True), ("Effekte", False))):
        y = ty + (fh + 150) * (i + 1)
        m.text(L + 10, y, 300, title, 80, "#fff", "start", True)
        m.text(L + 460, y, 150, "An", 80, "#fff", "start", True)
        m.text(L + 910, y, 150, "Aus", 80, "#fff", "start", True)
        sx, sy = L + 620, y + fh / 2 - sh / 2
        m.img("settingsscreen/switch_background.png", sx, sy)
        kx = sx if on else sx + sw
        m.img("settingsscreen/switch_button.png", kx - kw / 2, sy + sh / 2 - kh / 2)
    m.img("langselect/button_back.png", L + 10, B - 50 - 150)


def game_bar(m, T):
    bw, bh = m.size("multipicture/menu_bar.png")
    bx = 540 - bw / 2
    m.img("multipicture/menu_bar.png", bx, T)
    mw, mh = m.size("multipicture/button_menu.png")
    m.img("multipicture/button_menu.png", bx + bw - 10 - mw, T - 5)
    m.text(bx + bw - 10 - mw, T - 5 + mh / 2 - (80 * LINE + 4) / 2, mw, "Menu", 80, "#fff", shadow=True)
    m.text(540 - 125, T + bh / 2 - (80 * LINE + 4) / 2, 250, "3/20", 80, "#fff", shadow=True)
    return bx, bw, bh


def screen_flashcard(m, L, T, R, B):
    m.img("generic/bg_blue.png", 0, 0, W, H)
    bx, bw, bh = game_bar(m, T)
    fw, fh = m.size("multipicture/bg_icon_multipic_neutral.png")
    fy = T + bh
    m.img("multipicture/bg_icon_multipic_neutral.png", 540 - fw / 2, fy)
    clue(m, 540, fy + fh / 2)
    hw, hh = m.size("generic/button_hint.png")
    m.img("generic/button_hint.png", bx + bw - 50 - hw, T + bh)
    word = "apple"
    x0 = 540 - 150 * len(word) / 2
    for i, ch in enumerate(word):
        m.img("flashcard/button_letter.png" if i < 3 else "flashcard/letter_slot.png", x0 + 150 * i, fy + fh + 15)
        if i < 3:
            m.text(x0 + 150 * i, fy + fh + 15 + 30, 150, ch, 80, "#000")
    sw, sh = m.size("flashcard/button_submit.png")
    sy = fy + fh + 190
    m.img("flashcard/button_submit.png", 540 - sw / 2, sy)
    m.text(540 - sw / 2, sy + 11, sw, "bestätigen", 80, "#fff", shadow=True)
    letters = "lexbqtpzoemrnsauhk"
    for k, ch in enumerate(letters):
        x = 540 - 450 + (k % 6) * 150
        y = sy + sh + 20 + (k // 6) * 150
        if k in (2, 5, 9):
            m.img("flashcard/letter_slot.png", x, y)
        else:
            m.img("flashcard/button_letter.png", x, y)
            m.text(x, y + 30, 150, ch, 80, "#000")


def screen_multi(m, L, T, R, B):
    m.img("generic/bg_blue.png", 0, 0, W, H)
    bx, bw, bh = game_bar(m, T)
    wy = T + bh + 50
    m.text(0, wy, W, "ELEPHANT", 80, "#fff", shadow=True)
    fw, fh = m.size("multipicture/bg_icon_multipic_neutral.png")
    y0 = wy + 80 * LINE + 4 + 50
    for i in range(4):
        x = 540 - 55 - fw if i % 2 == 0 else 540 - 55 + 100
        y = y0 if i < 2 else y0 + fh + 100
        kind = ["neutral", "good", "wrong", "neutral"][i]
        m.img("multipicture/bg_icon_multipic_%s.png" % kind, x, y)
        clue(m, x + fw / 2, y + fh / 2)


def screen_spelling(m, L, T, R, B):
    m.img("generic/bg_blue.png", 0, 0, W, H)
    bx, bw, bh = game_bar(m, T)
    fw, fh = m.size("multipicture/bg_icon_multipic_neutral.png")
    fy = T + bh + 60
    m.img("multipicture/bg_icon_multipic_neutral.png", 540 - fw / 2, fy)
    clue(m, 540, fy + fh / 2)
    sw, sh = m.size("spelling/button_spelling_words_neutral.png")
    y = fy + fh + 90
    for i, (kind, word) in enumerate((("neutral", "SCHMETERLING"), ("right", "SCHMETTERLING"),
                                      ("wrong", "SCHMÄTTERLING"), ("neutral", "SHMETTERLING"))):
        m.img("spelling/button_spelling_words_%s.png" % kind, 540 - sw / 2, y)
        m.text(540 - sw / 2, y + sh / 2 - (80 * LINE + 4) / 2, sw, word, 80, "#2859a5")
        y += sh + 20


def screen_gameover(m, L, T, R, B):
    m.img("generic/bg_blue.png", 0, 0, W, H)
    bw, bh = m.size("gameover/banner_gameover.png")
    m.img("gameover/banner_gameover.png", 540 - bw / 2, T)
    m.text(0, T + bh / 2 - (80 * LINE + 4) / 2, W, "Spillet er slut", 80, "#fff", shadow=True)
    pw, ph = m.size("gameover/piechart_good.png")
    py = T + bh + 50
    m.img("gameover/piechart_good.png", 540 - pw / 2, py)
    # the wrong sector for 30 % right: 252 degrees clockwise from twelve o'clock
    m.parts.append('<clipPath id="sec"><path d="M %g %g L %g %g L %g %g L %g %g L %g %g L %g %g Z"/></clipPath>'
                   % (540, py + ph / 2, 540, py, 540 + pw / 2, py, 540 + pw / 2, py + ph, 540 - pw / 2, py + ph,
                      540 - pw / 2 * 0.95, py + ph / 2 - pw / 2 * 0.31))
    m.parts.append('<g clip-path="url(#sec)"><image href="%s" x="%g" y="%g" width="%g" height="%g"/></g>'
                   % (m.uri("gameover/piechart_wrong.png"), 540 - pw / 2, py, pw, ph))
    m.text(560, py + 300, 220, "70%", 80, "#fff", shadow=True)
    m.text(300, py + 120, 220, "30%", 56, "#fff", shadow=True)
    sw, sh = m.size("generic/button_facebook.png")
    m.img("generic/button_facebook.png", 270 - sw / 2, py + ph + 20)
    m.img("generic/button_twitter.png", 810 - sw / 2, py + ph + 20)
    gw, gh = m.size("generic/button.png")
    m.img("generic/button.png", L + 10, B - 60 - gh)
    m.text(L + 10 + gw / 2 - 150, B - 60 - gh / 2 - (80 * LINE + 4) / 2, 300, "Spielen", 80, "#fff", shadow=True)
    m.img("generic/button.png", R - 10 - gw, B - 60 - gh)
    m.text(R - 10 - gw / 2 - 150, B - 60 - gh / 2 - (80 * LINE + 4) / 2, 300, "Menü", 80, "#fff", shadow=True)


def screen_stats(m, L, T, R, B):
    m.img("statscreen/bg_statistics.png", 0, 0, W, H)
    bw, bh = m.size("statscreen/banner_statistics.png")
    m.img("statscreen/banner_statistics.png", 540 - bw / 2, T)
    m.text(0, T + bh / 2 - (80 * LINE + 4) / 2, W, "Statistik", 80, "#fff", shadow=True)
    fw, fh = m.size("langselect/flag_brittain.png")
    fw, fh = fw / 2, fh / 2
    total = 7 * fw + 6 * 40
    x = 540 - total / 2
    for f in ("brittain", "denmark", "france", "germany", "netherlands", "spain", "sweden"):
        m.img("langselect/flag_%s.png" % f, x, T + bh + 13, scale=0.5)
        x += fw + 40
    gx, gy = 135, 555
    m.rect(gx, gy, 3, 810, "#000")
    m.rect(gx, gy + 810, 810, 3, "#000")
    pts = [(gx + 57 + i * 115, gy + 810 - v / 100 * 810) for i, v in enumerate((40, 55, 50, 75, 70, 90, 85))]
    m.parts.append('<polyline points="%s" fill="none" stroke="#427205" stroke-width="12"/>'
                   % " ".join("%g,%g" % p for p in pts))
    for i, (px, py) in enumerate(pts):
        m.parts.append('<circle cx="%g" cy="%g" r="10" fill="#427205"/>' % (px, py))
        m.text(gx + i * 115, gy + 810, 115, ["Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"][i], 60, "#000", "start")
        m.text(gx + i * 115, gy + 810 + 57, 115, str(i + 3), 50, "#000", "start")
    m.text(gx, gy - 60, 500, "März 2015", 38, "#000", "start")
    m.text(gx - 60, gy, 60, "%", 60, "#000", "start")
    m.img("generic/button_back.png", L + 10, B - 50 - 150)


def screen_backoverlay(m, L, T, R, B):
    screen_multi(m, L, T, R, B)
    m.rect(0, 0, W, H, "#000", 'opacity="0.8"')
    m.text(0, 810, W, "Vil du afslutte spillet?", 80, "#fff")
    bw, bh = m.size("multipicture/button_menu.png")
    for x, label in ((540 - 100 - bw, "ja"), (540 + 100, "nej")):
        m.img("multipicture/button_menu.png", x, 960 + 150)
        m.text(x, 960 + 150 + bh / 2 - (80 * LINE + 4) / 2, bw, label, 80, "#fff", shadow=True)


SCREENS = [("load", screen_load), ("menu", screen_menu), ("langselect", screen_lang),
           ("settings", screen_settings), ("flashcard", screen_flashcard), ("multipicture", screen_multi),
           ("spelling", screen_spelling), ("gameover", screen_gameover), ("stats", screen_stats),
           ("backoverlay", screen_backoverlay)]


def main():
    assets, review, work = sys.argv[1:4]
    os.makedirs(review, exist_ok=True)
    work = os.path.join(work, "mockups")
    os.makedirs(work, exist_ok=True)
    for name, fn in SCREENS:
        outs = []
        for dev in DEVICES:
            m = Mock(assets)
            fn(m, *dev[1:])
            out = os.path.join(work, "%s_%s.png" % (name, dev[0]))
            m.render(out, dev, work)
            outs.append(out)
        subprocess.run(["montage", "-background", "#333", "-geometry", "+12+12", "-tile", "3x"] + outs +
                       [os.path.join(review, "screen_%s.png" % name)], check=True)
    print("review: wrote %d screen mock-ups" % len(SCREENS))


if __name__ == "__main__":
    main()
