#include "PhoneRecord.h"

#include "AnsiText.h"
#include "UnitTT.h"

#include <QHash>

TPhoneRecord ReadRecord(const QString& line) {
    TPhoneRecord record;
    TSplit s = SplitAt(line, u'\t');
    record.Subscriber = s.Head;
    s = SplitAt(s.Tail, u'\t');
    record.Number = s.Head;
    s = SplitAt(s.Tail, u'\t');
    record.Loci = s.Head;
    record.Symbol = SplitAt(s.Tail, u'\t').Head;
    return record;
}

QString WriteRecord(const TPhoneRecord& record) {
    return TrimCtl(record.Subscriber) + u'\t' + TrimCtl(record.Number) + u'\t' + TrimCtl(record.Loci) +
           u'\t' + TrimCtl(record.Symbol);
}

QString FreedLocusLine(const QString& line) {
    return QStringLiteral("\t\t") + TrimCtl(ReadRecord(line).Loci) + u'\t';
}

QString ListNameOf(const QString& fileName) {
    return fileName.size() < 4 ? QString() : fileName.chopped(4);
}

QString CounterText(int index, int count) {
    return QString::number(index + 1) + QStringLiteral(" из ") + QString::number(count);
}

QList<TPlaceHolder> PlaceHolders(const QStringList& places, const QStringList& listLines) {
    QHash<QString, QString> holders;
    for (const QString& line : listLines) {
        const TPhoneRecord record = ReadRecord(line);
        const QString locus = AnsiLowerCase(TrimCtl(record.Loci));
        if (!locus.isEmpty() && !holders.contains(locus)) holders.insert(locus, TrimCtl(record.Subscriber));
    }
    QList<TPlaceHolder> result;
    for (const QString& place : places) {
        const auto found = holders.constFind(AnsiLowerCase(TrimCtl(place)));
        result.append(found == holders.cend() ? TPlaceHolder{} : TPlaceHolder{true, *found});
    }
    return result;
}
