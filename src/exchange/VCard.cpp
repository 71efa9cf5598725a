#include "VCard.h"

#include "ContactText.h"

#include <QByteArrayList>
#include <QHash>
#include <optional>

namespace {

struct TProperty {
    // In capitals, without the group ("item1.TEL" is "TEL").
    QByteArray Name;
    // The group in lower case ("item1"), empty for none: Apple's X-ABLabel names the kind of the number
    // that shares its group.
    QByteArray Group;
    // The TYPE words in lower case, a bare 2.1 parameter counted as one.
    QByteArrayList Types;
    // The first TYPE of the form "X-Дача" as written, without its "X-": a label of the learner's own.
    QByteArray CustomType;
    QByteArray Encoding; // in capitals: "QUOTED-PRINTABLE", "B", "BASE64", …
    QByteArray Charset;
    QByteArray ValueType; // VALUE=…, in capitals
    QByteArray Value;     // the raw bytes after the colon
};

QByteArray Unquoted(QByteArray text) {
    text = text.trimmed();
    if (text.size() >= 2 && text.startsWith('"') && text.endsWith('"')) text = text.mid(1, text.size() - 2);
    return text;
}

// The bytes before the first colon outside double quotes are the name and the parameters.
qsizetype ValueStart(QByteArrayView line) {
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == ':' && !quoted) return i;
    }
    return -1;
}

// The name and at most kMaxVCardParams parameters; the rest of a longer list is not looked at.
QByteArrayList SplitParams(QByteArrayView head) {
    QByteArrayList parts;
    QByteArray part;
    bool quoted = false;
    for (char c : head) {
        if (c == '"') quoted = !quoted;
        if (c == ';' && !quoted) {
            if (parts.size() >= kMaxVCardParams) return parts << part;
            parts << part;
            part.clear();
        } else {
            part += c;
        }
    }
    parts << part;
    return parts;
}

bool IsEncodingWord(const QByteArray& upper) {
    return upper == "QUOTED-PRINTABLE" || upper == "BASE64" || upper == "B" || upper == "8BIT" ||
           upper == "7BIT";
}

std::optional<TProperty> ParseProperty(const QByteArray& line) {
    const qsizetype colon = ValueStart(line);
    if (colon < 0) return std::nullopt;
    const QByteArrayList params = SplitParams(QByteArrayView(line).first(colon));
    TProperty p;
    p.Name = params.first().trimmed().toUpper();
    if (const qsizetype dot = p.Name.lastIndexOf('.'); dot >= 0) {
        p.Group = p.Name.first(dot).toLower();
        p.Name = p.Name.mid(dot + 1);
    }
    p.Value = line.mid(colon + 1);
    const auto addType = [&p](const QByteArray& type) {
        if (type.isEmpty() || p.Types.size() >= kMaxVCardParams) return;
        if (p.CustomType.isEmpty() && type.size() > 2 && type.first(2).toUpper() == "X-")
            p.CustomType = type.sliced(2);
        p.Types << type.toLower();
    };
    for (qsizetype i = 1; i < params.size(); ++i) {
        const QByteArray& param = params[i];
        const qsizetype eq = param.indexOf('=');
        if (eq < 0) {
            const QByteArray word = param.trimmed();
            if (IsEncodingWord(word.toUpper()))
                p.Encoding = word.toUpper();
            else
                addType(word);
            continue;
        }
        const QByteArray key = param.left(eq).trimmed().toUpper();
        const QByteArray value = Unquoted(param.mid(eq + 1));
        if (key == "TYPE") {
            for (const QByteArray& type : value.split(',')) {
                if (p.Types.size() >= kMaxVCardParams) break;
                addType(type.trimmed());
            }
        } else if (key == "ENCODING") {
            p.Encoding = value.toUpper();
        } else if (key == "CHARSET") {
            p.Charset = value;
        } else if (key == "VALUE") {
            p.ValueType = value.toUpper();
        } else if (key == "PREF") {
            p.Types << "pref";
        }
    }
    return p;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

QByteArray DecodeQuotedPrintable(QByteArrayView text) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '=' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            out += char(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else if (c == '=' && i == text.size() - 1) {
            // A soft line break left at the very end.
        } else {
            out += c;
        }
    }
    return out;
}

bool IsQuotedPrintable(QByteArrayView line) {
    const qsizetype colon = ValueStart(line);
    return colon > 0 && QLatin1StringView(line.first(colon))
                            .contains(QLatin1StringView("QUOTED-PRINTABLE"), Qt::CaseInsensitive);
}

