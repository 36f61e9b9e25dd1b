#!/usr/bin/python3
"""Writes the fixed XML files: the text styles, the service configuration
(ids left empty: they are settings of each build) and the entries of the
settings screen's language list.

Usage: config_files.py ASSETS_DIR
"""
import os
import sys

# name, font, bold, size, colour
TEXT_STYLES = [
    ("Example", "Trebuchet", True, 80, "0x990000"),
    ("gamemode flashcards", "Dimbo Regular", True, 100, "0x0a4390"),
    ("gamemode spelling", "Dimbo Regular", True, 100, "0x5407ac"),
    ("gamemode multipicture", "Dimbo Regular", True, 100, "0x417105"),
    ("Dimbo", "Dimbo Regular", True, 80, "0xFFFFFF"),
    ("SpellingWord", "Dimbo Regular", True, 80, "0x2859a5"),
    ("GraphSubtext", "Dimbo Regular", True, 60, "0x000000"),
    ("GraphSubtext2", "Dimbo Regular", False, 50, "0x000000"),
    ("GraphSubtext3", "Dimbo Regular", False, 38, "0x000000"),
    ("BadgeCount", "Dimbo Regular", True, 34, "0xFFFFFF"),
]
VALUE_STYLES = [("overlayColor", "0x683C11"), ("overlayAlpha", ".7")]

CONFIG_KEYS = [
    "analyticsid",
    "analyticsid_android",
    "analyticsid_ios",
    "chartboost_ios_app_id",
    "chartboost_ios_app_signature",
    "chartboost_android_app_id",
    "chartboost_android_app_signature",
]

DROPDOWN = [("NL", "Nederlands"), ("EN", "Engels"), ("DE", "Duits"), ("DK", "Deens"),
            ("FR", "Frans"), ("SE", "Zweeds"), ("ES", "Spaans")]

HEAD = '<?xml version="1.0" encoding="utf-8"?>'


def write(path, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as fh:
        fh.write("\n".join(lines) + "\n")


def main():
    assets = sys.argv[1]
    lines = [HEAD, "<styles>"]
    for name, value in VALUE_STYLES:
        lines.append('  <style name="%s" type="value" value="%s"/>' % (name, value))
    for name, font, bold, size, colour in TEXT_STYLES:
        lines += ['  <style name="%s" type="textformat">' % name,
                  "    <font>%s</font>" % font,
                  "    <size>%d</size>" % size,
                  "    <color>%s</color>" % colour,
                  "    <bold>%s</bold>" % ("true" if bold else "false"),
                  "  </style>"]
    lines.append("</styles>")
    write(os.path.join(assets, "config", "styles.xml"), lines)

    lines = [HEAD,
             "<!-- Identifiers of the outside services. Each build fills them in;"
             " an empty value leaves the service unconfigured. -->",
             "<config>"]
    lines += ["  <%s></%s>" % (k, k) for k in CONFIG_KEYS]
    lines.append("</config>")
    write(os.path.join(assets, "config", "config.xml"), lines)

    lines = [HEAD, "<menu>"]
    lines += ['  <item value="%s" caption="%s"/>' % (v, c) for v, c in DROPDOWN]
    lines.append("</menu>")
    write(os.path.join(assets, "settingsscreen", "languageDropdown.xml"), lines)
    print("config: wrote styles.xml, config.xml, languageDropdown.xml")


if __name__ == "__main__":
    main()
