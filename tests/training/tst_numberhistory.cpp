// The history of number attempts in the answer log's file: an attempt read back as it was kept, the best
// of each length, its wrong groups among the answers, a log of the previous version brought up to date
// with its answers, and files that are not ours to write left as they were.
#include "Cards.h"
#include "LogKit.h"
#include "LogStats.h"
#include "NumberHistory.h"
#include "ResultKit.h"
#include "VelmoError.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Puts the four fields into one line, so a single comparison covers them and a failure prints the
// whole best, as in "40 digits: 40 in 90000 ms at" and the start time.
QString BestText(const TNumberBest& best) {
    return QStringLiteral("%1 digits: %2 in %3 ms at %4")
        .arg(best.Digits)
        .arg(best.Score)
        .arg(best.MemorisingMs)
        .arg(best.StartedAtMs);
}

// The best returned may belong to an earlier attempt; the suffix shows whether the one just kept
// took the place.
QString KeptText(const TNumberKept& kept) {
    return BestText(kept.Best) + (kept.IsBest ? QStringLiteral(", this one") : QString());
}

// The log lives in the temporary folder and is deleted with it, so `dir` has to outlive every use
// of the path.
QString NewLog(const QTemporaryDir& dir) {
    return WriteLog(dir.path(), {});
}

// A log as the previous version left it: the tables of this one less what this version added.
QString WriteVersion2Log(const QString& folder, const QList<TAnswer>& answers) {
    // The log is first written in the present layout, answers included, and then stripped, so the
    // answers are the same ones a current log would hold.
    const QString path = WriteLog(folder, answers);
    WithDb(path, [](QSqlDatabase& db) {
        // schema_version has a row for each version reached, so deleting those from 3 up leaves 1
        // and 2. The tables and the image column must go too, or the upgrade would meet things it
        // is about to create.
        Exec(db, {u"DROP TABLE dates_attempt"_qs, u"DROP TABLE number_attempt"_qs, u"DROP TABLE sprint"_qs,
                  u"DROP TABLE card_snapshot"_qs, u"DROP TABLE card_snapshot_of"_qs,
                  u"ALTER TABLE answer DROP COLUMN image"_qs,
                  u"DELETE FROM schema_version WHERE version >= 3"_qs});
    });
    return path;
}

// An answer with a confusion and one without, an hour and half an hour before the fixed time, in
// two different drills, so an upgrade that loses either kind shows.
QList<TAnswer> SomeAnswers() {
    return {Answer(TLogDrill::Images99, TLogDirection::NumberToImage, u"34"_qs, kJune2024 - 3600 * kSecond,
                   400, 900, false, false, false, {u"мак"_qs}),
            Answer(TLogDrill::Letters, TLogDirection::LetterToDigit, u"Н"_qs, kJune2024 - 1800 * kSecond, 200,
                   300)};
}

} // namespace

