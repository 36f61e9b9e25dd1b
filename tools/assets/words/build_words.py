#!/usr/bin/python3
"""Build the word file and the clue pictures from CLDR names, Noto artwork and review.tsv.

review.tsv is the reviewed word list: one row per concept (a Noto icon), its
level, and per language either "=" (keep the CLDR name) or the reviewed word.
Rows with level "x" are concepts that were considered and left out.
Every cell that differs from CLDR is an override and its row must say why.
"""
import argparse
import concurrent.futures
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unicodedata

import cldr_names

HERE = os.path.dirname(os.path.abspath(__file__))
LANGS = cldr_names.LANGS
LEVELS = ["1", "2", "3", "4"]
HEADER = ["Picture", "Difficulty_all"] + ["Word_" + l for l in LANGS] + ["Picture_synonym"]
PICTURE_SIZE = 512
# Quality 75 is indistinguishable from the full palette on this artwork and
# about a third smaller; with no lower bound pngquant never refuses a picture.
PNGQUANT = ["--speed", "1", "--strip", "--quality", "0-75"]
MIN_TOTAL = 600
MIN_PER_LEVEL = 150
# Lower-case nouns that dictionaries still write with a capital.
CAPITAL_OK = ("T-shirt", "Christmas ")


class ReviewError(Exception):
    pass


def read_review(path):
    rows, errors = [], []
    with open(path, encoding="utf-8", newline="") as f:
        lines = f.read().split("\n")
    header = None
    for n, line in enumerate(lines, 1):
        line = line.rstrip("\r")
        if not line.strip() or line.startswith("#"):
            continue
        cells = line.split("\t")
        if header is None:
            header = cells
            want = ["icon", "level"] + LANGS + ["reason"]
            if header != want:
                raise ReviewError("%s: header must be %s" % (path, "\t".join(want)))
            continue
        if len(cells) < len(header) - 1 or len(cells) > len(header):
            errors.append("%s:%d: %d cells, want %d" % (path, n, len(cells), len(header)))
            continue
        cells += [""] * (len(header) - len(cells))
        row = dict(zip(header, (unicodedata.normalize("NFC", c.strip()) for c in cells)))
        row["line"] = n
        rows.append(row)
    return rows, errors


def word_problems(lang, word):
    """Reasons why a word cannot be shown as a learner's word."""
    probs = []
    if not word:
        probs.append("empty")
    if ";" in word or "\t" in word:
        probs.append("holds a cell separator")
    if "\u00ad" in word:
        probs.append("soft hyphen")
    if re.search(r"[()/:,]", word):
        probs.append("qualifier or gender form")
    if word != unicodedata.normalize("NFC", word):
        probs.append("not NFC")
    if word != word.strip() or "  " in word:
        probs.append("stray spaces")
    if lang == "DE" and word and not word[0].isupper():
        probs.append("German noun not capitalised")
    if (lang != "DE" and word and word[0].isupper() and not word.isupper()
            and not word.startswith(CAPITAL_OK)):
        probs.append("capital letter on a common noun")
    return probs


def resolve(rows, cldr):
    """Turn review rows into (concepts, left_out, overrides); raise on any fault."""
    errors, concepts, left_out, overrides = [], [], [], 0
    seen_icon, seen_word = {}, {l: {} for l in LANGS}
    for r in rows:
        where = "review.tsv:%d (%s)" % (r["line"], r["icon"])
        icon = r["icon"]
        if icon in seen_icon:
            errors.append("%s: icon already listed on line %d" % (where, seen_icon[icon]))
            continue
        seen_icon[icon] = r["line"]
        if icon not in cldr:
            errors.append("%s: no CLDR names for this icon" % where)
            continue
        if r["level"] == "x":
            if not r["reason"]:
                errors.append("%s: a left-out concept needs a reason" % where)
            left_out.append((icon, cldr[icon]["tts"]["EN"], r["reason"]))
            continue
        if r["level"] not in LEVELS:
            errors.append("%s: level %r" % (where, r["level"]))
            continue
        words, changed = {}, []
        for l in LANGS:
            cell = r[l]
            source = cldr[icon]["tts"][l]
            word = source.replace("\u00ad", "") if cell == "=" else cell
            if cell == "=" and word != source:
                changed.append(l)  # soft hyphens stripped from the CLDR name
            elif cell != "=" and cell != source:
                changed.append(l)
            for p in word_problems(l, word):
                errors.append("%s: %s %r: %s" % (where, l, word, p))
            key = word.lower()
            if key in seen_word[l]:
                errors.append("%s: %s %r also on line %d" % (where, l, word, seen_word[l][key]))
            seen_word[l][key] = r["line"]
            words[l] = word
        if changed and not r["reason"]:
            errors.append("%s: overrides %s without a reason" % (where, ",".join(changed)))
        overrides += len(changed)
        concepts.append({"icon": icon, "level": r["level"], "words": words,
                         "changed": changed, "reason": r["reason"]})
    if errors:
        raise ReviewError("\n".join(errors))
    return concepts, left_out, overrides


def picture_name(words):
    """File name of a picture: the English word, lower case, ASCII, '_' for spaces."""
    s = unicodedata.normalize("NFKD", words["EN"]).encode("ascii", "ignore").decode()
    return re.sub(r"[^a-z0-9]+", "_", s.lower()).strip("_")


