#include "UnitTT.h"

#include "AnsiText.h"

#include <QSysInfo>

TSplit SplitAt(const QString& text, QChar sep) {
    const qsizetype at = text.indexOf(sep);
    if (at < 0) return {text, QString()};
    return {text.first(at), text.sliced(at + 1)};
}

TSplit SplitTrimmed(const QString& text, QChar sep) {
    const qsizetype at = text.indexOf(sep);
    if (at < 0) return {text, QString()};
    return {TrimCtl(QStringView(text).first(at)), TrimCtl(QStringView(text).sliced(at + 1))};
}

int WindowsMajorVersion() {
    const QString v = QSysInfo::kernelVersion();
    bool ok = false;
    const int major = v.section(u'.', 0, 0).toInt(&ok);
    return ok ? major : 0;
}