QString ValueText(const TProperty& p, TContactsCoding coding) {
    QByteArray bytes = p.Value;
    if (p.Encoding == "QUOTED-PRINTABLE")
        bytes = DecodeQuotedPrintable(bytes);
    else if (p.Encoding == "B" || p.Encoding == "BASE64")
        bytes = QByteArray::fromBase64(bytes);
    return DecodeCharset(bytes, p.Charset, coding);
}

// The text escapes of vCard values: "\n" and "\N" a line break, "\," "\;" "\\" the character itself.
// With `separator`, the value is first cut at that character where it is not escaped.
QStringList Unescaped(const QString& text, QChar separator = QChar()) {
    QStringList parts{QString()};
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\' && i + 1 < text.size()) {
            const QChar next = text[++i];
            parts.last() += (next == u'n' || next == u'N') ? QChar(u'\n') : next;
        } else if (!separator.isNull() && c == separator) {
            parts << QString();
        } else {
            parts.last() += c;
        }
    }
    return parts;
}

// N is Family;Given;Additional;Prefix;Suffix, each perhaps a comma-separated list.
QString NameFromN(const QString& value) {
    QStringList parts = Unescaped(value, u';');
    while (parts.size() < 5)
        parts << QString();
    for (QString& part : parts)
        part = OneLine(part.replace(u',', u' '));
    QString name = OneLine(parts[1] + u' ' + parts[0]);
    if (name.isEmpty()) name = OneLine(parts[3] + u' ' + parts[2] + u' ' + parts[4]);
    return name;
}

// A number as a 4.0 "tel:" URI or as text; null when the value is a URI of another kind (sip:, …).
QString NumberOf(const TProperty& p, const QString& value) {
    QString number = value.trimmed();
    if (number.startsWith(QStringLiteral("tel:"), Qt::CaseInsensitive)) {
        const auto decoded = [](QStringView part) {
            return QString::fromUtf8(QByteArray::fromPercentEncoding(part.toUtf8()));
        };
        const QList<QStringView> parts = QStringView(number).sliced(4).split(u';');
        QString dialled = decoded(parts.first());
        // Of the URI's parameters only the extension is the learner's to dial, its visual separators
        // dropped; the import writes it after the number. ";phone-context=", ";isub=" and the like are not.
        for (const QStringView part : parts.mid(1))
            if (part.startsWith(u"ext=", Qt::CaseInsensitive)) {
                QString extension = decoded(part.sliced(4));
                extension.removeIf([](QChar c) { return c == u'-' || c == u'.' || c == u'(' || c == u')'; });
                if (!extension.isEmpty() && !dialled.trimmed().isEmpty())
                    dialled += QStringLiteral(";ext=") + extension;
                break;
            }
        number = dialled;
    } else if (p.ValueType == "URI" && number.contains(u':')) {
        return QString();
    }
    return OneLine(number);
}

bool IsFold(QByteArrayView bytes, qsizetype i, qsizetype& length) {
    const auto blank = [&bytes](qsizetype at) {
        return at < bytes.size() && (bytes[at] == ' ' || bytes[at] == '\t');
    };
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n' && blank(i + 2)) {
        length = 3;
        return true;
    }
    if ((bytes[i] == '\r' || bytes[i] == '\n') && blank(i + 1)) {
        length = 2;
        return true;
    }
    return false;
}

// The file judged as if unfolded, since a fold may cut a character of several bytes in two; the unfolded
// text goes through a small buffer, never as a copy of the whole file.
TContactsCoding UnfoldedCodingOf(QByteArrayView bytes) {
    constexpr qsizetype piece = 64 * 1024;
    QByteArray buffer;
    buffer.reserve(piece + 4);
    const auto check = [&buffer](bool last) {
        qsizetype end = buffer.size();
        if (!last) {
            // The last character, perhaps not whole yet, starts the next piece.
            qsizetype k = end - 1;
            for (int steps = 0; k > 0 && steps < 3 && (uchar(buffer[k]) & 0xC0) == 0x80; ++steps)
                --k;
            if ((uchar(buffer[k]) & 0xC0) == 0xC0) end = k;
        }
        const bool valid = IsValidUtf8(QByteArrayView(buffer).first(end));
        buffer.remove(0, end);
        return valid;
    };
    qsizetype run = 0;
    for (qsizetype i = 0; i < bytes.size();) {
        qsizetype fold = 0;
        if (IsFold(bytes, i, fold)) {
            buffer += bytes.sliced(run, i - run);
            i += fold;
            run = i;
        } else {
            ++i;
        }
        if (buffer.size() + (i - run) >= piece) {
            buffer += bytes.sliced(run, i - run);
            run = i;
            if (!check(false)) return TContactsCoding::Cp1251;
        }
    }
    buffer += bytes.sliced(run);
    return buffer.isEmpty() || check(true) ? TContactsCoding::Utf8 : TContactsCoding::Cp1251;
}

