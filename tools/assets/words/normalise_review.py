#!/usr/bin/python3
"""Rewrite review.tsv so that a word equal to its CLDR name reads "=".

Keeps the file honest: every cell that is not "=" is a real override.
"""
import os
import cldr_names

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    _, cldr = cldr_names.table()
    path = os.path.join(HERE, "review.tsv")
    with open(path, encoding="utf-8") as f:
        lines = f.read().rstrip("\n").split("\n")
    out = []
    for line in lines:
        cells = line.split("\t")
        if line.startswith("#") or len(cells) != 10 or cells[0] not in cldr or cells[1] == "x":
            out.append(line)
            continue
        for i, lang in enumerate(cldr_names.LANGS):
            if cells[2 + i] == cldr[cells[0]]["tts"][lang]:
                cells[2 + i] = "="
        out.append("\t".join(cells))
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    os.replace(path + ".tmp", path)


if __name__ == "__main__":
    main()
