// The record state machine against a real list file: what each command leaves in memory and, byte for
// byte, on disk.
#include "FileSys.h"
#include "PhoneBook.h"
#include "PhoneRecord.h"
#include "TestFiles.h"
#include "VelmoError.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <optional>

namespace {

const QStringList kFive = {
    u"Сосед\t(000) 123-45-67\tкухня\tчайник"_qs,
    u"Врач\t8-912-345-6789\tприхожая\tшприц"_qs,
    u"\t\tспальня\t"_qs,
    u"Такси\t1234567\tбалкон\tшашка\tлишнее"_qs,
    u"Почта\t12 3\tванная\tконверт"_qs,
};

QStringList LinesOf(const TPhoneBook& book) {
    return book.FPhoneList.Lines();
}

} // namespace

class TestPhoneBook : public QObject {
    Q_OBJECT
    QTemporaryDir FDir;
    QString FPath;

    // A list file with `lines`, opened; the file ends with CR LF like every file the program saves.
    void Open(TPhoneBook& book, const QStringList& lines) {
        QVERIFY(WriteBytes(FPath, FileBytes(lines)));
        book.OpenList(FPath);
        QVERIFY(book.IsLoaded());
        QCOMPARE(LinesOf(book), lines);
    }

private slots:
    void init() {
        QDir(FDir.path()).removeRecursively();
        QDir().mkpath(FDir.path());
        FPath = FDir.filePath(u"Работа.lst"_qs);
    }

    void newRecordWithoutLociThenBack() {
        TPhoneBook book;
        Open(book, kFive);
        const QByteArray original = ReadBytes(FPath);

        book.AddPendingRecord();
        QCOMPARE(book.FRecIndex, 5);
        QCOMPARE(CounterText(book.FRecIndex, book.FPhoneList.Count()), u"6 из 6"_qs);
        QCOMPARE(book.FPhoneList.Get(5), QString());
        QVERIFY(book.FPendingNew);
        QVERIFY(book.CanGoBack());
        QVERIFY(!book.CanGoForward());

        QCOMPARE(book.StoreRecord(5, "Nobody", "1", " \t ", "x"), TPhoneBook::TStore::EmptyLoci);
        QVERIFY(book.FPendingNew);
        QCOMPARE(LinesOf(book), kFive + QStringList{""});
        QCOMPARE(ReadBytes(FPath), original);

        book.Step(-1);
        QVERIFY(!book.FPendingNew);
        QCOMPARE(book.FRecIndex, 4);
        QCOMPARE(CounterText(book.FRecIndex, book.FPhoneList.Count()), u"5 из 5"_qs);
        QCOMPARE(LinesOf(book), kFive);
        QVERIFY(!book.CanGoForward());
        QCOMPARE(ReadBytes(FPath), original);
    }

