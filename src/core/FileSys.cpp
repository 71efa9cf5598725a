// POSIX implementation of the file helpers: the one place with platform calls.
#include "FileSys.h"

#include "AnsiText.h"
#include "VelmoError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

QString SystemErrorText(int err) {
    // The reasons a learner meets when saving, in the program's language; the rest as the system says them.
    switch (err) {
    case ENOSPC:
        return QStringLiteral("на диске нет места");
    case EDQUOT:
        return QStringLiteral("превышена дисковая квота");
    case EACCES:
    case EPERM:
        return QStringLiteral("нет прав доступа");
    case EROFS:
        return QStringLiteral("диск или папка только для чтения");
    case ENOENT:
        return QStringLiteral("нет такого файла или папки");
    case EIO:
        return QStringLiteral("ошибка ввода-вывода");
    case EFBIG:
        return QStringLiteral("файл слишком велик");
    case ENAMETOOLONG:
        return QStringLiteral("слишком длинное имя файла");
    default:
        return QString::fromLocal8Bit(std::strerror(err));
    }
}

namespace {

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

[[noreturn]] void Fail(const QString& what, const QString& path, int err) {
    throw TVelmoError(QStringLiteral("%1 «%2»: %3").arg(what, Shown(path), SystemErrorText(err)));
}

class TFd {
public:
    explicit TFd(int fd = -1) : FFd(fd) {}
    ~TFd() {
        if (FFd >= 0) ::close(FFd);
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int Get() const { return FFd; }
    // Closes now and reports the result: on some file systems the last write error shows only here.
    int Close() {
        const int rc = ::close(FFd);
        FFd = -1;
        return rc;
    }

private:
    int FFd;
};

bool WriteAll(int fd, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, std::size_t(std::min<qint64>(size, 1 << 20)));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

void SyncFolder(const QByteArray& folder) {
    // Makes the rename itself durable; a failure here cannot undo the save, so it is not reported.
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

TFileStamp StampOf(const struct stat& st, const QByteArray& data) {
    TFileStamp stamp;
    stamp.Exists = true;
    stamp.Size = st.st_size;
    stamp.MtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.CtimeNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    stamp.Inode = quint64(st.st_ino);
    stamp.Hash = ContentHash(data);
    return stamp;
}

QByteArray FolderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return ".";
    if (slash == 0) return "/";
    return path.first(slash);
}

// The owner a lock file names has ended, or the file names none at all.
bool LockOwnerGone(int fd) {
    char buffer[512];
    const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
    if (n <= 0) return true;
    const QList<QByteArray> lines = QByteArray(buffer, n).split('\n');
    bool ok = false;
    const qint64 pid = lines.value(0).trimmed().toLongLong(&ok);
    if (!ok || pid <= 0) return true;
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    const QByteArray lockHost = lines.value(2).trimmed();
    // Another machine's process ids mean nothing here.
    if (!lockHost.isEmpty() && lockHost != QByteArray(host)) return false;
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

} // namespace

bool RemoveAbandonedLock(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    TFd fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0) {
        if (errno == ENOENT) return true;
        // A file nobody may read names no owner: the program never makes one like that.
        if (errno == EACCES) return ::unlink(name.constData()) == 0 || errno == ENOENT;
        return false;
    }
    struct stat opened;
    if (::fstat(fd.Get(), &opened) != 0 || !S_ISREG(opened.st_mode)) return false;
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK || errno == EINTR) return false;
        if (!LockOwnerGone(fd.Get())) return false;
    }
    // Another program starting at the same moment may have removed this file and made its own: that one
    // is not ours to judge.
    struct stat named;
    if (::stat(name.constData(), &named) != 0) return errno == ENOENT;
    if (named.st_dev != opened.st_dev || named.st_ino != opened.st_ino) return true;
    return ::unlink(name.constData()) == 0 || errno == ENOENT;
}

TFileId FileIdOf(const QString& path) {
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    return {true, quint64(st.st_dev), quint64(st.st_ino)};
}

bool FileExists(const QString& path) {
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISDIR(st.st_mode);
}

