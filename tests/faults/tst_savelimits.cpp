// Real limits rather than injected errors: a disk that is full, a file system out of inodes, a file
// system mounted read-only, a file or folder the user may not write. Each refuses the save, leaves the
// old file and no temporary file, and the save goes through once the limit is lifted. Mounting and
// changing user need root; without it these tests skip and say so. Permission tests run the driver as
// "nobody" or as root stripped of its override, since root's writes pass any mode bit.
#include "FaultKit.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// A small tmpfs mounted for one test, unmounted whatever the test's outcome.
class TTmpfs {
public:
    // A failed mount is recorded, not raised: Mounted() and Error() let the test skip with the
    // system's reason. The error text is taken right after the call, before anything else can
    // overwrite errno.
    TTmpfs(const QString& dir, const QByteArray& options) : FDir(QFile::encodeName(dir)) {
        QDir().mkpath(dir);
        if (::mount("tmpfs", FDir.constData(), "tmpfs", 0, options.constData()) == 0)
            FMounted = true;
        else
            FError = QString::fromLocal8Bit(std::strerror(errno));
    }
    // The plain unmount fails while something still holds the mount busy. The lazy detach then
    // takes it out of the directory tree at once and lets the kernel finish when the last user
    // lets go. Tests declare this object after the bench, so it is destroyed first, while the
    // bench that owns the mount point still exists.
    ~TTmpfs() {
        if (FMounted && ::umount2(FDir.constData(), 0) != 0) ::umount2(FDir.constData(), MNT_DETACH);
    }
    // A copy would unmount the same folder a second time.
    TTmpfs(const TTmpfs&) = delete;
    TTmpfs& operator=(const TTmpfs&) = delete;

    bool Mounted() const { return FMounted; }
    QString Error() const { return FError; }
    // A remount replaces the mount's flags with the ones given here, so passing 0 also takes
    // MS_RDONLY off again.
    bool Remount(unsigned long flags, const QByteArray& options) {
        return ::mount("tmpfs", FDir.constData(), "tmpfs", MS_REMOUNT | flags, options.constData()) == 0;
    }

private:
    QByteArray FDir;
    bool FMounted = false;
    QString FError;
};

struct statvfs Stat(const QString& dir) {
    struct statvfs st {};
    ::statvfs(QFile::encodeName(dir).constData(), &st);
    return st;
}

// QFile buffers what it is given, so a lack of space may show only when the buffer goes to the
// system. The flush belongs to the result for that reason.
bool Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

QString Where(const TSaveCase& c, const QString& what) {
    return c.Name + u", "_qs + what + u": "_qs;
}

// A macro rather than a function, because QSKIP has to return from the test itself. The argument
// must be a string literal, since it is joined to the text after it.
#define SKIP_UNLESS_ROOT(what)                                                                               \
    if (::geteuid() != 0) QSKIP(what " needs root (CI runs the tests as root)")

} // namespace

