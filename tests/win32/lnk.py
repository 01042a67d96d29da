#!/usr/bin/env python3
"""Reads a Windows shortcut (.lnk) as the shell does and prints what the installer tests check, one
key=value line each: target (the local path of its link information), arguments, working_dir and hotkey
(from the header's HotKey field: Ctrl+Alt+Q, or none). Stops with a message on a file that is no
shortcut."""
import struct
import sys

LINK_CLSID = bytes.fromhex("0114020000000000c000000000000046")
HAS_ID_LIST, HAS_LINK_INFO, IS_UNICODE = 0x01, 0x02, 0x80
# The optional strings that follow, in their order in the file, each present when its flag is set.
STRINGS = [(0x04, "name"), (0x08, "relative_path"), (0x10, "working_dir"), (0x20, "arguments"),
           (0x40, "icon_location")]
MODIFIERS = [(0x02, "Ctrl"), (0x04, "Alt"), (0x01, "Shift")]


def hotkey_text(hotkey):
    key, modifiers = hotkey & 0xFF, hotkey >> 8
    if key == 0:
        return "none"
    names = [name for bit, name in MODIFIERS if modifiers & bit]
    key_name = chr(key) if 0x30 <= key <= 0x5A else f"VK_{key:#04x}"
    return "+".join(names + [key_name])


def c_string(data, offset):
    return data[offset:data.index(b"\0", offset)].decode("cp1252")


def read(data):
    header_size, clsid, flags = struct.unpack_from("<I16sI", data, 0)
    if header_size != 0x4C or clsid != LINK_CLSID:
        sys.exit("not a shell link")
    (hotkey,) = struct.unpack_from("<H", data, 0x40)
    fields = {"hotkey": hotkey_text(hotkey), "target": "", "arguments": "", "working_dir": ""}
    offset = header_size
    if flags & HAS_ID_LIST:
        (size,) = struct.unpack_from("<H", data, offset)
        offset += 2 + size
    if flags & HAS_LINK_INFO:
        size, _, info_flags, _, base_offset, _, suffix_offset = struct.unpack_from("<7I", data, offset)
        if info_flags & 0x01:
            fields["target"] = c_string(data, offset + base_offset) + c_string(data, offset + suffix_offset)
        offset += size
    for bit, name in STRINGS:
        if flags & bit:
            (count,) = struct.unpack_from("<H", data, offset)
            offset += 2
            if flags & IS_UNICODE:
                fields[name] = data[offset:offset + 2 * count].decode("utf-16-le")
                offset += 2 * count
            else:
                fields[name] = data[offset:offset + count].decode("cp1252")
                offset += count
    return fields


if __name__ == "__main__":
    with open(sys.argv[1], "rb") as link:
        for key, value in read(link.read()).items():
            if key in ("target", "arguments", "working_dir", "hotkey"):
                # Some writers count the terminating NUL in a string's length.
                print(f"{key}={value.rstrip(chr(0))}")