QByteArray ReadWholeFile(const QString& path) {
    return ReadWholeFileStamped(path).Bytes;
}

TFileRead ReadWholeFileStamped(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer forever.
    TFd fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0) Fail(QStringLiteral("Не удалось открыть файл"), path, errno);
    struct stat st;
    if (::fstat(fd.Get(), &st) != 0) Fail(QStringLiteral("Не удалось прочитать файл"), path, errno);
    if (!S_ISREG(st.st_mode))
        throw TVelmoError(QStringLiteral("«%1» не является обычным файлом.").arg(Shown(path)));
    if (st.st_size > kMaxReadBytes)
        throw TVelmoError(QStringLiteral("Файл «%1» слишком велик (%2 МБ; наибольший размер %3 МБ).")
                              .arg(Shown(path))
                              .arg(st.st_size >> 20)
                              .arg(kMaxReadBytes >> 20));
    QByteArray data;
    data.resize(qsizetype(st.st_size));
    qsizetype got = 0;
    for (;;) {
        if (got == data.size()) {
            // The file may have grown since fstat; read on in chunks until the end.
            if (data.size() >= kMaxReadBytes)
                throw TVelmoError(QStringLiteral("Файл «%1» слишком велик.").arg(Shown(path)));
            data.resize(data.size() + 65536);
        }
        const ssize_t n = ::read(fd.Get(), data.data() + got, std::size_t(data.size() - got));
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(QStringLiteral("Не удалось прочитать файл"), path, errno);
        }
        if (n == 0) break;
        got += n;
    }
    data.truncate(got);
    TFileRead read;
    read.Stamp = StampOf(st, data);
    read.Bytes = std::move(data);
    return read;
}

TFileStamp SaveFileAtomic(const QString& path, const QByteArray& data, const TFileStamp* unchangedSince) {
    const QString failed = QStringLiteral("Не удалось записать файл");
    QByteArray target = QFile::encodeName(path);
    struct stat st;
    bool existed = false;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    if (::lstat(target.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // Saving through a link keeps the link and replaces the file it points to.
        char* real = ::realpath(target.constData(), nullptr);
        if (!real) Fail(failed, path, errno);
        target = real;
        std::free(real);
    }
    if (::stat(target.constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            throw TVelmoError(
                QStringLiteral("Не удалось записать файл «%1»: это не обычный файл.").arg(Shown(path)));
        // The rename asks only the folder, so a file the user made read-only would be replaced all the
        // same; refuse it as writing in place would.
        if (::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0) Fail(failed, path, errno);
        existed = true;
        mode = st.st_mode & 07777;
        owner = st.st_uid;
        group = st.st_gid;
    } else if (errno != ENOENT) {
        Fail(failed, path, errno);
    }

    if (!target.contains('/')) target.prepend("./");
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash == 0 ? QByteArray("/") : target.first(slash);
    // A hidden name that no list or table pattern matches, so a temporary file left by a crash is never
    // mistaken for data; the random tail keeps it from blocking a later save. The file's own name in it
    // tells whose leftover it is, except where that would pass the file system's name limit: any name that
    // could be created must also be savable.
    const QByteArray base = target.sliced(slash + 1);
    const QByteArray tail = ".velmo-XXXXXX";
    const QByteArray tempName = 1 + base.size() + tail.size() <= kMaxNameBytes ? '.' + base + tail : tail;
    QByteArray temp = target.first(slash + 1) + tempName;
    TFd fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.Get() < 0) Fail(failed, path, errno);

    const auto abandon = [&](int err) {
        ::unlink(temp.constData());
        Fail(failed, path, err);
    };
    if (!existed) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd.Get(), mode) != 0) abandon(errno);
    // Otherwise the new file would belong to whoever saved it, and a list that root saved would no longer
    // be its owner's to write. Only root may give a file away; others keep at least the group where they
    // can. After the mode: once the file is given away, its mode is no longer ours to set.
    // Keeping neither is no reason to lose the save, so the outcome is not checked.
    if (existed && (owner != ::geteuid() || group != ::getegid()) && ::fchown(fd.Get(), owner, group) != 0)
        (void)::fchown(fd.Get(), uid_t(-1), group);
    if (!WriteAll(fd.Get(), data.constData(), data.size())) abandon(errno);
    if (::fsync(fd.Get()) != 0) abandon(errno);
    struct stat written;
    if (::fstat(fd.Get(), &written) != 0) abandon(errno);
    if (fd.Close() != 0) abandon(errno);
    // The last look at the file before it is replaced: what another program writes after this and
    // before the rename (a few system calls) is the one change that can still be lost.
    if (unchangedSince) {
        const TFileCheck check = CheckStamp(QFile::decodeName(target), *unchangedSince);
        if (check != TFileCheck::Unchanged) {
            ::unlink(temp.constData());
            throw TFileChanged(path, check);
        }
    }
    if (::rename(temp.constData(), target.constData()) != 0) abandon(errno);
    SyncFolder(folder);
    // The rename keeps the inode and the modification time but moves the change time. Taken from the file
    // only while it is still ours (same inode, size and modification time), so that the next check of the
    // file stays a stat instead of a read; otherwise the stamp keeps the old change time and the next
    // check reads and hashes the file.
    struct stat renamed;
    if (::stat(target.constData(), &renamed) == 0 && renamed.st_ino == written.st_ino &&
        renamed.st_size == written.st_size && renamed.st_mtim.tv_sec == written.st_mtim.tv_sec &&
        renamed.st_mtim.tv_nsec == written.st_mtim.tv_nsec)
        written.st_ctim = renamed.st_ctim;
    return StampOf(written, data);
}

