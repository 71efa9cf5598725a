// The number–image drill as a session: the questions it draws from an interval, the answers it takes,
// and the record it keeps of every question until the question ends.
#include "AnsiText.h"
#include "ImageSession.h"
#include "SessionKit.h"
#include "TableKit.h"

#include <QTest>

namespace {

// The steady reading when the question comes up.
constexpr qint64 kImageShownAt = 2000;

// Lines with spaces around their fields, two lines sharing an image, a line without an image.
TTextLines SmallTable() {
    return Lines({
        u"00\tНоль\t"_qs,
        u"01\t  доСКа  \t"_qs,
        u" 02 \tкот\t"_qs,
        u"03\tКОТ\t"_qs,
        u"04\tЁлка\t"_qs,
        u"05"_qs,
        u"06\tкотлета\t"_qs,
    });
}

// Builds 100 or 1000 lines whose keys are padded with zeros and whose images are not: 7 gives the
// key 07 or 007 and the image обРаз-7. No two images are alike, so an answer belongs to one line.
// Their mixed case makes a question in the table's case differ from one in capitals.
TTextLines FullTable(bool twoDigit) {
    TTextLines table;
    for (int i = 0; i < (twoDigit ? 100 : 1000); ++i)
        table.Append(QStringLiteral("%1\tобРаз-%2\t").arg(i, twoDigit ? 2 : 3, 10, QLatin1Char('0')).arg(i));
    return table;
}

// Members are built in the order they are declared, so Session comes last: it is handed the
// generator, the clock and the recorder above it. It is also destroyed first, while those three
// still exist.
struct TImageFixture {
    TTextLines Table;
    TRandom Random;
    TFakeClock Clock{kImageShownAt};
    TRecorder Recorder;
    TImageSession Session{Random, Clock, &Recorder};

    // The parameter has been moved from by the time the body runs, so UseTable must be given the
    // member Table. The fixed seed gives fixtures over equal tables the same run of questions, and
    // the wall time set here is the one records are expected to carry as ShownAtMs.
    explicit TImageFixture(TTextLines table = SmallTable(), bool twoDigit = true) : Table(std::move(table)) {
        Random.Seed(1);
        Clock.SetWall(kWallShownAt);
        Session.UseTable(Table, twoDigit);
    }
    // The question as the page shows it: in capitals unless showCase.
    bool Ask(const QString& question, bool showCase = false) {
        // Keeps drawing until the wanted text comes up. A Next that misses leaves a question which
        // the following Next ends with a record, so the recorder is passed along: the tests count
        // records from zero after Ask. Callers wrap the result in QVERIFY, since without the right
        // question the rest of the test means nothing.
        return DrawUntil(
            Session,
            [&] {
                Session.Next({0, 99}, false, showCase);
            },
            question, &Recorder);
    }
};

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. Each test builds its own fixture, so no clock reading, draw or record carries over
// from one row to the next.
class TestImageSession : public QObject {
    Q_OBJECT
private slots:
    // The session draws what MakeImageQuestion draws from the interval it is handed.
    void questionsAreTheDrillsDraws_data() {
        // The rows hold only settings, no expected questions. Those come from MakeImageQuestion at
        // run time, so a row pins the session's agreement with the drill rather than particular
        // numbers.
        QTest::addColumn<bool>("twoDigit");
        QTest::addColumn<TInterval>("interval");
        QTest::addColumn<bool>("numbersOnly");
        QTest::addColumn<bool>("showCase");
        QTest::newRow("00-99, whole range") << true << TInterval{0, 99} << false << false;
        QTest::newRow("00-99, 05..07, numbers only") << true << TInterval{5, 7} << true << false;
        QTest::newRow("00-99, 20..20 is the whole range") << true << TInterval{20, 20} << false << true;
        QTest::newRow("000-999, 100..102") << false << TInterval{100, 102} << false << false;
        QTest::newRow("000-999, table's case") << false << TInterval{0, 999} << false << true;
    }
    // The twin generator starts from the fixture's seed and makes the same calls. The two stay in
    // step only while the session takes nothing from its generator beyond the draw itself: one
    // extra number would shift the questions after it.
    void questionsAreTheDrillsDraws() {
        QFETCH(bool, twoDigit);
        QFETCH(TInterval, interval);
        QFETCH(bool, numbersOnly);
        QFETCH(bool, showCase);
        TImageFixture f(FullTable(twoDigit), twoDigit);
        TRandom twin;
        twin.Seed(1);
        for (int i = 0; i < 500; ++i) {
            f.Session.Next(interval, numbersOnly, showCase);
            const TImageQuestion drawn =
                MakeImageQuestion(f.Table, interval, twoDigit, numbersOnly, showCase, twin);
            const TDrillQuestion& q = f.Session.Question();
            QCOMPARE(q.Text, drawn.Question);
            QCOMPARE(q.Answer, drawn.Answer);
            QCOMPARE(q.Key, drawn.AskLetters ? drawn.Answer : drawn.Question);
            QCOMPARE(q.Direction, drawn.AskLetters ? TDirection::ImageToNumber : TDirection::NumberToImage);
            QCOMPARE(f.Session.AskLetters(), drawn.AskLetters);
            // The leading space and the lower case must not matter to Check. Answering right also
            // closes the question, so the next round's Next has nothing to end and the record
            // count grows by exactly one a round.
            QCOMPARE(f.Session.Check(u" "_qs + AnsiLowerCase(q.Answer)), TOutcome::Right);
            QCOMPARE(f.Recorder.Records.size(), i + 1);
            const TQuestionRecord& r = f.Recorder.Records.last();
            QCOMPARE(r.Drill, twoDigit ? TDrill::Images99 : TDrill::Images999);
            QCOMPARE(r.Key, q.Key);
            // The table's case shows which letters of the image are capitals, which counts as a
            // hint when the number is asked. When the number is the question, no image is on show
            // and the setting gives nothing away.
            QCOMPARE(r.HintShown, showCase && drawn.AskLetters);
        }
    }

