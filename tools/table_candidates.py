#!/usr/bin/env python3
"""List candidate image words for the default tables data/99.txt and data/999.txt.

Every digit is carried by two consonants (0 НМ, 1 ГЖ, 2 ДТ, 3 КХ, 4 ЧЩ, 5 ПБ, 6 ШЛ, 7 СЗ, 8 ВФ, 9 РЦ); Й, Ь, Ъ and vowels carry nothing. A word
fits key K when its first len(K) consonants spell K; those consonants are written as capitals and the
rest of the word stays in lower case (07 -> "НоСок").

The words come from Debian's hunspell-ru dictionary (package hunspell-ru). Only lower-case entries
with a noun paradigm are used, and nouns with typically abstract suffixes are dropped, so what is left
is a list to choose from by hand, not a table: the shortest candidates are printed first.

Where no common word fits (many keys with 4 in the middle, for one), a short phrase can: an adjective
whose consonants carry the first digits ("ЧайНая Ложка", 406), or two nouns joined by "и" or "у",
which carry nothing ("ёЖ и ЖаБа", 115). --split lists both halves for such a key. Whatever is chosen,
tools/check_tables.py checks the finished tables, and so does the test tests/data/tst_defaulttables.

    tools/table_candidates.py 2                 # every key 00..99
    tools/table_candidates.py 3 --keys 440-449  # some three-digit keys
    tools/table_candidates.py 3 --keys 444 --exact --limit 0
    tools/table_candidates.py 3 --missing       # keys that have no candidate at all
    tools/table_candidates.py 3 --keys 114 --kind adjective   # heads for a phrase ("жгучий перец")
    tools/table_candidates.py 3 --keys 406 --split  # "чайная" carries 40, "ложка" carries 6
    tools/table_candidates.py 3 --keys 200 --kind other   # entries without flags, e.g. "домино"
"""

import argparse
import pathlib
import re
import sys

CODE = {
    "н": "0", "м": "0", "г": "1", "ж": "1", "д": "2", "т": "2", "к": "3", "х": "3", "ч": "4", "щ": "4",
    "п": "5", "б": "5", "ш": "6", "л": "6", "с": "7", "з": "7", "в": "8", "ф": "8", "р": "9", "ц": "9",
}

# Affix flags of Debian's ru_RU.dic that mark noun paradigms (read off its ru_RU.aff); E also marks
# comparatives, which are dropped by the suffix filter below.
NOUN_FLAGS = set("KJIHFONGE")

# Endings that almost always make an abstract noun, useless as an image.
ABSTRACT = re.compile(r"(ние|ньё|тие|ость|ство|изм|ация|енция|анция|ика|ота|ее|ие)$")

DEFAULT_DIC = pathlib.Path("/usr/share/hunspell/ru_RU.dic")


def digits_of(text):
    """The digits carried by the consonants of text, in order."""
    return "".join(CODE[c] for c in text.lower() if c in CODE)


def capitalise(text, count):
    """text in lower case with its first count coded consonants as capitals."""
    out, left = [], count
    for c in text.lower():
        if left and c in CODE:
            out.append(c.upper())
            left -= 1
        else:
            out.append(c)
    return "".join(out)


def dictionary_encoding(dic):
    aff = dic.with_suffix(".aff")
    for line in aff.read_text(encoding="latin-1").splitlines():
        if line.startswith("SET "):
            return line.split()[1]
    return "utf-8"


def load_words(dic, kind):
    """Lower-case lemmas of one kind: "noun", "adjective" (to head a phrase such as "жгучий перец")
    or "other" (entries without affix flags: mostly inflected forms, but also the indeclinable nouns
    such as "какаду" that the noun list lacks)."""
    lines = dic.read_text(encoding=dictionary_encoding(dic)).splitlines()[1:]
    words = set()
    for line in lines:
        word, _, flags = line.partition("/")
        if not re.fullmatch(r"[а-яё]+(-[а-яё]+)?", word):
            continue
        if kind == "noun":
            keep = flags and set(flags) <= NOUN_FLAGS and not ABSTRACT.search(word)
        elif kind == "adjective":
            keep = flags.startswith("A") and re.search(r"(ый|ий|ой)$", word)
        else:
            keep = not flags
        if keep:
            words.add(word)
    return words


def print_splits(dic, keys, limit):
    """For keys without a good single word: a short head word (adjective or noun) that carries the
    first digits, and the nouns that carry the remaining ones ("чайная ложка" for 406)."""
    nouns = load_words(dic, "noun")
    heads = nouns | load_words(dic, "adjective")
    by_digits = {}
    for word in heads:
        by_digits.setdefault(digits_of(word), []).append(word)
    for key in keys:
        for cut in range(1, len(key)):
            head = sorted(by_digits.get(key[:cut], []), key=lambda w: (len(w), w))
            rest = key[cut:]
            tail = sorted((w for w in nouns if digits_of(w).startswith(rest)),
                          key=lambda w: (len(digits_of(w)), len(w), w))
            if head and tail:
                if limit:
                    head, tail = head[:limit], tail[:limit]
                print(f"{key} {key[:cut]}+{rest}: " + " ".join(head) + "  |  " + " ".join(tail))


def parse_keys(ranges, width):
    keys = []
    for part in ranges.split(","):
        lo, _, hi = part.partition("-")
        for n in range(int(lo), int(hi or lo) + 1):
            keys.append(f"{n:0{width}d}")
    return keys


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("width", type=int, choices=(2, 3), help="2 for 99.txt, 3 for 999.txt")
    ap.add_argument("--keys", help="keys or ranges, e.g. 07,10-19 (default: all)")
    ap.add_argument("--limit", type=int, default=30, help="candidates per key, 0 for all (default 30)")
    ap.add_argument("--exact", action="store_true", help="only words with no coded consonant past the key")
    ap.add_argument("--split", action="store_true",
                    help="for a phrase: words whose consonants spell only the first digits of the key, "
                         "then nouns that start with the rest (--limit applies to each list)")
    ap.add_argument("--missing", action="store_true", help="print only the keys without a candidate")
    ap.add_argument("--kind", choices=("noun", "adjective", "other"), default="noun",
                    help="which dictionary entries to list (default noun)")
    ap.add_argument("--dic", type=pathlib.Path, default=DEFAULT_DIC, help=f"hunspell .dic (default {DEFAULT_DIC})")
    args = ap.parse_args()

    if not args.dic.exists():
        sys.exit(f"{args.dic} not found: apt-get install hunspell-ru")
    keys = parse_keys(args.keys, args.width) if args.keys else [f"{n:0{args.width}d}" for n in range(10**args.width)]

    if args.split:
        print_splits(args.dic, keys, args.limit)
        return

    by_key = {}
    for word in load_words(args.dic, args.kind):
        d = digits_of(word)
        if len(d) < args.width or (args.exact and len(d) != args.width):
            continue
        by_key.setdefault(d[: args.width], []).append(word)

    for key in keys:
        words = sorted(by_key.get(key, []), key=lambda w: (len(digits_of(w)), len(w), w))
        if args.missing:
            if not words:
                print(key)
            continue
        shown = words if args.limit == 0 else words[: args.limit]
        more = f" (+{len(words) - len(shown)})" if len(words) > len(shown) else ""
        print(f"{key}: " + " ".join(capitalise(w, args.width) for w in shown) + more)


if __name__ == "__main__":
    main()
