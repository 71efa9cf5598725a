// The answer log as the window uses it: what a drill reports is what the file keeps, nothing reaches the
// disk before the window opens the log, and a log that cannot be kept costs the learner one message and
// the drills nothing.
#include "CodeSession.h"
#include "FileSizeLimit.h"
#include "FixedTimes.h"
#include "LogWindowKit.h"
#include "NoModules.h"
#include "NoOverride.h"
#include "TestFiles.h"
#include "TrainingLog.h"
#include "VelmoError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The lines of the exported log after its header, each without the id, the UTC time and the local day:
// drill, direction, item, shown_at_ms, think_ms, right_ms, hint_shown, answer_shown, unanswered,
// confusions.
QStringList ExportedAnswers(TTrainingLog& log, const QString& folder) {
    const QString csv = QDir(folder).filePath(u"answers.csv"_qs);
    log.ExportCsv(csv);
    QStringList lines = QString::fromUtf8(ReadBytes(csv)).split(u"\r\n"_qs, Qt::SkipEmptyParts);
    lines.removeFirst();
    for (QString& line : lines) {
        QStringList fields = line.split(u',');
        for (int column : {6, 4, 0})
            fields.removeAt(column);
        line = fields.join(u',');
    }
    return lines;
}

int Total(const TLogStats& stats) {
    int total = 0;
    for (const TItemStats& item : stats.Items)
        total += item.Answers;
    return total;
}

// A learner at the letter drill: each question answered right after a second, then the next one. Every
// answer must be taken, log or no log.
void Practise(TCodeSession& session, TFakeClock& clock, int questions) {
    for (int i = 0; i < questions; ++i) {
        session.Next();
        clock.Advance(1000);
        QCOMPARE(session.Check(session.Question().Answer), TOutcome::Right);
    }
}

} // namespace

class TestTrainingLog : public QObject {
    Q_OBJECT
private slots:
    void questionsAreKeptAsTheDrillsReportThem_data() {
        QTest::addColumn<TQuestionRecord>("record");
        QTest::addColumn<QString>("kept");
        QTest::newRow("letter answered")
            << Record(TDrill::Letters, TDirection::LetterToDigit, u"Н"_qs, kJune2024, 800, 1200)
            << u"letters,letter-digit,Н,1717236000000,800,1200,0,0,0,"_qs;
        QTest::newRow("number of the letter drill left with the code table shown")
            << Record(TDrill::Letters, TDirection::NumberToLetters, u"345"_qs, kJune2024 + 1, -1, -1, true,
                      false, true)
            << u"letters,number-letters,345,1717236000001,,,1,0,1,"_qs;
        QTest::newRow("00–99 number answered after two confusions")
            << Record(TDrill::Images99, TDirection::NumberToImage, u"34"_qs, kJune2024 + 2, 1500, 6400, false,
                      false, false, {u"мох"_qs, u"мух"_qs})
            << u"99,number-image,34,1717236000002,1500,6400,0,0,0,мох|мух"_qs;
        QTest::newRow("000–999 image answered after the answer was shown")
            << Record(TDrill::Images999, TDirection::ImageToNumber, u"034"_qs, kJune2024 + 3, 3000, 9000,
                      true, true)
            << u"999,image-number,034,1717236000003,3000,9000,1,1,0,"_qs;
    }
    void questionsAreKeptAsTheDrillsReportThem() {
        QFETCH(TQuestionRecord, record);
        QFETCH(QString, kept);
        QTemporaryDir dir;
        TMessages messages;
        TTrainingLog log(QTimeZone::utc());
        log.Open(dir.path());
        QVERIFY(log.IsOn());
        log.QuestionEnded(record);
        QCOMPARE(ExportedAnswers(log, dir.path()), QStringList{kept});
        QCOMPARE(messages.Settled(), QStringList());
    }

    // A question left with nothing typed, no hint and no answer shown (the one on screen when the learner
    // restarts, picks a mode or quits) is no answer: not kept, no card, no think time, no new figures.
    void glanceIsNotAnAnswer() {
        QTemporaryDir dir;
        TMessages messages;
        TTrainingLog log(QTimeZone::utc());
        log.Open(dir.path());
        QVERIFY(log.IsOn());
        QCOMPARE(log.Deck().Size(), 0);
        QVERIFY(log.RecentThinkTimes(TLogDrill::Images99).isEmpty());
        log.QuestionEnded(Record(TDrill::Images99, TDirection::NumberToImage, u"34"_qs, kJune2024, -1, -1,
                                 false, false, true));
        QCOMPARE(log.Received(), 0);
        QCOMPARE(log.Deck().Size(), 0);
        QVERIFY(log.RecentThinkTimes(TLogDrill::Images99).isEmpty());
        QCOMPARE(ExportedAnswers(log, dir.path()), QStringList());
    }

