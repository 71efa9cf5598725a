#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One line of a phone list: subscriber, number, loci and symbol, separated by TABs.
struct TPhoneRecord {
    QString Subscriber, Number, Loci, Symbol;
};

// Fields as the record pages show them: untrimmed, missing ones empty, anything after a fourth TAB lost.
TPhoneRecord ReadRecord(const QString& line);

// The line a store writes: every field trimmed, exactly four fields, no TAB after the last.
QString WriteRecord(const TPhoneRecord& record);

// The line of a freed locus: the contact is gone, the trimmed loci stay for the next one.
QString FreedLocusLine(const QString& line);

// The list name shown to the user: the file name without its extension (".lst" gives an empty name).
QString ListNameOf(const QString& fileName);

// "3 из 12" for the record at index 2 of 12 lines.
QString CounterText(int index, int count);

// A journey's places against a phone list: for each place, in order, whether a record's loci are that
// place (trimmed, either letter case) and the subscriber of the first such record, empty for a locus that
// holds no contact.
struct TPlaceHolder {
    bool InList = false;
    QString Subscriber;
};
QList<TPlaceHolder> PlaceHolders(const QStringList& places, const QStringList& listLines);
