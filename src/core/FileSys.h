#pragma once

#include "FileStamp.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The program's only door to the file system. Every write replaces a whole file atomically, creating
// never truncates, renaming never replaces, and reading refuses anything that is not a plain file, so
// that no command can lose a line of the learner's data or hang on a special file.

// Larger files are refused with a clear message rather than read into memory.
inline constexpr qint64 kMaxReadBytes = 256LL * 1024 * 1024;
// The longest file name (in bytes of the file-name encoding) the file systems in use accept.
inline constexpr qsizetype kMaxNameBytes = 255;

// True for an existing entry that is not a folder (the test the start-up check and the table loaders use).
[[nodiscard]] bool FileExists(const QString& path);

// The reason behind a system error number, as a message shows it after a colon: in Russian for the
// common ones (no space, no permission, read-only, not found, input/output, quota, too large, name too
// long), as the system words it otherwise.
QString SystemErrorText(int err);

// The whole content of a regular file (a link to one is followed). Throws TVelmoError for a folder, a
// FIFO, a device, a dangling link, a file over kMaxReadBytes or any read error; never blocks.
QByteArray ReadWholeFile(const QString& path);
// The same, with the stamp of exactly the bytes read.
struct TFileRead {
    QByteArray Bytes;
    TFileStamp Stamp;
};
TFileRead ReadWholeFileStamped(const QString& path);

// Replaces `path` by `data`: a temporary file in the same folder is written, flushed to disk and renamed
// over the old one, so the file afterwards holds either its old or its new bytes. A link is followed and
// its target replaced; a folder or special file is never replaced. Throws TVelmoError when the save did
// not happen, with the old file untouched and no temporary file left behind.
// With `unchangedSince`, the file must still be what that stamp describes the moment before it is
// replaced; otherwise nothing is written and TFileChanged is thrown. Returns the stamp of the new file.
TFileStamp SaveFileAtomic(const QString& path, const QByteArray& data,
                          const TFileStamp* unchangedSince = nullptr);

enum class TCreateResult { Created, AlreadyExists };
// Creates an empty file; an existing entry of that name is left exactly as it was.
// Throws TVelmoError for any other failure.
TCreateResult CreateEmptyFile(const QString& path);

// Renames without ever replacing an existing entry. False, silently, when the new name is taken or the
// old file is gone; any other failure (no write permission, a read-only file system, an I/O error)
// throws TVelmoError with its reason, and nothing was renamed.
[[nodiscard]] bool RenameNoReplace(const QString& from, const QString& to);

// Deletes a file (never a folder). False, silently, when the file is already gone; any other failure
// throws TVelmoError with its reason, and the file is still there.
[[nodiscard]] bool RemoveFile(const QString& path);

// Takes away a lock file (Qt's QLockFile format: the owner's process id, program name and host name, one
// a line) that no running program holds, so that a crash or a kill, however it left the file (empty,
// half written, unreadable), cannot keep the program out for good. A running holder keeps an advisory
// lock on the file; where the file system has none, the lock counts as abandoned when its owner cannot
// be read or its process is gone from this machine. True when the lock at `path` is gone now (or was
// replaced by another one meanwhile), so that taking it may be tried again.
[[nodiscard]] bool RemoveAbandonedLock(const QString& path);

// Which file a path names at this moment (a link is followed), so that a file that another program
// deleted or replaced under a handle that is still open can be told from the one that was opened.
struct TFileId {
    bool Exists = false;
    quint64 Device = 0;
    quint64 Inode = 0;
    friend bool operator==(const TFileId&, const TFileId&) = default;
};
[[nodiscard]] TFileId FileIdOf(const QString& path);

// A name that addresses an entry directly inside a folder: not empty, not "." or "..", no "/" and no NUL,
// and short enough for the file system (kMaxNameBytes in the file-name encoding).
[[nodiscard]] bool IsPlainFileName(const QString& name);

// Names (with extension, without folder) of the regular files in `folder` whose names end in `suffix`,
// hidden ones (leading dot) left out, sorted without regard to letter case. Throws TVelmoError when the
// folder cannot be read.
QStringList ListFiles(const QString& folder, const QString& suffix);

// `folder` joined with `name` by exactly one separator.
QString JoinPath(const QString& folder, const QString& name);
