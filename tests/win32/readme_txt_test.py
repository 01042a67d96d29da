#!/usr/bin/env python3
"""The README.txt of the Windows zip as Notepad opens it: UTF-8 with a byte-order mark (Notepad before Windows
10 1903 reads a file without one in the ANSI code page), CR LF line ends, plain text with its prose wrapped,
no link or picture left of the Markdown, and what a player of the zip needs before deleting its folder."""
import re
import sys
import zipfile

failures = []


def check(condition, what):
    print(("ok: " if condition else "FAIL: ") + what, file=sys.stderr)
    if not condition:
        failures.append(what)


def main(zip_path):
    with zipfile.ZipFile(zip_path) as archive:
        raw = archive.read("README.txt")
    check(raw.startswith(b"\xef\xbb\xbf"), "a UTF-8 byte-order mark")
    try:
        text = raw[3:].decode("utf-8")
    except UnicodeDecodeError as error:
        check(False, f"UTF-8 throughout ({error})")
        return
    check("\n" in text and not re.search(r"[^\r]\n|\r[^\n]", text), "CR LF line ends only")
    lines = text.split("\r\n")
    # Code is indented and kept as it is; any other line is wrapped, unless it is one long word.
    long = [line for line in lines if len(line) > 78 and not line.startswith("    ") and " " in line.strip()]
    check(not long, f"prose wrapped at 78 characters ({long[:2]})")
    check(not re.search(r"\]\(|!\[|\*\*|```|^#+ ", text, re.M), "no Markdown link, picture, bold or heading left")
    check(not re.search(r"\((?:docs|examples|scripts|tests)/[^)]*\)", text), "no link to a file the zip lacks")
    check("LICENSE.txt" in text, "the licence named by its name in the zip")
    check("untick Start with the desktop" in " ".join(text.split()),
          "says to untick Start with the desktop before the folder is deleted")


if __name__ == "__main__":
    main(sys.argv[1])
    if failures:
        sys.exit(f"{len(failures)} README.txt check(s) failed")