    void check_data() {
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("right");
        QTest::newRow("number, image in capitals") << u"01"_qs << u"ДОСКА"_qs << true;
        QTest::newRow("number, spaces around") << u"01"_qs << u"  доСКа \t"_qs << true;
        QTest::newRow("number, incomplete") << u"01"_qs << u"ДОСК"_qs << false;
        QTest::newRow("number, blank") << u"01"_qs << u"   "_qs << false;
        QTest::newRow("key with spaces around") << u"02"_qs << u"КОТ"_qs << true;
        QTest::newRow("image answered with its key") << u"ДОСКА"_qs << u" 01 "_qs << true;
        // Keys are compared as text, not as numbers: 1 is not 01.
        QTest::newRow("image, wrong key") << u"ДОСКА"_qs << u"1"_qs << false;
        QTest::newRow("shared image: first line's key") << u"КОТ"_qs << u"02"_qs << true;
        QTest::newRow("shared image: second line's key") << u"КОТ"_qs << u"03"_qs << false;
        // Ё lies outside the unbroken run from А to Я, in Unicode and in code page 1251 alike, so
        // changing case by a fixed offset would miss it and the question would never read ЁЛКА.
        QTest::newRow("ё") << u"ЁЛКА"_qs << u"04"_qs << true;
        // The line can still be asked by its number, but nothing typed must not pass as a match
        // for an image that is not there.
        QTest::newRow("line without an image") << u"05"_qs << QString() << false;
    }
    void check() {
        QFETCH(QString, question);
        QFETCH(QString, typed);
        QFETCH(bool, right);
        TImageFixture f;
        QVERIFY(f.Ask(question));
        QCOMPARE(f.Session.Check(typed), right ? TOutcome::Right : TOutcome::NotYet);
        // A wrong answer leaves the question open, and an open question has no record yet.
        QCOMPARE(f.Recorder.Records.size(), right ? 1 : 0);
    }