    void storeWritesTheLine_data() {
        QTest::addColumn<bool>("pending");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("lines");
        QStringList trimmed = kFive;
        trimmed[1] = u"Иван  Петров\t+7 000\tкухня\tчайник"_qs;
        QTest::newRow("fields trimmed")
            << false << 1 << QStringList{u" Иван  Петров\t"_qs, "+7 000 ", u"\x01кухня"_qs, u"чайник  "_qs}
            << trimmed;
        QStringList fourFields = kFive;
        fourFields[3] = u"Такси\t1234567\tбалкон\tшашка"_qs;
        const TPhoneRecord shown = ReadRecord(kFive[3]);
        QTest::newRow("fifth field lost")
            << false << 3 << QStringList{shown.Subscriber, shown.Number, shown.Loci, shown.Symbol}
            << fourFields;
        QStringList freed = kFive;
        freed[0] = u"\t\tкухня\t"_qs;
        QTest::newRow("freeing one locus") << false << 0 << QStringList{"", "", u" кухня "_qs, ""} << freed;
        QTest::newRow("pending becomes a record")
            << true << 5 << QStringList{u"Новый"_qs, "5", u"чердак"_qs, ""}
            << kFive + QStringList{u"Новый\t5\tчердак\t"_qs};
    }
    void storeWritesTheLine() {
        QFETCH(bool, pending);
        QFETCH(int, index);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, lines);
        TPhoneBook book;
        Open(book, kFive);
        if (pending) book.AddPendingRecord();
        book.FRecIndex = index;
        QCOMPARE(book.StoreRecord(index, fields[0], fields[1], fields[2], fields[3]),
                 TPhoneBook::TStore::Stored);
        QVERIFY(!book.FPendingNew);
        QCOMPARE(book.FRecIndex, index);
        QCOMPARE(LinesOf(book), lines);
        QCOMPARE(ReadBytes(FPath), FileBytes(lines));
    }

    void deleteRecord_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("shown"); // the record shown next, after the step back
        QTest::newRow("first") << kFive << false << 0 << kFive.mid(1) << 0;
        QTest::newRow("middle") << kFive << false << 2 << QStringList{kFive[0], kFive[1], kFive[3], kFive[4]}
                                << 1;
        QTest::newRow("last") << kFive << false << 4 << kFive.first(4) << 3;
        QTest::newRow("pending") << kFive << true << 5 << kFive << 4;
        QTest::newRow("only record") << kFive.first(1) << false << 0 << QStringList() << -1;
    }
    void deleteRecord() {
        QFETCH(QStringList, lines);
        QFETCH(bool, pending);
        QFETCH(int, index);
        QFETCH(QStringList, after);
        QFETCH(int, shown);
        TPhoneBook book;
        Open(book, lines);
        if (pending) book.AddPendingRecord();
        book.FRecIndex = index;
        QCOMPARE(book.DeleteRecord(), TPhoneBook::TStore::Stored);
        QVERIFY(!book.FPendingNew);
        QCOMPARE(LinesOf(book), after);
        QCOMPARE(ReadBytes(FPath), FileBytes(after));
        if (after.isEmpty()) return; // the window goes back to the lists page and shows no record
        book.Step(-1);
        QCOMPARE(book.FRecIndex, shown);
        QCOMPARE(LinesOf(book), after);
    }

    void newRecordTwiceLeavesOneEmptyLine() {
        TPhoneBook book;
        Open(book, kFive);
        book.AddPendingRecord();
        book.AddPendingRecord();
        QCOMPARE(LinesOf(book), kFive + QStringList{""});
        QCOMPARE(book.FRecIndex, 5);
        QVERIFY(book.FPendingNew);
        QCOMPARE(ReadBytes(FPath), FileBytes(kFive));
    }

    void pendingAloneDisablesBothArrows() {
        TPhoneBook book;
        Open(book, {});
        book.AddPendingRecord();
        QCOMPARE(book.FRecIndex, 0);
        QVERIFY(!book.CanGoBack());
        QVERIFY(!book.CanGoForward());
    }

    void stepping_data() {
        QTest::addColumn<bool>("editPage");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        QTest::newRow("view back") << false << false << 3 << -1 << 2 << 5;
        QTest::newRow("view forward") << false << false << 3 << 1 << 4 << 5;
        QTest::newRow("view before the first") << false << false << 0 << -1 << 0 << 5;
        QTest::newRow("view past the last") << false << false << 4 << 1 << 4 << 5;
        QTest::newRow("edit back") << true << false << 1 << -1 << 0 << 5;
        QTest::newRow("edit past the last") << true << false << 4 << 1 << 4 << 5;
        QTest::newRow("edit back from pending") << true << true << 5 << -1 << 4 << 5;
        QTest::newRow("edit forward from pending") << true << true << 5 << 1 << 4 << 5;
    }
    void stepping() {
        QFETCH(bool, editPage);
        QFETCH(bool, pending);
        QFETCH(int, start);
        QFETCH(int, delta);
        QFETCH(int, index);
        QFETCH(int, count);
        TPhoneBook book;
        Open(book, kFive);
        if (pending) book.AddPendingRecord();
        book.FRecIndex = start;
        editPage ? book.Step(delta) : book.StepView(delta);
        QCOMPARE(book.FRecIndex, index);
        QCOMPARE(book.FPhoneList.Count(), count);
        QVERIFY(!book.FPendingNew);
        QCOMPARE(book.CanGoBack(), index != 0);
        QCOMPARE(book.CanGoForward(), index != count - 1);
        QCOMPARE(ReadBytes(FPath), FileBytes(kFive));
    }

    void freeAllLoci_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("freed");
        QTest::newRow("records") << QStringList{u"Сосед\t(000) 123-45-67\t кухня \tчайник"_qs, "a\tb", "",
                                                u"\t\tспальня\t"_qs, "a\tb\tc\td\te"}
                                 << QStringList{u"\t\tкухня\t"_qs, "\t\t\t", "\t\t\t", u"\t\tспальня\t"_qs,
                                                "\t\tc\t"};
        QTest::newRow("empty list") << QStringList() << QStringList();
    }
    void freeAllLoci() {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, freed);
        TPhoneBook book;
        Open(book, lines);
        QCOMPARE(book.FreeAllLoci(), TPhoneBook::TStore::Stored);
        QCOMPARE(LinesOf(book), freed);
        QCOMPARE(ReadBytes(FPath), FileBytes(freed));
    }

    // A save that fails throws, leaves the disk as it was, and leaves memory as the command left it.
    // The imported records go after the last one, in one save; a record being added is given up first.
    void appendRecords_data() {
        QTest::addColumn<bool>("pending");
        QTest::newRow("nothing pending") << false;
        QTest::newRow("a record pending") << true;
    }
    void appendRecords() {
        QFETCH(bool, pending);
        TPhoneBook book;
        Open(book, kFive);
        if (pending) book.AddPendingRecord();
        const QStringList added = {u"Сестра\t+7 916 000-00-01\t\t"_qs, u"Брат\t8 (495) 000-00-02\t\t"_qs};
        QCOMPARE(book.AppendRecords(added), TPhoneBook::TStore::Stored);
        QCOMPARE(ReadBytes(FPath), FileBytes(kFive + added));
        QCOMPARE(LinesOf(book), kFive + added);
        QVERIFY(!book.FPendingNew);
    }

    void failedSave_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("command");
        for (const char* fault : {"write fails", "character outside the code page", "path is a folder"})
            for (const char* command : {"store", "store pending", "delete", "delete pending", "free loci",
                                        "append", "append pending"})
                QTest::addRow("%s, %s", fault, command) << fault << command;
    }
    void failedSave() {
        QFETCH(QString, fault);
        QFETCH(QString, command);
        TPhoneBook book;
        Open(book, kFive);
        QStringList lines = kFive;
        if (fault == "character outside the code page") {
            // Only a line that is not replaced or deleted below can carry it.
            lines[2] = u"\t\tспальня\u4E2D\t"_qs;
            book.FPhoneList.Put(2, lines[2]);
        }
        const bool pending = command.endsWith("pending");
        if (pending) {
            book.AddPendingRecord();
            lines.append(QString());
        }
        book.FRecIndex = pending ? 5 : 0;
        if (fault == "path is a folder") {
            QVERIFY(QFile::remove(FPath));
            QVERIFY(QDir().mkdir(FPath));
        }
        const QStringList disk = FolderSnapshot(FDir.path());

        bool threw = false;
        try {
            std::optional<TFileSizeLimit> limit;
            if (fault == "write fails") limit.emplace();
            if (command.startsWith("store"))
                (void)book.StoreRecord(book.FRecIndex, " A", "B ", " C ", "D");
            else if (command.startsWith("delete"))
                (void)book.DeleteRecord();
            else if (command.startsWith("append"))
                (void)book.AppendRecords({"E\tF\t\t", "G\tH\t\t"});
            else
                (void)book.FreeAllLoci();
        } catch (const TVelmoError&) {
            threw = true;
        }
        QVERIFY(threw);
        QCOMPARE(FolderSnapshot(FDir.path()), disk);

        if (command.startsWith("store")) {
            lines[book.FRecIndex] = "A\tB\tC\tD";
            QCOMPARE(book.FPendingNew, pending);
        } else if (command.startsWith("delete")) {
            lines.removeAt(book.FRecIndex);
            QVERIFY(!book.FPendingNew);
        } else if (command.startsWith("append")) {
            // Nothing of the failed save stays; the pending record was given up before it.
            if (pending) lines.removeLast();
            QVERIFY(!book.FPendingNew);
        } else {
            for (QString& line : lines)
                line = FreedLocusLine(line);
        }
        QCOMPARE(LinesOf(book), lines);
    }

    void saveWorksAgainOnceTheFaultIsGone() {
        TPhoneBook book;
        Open(book, kFive);
        {
            TFileSizeLimit limit;
            QVERIFY_THROWS_EXCEPTION(TVelmoError, (void)book.StoreRecord(0, "a", "b", "c", "d"));
        }
        QCOMPARE(ReadBytes(FPath), FileBytes(kFive));
        QCOMPARE(book.FreeAllLoci(), TPhoneBook::TStore::Stored);
        QCOMPARE(ReadBytes(FPath), FileBytes(LinesOf(book)));
        QCOMPARE(book.FPhoneList.Get(0), "\t\tc\t");
    }

    // A list that was never read holds nothing of its file: writing it would wipe the file's records.
    void unreadListIsNeverWritten_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("command");
        for (const char* how : {"never opened", "file too large to read", "file missing", "path is a folder",
                                "path changed after opening"})
            for (const char* command : {"store", "delete", "free loci"})
                QTest::addRow("%s, %s", how, command) << how << command;
    }
    void unreadListIsNeverWritten() {
        QFETCH(QString, how);
        QFETCH(QString, command);
        TPhoneBook book;
        QVERIFY(WriteBytes(FPath, FileBytes(kFive)));
        const QString other = FDir.filePath("other.lst");
        if (how == "never opened") {
            book.FListPath = FPath;
        } else if (how == "path changed after opening") {
            QVERIFY(WriteBytes(other, FileBytes({"x\ty\tz\tw"})));
            book.OpenList(other);
            book.FListPath = FPath;
        } else {
            if (how == "file too large to read") {
                QFile f(FPath);
                QVERIFY(f.open(QIODevice::ReadWrite));
                QVERIFY(f.resize(kMaxReadBytes + 1)); // sparse: takes no room on disk
            } else if (how == "file missing") {
                QVERIFY(QFile::remove(FPath));
            } else {
                QVERIFY(QFile::remove(FPath));
                QVERIFY(QDir().mkdir(FPath));
            }
            QVERIFY_THROWS_EXCEPTION(TVelmoError, book.OpenList(FPath));
            QCOMPARE(book.FListPath, FPath);
            QCOMPARE(book.FPhoneList.Count(), 0);
        }
        QVERIFY(!book.IsLoaded());
        book.AddPendingRecord();
        const QStringList lines = LinesOf(book);
        const QStringList disk = FolderSnapshot(FDir.path());

        QString message;
        try {
            if (command == "store")
                (void)book.StoreRecord(book.FRecIndex, "a", "b", "c", "d");
            else if (command == "delete")
                (void)book.DeleteRecord();
            else
                (void)book.FreeAllLoci();
        } catch (const TVelmoError& e) {
            message = e.Message();
        }
        QVERIFY2(message.startsWith(u"Список не был прочитан: "_qs), qPrintable(message));
        QVERIFY2(message.contains(u"Работа.lst"_qs), qPrintable(message));
        QCOMPARE(FolderSnapshot(FDir.path()), disk);
        QCOMPARE(LinesOf(book), lines);
        QVERIFY(book.FPendingNew);
    }

    void openingAgainMakesTheListWritable() {
        TPhoneBook book;
        QVERIFY(QDir().mkdir(FPath));
        QVERIFY_THROWS_EXCEPTION(TVelmoError, book.OpenList(FPath));
        QVERIFY(QDir().rmdir(FPath));
        Open(book, kFive);
        QCOMPARE(book.FreeAllLoci(), TPhoneBook::TStore::Stored);
        QCOMPARE(ReadBytes(FPath), FileBytes(LinesOf(book)));
    }

    // The pending line belonged to the list left behind; stepping in the new list must not take its last
    // record for it.
    void openingAnotherListForgetsThePendingRecord() {
        TPhoneBook book;
        Open(book, kFive);
        book.AddPendingRecord();
        const QString other = FDir.filePath("other.lst");
        QVERIFY(WriteBytes(other, FileBytes({"a\tb\tc\td", "e\tf\tg\th"})));
        book.OpenList(other);
        QVERIFY(!book.FPendingNew);
        book.FRecIndex = 1;
        book.Step(-1);
        QCOMPARE(LinesOf(book), (QStringList{"a\tb\tc\td", "e\tf\tg\th"}));
        QCOMPARE(book.FRecIndex, 0);
    }

    // Another program wrote the list after it was read. The command's one change goes onto the file's
    // new lines when that is unambiguous; otherwise nothing is written and the caller is told.
    void outsideChangeIsMergedOrReported_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("outside");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("expected"); // the file afterwards
        const QString added = u"Брат\t8 (916) 000-00-00\tгараж\tключ"_qs;
        const QString edited = "A\tB\tC\tD";
        const auto with = [&](QStringList lines, auto change) {
            change(lines);
            return lines;
        };
        const int stored = int(TPhoneBook::TStore::Stored), changed = int(TPhoneBook::TStore::ChangedOutside),
                  gone = int(TPhoneBook::TStore::GoneOutside);
        QStringList appended = kFive;
        appended << added;
        QTest::newRow("store, a record added outside")
            << "store 2"
            << "append" << stored << with(appended, [&](QStringList& l) { l[2] = edited; });
        QTest::newRow("store new, a record edited outside")
            << "store new"
            << "edit 0" << stored << with(kFive, [&](QStringList& l) {
                   l[0] = u"Сосед\t(000) 765-43-21\tкухня\tчайник"_qs;
                   l << edited;
               });
        QTest::newRow("store, the same record edited outside")
            << "store 2"
            << "edit 2" << changed
            << with(kFive, [](QStringList& l) { l[2] = u"Сосед\t(000) 765-43-21\tкухня\tчайник"_qs; });
        QTest::newRow("store, the record moved by a deletion outside")
            << "store 2"
            << "delete 0" << changed << kFive.mid(1);
        QTest::newRow("delete, a record added outside")
            << "delete 1"
            << "append" << stored << with(appended, [](QStringList& l) { l.removeAt(1); });
        QTest::newRow("delete, the record edited outside")
            << "delete 1"
            << "edit 1" << changed
            << with(kFive, [](QStringList& l) { l[1] = u"Сосед\t(000) 765-43-21\tкухня\tчайник"_qs; });
        QStringList freed;
        for (const QString& line : appended)
            freed << FreedLocusLine(line);
        QTest::newRow("free all, a record added outside") << "free"
                                                          << "append" << stored << freed;
        const QStringList imported = {"E\tF\t\t", "G\tH\t\t"};
        QTest::newRow("append, a record edited outside")
            << "append"
            << "edit 1" << stored << with(kFive, [&](QStringList& l) {
                   l[1] = u"Сосед\t(000) 765-43-21\tкухня\tчайник"_qs;
                   l << imported;
               });
        QTest::newRow("append, a record added outside") << "append"
                                                        << "append" << stored << appended + imported;
        QTest::newRow("append, the list deleted outside") << "append"
                                                          << "remove" << gone << QStringList();
        QTest::newRow("append, a record added just now") << "append"
                                                         << "append just now" << changed << appended;
        QTest::newRow("store, the list deleted outside") << "store 2"
                                                         << "remove" << gone << QStringList();
        // Another program may still be writing a file it wrote a moment ago, or has just emptied.
        QTest::newRow("store, a record added just now") << "store 2"
                                                        << "append just now" << changed << appended;
        QTest::newRow("store, the list emptied outside") << "store 2"
                                                         << "empty" << changed << QStringList();
        QTest::newRow("store, the file only touched")
            << "store 2"
            << "touch" << stored << with(kFive, [&](QStringList& l) { l[2] = edited; });
        QTest::newRow("store, the same bytes saved anew")
            << "store 2"
            << "replace" << stored << with(kFive, [&](QStringList& l) { l[2] = edited; });
    }
    void outsideChangeIsMergedOrReported() {
        QFETCH(QString, command);
        QFETCH(QString, outside);
        QFETCH(int, result);
        QFETCH(QStringList, expected);
        TPhoneBook book;
        Open(book, kFive);
        if (command == "store new") book.AddPendingRecord();

        // What another program does to the file in the meantime.
        QStringList lines = kFive;
        if (outside.startsWith("append")) lines << u"Брат\t8 (916) 000-00-00\tгараж\tключ"_qs;
        if (outside.startsWith("edit "))
            lines[outside.sliced(5).toInt()] = u"Сосед\t(000) 765-43-21\tкухня\tчайник"_qs;
        if (outside.startsWith("delete ")) lines.removeAt(outside.sliced(7).toInt());
        if (outside == "remove") {
            QVERIFY(QFile::remove(FPath));
        } else if (outside == "touch") {
            QFile file(FPath);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(
                file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
        } else if (outside == "replace") {
            const QString beside = FDir.filePath("beside");
            QVERIFY(WriteBytes(beside, FileBytes(kFive)));
            QVERIFY(::rename(QFile::encodeName(beside).constData(), QFile::encodeName(FPath).constData()) ==
                    0);
            QVERIFY(MakeOlder(FPath));
        } else {
            QVERIFY(WriteBytes(FPath, FileBytes(outside == "empty" ? QStringList() : lines)));
            if (!outside.endsWith("just now")) QVERIFY(MakeOlder(FPath));
        }
        const QByteArray outsideBytes = ReadBytes(FPath);

        TPhoneBook::TStore got;
        if (command.startsWith("store")) {
            book.FRecIndex = command == "store new" ? 5 : command.sliced(6).toInt();
            got = book.StoreRecord(book.FRecIndex, "A", "B", "C", "D");
        } else if (command.startsWith("delete")) {
            book.FRecIndex = command.sliced(7).toInt();
            got = book.DeleteRecord();
        } else if (command == "append") {
            got = book.AppendRecords({"E\tF\t\t", "G\tH\t\t"});
        } else {
            got = book.FreeAllLoci();
        }
        QCOMPARE(int(got), result);
        if (got == TPhoneBook::TStore::Stored) {
            QCOMPARE(ReadBytes(FPath), FileBytes(expected));
            QCOMPARE(LinesOf(book), expected); // the screen goes on with what the file now holds
            QVERIFY(!book.FPendingNew);
        } else {
            // Nothing written: the outside version stands, or the file stays gone.
            QCOMPARE(ReadBytes(FPath), outside == "remove" ? QByteArray("<missing>") : outsideBytes);
            QCOMPARE(QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden).size(),
                     outside == "remove" ? 0 : 1);
        }
        if (command == "store new" && got == TPhoneBook::TStore::Stored)
            QCOMPARE(book.FRecIndex, expected.size() - 1);
    }

    // After a change that could not be merged the learner chooses: their version over the file's, or the
    // file's, dropping their change.
    void overwriteOrReloadAfterAConflict_data() {
        QTest::addColumn<bool>("overwrite");
        QTest::newRow("overwrite") << true;
        QTest::newRow("reload") << false;
    }
    void overwriteOrReloadAfterAConflict() {
        QFETCH(bool, overwrite);
        TPhoneBook book;
        Open(book, kFive);
        QStringList theirs = kFive;
        theirs[2] = u"\t\tчердак\t"_qs;
        QVERIFY(WriteBytes(FPath, FileBytes(theirs)));
        book.FRecIndex = 2;
        QCOMPARE(book.StoreRecord(2, "A", "B", "C", "D"), TPhoneBook::TStore::ChangedOutside);
        QStringList mine = kFive;
        mine[2] = "A\tB\tC\tD";
        QCOMPARE(LinesOf(book), mine);
        if (overwrite) {
            book.Overwrite();
            QCOMPARE(ReadBytes(FPath), FileBytes(mine));
        } else {
            book.Reload();
            QCOMPARE(LinesOf(book), theirs);
            QCOMPARE(ReadBytes(FPath), FileBytes(theirs));
            QCOMPARE(book.FRecIndex, 2);
        }
        // Either way the list is in step with its file again: the next store goes straight through.
        QCOMPARE(book.StoreRecord(0, "E", "F", "G", "H"), TPhoneBook::TStore::Stored);
        QCOMPARE(ReadBytes(FPath), FileBytes(LinesOf(book)));
    }

    // A UTF-8 list: its change is merged onto another program's as before, into the encoding the file has
    // now; a line that encoding cannot hold is the learner's to settle, and nothing is written.
    void outsideChangeToAUtf8List_data() {
        QTest::addColumn<QString>("theirs"); // how the other program wrote the file: "utf8", "bom", "cp1251"
        QTest::addColumn<QString>("symbol"); // typed into record 2
        QTest::addColumn<int>("result");
        const int stored = int(TPhoneBook::TStore::Stored), changed = int(TPhoneBook::TStore::ChangedOutside);
        QTest::newRow("UTF-8 kept") << "utf8" << u"Ωμέγα"_qs << stored;
        QTest::newRow("written back with a BOM") << "bom" << u"Ωμέγα"_qs << stored;
        QTest::newRow("now code page, Cyrillic merged") << "cp1251" << u"самовар"_qs << stored;
        QTest::newRow("now code page, Greek not merged") << "cp1251" << u"Ωμέγα"_qs << changed;
    }
    void outsideChangeToAUtf8List() {
        QFETCH(QString, theirs);
        QFETCH(QString, symbol);
        QFETCH(int, result);
        const auto utf8 = [](const QStringList& lines, bool bom) {
            return (bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) +
                   (lines.join(u"\r\n"_qs) + u"\r\n"_qs).toUtf8();
        };
        QVERIFY(WriteBytes(FPath, utf8(kFive, false)));
        TPhoneBook book;
        book.OpenList(FPath);
        QCOMPARE(LinesOf(book), kFive);
        QStringList outside = kFive;
        outside << u"Брат\t8 (916) 000-00-00\tгараж\tключ"_qs;
        QVERIFY(WriteBytes(FPath, theirs == "cp1251" ? FileBytes(outside) : utf8(outside, theirs == "bom")));
        QVERIFY(MakeOlder(FPath));
        const QByteArray before = ReadBytes(FPath);

        book.FRecIndex = 2;
        QCOMPARE(int(book.StoreRecord(2, "", "", u"спальня"_qs, symbol)), result);
        QStringList merged = outside;
        merged[2] = u"\t\tспальня\t"_qs + symbol;
        if (result == int(TPhoneBook::TStore::Stored)) {
            QCOMPARE(ReadBytes(FPath),
                     theirs == "cp1251" ? FileBytes(merged) : utf8(merged, theirs == "bom"));
            QCOMPARE(LinesOf(book), merged);
        } else {
            QCOMPARE(ReadBytes(FPath), before);
            // Written over, the list keeps the encoding it was read in.
            book.Overwrite();
            QStringList mine = kFive;
            mine[2] = merged[2];
            QCOMPARE(ReadBytes(FPath), utf8(mine, false));
        }
    }

    void readsAnyLineEnd() {
        QVERIFY(WriteBytes(FPath, "a\tb\tc\td\re\tf\tg\th\nx\r\ny"));
        TPhoneBook book;
        book.OpenList(FPath);
        QCOMPARE(LinesOf(book), (QStringList{"a\tb\tc\td", "e\tf\tg\th", "x", "y"}));
        QCOMPARE(book.FreeAllLoci(), TPhoneBook::TStore::Stored);
        QCOMPARE(ReadBytes(FPath), QByteArray("\t\tc\t\r\n\t\tg\t\r\n\t\t\t\r\n\t\t\t\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestPhoneBook)
#include "tst_phonebook.moc"