// The refusal tests share one order of steps: Record an undisturbed save for its NewBytes, lay the
// case out, impose the limit, run the driver, judge the folder, lift the limit and save again. The
// files must be laid out before the limit is in force, or the laying itself would meet it.
class TestSaveLimits : public QObject {
    Q_OBJECT

private slots:
    // These rows also serve noInodesLeft, readOnlyMount and saveKeepsOwnerAndMode, so a case added
    // here runs in all four.
    void fullDisk_data() {
        QTest::addColumn<QString>("caseName");
        QTest::newRow("table 99") << u"table 99"_qs;
        QTest::newRow("list store") << u"list store"_qs;
    }
    // The disk is filled so that k blocks stay free, k = 0, 1, … until the save fits.
    void fullDisk() {
        QFETCH(QString, caseName);
        SKIP_UNLESS_ROOT("mounting a small tmpfs");
        const TSaveCase c = SaveCaseNamed(caseName);
        TFaultBench bench;
        const TRecording rec = Record(bench, c);
        QVERIFY2(rec.Error.isEmpty(), qPrintable(rec.Error));
        // With blocks of 4 KiB the disk has 16 of them, so the loop's bound of 16 covers all of
        // it.
        TTmpfs fs(bench.Root() + u"/disk"_qs, "size=64k,mode=0755");
        if (!fs.Mounted()) QSKIP(qPrintable(u"cannot mount a tmpfs here: "_qs + fs.Error()));

        bool saved = false;
        for (int k = 0; k <= 16 && !saved; ++k) {
            // A fresh copy each round: the filler joins it only after the layout, so the free
            // space is measured without one.
            TSaveCase full = c;
            const QString dir = bench.Lay(full, u"disk"_qs);
            const struct statvfs st = Stat(dir);
            // With 14 blocks of 4096 bytes available and k = 2, the filler takes 12 * 4096 = 49152
            // bytes.
            const qint64 fill = qint64(st.f_bavail) * qint64(st.f_bsize) - qint64(k) * qint64(st.f_bsize);
            QVERIFY2(fill > 0, "the files of the case do not fit the small disk");
            // The filler is entered among the case's files, so that the verdict is given the
            // folder as it really stands.
            full.Files.insert(u"filler"_qs, QByteArray(fill, 'x'));
            QVERIFY(Write(dir + u"/filler"_qs, full.Files.value(u"filler"_qs)));
            // Confirms that the filler used whole blocks and nothing besides, so k is the true
            // number of free blocks.
            QCOMPARE(qint64(Stat(dir).f_bavail), qint64(k));

            const TRun run = bench.Run(dir, full);
            const QString where = Where(c, QStringLiteral("%1 blocks free").arg(k));
            const QString verdict = Verdict(full, dir, run, rec.NewBytes, false);
            QVERIFY2(verdict.isEmpty(), qPrintable(where + verdict));
            // The verdict is asked for refused and completed saves alike, so the outcome is read
            // from the driver's report. The first k that fits ends the loop.
            saved = run.Out == u"saved\n";
            if (k == 0) QVERIFY2(!saved, qPrintable(where + u"a full disk took the save"_qs));
            if (!saved) {
                QVERIFY(QFile::remove(dir + u"/filler"_qs));
                // The retry gets c, not full, because the filler has just been removed.
                const QString retry = RetryVerdict(bench, c, dir, rec.NewBytes);
                QVERIFY2(retry.isEmpty(), qPrintable(where + retry));
            }
        }
        QVERIFY2(saved, "the save never fitted, even with the disk almost empty");
    }

    void noInodesLeft_data() { fullDisk_data(); }
    void noInodesLeft() {
        QFETCH(QString, caseName);
        SKIP_UNLESS_ROOT("mounting a small tmpfs");
        TSaveCase c = SaveCaseNamed(caseName);
        TFaultBench bench;
        const TRecording rec = Record(bench, c);
        QVERIFY2(rec.Error.isEmpty(), qPrintable(rec.Error));
        // A megabyte leaves plenty of room for bytes, so the inodes run out first.
        TTmpfs fs(bench.Root() + u"/disk"_qs, "size=1m,nr_inodes=32,mode=0755");
        if (!fs.Mounted()) QSKIP(qPrintable(u"cannot mount a tmpfs here: "_qs + fs.Error()));
        const TSaveCase clean = c;
        const QString dir = bench.Lay(c, u"disk"_qs);
        // An empty file costs an inode but no data block. The count is read anew each round, so
        // the loop ends when the last inode is taken, whatever the layout used.
        for (int i = 0; Stat(dir).f_favail > 0; ++i) {
            const QString name = QStringLiteral("inode%1").arg(i);
            QVERIFY(Write(dir + u'/' + name, QByteArray()));
            c.Files.insert(name, QByteArray());
        }
        const TRun run = bench.Run(dir, c);
        const QString verdict = Verdict(c, dir, run, rec.NewBytes, false);
        QVERIFY2(verdict.isEmpty(), qPrintable(Where(c, u"no inode left"_qs) + verdict));
        QVERIFY2(run.Out.startsWith(u"failed: "), qPrintable(run.Describe()));

        // The extra files stay in place and in c.Files; only the inode ceiling rises.
        QVERIFY(fs.Remount(0, "nr_inodes=64"));
        const QString retry = RetryVerdict(bench, c, dir, rec.NewBytes);
        QVERIFY2(retry.isEmpty(), qPrintable(retry));
    }

