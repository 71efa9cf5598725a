// Another program writes the tables or the open list while Velmo has them open: the editor says so and
// never writes over it unasked, the drills and the phone pages take the new version at their next use.
#include "AppFixture.h"
#include "Controls.h"
#include "FileBytes.h"
#include "PhonePages.h"
#include "Strgrids.h"
#include "ZulLabel.h"

#include <QComboBox>
#include <QLabel>
#include <QToolButton>

namespace {

const QByteArray kOurs = Cp(u"00\tМуМия\t\r\n01\tГусь\t\r\n"_qs);
const QByteArray kTheirs = Cp(u"00\tНоЖ\t\r\n01\tГиТара\t\r\n02\tДаТа\t\r\n"_qs);

TFormMain* OpenEditor(TAppFixture& app) {
    TFormMain* form = app.Start();
    Ctl<QAction>(form, "iEdit99")->trigger();
    return form;
}

} // namespace

class TestOutsideChanges : public QObject {
    Q_OBJECT
private slots:
    // "Записать" after another program wrote the table: the learner is asked, and "no" writes nothing.
    void tableSaveAfterAnOutsideChange_data() {
        QTest::addColumn<QString>("outside");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("gridFirstImage");
        const QString overwrite = u"Файл «99.txt» изменён другой программой. Записать поверх?"_qs;
        const QString reload = u"Загрузить «99.txt» заново? Изменения в таблице будут потеряны."_qs;
        const QString again = u"Файл «99.txt» удалён другой программой. Записать его заново?"_qs;
        const QByteArray grid = Cp(u"00\tМуМия\t\r\n01\tГусь\t\r\n"_qs);
        QTest::newRow("yes: the grid is written")
            << "change" << QList<int>{Qt::Key_Return} << QStringList{overwrite} << grid << u"МуМия"_qs;
        QTest::newRow("no, keep the grid: the file stays theirs")
            << "change" << QList<int>{Qt::Key_Escape, Qt::Key_Escape} << QStringList{overwrite, reload}
            << kTheirs << u"МуМия"_qs;
        QTest::newRow("no, reload: the grid shows theirs")
            << "change" << QList<int>{Qt::Key_Escape, Qt::Key_Return} << QStringList{overwrite, reload}
            << kTheirs << u"НоЖ"_qs;
        QTest::newRow("deleted, yes: written again")
            << "delete" << QList<int>{Qt::Key_Return} << QStringList{again} << grid << u"МуМия"_qs;
        QTest::newRow("deleted, no: stays deleted")
            << "delete" << QList<int>{Qt::Key_Escape} << QStringList{again} << QByteArray("<missing>")
            << u"МуМия"_qs;
        QTest::newRow("touched only: no question")
            << "touch" << QList<int>{} << QStringList{} << grid << u"МуМия"_qs;
    }
    void tableSaveAfterAnOutsideChange() {
        QFETCH(QString, outside);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, questions);
        QFETCH(QByteArray, file);
        QFETCH(QString, gridFirstImage);
        TAppFixture app(kOurs, AppFixtureDefault999());
        TFormMain* form = OpenEditor(app);
        if (outside == "change") app.Write("99.txt", kTheirs);
        if (outside == "delete") QVERIFY(QFile::remove(app.Path("99.txt")));
        if (outside == "touch") {
            QFile f(app.Path("99.txt"));
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(
                f.setFileTime(QDateTime::currentDateTime().addSecs(9), QFileDevice::FileModificationTime));
        }
        app.Answers = answers;
        Ctl<QToolButton>(form, "Btn99save")->click();
        QCOMPARE(app.Messages, questions);
        QCOMPARE(app.Read("99.txt"), file);
        QCOMPARE(Ctl<TStrGrid>(form, "GridAnswer")->Cells(1, 0), gridFirstImage);
        QVERIFY(app.Errors.isEmpty());
        // Once settled, the next save of the same grid asks nothing more when the file stands as written.
        if (file != "<missing>" && gridFirstImage == u"МуМия"_qs && file == kOurs) {
            app.Messages.clear();
            Ctl<QToolButton>(form, "Btn99save")->click();
            QVERIFY(app.Messages.isEmpty());
        }
    }

    // The editor tells as soon as the file changes under it; its own saves do not count.
    void editorShowsThatItsFileChanged() {
        TAppFixture app(kOurs, AppFixtureDefault999());
        TFormMain* form = OpenEditor(app);
        auto* notice = Ctl<QLabel>(form, "LabelFileChanged");
        QVERIFY(!notice->isVisible());
        Ctl<QToolButton>(form, "Btn99save")->click();
        QCoreApplication::processEvents();
        QVERIFY(!notice->isVisible());
        app.Write("99.txt", kTheirs);
        QTRY_VERIFY(notice->isVisible());
        QCOMPARE(notice->text(), u"Файл изменён другой программой"_qs);
        // Opening the table again reads the new file, and the notice goes.
        Ctl<QAction>(form, "iEdit99")->trigger();
        QVERIFY(!notice->isVisible());
        QCOMPARE(Ctl<TStrGrid>(form, "GridAnswer")->Cells(1, 2), u"ДаТа"_qs);
    }

    // The number–image drill asks from the table as its file is now.
    void drillTakesAChangedTableAtTheNextQuestion() {
        TAppFixture app(kOurs, AppFixtureDefault999());
        TFormMain* form = app.Start();
        Ctl<QAction>(form, "i99")->trigger();
        auto* question = Ctl<TZulLabel>(form, "LabelQuest99");
        const QStringList ours{u"00"_qs, u"01"_qs, u"МУМИЯ"_qs, u"ГУСЬ"_qs};
        QVERIFY2(ours.contains(question->Caption()), qPrintable(question->Caption()));
        app.Write("99.txt", Cp(u"05\tЛиса\t\r\n"_qs));
        Ctl<QToolButton>(form, "BtnReload99")->click();
        QVERIFY2((QStringList{u"05"_qs, u"ЛИСА"_qs}).contains(question->Caption()),
                 qPrintable(question->Caption()));
        QVERIFY(app.Errors.isEmpty() && app.Messages.isEmpty());
    }

    // The record view follows another program's change of the open list at once; the arrows reach a
    // record it added.
    void recordViewFollowsTheListFile() {
        TAppFixture app;
        const QString a = u"Сосед\t123\tкухня\tчайник"_qs, b = u"Врач\t03\tприхожая\tзонт"_qs;
        app.Write("Друзья.lst", FileBytes({a}));
        TFormMain* form = app.Start();
        Ctl<QAction>(form, "iPhoneCode")->trigger();
        auto* chooser = Ctl<QComboBox>(form, "CBLst");
        chooser->showPopup();
        chooser->hidePopup();
        chooser->setCurrentIndex(chooser->findText(u"Друзья.lst"_qs));
        emit chooser->activated(chooser->currentIndex());
        Ctl<QToolButton>(form, "BtnPhoneList")->click();
        QCOMPARE(Ctl<QLabel>(form, "LabelViewAb")->text(), u"Сосед"_qs);
        app.Write("Друзья.lst", FileBytes({u"Соседка\t123\tкухня\tчайник"_qs, b}));
        QTRY_COMPARE(Ctl<QLabel>(form, "LabelViewAb")->text(), u"Соседка"_qs);
        QCOMPARE(Ctl<QLabel>(form, "LabelViewCount")->text(), u"1 из 2"_qs);
        Ctl<QToolButton>(form, "BtnViewF")->click();
        QCOMPARE(Ctl<QLabel>(form, "LabelViewAb")->text(), u"Врач"_qs);
        QVERIFY(app.Errors.isEmpty());
    }
};

QTEST_MAIN(TestOutsideChanges)
#include "tst_outsidechanges.moc"
