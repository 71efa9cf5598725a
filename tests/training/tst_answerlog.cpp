// The answer log as the drills use it: what an answer becomes in the file, when queued answers reach it,
// one file that grows from run to run, and a file of the first version brought up to date with its rows.
#include "AnswerLog.h"
#include "LogKit.h"
#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

const TAnswer kLetter =
    Answer(TLogDrill::Letters, TLogDirection::LetterToDigit, u"Н"_qs, kJune2024, 850, 1200);
const TAnswer kImage = Answer(TLogDrill::Images99, TLogDirection::NumberToImage, u"34"_qs, kJune2024 + 5000,
                              400, 2100, true, false, false, {u"мак"_qs});

// The image a table had for the line asked, kept beside the answer.
TAnswer ForImage(TAnswer answer, const QString& image) {
    answer.Image = image;
    return answer;
}

QStringList FolderNames(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestAnswerLog : public QObject {
    Q_OBJECT

private slots:
    void answerIsStoredFieldByField_data() {
        QTest::addColumn<TAnswer>("answer");
        QTest::newRow("letter, typed and right") << kLetter;
        QTest::newRow("number to letters")
            << Answer(TLogDrill::Letters, TLogDirection::NumberToLetters, u"34"_qs, kJune2024, 1500, 4200);
        QTest::newRow("image 99, hint shown, one confusion") << ForImage(kImage, u"лиса"_qs);
        QTest::newRow("image 999 the other way, answer shown, typed at once")
            << ForImage(Answer(TLogDrill::Images999, TLogDirection::ImageToNumber, u"034"_qs, kJune2024, 0,
                               9000, false, true),
                        u"мост, «мяч»"_qs);
        QTest::newRow("image drill whose image is not known") << kImage;
        QTest::newRow("nothing typed, left unanswered")
            << Answer(TLogDrill::Images999, TLogDirection::NumberToImage, u"999"_qs, kJune2024, -1, -1, false,
                      false, true);
        QTest::newRow("typed, wrong twice, left unanswered")
            << Answer(TLogDrill::Images99, TLogDirection::ImageToNumber, u"07"_qs, kJune2024, 700, -1, true,
                      true, true, {u"70"_qs, u"17"_qs});
        // Given back in the order typed, repeats and all, texts as they were.
        QTest::newRow("confusions keep order, repeats, commas, quotes")
            << Answer(TLogDrill::Images99, TLogDirection::NumberToImage, u"12"_qs, kJune2024, 300, 5000,
                      false, false, false, {u"кот, рыжий"_qs, u"\"мяч\""_qs, u"кот, рыжий"_qs});
        QTest::newRow("shown before 1970")
            << Answer(TLogDrill::Letters, TLogDirection::LetterToDigit, u"Ш"_qs, -86400000, 1, 2);
    }
    void answerIsStoredFieldByField() {
        QFETCH(TAnswer, answer);
        QTemporaryDir dir;
        const QString path = WriteLog(dir.path(), {answer});
        QCOMPARE(StoredAnswers(path), QStringList{Stored(answer)});
        QCOMPARE(Rows(path, u"SELECT image FROM answer"_qs),
                 QStringList{answer.Image.isNull() ? u"NULL"_qs : answer.Image});
    }

    // The file sees only what was flushed; whatever is still queued goes in when the log is closed, by
    // Close or by the destructor.
    void queuedAnswersReachFileOnFlushOrClose_data() {
        QTest::addColumn<bool>("destroy");
        QTest::newRow("Close") << false;
        QTest::newRow("destructor") << true;
    }
    void queuedAnswersReachFileOnFlushOrClose() {
        QFETCH(bool, destroy);
        QTemporaryDir dir;
        QString path;
        {
            TAnswerLog log;
            path = log.Open(dir.path()).FilePath;
            log.Append(kLetter);
            log.Append(kImage);
            log.WaitWritten();
            QCOMPARE(log.Written(), 0);
            QCOMPARE(StoredAnswers(path), QStringList());
            log.Flush();
            log.WaitWritten();
            QCOMPARE(log.Written(), 2);
            QCOMPARE(StoredAnswers(path), StoredAll({kLetter, kImage}));
            log.Append(kLetter);
            if (!destroy) {
                log.Close();
                QVERIFY(!log.IsOn());
                QCOMPARE(log.Written(), 3);
            }
        }
        QCOMPARE(StoredAnswers(path), StoredAll({kLetter, kImage, kLetter}));
    }

    // Answers given while no log is open are dropped, not kept for a log opened later.
    void answersWithoutOpenLogAreDropped() {
        QTemporaryDir dir;
        TAnswerLog log;
        log.Append(kLetter);
        log.Flush();
        log.WaitWritten();
        QCOMPARE(log.Status().State, TLogState::Off);
        const TLogStatus opened = log.Open(dir.path());
        QCOMPARE(opened.State, TLogState::Ok);
        log.Append(kImage);
        log.Close();
        log.Append(kLetter);
        log.Flush();
        log.WaitWritten();
        QCOMPARE(log.Status().State, TLogState::Off);
        QCOMPARE(StoredAnswers(opened.FilePath), StoredAll({kImage}));
    }

    // Every run adds to the same file, and a closed log leaves nothing else in the working folder.
    void reopenedLogGrowsTheSameFile() {
        QTemporaryDir dir;
        const QString first = WriteLog(dir.path(), {kLetter});
        QCOMPARE(first, QDir(dir.path()).filePath(u"velmo-log.sqlite"_qs));
        QCOMPARE(FolderNames(dir.path()), QStringList{u"velmo-log.sqlite"_qs});
        TAnswerLog log;
        const TLogStatus status = log.Open(dir.path());
        QCOMPARE(status.State, TLogState::Ok);
        QVERIFY(status.Message.isEmpty());
        QCOMPARE(status.FilePath, first);
        log.Append(kImage);
        log.Close();
        QCOMPARE(StoredAnswers(first), StoredAll({kLetter, kImage}));
        QCOMPARE(FolderNames(dir.path()), QStringList{u"velmo-log.sqlite"_qs});
        QCOMPARE(IntegrityCheck(first), u"ok"_qs);
    }

    // A learner's file from the first version keeps every answer, gains what the statistics need (each
    // answer's calendar day in the log's zone: 20:00 UTC is the next morning in Tokyo), and takes new
    // answers after the old ones.
    void versionOneLogIsUpgradedWithItsRows() {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(u"velmo-log.sqlite"_qs);
        const QList<TAnswer> old{kLetter, kImage,
                                 Answer(TLogDrill::Images999, TLogDirection::ImageToNumber, u"100"_qs,
                                        kJune2024 + 10 * 3600 * 1000, -1, -1, false, true, true,
                                        {u"001"_qs, u"010"_qs})};
        WriteVersion1Log(path, old);
        QCOMPARE(Rows(path, u"SELECT max(version) FROM schema_version"_qs), QStringList{u"1"_qs});

        TAnswerLog log(QTimeZone("Asia/Tokyo"));
        const TLogStatus status = log.Open(dir.path());
        QCOMPARE(status.State, TLogState::Ok);
        QCOMPARE(status.FilePath, path);
        log.Append(kLetter);
        log.Close();

        QCOMPARE(StoredAnswers(path), StoredAll(old + QList<TAnswer>{kLetter}));
        QCOMPARE(Rows(path, u"SELECT version FROM schema_version ORDER BY version"_qs),
                 (QStringList{u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs, u"5"_qs, u"6"_qs, u"7"_qs}));
        // 2024-06-01 is day 19875 since 1970-01-01.
        QCOMPARE(Rows(path, u"SELECT local_day FROM answer ORDER BY id"_qs),
                 (QStringList{u"19875"_qs, u"19875"_qs, u"19876"_qs, u"19875"_qs}));
        QCOMPARE(IntegrityCheck(path), u"ok"_qs);
    }

    // An upgraded file is the one a new learner gets: same tables, columns, indexes and version. Fails
    // when a released migration is edited in place instead of followed by a new one.
    void upgradedLogMatchesNewOne_data() {
        QTest::addColumn<QString>("query");
        QTest::newRow("tables and indexes")
            << u"SELECT type, name, tbl_name FROM sqlite_master ORDER BY name"_qs;
        QTest::newRow("columns")
            << u"SELECT m.name, c.name, c.type, c.\"notnull\", c.pk FROM sqlite_master AS m,"
               " pragma_table_info(m.name) AS c WHERE m.type = 'table' ORDER BY m.name, c.cid"_qs;
        QTest::newRow("indexed columns")
            << u"SELECT m.name, i.name FROM sqlite_master AS m, pragma_index_info(m.name)"
               " AS i WHERE m.type = 'index' ORDER BY m.name, i.seqno"_qs;
        QTest::newRow("header") << u"SELECT * FROM pragma_application_id, pragma_journal_mode"_qs;
        QTest::newRow("version") << u"SELECT group_concat(version) FROM schema_version"_qs;
    }
    void upgradedLogMatchesNewOne() {
        QFETCH(QString, query);
        QTemporaryDir fresh, upgraded;
        const QString freshLog = WriteLog(fresh.path(), {});
        const QString upgradedLog = QDir(upgraded.path()).filePath(u"velmo-log.sqlite"_qs);
        WriteVersion1Log(upgradedLog, {});
        WriteLog(upgraded.path(), {});
        const QStringList expected = Rows(freshLog, query);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(Rows(upgradedLog, query), expected);
    }
};

QTEST_GUILESS_MAIN(TestAnswerLog)
#include "tst_answerlog.moc"
