// The spoken numbers as a learner meets them, through the main window: the set-up, the digits said one a
// beat in espeak-ng's Russian voice while the page shows nothing of them, the recall grid, the score by
// the first slip and the attempt in the answer log. The sound goes to an output the test holds, which
// keeps the samples it is given and plays only as far as the test says.
#include "AppFixture.h"
#include "Controls.h"
#include "DigitVoice.h"
#include "HeardOnsets.h"
#include "NoModules.h"
#include "NumberHistory.h"
#include "NumberSheet.h"
#include "SoundOut.h"
#include "SpokenListening.h"
#include "StatsWindow.h"
#include "VelmoError.h"
#include "ZulLabel.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QTreeWidget>

namespace {

// What the page has sent to its sound output, and how far that output has played.
struct TSoundDesk {
    QList<qint16> Samples;
    int Rate = 0;
    qint64 Played = 0;
    int Stops = 0;
    TSoundOut* Playing = nullptr;
    // The device fails as the page asks it to play: no device, say.
    QString Failure;

    void Finish() {
        QVERIFY(Playing);
        Played = Samples.size();
        emit Playing->Finished();
    }
};

class TDeskOut : public TSoundOut {
public:
    explicit TDeskOut(TSoundDesk& desk) : FDesk(desk) {}
    ~TDeskOut() override {
        if (FDesk.Playing == this) FDesk.Playing = nullptr;
    }
    void Play(const QList<qint16>& samples, int sampleRate) override {
        if (!FDesk.Failure.isEmpty()) throw TVelmoError(FDesk.Failure);
        FDesk.Samples = samples;
        FDesk.Rate = sampleRate;
        FDesk.Played = 0;
        FDesk.Playing = this;
    }
    qint64 PlayedSamples() const override { return FDesk.Played; }
    void Stop() override {
        ++FDesk.Stops;
        if (FDesk.Playing == this) FDesk.Playing = nullptr;
    }

private:
    TSoundDesk& FDesk;
};

struct TSpokenFixture {
    TAppFixture App;
    TSoundDesk Desk;
    TFormMain* Form = nullptr;
    QWidget* Page = nullptr;

    explicit TSpokenFixture(bool keepLog = true) {
        SetSoundOutMaker([this] { return std::make_unique<TDeskOut>(Desk); });
        SetWindowsKeepLog(keepLog);
        Form = App.StartSeeded(20261218);
        Ctl<QAction>(Form, "iSpoken")->trigger();
        Page = Ctl<QWidget>(Form, "Spoken");
    }
    ~TSpokenFixture() { SetSoundOutMaker({}); }

    template <class T> T* Get(const char* name) { return Ctl<T>(Page, name); }
    TNumberSheet* Sheet() { return Get<TNumberSheet>("SpokenSheetNumbers"); }
    bool InSetUp() { return Get<QWidget>("SpokenPanelSetUp")->isVisible(); }

    // Sets the count and the pace (an index of the pace box), then Enter.
    void Start(const QString& digits, int pace = 0) {
        Get<QComboBox>("SpokenCBPace")->setCurrentIndex(pace);
        QLineEdit* edit = Get<QComboBox>("SpokenCBDigits")->lineEdit();
        TypeOver(edit, digits);
        QTest::keyClick(edit, Qt::Key_Return);
    }
};

} // namespace

class TestSpokenPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The page's own voice: espeak-ng says a digit a little differently each time it is asked.
        Voice = SpokenVoice();
    }

    // The whole path at each pace: the digits said on their beats, nothing of them on the page while they
    // are, the grid after the last, a slip at the 13th digit scoring 12.
    void heardRecalledScored_data() {
        QTest::addColumn<int>("pace");
        QTest::addColumn<int>("intervalMs");
        QTest::newRow("one a second") << 0 << 1000;
        QTest::newRow("two a second") << 1 << 500;
        QTest::newRow("one in two seconds") << 2 << 2000;
    }
    void heardRecalledScored() {
        QFETCH(int, pace);
        QFETCH(int, intervalMs);
        TSpokenFixture f;
        QCOMPARE(f.Get<TZulLabel>("SpokenLabelNumbers")->Caption(), u"Числа на слух"_qs);
        QVERIFY(!f.Get<QSpinBox>("SpokenSpinLimit")->isVisible());
        f.Start(u"20"_qs, pace);

        QCOMPARE(f.Desk.Rate, Voice.SampleRate);
        const QString digits = DigitsOfStream(f.Desk.Samples, Voice, intervalMs);
        QCOMPARE(digits.size(), 20);
        QVERIFY2(!digits.contains(u'?'), qPrintable(digits));
        // The whole stream, silences and all, is the one laid out by sample count for those digits.
        QCOMPARE(f.Desk.Samples, StreamToPlay(Voice, digits, intervalMs).Samples);
        QCOMPARE(f.Get<TZulLabel>("SpokenLabelStep")->Caption(), u"Слушайте: 20 цифр"_qs);
        QVERIFY(!f.InSetUp());
        QVERIFY(!f.Sheet()->isVisible());
        QVERIFY(!f.Get<TZulLabel>("SpokenLabelGroup")->isVisible());
        QVERIFY(!f.Get<TZulLabel>("SpokenLabelClock")->isVisible());

        f.Desk.Finish();
        QVERIFY(f.Sheet()->isVisible());
        QCOMPARE(f.Sheet()->Mode(), TNumberSheet::TMode::Recall);
        QCOMPARE(f.Get<TZulLabel>("SpokenLabelStep")->Caption(), u"Воспроизведение: 20 цифр"_qs);
        QString typed = digits;
        typed[12] = QChar(u'0' + (digits[12].digitValue() + 1) % 10);
        QTest::keyClicks(f.Sheet(), typed);
        QTest::keyClick(f.Sheet(), Qt::Key_Return);
        QCOMPARE(f.Get<QLabel>("SpokenLabelScore")->text(), u"Очки: 12 из 20   Рекорд: 12 — новый!"_qs);
        QCOMPARE(f.Get<QLabel>("SpokenLabelRight")->text(),
                 u"Верно 19 из 20, первая ошибка: 13-я цифра (ряд 1)"_qs);
        QVERIFY(f.Get<QLabel>("SpokenLabelTimes")->text().startsWith(u"Прослушивание"));

        const QString logPath = f.App.Path(kLogFileName.toString());
        const QList<TNumberRecord> kept = ReadNumberHistory(logPath, TSheetDiscipline::Spoken);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept[0].Number, digits);
        QCOMPARE(kept[0].Typed, typed);
        QCOMPARE(kept[0].Score, 12);
        QVERIFY(ReadNumberHistory(logPath).isEmpty());
        QVERIFY(ReadNumberHistory(logPath, TSheetDiscipline::Binary).isEmpty());
        QCOMPARE(ReadNumberBests(logPath, TSheetDiscipline::Spoken).size(), 1);

        // The statistics show the attempt on a tab of its own, not among the long numbers.
        Ctl<QAction>(f.Form, "iStats")->trigger();
        auto* window = Ctl<TStatsWindow>(f.Form, "FormStats");
        QTreeWidget* bests = Ctl<QTreeWidget>(window, "ListSpokenBests");
        QCOMPARE(bests->topLevelItemCount(), 1);
        QCOMPARE(bests->topLevelItem(0)->text(0), u"20 цифр"_qs);
        QCOMPARE(bests->topLevelItem(0)->text(1), u"12"_qs);
        QCOMPARE(bests->headerItem()->text(2), u"Прослушивание"_qs);
        QCOMPARE(Ctl<QTreeWidget>(window, "ListBests")->topLevelItemCount(), 0);
        QCOMPARE(Ctl<QTreeWidget>(window, "ListBinaryBests")->topLevelItemCount(), 0);
        window->close();
        QVERIFY(f.App.Errors.isEmpty());
        QVERIFY(f.App.Messages.isEmpty());
    }

    // Enter while the digits are said stops them: the attempt is of the digits whose beat had come.
    // Nothing heard yet is no attempt.
    void stopScoresWhatWasHeard_data() {
        QTest::addColumn<int>("beats");
        QTest::addColumn<int>("heard");
        QTest::newRow("seven beats and a sample") << 7 << 8;
        QTest::newRow("before the first sample") << -1 << 0;
    }
    void stopScoresWhatWasHeard() {
        QFETCH(int, beats);
        QFETCH(int, heard);
        TSpokenFixture f;
        f.Start(u"50"_qs);
        const QString digits = DigitsOfStream(f.Desk.Samples, Voice, 1000);
        if (beats >= 0)
            f.Desk.Played = StreamLead(Voice.SampleRate) + DigitStart(beats, 1000, Voice.SampleRate) + 1;
        QTest::keyClick(f.Page, Qt::Key_Return);
        QCOMPARE(f.Desk.Playing, nullptr);
        QVERIFY(f.Desk.Stops >= 1);
        if (heard == 0) {
            QVERIFY(f.InSetUp());
            return;
        }
        QCOMPARE(f.Get<TZulLabel>("SpokenLabelStep")->Caption(), u"Воспроизведение: 8 цифр"_qs);
        QTest::keyClicks(f.Sheet(), digits.left(heard));
        QTest::keyClick(f.Sheet(), Qt::Key_Return);
        QCOMPARE(f.Get<QLabel>("SpokenLabelScore")->text(), u"Очки: 8 из 8   Рекорд: 8 — новый!"_qs);
        const QList<TNumberRecord> kept =
            ReadNumberHistory(f.App.Path(kLogFileName.toString()), TSheetDiscipline::Spoken);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept[0].Number, digits.left(heard));
    }

    // Esc, or leaving the page, silences the digits and keeps nothing.
    void givingUpSilences() {
        TSpokenFixture f;
        f.Start(u"30"_qs);
        QVERIFY(f.Desk.Playing);
        QTest::keyClick(f.Page, Qt::Key_Escape);
        QCOMPARE(f.Desk.Playing, nullptr);
        QVERIFY(f.InSetUp());
        f.Start(u"30"_qs);
        QVERIFY(f.Desk.Playing);
        Ctl<QAction>(f.Form, "iNumbers")->trigger();
        QCOMPARE(f.Desk.Playing, nullptr);
        QVERIFY(ReadNumberHistory(f.App.Path(kLogFileName.toString()), TSheetDiscipline::Spoken).isEmpty());
    }

    // No sound output: said once, and the learner stays on the set-up with the count kept.
    void noSoundStaysOnTheSetUp() {
        TSpokenFixture f;
        f.Desk.Failure = u"Нет устройства вывода звука: числа на слух недоступны."_qs;
        f.Start(u"40"_qs);
        QCOMPARE(f.App.Messages, QStringList{f.Desk.Failure});
        QVERIFY(f.InSetUp());
        QCOMPARE(f.Get<QComboBox>("SpokenCBDigits")->currentText(), u"40"_qs);
        QVERIFY(f.App.Errors.isEmpty());
    }

    // The sound output's module missing: its file named in one message, and the learner stays on the set-up.
    void aMissingSoundModuleIsSaid() {
        TSpokenFixture f;
        SetSoundOutMaker({});
        {
            const TNoModules none;
            f.Start(u"40"_qs);
        }
        QCOMPARE(f.App.Messages.size(), 1);
        QVERIFY2(f.App.Messages[0].contains(u"libvelmo-sound.so"_qs), qPrintable(f.App.Messages[0]));
        QVERIFY(f.InSetUp());
        QVERIFY(f.App.Errors.isEmpty());
    }

    // The count is held to what competitions say: 10 to 300 digits.
    void countInRange_data() {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<bool>("starts");
        QTest::newRow("fewer than ten") << u"9"_qs << false;
        QTest::newRow("ten") << u"10"_qs << true;
        QTest::newRow("three hundred") << u"300"_qs << true;
        QTest::newRow("more") << u"301"_qs << false;
    }
    void countInRange() {
        QFETCH(QString, digits);
        QFETCH(bool, starts);
        TSpokenFixture f(false);
        f.Start(digits);
        QCOMPARE(!f.InSetUp(), starts);
        QCOMPARE(f.Get<QLabel>("SpokenLabelDigitsLimit")->text(), starts ? QString() : u"от 10 до 300"_qs);
    }

private:
    TDigitVoice Voice;
};

QTEST_MAIN(TestSpokenPage)
#include "tst_spokenpage.moc"
