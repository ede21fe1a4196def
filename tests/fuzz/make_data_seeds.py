#!/usr/bin/env python3
"""Writes the fuzz seeds made from the built data: start-up folders for fuzz_startup (a whole one,
and each of its files alone) and real pictures' records for fuzz_texture_record, each in its folder
under OUT (OUT/startup, OUT/texture_record). Usage: make_data_seeds.py DATA_DIR OUT"""
import glob
import os
import struct
import sys

# fuzz_startup's file names, in its order (tests/fuzz/fuzz_startup.cpp, kFiles).
FILES = ["textures_pack.db", "textures_pack.pl", "font", "cursor.kfx", "point.kfx", "spawn.kfx",
         "menu.gui", "credits.gui", "help_0.gui", "skills.gui", "interface.gui", "icon", "dat.bin",
         "music.wav", "powerup.wav", "spawn_2.wav", "ding.wav", "spawn.wav", "swoosh.wav",
         "carrots.wav", "eagle.wav", "click.wav"]
MOST = 4 << 20  # the target's -max_len (tests/fuzz/targets.txt)


def pack_records(data):
    """The pack's records as (name, offset, size), in list order."""
    pl = open(os.path.join(data, "textures_pack.pl"), "rb").read()
    count = struct.unpack_from("<i", pl)[0]
    out = []
    for i in range(count):
        at = 4 + 268 * i
        name = pl[at:at + 260].split(b"\0")[0]
        offset, size = struct.unpack_from("<II", pl, at + 260)
        out.append((name, offset, size))
    return out


def small_pack(data, records, budget):
    """A pack of the game's own smallest pictures, both records each, within `budget` bytes."""
    by_name = {name: (offset, size) for name, offset, size in records}
    pictures = sorted({n[:-5] for n in by_name if n.endswith(b"_data")},
                      key=lambda p: by_name[p + b"_data"][1])
    db = open(os.path.join(data, "textures_pack.db"), "rb")
    keys, body = [], b""
    for picture in pictures:
        parts = []
        for suffix in (b"_info", b"_data"):
            offset, size = by_name[picture + suffix]
            db.seek(offset)
            parts.append((picture + suffix, db.read(size)))
        if len(body) + sum(len(b) for _, b in parts) > budget:
            break
        for name, bytes_ in parts:
            keys.append(name.ljust(260, b"\0") + struct.pack("<II", len(body), len(bytes_)))
            body += bytes_
    return struct.pack("<i", len(keys)) + b"".join(keys), body


def entry(name, bytes_):
    return bytes([FILES.index(name)]) + struct.pack("<I", len(bytes_))[:3] + bytes_


def main():
    data, out = sys.argv[1], sys.argv[2]
    records = pack_records(data)
    pl, db = small_pack(data, records, 16 << 10)
    shipped = {}
    for name in FILES:
        path = os.path.join(data, name)
        # The files of more than 64 KB (the font, the menu's layout, the music) and the sounds of
        # more than 16 KB are fuzzed whole by their own targets; here they would only slow every
        # run down (a sound's file half is the same for any length). The pack is the cut-down one
        # above: the shipped pointers list would stand in its place and point past its data file.
        if name.startswith("textures_pack.") or not os.path.isfile(path):
            continue
        size = os.path.getsize(path)
        if size < (64 << 10) and not (name.endswith(".wav") and size > (16 << 10)):
            shipped[name] = open(path, "rb").read()
    seeds = {
        # a whole folder: every shipped file of up to 64 KB, the pack cut down to its small pictures
        "folder": [entry("textures_pack.pl", pl), entry("textures_pack.db", db)] +
                  [entry(n, b) for n, b in shipped.items()] + [entry("dat.bin", struct.pack("<i", 41))],
        "pack_only": [entry("textures_pack.pl", pl), entry("textures_pack.db", db)],
        "record_only": [entry("dat.bin", struct.pack("<i", 41))],
    }
    # And each shipped file alone: the inputs grown from these carry one or two files, not the
    # whole folder, so that an average run writes and reads a few small files (the rest missing).
    for n, b in shipped.items():
        seeds[n + "_only"] = [entry(n, b)]
    os.makedirs(os.path.join(out, "startup"), exist_ok=True)
    for name, parts in seeds.items():
        blob = b"".join(parts)
        assert len(blob) <= MOST, (name, len(blob))
        open(os.path.join(out, "startup", name), "wb").write(blob)

    # fuzz_texture_record: the "_info" length byte, the "_info" bytes, the "_data" bytes.
    os.makedirs(os.path.join(out, "texture_record"), exist_ok=True)
    by_name = {name: (offset, size) for name, offset, size in records}
    db_file = open(os.path.join(data, "textures_pack.db"), "rb")
    pictures = sorted({n[:-5] for n in by_name if n.endswith(b"_data")}, key=lambda p: by_name[p + b"_data"][1])
    for picture in (pictures[0], pictures[len(pictures) // 2], pictures[-1]):
        parts = []
        for suffix in (b"_info", b"_data"):
            offset, size = by_name[picture + suffix]
            db_file.seek(offset)
            parts.append(db_file.read(size))
        name = picture.decode().replace("/", "_")
        open(os.path.join(out, "texture_record", name), "wb").write(bytes([len(parts[0])]) + parts[0] + parts[1])


if __name__ == "__main__":
    main()
