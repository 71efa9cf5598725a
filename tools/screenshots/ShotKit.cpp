/*
 * Checks a page tool's arguments, then fills the caller's scratch folder, whose files vanish when
 * `work` is destroyed.
 */
#include "ShotKit.h"

#include "Settings.h"

QString StartPageTool(int argc, char** argv, const QTemporaryDir& work) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <data folder> <output folder>\n", argv[0]);
        // The page tools test for this empty path and exit with 2 before building a page.
        return {};
    }
    const QString data = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QString out = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    QDir().mkpath(out);
    SetSettingsFile(work.filePath(QStringLiteral(".velmo.ini")));
    for (const char* table : {"99.txt", "999.txt"})
        QFile::copy(data + '/' + table, work.filePath(table));
    return out;
}
