#include "Suggest.h"

#include "AnsiText.h"
#include "CodeTable.h"
#include "FileSys.h"
#include "VelmoError.h"

#include <QStringDecoder>

#include <algorithm>
#include <string_view>

namespace {

constexpr char16_t kLowerA = 0x0430;  // а
constexpr char16_t kLowerYa = 0x044F; // я
constexpr char16_t kLowerYo = 0x0451; // ё
constexpr char16_t kLowerYe = 0x0435; // е

// Indexed by the lower-case letters а..я; built from the code table itself so that the two never differ.
const std::array<signed char, 32>& LowerDigits() {
    static const std::array<signed char, 32> digits = [] {
        std::array<signed char, 32> table;
        table.fill(-1);
        const TCodePairs& pairs = DefaultCodePairs();
        for (int d = 0; d < 10; ++d)
            for (QChar letter : pairs[d])
                table[AnsiLowerChar(letter).unicode() - kLowerA] = static_cast<signed char>(d);
        return table;
    }();
    return digits;
}

bool IsLowerCyrillic(QChar c) {
    const char16_t u = c.unicode();
    return (u >= kLowerA && u <= kLowerYa) || u == kLowerYo;
}

// Ё and Е are one letter for ordering and for telling spellings apart.
char16_t Fold(QChar c) {
    return c.unicode() == kLowerYo ? kLowerYe : c.unicode();
}

int CompareFolded(QStringView a, QStringView b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = Fold(a[i]), y = Fold(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return 0;
}

// The dictionary's noun and adjective flags (see the header for what each inflects). Flags are ASCII in
// every encoding a dictionary may use, so they are read from the raw bytes.
constexpr std::string_view kNounFlags = "KIGNOJHFE";
constexpr std::string_view kCountableFlags = "KIGN";
constexpr std::string_view kAdjectiveFlags = "ASXZ";

enum TNounClass : quint8 { ncCountable = 0, ncUncountable = 1, ncPlural = 2 };

bool HasAny(std::string_view flags, std::string_view set) {
    return flags.find_first_of(set) != flags.npos;
}
bool OnlyFrom(std::string_view flags, std::string_view set) {
    return flags.find_first_not_of(set) == flags.npos;
}
bool Has(std::string_view flags, char flag) {
    return flags.find(flag) != flags.npos;
}

// Whether the flags can make a headword a noun at all; cheap enough to run before the word is decoded.
bool MayBeNoun(std::string_view flags) {
    return HasAny(flags, kNounFlags) && !HasAny(flags, kAdjectiveFlags);
}

bool EndsInAny(QStringView word, QStringView letters) {
    return letters.contains(word.back());
}

// The class of a headword whose flags MayBeNoun, or -1 when it is no nominative of a common noun.
int NounClass(QStringView word, std::string_view flags) {
    if (Has(flags, 'E') && word.endsWith(u"ее")) return -1;
    if (OnlyFrom(flags, "HI") && !EndsInAny(word, u"ая")) return -1;
    const bool plainO = OnlyFrom(flags, "O");
    if (plainO && (word.endsWith(u"ий") || word.endsWith(u"ый") || word.endsWith(u"ой"))) return -1;
    if (HasAny(flags, kCountableFlags)) return ncCountable;
    if (Has(flags, 'O')) return plainO && EndsInAny(word, u"ыиая") ? ncPlural : ncCountable;
    return ncUncountable;
}

QString AffPathFor(const QString& dicPath) {
    if (dicPath.endsWith(u".dic")) return dicPath.first(dicPath.size() - 4) + u".aff"_qs;
    return dicPath + u".aff"_qs;
}

QString MissingText() {
    return u"Словарь русского языка не установлен (пакет hunspell-ru): подсказки недоступны."_qs;
}

QString UnreadableText() {
    return u"Словарь русского языка не удалось прочитать: подсказки недоступны."_qs;
}

// The dictionary's encoding from the SET line of its .aff; hunspell reads ISO 8859-1 when there is none.
// Throws when the file asks for flags of more than one character, which this reader does not take apart.
QByteArray AffEncoding(const QByteArray& aff) {
    QByteArray encoding = "ISO-8859-1";
    for (const QByteArray& line : aff.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith("SET ")) encoding = trimmed.mid(4).trimmed();
        if (trimmed.startsWith("FLAG ") && trimmed.mid(5).trimmed() != "UTF-8")
            throw TVelmoError(u"unsupported FLAG"_qs);
    }
    // Hunspell's name for the Windows code pages, which ICU does not know.
    if (encoding.startsWith("microsoft-cp")) encoding = "windows-" + encoding.mid(12);
    return encoding;
}

QStringDecoder DecoderFor(const QByteArray& encoding) {
    QStringDecoder decoder(encoding.constData());
    if (!decoder.isValid()) throw TVelmoError(u"unknown encoding"_qs);
    return decoder;
}

} // namespace

