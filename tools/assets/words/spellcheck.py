#!/usr/bin/python3
"""Review aid: list words of the word file that hunspell does not know.

Compound nouns and loan words are often missing from the dictionaries, so the
list is for a human to read, not a gate.  Run after build_words.py.
"""
import os
import re
import subprocess
import sys

DICTS = {"NL": "nl", "EN": "en_GB", "DE": "de_DE", "DA": "da_DK", "FR": "fr", "ES": "es_ES", "SV": "sv_SE"}


def main(csv_path, out_path):
    with open(csv_path, encoding="utf-8", newline="") as f:
        lines = f.read().split("\r\n")
    header = lines[0].split(";")
    rows = [l.split(";") for l in lines[1:] if l]
    report = []
    for lang, dic in DICTS.items():
        col = header.index("Word_" + lang)
        words = sorted({t for r in rows for t in re.split(r"[ \-’']", r[col]) if t})
        res = subprocess.run(["hunspell", "-d", dic, "-l"], input="\n".join(words),
                             capture_output=True, text=True, check=False)
        unknown = sorted(set(res.stdout.split()))
        report.append("%s (%d unknown): %s" % (lang, len(unknown), ", ".join(unknown)))
    with open(out_path, "w", encoding="utf-8") as f:
        f.write("\n".join(report) + "\n")
    print("\n".join(report))


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    repo = os.path.abspath(os.path.join(here, "..", "..", ".."))
    main(os.path.join(repo, "assets", "database", "database_complete.csv"),
         sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "out", "spelling.txt"))
