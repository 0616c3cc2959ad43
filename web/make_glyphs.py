#!/usr/bin/python3
"""Turns the glyphs of code page 437 in GNU Unifont into the 8x16 bitmaps the page draws the console
with, written as a script: 256 rows of 16 bytes (one a pixel row, the leftmost pixel in the high
bit) and the Unicode character each code shows as. The page needs no font then, so every cell is
drawn on whole device pixels at any zoom, and nothing waits for a font to load.

    make_glyphs.py UNIFONT.otf OUTPUT.js
"""
import base64
import json
import logging
import sys

from fontTools.pens.pointInsidePen import PointInsidePen
from fontTools.ttLib import TTFont

# The PC's graphic characters of codes 1 to 31, and the house of code 127; codes 128 to 255 are
# Python's own code page 437.
GRAPHICS = ("\u263A\u263B\u2665\u2666\u2663\u2660\u2022\u25D8\u25CB\u25D9\u2642\u2640\u266A"
            "\u266B\u263C\u25BA\u25C4\u2195\u203C\u00B6\u00A7\u25AC\u21A8\u2191\u2193\u2192"
            "\u2190\u221F\u2194\u25B2\u25BC\u2302")
WIDTH = 8
HEIGHT = 16


def characters():
    """The Unicode character of each of the 256 codes (code 0 is a blank)."""
    text = " " + GRAPHICS[:31] + bytes(range(0x20, 0x7F)).decode("ascii") + GRAPHICS[31]
    return text + bytes(range(0x80, 0x100)).decode("cp437")


def bitmap(font, glyph_set, char):
    """The glyph's 16 pixel rows: a pixel is set when its centre lies inside the outline (Unifont's
    outlines are made of whole pixels, so this reads them back exactly)."""
    name = font.getBestCmap().get(ord(char))
    if name is None or char == " ":
        return bytes(HEIGHT)
    pixel = font["head"].unitsPerEm / HEIGHT
    ascent = font["hhea"].ascent
    rows = []
    for row in range(HEIGHT):
        bits = 0
        for column in range(WIDTH):
            pen = PointInsidePen(glyph_set, ((column + 0.5) * pixel, ascent - (row + 0.5) * pixel))
            glyph_set[name].draw(pen)
            bits |= (0x80 >> column) if pen.getResult() else 0
        rows.append(bits)
    return bytes(rows)


def main(source, target):
    logging.disable(logging.WARNING)  # Unifont's 1970 timestamps are reported, harmlessly
    font = TTFont(source)
    glyph_set = font.getGlyphSet()
    chars = characters()
    bits = b"".join(bitmap(font, glyph_set, char) for char in chars)
    with open(target, "w", encoding="ascii") as out:
        out.write("// Code page 437 as 8x16 bitmaps, from GNU Unifont (SIL Open Font License 1.1 / "
                  "GPL 2+ with the font exception).\n")
        out.write("window.ZentharoGlyphs = {\n")
        out.write(f"  chars: {json.dumps(chars, ensure_ascii=True)},\n")
        out.write(f"  bits: '{base64.b64encode(bits).decode('ascii')}',\n}};\n")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