    // Keystrokes on the clock, then the learner leaves: what the question's one record says.
    void record_data() {
        QTest::addColumn<QString>("question");
        // A step is the wait in milliseconds since the step before, a colon, and the whole text
        // then in the box. Waits add up: 800, 200 and 200 put the first key at 800 and the right
        // answer at 1200.
        QTest::addColumn<QStringList>("steps");
        // In both time columns -1 stands for something that never happened.
        QTest::addColumn<qint64>("msToFirstKey");
        QTest::addColumn<qint64>("msToRight");
        QTest::addColumn<QStringList>("confusions");
        QTest::newRow("number answered")
            << u"01"_qs << QStringList{"800:Д", "200:ДО", "200:ДОСКА"} << 800ll << 1200ll << QStringList();
        // The box reads НОЛЬ at 600, is emptied at 1000 and reads ДОСКА at 1500. The confusion is
        // kept in lower case, however it was typed.
        QTest::newRow("number: another line's image, erased")
            << u"01"_qs << QStringList{"600:НОЛЬ", "400:", "500:ДОСКА"} << 600ll << 1500ll
            << QStringList{"ноль"};
        QTest::newRow("number: another line's image compared as the check compares")
            << u"01"_qs << QStringList{"600: КоТ ", "400:ДОСКА"} << 600ll << 1000ll << QStringList{"кот"};
        // КОТ at 300 is not held against the learner, because typing went on to КОТЛ. КОТЛЕТА at
        // 500 is, because the next step empties the box instead of adding to it. ЁЛКА comes at
        // 700.
        QTest::newRow("number: another line's image on the way to a longer one")
            << u"04"_qs << QStringList{"300:КОТ", "100:КОТЛ", "100:КОТЛЕТА", "100:", "100:ЁЛКА"} << 300ll
            << 700ll << QStringList{"котлета"};
        // КОТЛЕТА appears here only because a letter was taken off a longer text, so it is not a
        // confusion. КОТ, reached the same way at 600, is still a right answer.
        QTest::newRow("number: passed while deleting")
            << u"02"_qs << QStringList{"300:КОТЛЕТАX", "100:КОТЛЕТА", "100:КОТЛ", "100:КОТ"} << 300ll << 600ll
            << QStringList();
        QTest::newRow("number: no line's image")
            << u"01"_qs << QStringList{"300:ДОМ", "100:ДОСКА"} << 300ll << 400ll << QStringList();
        // No later step shows that the learner was done with ЁЛКА, so the confusion has to be
        // settled when the question ends.
        QTest::newRow("number: another line's image left in the box")
            << u"01"_qs << QStringList{"300:ЁЛКА"} << 300ll << -1ll << QStringList{"ёлка"};
        QTest::newRow("image: another line's key, replaced")
            << u"ДОСКА"_qs << QStringList{"500:02", "500:01"} << 500ll << 1000ll << QStringList{"02"};
        // 03 has the same image, yet it is not the key asked for: it is refused and recorded as a
        // confusion.
        QTest::newRow("image: the other key of a shared image")
            << u"КОТ"_qs << QStringList{"500:03", "500:"} << 500ll << -1ll << QStringList{"03"};
        // The small table stops at 06, so 99 is a mistake that names no line and leaves no
        // confusion.
        QTest::newRow("image: no line's key")
            << u"ДОСКА"_qs << QStringList{"500:99", "500:01"} << 500ll << 1000ll << QStringList();
        QTest::newRow("nothing typed") << u"01"_qs << QStringList() << -1ll << -1ll << QStringList();
    }
    void record() {
        QFETCH(QString, question);
        QFETCH(QStringList, steps);
        QFETCH(qint64, msToFirstKey);
        QFETCH(qint64, msToRight);
        QFETCH(QStringList, confusions);
        TImageFixture f;
        QVERIFY(f.Ask(question));
        const TOutcome last = TypeSteps(f.Session, f.Clock, steps);
        QCOMPARE(last, msToRight < 0 ? TOutcome::NotYet : TOutcome::Right);
        // Time spent after the last step must not enter the record. An answered question was
        // recorded at its right answer and Leave adds nothing; an unanswered one is recorded only
        // by Leave. Both ways end with one record.
        f.Clock.Advance(5000);
        f.Session.Leave();
        QCOMPARE(f.Recorder.Records.size(), 1);
        const TQuestionRecord& r = f.Recorder.Records.first();
        QCOMPARE(r.Drill, TDrill::Images99);
        QCOMPARE(r.Direction, f.Session.AskLetters() ? TDirection::ImageToNumber : TDirection::NumberToImage);
        // The moment of showing is a wall-clock time, while the two values below are spans counted
        // from that moment.
        QCOMPARE(r.ShownAtMs, kWallShownAt);
        QCOMPARE(r.MsToFirstKey, msToFirstKey);
        QCOMPARE(r.MsToRight, msToRight);
        QCOMPARE(r.Unanswered, msToRight < 0);
        QCOMPARE(r.Confusions, confusions);
    }

