// The answer log through the real window: questions answered in the drill pages on a clock of the test's
// own, the log opened with the pages, and the statistics window opened from the menu showing them.
#include "AppFixture.h"
#include "Controls.h"
#include "Days.h"
#include "HeatMap.h"
#include "StatsWindow.h"
#include "UnitTT.h"
#include "ZulLabel.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>

#include "ChartsApi.h"

namespace {

struct TRecorder : IDrillObserver {
    QList<TQuestionRecord> Records;
    void QuestionEnded(const TQuestionRecord& record) override { Records.append(record); }
};

QString HueKind(const QColor& pixel) {
    const QColor c = pixel.toHsv();
    if (c.hsvSaturation() < 20) return u"grey"_qs;
    if (c.hsvHue() >= 90 && c.hsvHue() <= 150) return u"green"_qs;
    if (c.hsvHue() <= 15 || c.hsvHue() >= 345) return u"red"_qs;
    return u"between"_qs;
}

QString CellKind(THeatMap* map, int index) {
    return HueKind(map->grab().toImage().pixelColor(map->CellRect(index).center()));
}

constexpr qint64 kNoon = 1765972800000; // 2025-12-17 12:00 UTC

// A program with its log kept, on a clock of the test's own, the answers of earlier days put into the
// log before it starts.
struct TLogged {
    TAppFixture App;
    TFakeClock Clock{1000};
    TFormMain* Form = nullptr;
    TRecorder Recorder;

    explicit TLogged(const QList<TAnswer>& earlier = {}) {
        Clock.SetWall(kNoon);
        SetAppClock(&Clock);
        SetWindowsKeepLog(true);
        if (!earlier.isEmpty()) {
            TAnswerLog log;
            log.Open(App.Dir.path());
            for (const TAnswer& a : earlier)
                log.Append(a);
            log.Close();
        }
        Form = App.Start();
        AppRandom().Seed(2026);
        Form->SetDrillObserver(&Recorder);
    }
    ~TLogged() { Form->SetDrillObserver(nullptr); }
    TTrainingLog* Log() const { return Form->findChild<TTrainingLog*>(); }
    TStatsWindow* Stats() const {
        Ctl<QAction>(Form, "iStats")->trigger();
        return Ctl<TStatsWindow>(Form, "FormStats");
    }
};

// An answer of the 00–99 drill, number to image, given right after `think`.
TAnswer Earlier(const QString& key, qint64 at, qint64 think) {
    TAnswer a;
    a.Drill = TLogDrill::Images99;
    a.Direction = TLogDirection::NumberToImage;
    a.Key = key;
    a.ShownAtMs = at;
    a.MsToFirstKey = think;
    a.MsToRight = think + 700;
    return a;
}

} // namespace

class TestTrainingWindow : public QObject {
    Q_OBJECT
private slots:
    void answersInTheDrillsShowInTheStatistics() {
        TAppFixture app;
        TFakeClock clock(1000);
        clock.SetWall(1765965600000); // 2025-12-17 10:00 UTC
        SetAppClock(&clock);
        SetWindowsKeepLog(true);
        TFormMain* form = app.Start();
        AppRandom().Seed(2026);
        TRecorder recorder;
        form->SetDrillObserver(&recorder);

        // Three quick answers in the number–image drill, then one slow one.
        Ctl<QAction>(form, "i99")->trigger();
        auto* answer = Ctl<QLineEdit>(form, "EditAnswer99");
        for (const qint64 think : {700, 800, 900, 6000}) {
            clock.Advance(think);
            TypeText(answer, Ctl<QLabel>(form, "LabelAnswer99")->text());
        }
        // Two in the letter–digit drill: a letter question is answered with its digit.
        Ctl<QAction>(form, "iSimple")->trigger();
        for (int i = 0; i < 2; ++i) {
            const QString q = Ctl<TZulLabel>(form, "LabelIn")->Caption();
            QString typed;
            if (AsksLetters(q)) {
                for (int d = 0; d < 10; ++d)
                    if (DefaultCodePairs()[d].contains(q)) typed = QString::number(d);
            } else {
                for (const QChar c : q)
                    typed += DefaultCodePairs()[c.digitValue()];
            }
            clock.Advance(1000);
            TypeText(Ctl<QLineEdit>(form, "EditOut"), typed);
        }
        QCOMPARE(recorder.Records.size(), 7); // the seventh: the drill left for the letters, unanswered
        QVERIFY(app.Errors.isEmpty() && app.Messages.isEmpty());

        Ctl<QAction>(form, "iStats")->trigger();
        auto* stats = Ctl<TStatsWindow>(form, "FormStats");
        QVERIFY(stats->isVisible());
        auto* map = Ctl<THeatMap>(stats, "Map99");
        const int fast = recorder.Records[0].Key.toInt(), slow = recorder.Records[3].Key.toInt();
        QCOMPARE(recorder.Records[3].MsToFirstKey, 6000);
        QCOMPARE(CellKind(map, fast), u"green"_qs);
        if (slow != fast) QCOMPARE(CellKind(map, slow), u"red"_qs);
        int asked = 0;
        for (int i = 0; i < 100; ++i) {
            const bool answered = std::any_of(recorder.Records.cbegin(), recorder.Records.cbegin() + 5,
                                              [i](const TQuestionRecord& r) { return r.Key.toInt() == i; });
            if (answered) {
                ++asked;
                continue;
            }
            QCOMPARE(CellKind(map, i), u"grey"_qs);
        }
        QVERIFY(asked >= 1);

        // One day of practice: every question answered; the one on screen when the drill was left was only
        // glanced at and is no answer.
        QChart* chart = Ctl<QChartView>(stats, "ChartDays")->chart();
        QBarSeries* bars = nullptr;
        for (QAbstractSeries* series : chart->series())
            if (auto* b = qobject_cast<QBarSeries*>(series)) bars = b;
        QVERIFY(bars);
        QCOMPARE(bars->barSets()[0]->count(), 1);
        QCOMPARE(bars->barSets()[0]->at(0), 6.0);
        stats->close();
    }