class TestNumberHistory : public QObject {
    Q_OBJECT

private slots:
    void attemptReadsBackAsKept() {
        QTemporaryDir dir;
        const QString path = NewLog(dir);
        TFakeClock clock;
        clock.SetWall(kJune2024);
        // An attempt with a limit, cut short at 55 of 80 digits, with errors at 3 and 47: one in
        // the first row of 40 and one in the part of the second that was typed.
        const TNumberAttempt limited =
            Finished(clock, Run(80, 3, 5 * 60 * kSecond, 100 * kSecond, 70 * kSecond, 55, {3, 47}));
        const TNumberAttempt open = Finished(clock, Run(20, 2, 0, 15 * kSecond, 9 * kSecond), 2);
        // Both are best because bests are kept by length, and 80 and 20 digits do not compete. The
        // zone is passed so that the calendar day stored does not depend on the machine's own.
        QVERIFY(KeepNumberAttempt(path, limited, QTimeZone::utc()).IsBest);
        QVERIFY(KeepNumberAttempt(path, open, QTimeZone::utc()).IsBest);

        const QList<TNumberRecord> history = ReadNumberHistory(path);
        QCOMPARE(history.size(), 2);
        const TNumberRecord& first = history[0];
        QCOMPARE(first.StartedAtMs, kJune2024);
        QCOMPARE(first.Digits, 80);
        QCOMPARE(first.Grouping, 3);
        QCOMPARE(first.LimitMs, 5 * 60 * kSecond);
        QCOMPARE(first.MemorisingMs, 100 * kSecond);
        QCOMPARE(first.RecallMs, 70 * kSecond);
        QCOMPARE(first.Number, limited.Number());
        QCOMPARE(first.Typed, limited.Typed());
        // The unreached digits are stored as blanks, so the recall is as long as the number
        // although only 55 digits were typed.
        QCOMPARE(first.Typed.size(), 80);
        // 40 with one error, then 15 typed with one error.
        QCOMPARE(first.Score, 20 + 8);
        // 55 typed less the 2 wrong ones.
        QCOMPARE(first.Right, 53);
        // The stored score must agree with scoring the stored digits afresh, which ties the score
        // column to the two strings beside it.
        QCOMPARE(ScoreNumbers(first.Number, first.Typed).Score, first.Score);
        const TNumberRecord& second = history[1];
        QVERIFY(second.Id > first.Id);
        // The attempts share one clock: 100 s of memorising, 70 s of recall and one second more
        // put the second start 171 s after the first.
        QCOMPARE(second.StartedAtMs, kJune2024 + 171 * kSecond);
        QCOMPARE(second.LimitMs, 0);
        QCOMPARE(second.Number, open.Number());
        QCOMPARE(second.Score, 20);
        // The file spells a missing limit as NULL and puts the attempt in its calendar day.
        QCOMPARE(Rows(path, u"SELECT limit_ms, local_day FROM number_attempt ORDER BY id"_qs),
                 (QStringList{u"300000 | 19875"_qs, u"NULL | 19875"_qs}));
        QCOMPARE(IntegrityCheck(path), u"ok"_qs);
    }

    // The highest score of each length; of equal scores the quicker memorisation, then the earlier.
    void bestOfEachLength() {
        QTemporaryDir dir;
        const QString path = NewLog(dir);
        TFakeClock clock;
        clock.SetWall(kJune2024);
        // The five attempts are finished on one clock before any is kept, so their start times
        // rise in this order and the tie below can be settled by the earlier start.
        const TNumberAttempt full = Finished(clock, Run(40, 2, 0, 90 * kSecond));
        // The quickest of the 40s at 60 s, but one error halves its only row to 20, so it must not
        // displace a full 40.
        const TNumberAttempt oneError = Finished(clock, Run(40, 2, 0, 60 * kSecond, 30 * kSecond, -1, {5}));
        const TNumberAttempt quicker = Finished(clock, Run(40, 3, 0, 80 * kSecond));
        // Ties with the one before on both score and time, 40 in 80 s, and loses because it
        // started later.
        const TNumberAttempt asQuick = Finished(clock, Run(40, 2, 0, 80 * kSecond), 3);
        const TNumberAttempt shorter = Finished(clock, Run(20, 2, 0, 20 * kSecond, 30 * kSecond, -1, {1}));
        const QString fullBest = QStringLiteral("40 digits: 40 in 90000 ms at %1").arg(full.StartedAtMs());
        const QString quickerBest =
            QStringLiteral("40 digits: 40 in 80000 ms at %1").arg(quicker.StartedAtMs());
        const QString shorterBest =
            QStringLiteral("20 digits: 10 in 20000 ms at %1").arg(shorter.StartedAtMs());
        // Keeping returns the best of that length as it stands afterwards. Groupings of 2 and 3
        // compete with each other, since the length alone separates the bests.
        QCOMPARE(KeptText(KeepNumberAttempt(path, full)), fullBest + u", this one"_qs);
        QCOMPARE(KeptText(KeepNumberAttempt(path, oneError)), fullBest);
        QCOMPARE(KeptText(KeepNumberAttempt(path, quicker)), quickerBest + u", this one"_qs);
        QCOMPARE(KeptText(KeepNumberAttempt(path, asQuick)), quickerBest);
        QCOMPARE(KeptText(KeepNumberAttempt(path, shorter)), shorterBest + u", this one"_qs);
        const QList<TNumberBest> bests = ReadNumberBests(path);
        // Five attempts come down to two bests, the shorter length first.
        QCOMPARE(bests.size(), 2);
        QCOMPARE(BestText(bests[0]), shorterBest);
        QCOMPARE(BestText(bests[1]), quickerBest);
    }

