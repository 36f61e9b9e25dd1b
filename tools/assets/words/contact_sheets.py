#!/usr/bin/python3
"""Contact sheets for review: every clue picture of a level with its English word."""
import os
from PIL import Image, ImageDraw, ImageFont

THUMB = 112
CELL_W, CELL_H = 150, 150
COLS = 10
PER_SHEET = 80
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def write(concepts, picdir, outdir):
    os.makedirs(outdir, exist_ok=True)
    for name in os.listdir(outdir):
        if name.endswith(".png"):
            os.remove(os.path.join(outdir, name))
    font = ImageFont.truetype(FONT, 13)
    for level in sorted({c["level"] for c in concepts}):
        items = [c for c in concepts if c["level"] == level]
        for page in range(0, len(items), PER_SHEET):
            chunk = items[page:page + PER_SHEET]
            rows = (len(chunk) + COLS - 1) // COLS
            sheet = Image.new("RGB", (COLS * CELL_W, rows * CELL_H), "white")
            draw = ImageDraw.Draw(sheet)
            for i, c in enumerate(chunk):
                x, y = (i % COLS) * CELL_W, (i // COLS) * CELL_H
                pic = Image.open(os.path.join(picdir, c["picture"] + ".png")).convert("RGBA")
                pic = pic.resize((THUMB, THUMB), Image.LANCZOS)
                sheet.paste(pic, (x + (CELL_W - THUMB) // 2, y + 4), pic)
                label = c["words"]["EN"]
                w = draw.textlength(label, font=font)
                draw.text((x + max(2, (CELL_W - w) / 2), y + THUMB + 12), label, fill="black", font=font)
                draw.rectangle([x, y, x + CELL_W - 1, y + CELL_H - 1], outline="#dddddd")
            sheet.save(os.path.join(outdir, "level%s_%d.png" % (level, page // PER_SHEET + 1)))
