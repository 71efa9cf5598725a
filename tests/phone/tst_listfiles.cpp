// List files in the working folder: creating never loses records, renaming never replaces, a typed name
// never reaches outside the folder, and the chooser lists plain list files only.
#include "ListFiles.h"
#include "TestFiles.h"
#include "VelmoError.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class TestListFiles : public QObject {
    Q_OBJECT
    QTemporaryDir FRoot;
    // The working folder lies one level down, so that a name escaping it would land in FRoot.
    QString FWork;
    QString W(const QString& name) const { return FWork + u'/' + name; }

private slots:
    void init() {
        QDir(FRoot.path()).removeRecursively();
        FWork = FRoot.filePath("work");
        QVERIFY(QDir().mkpath(FWork));
    }

    void listPathJoinsWithOneSeparator() {
        QCOMPARE(ListPath("/w", "a.lst"), "/w/a.lst");
        QCOMPARE(ListPath("/w/", "a.lst"), "/w/a.lst");
    }

    void createList_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("Cyrillic") << u"Работа"_qs << u"Работа.lst"_qs;
        QTest::newRow("blanks kept") << u" Дом "_qs << u" Дом .lst"_qs;
        QTest::newRow("typed extension kept") << u"Работа.lst"_qs << u"Работа.lst.lst"_qs;
        QTest::newRow("dot inside") << "a.b"
                                    << "a.b.lst";
        QTest::newRow("255 bytes with extension") << QString(251, u'a') << QString(251, u'a') + ".lst";
        QTest::newRow("backslash is no separator here") << "a\\b"
                                                        << "a\\b.lst";
    }
    void createList() {
        QFETCH(QString, typed);
        QFETCH(QString, fileName);
        QCOMPARE(CreateList(FWork, typed), TCreateList::Created);
        QCOMPARE(QDir(FWork).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{fileName});
        QCOMPARE(ReadBytes(W(fileName)), QByteArray());
        QCOMPARE(ListListFiles(FWork), QStringList{fileName});
    }

    void creatingAnExistingListKeepsItsRecords() {
        const QByteArray records = FileBytes({u"Сосед\t123\tкухня\tчайник"_qs, u"\t\tспальня\t"_qs});
        QVERIFY(WriteBytes(W(u"Работа.lst"_qs), records));
        const QStringList before = FolderSnapshot(FRoot.path());
        QCOMPARE(CreateList(FWork, u"Работа"_qs), TCreateList::AlreadyExists);
        QCOMPARE(ReadBytes(W(u"Работа.lst"_qs)), records);
        QCOMPARE(FolderSnapshot(FRoot.path()), before);
    }

    void refusedNames_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << QString();
        QTest::newRow("dot") << ".";
        QTest::newRow("dot dot") << "..";
        QTest::newRow("slash") << "a/b";
        QTest::newRow("parent folder") << "../x";
        QTest::newRow("absolute") << "/tmp/x";
        QTest::newRow("NUL") << QString("a") + QChar(0) + "b";
        QTest::newRow("TAB") << "tab\there";
        QTest::newRow("line feed") << "a\nb";
        QTest::newRow("carriage return") << "a\r";
        QTest::newRow("escape") << "\x1b";
        QTest::newRow("leading dot") << ".x";
        QTest::newRow("260 characters") << QString(260, u'a');
        QTest::newRow("252 characters with extension") << QString(252, u'a');
        QTest::newRow("126 Cyrillic = 256 bytes") << QString(126, u'ж');
    }
    void refusedNames() {
        QFETCH(QString, typed);
        QVERIFY(WriteBytes(W("old.lst"), "x\r\n"));
        const QStringList before = FolderSnapshot(FRoot.path());

        QString created, renamed;
        try {
            CreateList(FWork, typed);
        } catch (const TVelmoError& e) {
            created = e.Message();
        }
        try {
            (void)RenameList(FWork, "old.lst", typed);
        } catch (const TVelmoError& e) {
            renamed = e.Message();
        }
        // A message for the user, in the program's language.
        QVERIFY2(created.contains(QRegularExpression(u"[А-Яа-я]"_qs)), qPrintable(created));
        QCOMPARE(renamed, created);
        QVERIFY_THROWS_EXCEPTION(TVelmoError, CheckListName(typed));
        QCOMPARE(FolderSnapshot(FRoot.path()), before);
    }

    void renameOntoAnExistingListChangesNothing() {
        QVERIFY(WriteBytes(W("a.lst"), "A\r\n"));
        QVERIFY(WriteBytes(W("b.lst"), "B\r\n"));
        const QStringList before = FolderSnapshot(FRoot.path());
        QVERIFY(!RenameList(FWork, "a.lst", "b"));
        QVERIFY(!RenameList(FWork, "a.lst", "a"));
        QCOMPARE(FolderSnapshot(FRoot.path()), before);
    }

    void renameToAFreshName() {
        QVERIFY(WriteBytes(W("a.lst"), "A\r\n"));
        QVERIFY(RenameList(FWork, "a.lst", u"Новый.lst"_qs));
        QCOMPARE(ListListFiles(FWork), QStringList{u"Новый.lst.lst"_qs});
        QCOMPARE(ReadBytes(W(u"Новый.lst.lst"_qs)), QByteArray("A\r\n"));
    }

    void renameOfAMissingListFailsSilently() {
        QVERIFY(!RenameList(FWork, "gone.lst", "new"));
        QCOMPARE(FolderSnapshot(FRoot.path()), QStringList{"work/"});
    }

    void deleteList() {
        QVERIFY(WriteBytes(W("a.lst"), "A\r\n"));
        QVERIFY(WriteBytes(W("b.lst"), "B\r\n"));
        QVERIFY(DeleteList(FWork, "a.lst"));
        QCOMPARE(ListListFiles(FWork), QStringList{"b.lst"});
        QVERIFY(!DeleteList(FWork, "a.lst"));
        // A folder under a list's name is refused with its reason, not taken for a list already gone.
        QVERIFY(QDir().mkdir(W("d.lst")));
        QVERIFY_THROWS_EXCEPTION(TVelmoError, (void)DeleteList(FWork, "d.lst"));
        QVERIFY(QFileInfo(W("d.lst")).isDir());
        QCOMPARE(ReadBytes(W("b.lst")), QByteArray("B\r\n"));
    }

    void listingShowsPlainListFilesWithoutCase() {
        for (const QString& name : {u"b.lst"_qs, u"A.lst"_qs, u"Яблоко.lst"_qs, u"арбуз.lst"_qs,
                                    u".hidden.lst"_qs, u"c.txt"_qs, u"lst"_qs, u"a.lst.bak"_qs})
            QVERIFY(WriteBytes(W(name), ""));
        QVERIFY(QDir().mkdir(W("folder.lst")));
        QVERIFY(QFile::link(W("nowhere"), W("dangling.lst")));
        QCOMPARE(::mkfifo(QFile::encodeName(W("pipe.lst")).constData(), 0644), 0);
        QVERIFY(QFile::link(W("b.lst"), W("link.lst")));
        QCOMPARE(ListListFiles(FWork),
                 (QStringList{"A.lst", "b.lst", "link.lst", u"арбуз.lst"_qs, u"Яблоко.lst"_qs}));
        // A folder that cannot be read is not one without lists.
        QVERIFY_THROWS_EXCEPTION(TVelmoError, ListListFiles(FRoot.filePath("missing")));
    }
};

QTEST_GUILESS_MAIN(TestListFiles)
#include "tst_listfiles.moc"
