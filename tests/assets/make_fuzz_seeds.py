#!/usr/bin/env python3
"""Writes the small seed files of the asset fuzz targets into tests/fuzz/corpus/."""
import os
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fuzz", "corpus")


def put(folder, name, data):
    path = os.path.join(ROOT, folder)
    os.makedirs(path, exist_ok=True)
    with open(os.path.join(path, name), "wb") as f:
        f.write(data)


def key(name, offset, size):
    return name.ljust(260, b"\0")[:260] + struct.pack("<II", offset, size)


# Pointers lists (beside the target's own 256-byte data file).
put("pack_list", "two_keys", struct.pack("<i", 2) + key(b"a_info", 0, 8) + key(b"a_data", 8, 16))
put("pack_list", "duplicate", struct.pack("<i", 2) + key(b"dup", 4, 2) + key(b"dup", 0, 9))
put("pack_list", "long_name", struct.pack("<i", 1) + key(b"n" * 260, 3, 5))
put("pack_list", "short", struct.pack("<i", 3) + key(b"x", 0, 1)[:100])
put("pack_list", "negative", struct.pack("<i", -1))


def records(keys, db):
    out = bytes([len(keys)])
    for name, offset, size in keys:
        out += (bytes([255]) if len(name) >= 260 else bytes([len(name)]) + name) + struct.pack("<II", offset, size)
    return out + db


put("pack_records", "one", records([(b"alpha", 0, 4)], b"AAAA"))
put("pack_records", "three", records([(b"a", 0, 2), (b"b", 2, 3), (b"a", 1, 1)], b"abcdefg"))
put("pack_records", "past_end", records([(b"far", 6, 4), (b"wrap", 0xFFFFFFFF, 2)], b"12345678"))
put("pack_records", "long_name", records([(b"k" * 260, 0, 3)], b"xyz"))


def texture(info, data):
    return bytes([len(info)]) + info + data


put("texture_record", "one_pixel", texture(struct.pack("<ii", 1, 1), b"\x10\x20\x30\x40"))
put("texture_record", "two_by_two", texture(struct.pack("<ii", 2, 2), bytes(range(16))))
put("texture_record", "zero_width", texture(struct.pack("<ii", 0, 5), b""))
put("texture_record", "overflow", texture(struct.pack("<ii", 65536, 65536), b"\0" * 4))
put("texture_record", "short_info", texture(b"\x01\x00\x00\x00\x01\x00\x00", b"\0" * 4))


def bmp(bits, width, height, rows, entries=None):
    if entries is None:
        entries = 0 if bits == 24 else 1 << bits
    table = b"".join(bytes([10 + i & 255, 100 + i & 255, 200 - i & 255, 0]) for i in range(entries))
    offset = 54 + len(table)
    header = b"BM" + struct.pack("<IHHI", offset + len(rows), 0, 0, offset)
    header += struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(rows), 2835, 2835, 0, 0)
    return header + table + rows


put("bmp", "rgb_2x1", bmp(24, 2, 1, bytes([10, 20, 30, 40, 50, 60, 0, 0])))
put("bmp", "rgb_top_down", bmp(24, 1, -2, bytes([1, 2, 3, 0, 4, 5, 6, 0])))
put("bmp", "mono_10x2", bmp(1, 10, 2, bytes([0xA5, 0x7F, 0, 0, 0x00, 0x80, 0, 0])))
put("bmp", "nibbles_3x2", bmp(4, 3, 2, bytes([0x12, 0x3F, 0, 0, 0xAB, 0xCF, 0, 0])))
put("bmp", "palette_3x2", bmp(8, 3, 2, bytes([0, 1, 255, 0, 7, 8, 9, 0]), 16))
