/*
 * Turns a CSV export of an address book into contacts. ParseContactsCsv decodes the bytes, settles
 * the separator from a "sep=" line or by counting in the header, and has TCsvReader cut the text
 * into records. The first record goes to FindColumns, which maps column names to positions, and
 * the later records are read through that map. The reader keeps its place between calls of Next,
 * so the header has to be taken before any contact. A missing phone or name column, or a quote
 * left open, ends the reading with TContactsError and no partial list.
 */
#include "ContactsCsv.h"

#include "ContactText.h"

#include <QMap>
#include <QRegularExpression>

#include <algorithm>

namespace {

// The records of the text, each a list of fields, cut at `separator` and at line ends outside quotes.
// `firstLine` is the number of the text's first line in the file, for the learner's messages.
class TCsvReader {
public:
    TCsvReader(const QString& text, QChar separator, int firstLine)
        : FText(text), FSep(separator), FLine(firstLine) {}
    bool AtEnd() const { return FAt >= FText.size(); }
    qsizetype At() const { return FAt; }
    // Reads one record and leaves FAt just after its line end. A blank line gives a single empty
    // field, which ParseContactsCsv later drops because it yields neither name nor number.
    QStringList Next() {
        QStringList fields{QString()};
        bool quoted = false;
        int quoteLine = 0;
        while (FAt < FText.size()) {
            const QChar c = FText[FAt++];
            // Lines are counted inside quotes too, since a quoted field may span several. In a CR
            // LF pair the CR is passed over here and the LF counts, so the pair is one line.
            if (c == u'\n' || (c == u'\r' && (FAt == FText.size() || FText[FAt] != u'\n'))) ++FLine;
            if (quoted) {
                if (c != u'"') {
                    fields.last() += c;
                } else if (FAt < FText.size() && FText[FAt] == u'"') {
                    // A doubled quote inside quotes stands for one quote character: "a ""b""" in
                    // quotes is read as a "b".
                    fields.last() += c;
                    ++FAt;
                } else {
                    quoted = false;
                }
            } else if (c == u'"') {
                // A quote opens a quoted stretch anywhere in the field; text around it is kept.
                quoted = true;
                // Remembered here because FLine will have moved to the end of the text by the time
                // an unclosed quote is noticed.
                quoteLine = FLine;
            } else if (c == FSep) {
                // A separator opens a new field even when nothing follows, so "a;b;" gives three
                // fields and the positions stay in step with the header.
                fields << QString();
            } else if (c == u'\r' || c == u'\n') {
                if (c == u'\r' && FAt < FText.size() && FText[FAt] == u'\n') {
                    ++FAt;
                    ++FLine;
                }
                break;
            } else {
                fields.last() += c;
            }
        }
        // Read on, the rest of the file would be one field and its contacts lost without a word.
        if (quoted)
            throw TContactsError(
                QStringLiteral("В строке %1 открыта кавычка, которая нигде не закрыта: всё, что после неё, "
                               "читается как одно поле. Закройте кавычку или уберите её.")
                    .arg(quoteLine));
        return fields;
    }

private:
    // A reference, not a copy: the text must outlive the reader and stay unchanged while records
    // are read.
    const QString& FText;
    QChar FSep;
    qsizetype FAt = 0;
    int FLine;
};

// The separator the header line uses most outside quotes: comma or semicolon, comma on a tie.
QChar DetectSeparator(const QString& text) {
    int commas = 0, semicolons = 0;
    bool quoted = false;
    for (QChar c : text) {
        // A doubled quote flips the state twice and so leaves it as it was.
        if (c == u'"') quoted = !quoted;
        if (quoted) continue;
        // The first line end outside quotes closes the header; later records do not affect the
        // count.
        if (c == u'\r' || c == u'\n') break;
        if (c == u',') ++commas;
        if (c == u';') ++semicolons;
    }
    return semicolons > commas ? u';' : u',';
}

struct TPhoneColumn {
    int Value = -1;
    int Label = -1;    // Google's "Phone N - Type" or "- Label"; -1 when the column's own name says the kind
    QStringList Kinds; // from the column's name
};

struct TColumns {
    int Full = -1, Given = -1, Family = -1, Company = -1;
    QList<TPhoneColumn> Phones;
};

bool IsOneOf(const QString& name, std::initializer_list<const char16_t*> names) {
    for (const char16_t* n : names)
        if (name == QStringView(n)) return true;
    return false;
}

TColumns FindColumns(const QStringList& header) {
    TColumns columns;
    // Matched against a lower-cased name; the captured number ties a value column to its type or
    // label column.
    static const QRegularExpression googlePhone(QStringLiteral("^phone (\\d+) - (value|type|label)$"));
    // A whole word, so that Google's "Phonetic First Name" is not taken for a number.
    static const QRegularExpression phoneWord(QStringLiteral("\\b(phone|телефон)\\b"),
                                              QRegularExpression::UseUnicodePropertiesOption);
    // Keyed by that number, so the two halves of "Phone 1" meet in one entry whichever comes first
    // in the header.
    QMap<QString, TPhoneColumn> google;
    // The first column that fits a role keeps it; a later one with a matching name is ignored.
    const auto setOnce = [](int& column, int i) {
        if (column < 0) column = i;
    };
    for (int i = 0; i < header.size(); ++i) {
        const QString name = OneLine(header[i]).toLower();
        if (IsOneOf(name, {u"name", u"display name", u"full name", u"полное имя", u"отображаемое имя"})) {
            setOnce(columns.Full, i);
        } else if (IsOneOf(name, {u"first name", u"given name", u"имя"})) {
            setOnce(columns.Given, i);
        } else if (IsOneOf(name, {u"last name", u"family name", u"фамилия"})) {
            setOnce(columns.Family, i);
        } else if (IsOneOf(name,
                           {u"company", u"organization 1 - name", u"organization name", u"организация"})) {
            setOnce(columns.Company, i);
        } else if (const QRegularExpressionMatch m = googlePhone.match(name); m.hasMatch()) {
            TPhoneColumn& column = google[m.captured(1)];
            if (m.captured(2) == u"value")
                column.Value = i;
            else
                column.Label = i;
        } else if (phoneWord.match(name).hasMatch()) {
            // Reached after the Google pattern has failed, and that order matters: "phone 1 -
            // type" also contains the whole word, and its cells would be read as numbers. Here
            // "Mobile Phone" gives the kind "cell" for the entire column.
            columns.Phones << TPhoneColumn{i, -1, KindWords(name)};
        }
    }
    for (const TPhoneColumn& column : google)
        if (column.Value >= 0) columns.Phones << column;
    // The map orders its keys as text, "10" before "2", and follows the plainly named columns;
    // sorting by position gives each contact its numbers in the file's left-to-right order.
    std::sort(columns.Phones.begin(), columns.Phones.end(),
              [](const TPhoneColumn& a, const TPhoneColumn& b) { return a.Value < b.Value; });
    return columns;
}

// An absent column (-1) and a record shorter than the header both read as empty, so callers need
// no range checks.
QString Field(const QStringList& record, int column) {
    return column >= 0 && column < record.size() ? record[column] : QString();
}

} // namespace

