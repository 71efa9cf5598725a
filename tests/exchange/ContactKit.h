#pragma once

// Contacts written out as one line each, so that a failed comparison shows which contact and which
// number differ: "Name | number (type,type) «label»; number".
#include "Contacts.h"

#include <QFile>
#include <QStringList>

inline QStringList ContactLines(const QList<TContact>& contacts) {
    QStringList lines;
    for (const TContact& contact : contacts) {
        QStringList phones;
        for (const TContactPhone& phone : contact.Phones) {
            QString line = phone.Number;
            if (!phone.Types.isEmpty()) line += u" ("_qs + phone.Types.join(u',') + u')';
            if (!phone.Label.isEmpty()) line += u" «"_qs + phone.Label + u'»';
            phones << line;
        }
        lines << contact.Name + u" | "_qs + phones.join(QStringLiteral("; "));
    }
    return lines;
}

// A fixture of tests/exchange/data.
inline QByteArray Fixture(const QString& name) {
    QFile file(qEnvironmentVariable("VELMO_SOURCE_DIR") + QStringLiteral("/tests/exchange/data/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing fixture>");
}