    void readOnlyMount_data() { fullDisk_data(); }
    void readOnlyMount() {
        QFETCH(QString, caseName);
        SKIP_UNLESS_ROOT("mounting a small tmpfs");
        const TSaveCase c = SaveCaseNamed(caseName);
        TFaultBench bench;
        const TRecording rec = Record(bench, c);
        QVERIFY2(rec.Error.isEmpty(), qPrintable(rec.Error));
        TTmpfs fs(bench.Root() + u"/disk"_qs, "size=256k,mode=0755");
        if (!fs.Mounted()) QSKIP(qPrintable(u"cannot mount a tmpfs here: "_qs + fs.Error()));
        const QString dir = bench.Lay(c, u"disk"_qs);
        QVERIFY(fs.Remount(MS_RDONLY, QByteArray()));

        const TRun run = bench.Run(dir, c);
        const QString verdict = Verdict(c, dir, run, rec.NewBytes, false);
        QVERIFY2(verdict.isEmpty(), qPrintable(Where(c, u"read-only mount"_qs) + verdict));
        QVERIFY2(run.Out.startsWith(u"failed: "), qPrintable(run.Describe()));

        QVERIFY(fs.Remount(0, QByteArray()));
        const QString retry = RetryVerdict(bench, c, dir, rec.NewBytes);
        QVERIFY2(retry.isEmpty(), qPrintable(retry));
    }

    // The new file replaces the old one, so it must take over the old one's owner, group and mode: a
    // list saved by root (or by a member of a shared group) stays its owner's to write.
    void saveKeepsOwnerAndMode_data() { fullDisk_data(); }
    void saveKeepsOwnerAndMode() {
        QFETCH(QString, caseName);
        SKIP_UNLESS_ROOT("giving files to another user");
        const passwd* nobody = ::getpwnam("nobody");
        const group* nogroup = ::getgrnam("nogroup");
        if (!nobody || !nogroup) QSKIP("this system has no user nobody or group nogroup");
        const TSaveCase c = SaveCaseNamed(caseName);
        TFaultBench bench;
        const TRecording rec = Record(bench, c);
        QVERIFY2(rec.Error.isEmpty(), qPrintable(rec.Error));
        const QString dir = bench.Lay(c);
        const QByteArray target = QFile::encodeName(dir + u'/' + c.Target);
        // Root runs the save, so a newly created file would belong to root. With the common umask
        // of 022 its mode would be 0644, so 0640 shows whether the mode was carried over too.
        QCOMPARE(::chown(target.constData(), nobody->pw_uid, nogroup->gr_gid), 0);
        QCOMPARE(::chmod(target.constData(), 0640), 0);

        const TRun run = bench.Run(dir, c);
        QCOMPARE(run.Out, u"saved\n"_qs);
        QCOMPARE(ReadAll(dir + u'/' + c.Target), rec.NewBytes);
        struct stat st {};
        QCOMPARE(::stat(target.constData(), &st), 0);
        QCOMPARE(st.st_uid, nobody->pw_uid);
        QCOMPARE(st.st_gid, nogroup->gr_gid);
        // The mask drops the file type bits: 0100640 becomes 0640.
        QCOMPARE(st.st_mode & 07777, mode_t(0640));
    }

