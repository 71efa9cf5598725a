#include "FileStamp.h"

#include "FileSys.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <sys/stat.h>

QByteArray ContentHash(const QByteArray& bytes) {
    // BLAKE2b: as sure as SHA-256 that two contents differ, at a seventh of the work, which every table
    // read at start-up pays for.
    return QCryptographicHash::hash(bytes, QCryptographicHash::Blake2b_256);
}

TFileCheck CheckStamp(const QString& path, const TFileStamp& stamp) {
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT ? (stamp.Exists ? TFileCheck::Gone : TFileCheck::Unchanged)
                               : TFileCheck::Changed;
    if (!stamp.Exists || !S_ISREG(st.st_mode) || st.st_size != stamp.Size) return TFileCheck::Changed;
    const qint64 mtime = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    const qint64 ctime = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    if (mtime == stamp.MtimeNs && ctime == stamp.CtimeNs && quint64(st.st_ino) == stamp.Inode)
        return TFileCheck::Unchanged;
    try {
        return ContentHash(ReadWholeFile(path)) == stamp.Hash ? TFileCheck::Unchanged : TFileCheck::Changed;
    } catch (const TVelmoError&) {
        return TFileCheck::Changed;
    }
}

namespace {

QString ChangedMessage(const QString& path, TFileCheck what) {
    const QString name = QDir::toNativeSeparators(path);
    return what == TFileCheck::Gone ? QStringLiteral("Файл «%1» удалён другой программой.").arg(name)
                                    : QStringLiteral("Файл «%1» изменён другой программой.").arg(name);
}

} // namespace

TFileChanged::TFileChanged(const QString& path, TFileCheck what)
    : TVelmoError(ChangedMessage(path, what)), FPath(path), FWhat(what) {}
