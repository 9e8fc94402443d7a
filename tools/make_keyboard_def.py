#!/usr/bin/python3
"""Builds the keyboard definition and the key-defaults file of bin\\ from the readable key table.

Usage: make_keyboard_def.py <keys.txt> <KeyboardDef.bin> <KeyDefaults.bin>

Keyboard definition (little-endian): u32 count, then per key: u32 name byte length, the name in UTF-16LE,
i16 x, i16 y, four blocks of ten entries {i16 code, u8 flag, u8 0}. The key's code and flag are the first
entry of the first block; everything else is zero.
Key defaults: u32 count, then per key with a default: i32 key id, u32 code | flag << 16.
A key id is the djb2 hash of the key's name over its UTF-16 code units, as a signed 32-bit number.
"""
import struct
import sys

BLOCKS = 4
ENTRIES_PER_BLOCK = 10


def hash_key_name(name):
    h = 5381
    units = name.encode("utf-16-le")
    for i in range(0, len(units), 2):
        h = (h * 33 + int.from_bytes(units[i:i + 2], "little")) & 0xFFFFFFFF
    return h - (1 << 32) if h & 0x80000000 else h


def parse_table(path):
    keys = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\r\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            fields = line.split(None, 3)
            if len(fields) != 4:
                sys.exit(f"{path}:{number}: expected code, flag, default and name")
            code, flag, default, name = fields
            name = name.rstrip()
            if default not in ("yes", "-"):
                sys.exit(f"{path}:{number}: default must be 'yes' or '-'")
            keys.append((int(code, 0), int(flag, 0), default == "yes", name, number))
    return keys


def check(path, keys):
    names, codes = {}, {}
    for code, flag, _, name, number in keys:
        if not 0 < code < 0x8000 or not 0 <= flag < 0x100:
            sys.exit(f"{path}:{number}: code or flag out of range")
        if name in names:
            sys.exit(f"{path}:{number}: '{name}' already on line {names[name]}")
        if (code, flag) in codes:
            sys.exit(f"{path}:{number}: code {code:#x} flag {flag} already on line {codes[(code, flag)]}")
        names[name], codes[(code, flag)] = number, number
        if len(name) > 256:
            sys.exit(f"{path}:{number}: name longer than 256 characters")


def definition(keys):
    out = bytearray(struct.pack("<I", len(keys)))
    for code, flag, _, name, _ in keys:
        encoded = name.encode("utf-16-le")
        out += struct.pack("<I", len(encoded)) + encoded + struct.pack("<hh", 0, 0)
        out += struct.pack("<hBB", code, flag, 0)
        out += bytes(4 * (BLOCKS * ENTRIES_PER_BLOCK - 1))
    return bytes(out)


def defaults(keys):
    rows = [(hash_key_name(name), code | flag << 16) for code, flag, default, name, _ in keys if default]
    out = bytearray(struct.pack("<I", len(rows)))
    for key_id, value in rows:
        out += struct.pack("<iI", key_id, value)
    return bytes(out)


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    keys = parse_table(sys.argv[1])
    check(sys.argv[1], keys)
    write(sys.argv[2], definition(keys))
    write(sys.argv[3], defaults(keys))


if __name__ == "__main__":
    main()