    // The window opens the log after its first frame; a question that ends before that is not kept,
    // and neither the working folder nor any other holds a file of it.
    void nothingTouchesTheDiskBeforeOpen() {
        QTemporaryDir dir;
        const QString oldDir = QDir::currentPath();
        QDir::setCurrent(dir.path());
        TMessages messages;
        {
            TTrainingLog log(QTimeZone::utc());
            log.QuestionEnded(
                Record(TDrill::Letters, TDirection::LetterToDigit, u"М"_qs, kJune2024, 500, 700));
            QCOMPARE(Total(log.Stats()), 0);
            QCOMPARE(log.FilePath(), QString());
            QVERIFY_THROWS_EXCEPTION(TVelmoError, log.ExportCsv(dir.filePath(u"answers.csv"_qs)));
            QCOMPARE(FolderSnapshot(dir.path()), QStringList());

            log.Open(dir.path());
            QVERIFY(log.IsOn());
            log.QuestionEnded(
                Record(TDrill::Letters, TDirection::LetterToDigit, u"Г"_qs, kJune2024, 500, 700));
            const TLogStats stats = log.Stats();
            QCOMPARE(Total(stats), 1);
            QCOMPARE(stats.Items.value(0).Key, u"Г"_qs);
        }
        QDir::setCurrent(oldDir);
        QCOMPARE(messages.Settled(), QStringList());
    }

    // Nobody asks for a flush: the answers reach the file a moment after they were given, and the rest
    // when the log goes with the window.
    void answersReachTheFileByThemselves() {
        QTemporaryDir dir;
        TMessages messages;
        QString path;
        {
            TTrainingLog log(QTimeZone::utc());
            log.Open(dir.path());
            path = log.FilePath();
            for (int i = 0; i < 3; ++i)
                log.QuestionEnded(Record(TDrill::Images99, TDirection::NumberToImage, QString::number(10 + i),
                                         kJune2024 + i, 900, 1500));
            QTRY_COMPARE(Total(ReadLogStats(path)), 3);
            log.QuestionEnded(
                Record(TDrill::Images99, TDirection::NumberToImage, u"20"_qs, kJune2024 + 9, 900, 1500));
        }
        QCOMPARE(Total(ReadLogStats(path)), 4);
        QCOMPARE(messages.Settled(), QStringList());
    }

    // A folder the program may not write in: one message, whatever follows, and the drill takes every
    // answer as before.
    void logThatCannotBeOpened_oneMessage_drillsGoOn() {
        QTemporaryDir dir;
        TNoOverride noOverride;
        if (!noOverride.Ok()) QSKIP("the file-access override cannot be dropped here");
        const auto keep = QFile::permissions(dir.path());
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        TMessages messages;
        TFakeClock clock(kJune2024);
        TRandom random;
        random.Seed(7);
        {
            TTrainingLog log(QTimeZone::utc());
            TCodeSession session(DefaultCodePairs(), random, clock, &log);
            log.Open(dir.path());
            QVERIFY(!log.IsOn());
            QTRY_COMPARE(messages.Texts.size(), 1);
            QVERIFY2(messages.Texts[0].contains(u"не ведётся"_qs), qPrintable(messages.Texts[0]));
            Practise(session, clock, 30);
            log.Open(dir.path()); // say, the working folder chosen again
            Practise(session, clock, 30);
            QCOMPARE(Total(log.Stats()), 0);
            QCOMPARE(messages.Settled().size(), 1);
        }
        QFile::setPermissions(dir.path(), keep);
        QCOMPARE(FolderSnapshot(dir.path()), QStringList());
    }