    // The record names the line asked by its key, whichever way round it was asked.
    void recordKeyIsTheLinesKey_data() {
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("key");
        QTest::newRow("number") << u"02"_qs << u"02"_qs;
        QTest::newRow("image") << u"ДОСКА"_qs << u"01"_qs;
        QTest::newRow("the second line of a shared image") << u"КОТ"_qs << u"03"_qs;
    }
    void recordKeyIsTheLinesKey() {
        QFETCH(QString, question);
        QFETCH(QString, key);
        TImageFixture f;
        // The shared image is drawn from either line; the one wanted is found by its answer.
        bool found = false;
        // The bound turns a question that never comes up into a failure at QVERIFY instead of an
        // endless loop. The loop stops before another Next, so the question found is still open.
        for (int i = 0; i < 10000 && !found; ++i) {
            f.Session.Next({0, 99}, false, false);
            found = f.Session.Question().Text == question && f.Session.Question().Key == key;
        }
        QVERIFY(found);
        // The draws passed over have left records of their own. Clearing them leaves just the one
        // that Leave is about to write.
        f.Recorder.Records.clear();
        f.Session.Leave();
        QCOMPARE(f.Recorder.Records.size(), 1);
        QCOMPARE(f.Recorder.Records[0].Key, key);
    }

    void hintAndAnswerFlags_data() {
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("showCase");
        QTest::addColumn<bool>("askHint");
        QTest::addColumn<bool>("askAnswer");
        // What the record should say, which is not the same as askHint: an image shown in the
        // table's case counts as hinted though nobody asked.
        QTest::addColumn<bool>("hinted");
        QTest::newRow("image in capitals") << u"ДОСКА"_qs << false << false << false << false;
        QTest::newRow("image in the table's case") << u"доСКа"_qs << true << false << false << true;
        QTest::newRow("number while the table's case is on") << u"01"_qs << true << false << false << false;
        QTest::newRow("hint asked for") << u"01"_qs << false << true << false << true;
        QTest::newRow("answer shown") << u"01"_qs << false << false << true << false;
        QTest::newRow("both") << u"ДОСКА"_qs << false << true << true << true;
    }
    void hintAndAnswerFlags() {
        QFETCH(QString, question);
        QFETCH(bool, showCase);
        QFETCH(bool, askHint);
        QFETCH(bool, askAnswer);
        QFETCH(bool, hinted);
        TImageFixture f;
        QVERIFY(f.Ask(question, showCase));
        // Both calls must come before Check, since the right answer ends the question and its
        // record is written then.
        if (askHint) f.Session.ShowHint();
        if (askAnswer) f.Session.ShowAnswer();
        // Having seen the answer does not make it wrong: the outcome is still Right, and only the
        // flag in the record tells the difference.
        QCOMPARE(f.Session.Check(f.Session.Question().Answer), TOutcome::Right);
        // Shown after the question ended: counts for nothing.
        f.Session.ShowHint();
        f.Session.ShowAnswer();
        QCOMPARE(f.Recorder.Records.size(), 1);
        QCOMPARE(f.Recorder.Records[0].HintShown, hinted);
        QCOMPARE(f.Recorder.Records[0].AnswerShown, askAnswer);
    }