int CodeDigit(QChar c) {
    char16_t u = c.unicode();
    if (u >= 0x0410 && u <= 0x042F) u += 0x20; // А–Я to а–я; no other capital is a consonant of the code
    if (u < kLowerA || u > kLowerYa) return -1;
    return LowerDigits()[u - kLowerA];
}

QString CodedDigits(QStringView word) {
    QString digits;
    for (QChar c : word)
        if (const int d = CodeDigit(c); d >= 0) digits += QChar(u'0' + d);
    return digits;
}

bool FitsKey(QStringView word, QStringView key) {
    if (key.isEmpty()) return false;
    qsizetype matched = 0;
    for (QChar c : word) {
        const int d = CodeDigit(c);
        if (d < 0) continue;
        if (key[matched] != QChar(u'0' + d)) return false;
        if (++matched == key.size()) return true;
    }
    return false;
}

QString WriteWithCapitals(QStringView word, int count) {
    QString out(word.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < word.size(); ++i) {
        const QChar lower = AnsiLowerChar(word[i]);
        if (count > 0 && CodeDigit(lower) >= 0) {
            out[i] = AnsiUpperChar(lower);
            --count;
        } else {
            out[i] = lower;
        }
    }
    return out;
}

QString DefaultDictionaryPath() {
    return u"/usr/share/hunspell/ru_RU.dic"_qs;
}

QString DictionaryNotice() {
    return u"Слова для подсказок — из орфографического словаря hunspell-ru (ru_RU), "
           u"© 1997–2008 Alexander I. Lebedev; лицензия BSD (4 пункта), текст: "
           u"/usr/share/doc/hunspell-ru/copyright."_qs;
}

TImageSuggester::TImageSuggester(QString dicPath) : FDicPath(std::move(dicPath)) {}

void TImageSuggester::SetDictionaryPath(const QString& dicPath) {
    FDicPath = dicPath;
    FTried = false;
    FError.clear();
    FPool.clear();
    FEntries.clear();
    FBucketStart.fill(0);
}

bool TImageSuggester::Available() {
    EnsureBuilt();
    return FError.isEmpty();
}

QString TImageSuggester::Unavailable() {
    EnsureBuilt();
    return FError;
}

int TImageSuggester::WordCount() {
    EnsureBuilt();
    return static_cast<int>(FEntries.size());
}

qsizetype TImageSuggester::IndexBytes() {
    EnsureBuilt();
    return FPool.capacity() * qsizetype(sizeof(QChar)) + qsizetype(FEntries.capacity() * sizeof(TEntry)) +
           qsizetype(sizeof(FBucketStart));
}

void TImageSuggester::EnsureBuilt() {
    if (FTried) return;
    FTried = true;
    Build();
}

void TImageSuggester::Build() {
    const QString affPath = AffPathFor(FDicPath);
    if (!FileExists(FDicPath) || !FileExists(affPath)) {
        FError = MissingText();
        return;
    }
    try {
        QStringDecoder decoder = DecoderFor(AffEncoding(ReadWholeFile(affPath)));
        BuildFrom(ReadWholeFile(FDicPath), decoder);
    } catch (const TVelmoError&) {
        FEntries.clear();
    }
    if (FEntries.empty()) FError = UnreadableText();
}

bool TImageSuggester::RankLess(const TEntry& a, QStringView wordA, const TEntry& b, QStringView wordB) {
    if (a.Coded != b.Coded) return a.Coded < b.Coded;
    if (a.Length != b.Length) return a.Length < b.Length;
    if (a.Class != b.Class) return a.Class < b.Class;
    if (const int c = CompareFolded(wordA, wordB)) return c < 0;
    return wordA < wordB;
}

