#!/usr/bin/env python3
"""Writes fuzz/corpus/font/tiny.ttf: a TrueType font of three glyphs (a box, a square, a curved
triangle) with a character map and one kerning pair; and tiny-cff.otf: the same glyphs as CFF
outlines, CID-keyed as the CJK fonts are (two font dictionaries, a selector, local and global
subroutines, a hint mask), kerned by two GPOS pair adjustments (a pair list and class pairs).
A few hundred bytes each that reach every table the font reader uses, so the fuzzer mutates
structure instead of a large font's outlines. The tests read tiny-cff.otf too."""
import struct
from pathlib import Path


def glyph(points, xs, ys):
    """One simple glyph of one contour; points are (x, y, on_curve)."""
    body = struct.pack(">hhhhh", 1, min(xs), min(ys), max(xs), max(ys))
    body += struct.pack(">HH", len(points) - 1, 0)
    body += bytes(1 if on else 0 for _, _, on in points)
    x = y = 0
    dx, dy = b"", b""
    for px, py, _ in points:
        dx += struct.pack(">h", px - x)
        dy += struct.pack(">h", py - y)
        x, y = px, py
    body += dx + dy
    return body + b"\0" * (len(body) % 2)


def cmap():
    segments = [(0x41, 0x41, 1), (0x67, 0x67, 2), (0x6F22, 0x6F22, 1), (0xFFFF, 0xFFFF, 0)]
    count = len(segments)
    ends = b"".join(struct.pack(">H", end) for _, end, _ in segments)
    starts = b"".join(struct.pack(">H", start) for start, _, _ in segments)
    deltas = b"".join(struct.pack(">h", ((g - s) + 0x8000) % 0x10000 - 0x8000 if g else 1)
                      for s, _, g in segments)
    ranges = b"\0\0" * count
    body = ends + b"\0\0" + starts + deltas + ranges
    selector = count.bit_length() - 1
    search = 2 << selector
    sub = struct.pack(">HHHHHHH", 4, 14 + len(body), 0, count * 2, search, selector,
                      count * 2 - search) + body
    return struct.pack(">HHHHI", 0, 1, 3, 1, 12) + sub


def head():
    return struct.pack(">IIIIHHqqhhhhHHhhh", 0x10000, 0x10000, 0, 0x5F0F3CF5, 0, 1000,
                       0, 0, 0, -200, 700, 800, 0, 8, 2, 0, 0)


def hhea():
    return struct.pack(">IhhhHhhhhhhhhhhhH", 0x10000, 800, -200, 90, 700, 0, 0, 600,
                       1, 0, 0, 0, 0, 0, 0, 0, 3)


def hmtx():
    return struct.pack(">HhHhHh", 500, 0, 700, 100, 700, 100)


