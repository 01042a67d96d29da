#!/usr/bin/env python3
"""uninstaller_version.py EXE KEY=VALUE...: sets string values of the version resource of EXE in place.

makensis gives the uninstaller the installer's version resource; this, run on the uninstaller by
!uninstfinalize, makes it describe itself. The resource is rewritten where it lies, so the new one must not
be longer than the old (the installer's resource leaves room: its OriginalFilename is longer than the
uninstaller's); what it leaves over is zeros, past the block's own length. The uninstaller checks itself
against the CRC-32 in its last four bytes, of all that lies between its first 512 bytes and them, which is
written anew."""
import struct
import sys
import zlib

KEY = "VS_VERSION_INFO".encode("utf-16-le")


def align(n):
    return (n + 3) & ~3


def parse(data, offset):
    """A node of the block: (key, value bytes, is text, children), and the offset past it."""
    length, value_length, text = struct.unpack_from("<HHH", data, offset)
    end = offset + length
    position = offset + 6
    key_end = position
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[position:key_end].decode("utf-16-le")
    position = align(key_end + 2)
    value_size = value_length * 2 if text else value_length
    value = data[position:position + value_size]
    position = align(position + value_size)
    children = []
    while align(position) < end:
        child, position = parse(data, align(position))
        children.append(child)
    return (key, value, text, children), end


def build(node):
    key, value, text, children = node
    out = bytearray(6) + (key + "\0").encode("utf-16-le")
    out += bytes(align(len(out)) - len(out))
    out += value
    out += bytes(align(len(out)) - len(out))
    for child in children:
        out += bytes(align(len(out)) - len(out))
        out += build(child)
    value_length = len(value) // 2 if text else len(value)
    struct.pack_into("<HHH", out, 0, len(out), value_length, text)
    return bytes(out)


def set_strings(node, values):
    key, value, text, children = node
    if key in values and text:
        value = (values[key] + "\0").encode("utf-16-le")
    return (key, value, text, [set_strings(child, values) for child in children])


def main(path, assignments):
    values = dict(assignment.split("=", 1) for assignment in assignments)
    with open(path, "rb") as file:
        data = bytearray(file.read())
    # A layout other than the one described above would leave an uninstaller that refuses to run.
    if struct.unpack_from("<I", data, len(data) - 4)[0] != zlib.crc32(data[512:-4]):
        sys.exit(f"{path}: no CRC-32 of its data in its last four bytes")
    found = data.find(KEY)
    if found < 6:
        sys.exit(f"{path}: no version resource")
    start = found - 6
    node, end = parse(data, start)
    block = build(set_strings(node, values))
    if len(block) > end - start:
        sys.exit(f"{path}: the new version resource is {len(block) - (end - start)} bytes longer than the old one")
    data[start:end] = block + bytes(end - start - len(block))
    struct.pack_into("<I", data, len(data) - 4, zlib.crc32(data[512:-4]))
    with open(path, "wb") as file:
        file.write(data)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
