// The dates page as a learner meets it through the window: the list memorised, the years typed beside the
// events in their new order, the score on screen and the attempt in the log with its wrong year as a card.
#include "AppFixture.h"
#include "DatesHistory.h"
#include "DatesPage.h"
#include "LogStats.h"
#include "StatsWindow.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTreeWidget>

class TestDatesPage : public QObject {
    Q_OBJECT

private slots:
    // The learner's own events come first, each once, then the program's own: at least 300, none twice.
    void eventsOfTheLearnerAndOfTheProgram() {
        TAppFixture app;
        app.Write(u"события.txt"_qs, u"Ёж поёт романс\n\nёж поёт романс\nКот ищет ключ\n"_qs.toUtf8());
        const QStringList events = TDatesPage::Events(app.Dir.path());
        QCOMPARE(events.mid(0, 2), (QStringList{u"Ёж поёт романс"_qs, u"Кот ищет ключ"_qs}));
        QVERIFY(events.size() >= 302);
        QCOMPARE(TDatesPage::Events(app.Path(u"нет такой папки"_qs)).size(), events.size() - 2);
    }

    // One attempt at three dates: one year right, one wrong in its last digit, one left empty — 1 − 0,5 =
    // 0,5.
    void oneAttemptThroughTheWindow() {
        TAppFixture app;
        SetWindowsKeepLog(true);
        TFormMain* form = app.StartSeeded(20261218);
        Ctl<QAction>(form, "iDates")->trigger();
        QCOMPARE(form->ActivePage(), u"Dates"_qs);
        auto* count = Ctl<QSpinBox>(form, "SpinDates");
        count->setFocus();
        QTest::keyClick(count, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(count, u"3"_qs);
        QTest::keyClick(count, Qt::Key_Return);

        auto* list = Ctl<QTreeWidget>(form, "ListDates");
        QCOMPARE(list->topLevelItemCount(), 3);
        QHash<QString, int> yearOf;
        for (int i = 0; i < 3; ++i) {
            const int year = list->topLevelItem(i)->text(0).toInt();
            QVERIFY(year >= 1000 && year <= 2099);
            yearOf.insert(list->topLevelItem(i)->text(1), year);
        }
        QTest::keyClick(list, Qt::Key_Return);

        QStringList events;
        for (int i = 0; i < 3; ++i)
            events << list->topLevelItem(i)->text(1);
        const int right = yearOf[events[0]];
        const int shown = yearOf[events[1]];
        const int wrong = shown / 10 * 10 + (shown % 10 + 1) % 10;
        auto* first = Ctl<QLineEdit>(form, "EditYear1");
        QTest::keyClicks(first, QString::number(right));
        QTest::keyClick(first, Qt::Key_Down);
        QTest::keyClicks(Ctl<QLineEdit>(form, "EditYear2"), QString::number(wrong));
        QTest::keyClick(Ctl<QLineEdit>(form, "EditYear2"), Qt::Key_Return);

        QCOMPARE(Ctl<QLabel>(form, "LabelDatesScore")->text(), u"Очки: 0,5 из 3   Рекорд: 0,5 — новый!"_qs);
        QVERIFY(
            Ctl<QLabel>(form, "LabelDatesRight")->text().startsWith(u"Верно 1, неверно 1, без ответа 1"_qs));

        const QString logPath = app.Path(kLogFileName.toString());
        const QList<TDatesRecord> kept = ReadDatesHistory(logPath);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept[0].HalfPoints, 1);
        QCOMPARE(kept[0].Typed, (QList<std::optional<int>>{right, wrong, std::nullopt}));
        const TLogStats stats = ReadLogStats(logPath);
        QCOMPARE(stats.Items.size(), 1);
        QCOMPARE(stats.Items[0].Key, QString::number(shown).right(2));

        // The statistics show it as the best at three dates.
        Ctl<QAction>(form, "iStats")->trigger();
        auto* window = Ctl<TStatsWindow>(form, "FormStats");
        QTreeWidget* bests = Ctl<QTreeWidget>(window, "ListDatesBests");
        QCOMPARE(bests->topLevelItemCount(), 1);
        QCOMPARE(bests->topLevelItem(0)->text(0), u"3 даты"_qs);
        QCOMPARE(bests->topLevelItem(0)->text(1), u"0,5"_qs);
        window->close();
        QVERIFY(app.Errors.isEmpty());
    }
};

QTEST_MAIN(TestDatesPage)
#include "tst_datespage.moc"
