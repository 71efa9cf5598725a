#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <vector>

class QStringDecoder;

// Image words for a number, found in the Russian spelling dictionary that Debian installs (hunspell-ru).
// A word fits a key when its first coded consonants, read left to right through the consonant code,
// spell the key; vowels, Ё, Й, Ь and Ъ carry nothing. Suggestions come written the way the tables write
// images: the consonants that carry the key's digits in capitals, every other letter in lower case.

// The digit a letter of either case stands for, or -1 for a letter (or anything else) that carries none.
int CodeDigit(QChar c);

// The digits of all the word's coded consonants, left to right.
QString CodedDigits(QStringView word);

// True when the key is not empty and the word's first coded consonants spell it.
bool FitsKey(QStringView word, QStringView key);

// The word in lower case with its first `count` coded consonants in capitals.
QString WriteWithCapitals(QStringView word, int count);

QString DefaultDictionaryPath(); // "/usr/share/hunspell/ru_RU.dic"

// Where the words come from, with the dictionary's licence as Debian states it; shown wherever the
// suggestions are.
QString DictionaryNotice();

// The index over the dictionary's nouns. It is built on first use, so that a learner who never asks for
// a suggestion never pays for reading the dictionary, and it keeps only what a suggestion needs: the
// nominative forms of common nouns with at least two coded consonants, one string pool with offsets,
// grouped by their first two or three code digits.
//
// Which words count as nouns is read from the dictionary's own affix flags (ru_RU by A. Lebedev, the
// flags of its .aff file): K, I, N and G inflect countable nouns in both numbers; J, H, F and E inflect
// nouns without a plural (mass and abstract nouns, though F also holds the young of animals, "-ёнок") and
// O nouns with a fleeting vowel or a headword in the plural. Words that also carry an adjective flag (A, S,
// X, Z) are adjectives whatever else they carry, and a few headwords under noun flags are other forms,
// dropped by their endings: comparatives ("злее", under E), oblique cases ("чьей", under H) and possessive
// adjectives ("щучий", under O). Capitalised headwords (names, places, abbreviations) and words with anything
// but lower-case Cyrillic letters are left out; so are the indeclinable nouns, which the dictionary lists
// without flags among inflected forms of other words and which cannot be told apart from them.
//
// The dictionary holds no frequencies. The order stands in for them with what it does hold: words whose
// coded consonants are exactly the key's come first, then those with one more, and so on; then shorter
// words; then words the dictionary inflects in both numbers, which are mostly things one can count and
// picture, before nouns without a plural (abstract and mass nouns: "-ость", "-ство", "-ние"), and those
// before headwords in the plural; last the alphabet. Where the dictionary spells a word both with Ё and
// with Е, only the Ё spelling is kept.
class TImageSuggester {
public:
    static constexpr int kDefaultLimit = 20;

    // `dicPath` names the .dic file; its .aff lies beside it.
    explicit TImageSuggester(QString dicPath = DefaultDictionaryPath());

    // Forgets a built index; the next use reads the new dictionary.
    void SetDictionaryPath(const QString& dicPath);

    // Builds the index if that has not been tried yet; false when the dictionary is missing or unreadable.
    bool Available();
    // Why suggestions are unavailable, in the learner's words; empty when they are available.
    QString Unavailable();

    // At most `limit` images for a key of two or three digits, best first; none for any other key.
    QStringList Suggest(QStringView key, int limit = kDefaultLimit);

    // Size of the index: its words and the bytes it holds.
    int WordCount();
    qsizetype IndexBytes();

private:
    struct TEntry {
        quint32 Start;
        quint8 Length;
        quint8 Coded; // number of coded consonants, at most 255
        quint8 Class;
    };
    // Two-digit buckets for words with exactly two coded consonants, then three-digit buckets for the rest.
    static constexpr int kBuckets = 100 + 1000;

    void EnsureBuilt();
    void Build();
    void BuildFrom(const QByteArray& dic, QStringDecoder& decoder);
    QStringView Word(const TEntry& e) const { return QStringView(FPool).sliced(e.Start, e.Length); }
    // The order of suggestions within what fits a key.
    static bool RankLess(const TEntry& a, QStringView wordA, const TEntry& b, QStringView wordB);

    QString FDicPath;
    bool FTried = false;
    QString FError;
    QString FPool;
    std::vector<TEntry> FEntries;
    std::array<quint32, kBuckets + 1> FBucketStart{};
};

// The program's one index, over the installed dictionary.
TImageSuggester& AppSuggester();
