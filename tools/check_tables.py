#!/usr/bin/env python3
"""Check the default image tables data/99.txt and data/999.txt.

What is checked, line by line:
  - code page 1251 bytes only: ASCII, А..я, Ё and ё; lines end with CR LF, the last one too;
  - "key TAB image TAB", keys complete and in ascending order, two digits in 99.txt, three in 999.txt;
  - the image is letters, spaces and hyphens, starts and ends with a letter, no double spaces;
  - its capitals are code consonants and, read left to right, spell the key;
  - the capitals are the first coded consonants of the image (Й, Ь, Ъ and vowels carry nothing),
    so that the image reads back to its key without knowing which letters were picked;
  - no image repeats within a table (compared case-insensitively).

    tools/check_tables.py              # both shipped tables
    tools/check_tables.py path/99.txt  # any table; its width is taken from the file name

Exit status 0 when every line passes; otherwise each problem is printed as file:line: reason.
"""

import pathlib
import sys

CODE = {
    "Н": "0", "М": "0", "Г": "1", "Ж": "1", "Д": "2", "Т": "2", "К": "3", "Х": "3", "Ч": "4", "Щ": "4",
    "П": "5", "Б": "5", "Ш": "6", "Л": "6", "С": "7", "З": "7", "В": "8", "Ф": "8", "Р": "9", "Ц": "9",
}
UPPER = set("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ")
LOWER = set("абвгдеёжзийклмнопрстуфхцчшщъыьэюя")
ROOT = pathlib.Path(__file__).resolve().parent.parent


def decode_1251(data):
    """Decode the bytes a valid table may hold; None for any other byte."""
    out = []
    for b in data:
        if b < 0x80:
            out.append(chr(b))
        elif b >= 0xC0:
            out.append(chr(0x0410 + b - 0xC0))
        elif b == 0xA8:
            out.append("Ё")
        elif b == 0xB8:
            out.append("ё")
        else:
            return None
    return "".join(out)


def check_image(image, key):
    """The reasons why image cannot stand for key (empty when it can)."""
    if not image:
        return ["empty image"]
    problems = []
    bad = sorted({c for c in image if c not in UPPER and c not in LOWER and c not in " -"})
    if bad:
        problems.append("characters other than letters, space and hyphen: " + "".join(bad))
    if not (image[0] in UPPER | LOWER and image[-1] in UPPER | LOWER) or "  " in image:
        problems.append("spaces or hyphens at the ends or doubled")
    capitals = [c for c in image if c in UPPER]
    uncoded = sorted({c for c in capitals if c not in CODE})
    if uncoded:
        problems.append("capitals that carry no digit: " + "".join(uncoded))
        return problems
    spelled = "".join(CODE[c] for c in capitals)
    if spelled != key:
        problems.append(f"capitals spell {spelled or 'nothing'}, not {key}")
        return problems
    first = [c for c in image.upper() if c in CODE][: len(key)]
    if first != capitals:
        problems.append("capitals are not the first coded consonants ("
                        + "".join(first).lower() + " come first)")
    return problems


def check_table(path, width):
    errors = []
    data = path.read_bytes()
    where = lambda n, msg: errors.append(f"{path}:{n}: {msg}")  # noqa: E731
    if not data.endswith(b"\r\n"):
        where(data.count(b"\n") + 1, "the last line does not end with CR LF")
    lines = data.split(b"\r\n")
    if lines and lines[-1] == b"":
        lines.pop()
    expected_count = 10**width
    if len(lines) != expected_count:
        errors.append(f"{path}: {len(lines)} lines, expected {expected_count}")
    seen = {}
    for n, raw in enumerate(lines, start=1):
        if b"\r" in raw or b"\n" in raw:
            where(n, "bare CR or LF inside the line")
            continue
        text = decode_1251(raw)
        if text is None:
            where(n, "a byte outside ASCII, А..я, Ё and ё")
            continue
        parts = text.split("\t")
        if len(parts) != 3 or parts[2] != "":
            where(n, "not 'key TAB image TAB'")
            continue
        key, image = parts[0], parts[1]
        expected = f"{n - 1:0{width}d}"
        if key != expected:
            where(n, f"key {key!r}, expected {expected}")
            continue
        for problem in check_image(image, key):
            where(n, f"{key} {image!r}: {problem}")
        folded = image.lower()
        if folded in seen:
            where(n, f"{key} {image!r} repeats line {seen[folded]}")
        else:
            seen[folded] = n
    return errors


def main(argv):
    paths = [pathlib.Path(a) for a in argv] or [ROOT / "data" / "99.txt", ROOT / "data" / "999.txt"]
    errors = []
    for path in paths:
        width = len(path.stem)
        if path.stem != "9" * width or width not in (2, 3):
            sys.exit(f"{path}: cannot tell the key width from the name (99.txt or 999.txt)")
        errors += check_table(path, width)
    for e in errors:
        print(e)
    print(f"{len(paths)} table(s) checked, {len(errors)} problem(s)")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
