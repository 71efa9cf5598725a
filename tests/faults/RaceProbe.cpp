// The linker sends the program's own calls of these functions here (--wrap, see CMakeLists.txt), so the
// driver times the very calls the save makes, with no tracer to slow it down and move the race.
#include "RaceProbe.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Fixed storage, so that noting a call allocates nothing and makes no file call in the middle of
// the save.
TProbeEvent gEvents[1024];
int gCount = 0;
bool gDropped = false;
char gName[256] = {};
// Descriptors of the file under test that are open now: reads and closes of them are noted.
int gFds[16];
int gFdCount = 0;
// The save's newest temporary file and what was written to it; once it is renamed onto the file under
// test, those are the bytes the save put in place.
int gTempFd = -1;
char gTemp[1 << 18];
std::size_t gTempSize = 0;
bool gTempTooLong = false;
char gRenamed[sizeof gTemp];
std::size_t gRenamedSize = 0;
bool gRenamedTooLong = false;

// Only the last component counts: with gName "a.txt", "dir/a.txt" matches and "dir/a.txt.tmp" does
// not. An empty gName matches nothing.
bool IsWatched(const char* path) {
    if (!gName[0] || !path) return false;
    const char* slash = std::strrchr(path, '/');
    return std::strcmp(slash ? slash + 1 : path, gName) == 0;
}

int FdSlot(int fd) {
    for (int i = 0; i < gFdCount; ++i)
        if (gFds[i] == fd) return i;
    return -1;
}

} // namespace

void ProbeWatch(const char* name) {
    std::snprintf(gName, sizeof gName, "%s", name ? name : "");
}

void ProbeNote(TProbeEvent::TKind kind, int fd, long long result, std::int64_t start, std::int64_t end) {
    // Earlier events stay when the table is full; gDropped then makes ProbeSave() return false, so
    // that a log with a gap is not taken for a whole one.
    if (gCount == int(sizeof gEvents / sizeof gEvents[0])) {
        gDropped = true;
        return;
    }
    gEvents[gCount++] = {kind, fd, result, start, end};
}

bool ProbeSave(const char* path) {
    if (!path) return false;
    std::FILE* f = std::fopen(path, "w");
    if (!f) return false;
    for (int i = 0; i < gCount; ++i)
        std::fprintf(f, "%c %d %lld %lld %lld\n", char(gEvents[i].Kind), gEvents[i].Fd, gEvents[i].Result,
                     static_cast<long long>(gEvents[i].Start), static_cast<long long>(gEvents[i].End));
    // fclose stands first so that the file is closed whatever the flags say. A false ok does not
    // stop the second file from being written.
    bool ok = std::fclose(f) == 0 && !gDropped && !gRenamedTooLong;
    char renamed[4096];
    std::snprintf(renamed, sizeof renamed, "%s.renamed", path);
    f = std::fopen(renamed, "wb");
    if (!f) return false;
    ok = std::fwrite(gRenamed, 1, gRenamedSize, f) == gRenamedSize && ok;
    return std::fclose(f) == 0 && ok;
}

