// The main window's frame: caption, size, menu and pages, About, "Описание" (its window is tested on its
// own) and "Выход".
#include "AppFixture.h"
#include "Controls.h"
#include "ImageDrill.h"
#include "PhonePages.h"
#include "Strgrids.h"
#include "TrainingLog.h"
#include "ZulLabel.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

#include <sys/stat.h>

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void captionAndClientArea() {
        TAppFixture app;
        TFormMain* form = app.Start();
        QCOMPARE(form->windowTitle(), QStringLiteral("Учебная программа \"Velmo\""));
        QCOMPARE(Ctl<QStackedWidget>(form, "NBook")->size(), QSize(404, 248));
        QCOMPARE(form->width(), 404);
        QCOMPARE(form->height(), 248 + Ctl<QMenuBar>(form, "MMenu")->height());
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(form->minimumSize(), form->maximumSize());
    }

    void menuItemsInOrder() {
        TAppFixture app;
        TFormMain* form = app.Start();
        QStringList top;
        for (QAction* a : Ctl<QMenuBar>(form, "MMenu")->actions())
            top << a->objectName() + '=' + a->text();
        // Each caption with the mark of its mnemonic, which the menu shows as an underline.
        QCOMPARE(top, (QStringList{u"iPhoneCode=&Кодировщик телефонов"_qs, u"N1=&Тесты"_qs,
                                   u"iEdit=&Настройки"_qs, u"N2=&Справка"_qs, u"N4=&Выход"_qs}));
        const auto items = [](QAction* menu) {
            QStringList list;
            for (QAction* a : menu->menu()->actions())
                list << a->objectName() + '=' + a->text();
            return list;
        };
        QCOMPARE(items(Ctl<QAction>(form, "N1")),
                 (QStringList{u"iSimple=&Буквенно-цифровой код"_qs, u"i99=&Цифры и образы 00-99"_qs,
                              u"i999=Цифры и образы 000-&999"_qs, u"="_qs, u"iNumbers=&Запоминание чисел"_qs,
                              u"iSpoken=&Числа на слух"_qs, u"iBinary=&Двоичные цифры"_qs, u"iDates=Да&ты"_qs,
                              u"="_qs, u"iStats=&Статистика"_qs}));
        QCOMPARE(items(Ctl<QAction>(form, "iEdit")),
                 (QStringList{u"iEdit99=&00-99"_qs, u"iEdit999=000-&999"_qs, u"iJourneys=&Маршруты…"_qs,
                              u"="_qs, u"iImport=&Импорт контактов…"_qs, u"iExport=&Экспорт карточек…"_qs,
                              u"iPrint=&Печать и PDF…"_qs}));
        QCOMPARE(items(Ctl<QAction>(form, "N2")),
                 (QStringList{u"iAbout=О &программе"_qs, u"N3=&Описание"_qs}));
    }

    void namedPagesSwitchByName() {
        TAppFixture app;
        TFormMain* form = app.Start();
        QStringList names;
        for (int i = 0; i < Ctl<QStackedWidget>(form, "NBook")->count(); ++i)
            names << Ctl<QStackedWidget>(form, "NBook")->widget(i)->objectName();
        QCOMPARE(names, (QStringList{"Simple", "Title", "Edit99", "Test99", "phone", "phonenew", "phoneview",
                                     "Numbers", "Binary", "Dates", "Spoken"}));
        for (const QString& name : names) {
            form->ShowPage(name);
            QCOMPARE(form->ActivePage(), name);
        }
        form->ShowPage("no such page");
        QCOMPARE(form->ActivePage(), names.last());
    }

    void initialState() {
        TAppFixture app;
        TFormMain* form = app.Start();
        QVERIFY(form->State().FAskLetters);
        QVERIFY(!form->State().FTwoDigit);
        QVERIFY(!form->State().FShowCase);
        QVERIFY(!form->Phone().FPhone.FPendingNew);
        QCOMPARE(form->Phone().FPhone.FRecIndex, 0);
        QVERIFY(form->Phone().FPhone.FListPath.isEmpty());
        QCOMPARE(form->State().FWorkDir, QDir::currentPath());
        QCOMPARE(form->Tables().FImages, &form->Tables().FImages999);
        QCOMPARE(form->Tables().FImages99.Count(), 0);
        QCOMPARE(form->State().FCodePairs[9], QStringLiteral("РЦ"));
    }

    // "Описание" opens the help beside the main window: the page on screen stays.
    void descriptionLeavesThePageAsItWas() {
        TAppFixture app;
        TFormMain* form = app.Start();
        Ctl<QAction>(form, "N3")->trigger();
        QCOMPARE(form->ActivePage(), QStringLiteral("Title"));
        QVERIFY(app.Messages.isEmpty() && app.Errors.isEmpty());
        QVERIFY(!FormAbout->isVisible());
    }

    void aboutClosesBackToThePageShown() {
        TAppFixture app;
        TFormMain* form = app.Start();
        Ctl<QAction>(form, "iSimple")->trigger();
        bool shown = false;
        // Inside the modal run only what is seen is recorded, and the window is closed whatever happened:
        // a failed check there would leave the run waiting for a window nobody closes.
        QString title;
        QSize size;
        QTimer::singleShot(0, FormAbout, [&] {
            shown = FormAbout->isVisible();
            title = FormAbout->windowTitle();
            size = FormAbout->size();
            QTest::mouseClick(FormAbout->SpeedButton1, Qt::LeftButton);
            if (FormAbout->isVisible()) FormAbout->reject();
        });
        Ctl<QAction>(form, "iAbout")->trigger();
        QVERIFY(shown);
        QCOMPARE(title, QStringLiteral("  О программе"));
        QCOMPARE(size, QSize(350, 205));
        QVERIFY(!FormAbout->isVisible());
        QCOMPARE(form->ActivePage(), QStringLiteral("Simple"));
    }

    // The window comes up with the title page alone. Right after its first frame the table is read and
    // the answer log opens; the other pages wait for the first command that needs one of them, and then
    // all come at once. The editor shows the table read at start-up even if the file changed since.
    void pagesWaitForTheFirstCommand() {
        TAppFixture app;
        SetWindowsKeepLog(true);
        TFormMain* form = app.Start();
        QCOMPARE(form->ActivePage(), QStringLiteral("Title"));
        QVERIFY(!form->findChild<TStrGrid*>("GridAnswer") && !form->findChild<QLineEdit*>("EditAnswer99"));
        QVERIFY(!form->findChild<TTrainingLog*>());
        QCOMPARE(form->Tables().FImages999.Count(), 0);
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QTRY_VERIFY(form->findChild<TTrainingLog*>() && form->findChild<TTrainingLog*>()->IsOn());
        QCOMPARE(form->Tables().FImages999.Count(), 1000);
        QCOMPARE(QFileInfo(form->findChild<TTrainingLog*>()->FilePath()).dir(), QDir(app.Dir.path()));
        const auto* book = Ctl<QStackedWidget>(form, "NBook");
        for (int i = 0; i < book->count(); ++i)
            QCOMPARE(book->widget(i)->children().isEmpty(), book->widget(i)->objectName() != u"Title"_qs);

        app.Write("999.txt", "000\tНоль\t\r\n");
        form->ShowPage("Edit99");
        for (int i = 0; i < book->count(); ++i)
            QVERIFY2(!book->widget(i)->children().isEmpty(), qPrintable(book->widget(i)->objectName()));
        QCOMPARE(Ctl<TStrGrid>(form, "GridAnswer")->RowCount(), 1000);
        QCOMPARE(Ctl<TStrGrid>(form, "GridAnswer")->Cells(0, 7) + u'\t' +
                     Ctl<TStrGrid>(form, "GridAnswer")->Cells(1, 7) + u'\t',
                 form->Tables().FImages999.Get(7));
        QCOMPARE(Ctl<TZulLabel>(form, "LabelEdit")->Caption(), EditorCaption(false));
        QVERIFY(app.Errors.isEmpty());
        QCOMPARE(app.Messages, QStringList());
    }

    // A command given before the first frame builds the pages it needs at once.
    void aCommandBeforeTheFirstFrameFindsItsPage() {
        TAppFixture app;
        TFormMain* form = app.Start();
        QVERIFY(!form->findChild<TStrGrid*>("GridAnswer"));
        Ctl<QAction>(form, "iEdit99")->trigger();
        QCOMPARE(form->ActivePage(), QStringLiteral("Edit99"));
        QCOMPARE(Ctl<TStrGrid>(form, "GridAnswer")->RowCount(), 100);
        QCOMPARE(Ctl<TZulLabel>(form, "LabelEdit")->Caption(), EditorCaption(true));
        Ctl<QAction>(form, "iSimple")->trigger();
        QCOMPARE(form->ActivePage(), QStringLiteral("Simple"));
        QVERIFY(app.Errors.isEmpty());
    }

    void exitClosesTheMainWindow() {
        TAppFixture app;
        TFormMain* form = app.Start();
        Ctl<QAction>(form, "N4")->trigger();
        QVERIFY(!form->isVisible());
    }

    void anErrorInAHandlerShowsItsMessageAndTheProgramGoesOn() {
        TAppFixture app;
        TFormMain* form = app.Start();
        QFile::remove(app.Path("99.txt"));
        QDir(app.Dir.path()).mkdir("99.txt");
        Ctl<QAction>(form, "iEdit99")->trigger(); // the editor now cannot read its table
        Ctl<QAction>(form, "iPhoneCode")->trigger();
        QCOMPARE(form->ActivePage(), QStringLiteral("phone"));
        QVERIFY(app.Errors.isEmpty()); // a folder is not a table file: it reads as a missing table
        QFile::remove(app.Path("999.txt"));
        QCOMPARE(::mkfifo(QFile::encodeName(app.Path("999.txt")).constData(), 0644), 0);
        Ctl<QAction>(form, "iEdit999")->trigger();
        QCOMPARE(app.Errors.size(), 1);
        QVERIFY(form->isVisible());
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