void TImageSuggester::BuildFrom(const QByteArray& dic, QStringDecoder& decoder) {
    // Only the words whose flags may make them nouns are decoded, into a scratch pool; the final pool is
    // made from it once duplicates are gone and the order is known.
    struct TRaw {
        TEntry Entry;
        quint16 Bucket;
    };
    std::vector<TRaw> raw;
    QString scratch;
    const std::string_view bytes(dic.constData(), size_t(dic.size()));
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t eol = bytes.find('\n', pos);
        if (eol == bytes.npos) eol = bytes.size();
        const std::string_view line = bytes.substr(pos, eol - pos);
        pos = eol + 1;

        const size_t slash = line.find('/');
        if (slash == line.npos || slash == 0) continue;
        size_t flagsEnd = slash + 1;
        while (flagsEnd < line.size() && static_cast<unsigned char>(line[flagsEnd]) > 32)
            ++flagsEnd;
        const std::string_view flags = line.substr(slash + 1, flagsEnd - slash - 1);
        if (!MayBeNoun(flags)) continue;

        const QString word = decoder(QByteArrayView(line.data(), qsizetype(slash)));
        if (word.size() < 2 || word.size() > 255) continue;
        if (!std::all_of(word.begin(), word.end(), IsLowerCyrillic)) continue;
        const int nounClass = NounClass(word, flags);
        if (nounClass < 0) continue;

        int coded = 0, prefix = 0;
        for (QChar c : word) {
            const int d = CodeDigit(c);
            if (d < 0) continue;
            if (coded < 3) prefix = prefix * 10 + d;
            ++coded;
        }
        if (coded < 2) continue;
        TRaw r;
        r.Entry.Start = static_cast<quint32>(scratch.size());
        r.Entry.Length = static_cast<quint8>(word.size());
        r.Entry.Coded = static_cast<quint8>(std::min(coded, 255));
        r.Entry.Class = static_cast<quint8>(nounClass);
        r.Bucket = static_cast<quint16>(coded == 2 ? prefix : 100 + prefix);
        raw.push_back(r);
        scratch += word;
    }
    if (decoder.hasError()) throw TVelmoError(u"bad bytes"_qs);

    const QStringView text(scratch);
    const auto word = [&](const TEntry& e) { return text.sliced(e.Start, e.Length); };

    // One entry per word however the dictionary spells it: the Ё spelling, with the best class of all.
    std::sort(raw.begin(), raw.end(), [&](const TRaw& a, const TRaw& b) {
        if (const int c = CompareFolded(word(a.Entry), word(b.Entry))) return c < 0;
        const bool yoA = word(a.Entry).contains(QChar(kLowerYo)),
                   yoB = word(b.Entry).contains(QChar(kLowerYo));
        if (yoA != yoB) return yoA;
        return a.Entry.Class < b.Entry.Class;
    });
    std::vector<TRaw> unique;
    unique.reserve(raw.size());
    for (const TRaw& r : raw) {
        if (!unique.empty() && CompareFolded(word(unique.back().Entry), word(r.Entry)) == 0) {
            unique.back().Entry.Class = std::min(unique.back().Entry.Class, r.Entry.Class);
            continue;
        }
        unique.push_back(r);
    }
    raw = {};

    std::sort(unique.begin(), unique.end(), [&](const TRaw& a, const TRaw& b) {
        if (a.Bucket != b.Bucket) return a.Bucket < b.Bucket;
        return RankLess(a.Entry, word(a.Entry), b.Entry, word(b.Entry));
    });

    qsizetype poolSize = 0;
    for (const TRaw& r : unique)
        poolSize += r.Entry.Length;
    FPool.clear();
    FPool.reserve(poolSize);
    FEntries.clear();
    FEntries.reserve(unique.size());
    FBucketStart.fill(0);
    for (const TRaw& r : unique) {
        TEntry e = r.Entry;
        e.Start = static_cast<quint32>(FPool.size());
        FPool += word(r.Entry);
        FEntries.push_back(e);
        ++FBucketStart[r.Bucket + 1];
    }
    for (int b = 0; b < kBuckets; ++b)
        FBucketStart[b + 1] += FBucketStart[b];
}

QStringList TImageSuggester::Suggest(QStringView key, int limit) {
    QStringList out;
    if (limit <= 0 || (key.size() != 2 && key.size() != 3)) return out;
    int value = 0;
    for (QChar c : key) {
        if (c < u'0' || c > u'9') return out;
        value = value * 10 + (c.unicode() - u'0');
    }
    if (!Available()) return out;

    const auto take = [&](const TEntry& e) { out.append(WriteWithCapitals(Word(e), int(key.size()))); };
    const auto bucket = [&](int b) {
        return std::pair(FEntries.begin() + FBucketStart[b], FEntries.begin() + FBucketStart[b + 1]);
    };

    const auto [first, last] = bucket(key.size() == 2 ? value : 100 + value);
    for (auto it = first; it != last && out.size() < limit; ++it)
        take(*it);
    if (key.size() == 3 || out.size() >= limit) return out;

    // Longer words for a two-digit key lie in ten three-digit buckets; only their best are wanted.
    std::vector<const TEntry*> longer;
    for (int d = 0; d < 10; ++d) {
        const auto [from, to] = bucket(100 + value * 10 + d);
        for (auto it = from; it != to; ++it)
            longer.push_back(&*it);
    }
    const auto wanted = std::min<qsizetype>(limit - out.size(), qsizetype(longer.size()));
    std::partial_sort(
        longer.begin(), longer.begin() + wanted, longer.end(),
        [this](const TEntry* a, const TEntry* b) { return RankLess(*a, Word(*a), *b, Word(*b)); });
    for (qsizetype i = 0; i < wanted; ++i)
        take(*longer[size_t(i)]);
    return out;
}

TImageSuggester& AppSuggester() {
    static TImageSuggester suggester;
    return suggester;
}
