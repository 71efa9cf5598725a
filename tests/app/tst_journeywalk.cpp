// The numbers page walking a practice journey, in the running program with its answer log: the place of
// each group while memorising and on F2 in the recall, the journey named in the log, the question before
// a resting or a permanent journey is walked, and the rested journey offered by the next set-up.
#include "AppFixture.h"
#include "Controls.h"
#include "FixedTimes.h"
#include "NumberHistory.h"
#include "NumbersPage.h"
#include "Rest.h"
#include "ZulLabel.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

struct TWalkApp {
    TAppFixture App;
    TFakeClock Clock{5000};
    TFormMain* Form = nullptr;

    TWalkApp() {
        App.Write(u"Парк.route"_qs,
                  Cp(u"Вид: учебный\r\nворота\r\nфонтан\r\nскамейка\r\nпруд\r\nбеседка\r\n"_qs));
        App.Write(u"Дом.route"_qs, Cp(u"Вид: постоянный\r\nприхожая\r\n"_qs));
        Clock.SetWall(kJune2024);
        SetAppClock(&Clock);
        SetWindowsKeepLog(true);
        Form = App.Start();
        Ctl<QAction>(Form, "iNumbers")->trigger();
    }

    template <class T> T* Get(const char* name) { return Ctl<T>(Form, name); }
    QWidget* Sheet() { return Get<QWidget>("SheetNumbers"); }
    bool InSetUp() { return Get<QWidget>("PanelSetUp")->isVisible(); }
    QString Place() {
        auto* label = Get<QLabel>("LabelPlace");
        return label->isVisible() ? label->text() : QStringLiteral("<hidden>");
    }
    void Choose(const QString& journey) {
        auto* cb = Get<QComboBox>("CBJourney");
        cb->setFocus();
        while (cb->currentText() != journey && cb->currentIndex() < cb->count() - 1)
            QTest::keyClick(cb, Qt::Key_Down);
    }
    void Start() {
        TypeOver(Get<QComboBox>("CBDigits")->lineEdit(), u"20"_qs);
        QTest::keyClick(Get<QComboBox>("CBDigits")->lineEdit(), Qt::Key_Return);
    }
    QString LogPath() const { return App.Path(u"velmo-log.sqlite"_qs); }
};

} // namespace

class TestJourneyWalk : public QObject {
    Q_OBJECT

private slots:
    void attemptWalksAPracticeJourney() {
        TWalkApp w;
        auto* journeys = w.Get<QComboBox>("CBJourney");
        QStringList items;
        for (int i = 0; i < journeys->count(); ++i)
            items << journeys->itemText(i);
        QCOMPARE(items, (QStringList{u"без маршрута"_qs, u"Дом (постоянный)"_qs, u"Парк"_qs}));
        // Nothing walked before: the set-up starts without a journey, as it always did.
        QCOMPARE(journeys->currentIndex(), 0);
        w.Choose(u"Парк"_qs);
        QTest::keyClick(w.Get<QSpinBox>("SpinPerPlace"), Qt::Key_Up);
        QCOMPARE(w.Get<QSpinBox>("SpinPerPlace")->value(), 2);
        w.Start();
        QVERIFY(!w.InSetUp());
        QVERIFY(w.App.Messages.isEmpty());

        // Two groups a place: the fifth place takes the ninth and tenth groups.
        QStringList places;
        QString number;
        for (int g = 0; g < 10; ++g) {
            places << w.Place();
            number += w.Get<TZulLabel>("LabelGroup")->Caption();
            QTest::keyClick(w.Sheet(), Qt::Key_Space);
        }
        QCOMPARE(places, (QStringList{u"1. ворота"_qs, u"1. ворота"_qs, u"2. фонтан"_qs, u"2. фонтан"_qs,
                                      u"3. скамейка"_qs, u"3. скамейка"_qs, u"4. пруд"_qs, u"4. пруд"_qs,
                                      u"5. беседка"_qs, u"5. беседка"_qs}));
        QTest::keyClick(w.Sheet(), Qt::Key_Return);
        // The recall hides the places until F2 asks for the one of the caret's group.
        QCOMPARE(w.Place(), u"<hidden>"_qs);
        QTest::keyClick(w.Sheet(), Qt::Key_F2);
        QCOMPARE(w.Place(), u"1. ворота"_qs);
        QTest::keyClicks(w.Sheet(), number.left(9));
        QCOMPARE(w.Place(), u"3. скамейка"_qs);
        QTest::keyClick(w.Sheet(), Qt::Key_F2);
        QCOMPARE(w.Place(), u"<hidden>"_qs);
        QTest::keyClicks(w.Sheet(), number.mid(9));
        QTest::keyClick(w.Sheet(), Qt::Key_Return);

        const QList<TNumberRecord> history = ReadNumberHistory(w.LogPath());
        QCOMPARE(history.size(), 1);
        QCOMPARE(history[0].Number, number);
        QCOMPARE(history[0].Journey, u"Парк"_qs);
        // The statistics list the journey with its walks.
        Ctl<QAction>(w.Form, "iStats")->trigger();
        auto* uses = Ctl<QTreeWidget>(w.Form, "ListJourneyUses");
        QCOMPARE(uses->topLevelItemCount(), 1);
        QCOMPARE(uses->topLevelItem(0)->text(0) + u' ' + uses->topLevelItem(0)->text(1), u"Парк 1"_qs);

        // The next attempt finds the journey resting and asks; «no» starts nothing.
        QTest::keyClick(w.Sheet(), Qt::Key_Return);
        QVERIFY(w.InSetUp());
        w.Clock.Advance(5 * kHourMs);
        w.App.Answers = {Qt::Key_Escape};
        w.Start();
        QCOMPARE(w.App.Messages, QStringList{u"Маршрут «Парк» отдыхает только 5 ч из 1 дн. Всё равно "
                                             "пройти его?"_qs});
        QVERIFY(w.InSetUp());
        QCOMPARE(ReadNumberHistory(w.LogPath()).size(), 1);

        // Rested: the menu's set-up offers it by itself, and it starts without a question.
        w.Clock.Advance(20 * kHourMs);
        Ctl<QAction>(w.Form, "iNumbers")->trigger();
        QCOMPARE(journeys->currentText(), u"Парк"_qs);
        w.Start();
        QVERIFY(!w.InSetUp());
        QCOMPARE(w.App.Messages.size(), 1);
        QCOMPARE(w.Place(), u"1. ворота"_qs);
        QVERIFY(w.App.Errors.isEmpty());
    }

