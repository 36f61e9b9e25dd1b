#!/usr/bin/env python3
"""Read the CLDR emoji annotations and the Noto icon set into one table.

Shared by the candidate listing and the word-file builder, so both see
exactly the same names for every picture.
"""
import json
import os
import unicodedata
import xml.etree.ElementTree as ET

LANGS = ["NL", "EN", "DE", "DA", "FR", "ES", "SV"]
CLDR_DIR = os.environ.get("CLDR_DIR", "/usr/share/unicode/cldr/common")
HERE = os.path.dirname(os.path.abspath(__file__))
NOTO_DIR = os.path.join(HERE, "node_modules", "@iconify-json", "noto")


def nfc(s):
    return unicodedata.normalize("NFC", s.strip())


def emoji_key(text):
    """Codepoints as Noto's chars.json writes them (hex, '-', no variation selector)."""
    return "-".join("%x" % ord(ch) for ch in text if ord(ch) != 0xFE0F)


def load_annotations(lang):
    """char -> (tts name, [keywords]) for one language, derived files included."""
    out = {}
    for sub in ("annotations", "annotationsDerived"):
        path = os.path.join(CLDR_DIR, sub, lang.lower() + ".xml")
        if not os.path.exists(path):
            continue
        root = ET.parse(path).getroot()
        for a in root.iter("annotation"):
            cp = a.get("cp")
            if a.get("draft") in ("unconfirmed",):
                continue
            tts, kws = out.get(cp, (None, []))
            text = nfc(a.text or "")
            if a.get("type") == "tts":
                tts = text
            else:
                kws = [nfc(k) for k in text.split("|") if k.strip()]
            out[cp] = (tts, kws)
    return out


def load_noto():
    """(icons, chars, categories): icon name -> svg dict, codepoint key -> icon name."""
    with open(os.path.join(NOTO_DIR, "icons.json"), encoding="utf-8") as f:
        icons = json.load(f)
    with open(os.path.join(NOTO_DIR, "chars.json"), encoding="utf-8") as f:
        chars = json.load(f)
    with open(os.path.join(NOTO_DIR, "metadata.json"), encoding="utf-8") as f:
        meta = json.load(f)
    cats = {}
    for cat, names in meta.get("categories", {}).items():
        for n in names:
            cats.setdefault(n, cat)
    return icons, chars, cats


def icon_svg(icons, name):
    """Full SVG document of one Noto icon, aliases resolved."""
    data = icons["icons"].get(name)
    while data is None and name in icons.get("aliases", {}):
        name = icons["aliases"][name]["parent"]
        data = icons["icons"].get(name)
    if data is None:
        raise KeyError("no Noto icon named " + name)
    w = data.get("width", icons.get("width", 16))
    h = data.get("height", icons.get("height", 16))
    left = data.get("left", 0)
    top = data.get("top", 0)
    return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            'width="%d" height="%d" viewBox="%d %d %d %d">%s</svg>'
            % (w, h, left, top, w, h, data["body"]))


def table():
    """icon name -> {"char", "cat", "tts": {LANG: name}, "kw": {LANG: [..]}}"""
    icons, chars, cats = load_noto()
    ann = {lang: load_annotations(lang) for lang in LANGS}
    rows = {}
    for cp in ann["EN"]:
        key = emoji_key(cp)
        name = chars.get(key)
        if name is None:
            continue
        tts = {lang: ann[lang].get(cp, (None, []))[0] for lang in LANGS}
        kw = {lang: ann[lang].get(cp, (None, []))[1] for lang in LANGS}
        if not all(tts.values()):
            continue
        rows[name] = {"char": cp, "cat": cats.get(name, ""), "tts": tts, "kw": kw}
    return icons, rows
