#!/usr/bin/python3
"""Cuts GNU Unifont down to the glyphs of code page 437 and writes it into a style sheet as an
embedded WOFF2 font, so the page needs no font file of its own (which also works from file://).

    make_font.py UNIFONT.otf OUTPUT.css
"""
import base64
import io
import logging
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# The PC's graphic characters of codes 1 to 31, and the house of code 127; codes 128 to 255 are
# Python's own code page 437.
GRAPHICS = ("\u263A\u263B\u2665\u2666\u2663\u2660\u2022\u25D8\u25CB\u25D9\u2642\u2640\u266A"
            "\u266B\u263C\u25BA\u25C4\u2195\u203C\u00B6\u00A7\u25AC\u21A8\u2191\u2193\u2192"
            "\u2190\u221F\u2194\u25B2\u25BC\u2302")


def repertoire():
    text = GRAPHICS + bytes(range(0x20, 0x7F)).decode("ascii")
    text += bytes(range(0x80, 0x100)).decode("cp437")
    return sorted({ord(c) for c in text})


def main(source, target):
    logging.disable(logging.WARNING)  # Unifont's 1970 timestamps are reported, harmlessly
    font = TTFont(source)
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = []
    options.name_IDs = ["*"]  # keep the licence and copyright records
    options.notdef_outline = True
    options.prune_unicode_ranges = False  # the font's own ranges name planes fontTools rejects
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=repertoire())
    subsetter.subset(font)
    data = io.BytesIO()
    font.flavor = "woff2"
    font.save(data)
    encoded = base64.b64encode(data.getvalue()).decode("ascii")
    with open(target, "w", encoding="ascii") as css:
        css.write("/* GNU Unifont (SIL Open Font License 1.1 / GPL 2+ with the font exception), "
                  "cut down to code page 437. */\n")
        css.write("@font-face {\n  font-family: 'ZentharoUnifont';\n"
                  f"  src: url(data:font/woff2;base64,{encoded}) format('woff2');\n"
                  "  font-display: block;\n}\n")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
