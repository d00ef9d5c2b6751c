#!/usr/bin/python3
"""Writes the web page's fonts folder: each font asset of the game as a subset of its face
holding only the characters the game's data can show, next to an asset file naming it.

The desktop reads the system's font files whole; the CJK faces are about 19 MB each, far too
much for a page, while the game shows a few hundred of their characters.

usage: pack_fonts.py ASSETS_DIR OUT_DIR
"""

import json
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

# Always kept, whatever the data holds: typed text (a player name, a number) must never
# fall back to boxes in a Latin-script language.
BASE_RANGES = [
    (0x0020, 0x007E),  # ASCII
    (0x00A0, 0x017F),  # Latin-1 and Latin Extended-A: Spanish, Portuguese, German
    (0x2010, 0x2026),  # dashes, quotes, ellipsis
    (0x20AC, 0x20AC),  # euro sign
    (0x3000, 0x303F),  # CJK punctuation
    (0xFF01, 0xFF5E),  # full-width forms
]


def strings_in(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for item in value:
            yield from strings_in(item)
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from strings_in(item)


def characters_of(assets):
    codepoints = set()
    for low, high in BASE_RANGES:
        codepoints.update(range(low, high + 1))
    for path in sorted(assets.rglob("*.json")):
        try:
            document = json.loads(path.read_text(encoding="utf-8"))
        except (OSError, ValueError) as error:
            sys.exit(f"{path}: {error}")
        for text in strings_in(document):
            codepoints.update(ord(c) for c in text if ord(c) >= 0x20)
    return codepoints


def open_face(file, face):
    if file.suffix.lower() in (".ttc", ".otc"):
        return TTCollection(str(file)).fonts[face]
    return TTFont(str(file), fontNumber=face)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[-1])
    assets = pathlib.Path(sys.argv[1])
    out = pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    codepoints = characters_of(assets)
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True  # a missing glyph still draws as a box
    options.drop_tables += ["FFTM"]  # a font tool's time stamps, unused
    for asset in sorted((assets / "fonts").glob("*.json")):
        description = json.loads(asset.read_text(encoding="utf-8"))
        file = pathlib.Path(description["file"])
        if not file.is_absolute():
            file = asset.parent / file
        font = open_face(file, int(description.get("face", 0)))
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=codepoints)
        subsetter.subset(font)
        flavour = ".otf" if "CFF " in font else ".ttf"
        packed = asset.stem + flavour
        font.save(str(out / packed))
        (out / asset.name).write_text(json.dumps({"file": packed, "face": 0}) + "\n")


if __name__ == "__main__":
    main()