def number(v):
    """A charstring or dictionary integer in its shortest form."""
    if -107 <= v <= 107:
        return bytes([v + 139])
    if 108 <= v <= 1131:
        return bytes([(v - 108) // 256 + 247, (v - 108) % 256])
    if -1131 <= v <= -108:
        return bytes([(-v - 108) // 256 + 251, (-v - 108) % 256])
    return b"\x1c" + struct.pack(">h", v)


def offset(v):
    """A dictionary integer of fixed size, so offsets can be laid out before they are known."""
    return b"\x1d" + struct.pack(">i", v)


def index(items):
    if not items:
        return b"\0\0"
    offsets = [1]
    for item in items:
        offsets.append(offsets[-1] + len(item))
    return (struct.pack(">HB", len(items), 4) + b"".join(struct.pack(">I", o) for o in offsets)
            + b"".join(items))


def program(*parts):
    return b"".join(number(p) if isinstance(p, int) else p for p in parts)


def cff():
    """CID-keyed: glyphs 0 and 1 use font dictionary 0, glyph 2 uses 1, whose private
    dictionary has the local subroutine."""
    rmoveto, rlineto, endchar, callsubr, callgsubr, ret = (b"\x15", b"\x05", b"\x0e", b"\x0a",
                                                           b"\x1d", b"\x0b")
    charstrings = [
        program(endchar),
        program(0, 50, b"\x12", b"\x13\x80", 100, 0, rmoveto, 500, 0, rlineto, -107, callgsubr,
                -500, 0, rlineto, endchar),
        program(100, 0, rmoveto, -107, callsubr, endchar),
    ]
    global_subrs = [program(0, 700, rlineto, ret)]
    local_subrs = [program(250, 600, 250, -600, rlineto, ret)]
    strings = [b"Adobe", b"Identity"]
    header = bytes([1, 0, 4, 4])
    names = index([b"Tiny"])

    def top(charstrings_at, fdselect_at, fdarray_at):
        return (number(391) + number(392) + number(0) + b"\x0c\x1e" + number(3) + b"\x0c\x22"
                + offset(charstrings_at) + b"\x11" + offset(fdselect_at) + b"\x0c\x25"
                + offset(fdarray_at) + b"\x0c\x24")

    private0 = number(0) + b"\x14"  # defaultWidthX
    private1 = number(0) + b"\x14" + offset(len(number(0) + b"\x14") + 6) + b"\x13"  # Subrs

    def font_dict(size, at):
        return offset(size) + offset(at) + b"\x12"

    start = len(header) + len(names) + len(index([top(0, 0, 0)])) + len(index(strings))
    charstrings_at = start + len(index(global_subrs))
    fdselect = struct.pack(">BHHBHBH", 3, 2, 0, 0, 2, 1, 3)
    fdselect_at = charstrings_at + len(index(charstrings))
    fdarray_at = fdselect_at + len(fdselect)
    private0_at = fdarray_at + len(index([font_dict(0, 0)] * 2))
    private1_at = private0_at + len(private0)
    fdarray = index([font_dict(len(private0), private0_at), font_dict(len(private1), private1_at)])
    return (header + names + index([top(charstrings_at, fdselect_at, fdarray_at)])
            + index(strings) + index(global_subrs) + index(charstrings) + fdselect + fdarray
            + private0 + private1 + index(local_subrs))


def gpos():
    """Glyph 1 then 2 kerned -50 by a pair list (coverage and pairs); 2 then 1 kerned -30 by
    class pairs (coverage of a range, classes by range and by list)."""
    pairs = (struct.pack(">HHHHHH", 1, 12, 4, 0, 1, 18) + struct.pack(">HHH", 1, 1, 1)
             + struct.pack(">HHh", 1, 2, -50))
    classes = (struct.pack(">HHHHHHHH", 2, 24, 4, 0, 34, 44, 2, 2) + struct.pack(">hhhh", 0, 0, 0, -30)
               + struct.pack(">HHHHH", 2, 1, 1, 2, 0) + struct.pack(">HHHHH", 2, 1, 2, 2, 1)
               + struct.pack(">HHHH", 1, 1, 1, 1))
    lookup = struct.pack(">HHHHH", 2, 0, 2, 10, 10 + len(pairs)) + pairs + classes
    lookups = struct.pack(">HH", 1, 4) + lookup
    return struct.pack(">HHHHH", 1, 0, 10, 12, 14) + b"\0\0\0\0" + lookups


def opentype():
    tables = {
        b"CFF ": cff(),
        b"GPOS": gpos(),
        b"cmap": cmap(),
        b"head": head(),
        b"hhea": hhea(),
        b"hmtx": hmtx(),
        b"maxp": struct.pack(">IH", 0x5000, 3),
    }
    return sfnt(0x4F54544F, tables)


def truetype():
    glyphs = [b"",
              glyph([(100, 0, 1), (600, 0, 1), (600, 700, 1), (100, 700, 1)],
                    [100, 600], [0, 700]),
              glyph([(100, 0, 1), (350, 600, 0), (600, 0, 1)], [100, 600], [0, 600])]
    offsets = [0]
    for g in glyphs:
        offsets.append(offsets[-1] + len(g))
    tables = {
        b"cmap": cmap(),
        b"glyf": b"".join(glyphs),
        b"head": head(),
        b"hhea": hhea(),
        b"hmtx": hmtx(),
        b"kern": struct.pack(">HHHHHHHHHHh", 0, 1, 0, 20, 1, 1, 6, 0, 0, 1, 2) + struct.pack(">h", -50),
        b"loca": b"".join(struct.pack(">H", o // 2) for o in offsets),
        b"maxp": struct.pack(">IH", 0x5000, len(glyphs)),
    }
    return sfnt(0x10000, tables)


def sfnt(version, tables):
    selector = len(tables).bit_length() - 1
    search = 16 << selector
    header = struct.pack(">IHHHH", version, len(tables), search, selector, len(tables) * 16 - search)
    offset = len(header) + 16 * len(tables)
    records, data = b"", b""
    for tag in sorted(tables):
        body = tables[tag]
        padded = body + b"\0" * (-len(body) % 4)
        checksum = sum(struct.unpack(f">{len(padded) // 4}I", padded)) & 0xFFFFFFFF
        records += struct.pack(">4sIII", tag, checksum, offset + len(data), len(body))
        data += padded
    return header + records + data


folder = Path(__file__).resolve().parent / "corpus" / "font"
for name, data in (("tiny.ttf", truetype()), ("tiny-cff.otf", opentype())):
    (folder / name).write_bytes(data)
    print(f"{folder / name}: {len(data)} bytes")
