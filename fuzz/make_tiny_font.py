#!/usr/bin/env python3
"""Writes fuzz/corpus/font/tiny.ttf: a TrueType font of three glyphs (a box, a square, a curved
triangle) with a character map and one kerning pair. A few hundred bytes that reach every table
the font reader uses, so the fuzzer mutates structure instead of a large font's outlines."""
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
    sub = struct.pack(">HHHHHHH", 4, 14 + len(body), 0, count * 2, 4, 1, count * 2 - 4) + body
    return struct.pack(">HHHHI", 0, 1, 3, 1, 12) + sub


def font():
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
        b"head": struct.pack(">IIIIHHqqhhhhHHhhh", 0x10000, 0x10000, 0, 0x5F0F3CF5, 0, 1000,
                             0, 0, 0, -200, 700, 800, 0, 8, 2, 0, 0),
        b"hhea": struct.pack(">IhhhHhhhhhhhhhhhH", 0x10000, 800, -200, 90, 700, 0, 0, 600,
                             1, 0, 0, 0, 0, 0, 0, 0, 3),
        b"hmtx": struct.pack(">HhHhHh", 500, 0, 700, 100, 700, 100),
        b"kern": struct.pack(">HHHHHHHHHHh", 0, 1, 0, 20, 1, 1, 6, 0, 0, 1, 2) + struct.pack(">h", -50),
        b"loca": b"".join(struct.pack(">H", o // 2) for o in offsets),
        b"maxp": struct.pack(">IH", 0x5000, len(glyphs)),
    }
    header = struct.pack(">IHHHH", 0x10000, len(tables), 128, 3, len(tables) * 16 - 128)
    offset = len(header) + 16 * len(tables)
    records, data = b"", b""
    for tag in sorted(tables):
        body = tables[tag]
        padded = body + b"\0" * (-len(body) % 4)
        checksum = sum(struct.unpack(f">{len(padded) // 4}I", padded)) & 0xFFFFFFFF
        records += struct.pack(">4sIII", tag, checksum, offset + len(data), len(body))
        data += padded
    return header + records + data


out = Path(__file__).resolve().parent / "corpus" / "font" / "tiny.ttf"
out.write_bytes(font())
print(f"{out}: {out.stat().st_size} bytes")