    // An install that lacks the log's module: one message naming its file, and the drill takes every
    // answer as before, with nothing written. The module put back, the next opening keeps the log, and
    // what fails in it reaches the window as the learner's message.
    void withoutTheLogModule_oneMessage_drillsGoOn() {
        QTemporaryDir dir;
        TMessages messages;
        TFakeClock clock(kJune2024);
        TRandom random;
        random.Seed(5);
        TTrainingLog log(QTimeZone::utc());
        TCodeSession session(DefaultCodePairs(), random, clock, &log);
        {
            const TNoModules none;
            log.Open(dir.path());
            QVERIFY(!log.IsOn());
            QCOMPARE(log.Status().State, TLogState::CannotOpen);
            QTRY_COMPARE(messages.Texts.size(), 1);
            const QString file = QDir(none.Folder()).filePath(u"libvelmo-log.so"_qs);
            QVERIFY2(messages.Texts[0].contains(u"не ведётся"_qs) && messages.Texts[0].contains(file),
                     qPrintable(messages.Texts[0]));
            Practise(session, clock, 30);
            log.Open(dir.path());
            Practise(session, clock, 30);
            QCOMPARE(Total(log.Stats()), 0);
            QCOMPARE(log.Deck().Size(), 0);
            QVERIFY_THROWS_EXCEPTION(TVelmoError, log.ExportCsv(dir.filePath(u"answers.csv"_qs)));
            QCOMPARE(messages.Settled().size(), 1);
            QCOMPARE(FolderSnapshot(dir.path()), QStringList());
        }
        log.Open(dir.path());
        QVERIFY(log.IsOn());
        Practise(session, clock, 3);
        QCOMPARE(Total(log.Stats()), 3);
        try {
            log.ExportCsv(dir.filePath(u"no such folder/answers.csv"_qs));
            QFAIL("a CSV file was written into a folder that is not there");
        } catch (const TVelmoError& error) {
            QVERIFY2(error.Message().contains(u"answers.csv"_qs), qPrintable(error.Message()));
        }
        QCOMPARE(messages.Settled().size(), 1);
    }

    // The disk fills up during practice: the learner hears of it once, without answering again, the
    // answers before it stay in the file, and the drill goes on.
    void logThatStopsWorking_oneMessage_drillsGoOn() {
        QTemporaryDir dir;
        TMessages messages;
        TFakeClock clock(kJune2024);
        TRandom random;
        random.Seed(11);
        TTrainingLog log(QTimeZone::utc());
        TCodeSession session(DefaultCodePairs(), random, clock, &log);
        log.Open(dir.path());
        Practise(session, clock, 5);
        QCOMPARE(Total(log.Stats()), 5);
        {
            TFileSizeLimit full;
            Practise(session, clock, 200);
            QTRY_COMPARE(messages.Texts.size(), 1);
            QVERIFY(!log.IsOn());
            Practise(session, clock, 50);
        }
        QVERIFY2(messages.Texts[0].contains(u"больше не ведётся"_qs), qPrintable(messages.Texts[0]));
        QCOMPARE(Total(log.Stats()), 5);
        QCOMPARE(messages.Settled().size(), 1);
        QCOMPARE(log.Status().State, TLogState::WriteFailed);
    }

    // A log that is no longer kept still shows the answers in its file, but no attempts and no records
    // of any discipline: the ones made since are missing from them.
    void logThatStopsWorking_showsNoAttempts() {
        QTemporaryDir dir;
        TMessages messages;
        TFakeClock clock(kJune2024);
        TRandom random;
        random.Seed(13);
        TTrainingLog log(QTimeZone::utc());
        TCodeSession session(DefaultCodePairs(), random, clock, &log);
        log.Open(dir.path());
        Practise(session, clock, 5);
        for (const TSheetDiscipline discipline :
             {TSheetDiscipline::Numbers, TSheetDiscipline::Binary, TSheetDiscipline::Spoken}) {
            TNumberAttempt attempt({30, 2, 0, discipline}, random, clock);
            clock.Advance(20000);
            attempt.EndMemorising();
            attempt.EndRecall(attempt.Number());
            QVERIFY(log.KeepNumberAttempt(attempt));
        }
        QVERIFY(log.KeepDatesAttempt(DatesAttempt(clock.WallMs(), 5, 1, 0, 30000)));
        const auto attempts = [](const TLogReading& r) {
            return QList<qsizetype>{r.Attempts.size(),       r.NumberBests.size(),   r.BinaryAttempts.size(),
                                    r.BinaryBests.size(),    r.DatesAttempts.size(), r.DatesBests.size(),
                                    r.SpokenAttempts.size(), r.SpokenBests.size()};
        };
        const TLogReading kept = log.Read();
        QCOMPARE(attempts(kept), (QList<qsizetype>{1, 1, 1, 1, 1, 1, 1, 1}));
        {
            TFileSizeLimit full;
            Practise(session, clock, 200);
            QTRY_COMPARE(messages.Texts.size(), 1);
        }
        QVERIFY(!log.IsOn());
        const TLogReading reading = log.Read();
        QCOMPARE(Total(reading.Stats), Total(kept.Stats));
        QCOMPARE(attempts(reading), (QList<qsizetype>{0, 0, 0, 0, 0, 0, 0, 0}));
    }
};

QTEST_MAIN(TestTrainingLog)
#include "tst_traininglog.moc"