    // The wrong groups are answers like a drill's, counted by the log's statistics, and the log's own
    // thread goes on writing around them.
    void wrongGroupsJoinTheAnswers() {
        QTemporaryDir dir;
        TAnswerLog log(QTimeZone::utc());
        QVERIFY(log.Open(dir.path()).IsOn());
        QList<TAnswer> drill = SomeAnswers();
        drill[0].Image = u"лиса"_qs;
        log.Append(drill[0]);
        // The log writes on a thread of its own, so the first answer has to be in the file before
        // the attempt is kept. Without the wait the order of rows checked below would be left to
        // chance.
        log.Flush();
        log.WaitWritten();

        TFakeClock clock;
        clock.SetWall(kJune2024);
        // Position 4 falls in the triple of group 1 and 38 in the pair of group 13, so wrong[0]
        // belongs to the three-digit drill and wrong[1] to the two-digit one.
        const TNumberAttempt attempt =
            Finished(clock, Run(40, 3, 0, 60 * kSecond, 30 * kSecond, 40, {4, 38}));
        const QList<TAnswer> wrong = NumberAnswers(attempt);
        QCOMPARE(wrong.size(), 2);
        KeepNumberAttempt(log.Status().FilePath, attempt, QTimeZone::utc());
        // Appended while the log is still open, after another connection has written to the same
        // file; Close then brings it to disk before the rows are read.
        log.Append(drill[1]);
        log.Close();

        const QString path = log.Status().FilePath;
        // Row order shows the writers did not disturb each other: the first drill answer, both
        // wrong groups, then the second drill answer.
        QCOMPARE(StoredAnswers(path), StoredAll(QList<TAnswer>{drill[0]} + wrong + QList<TAnswer>{drill[1]}));
        // A drill's answer keeps the image it was asked with; a group of a long number has none.
        QCOMPARE(Rows(path, u"SELECT image FROM answer ORDER BY id"_qs),
                 (QStringList{u"лиса"_qs, u"NULL"_qs, u"NULL"_qs, u"NULL"_qs}));
        // The pair is counted as one answer with nothing typed, under drill 99, the same totals an
        // ordinary drill answer goes into.
        QCOMPARE(
            Rows(path, u"SELECT drill, item, answers, typed FROM item_stat WHERE direction = 'number-image'"
                       " AND item = '"_qs +
                           wrong[1].Key + u"'"_qs),
            QStringList{u"99 | "_qs + wrong[1].Key + u" | 1 | 0"_qs});
        // What was typed in place of the triple is counted once as a confusion.
        QCOMPARE(Rows(path, u"SELECT count FROM confusion_stat WHERE given = '"_qs + wrong[0].Confusions[0] +
                                u"'"_qs),
                 QStringList{u"1"_qs});
        QCOMPARE(IntegrityCheck(path), u"ok"_qs);
        // Nothing typed in the drill's sense, yet answers: the group was tried, and it is no glance.
        const TCardId card{TLogDrill::Images99, TLogDirection::NumberToImage, wrong[1].Key};
        // The card deck is built from the same log, so the failed group counts as one repetition
        // of its card.
        QCOMPARE(ReadCardDeck(path).Card(card).Fsrs.Reps, 1);
        // Stays 0 if the item is not found, so a missing item fails the comparison below as surely
        // as a wrong count.
        int answers = 0;
        for (const TItemStats& item : ReadLogStats(path).Items)
            if (item.Drill == card.Drill && item.Direction == card.Direction && item.Key == card.Key)
                answers = item.Answers;
        QCOMPARE(answers, 1);
    }

    // A recall with nothing typed, as Enter held through every step leaves, is no attempt: the history
    // and the bests pass over the rows of it that earlier versions kept.
    void attemptWithNothingTypedIsNoAttempt() {
        QTemporaryDir dir;
        const QString path = NewLog(dir);
        TFakeClock clock;
        clock.SetWall(kJune2024);
        // 16 ms for each phase and a recall that stops at digit 0.
        const TNumberAttempt empty = Finished(clock, Run(20, 2, 0, 16, 16, 0));
        const TNumberAttempt tried = Finished(clock, Run(20, 2, 0, 20 * kSecond, 30 * kSecond, 4));
        // Keeping the empty attempt is not an error; what is checked is that neither reader
        // returns it.
        KeepNumberAttempt(path, empty);
        KeepNumberAttempt(path, tried);
        const QList<TNumberRecord> history = ReadNumberHistory(path);
        QCOMPARE(history.size(), 1);
        QCOMPARE(history[0].StartedAtMs, tried.StartedAtMs());
        const QList<TNumberBest> bests = ReadNumberBests(path);
        QCOMPARE(bests.size(), 1);
        // Four digits typed and right out of 20 score 4, which is enough to be an attempt and the
        // best of its length.
        QCOMPARE(BestText(bests[0]),
                 QStringLiteral("20 digits: 4 in 20000 ms at %1").arg(tried.StartedAtMs()));
    }