    // A double click on a cell starts the drill on its row of ten. The page draws a question as it opens
    // and puts the row's question in its place at once: the first was never seen, and the log keeps
    // nothing of it. The first answer is the one to the question the learner sees.
    void drillStartedFromTheMapKeepsNoUnseenQuestion() {
        TLogged p;
        THeatMap* map = Ctl<THeatMap>(p.Stats(), "Map99");
        QTest::mouseDClick(map, Qt::LeftButton, {}, map->CellRect(34).center());
        QCOMPARE(p.Form->ActivePage(), u"Test99"_qs);
        QCOMPARE(Ctl<QLineEdit>(p.Form, "EditInterval")->text(), u"от 30 до 39"_qs);
        QCOMPARE(p.Recorder.Records.size(), 1); // the question drawn as the page opened
        QCOMPARE(p.Log()->Received(), 0);
        QCOMPARE(p.Log()->Deck().Size(), 0);

        const QString question = Ctl<TZulLabel>(p.Form, "LabelQuest99")->Caption();
        p.Clock.Advance(900);
        TypeText(Ctl<QLineEdit>(p.Form, "EditAnswer99"), Ctl<QLabel>(p.Form, "LabelAnswer99")->text());
        QCOMPARE(p.Recorder.Records.size(), 2);
        QCOMPARE(p.Recorder.Records[1].Key, question);
        QCOMPARE(p.Log()->Received(), 1);
        QCOMPARE(p.Log()->Deck().Size(), 1);
        QVERIFY(p.App.Errors.isEmpty() && p.App.Messages.isEmpty());
    }

    // Opened before any drill page, the statistics know the images of 00–99 all the same: the slowest
    // item is named by its image, and the review has the same cards due as once the drill was opened.
    void statisticsBeforeAnyDrillKnowTheImages() {
        const qint64 before = kNoon - kDayMs;
        TLogged p({Earlier(u"10"_qs, before, 800), Earlier(u"20"_qs, before + 5000, 900),
                   Earlier(u"29"_qs, before + 10000, 7000)});
        TTextLines table;
        table.LoadFromBytes(TAppFixture::DefaultTable(true));
        const QString image29 = SplitTrimmed(table.Get(29), u'\t').Tail;
        QVERIFY(!image29.isEmpty());

        TStatsWindow* stats = p.Stats();
        auto* slowest = Ctl<QTreeWidget>(stats, "ListSlowest");
        QVERIFY(slowest->topLevelItemCount() > 0);
        QCOMPARE(slowest->topLevelItem(0)->text(0), u"29 → "_qs + image29);
        const QString summary = Ctl<QLabel>(stats, "LabelSummary")->text();
        QVERIFY2(summary.contains(u"Повторение: сегодня 3"_qs), qPrintable(summary));

        stats->close();
        Ctl<QAction>(p.Form, "i99")->trigger();
        QCOMPARE(Ctl<QLabel>(p.Stats(), "LabelSummary")->text(), summary);
        QVERIFY(p.App.Errors.isEmpty() && p.App.Messages.isEmpty());
    }

    // "Тесты" → "Запоминание чисел" opens the page of long numbers at its set-up.
    void numbersPageFromTheMenu() {
        TAppFixture app;
        TFormMain* form = app.Start();
        Ctl<QAction>(form, "iNumbers")->trigger();
        QCOMPARE(form->ActivePage(), u"Numbers"_qs);
        QVERIFY(!Ctl<QWidget>(form, "Numbers")->children().isEmpty());
        QVERIFY(app.Errors.isEmpty() && app.Messages.isEmpty());
    }

    // Tests about other things, and a window told not to, keep no log: nothing appears in the folder.
    void noLogWhenTheWindowIsToldNotTo() {
        TAppFixture app;
        TFormMain* form = app.Start();
        Ctl<QAction>(form, "iSimple")->trigger();
        QVERIFY(!QFile::exists(app.Path("velmo-log.sqlite")));
    }
};

QTEST_MAIN(TestTrainingWindow)
#include "tst_trainingwindow.moc"