QList<TContact> ParseContactsCsv(QByteArrayView bytes, const TContactsProgress& progress) {
    const TContactsBytes file = WithoutByteOrderMark(bytes);
    // A mark, or UTF-16 already converted, settles the encoding; other bytes are tested for valid
    // UTF-8 first.
    QString text = DecodeContactsText(file.Bytes, file.Marked ? TContactsCoding::Utf8 : CodingOf(file.Bytes));
    // Excel's "sep=;" first line names the separator.
    QChar separator;
    int firstLine = 1;
    static const QRegularExpression sepLine(QStringLiteral("^sep=(.)\\r?\\n"));
    if (const QRegularExpressionMatch m = sepLine.match(text); m.hasMatch()) {
        separator = m.captured(1).at(0);
        text.remove(0, m.capturedLength());
        firstLine = 2;
    } else {
        separator = DetectSeparator(text);
    }
    TCsvReader reader(text, separator, firstLine);
    const QStringList header = reader.Next();
    const TColumns columns = FindColumns(header);
    if (columns.Phones.isEmpty())
        throw TContactsError(QStringLiteral(
            "В файле нет столбца с номерами телефонов. Подходят файлы контактов Google («Phone 1 - Value») "
            "и Outlook («Mobile Phone», «Мобильный телефон»)."));
    if (columns.Full < 0 && columns.Given < 0 && columns.Family < 0 && columns.Company < 0)
        throw TContactsError(
            QStringLiteral("В файле нет столбца с именами («Name», «First Name», «Last Name», "
                           "«Имя», «Фамилия»)."));
    QList<TContact> contacts;
    qsizetype told = 0;
    while (!reader.AtEnd()) {
        // Progress is counted in characters of the decoded text and asked between records, so a
        // stop takes effect once the current record is complete.
        if (progress && reader.At() - told >= kContactsProgressStep) {
            told = reader.At();
            if (!progress(told, text.size())) throw TContactsCancelled();
        }
        const QStringList record = reader.Next();
        TContact contact;
        // The name comes from the first source that is not blank: full name, given and family
        // name, then company. OneLine also trims the joining space when only one of the two parts
        // is present.
        contact.Name = OneLine(Field(record, columns.Full));
        if (contact.Name.isEmpty())
            contact.Name = OneLine(Field(record, columns.Given) + u' ' + Field(record, columns.Family));
        if (contact.Name.isEmpty()) contact.Name = OneLine(Field(record, columns.Company));
        for (const TPhoneColumn& column : columns.Phones) {
            const QStringList kinds =
                column.Label >= 0 ? KindWords(Field(record, column.Label)) : column.Kinds;
            // Google puts every number of one kind into one cell.
            for (const QString& value : Field(record, column.Value).split(QStringLiteral(":::"))) {
                // "111 ::: 222" gives two phones of the same kinds; an empty cell splits into one
                // empty piece, which the next test drops.
                const QString number = OneLine(value);
                if (!number.isEmpty()) contact.Phones << TContactPhone{number, kinds};
            }
        }
        // A name without numbers is kept, and so are numbers without a name.
        if (!contact.Name.isEmpty() || !contact.Phones.isEmpty()) contacts << contact;
    }
    return contacts;
}