    // A learner's log of the previous version gains the history and keeps every answer and its totals.
    void previousVersionLogIsUpgraded() {
        QTemporaryDir dir;
        const QString path = WriteVersion2Log(dir.path(), SomeAnswers());
        QCOMPARE(Rows(path, u"SELECT group_concat(version) FROM schema_version"_qs), QStringList{u"1,2"_qs});
        const QStringList answers = StoredAnswers(path);
        // The rows are put in a fixed order so that the lists from before and after the upgrade
        // can be compared line by line.
        const QString totals = u"SELECT * FROM item_stat ORDER BY drill, direction, item"_qs;
        const QStringList items = Rows(path, totals);
        QCOMPARE(answers, StoredAll(SomeAnswers()));

        TFakeClock clock;
        clock.SetWall(kJune2024);
        const TNumberAttempt attempt = Finished(clock, Run(20, 2));
        // Not upgraded yet: nothing is written into it.
        QVERIFY_THROWS_EXCEPTION(TVelmoError, KeepNumberAttempt(path, attempt));
        // Still versions 1 and 2: keeping an attempt refuses an older log and does not upgrade it
        // on the way.
        QCOMPARE(Rows(path, u"SELECT group_concat(version) FROM schema_version"_qs), QStringList{u"1,2"_qs});

        TAnswerLog log;
        // Opening the answer log is what upgrades the file, through to version 7. It is closed
        // again before the file is inspected.
        QCOMPARE(log.Open(dir.path()).State, TLogState::Ok);
        log.Close();
        QCOMPARE(Rows(path, u"SELECT group_concat(version) FROM schema_version"_qs),
                 QStringList{u"1,2,3,4,5,6,7"_qs});
        QCOMPARE(StoredAnswers(path), answers);
        // The per-item totals must come through unchanged, neither lost nor counted a second time.
        QCOMPARE(Rows(path, totals), items);
        QVERIFY(ReadNumberHistory(path).isEmpty());
        KeepNumberAttempt(path, attempt);
        QCOMPARE(ReadNumberHistory(path).size(), 1);
        // The attempt kept here has no wrong group, so the table of answers stays as it was.
        QCOMPARE(StoredAnswers(path), answers);
        QCOMPARE(IntegrityCheck(path), u"ok"_qs);
    }

