#pragma once

// Contacts written out as one line each, so that a failed comparison shows which contact and which
// number differ: "Name | number (type,type); number".
#include "Contacts.h"

#include <QFile>
#include <QStringList>

inline QStringList ContactLines(const QList<TContact>& contacts) {
    QStringList lines;
    for (const TContact& contact : contacts) {
        QStringList phones;
        for (const TContactPhone& phone : contact.Phones)
            phones << (phone.Types.isEmpty() ? phone.Number
                                             : phone.Number + u" ("_qs + phone.Types.join(u',') + u')');
        lines << contact.Name + u" | "_qs + phones.join(QStringLiteral("; "));
    }
    return lines;
}

// A fixture of tests/exchange/data.
inline QByteArray Fixture(const QString& name) {
    QFile file(qEnvironmentVariable("VELMO_SOURCE_DIR") + QStringLiteral("/tests/exchange/data/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing fixture>");
}
