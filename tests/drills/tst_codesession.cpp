// The letter–digit drill as a session: the questions it draws, the answers it takes, and the record it
// keeps of every question until the question ends.
#include "CodeSession.h"
#include "SessionKit.h"

#include <QTest>

namespace {

// The steady reading when the question comes up.
constexpr qint64 kCodeShownAt = 1000;

struct TCodeFixture {
    TRandom Random;
    TFakeClock Clock{kCodeShownAt};
    TRecorder Recorder;
    TCodeSession Session{DefaultCodePairs(), Random, Clock, &Recorder};

    explicit TCodeFixture(quint64 seed = 1) {
        Random.Seed(seed);
        Clock.SetWall(kWallShownAt);
    }
    bool Ask(const QString& question) {
        return DrawUntil(
            Session, [this] { Session.Next(); }, question, &Recorder);
    }
};

} // namespace

class TestCodeSession : public QObject {
    Q_OBJECT
private slots:
    // The session draws what MakeCodeQuestion draws, and each question's own answer is taken.
    void questionsAreTheDrillsDraws_data() {
        QTest::addColumn<quint64>("seed");
        QTest::newRow("seed 1") << quint64(1);
        QTest::newRow("seed 20240613") << quint64(20240613);
    }
    void questionsAreTheDrillsDraws() {
        QFETCH(quint64, seed);
        TCodeFixture f(seed);
        TRandom twin;
        twin.Seed(seed);
        for (int i = 0; i < 2000; ++i) {
            f.Session.Next();
            const TCodeQuestion drawn = MakeCodeQuestion(twin);
            const TDrillQuestion& q = f.Session.Question();
            QCOMPARE(q.Text, drawn.Text);
            QCOMPARE(q.Key, drawn.Text);
            QCOMPARE(f.Session.AskLetters(), drawn.AskLetters);
            QCOMPARE(q.Direction, drawn.AskLetters ? TDirection::LetterToDigit : TDirection::NumberToLetters);
            QVERIFY(f.Session.Open());
            QCOMPARE(f.Session.Check(q.Answer), TOutcome::Right);
            QVERIFY(!f.Session.Open());
            QCOMPARE(f.Recorder.Records.size(), i + 1);
            QVERIFY(!f.Recorder.Records.last().Unanswered);
        }
    }

    void check_data() {
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("right");
        QTest::newRow("Г answered 1") << u"Г"_qs << u"1"_qs << true;
        QTest::newRow("Ж answered 1") << u"Ж"_qs << u"1"_qs << true;
        QTest::newRow("Ц answered 9") << u"Ц"_qs << u"9"_qs << true;
        QTest::newRow("Ц answered 99") << u"Ц"_qs << u"99"_qs << false;
        QTest::newRow("Г answered 2") << u"Г"_qs << u"2"_qs << false;
        QTest::newRow("a letter for Н is no digit") << u"Н"_qs << u"Ж"_qs << false;
        QTest::newRow("a letter for М is no digit") << u"М"_qs << u"A"_qs << false;
        QTest::newRow("Н answered 0") << u"Н"_qs << u"0"_qs << true;
        QTest::newRow("number 0") << u"0"_qs << u"НМ"_qs << true;
        QTest::newRow("number 80") << u"80"_qs << u"ВФНМ"_qs << true;
        QTest::newRow("number 507") << u"507"_qs << u"ПБНМСЗ"_qs << true;
        QTest::newRow("number 507 incomplete") << u"507"_qs << u"ПБНМ"_qs << false;
        QTest::newRow("number 507 in lower case") << u"507"_qs << u"пбнмсз"_qs << false;
        QTest::newRow("number, empty answer") << u"80"_qs << QString() << false;
        QTest::newRow("letter, empty answer") << u"Г"_qs << QString() << false;
    }
    void check() {
        QFETCH(QString, question);
        QFETCH(QString, typed);
        QFETCH(bool, right);
        TCodeFixture f;
        QVERIFY(f.Ask(question));
        QCOMPARE(f.Session.Check(typed), right ? TOutcome::Right : TOutcome::NotYet);
        QCOMPARE(f.Recorder.Records.size(), right ? 1 : 0);
    }