    // Moving on, leaving and another table end the open question unanswered, once.
    void questionsEndOnce() {
        TImageFixture f;
        TTextLines other = FullTable(false);
        // The second Next ends the first question, the first Leave ends the second, and UseTable
        // ends the third. The second Leave finds nothing open. The fourth question is answered,
        // which makes four records with only the last one answered.
        f.Session.Next({0, 99}, false, false);
        f.Session.Next({0, 99}, false, false);
        f.Session.Leave();
        f.Session.Leave();
        f.Session.Next({0, 99}, false, false);
        f.Session.UseTable(other, false);
        f.Session.Next({0, 999}, false, false);
        f.Session.Check(f.Session.Question().Answer);
        QCOMPARE(f.Recorder.Records.size(), 4);
        QList<bool> unanswered;
        QList<TDrill> drills;
        for (const TQuestionRecord& r : f.Recorder.Records) {
            unanswered << r.Unanswered;
            drills << r.Drill;
        }
        QCOMPARE(unanswered, (QList<bool>{true, true, true, false}));
        // The third question was ended by the change to the three-digit table but was asked from
        // the two-digit one, so its record keeps Images99.
        QCOMPARE(drills,
                 (QList<TDrill>{TDrill::Images99, TDrill::Images99, TDrill::Images99, TDrill::Images999}));
    }

    // A draw that finds no line asks nothing: no record, and no answer is taken.
    void noLineNoQuestion_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<TInterval>("interval");
        QTest::newRow("empty table") << 0 << TInterval{0, 99};
        // Fifty lines run from 00 to 49, so no line lies between 60 and 80.
        QTest::newRow("interval past the table") << 50 << TInterval{60, 80};
    }
    void noLineNoQuestion() {
        QFETCH(int, lines);
        QFETCH(TInterval, interval);
        TTextLines table;
        for (int i = 0; i < lines; ++i)
            table.Append(QStringLiteral("%1\tобраз\t").arg(i, 2, 10, QLatin1Char('0')));
        TImageFixture f(table);
        for (int i = 0; i < 20; ++i) {
            f.Session.Next(interval, false, false);
            QVERIFY(f.Session.Question().Text.isEmpty());
            QVERIFY(!f.Session.Open());
            // 00 is a key of the fifty-line table, so there the refusal comes from having no open
            // question and not from an unknown number.
            QCOMPARE(f.Session.Check(u"00"_qs), TOutcome::NotYet);
            // With no question open this must not leave anything behind for Leave to record.
            f.Session.ShowAnswer();
        }
        f.Session.Leave();
        QVERIFY(f.Recorder.Records.isEmpty());
    }

    // Both sessions start from seed 1 and get the same calls; only one has a recorder. Observing
    // must take no random numbers and change no outcome. The clocks need not agree, as no times
    // are compared.
    void withoutObserverTheDrillRunsTheSame() {
        const TTextLines table = SmallTable();
        TRandom random;
        random.Seed(1);
        TFakeClock clock;
        TImageSession bare(random, clock);
        bare.UseTable(table, true);
        TImageFixture watched;
        // Within six rounds the two remainders go through all four pairs of numbersOnly and
        // showCase.
        for (int i = 0; i < 300; ++i) {
            bare.Next({0, 99}, i % 3 == 0, i % 2 == 0);
            watched.Session.Next({0, 99}, i % 3 == 0, i % 2 == 0);
            QCOMPARE(bare.Question().Text, watched.Session.Question().Text);
            // The right answer is tried last. In some rounds КОТ or 02 is already right, and the
            // texts after it then meet a closed question, which both sessions must treat alike.
            for (const QString& typed : {u"КОТ"_qs, u""_qs, u"02"_qs, bare.Question().Answer}) {
                QCOMPARE(bare.Check(typed), watched.Session.Check(typed));
                QCOMPARE(bare.Open(), watched.Session.Open());
            }
        }
    }
};

// Makes a main without a GUI application, so the tests need no display. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestImageSession)
#include "tst_imagesession.moc"
