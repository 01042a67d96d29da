#!/usr/bin/env python3
"""readme_txt.py README.md README.txt: the README as the plain text that the Windows zip and installer carry.

Notepad shows it as it is meant on every Windows the program runs on: UTF-8 with a byte-order mark (without
one, Notepad before Windows 10 1903 reads it in the ANSI code page), CR LF line ends, lines wrapped at 78
characters. The Markdown goes: headings are underlined, tables become one block per row, links keep their
text (a web address in brackets after it, a file the zip holds by its name there, a file it lacks not at
all), pictures are left out, and so are the sections for those who build the program rather than use it."""
import re
import sys
import textwrap

WIDTH = 78
# The files of the repository that the zip holds, by the names they have in it.
IN_THE_ZIP = {"LICENSE": "LICENSE.txt", "README.md": "README.txt"}
FOR_DEVELOPERS = {"Build from source on a fresh Debian machine", "Building and testing", "Performance", "Layout"}


def link(match):
    text, target = match.group(1), match.group(2)
    if re.match(r"https?://", target):
        return text if text == target else f"{text} ({target})"
    if target in IN_THE_ZIP:
        return IN_THE_ZIP[target] if text == target else f"{text} ({IN_THE_ZIP[target]})"
    return text


def inline(text):
    text = re.sub(r"!\[[^\]]*\]\([^)]*\)", "", text)
    text = re.sub(r"\[([^\]]+)\]\(([^)]+)\)", link, text)
    text = re.sub(r"\*\*([^*]+)\*\*", r"\1", text)
    return re.sub(r"`([^`]+)`", r"\1", text).strip()


def wrap(text, first="", rest=""):
    return textwrap.wrap(inline(text), WIDTH, initial_indent=first, subsequent_indent=rest,
                         break_long_words=False, break_on_hyphens=False) or [first.rstrip()]


def table(rows):
    cells = [[cell.strip() for cell in row.strip().strip("|").split("|")] for row in rows]
    header, body = cells[0], [row for row in cells[2:]]
    out = []
    for row in body:
        out += wrap(row[0], "* ", "  ")
        for name, cell in zip(header[1:], row[1:]):
            out += wrap(f"{name}: {cell}", "    ", "      ")
    return out


def convert(markdown):
    out = []
    lines = markdown.splitlines()
    i = 0
    skipping = False
    paragraph = []  # the lines of the paragraph or list item being read, and its indents
    indents = ("", "")

    def flush():
        nonlocal paragraph
        if paragraph:
            out.extend(wrap(" ".join(paragraph), *indents))
            paragraph = []

    while i < len(lines):
        line = lines[i]
        heading = re.match(r"(#+) (.*)", line)
        if heading:
            flush()
            title = inline(heading.group(2))
            skipping = title in FOR_DEVELOPERS
            if not skipping:
                if out and out[-1] != "":
                    out.append("")
                out += [title, ("=" if len(heading.group(1)) == 1 else "-") * len(title), ""]
            i += 1
            continue
        if skipping:
            i += 1
            continue
        if line.startswith("```"):
            flush()
            i += 1
            while i < len(lines) and not lines[i].startswith("```"):
                out.append(("    " + lines[i]).rstrip())
                i += 1
            out.append("")
            i += 1
            continue
        if line.startswith("|"):
            flush()
            rows = []
            while i < len(lines) and lines[i].startswith("|"):
                rows.append(lines[i])
                i += 1
            out += table(rows) + [""]
            continue
        if not line.strip():
            flush()
            if out and out[-1] != "":
                out.append("")
            i += 1
            continue
        item = re.match(r"(\s*)([-*]|\d+\.) (.*)", line)
        if item:
            flush()
            marker = item.group(1) + ("* " if item.group(2) in "-*" else item.group(2) + " ")
            indents = (marker, " " * len(marker))
            paragraph = [item.group(3)]
        elif paragraph:
            paragraph.append(line.strip())
        else:
            indents = ("", "")
            paragraph = [line.strip()]
        # A picture alone on its line leaves nothing.
        if paragraph and not inline(" ".join(paragraph)):
            paragraph = []
        i += 1
    flush()
    while out and out[-1] == "":
        out.pop()
    return "\r\n".join(out) + "\r\n"


def main(source, target):
    with open(source, encoding="utf-8") as file:
        text = convert(file.read())
    with open(target, "w", encoding="utf-8-sig", newline="") as file:
        file.write(text)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