    // A log whose history took numbers of up to a thousand digits keeps its attempts and takes the longest
    // the page allows.
    void historyTakesThousandsOfDigits() {
        QTemporaryDir dir;
        const QString path = NewLog(dir);
        TFakeClock clock;
        clock.SetWall(kJune2024);
        const TNumberAttempt earlier = Finished(clock, Run(1000, 2, 0, 60 * kSecond, 30 * kSecond, -1, {7}));
        KeepNumberAttempt(path, earlier, QTimeZone::utc());
        // Back to the history as the previous version made it, with the attempt in it.
        QString old =
            Rows(path, u"SELECT sql FROM sqlite_master WHERE name = 'number_attempt'"_qs).constFirst();
        // These replacements look for the exact wording of the present table. QString::replace
        // leaves the text alone when it finds nothing, so a change to those checks in the schema
        // has to be followed here.
        old.replace(u"digits >= 1"_qs, u"digits BETWEEN 1 AND 1000"_qs);
        old.replace(u"group_size IN (2, 3, 6)"_qs, u"group_size IN (2, 3)"_qs);
        WithDb(path, [&](QSqlDatabase& db) {
            // SQLite cannot alter a CHECK in place, so the table is rebuilt: renamed, created with
            // the old text, filled and the renamed one dropped. The newer columns go after the
            // copy because SELECT * needs matching columns. The index went with the dropped table
            // and is made again.
            Exec(db, {u"ALTER TABLE number_attempt RENAME TO kept"_qs, old,
                      u"INSERT INTO number_attempt SELECT * FROM kept"_qs, u"DROP TABLE kept"_qs,
                      u"ALTER TABLE number_attempt DROP COLUMN discipline"_qs,
                      u"ALTER TABLE number_attempt DROP COLUMN journey"_qs,
                      u"CREATE INDEX number_attempt_by_digits ON number_attempt (digits, score)"_qs,
                      u"DROP TABLE dates_attempt"_qs, u"DELETE FROM schema_version WHERE version >= 5"_qs});
        });
        const TNumberAttempt longest = Finished(clock, Run(kMaxNumberDigits, 3, 0, 3600 * kSecond));
        // The log is now at version 4, and an older log is refused whatever the length of the
        // number.
        QVERIFY_THROWS_EXCEPTION(TVelmoError, KeepNumberAttempt(path, longest));

        TAnswerLog log;
        QCOMPARE(log.Open(dir.path()).State, TLogState::Ok);
        log.Close();
        QVERIFY(KeepNumberAttempt(path, longest, QTimeZone::utc()).IsBest);
        const QList<TNumberRecord> history = ReadNumberHistory(path);
        QCOMPARE(history.size(), 2);
        // The upgrade has to carry the existing row over, so both the number and the recall with
        // its error at position 7 are compared.
        QCOMPARE(history[0].Number, earlier.Number());
        QCOMPARE(history[0].Typed, earlier.Typed());
        QCOMPARE(history[1].Digits, kMaxNumberDigits);
        QCOMPARE(history[1].Score, kMaxNumberDigits);
        QCOMPARE(IntegrityCheck(path), u"ok"_qs);
    }

    // The journey an attempt walked is kept with it; a log of the previous version keeps its attempts,
    // which walked none, and takes journeys from then on; a renamed journey keeps its uses.
    void journeysAreKeptWithTheirAttempts() {
        QTemporaryDir dir;
        const QString path = NewLog(dir);
        TFakeClock clock;
        clock.SetWall(kJune2024);
        const TNumberAttempt before = Finished(clock, Run(20, 2));
        KeepNumberAttempt(path, before, QTimeZone::utc());
        // Both indexes go first, since SQLite refuses to drop a column that an index still uses.
        // number_attempt_by_digits then comes back over digits and score alone, and versions 1 to
        // 5 remain.
        WithDb(path, [](QSqlDatabase& db) {
            Exec(db, {u"DROP INDEX number_attempt_by_journey"_qs, u"DROP INDEX number_attempt_by_digits"_qs,
                      u"ALTER TABLE number_attempt DROP COLUMN discipline"_qs,
                      u"ALTER TABLE number_attempt DROP COLUMN journey"_qs,
                      u"CREATE INDEX number_attempt_by_digits ON number_attempt (digits, score)"_qs,
                      u"DROP TABLE dates_attempt"_qs, u"DELETE FROM schema_version WHERE version >= 6"_qs});
        });
        TRun walked = Run(20, 2);
        walked.Journey = u"Дорога"_qs;
        // Refused before the upgrade, so this attempt must not appear in the history counted
        // below.
        QVERIFY_THROWS_EXCEPTION(TVelmoError, KeepNumberAttempt(path, Finished(clock, walked)));

        TAnswerLog log;
        QCOMPARE(log.Open(dir.path()).State, TLogState::Ok);
        log.Close();
        QCOMPARE(Rows(path, u"SELECT group_concat(version) FROM schema_version"_qs),
                 QStringList{u"1,2,3,4,5,6,7"_qs});
        // The attempt made before the upgrade walked no journey and adds no use, not even one
        // under an empty name.
        QVERIFY(ReadJourneyUses(path).isEmpty());
        const TNumberAttempt first = Finished(clock, walked);
        KeepNumberAttempt(path, first, QTimeZone::utc());
        TRun other = Run(20, 2);
        other.Journey = u"Дача"_qs;
        const TNumberAttempt second = Finished(clock, other);
        KeepNumberAttempt(path, second, QTimeZone::utc());
        const TNumberAttempt third = Finished(clock, walked);
        KeepNumberAttempt(path, third, QTimeZone::utc());

        const QList<TNumberRecord> history = ReadNumberHistory(path);
        // The one from before the upgrade and the three after it, in the order kept; the refused
        // one is absent.
        QCOMPARE(history.size(), 4);
        QCOMPARE(history[0].Number, before.Number());
        QCOMPARE(history[0].Journey, QString());
        QCOMPARE(history[1].Journey, u"Дорога"_qs);
        QCOMPARE(history[2].Journey, u"Дача"_qs);
        // Reads the file again at each call, so the same lambda serves before and after the
        // renaming.
        const auto usesText = [&] {
            return Lines(ReadJourneyUses(path), [](const TJourneyUses& u) {
                return QStringLiteral("%1 %2 %3").arg(u.Journey).arg(u.Uses).arg(u.LastUsedMs);
            });
        };
        // Two attempts walked the first journey and one the other. The last use is the start of
        // the latest attempt that walked it, here the third.
        QCOMPARE(usesText(), (QStringList{QStringLiteral("Дача 1 %1").arg(second.StartedAtMs()),
                                          QStringLiteral("Дорога 2 %1").arg(third.StartedAtMs())}));
        // Only the name changes: the 2 uses and the time of the last one move to the new name.
        RenameJourneyInLog(path, u"Дорога"_qs, u"Работа"_qs);
        QCOMPARE(usesText(), (QStringList{QStringLiteral("Дача 1 %1").arg(second.StartedAtMs()),
                                          QStringLiteral("Работа 2 %1").arg(third.StartedAtMs())}));
        QCOMPARE(IntegrityCheck(path), u"ok"_qs);
    }

