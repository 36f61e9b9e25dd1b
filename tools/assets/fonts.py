#!/usr/bin/python3
"""Builds the game's fonts into assets/fonts/ and checks that they cover the
letters of all seven languages.

"Dimbo Regular": Baloo 2 ExtraBold, whose npm package ships the glyphs split
into per-script web subsets; the latin and latin-ext subsets are merged back
into one TrueType file.
"Trebuchet": DejaVu Sans (regular and bold), cut down to the Latin blocks so
that the committed files stay small.

Usage: fonts.py ASSETS_DIR [--check-only]
"""
import sys
import os
import tempfile
import unicodedata

from fontTools.ttLib import TTFont
from fontTools.merge import Merger
from fontTools import subset

HERE = os.path.dirname(os.path.abspath(__file__))
BALOO = os.path.join(HERE, "node_modules", "@fontsource", "baloo-2", "files",
                     "baloo-2-%s-800-normal.woff")
DEJAVU_DIR = "/usr/share/fonts/truetype/dejavu"

# Letters of the seven learning and interface languages (lower case); the
# upper-case forms are derived below, with the capital sharp s added by hand
# because str.upper() turns "ß" into "SS".
LETTERS = {
    "EN": "abcdefghijklmnopqrstuvwxyz",
    "NL": "áéíóúàèëïöüĳ",
    "DE": "äöüß",
    "DA": "æøåé",
    "SV": "åäöé",
    "FR": "àâæçéèêëîïôœùûüÿ",
    "ES": "áéíóúüñ",
}
PUNCTUATION = "0123456789 .,:;!?¡¿'\"«»()[]-–—/%&+=*#@€$£…’‘“”„"

# Font names used by the styles file, mapped to the files that serve them.
FONT_FILES = [
    ("Dimbo Regular", False, False, "Baloo2-ExtraBold.ttf"),
    ("Dimbo Regular", True, False, "Baloo2-ExtraBold.ttf"),
    ("Trebuchet", False, False, "DejaVuSans.ttf"),
    ("Trebuchet", True, False, "DejaVuSans-Bold.ttf"),
]

# Keep the files free of build-time stamps so that a rebuild is byte-identical.
FIXED_TIMESTAMP = 0x00000000E0000000  # seconds since 1904, any fixed value


def required_chars():
    chars = set(PUNCTUATION)
    for letters in LETTERS.values():
        for ch in letters:
            chars.add(ch)
            up = ch.upper()
            if len(up) == 1:
                chars.add(up)
    chars.add("\u1E9E")  # capital sharp s
    chars.add("\u0132")  # capital ij
    return chars


def stabilise(font):
    font.recalcTimestamp = False
    font["head"].created = FIXED_TIMESTAMP
    font["head"].modified = FIXED_TIMESTAMP


def build_baloo(out_path):
    with tempfile.TemporaryDirectory() as tmp:
        parts = []
        for sub in ("latin", "latin-ext"):
            f = TTFont(BALOO % sub)
            f.flavor = None
            p = os.path.join(tmp, sub + ".ttf")
            stabilise(f)
            f.save(p)
            parts.append(p)
        merged = Merger().merge(parts)
        stabilise(merged)
        merged.save(out_path)


def build_dejavu(src_name, out_path):
    opts = subset.Options()
    opts.layout_features = ["*"]
    opts.name_IDs = ["*"]
    opts.name_languages = ["*"]
    opts.notdef_outline = True
    opts.glyph_names = False
    opts.hinting = True
    font = subset.load_font(os.path.join(DEJAVU_DIR, src_name), opts)
    unicodes = set(range(0x20, 0x7F)) | set(range(0xA0, 0x250))
    unicodes |= {0x1E9E, 0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C,
                 0x201D, 0x201E, 0x2022, 0x2026, 0x20AC, 0x2122, 0x2212,
                 0xFFFD}
    sub = subset.Subsetter(opts)
    sub.populate(unicodes=unicodes)
    sub.subset(font)
    stabilise(font)
    font.save(out_path)


def extra_chars(assets):
    """Every character of the translation files and, when present, of the
    word file: all of them must be drawable."""
    chars = set()
    cfg = os.path.join(assets, "config")
    for name in sorted(os.listdir(cfg)) if os.path.isdir(cfg) else []:
        if name.startswith("text_") and name.endswith(".xml"):
            with open(os.path.join(cfg, name), encoding="utf-8-sig") as fh:
                chars |= set(fh.read())
    csv = os.path.join(assets, "database", "database_complete.csv")
    if os.path.exists(csv):
        with open(csv, encoding="utf-8") as fh:
            for i, line in enumerate(fh):
                if i == 0:
                    continue
                cells = line.rstrip("\r\n").split(";")
                # word columns only: the picture names are never drawn
                chars |= set("".join(cells[2:9]))
    return {c for c in chars if unicodedata.category(c)[0] in "LNPSZ" and c not in "\r\n\t"}


def check(assets):
    need = required_chars() | extra_chars(assets)
    ok = True
    seen = set()
    for _, _, _, fname in FONT_FILES:
        if fname in seen:
            continue
        seen.add(fname)
        cmap = TTFont(os.path.join(assets, "fonts", fname)).getBestCmap()
        missing = sorted(c for c in need if ord(c) not in cmap and c != " ")
        if missing:
            ok = False
            print("fonts: %s lacks %s" % (fname, " ".join("U+%04X(%s)" % (ord(c), c) for c in missing)))
        else:
            print("fonts: %s covers all %d characters" % (fname, len(need)))
    return ok


def write_mapping(assets):
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- Which font file serves which font name of styles.xml."
             " Paths are relative to this folder. -->",
             "<fonts>"]
    for name, bold, italic, fname in FONT_FILES:
        lines.append('  <font name="%s" bold="%s" italic="%s" file="%s"/>'
                     % (name, "true" if bold else "false",
                        "true" if italic else "false", fname))
    lines.append("</fonts>")
    with open(os.path.join(assets, "fonts", "fonts.xml"), "w", encoding="utf-8", newline="\n") as fh:
        fh.write("\n".join(lines) + "\n")


def main():
    assets = sys.argv[1]
    if "--check-only" not in sys.argv:
        os.makedirs(os.path.join(assets, "fonts"), exist_ok=True)
        build_baloo(os.path.join(assets, "fonts", "Baloo2-ExtraBold.ttf"))
        build_dejavu("DejaVuSans.ttf", os.path.join(assets, "fonts", "DejaVuSans.ttf"))
        build_dejavu("DejaVuSans-Bold.ttf", os.path.join(assets, "fonts", "DejaVuSans-Bold.ttf"))
        write_mapping(assets)
    if not check(assets):
        sys.exit(1)


if __name__ == "__main__":
    main()