struct TCardState {
    TContact Contact;
    QString Fn, N, Org;
    // The group of each number, in the order of Contact.Phones, and the X-ABLabel of each group: a label
    // may come before its number or after it.
    QByteArrayList PhoneGroups;
    QHash<QByteArray, QString> Labels;
};

// Apple's own labels, written "_$!<HomeFAX>!$_", in the vCard words of a number's kind.
QStringList AppleLabelKinds(const QString& name) {
    static const QList<std::pair<const char16_t*, QStringList>> labels = {
        {u"mobile", {"cell"}},         {u"iphone", {"iphone"}},
        {u"home", {"home"}},           {u"work", {"work"}},
        {u"main", {"main"}},           {u"homefax", {"home", "fax"}},
        {u"workfax", {"work", "fax"}}, {u"otherfax", {"other", "fax"}},
        {u"pager", {"pager"}},         {u"other", {"other"}},
    };
    for (const auto& [label, kinds] : labels)
        if (name.compare(QStringView(label), Qt::CaseInsensitive) == 0) return kinds;
    return {};
}

// The label a phone shows for the number: one of Apple's own becomes kind words (one it has no word for
// keeps its name), any other is the learner's own text and stays as written.
void ApplyLabel(TContactPhone& phone, const QString& label) {
    const QLatin1StringView open("_$!<"), close(">!$_");
    if (label.size() < open.size() + close.size() || !label.startsWith(open) || !label.endsWith(close)) {
        phone.Label = label;
        return;
    }
    const QString name = label.sliced(open.size(), label.size() - open.size() - close.size());
    const QStringList kinds = AppleLabelKinds(name);
    if (kinds.isEmpty()) phone.Label = OneLine(name);
    for (const QString& kind : kinds)
        if (!phone.Types.contains(kind)) phone.Types << kind;
}

void Finish(TCardState& card, QList<TContact>& contacts) {
    TContact& c = card.Contact;
    c.Name = !card.Fn.isEmpty() ? card.Fn : !card.N.isEmpty() ? card.N : card.Org;
    for (qsizetype i = 0; i < c.Phones.size(); ++i)
        if (const auto label = card.Labels.constFind(card.PhoneGroups[i]); label != card.Labels.cend())
            ApplyLabel(c.Phones[i], *label);
    if (!c.Name.isEmpty() || !c.Phones.isEmpty()) contacts << c;
}

// The logical lines of the file: folded lines joined, and quoted-printable values continued over their
// soft line breaks. A fold keeps its blank in 2.1 and drops it in 3.0 and 4.0; `version21` is asked for
// each line, as the VERSION of the card being read is known only once its line has been read. The file is
// read in place; only the line being read is copied, and no more than kMaxVCardLine of it.
class TLineReader {
public:
    explicit TLineReader(QByteArrayView bytes) : FBytes(bytes) {}
    qsizetype At() const { return FAt; }
    // False at the end. A line over kMaxVCardLine comes back `tooLong` and empty.
    bool Next(QByteArray& line, bool version21, bool& tooLong) {
        if (FAt >= FBytes.size()) return false;
        line.clear();
        tooLong = false;
        char last = 0;
        const auto append = [&](QByteArrayView piece) {
            if (!piece.isEmpty()) last = piece.back();
            if (tooLong) return;
            if (line.size() + piece.size() > kMaxVCardLine) {
                tooLong = true;
                line = QByteArray();
                return;
            }
            line += piece;
        };
        const QByteArrayView first = Physical(FAt, FAt);
        const bool qp = IsQuotedPrintable(first);
        append(first);
        while (FAt < FBytes.size()) {
            qsizetype after = FAt;
            const QByteArrayView next = Physical(FAt, after);
            if (qp && last == '=') {
                if (!tooLong) line.chop(1);
                last = line.isEmpty() ? 0 : line.back();
                append(next);
            } else if (!next.isEmpty() && (next[0] == ' ' || next[0] == '\t')) {
                append(version21 ? next : next.sliced(1));
            } else {
                break;
            }
            FAt = after;
        }
        return true;
    }

private:
    // The physical line starting at `from`, and in `after` where the one after it starts.
    QByteArrayView Physical(qsizetype from, qsizetype& after) const {
        qsizetype end = from;
        while (end < FBytes.size() && FBytes[end] != '\r' && FBytes[end] != '\n')
            ++end;
        after = end;
        if (after < FBytes.size()) {
            if (FBytes[after] == '\r' && after + 1 < FBytes.size() && FBytes[after + 1] == '\n') ++after;
            ++after;
        }
        return FBytes.sliced(from, end - from);
    }

