// «Маршруты…» as the learner meets it: a journey made and filled from the keyboard, its file read back
// byte for byte; another program's edit asked about; the rest of a practice journey as the answer log
// and the clock say; a renamed journey keeping its uses.
#include "AppFixture.h"
#include "Controls.h"
#include "FixedTimes.h"
#include "JourneyFiles.h"
#include "JourneysWindow.h"
#include "NumberHistory.h"
#include "PhonePages.h"
#include "Rest.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

TJourneysWindow* OpenJourneys(TFormMain* form) {
    Ctl<QAction>(form, "iJourneys")->trigger();
    return Ctl<TJourneysWindow>(form, "FormJourneys");
}

QStringList Places(TJourneysWindow* window) {
    QStringList places;
    for (int i = 0; i < Ctl<QListWidget>(window, "ListPlaces")->count(); ++i)
        places << Ctl<QListWidget>(window, "ListPlaces")->item(i)->text();
    return places;
}

// A journey's row: name, kind, places, uses, rest.
QString Row(TJourneysWindow* window, const QString& name) {
    const QList<QTreeWidgetItem*> found =
        Ctl<QTreeWidget>(window, "ListJourneys")->findItems(name, Qt::MatchExactly, 0);
    if (found.size() != 1) return QStringLiteral("<no row>");
    const QTreeWidgetItem* item = found.first();
    return QStringList{item->text(0), item->text(1), item->text(2), item->text(3), item->text(5)}.join(
        u" | ");
}

void MakeJourney(TJourneysWindow* window, const QString& name, const QString& kind) {
    TypeOver(Ctl<QLineEdit>(window, "EditJourneyName"), name);
    auto* cb = Ctl<QComboBox>(window, "CBKind");
    cb->setCurrentIndex(cb->findText(kind));
    QTest::mouseClick(Ctl<QPushButton>(window, "BtnJourneyAdd"), Qt::LeftButton);
}

void AddPlace(TJourneysWindow* window, const QString& place) {
    TypeOver(Ctl<QLineEdit>(window, "EditPlace"), place);
    QTest::keyClick(Ctl<QLineEdit>(window, "EditPlace"), Qt::Key_Return);
}

} // namespace