    // Keystrokes on the clock, then the learner leaves: what the question's one record says.
    void record_data() {
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<qint64>("msToFirstKey");
        QTest::addColumn<qint64>("msToRight");
        QTest::addColumn<QStringList>("confusions");
        QTest::newRow("Г answered at once")
            << u"Г"_qs << QStringList{"1500:1"} << 1500ll << 1500ll << QStringList();
        QTest::newRow("Г: 2 erased, then 1")
            << u"Г"_qs << QStringList{"700:2", "300:", "500:1"} << 700ll << 1500ll << QStringList{"2"};
        QTest::newRow("Г: 2 replaced by 1")
            << u"Г"_qs << QStringList{"700:2", "500:1"} << 700ll << 1200ll << QStringList{"2"};
        QTest::newRow("Г: 2 typed on to 21, both erased")
            << u"Г"_qs << QStringList{"400:2", "100:21", "100:2", "100:", "100:1"} << 400ll << 800ll
            << QStringList();
        QTest::newRow("Г: 2 given twice") << u"Г"_qs << QStringList{"400:2", "100:", "100:2", "100:", "100:1"}
                                          << 400ll << 800ll << QStringList{"2", "2"};
        QTest::newRow("Г: a letter is no other letter's answer")
            << u"Г"_qs << QStringList{"400:Ж", "100:", "100:1"} << 400ll << 600ll << QStringList();
        QTest::newRow("Г: a wrong digit left in the box")
            << u"Г"_qs << QStringList{"400:5"} << 400ll << -1ll << QStringList{"5"};
        QTest::newRow("Ц: 99 is no letter's answer")
            << u"Ц"_qs << QStringList{"900:99"} << 900ll << -1ll << QStringList();
        QTest::newRow("Г: nothing typed") << u"Г"_qs << QStringList() << -1ll << -1ll << QStringList();
        QTest::newRow("Г: an empty box is no keystroke")
            << u"Г"_qs << QStringList{"300:"} << -1ll << -1ll << QStringList();
        QTest::newRow("507 pair by pair")
            << u"507"_qs << QStringList{"500:П", "200:ПБ", "200:ПБН", "200:ПБНМ", "200:ПБНМС", "200:ПБНМСЗ"}
            << 500ll << 1500ll << QStringList();
        QTest::newRow("507: a stop at 50's pairs is no confusion")
            << u"507"_qs << QStringList{"500:ПБНМ", "200:", "300:ПБНМСЗ"} << 500ll << 1000ll << QStringList();
        QTest::newRow("0: a wrong answer left in the box")
            << u"0"_qs << QStringList{"100:НН"} << 100ll << -1ll << QStringList();
    }
    void record() {
        QFETCH(QString, question);
        QFETCH(QStringList, steps);
        QFETCH(qint64, msToFirstKey);
        QFETCH(qint64, msToRight);
        QFETCH(QStringList, confusions);
        TCodeFixture f;
        QVERIFY(f.Ask(question));
        const TOutcome last = TypeSteps(f.Session, f.Clock, steps);
        QCOMPARE(last, msToRight < 0 ? TOutcome::NotYet : TOutcome::Right);
        f.Clock.Advance(5000);
        f.Session.Leave();
        QCOMPARE(f.Recorder.Records.size(), 1);
        const TQuestionRecord& r = f.Recorder.Records.first();
        QCOMPARE(r.Drill, TDrill::Letters);
        QCOMPARE(r.Direction,
                 f.Session.AskLetters() ? TDirection::LetterToDigit : TDirection::NumberToLetters);
        QCOMPARE(r.Key, question);
        QCOMPARE(r.ShownAtMs, kWallShownAt);
        QCOMPARE(r.MsToFirstKey, msToFirstKey);
        QCOMPARE(r.MsToRight, msToRight);
        QCOMPARE(r.Unanswered, msToRight < 0);
        QCOMPARE(r.Confusions, confusions);
        QVERIFY(!r.HintShown);
        QVERIFY(!r.AnswerShown);
    }

