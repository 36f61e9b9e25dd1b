#!/usr/bin/python3
"""Extract the Unicode licence text from Debian's copyright file of unicode-cldr-core."""
import sys


def main(src, dest):
    with open(src, encoding="utf-8") as f:
        lines = f.read().split("\n")
    out, inside = [], False
    for line in lines:
        if line.startswith("License:") and "Unicode" in line:
            inside = True
            out.append(line[len("License:"):].strip())
            out.append("")
            continue
        if inside:
            if not line.startswith(" "):
                break
            text = line[1:]
            out.append("" if text == "." else text)
    if not inside:
        sys.exit("no Unicode licence in " + src)
    with open(dest, "w", encoding="utf-8") as f:
        f.write("\n".join(out).rstrip("\n") + "\n")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