    QByteArrayView FBytes;
    qsizetype FAt = 0;
};

} // namespace

TContactsFile ParseVCard(QByteArrayView bytes, const TContactsProgress& progress) {
    // Read in place; only a UTF-16 file is turned into a UTF-8 copy first.
    QByteArray converted;
    QByteArrayView text = bytes;
    bool marked = false;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        text = bytes.sliced(3);
        marked = true;
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        converted = WithoutByteOrderMark(bytes).Bytes;
        text = converted;
        marked = true;
    }
    const TContactsCoding coding = marked ? TContactsCoding::Utf8 : UnfoldedCodingOf(text);
    QList<TContact> contacts;
    std::optional<TCardState> card;
    // Inside a card that another card's AGENT property holds (2.1 writes it in place): its properties are
    // the agent's, not the contact's.
    int agentDepth = 0;
    bool agentOpen = false;
    bool version21 = false;
    TLineReader reader(text);
    QByteArray line;
    bool tooLong = false;
    qsizetype told = 0;
    while (reader.Next(line, version21, tooLong)) {
        if (progress && reader.At() - told >= kContactsProgressStep) {
            told = reader.At();
            if (!progress(told, text.size())) throw TContactsCancelled();
        }
        if (tooLong) continue;
        const std::optional<TProperty> p = ParseProperty(line);
        if (!p) continue;
        const bool vcardMark = p->Value.trimmed().toUpper() == "VCARD";
        if (p->Name == "BEGIN" && vcardMark) {
            if (card && (agentOpen || agentDepth > 0)) {
                ++agentDepth;
            } else {
                // A card left open by a missing END ends where the next one begins.
                if (card) Finish(*card, contacts);
                card.emplace();
                version21 = false;
            }
            agentOpen = false;
            continue;
        }
        agentOpen = false;
        if (p->Name == "END" && vcardMark) {
            if (agentDepth > 0) {
                --agentDepth;
            } else if (card) {
                Finish(*card, contacts);
                card.reset();
            }
            continue;
        }
        if (!card || agentDepth > 0) continue;
        if (p->Name == "VERSION") {
            version21 = p->Value.trimmed() == "2.1";
        } else if (p->Name == "AGENT") {
            agentOpen = p->Value.trimmed().isEmpty();
        } else if (p->Name == "FN") {
            if (card->Fn.isEmpty()) card->Fn = OneLine(Unescaped(ValueText(*p, coding)).join(QString()));
        } else if (p->Name == "N") {
            if (card->N.isEmpty()) card->N = NameFromN(ValueText(*p, coding));
        } else if (p->Name == "ORG") {
            if (card->Org.isEmpty()) card->Org = OneLine(Unescaped(ValueText(*p, coding), u';').first());
        } else if (p->Name == "TEL") {
            const QString number = NumberOf(*p, ValueText(*p, coding));
            if (number.isEmpty()) continue;
            TContactPhone phone{number, {}};
            // A parameter is ASCII but for a label of the learner's own written into it (an Android phone's
            // "TEL;X-Дача:"), which is in the file's encoding.
            for (const QByteArray& type : p->Types) {
                const QString word = DecodeContactsText(type, coding).toLower();
                if (!phone.Types.contains(word)) phone.Types << word;
            }
            phone.Label = OneLine(DecodeContactsText(p->CustomType, coding));
            card->Contact.Phones << phone;
            card->PhoneGroups << p->Group;
        } else if (p->Name == "X-ABLABEL") {
            const QString label = OneLine(Unescaped(ValueText(*p, coding)).join(QString()));
            if (!p->Group.isEmpty() && !label.isEmpty() && !card->Labels.contains(p->Group))
                card->Labels.insert(p->Group, label);
        }
    }
    // The file ended inside a card: what it held so far is kept, and the learner is told.
    if (card) Finish(*card, contacts);
    return {contacts, card.has_value()};
}