TCreateResult CreateEmptyFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        if (errno == EEXIST) return TCreateResult::AlreadyExists;
        Fail(QStringLiteral("Не удалось создать файл"), path, errno);
    }
    ::close(fd);
    SyncFolder(FolderOf(name));
    return TCreateResult::Created;
}

bool RenameNoReplace(const QString& from, const QString& to) {
    const QByteArray a = QFile::encodeName(from), b = QFile::encodeName(to);
    const QString failed = QStringLiteral("Не удалось переименовать файл");
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST || errno == ENOENT) return false;
    if (errno != EINVAL && errno != ENOSYS) Fail(failed, from, errno);
    // File systems without RENAME_NOREPLACE: link() also refuses an existing name.
    if (::link(a.constData(), b.constData()) != 0) {
        if (errno == EEXIST || errno == ENOENT) return false;
        Fail(failed, from, errno);
    }
    if (::unlink(a.constData()) != 0) {
        // Left alone, the list would show up under both names; the rename did not happen.
        const int err = errno;
        ::unlink(b.constData());
        Fail(failed, from, err);
    }
    return true;
}

bool RemoveFile(const QString& path) {
    if (::unlink(QFile::encodeName(path).constData()) == 0) return true;
    if (errno == ENOENT) return false;
    Fail(QStringLiteral("Не удалось удалить файл"), path, errno);
}

bool IsPlainFileName(const QString& name) {
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'/') || name.contains(QChar(0)))
        return false;
    return QFile::encodeName(name).size() <= kMaxNameBytes;
}

QStringList ListFiles(const QString& folder, const QString& suffix) {
    QStringList names;
    const QByteArray dirName = QFile::encodeName(folder);
    DIR* dir = ::opendir(dirName.constData());
    // An unreadable folder is not an empty one: the learner would take the lists for lost.
    if (!dir) Fail(QStringLiteral("Не удалось прочитать папку"), folder, errno);
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        const QString name = QFile::decodeName(entry->d_name);
        if (!name.endsWith(suffix, Qt::CaseInsensitive)) continue;
        struct stat st;
        // stat follows links: a link to a list is a list, a dangling one or one to a FIFO is not.
        if (::fstatat(::dirfd(dir), entry->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode)) continue;
        names.append(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = AnsiLowerCase(a).compare(AnsiLowerCase(b));
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

QString JoinPath(const QString& folder, const QString& name) {
    if (folder.isEmpty()) return name;
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}