    // The computer's time put back an hour while a question is open: it came up when it came up, and the
    // learner took as long as they took.
    void timeOfDayChangedMeanwhile() {
        TCodeFixture f;
        QVERIFY(f.Ask(u"Г"_qs));
        f.Clock.Advance(400);
        f.Clock.SetWall(kWallShownAt + 400 - 3600000);
        f.Session.Check(u"2"_qs);
        f.Clock.Advance(500);
        QCOMPARE(f.Session.Check(u"1"_qs), TOutcome::Right);
        QCOMPARE(f.Recorder.Records.size(), 1);
        QCOMPARE(f.Recorder.Records[0].ShownAtMs, kWallShownAt);
        QCOMPARE(f.Recorder.Records[0].MsToFirstKey, qint64(400));
        QCOMPARE(f.Recorder.Records[0].MsToRight, qint64(900));
    }

    // Every question ends once: by the next one, by leaving, or by its right answer, never twice.
    void questionsEndOnce() {
        TCodeFixture f;
        f.Session.Next();
        const QString first = f.Session.Question().Key;
        f.Clock.Advance(300);
        f.Session.Next();
        QCOMPARE(f.Recorder.Records.size(), 1);
        QCOMPARE(f.Recorder.Records[0].Key, first);
        QVERIFY(f.Recorder.Records[0].Unanswered);
        QCOMPARE(f.Recorder.Records[0].MsToRight, qint64(-1));
        QCOMPARE(f.Session.Question().ShownAtMs, kWallShownAt + 300);

        f.Session.Leave();
        f.Session.Leave();
        QCOMPARE(f.Recorder.Records.size(), 2);
        QVERIFY(f.Recorder.Records[1].Unanswered);
        QVERIFY(!f.Session.Open());
        // The page still shows the question it left, and its answer still brings the next one.
        QCOMPARE(f.Session.Check(f.Session.Question().Answer), TOutcome::Right);
        f.Session.Next();
        QCOMPARE(f.Recorder.Records.size(), 2);
        QCOMPARE(f.Session.Check(f.Session.Question().Answer), TOutcome::Right);
        QCOMPARE(f.Session.Check(f.Session.Question().Answer), TOutcome::Right);
        QCOMPARE(f.Recorder.Records.size(), 3);
        QVERIFY(!f.Recorder.Records[2].Unanswered);
    }

    // The code table stays on screen across questions while "Подсказка" is checked.
    void hintCoversEveryQuestionWhileShown() {
        TCodeFixture f;
        f.Session.Next(); // not hinted
        f.Session.Next(); // hinted when the box is checked during it
        f.Session.SetHintVisible(true);
        f.Session.Next(); // hinted from the start
        f.Session.Next(); // on screen while the hint was, unchecked during it
        f.Session.SetHintVisible(false);
        f.Session.Next(); // answered without the hint
        f.Session.Check(f.Session.Question().Answer);
        f.Session.Next(); // a hint shown once
        f.Session.ShowHint();
        f.Session.Check(f.Session.Question().Answer);
        QList<bool> hinted;
        for (const TQuestionRecord& r : f.Recorder.Records)
            hinted << r.HintShown;
        QCOMPARE(hinted, (QList<bool>{false, true, true, true, false, true}));
    }

    void withoutObserverTheDrillRunsTheSame() {
        TRandom random;
        random.Seed(5);
        TFakeClock clock;
        TCodeSession bare(DefaultCodePairs(), random, clock);
        TCodeFixture watched(5);
        for (int i = 0; i < 300; ++i) {
            bare.Next();
            watched.Session.Next();
            QCOMPARE(bare.Question().Text, watched.Session.Question().Text);
            for (const QString& typed : {u"2"_qs, u""_qs, u"НМ"_qs, bare.Question().Answer}) {
                QCOMPARE(bare.Check(typed), watched.Session.Check(typed));
                QCOMPARE(bare.Open(), watched.Session.Open());
            }
        }
        QCOMPARE(watched.Recorder.Records.size(), 300);
    }
};

QTEST_GUILESS_MAIN(TestCodeSession)
#include "tst_codesession.moc"