// Each wrapper keeps errno as the real call left it: the program reads it right after.
extern "C" {

// With --wrap the linker binds each __real_ name to the function that was wrapped; these are
// declarations only.
int __real_open(const char* path, int flags, ...);
ssize_t __real_read(int fd, void* buf, size_t size);
int __real_close(int fd);
int __real_stat(const char* path, struct stat* st);
int __real_rename(const char* from, const char* to);
int __real_fsync(int fd);
int __real_mkostemp(char* pattern, int flags);
ssize_t __real_write(int fd, const void* buf, size_t size);

int __wrap_mkostemp(char* pattern, int flags) {
    const int fd = __real_mkostemp(pattern, flags);
    // Each new temporary file discards what was captured from the one before. A failed call stores
    // -1, which no successful write can match.
    gTempFd = fd;
    gTempSize = 0;
    gTempTooLong = false;
    return fd;
}

ssize_t __wrap_write(int fd, const void* buf, size_t size) {
    const ssize_t n = __real_write(fd, buf, size);
    // n rather than size is copied: if 60 of 100 bytes are accepted, a retry's 40 land at offset
    // 60 and nothing is captured twice.
    if (fd == gTempFd && n > 0) {
        const int err = errno;
        if (gTempSize + std::size_t(n) <= sizeof gTemp)
            std::memcpy(gTemp + gTempSize, buf, std::size_t(n));
        else
            gTempTooLong = true;
        // Counted even when the bytes did not fit: 262000 held plus 200 is more than 262144, so
        // the size becomes 262200 and no later, smaller write can slip in behind the gap.
        gTempSize += std::size_t(n);
        errno = err;
    }
    return n;
}

int __wrap_open(const char* path, int flags, ...) {
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list ap;
        va_start(ap, flags);
        mode = va_arg(ap, mode_t);
        va_end(ap);
    }
    const std::int64_t start = MonotonicNs();
    const int fd = __real_open(path, flags, mode);
    const std::int64_t end = MonotonicNs();
    if (IsWatched(path)) {
        const int err = errno;
        // A failed open is noted with -1 but gets no slot, as there is nothing to read or close.
        ProbeNote(TProbeEvent::Open, fd, fd, start, end);
        if (fd >= 0 && gFdCount < int(sizeof gFds / sizeof gFds[0])) gFds[gFdCount++] = fd;
        errno = err;
    }
    return fd;
}

ssize_t __wrap_read(int fd, void* buf, size_t size) {
    const std::int64_t start = MonotonicNs();
    const ssize_t n = __real_read(fd, buf, size);
    const std::int64_t end = MonotonicNs();
    if (FdSlot(fd) >= 0) {
        const int err = errno;
        ProbeNote(TProbeEvent::Read, fd, n, start, end);
        errno = err;
    }
    return n;
}

int __wrap_close(int fd) {
    const std::int64_t start = MonotonicNs();
    const int result = __real_close(fd);
    const std::int64_t end = MonotonicNs();
    // The kernel hands out closed numbers again; without this, writes to another file under the
    // same number would join the captured bytes. gTemp and gTempSize stay for the rename still to
    // come.
    if (fd == gTempFd) gTempFd = -1;
    const int slot = FdSlot(fd);
    if (slot >= 0) {
        const int err = errno;
        // The last entry fills the hole: closing 5 in {5, 7, 9} leaves {9, 7}. Order does not
        // matter to FdSlot().
        gFds[slot] = gFds[--gFdCount];
        ProbeNote(TProbeEvent::Close, fd, result, start, end);
        errno = err;
    }
    return result;
}

int __wrap_stat(const char* path, struct stat* st) {
    const std::int64_t start = MonotonicNs();
    const int result = __real_stat(path, st);
    const std::int64_t end = MonotonicNs();
    if (IsWatched(path)) {
        const int err = errno;
        ProbeNote(TProbeEvent::Stat, -1, result, start, end);
        errno = err;
    }
    return result;
}

int __wrap_rename(const char* from, const char* to) {
    const std::int64_t start = MonotonicNs();
    const int result = __real_rename(from, to);
    const std::int64_t end = MonotonicNs();
    if (IsWatched(to)) {
        const int err = errno;
        if (result == 0) {
            // Copied now because the next mkostemp starts gTemp afresh. gTempSize may have run
            // past the buffer, hence the min.
            std::memcpy(gRenamed, gTemp, std::min(gTempSize, sizeof gTemp));
            gRenamedSize = std::min(gTempSize, sizeof gTemp);
            gRenamedTooLong = gTempTooLong;
        }
        // Failed renames are noted too; ViewOf() goes by the result.
        ProbeNote(TProbeEvent::Rename, -1, result, start, end);
        errno = err;
    }
    return result;
}

int __wrap_fsync(int fd) {
    const std::int64_t start = MonotonicNs();
    const int result = __real_fsync(fd);
    const std::int64_t end = MonotonicNs();
    const int err = errno;
    ProbeNote(TProbeEvent::Fsync, fd, result, start, end);
    errno = err;
    return result;
}

} // extern "C"
