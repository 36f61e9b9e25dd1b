#!/usr/bin/python3
"""Writes the seven translation files assets/config/text_XX.xml.

Interface texts come from texts/strings.json (hand-written, reviewed);
weekday abbreviations and month names from the CLDR data of the Debian
package unicode-cldr-core. The result is checked before it is written: every
language has every key, the share texts hold each marker exactly once and
name the product.

Usage: texts.py ASSETS_DIR
"""
import json
import os
import sys
import unicodedata
import xml.etree.ElementTree as ET
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
CLDR_MAIN = "/usr/share/unicode/cldr/common/main"

# Interface-language file code -> CLDR locale.
LANGS = [("DE", "de"), ("DK", "da"), ("EN", "en"), ("ES", "es"),
         ("FR", "fr"), ("NL", "nl"), ("SE", "sv")]
# The Swedish file carries a byte-order mark; the game must cope with one.
WITH_BOM = {"SE"}
MARKERS = ["[game modi]", "[niveau]"]
CLDR_DAYS = ["sun", "mon", "tue", "wed", "thu", "fri", "sat"]


def cldr_names(locale, kind, width):
    """Stand-alone names (labels on a graph stand alone), falling back to
    the format context where a locale defines only that."""
    root = ET.parse(os.path.join(CLDR_MAIN, locale + ".xml")).getroot()
    cal = root.find(".//calendar[@type='gregorian']")
    for ctx in ("stand-alone", "format"):
        node = cal.find("%ss/%sContext[@type='%s']/%sWidth[@type='%s']"
                        % (kind, kind, ctx, kind, width))
        if node is None:
            continue
        names = {e.get("type"): e.text for e in node.findall(kind) if e.get("alt") is None}
        if names:
            return names
    raise SystemExit("texts: CLDR %s has no %s %s names" % (locale, width, kind))


def build_tables():
    with open(os.path.join(HERE, "texts", "strings.json"), encoding="utf-8") as fh:
        src = json.load(fh)
    src.pop("_comment", None)
    tables = {code: [] for code, _ in LANGS}  # code -> [(section, [(key, text)])]
    for section, keys in src.items():
        for code, _ in LANGS:
            items = []
            for key, texts in keys.items():
                text = texts.get("ALL", texts.get(code))
                if not text:
                    raise SystemExit("texts: %s.%s has no %s text" % (section, key, code))
                items.append((key, text))
            tables[code].append((section, items))
    for code, locale in LANGS:
        days = cldr_names(locale, "day", "abbreviated")
        months = cldr_names(locale, "month", "wide")
        stats = dict(tables[code])["stats"]
        for i, d in enumerate(CLDR_DAYS):
            stats.append(("day_%d" % i, days[d]))
        for i in range(12):
            stats.append(("month_%d" % i, months[str(i + 1)]))
    return tables


def validate(tables):
    keysets = {code: [(s, k) for s, items in t for k, _ in items] for code, t in tables.items()}
    first = keysets["EN"]
    for code, keys in keysets.items():
        if keys != first:
            raise SystemExit("texts: %s has other keys than EN" % code)
    for code, t in tables.items():
        flat = {"%s.%s" % (s, k): v for s, items in t for k, v in items}
        caption = flat["facebook.caption"]
        for key in ("facebook.description", "twitter.description"):
            for m in MARKERS:
                if flat[key].count(m) != 1:
                    raise SystemExit("texts: %s %s must hold %s once" % (code, key, m))
        for key in ("facebook.header", "facebook.description", "twitter.description"):
            if caption not in flat[key]:
                raise SystemExit("texts: %s %s must name %s" % (code, key, caption))
        for key, v in flat.items():
            if v != v.strip() or unicodedata.normalize("NFC", v) != v:
                raise SystemExit("texts: %s %s is not trimmed NFC text" % (code, key))


def write(assets, tables):
    os.makedirs(os.path.join(assets, "config"), exist_ok=True)
    for code, t in tables.items():
        lines = ['<?xml version="1.0" encoding="utf-8"?>', "<tavlora>"]
        for section, items in t:
            lines.append("  <%s>" % section)
            for key, text in items:
                lines.append("    <%s>%s</%s>" % (key, escape(text), key))
            lines.append("  </%s>" % section)
        lines.append("</tavlora>")
        data = ("\n".join(lines) + "\n").encode("utf-8")
        if code in WITH_BOM:
            data = b"\xef\xbb\xbf" + data
        with open(os.path.join(assets, "config", "text_%s.xml" % code), "wb") as fh:
            fh.write(data)


def main():
    tables = build_tables()
    validate(tables)
    write(sys.argv[1], tables)
    print("texts: wrote %d translation files" % len(tables))


if __name__ == "__main__":
    main()
