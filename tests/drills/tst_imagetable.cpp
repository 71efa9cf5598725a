// The image-table files: loading the table in use and writing it back.
#include "ImageDrill.h"
#include "TestFiles.h"
#include "VelmoError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Ties each table size to its file name, for the three tests that run once per size.
void AddSizes() {
    QTest::addColumn<bool>("twoDigit");
    QTest::addColumn<QString>("file");
    QTest::newRow("00-99") << true << u"99.txt"_qs;
    QTest::newRow("000-999") << false << u"999.txt"_qs;
}

} // namespace

class TestImageTable : public QObject {
    Q_OBJECT
private slots:
    void loadReadsTheFileOfItsSize_data() { AddSizes(); }
    void loadReadsTheFileOfItsSize() {
        QFETCH(bool, twoDigit);
        QFETCH(QString, file);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // "до" in code page 1251, and the other table's file beside it.
        QVERIFY(WriteBytes(dir.filePath(file), "07\t\xE4\xEE\xD1\xCA\xE0\t\r\n08\t\r\n"));
        // The neighbour holds other text, so reading the wrong size's file would show in the
        // comparison.
        QVERIFY(WriteBytes(dir.filePath(twoDigit ? u"999.txt"_qs : u"99.txt"_qs), "other\r\n"));
        TTextLines table;
        // A line already in the table shows whether loading replaces the contents or adds to them.
        table.Append(u"stale"_qs);
        LoadImageTableFile(table, dir.path(), twoDigit);
        // Line ends are dropped, tabs and letter case stay, and the final CR LF does not make an
        // extra empty line.
        QCOMPARE(table.Lines(), QStringList({u"07\tдоСКа\t"_qs, u"08\t"_qs}));
    }

    void missingFileLeavesTheTableEmpty_data() { AddSizes(); }
    void missingFileLeavesTheTableEmpty() {
        QFETCH(bool, twoDigit);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        TTextLines table;
        // With no file to read, the old line must still go, or one table's lines would linger
        // under another's size.
        table.Append(u"stale"_qs);
        LoadImageTableFile(table, dir.path(), twoDigit);
        QCOMPARE(table.Count(), 0);
    }

    // A folder called 99.txt must count as no table, without an exception. The empty 999.txt must
    // give no lines at all, not a single empty one.
    void folderOfThatNameIsNoTable() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkdir(u"99.txt"_qs));
        QVERIFY(WriteBytes(dir.filePath(u"999.txt"_qs), ""));
        TTextLines table;
        LoadImageTableFile(table, dir.path(), true);
        QCOMPARE(table.Count(), 0);
        LoadImageTableFile(table, dir.path(), false);
        QCOMPARE(table.Count(), 0);
    }

    void saveWritesEveryLineWithCrLf_data() { AddSizes(); }
    void saveWritesEveryLineWithCrLf() {
        QFETCH(bool, twoDigit);
        QFETCH(QString, file);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(WriteBytes(dir.filePath(file), "old\r\n"));
        TTextLines table;
        table.Append(u"07\tдоСКа\t"_qs);
        // A line with nothing but tabs is still a line: it has to be written, and to come back on
        // loading.
        table.Append(u"\t\t"_qs);
        SaveImageTableFile(table, dir.path(), twoDigit);
        QCOMPARE(ReadBytes(dir.filePath(file)), QByteArray("07\t\xE4\xEE\xD1\xCA\xE0\t\r\n\t\t\r\n"));
        TTextLines back;
        LoadImageTableFile(back, dir.path(), twoDigit);
        QCOMPARE(back.Lines(), table.Lines());
    }

    // α has no place in code page 1251, so the text cannot be written. The save must throw and
    // leave the old file whole, or a failed save would cost the learner the table already on disk.
    void unsavableTextFailsAndKeepsTheFile() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(WriteBytes(dir.filePath(u"99.txt"_qs), "old\r\n"));
        TTextLines table;
        table.Append(u"07\tα\t"_qs);
        QVERIFY_THROWS_EXCEPTION(TVelmoError, SaveImageTableFile(table, dir.path(), true));
        QCOMPARE(ReadBytes(dir.filePath(u"99.txt"_qs)), QByteArray("old\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestImageTable)
#include "tst_imagetable.moc"
