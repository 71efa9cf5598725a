// The list of text lines: index errors, the three line ends, exact bytes on save, and failed saves.
#include "Cp1251.h"
#include "FileSizeLimit.h"
#include "TestFiles.h"
#include "TextLines.h"
#include "VelmoError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TestTextLines : public QObject {
    Q_OBJECT
private slots:
    void indexOutOfBounds_data() {
        QTest::addColumn<int>("index");
        QTest::newRow("past the end") << 2;
        QTest::newRow("negative") << -1;
    }
    void indexOutOfBounds() {
        QFETCH(int, index);
        TTextLines lines;
        lines.Append("a");
        lines.Append("b");
        for (auto op : {0, 1, 2}) {
            try {
                if (op == 0) lines.Get(index);
                if (op == 1) lines.Put(index, "x");
                if (op == 2) lines.Delete(index);
                QFAIL("no error for a bad index");
            } catch (const TVelmoError& e) {
                QCOMPARE(e.Message(), QStringLiteral("List index out of bounds (%1)").arg(index));
            }
        }
        QCOMPARE(lines.Lines(), QStringList({"a", "b"}));
    }

    void editing() {
        TTextLines lines;
        lines.Append("a");
        lines.Append("b");
        lines.Append("c");
        lines.Put(1, "B");
        lines.Delete(0);
        QCOMPARE(lines.Lines(), QStringList({"B", "c"}));
        lines.Clear();
        QCOMPARE(lines.Count(), 0);
    }

    void lineEnds_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CRLF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("LF") << QByteArray("a\nb\n") << QStringList{"a", "b"};
        QTest::newRow("CR") << QByteArray("a\rb\r") << QStringList{"a", "b"};
        QTest::newRow("mixed, no end on last") << QByteArray("a\r\n\nb\rc") << QStringList{"a", "", "b", "c"};
        QTest::newRow("LF CR is two ends") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        QTest::newRow("one line end") << QByteArray("\r\n") << QStringList{""};
        QTest::newRow("TABs kept") << QByteArray("07\t\xe4\xee\xd1\xca\xe0\t\r\n")
                                   << QStringList{u"07\tдоСКа\t"_qs};
    }
    void lineEnds() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QTemporaryDir dir;
        const QString path = dir.filePath("t.txt");
        QVERIFY(WriteBytes(path, bytes));
        TTextLines list;
        list.Append("stale");
        list.LoadFromFile(path);
        QCOMPARE(list.Lines(), lines);
    }

    void saveWritesCrlfAfterEveryLine() {
        QTemporaryDir dir;
        const QString path = dir.filePath("t.txt");
        TTextLines list;
        list.Append(u"07\tдоСКа\t"_qs);
        list.Append(QString());
        list.Append(u"Ё"_qs);
        list.SaveToFile(path);
        QCOMPARE(ReadBytes(path), QByteArray("07\t\xe4\xee\xd1\xca\xe0\t\r\n\r\n\xa8\r\n"));
        TTextLines empty;
        empty.SaveToFile(path);
        QCOMPARE(ReadBytes(path), QByteArray());
    }

    void canonicalFileRoundTripsByteForByte() {
        QByteArray bytes;
        for (int b = 0; b < 256; ++b)
            if (b != '\r' && b != '\n') bytes.append(char(b));
        bytes += "\r\n\r\nlast\r\n";
        QTemporaryDir dir;
        const QString path = dir.filePath("t.txt");
        QVERIFY(WriteBytes(path, bytes));
        TTextLines list;
        list.LoadFromFile(path);
        list.SaveToFile(path);
        QCOMPARE(ReadBytes(path), bytes);
    }

    void unencodableLineIsNotSaved() {
        QTemporaryDir dir;
        const QString path = dir.filePath("t.txt");
        QVERIFY(WriteBytes(path, "old\r\n"));
        TTextLines list;
        list.Append(u"кот 🐈"_qs);
        QVERIFY_THROWS_EXCEPTION(TVelmoError, list.SaveToFile(path));
        QCOMPARE(ReadBytes(path), QByteArray("old\r\n"));
    }

    void failedSaveLeavesOldFileIntact() {
        // A file-size limit makes the kernel refuse the write part-way, as a full disk would.
        QTemporaryDir dir;
        const QString path = dir.filePath("t.txt");
        const QByteArray old = "old content\r\n";
        QVERIFY(WriteBytes(path, old));
        TTextLines list;
        for (int i = 0; i < 2000; ++i)
            list.Append(QStringLiteral("line %1").arg(i));

        bool threw = false;
        QString message;
        try {
            const TFileSizeLimit limit(4096);
            list.SaveToFile(path);
        } catch (const TVelmoError& e) {
            threw = true;
            message = e.Message();
        }

        QVERIFY(threw);
        QVERIFY2(message.contains("t.txt"), qPrintable(message));
        QCOMPARE(ReadBytes(path), old);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"t.txt"});
        list.SaveToFile(path); // the retry after the fault is gone succeeds
        QVERIFY(ReadBytes(path).startsWith("line 0\r\nline 1\r\n"));
    }

    // A save that must not write over another program's change: what was read (or last written) is
    // compared with the file the moment before it is replaced.
    void saveIfUnchanged_data() {
        QTest::addColumn<QString>("outside");
        QTest::addColumn<int>("check"); // -1: saved
        QTest::newRow("nothing") << "" << -1;
        QTest::newRow("our own earlier save") << "own save" << -1;
        QTest::newRow("touched only") << "touch" << -1;
        QTest::newRow("same bytes, new file") << "same bytes" << -1;
        QTest::newRow("a line added") << "append" << int(TFileCheck::Changed);
        QTest::newRow("same size, other bytes") << "same size" << int(TFileCheck::Changed);
        QTest::newRow("same size, other bytes, time put back")
            << "same size, old time" << int(TFileCheck::Changed);
        QTest::newRow("deleted") << "delete" << int(TFileCheck::Gone);
        QTest::newRow("missing when read, created since")
            << "missing then created" << int(TFileCheck::Changed);
    }
    void saveIfUnchanged() {
        QFETCH(QString, outside);
        QFETCH(int, check);
        QTemporaryDir dir;
        const QString path = dir.filePath("t.txt");
        TTextLines list;
        if (outside == "missing then created") {
            list.LoadMissingFile(path);
        } else {
            QVERIFY(WriteBytes(path, "one\r\ntwo\r\n"));
            list.LoadFromFile(path);
        }
        list.Append("mine");
        if (outside == "own save") list.SaveToFile(path, TTextLines::TOverwrite::IfUnchanged);
        if (outside == "touch") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(
                file.setFileTime(QDateTime::currentDateTime().addSecs(7), QFileDevice::FileModificationTime));
        }
        if (outside == "same bytes") {
            QVERIFY(WriteBytes(dir.filePath("new"), "one\r\ntwo\r\n"));
            QVERIFY(QFile::remove(path) && QFile::rename(dir.filePath("new"), path));
        }
        if (outside == "append") QVERIFY(WriteBytes(path, "one\r\ntwo\r\nthree\r\n"));
        if (outside.startsWith("same size")) {
            const QDateTime written = QFileInfo(path).lastModified();
            QVERIFY(WriteBytes(path, "one\r\nTWO\r\n"));
            // As a copy that keeps the time does: only the change time tells.
            QFile file(path);
            if (outside.endsWith("old time"))
                QVERIFY(file.open(QIODevice::ReadWrite) &&
                        file.setFileTime(written, QFileDevice::FileModificationTime));
        }
        if (outside == "delete") QVERIFY(QFile::remove(path));
        if (outside == "missing then created") QVERIFY(WriteBytes(path, "theirs\r\n"));
        const QByteArray before = ReadBytes(path);

        int got = -1;
        try {
            list.SaveToFile(path, TTextLines::TOverwrite::IfUnchanged);
        } catch (const TFileChanged& changed) {
            got = int(changed.What());
            QVERIFY2(changed.Message().contains("t.txt"), qPrintable(changed.Message()));
        }
        QCOMPARE(got, check);
        QCOMPARE(ReadBytes(path), check < 0 ? QByteArray("one\r\ntwo\r\nmine\r\n") : before);
        // No temporary file is left either way.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), outside == "delete" ? 0 : 1);
        // Always writes whatever the file holds.
        list.SaveToFile(path);
        QCOMPARE(ReadBytes(path), outside == "missing then created" ? QByteArray("mine\r\n")
                                                                    : QByteArray("one\r\ntwo\r\nmine\r\n"));
    }

    // Reading again the file the list last read, by the path the list itself holds.
    void readingAgainByItsOwnPath() {
        QTemporaryDir dir;
        const QString path = dir.filePath("t.txt");
        QVERIFY(WriteBytes(path, "one\r\n"));
        TTextLines list;
        list.LoadFromFile(path);
        QVERIFY(WriteBytes(path, "one\r\ntwo\r\n"));
        list.LoadFromFile(list.StampPath());
        QCOMPARE(list.Lines(), (QStringList{"one", "two"}));
        QCOMPARE(list.StampPath(), path);
    }

    void missingFileFailsAndLeavesListEmpty() {
        TTextLines list;
        list.Append("x");
        QVERIFY_THROWS_EXCEPTION(TVelmoError, list.LoadFromFile("/nonexistent/folder/t.txt"));
        QCOMPARE(list.Count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestTextLines)
#include "tst_textlines.moc"