    void permanentJourneyAsksFirst_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("started");
        QTest::newRow("yes") << int(Qt::Key_Return) << true;
        QTest::newRow("no") << int(Qt::Key_Escape) << false;
    }
    void permanentJourneyAsksFirst() {
        QFETCH(int, answer);
        QFETCH(bool, started);
        TWalkApp w;
        w.Choose(u"Дом (постоянный)"_qs);
        w.App.Answers = {answer};
        w.Start();
        QCOMPARE(w.App.Messages, QStringList{u"Маршрут «Дом» постоянный: его места хранят то, что запомнено "
                                             "надолго. Всё равно пройти его в тренировке?"_qs});
        QCOMPARE(!w.InSetUp(), started);
        QCOMPARE(w.Place(), started ? u"1. прихожая"_qs : u"<hidden>"_qs);
    }

    // Back at the set-up after an attempt, the journey just walked rests and the one rested longest is
    // offered, a journey made in the meantime among them.
    void nextSetUpOffersTheRestedJourney_data() {
        QTest::addColumn<bool>("again");
        QTest::newRow("Enter on the result") << false;
        QTest::newRow("«Ещё раз»") << true;
    }
    void nextSetUpOffersTheRestedJourney() {
        QFETCH(bool, again);
        TWalkApp w;
        w.Choose(u"Парк"_qs);
        w.Start();
        w.App.Write(u"Сад.route"_qs, Cp(u"Вид: учебный\r\nкалитка\r\n"_qs));
        QTest::keyClick(w.Sheet(), Qt::Key_Return);
        QTest::keyClicks(w.Sheet(), "1");
        QTest::keyClick(w.Sheet(), Qt::Key_Return);
        if (again)
            QTest::mouseClick(w.Get<QToolButton>("BtnAgain"), Qt::LeftButton);
        else
            QTest::keyClick(w.Sheet(), Qt::Key_Return);
        QVERIFY(w.InSetUp());
        QCOMPARE(w.Get<QComboBox>("CBJourney")->currentText(), u"Сад"_qs);
        w.Start();
        QVERIFY(!w.InSetUp());
        QCOMPARE(w.Place(), u"1. калитка"_qs);
        QVERIFY(w.App.Messages.isEmpty());
    }

    // Without a journey the page is what it was: no place, nothing asked, no journey in the log.
    void noJourneyNoPlaces() {
        TWalkApp w;
        w.Start();
        QVERIFY(!w.InSetUp());
        QCOMPARE(w.Place(), u"<hidden>"_qs);
        QTest::keyClick(w.Sheet(), Qt::Key_Return);
        QTest::keyClick(w.Sheet(), Qt::Key_F2);
        QCOMPARE(w.Place(), u"<hidden>"_qs);
        QTest::keyClicks(w.Sheet(), "1");
        QTest::keyClick(w.Sheet(), Qt::Key_Return);
        const QList<TNumberRecord> history = ReadNumberHistory(w.LogPath());
        QCOMPARE(history.size(), 1);
        QCOMPARE(history[0].Journey, QString());
        QVERIFY(w.App.Messages.isEmpty());
    }
};

QTEST_MAIN(TestJourneyWalk)
#include "tst_journeywalk.moc"