def write_csv(path, concepts):
    lines = [";".join(HEADER)]
    for c in concepts:
        cells = [c["picture"] + ".ai", c["level"]] + [c["words"][l] for l in LANGS] + [""]
        lines.append(";".join(unicodedata.normalize("NFC", x) for x in cells))
    data = ("\r\n".join(lines) + "\r\n").encode("utf-8")
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def render_one(job):
    """SVG -> 512x512 PNG, quantised and optimised; cached by the hash of its inputs."""
    svg, dest, cache_dir = job
    tools = "rsvg-convert|pngquant %s|optipng -o5 -strip all|%d" % (" ".join(PNGQUANT), PICTURE_SIZE)
    digest = hashlib.sha256((tools + "\n" + svg).encode("utf-8")).hexdigest()
    cached = os.path.join(cache_dir, digest + ".png")
    if not os.path.exists(cached):
        with tempfile.TemporaryDirectory() as tmp:
            src = os.path.join(tmp, "in.svg")
            raw = os.path.join(tmp, "raw.png")
            small = os.path.join(tmp, "small.png")
            with open(src, "w", encoding="utf-8") as f:
                f.write(svg)
            subprocess.run(["rsvg-convert", "-w", str(PICTURE_SIZE), "-h", str(PICTURE_SIZE),
                            "-f", "png", "-o", raw, src], check=True)
            subprocess.run(["pngquant"] + PNGQUANT + ["--force", "--output", small, raw], check=True)
            subprocess.run(["optipng", "-quiet", "-o5", "-strip", "all", small], check=True)
            shutil.move(small, cached + ".part")
            os.replace(cached + ".part", cached)
    shutil.copyfile(cached, dest)
    return dest


def render_all(concepts, icons, picdir, cache_dir, jobs):
    os.makedirs(picdir, exist_ok=True)
    os.makedirs(cache_dir, exist_ok=True)
    work = [(cldr_names.icon_svg(icons, c["icon"]),
             os.path.join(picdir, c["picture"] + ".png"), cache_dir) for c in concepts]
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as ex:
        list(ex.map(render_one, work))
    wanted = {c["picture"] + ".png" for c in concepts}
    for name in os.listdir(picdir):
        if name.endswith(".png") and name not in wanted:
            os.remove(os.path.join(picdir, name))


def write_report(path, concepts, left_out, overrides):
    with open(path, "w", encoding="utf-8") as f:
        for lvl in LEVELS:
            f.write("level %s: %d words\n" % (lvl, sum(c["level"] == lvl for c in concepts)))
        f.write("total: %d words\n" % len(concepts))
        f.write("reviewed overrides: %d cells in %d rows\n"
                % (overrides, sum(bool(c["changed"]) for c in concepts)))
        f.write("left out: %d concepts\n" % len(left_out))
        for icon, en, reason in left_out:
            f.write("  %s (%s): %s\n" % (icon, en, reason))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--repo", default=os.path.abspath(os.path.join(HERE, "..", "..", "..")))
    ap.add_argument("--out", default=os.path.join(HERE, "out"))
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    ap.add_argument("--check-only", action="store_true", help="validate review.tsv only")
    args = ap.parse_args()

    icons, cldr = cldr_names.table()
    rows, errors = read_review(os.path.join(HERE, "review.tsv"))
    if errors:
        sys.exit("\n".join(errors))
    try:
        concepts, left_out, overrides = resolve(rows, cldr)
    except ReviewError as e:
        sys.exit(str(e))
    counts = {l: sum(c["level"] == l for c in concepts) for l in LEVELS}
    names = {}
    for c in concepts:
        c["picture"] = picture_name(c["words"])
        if c["picture"] in names:
            sys.exit("picture name %s used twice (%s, %s)" % (c["picture"], names[c["picture"]], c["icon"]))
        names[c["picture"]] = c["icon"]
    os.makedirs(args.out, exist_ok=True)
    write_report(os.path.join(args.out, "report.txt"), concepts, left_out, overrides)
    print(open(os.path.join(args.out, "report.txt"), encoding="utf-8").read().split("left out:")[0], end="")
    short = [l for l in LEVELS if counts[l] < MIN_PER_LEVEL]
    if len(concepts) < MIN_TOTAL or short:
        print("warning: fewer than %d words, or a level under %d: %s" % (MIN_TOTAL, MIN_PER_LEVEL, short))
    if args.check_only:
        return
    # Word file in level order, alphabetical by English word within a level.
    concepts.sort(key=lambda c: (c["level"], c["words"]["EN"].lower()))
    dbdir = os.path.join(args.repo, "assets", "database")
    os.makedirs(dbdir, exist_ok=True)
    write_csv(os.path.join(dbdir, "database_complete.csv"), concepts)
    render_all(concepts, icons, os.path.join(args.repo, "assets", "generic", "clueimages"),
               os.path.join(args.out, "cache"), args.jobs)
    import contact_sheets
    contact_sheets.write(concepts, os.path.join(args.repo, "assets", "generic", "clueimages"),
                         os.path.join(args.out, "contact"))


if __name__ == "__main__":
    main()