class TestJourneysWindow : public QObject {
    Q_OBJECT

private slots:
    void journeyMadeFromTheKeyboard() {
        TAppFixture app;
        TFormMain* form = app.Start();
        TJourneysWindow* window = OpenJourneys(form);
        MakeJourney(window, u"Квартира"_qs, u"учебный"_qs);
        // A new journey is UTF-8, as a text editor shows it plainly.
        QCOMPARE(app.Read(u"Квартира.route"_qs), u"Вид: учебный\r\n"_qs.toUtf8());
        AddPlace(window, u"прихожая"_qs);
        AddPlace(window, u"  кухня "_qs);
        AddPlace(window, u"балкон"_qs);
        QCOMPARE(Places(window), (QStringList{u"прихожая"_qs, u"кухня"_qs, u"балкон"_qs}));
        auto* list = Ctl<QListWidget>(window, "ListPlaces");
        // Ctrl+Up moves the place on, Delete takes one away, Ctrl+V adds the lines of the clipboard.
        list->setCurrentRow(2);
        QTest::keyClick(list, Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(list->currentRow(), 1);
        list->setCurrentRow(0);
        QTest::keyClick(list, Qt::Key_Delete);
        QApplication::clipboard()->setText(u"ванная\n\n спальня\n"_qs);
        list->setCurrentRow(0);
        QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
        // A drop inside the list moves its row in the model, as a drag with the mouse ends.
        QVERIFY(list->model()->moveRow(QModelIndex(), 3, QModelIndex(), 0));
        QCoreApplication::processEvents();
        const QStringList places{u"кухня"_qs, u"балкон"_qs, u"ванная"_qs, u"спальня"_qs};
        QCOMPARE(Places(window), places);
        QCOMPARE(app.Read(u"Квартира.route"_qs),
                 u"Вид: учебный\r\nкухня\r\nбалкон\r\nванная\r\nспальня\r\n"_qs.toUtf8());
        QCOMPARE(Row(window, u"Квартира"_qs), u"Квартира | учебный | 4 | 0 | готов"_qs);
        QVERIFY(app.Messages.isEmpty());

        // A place renamed in the list.
        list->item(1)->setText(u"лоджия"_qs);
        QCOMPARE(app.Read(u"Квартира.route"_qs),
                 u"Вид: учебный\r\nкухня\r\nлоджия\r\nванная\r\nспальня\r\n"_qs.toUtf8());
        // The kind changed on the chosen journey.
        auto* kind = Ctl<QComboBox>(window, "CBKind");
        kind->setCurrentIndex(kind->findText(u"постоянный"_qs));
        emit kind->activated(kind->currentIndex());
        QVERIFY(app.Read(u"Квартира.route"_qs).startsWith(u"Вид: постоянный\r\nкухня\r\n"_qs.toUtf8()));
        QCOMPARE(Row(window, u"Квартира"_qs), u"Квартира | постоянный | 4 | 0 | "_qs);
    }

    void refusedNamesAndPlacesWriteNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("place");
        QTest::newRow("a name with a slash") << u"a/b"_qs << QString();
        QTest::newRow("a name with a leading dot") << u".дом"_qs << QString();
        QTest::newRow("a place with a TAB") << u"дом"_qs << u"стол\tстул"_qs;
        QTest::newRow("a place of blanks") << u"дом"_qs << u"   "_qs;
    }
    void refusedNamesAndPlacesWriteNothing() {
        QFETCH(QString, name);
        QFETCH(QString, place);
        TAppFixture app;
        TFormMain* form = app.Start();
        TJourneysWindow* window = OpenJourneys(form);
        MakeJourney(window, name, u"учебный"_qs);
        if (place.isEmpty()) {
            QCOMPARE(app.Errors.size() + app.Messages.size(), 1);
            QVERIFY(ListJourneyNames(app.Dir.path()).isEmpty());
            return;
        }
        const QByteArray before = app.Read(name + u".route"_qs);
        Ctl<QLineEdit>(window, "EditPlace")->setText(place);
        QTest::mouseClick(Ctl<QPushButton>(window, "BtnPlaceAdd"), Qt::LeftButton);
        QCOMPARE(app.Messages.size(), 1);
        QCOMPARE(app.Read(name + u".route"_qs), before);
        QVERIFY(Places(window).isEmpty());
    }

