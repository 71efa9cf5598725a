// The answer log through the real window: questions answered in the drill pages on a clock of the test's
// own, the log opened with the pages, and the statistics window opened from the menu showing them.
#include "AppFixture.h"
#include "Controls.h"
#include "HeatMap.h"
#include "UnitStats.h"
#include "ZulLabel.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "DaysChart.h"

namespace {

struct TRecorder : IDrillObserver {
    QList<TQuestionRecord> Records;
    void QuestionEnded(const TQuestionRecord& record) override { Records.append(record); }
};

QString Kind(const QColor& pixel) {
    const QColor c = pixel.toHsv();
    if (c.hsvSaturation() < 20) return u"grey"_qs;
    if (c.hsvHue() >= 90 && c.hsvHue() <= 150) return u"green"_qs;
    if (c.hsvHue() <= 15 || c.hsvHue() >= 345) return u"red"_qs;
    return u"between"_qs;
}

QString CellKind(THeatMap* map, int index) {
    return Kind(map->grab().toImage().pixelColor(map->CellRect(index).center()));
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
            if (form->FAskLetters) {
                for (int d = 0; d < 10; ++d)
                    if (form->FCodePairs[d].contains(q)) typed = QString::number(d);
            } else {
                for (const QChar c : q)
                    typed += form->FCodePairs[c.digitValue()];
            }
            clock.Advance(1000);
            TypeText(Ctl<QLineEdit>(form, "EditOut"), typed);
        }
        QCOMPARE(recorder.Records.size(), 7); // the seventh: the drill left for the letters, unanswered
        QVERIFY(app.Errors.isEmpty() && app.Messages.isEmpty());

        Ctl<QAction>(form, "iStats")->trigger();
        auto* stats = Ctl<TFormStats>(form, "FormStats");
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

        // One day of practice: every question the drills ended, the one left unanswered too.
        QChart* chart = Ctl<TDaysChart>(stats, "ChartDays")->chart();
        QBarSeries* bars = nullptr;
        for (QAbstractSeries* series : chart->series())
            if (auto* b = qobject_cast<QBarSeries*>(series)) bars = b;
        QVERIFY(bars);
        QCOMPARE(bars->barSets()[0]->count(), 1);
        QCOMPARE(bars->barSets()[0]->at(0), 7.0);
        stats->close();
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