    void readOnlyForTheUser_data() {
        QTest::addColumn<QString>("caseName");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QStringList>("asUser");
        // Clearing the supplementary groups matters: left in place, root's groups could still
        // grant access.
        const QStringList nobody = {u"--reuid=nobody"_qs, u"--regid=nogroup"_qs, u"--clear-groups"_qs,
                                    u"--inh-caps=-all"_qs};
        // When uid 0 executes a program, its permitted capabilities are the inheritable set joined
        // with the bounding set. Each capability must therefore leave both sets, or the driver
        // would get it back.
        const QStringList rootWithoutOverride = {u"--inh-caps=-dac_override,-fowner"_qs,
                                                 u"--bounding-set=-dac_override,-fowner"_qs};
        for (const QString& caseName : {u"table 99"_qs, u"list store"_qs})
            for (const QString& what : {u"file"_qs, u"folder"_qs}) {
                QTest::addRow("%s, %s, nobody", qPrintable(caseName), qPrintable(what))
                    << caseName << what << nobody;
                QTest::addRow("%s, %s, root without override", qPrintable(caseName), qPrintable(what))
                    << caseName << what << rootWithoutOverride;
            }
    }
    // The files belong to "nobody"; the file is read-only in a folder anyone may write, or the folder is
    // read-only.
    void readOnlyForTheUser() {
        QFETCH(QString, caseName);
        QFETCH(QString, what);
        QFETCH(QStringList, asUser);
        SKIP_UNLESS_ROOT("running the save as another user");
        const QString setpriv = Tool(u"setpriv"_qs);
        // Missing root rights skip the test, but a missing tool fails it, so an incomplete
        // installation does not pass unnoticed.
        if (setpriv.isEmpty()) QFAIL(qPrintable(u"setpriv is missing; "_qs + InstallHint()));
        const passwd* nobody = ::getpwnam("nobody");
        const group* nogroup = ::getgrnam("nogroup");
        if (!nobody || !nogroup) QSKIP("this system has no user nobody or group nogroup");

        const TSaveCase c = SaveCaseNamed(caseName);
        TFaultBench bench;
        const TRecording rec = Record(bench, c);
        QVERIFY2(rec.Error.isEmpty(), qPrintable(rec.Error));
        const QString dir = bench.Lay(c);
        const QByteArray folder = QFile::encodeName(dir), target = QFile::encodeName(dir + u'/' + c.Target);
        for (const QString& name : QDir(dir).entryList(QDir::Files))
            QCOMPARE(
                ::chown(QFile::encodeName(dir + u'/' + name).constData(), nobody->pw_uid, nogroup->gr_gid),
                0);
        QCOMPARE(::chown(folder.constData(), nobody->pw_uid, nogroup->gr_gid), 0);
        const bool file = what == u"file";
        // Replacing a file by rename needs write permission on the folder, not on the file. With
        // 0777 and 0444 the kernel would therefore allow the replacement, yet the test demands a
        // refusal. With 0555 no new file can be created beside the target, although the target
        // itself is writable by its owner.
        QCOMPARE(::chmod(folder.constData(), file ? 0777 : 0555), 0);
        QCOMPARE(::chmod(target.constData(), file ? 0444 : 0644), 0);

        // The driver is started through setpriv, so only the driver loses its rights; the test
        // stays root and can still change modes afterwards.
        const QStringList wrapper = QStringList{setpriv} + asUser;
        const TRun run = bench.Run(dir, c, wrapper);
        const QString where = Where(c, u"read-only "_qs + what);
        const QString verdict = Verdict(c, dir, run, rec.NewBytes, false);
        QVERIFY2(verdict.isEmpty(), qPrintable(where + verdict));
        QVERIFY2(run.Out.startsWith(u"failed: "), qPrintable(where + run.Describe()));

        // Writable for either user: root without its override is "other" to nobody's files.
        QCOMPARE(::chmod(folder.constData(), 0777), 0);
        QCOMPARE(::chmod(target.constData(), 0666), 0);
        // The same wrapper again: a retry as full root would pass whatever the modes are.
        const QString retry = RetryVerdict(bench, c, dir, rec.NewBytes, wrapper);
        QVERIFY2(retry.isEmpty(), qPrintable(where + retry));
    }
};

// The guiless main creates a QCoreApplication, so no display is needed. The moc include after it
// is required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestSaveLimits)
#include "tst_savelimits.moc"