    void anOutsideEditIsAskedAbout_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("places");
        QTest::newRow("written over") << int(Qt::Key_Return) << QStringList{u"кухня"_qs, u"балкон"_qs};
        QTest::newRow("kept") << int(Qt::Key_Escape) << QStringList{u"кухня"_qs, u"подвал"_qs};
    }
    void anOutsideEditIsAskedAbout() {
        QFETCH(int, answer);
        QFETCH(QStringList, places);
        TAppFixture app;
        app.Write(u"Дом.route"_qs, Cp(u"Вид: учебный\r\nкухня\r\n"_qs));
        TFormMain* form = app.Start();
        TJourneysWindow* window = OpenJourneys(form);
        Ctl<QTreeWidget>(window, "ListJourneys")
            ->setCurrentItem(Ctl<QTreeWidget>(window, "ListJourneys")->topLevelItem(0));
        QCOMPARE(Places(window), QStringList{u"кухня"_qs});
        app.Write(u"Дом.route"_qs, Cp(u"Вид: учебный\r\nкухня\r\nподвал\r\n"_qs));
        app.Answers = {answer};
        AddPlace(window, u"балкон"_qs);
        QCOMPARE(app.Messages, QStringList{u"Маршрут «Дом» изменён другой программой. Записать поверх?"_qs});
        QCOMPARE(Places(window), places);
        QCOMPARE(app.Read(u"Дом.route"_qs), Cp(u"Вид: учебный\r\n"_qs + places.join(u"\r\n") + u"\r\n"_qs));
    }

    // The «Локи» box of a phone record offers the places of the permanent journeys as they are when it
    // gets the focus; a practice journey's places are not offered.
    void phoneLocusFromAPermanentJourney() {
        TAppFixture app;
        app.Write(u"Друзья.lst"_qs, QByteArray());
        app.Write(u"Дом.route"_qs, Cp(u"Вид: постоянный\r\nприхожая\r\nкухня\r\n"_qs));
        app.Write(u"Парк.route"_qs, Cp(u"Вид: учебный\r\nкухонный стол\r\n"_qs));
        // A place the list's code page 1251 cannot hold is not offered: the box would refuse it typed.
        app.Write(u"Сад.route"_qs, u"Вид: постоянный\r\nкухня ☕\r\n"_qs.toUtf8());
        TFormMain* form = app.Start();
        Ctl<QAction>(form, "iPhoneCode")->trigger();
        form->Phone().ShowList(u"Друзья.lst"_qs);
        QTest::mouseClick(Ctl<QToolButton>(form, "BtnPhoneNew"), Qt::LeftButton);
        QCOMPARE(form->ActivePage(), u"phonenew"_qs);
        // Edited after the program came up: the box reads the journeys when it is entered.
        app.Write(u"Дом.route"_qs, Cp(u"Вид: постоянный\r\nприхожая\r\nкухня\r\nкухонный шкаф\r\n"_qs));
        TypeOver(Ctl<QLineEdit>(form, "EditNewAb"), u"Сосед"_qs);
        auto* loci = Ctl<QLineEdit>(form, "EditNewLok");
        QApplication::setActiveWindow(form);
        loci->setFocus();
        QVERIFY(loci->hasFocus());
        TypeText(loci, u"кух"_qs);
        QCompleter* completer = loci->completer();
        QVERIFY(completer);
        QStringList offered;
        for (int i = 0; completer->setCurrentRow(i); ++i)
            offered << completer->currentCompletion();
        QCOMPARE(offered, (QStringList{u"кухня"_qs, u"кухонный шкаф"_qs}));
        completer->setCurrentRow(0);
        QTest::keyClick(completer->popup(), Qt::Key_Down);
        QTest::keyClick(completer->popup(), Qt::Key_Return);
        QCOMPARE(loci->text(), u"кухня"_qs);
        QTest::mouseClick(Ctl<QToolButton>(form, "BtnNewSave"), Qt::LeftButton);
        QCOMPARE(app.Read(u"Друзья.lst"_qs), Cp(u"Сосед\t\tкухня\t\r\n"_qs));
    }

    // The places held against a phone list: which hold a contact, which a free locus, which are not in it.
    void placesAgainstAPhoneList() {
        TAppFixture app;
        app.Write(u"Друзья.lst"_qs, Cp(u"Сосед\t123\tкухня\tчайник\r\n\t\tбалкон\t\r\n"_qs));
        app.Write(u"Дом.route"_qs, Cp(u"Вид: постоянный\r\nприхожая\r\nкухня\r\nбалкон\r\n"_qs));
        TFormMain* form = app.Start();
        TJourneysWindow* window = OpenJourneys(form);
        auto* journeys = Ctl<QTreeWidget>(window, "ListJourneys");
        journeys->setCurrentItem(journeys->topLevelItem(0));
        auto* lists = Ctl<QComboBox>(window, "CBList");
        lists->setFocus();
        QTest::keyClick(lists, Qt::Key_Down);
        QCOMPARE(lists->currentText(), u"Друзья"_qs);
        QCOMPARE(Ctl<QLabel>(window, "LabelStatus")->text(),
                 u"Список «Друзья»: занято 1, свободно 1, нет в списке 1"_qs);
        auto* places = Ctl<QListWidget>(window, "ListPlaces");
        QCOMPARE(
            (QStringList{places->item(0)->toolTip(), places->item(1)->toolTip(), places->item(2)->toolTip()}),
            (QStringList{u"нет в списке"_qs, u"занято: Сосед"_qs, u"свободно"_qs}));
        // The list file is only read.
        QCOMPARE(app.Read(u"Друзья.lst"_qs), Cp(u"Сосед\t123\tкухня\tчайник\r\n\t\tбалкон\t\r\n"_qs));

        // A list gone since the window listed it says so when it is chosen, and the journey's places are
        // still edited and saved.
        QVERIFY(QFile::remove(app.Path(u"Друзья.lst"_qs)));
        QTest::keyClick(lists, Qt::Key_Up);
        QTest::keyClick(lists, Qt::Key_Down);
        QCOMPARE(lists->currentText(), u"Друзья"_qs);
        const QString status = Ctl<QLabel>(window, "LabelStatus")->text();
        QVERIFY2(status.contains(u"Друзья.lst"_qs), qPrintable(status));
        AddPlace(window, u"чердак"_qs);
        QVERIFY(app.Errors.isEmpty());
        QCOMPARE(app.Read(u"Дом.route"_qs),
                 Cp(u"Вид: постоянный\r\nприхожая\r\nчердак\r\nкухня\r\nбалкон\r\n"_qs));
    }

    // An attempt that walked the journey starts its rest; the learner's rest time and the clock end it;
    // a new name keeps it.
    void restFollowsTheLogAndTheClock() {
        TAppFixture app;
        app.Write(u"Дорога.route"_qs, Cp(u"Вид: учебный\r\nдверь\r\nлифт\r\n"_qs));
        app.Write(u"Дача.route"_qs, Cp(u"Вид: постоянный\r\nкалитка\r\n"_qs));
        TFakeClock clock;
        clock.SetWall(kJune2024);
        SetAppClock(&clock);
        SetWindowsKeepLog(true);
        TFormMain* form = app.Start();
        form->BuildPages();
        TRandom random;
        TNumberAttempt attempt({20, 2, 0}, random, clock);
        attempt.SetJourney(u"Дорога"_qs);
        attempt.EndMemorising();
        attempt.EndRecall(attempt.Number());
        KeepNumberAttempt(app.Path(u"velmo-log.sqlite"_qs), attempt);
        clock.Advance(kHourMs);

        TJourneysWindow* window = OpenJourneys(form);
        QCOMPARE(Row(window, u"Дорога"_qs), u"Дорога | учебный | 2 | 1 | отдыхает ещё 23 ч"_qs);
        QCOMPARE(Row(window, u"Дача"_qs), u"Дача | постоянный | 1 | 0 | "_qs);
        Ctl<QSpinBox>(window, "SpinRest")->setValue(1);
        QCOMPARE(Row(window, u"Дорога"_qs), u"Дорога | учебный | 2 | 1 | готов"_qs);
        Ctl<QSpinBox>(window, "SpinRest")->setValue(24);
        clock.Advance(23 * kHourMs);
        window->Refresh();
        QCOMPARE(Row(window, u"Дорога"_qs), u"Дорога | учебный | 2 | 1 | готов"_qs);
        clock.Advance(-kHourMs);

        auto* journeys = Ctl<QTreeWidget>(window, "ListJourneys");
        journeys->setCurrentItem(journeys->findItems(u"Дорога"_qs, Qt::MatchExactly, 0).first());
        TypeOver(Ctl<QLineEdit>(window, "EditJourneyName"), u"На работу"_qs);
        QTest::mouseClick(Ctl<QPushButton>(window, "BtnJourneyRename"), Qt::LeftButton);
        QCOMPARE(ListJourneyNames(app.Dir.path()), (QStringList{u"Дача"_qs, u"На работу"_qs}));
        QCOMPARE(Row(window, u"На работу"_qs), u"На работу | учебный | 2 | 1 | отдыхает ещё 1 ч"_qs);
        QCOMPARE(app.Read(u"На работу.route"_qs), Cp(u"Вид: учебный\r\nдверь\r\nлифт\r\n"_qs));

        // Deleted, its walks stay in the log under a name of their own, and a new journey of the same
        // name starts rested.
        app.Answers = {Qt::Key_Return};
        QTest::mouseClick(Ctl<QPushButton>(window, "BtnJourneyDel"), Qt::LeftButton);
        QCOMPARE(ListJourneyNames(app.Dir.path()), QStringList{u"Дача"_qs});
        MakeJourney(window, u"На работу"_qs, u"учебный"_qs);
        QCOMPARE(Row(window, u"На работу"_qs), u"На работу | учебный | 0 | 0 | готов"_qs);
        const QList<TJourneyUses> uses = ReadJourneyUses(app.Path(u"velmo-log.sqlite"_qs));
        QCOMPARE(uses.size(), 1);
        QCOMPARE(uses[0].Journey, u"На работу (удалён)"_qs);
        QVERIFY(app.Errors.isEmpty());
    }
};

QTEST_MAIN(TestJourneysWindow)
#include "tst_journeyswindow.moc"
