#!/usr/bin/env python3
"""List every picture that has a CLDR name in all seven languages (for review)."""
import sys
import cldr_names

SKIP = {"Flags", "Smileys & Emotion"}

def main(out):
    _, rows = cldr_names.table()
    with open(out, "w", encoding="utf-8") as f:
        f.write("\t".join(["icon", "category"] + cldr_names.LANGS + ["EN keywords"]) + "\n")
        for name in sorted(rows, key=lambda n: (rows[n]["cat"], n)):
            r = rows[name]
            if r["cat"] in SKIP or "skin-tone" in name:
                continue
            f.write("\t".join([name, r["cat"]] + [r["tts"][l] for l in cldr_names.LANGS]
                              + [", ".join(r["kw"]["EN"])]) + "\n")

if __name__ == "__main__":
    main(sys.argv[1])
