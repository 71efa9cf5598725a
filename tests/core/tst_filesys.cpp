// File helpers: reading refuses special files, creating never truncates, renaming never replaces,
// saving goes through a link, listing shows plain list files only.
#include "FileSizeLimit.h"
#include "FileSys.h"
#include "TestFiles.h"
#include "VelmoError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

// The tests work on real files in one temporary folder, which QTemporaryDir deletes at the end.
// They share it, so each relies on init() having emptied it.
class TestFileSys : public QObject {
    Q_OBJECT
    QTemporaryDir FDir;
    QString P(const QString& name) const { return FDir.filePath(name); }

private slots:
    // QtTest calls init() before every test and every data row, so names such as x.lst can be
    // reused. removeRecursively() deletes the folder itself as well, hence the mkpath() that puts
    // it back under the same path.
    void init() {
        QDir(FDir.path()).removeRecursively();
        QDir().mkpath(FDir.path());
    }

    void readingRefusesWhatIsNotAPlainFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << "folder";
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("link to fifo") << "linkfifo";
        QTest::newRow("dangling link") << "dangling";
        QTest::newRow("missing") << "missing";
    }
    // Each kind builds a different object under the same name; "missing" builds nothing. The name
    // ends in .lst so that the listing check at the end can only pass because of what the object
    // is, not because of its extension.
    void readingRefusesWhatIsNotAPlainFile() {
        QFETCH(QString, kind);
        const QString path = P("x.lst");
        if (kind == "folder") QDir().mkdir(path);
        if (kind == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        if (kind == "linkfifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(P("f")).constData(), 0644), 0);
            QVERIFY(QFile::link(P("f"), path));
        }
        if (kind == "dangling") QVERIFY(QFile::link(P("nowhere"), path));
        // Must fail at once, never wait for a writer on the FIFO.
        QVERIFY_THROWS_EXCEPTION(TVelmoError, ReadWholeFile(path));
        QVERIFY(!ListFiles(FDir.path(), ".lst").contains("x.lst"));
    }

    void readingFollowsALinkToAFile() {
        QVERIFY(WriteBytes(P("real"), "abc"));
        QVERIFY(QFile::link(P("real"), P("l.lst")));
        QCOMPARE(ReadWholeFile(P("l.lst")), QByteArray("abc"));
        QCOMPARE(ListFiles(FDir.path(), ".lst"), QStringList{"l.lst"});
    }

    // A save that renamed its new file over the link would leave a plain file at l.lst and "old"
    // in the target. The two checks catch both effects.
    void savingThroughALinkKeepsTheLink() {
        QVERIFY(WriteBytes(P("real"), "old"));
        QVERIFY(QFile::link(P("real"), P("l.lst")));
        SaveFileAtomic(P("l.lst"), "new");
        QVERIFY(QFileInfo(P("l.lst")).isSymLink());
        QCOMPARE(ReadBytes(P("real")), QByteArray("new"));
    }

    void savingNeverReplacesAFolder() {
        QDir().mkdir(P("t.txt"));
        QVERIFY_THROWS_EXCEPTION(TVelmoError, SaveFileAtomic(P("t.txt"), "x"));
        QVERIFY(QFileInfo(P("t.txt")).isDir());
        // Hidden entries are included so that a temporary file left behind by the failed save
        // would show up, even with a leading dot.
        QCOMPARE(QDir(FDir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"t.txt"});
    }

    void savingKeepsThePermissions() {
        QVERIFY(WriteBytes(P("t.txt"), "old"));
        ::chmod(QFile::encodeName(P("t.txt")).constData(), 0640);
        SaveFileAtomic(P("t.txt"), "new");
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(P("t.txt")).constData(), &st), 0);
        // The mask drops the file type bits that st_mode also carries. A save that puts a new file
        // in place of the old one has to carry 0640 over to it.
        QCOMPARE(st.st_mode & 0777, mode_t(0640));
    }

    void savingByBareNameUsesTheCurrentFolder() {
        const QString old = QDir::currentPath();
        QDir::setCurrent(FDir.path());
        SaveFileAtomic("99.txt", "x");
        // Restored before the check, because a failing QCOMPARE leaves the function at once and
        // later tests would run in the wrong folder.
        QDir::setCurrent(old);
        QCOMPARE(ReadBytes(P("99.txt")), QByteArray("x"));
    }

    // Whatever name a file can be created under, a save of it works and leaves only the file.
    void savingFilesWithTheLongestNames_data() {
        // The limit is 255 bytes. A temporary name like the one in the listing test adds a dot,
        // ".velmo-" and six characters, 14 bytes in all: 241 + 14 = 255 still fits, 242 + 14 = 256
        // does not. Each Cyrillic letter takes two bytes in UTF-8, so 127 of them make 254.
        QTest::addColumn<QString>("name");
        QTest::newRow("255 bytes") << QString(255, u'a');
        QTest::newRow("241 bytes, the longest with the name in the temporary file") << QString(241, u'a');
        QTest::newRow("242 bytes") << QString(242, u'a');
        QTest::newRow("254 bytes of Cyrillic") << QString(127, u'ж');
    }
    void savingFilesWithTheLongestNames() {
        QFETCH(QString, name);
        // Creating the file first proves that the file system accepts the name, so a failure after
        // this belongs to the save.
        QCOMPARE(CreateEmptyFile(P(name)), TCreateResult::Created);
        SaveFileAtomic(P(name), "saved");
        QCOMPARE(ReadBytes(P(name)), QByteArray("saved"));
        QCOMPARE(QDir(FDir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{name});
    }

    // A message quotes the system's reason in the program's language, not in English inside a Russian
    // sentence.
    void systemReasonsInRussian_data() {
        QTest::addColumn<int>("err");
        QTest::addColumn<QString>("text");
        QTest::newRow("full disk") << ENOSPC << u"на диске нет места"_qs;
        QTest::newRow("quota") << EDQUOT << u"превышена дисковая квота"_qs;
        QTest::newRow("no permission") << EACCES << u"нет прав доступа"_qs;
        QTest::newRow("not permitted") << EPERM << u"нет прав доступа"_qs;
        QTest::newRow("read-only") << EROFS << u"диск или папка только для чтения"_qs;
        QTest::newRow("not found") << ENOENT << u"нет такого файла или папки"_qs;
        QTest::newRow("input/output") << EIO << u"ошибка ввода-вывода"_qs;
        QTest::newRow("too large") << EFBIG << u"файл слишком велик"_qs;
        QTest::newRow("name too long") << ENAMETOOLONG << u"слишком длинное имя файла"_qs;
        QTest::newRow("a rare one, as the system says it")
            << EXDEV << QString::fromLocal8Bit(std::strerror(EXDEV));
    }
    void systemReasonsInRussian() {
        QFETCH(int, err);
        QFETCH(QString, text);
        QCOMPARE(SystemErrorText(err), text);
    }
    void aFailedSaveGivesItsReasonInRussian() {
        const QString path = P("99.txt");
        QVERIFY(WriteBytes(path, "old"));
        try {
            // 64 bytes against a limit of 2 make the write fail midway. The object lives in the
            // try block and is destroyed before the handler and the final read run.
            TFileSizeLimit limit(2);
            SaveFileAtomic(path, QByteArray(64, 'x'));
            QFAIL("the save went through");
        } catch (const TVelmoError& error) {
            QVERIFY2(error.Message().endsWith(u": файл слишком велик"_qs), qPrintable(error.Message()));
        }
        QCOMPARE(ReadBytes(path), QByteArray("old"));
    }

    void creatingNeverTruncates() {
        QCOMPARE(CreateEmptyFile(P("a.lst")), TCreateResult::Created);
        QCOMPARE(ReadBytes(P("a.lst")), QByteArray());
        QVERIFY(WriteBytes(P("a.lst"), "record\r\n"));
        QCOMPARE(CreateEmptyFile(P("a.lst")), TCreateResult::AlreadyExists);
        QCOMPARE(ReadBytes(P("a.lst")), QByteArray("record\r\n"));
        // A folder holding the name counts as AlreadyExists, not as an error; the exception is for
        // a path that cannot be created, such as one whose parent folder is missing.
        QDir().mkdir(P("d.lst"));
        QCOMPARE(CreateEmptyFile(P("d.lst")), TCreateResult::AlreadyExists);
        QVERIFY_THROWS_EXCEPTION(TVelmoError, CreateEmptyFile(P("no/such/folder.lst")));
    }

    void renamingNeverReplaces() {
        QVERIFY(WriteBytes(P("a.lst"), "A"));
        QVERIFY(WriteBytes(P("b.lst"), "B"));
        // A taken target and, further down, a missing source are both reported as false rather
        // than by an exception. After a refusal both files must keep their contents.
        QVERIFY(!RenameNoReplace(P("a.lst"), P("b.lst")));
        QCOMPARE(ReadBytes(P("a.lst")), QByteArray("A"));
        QCOMPARE(ReadBytes(P("b.lst")), QByteArray("B"));
        QVERIFY(RenameNoReplace(P("a.lst"), P("c.lst")));
        QCOMPARE(ReadBytes(P("c.lst")), QByteArray("A"));
        QVERIFY(!QFile::exists(P("a.lst")));
        QVERIFY(!RenameNoReplace(P("missing.lst"), P("d.lst")));
    }

    void removingNeverTakesAFolder() {
        QDir().mkdir(P("d.lst"));
        // Three outcomes are told apart: an exception for a folder, false for a name that does not
        // exist, true for a file that was removed.
        QVERIFY_THROWS_EXCEPTION(TVelmoError, (void)RemoveFile(P("d.lst")));
        QVERIFY(QFileInfo(P("d.lst")).isDir());
        QVERIFY(!RemoveFile(P("gone.lst")));
        QVERIFY(WriteBytes(P("f.lst"), ""));
        QVERIFY(RemoveFile(P("f.lst")));
        QVERIFY(!QFile::exists(P("f.lst")));
    }

    void plainFileNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("Cyrillic") << u"Работа.lst"_qs << true;
        QTest::newRow("spaces kept") << u" a b .lst"_qs << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("slash") << "../x.lst" << false;
        // Built by concatenation because a C string literal would end at the NUL and leave just
        // "a", which is a plain name.
        QTest::newRow("NUL") << QString("a") + QChar(0) + "b" << false;
        QTest::newRow("255 bytes") << QString(255, u'a') << true;
        QTest::newRow("256 bytes") << QString(256, u'a') << false;
        QTest::newRow("128 Cyrillic = 256 bytes") << QString(128, u'ж') << false;
    }
    void plainFileNames() {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(IsPlainFileName(name), plain);
    }

    void listingShowsPlainListFilesSortedWithoutCase() {
        // Of these only b.lst and A.lst may be listed: c.txt has another extension, and the other
        // two begin with a dot.
        for (const char* name : {"b.lst", "A.lst", "c.txt", ".hidden.lst", ".a.lst.velmo-Ab12Cd"})
            QVERIFY(WriteBytes(P(name), ""));
        QVERIFY(WriteBytes(P(u"Яблоко.lst"_qs), ""));
        QVERIFY(WriteBytes(P(u"арбуз.lst"_qs), ""));
        QDir().mkdir(P("folder.lst"));
        // The Cyrillic pair is what proves that case is ignored: by bare code points the capital Я
        // (U+042F) would sort before the small а (U+0430).
        QCOMPARE(ListFiles(FDir.path(), ".lst"),
                 (QStringList{"A.lst", "b.lst", u"арбуз.lst"_qs, u"Яблоко.lst"_qs}));
    }

    void fileExistsMeansNotAFolder() {
        QVERIFY(!FileExists(P("99.txt")));
        QDir().mkdir(P("99.txt"));
        QVERIFY(!FileExists(P("99.txt")));
        QVERIFY(WriteBytes(P("999.txt"), ""));
        QVERIFY(FileExists(P("999.txt")));
    }
};

// Starts a QCoreApplication only, so these tests need no display.
QTEST_GUILESS_MAIN(TestFileSys)
#include "tst_filesys.moc"