    void fileThatIsNotOursIsLeftAlone_data() {
        QTest::addColumn<QString>("statement");
        QTest::newRow("a log of a newer version") << u"INSERT INTO schema_version (version) VALUES (99)"_qs;
        // SQLite keeps the application id in the file's header, so a database can have the right
        // tables and still be marked as another program's.
        QTest::newRow("another program's database") << u"PRAGMA application_id = 7"_qs;
    }
    void fileThatIsNotOursIsLeftAlone() {
        QFETCH(QString, statement);
        QTemporaryDir dir;
        const QString path = NewLog(dir);
        WithDb(path, [&](QSqlDatabase& db) { Exec(db, {statement}); });
        TFakeClock clock;
        // The wrong digit at 0 would give the attempt a wrong group to log, so an empty answer
        // table below shows that neither table was written.
        const TNumberAttempt attempt = Finished(clock, Run(20, 2, 0, kSecond, kSecond, -1, {0}));
        // Written out as try and catch because the message is examined too: it must name the file
        // that was refused.
        try {
            KeepNumberAttempt(path, attempt);
            QFAIL("kept in a file that is not a log of this version");
        } catch (const TVelmoError& error) {
            QVERIFY2(error.Message().contains(u"«velmo-log.sqlite»"_qs), qPrintable(error.Message()));
        }
        QCOMPARE(Rows(path, u"SELECT count(*) FROM number_attempt"_qs), QStringList{u"0"_qs});
        QCOMPARE(Rows(path, u"SELECT count(*) FROM answer"_qs), QStringList{u"0"_qs});
    }

    void missingLogIsNotMade() {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(u"velmo-log.sqlite"_qs);
        TFakeClock clock;
        QVERIFY_THROWS_EXCEPTION(TVelmoError, KeepNumberAttempt(path, Finished(clock, Run(20, 2))));
        // Reading fails in the same way as keeping and does not pass a missing log off as an empty
        // history.
        QVERIFY_THROWS_EXCEPTION(TVelmoError, ReadNumberHistory(path));
        // SQLite normally creates a file that is opened for writing and missing, so the folder is
        // checked to be still empty.
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    // Refused in both phases before the end, while memorising and while recalling. The exception
    // is std::invalid_argument and not TVelmoError, as the fault lies with the caller and not with
    // the file.
    void unfinishedAttemptIsRefused() {
        QTemporaryDir dir;
        const QString path = NewLog(dir);
        TFakeClock clock;
        TRandom random;
        TNumberAttempt attempt({20, 2, 0}, random, clock);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, KeepNumberAttempt(path, attempt));
        attempt.EndMemorising();
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, KeepNumberAttempt(path, attempt));
    }
};

QTEST_GUILESS_MAIN(TestNumberHistory)
#include "tst_numberhistory.moc"
