// What the learner chooses outlasts the program: each choice is made through the real window, the windows
// are taken down and made again as at the next start, and the choice is read back from the screen. A
// settings file that is damaged, out of range or cannot be written gives the defaults.
#include "AppFixture.h"
#include "Controls.h"
#include "FileChooser.h"
#include "HelpWindow.h"
#include "Settings.h"
#include "StatsWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include <functional>

namespace {

struct TSettingsApp : TAppFixture {
    TFormMain* Form = nullptr;
    QList<TFileAsk> Asked;
    QString Answer;

    TSettingsApp() {
        SetFileChooser([this](const TFileAsk& ask) {
            Asked << ask;
            return Answer;
        });
        Form = Start();
    }
    ~TSettingsApp() { SetFileChooser({}); }

    // The program ends and starts again in the same folder, with the same settings file.
    void Restart() {
        DestroyForms();
        // What a new process would read: the file, not what this one holds.
        SetSettingsFile(Config.filePath(QStringLiteral("velmo.ini")));
        Form = Start();
    }

    template <class T> T* Get(const char* name) { return Ctl<T>(Form, name); }
    void Menu(const char* action) { Get<QAction>(action)->trigger(); }

    THelpWindow* Help() {
        Menu("N3");
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* help = qobject_cast<THelpWindow*>(w)) return help;
        return nullptr;
    }

    // A file asked for through «Настройки» → `action`; the dialog answers `answer` and the folder it
    // opened in is returned.
    QString AskedFolder(const char* action, const QString& answer) {
        Answer = answer;
        Asked.clear();
        Menu(action);
        if (Asked.isEmpty()) return u"<not asked>"_qs;
        const QFileInfo start(Asked.constFirst().Start);
        return start.isDir() ? start.absoluteFilePath() : start.absolutePath();
    }
};

using TStep = std::function<void(TSettingsApp&)>;

// Chooses an item of a combo box from the keyboard, as the learner does.
void Choose(QComboBox* combo, int index) {
    while (combo->currentIndex() < index)
        QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > index)
        QTest::keyClick(combo, Qt::Key_Up);
}

} // namespace

Q_DECLARE_METATYPE(TStep)

class TestSettings : public QObject {
    Q_OBJECT

private slots:
    void choicesOutlastTheProgram_data() {
        QTest::addColumn<TStep>("choose");
        QTest::addColumn<TStep>("check");

        QTest::newRow("practice mode of the letters page") << TStep([](TSettingsApp& a) {
            a.Menu("iSimple");
            Choose(a.Get<QComboBox>("CBModeSimple"), 1);
        }) << TStep([](TSettingsApp& a) {
            a.Menu("iSimple");
            QCOMPARE(a.Get<QComboBox>("CBModeSimple")->currentText(), u"Повторение"_qs);
            // The page asks in that mode.
            QVERIFY2(a.Get<QLabel>("LabelModeSimple")->text().startsWith(u"Повторить:"_qs),
                     qPrintable(a.Get<QLabel>("LabelModeSimple")->text()));
            QCOMPARE(a.Get<QComboBox>("CBMode99")->currentText(), u"Все вопросы"_qs);
        });
        QTest::newRow("slow items and their target on the images page") << TStep([](TSettingsApp& a) {
            a.Menu("i99");
            Choose(a.Get<QComboBox>("CBMode99"), 2);
            auto* target = a.Get<QDoubleSpinBox>("SpinTarget99");
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(target, Qt::Key_Up);
        }) << TStep([](TSettingsApp& a) {
            a.Menu("i999");
            QCOMPARE(a.Get<QComboBox>("CBMode99")->currentText(), u"Медленные"_qs);
            QVERIFY(a.Get<QDoubleSpinBox>("SpinTarget99")->isVisible());
            QCOMPARE(a.Get<QDoubleSpinBox>("SpinTarget99")->value(), 3.5);
            QCOMPARE(a.Get<QDoubleSpinBox>("SpinTargetSimple")->value(), 2.0);
        });
        QTest::newRow("a sprint is not started by itself") << TStep([](TSettingsApp& a) {
            a.Menu("i99");
            Choose(a.Get<QComboBox>("CBMode99"), 3);
            Choose(a.Get<QComboBox>("CBMode99"), 4);
            QVERIFY(a.Get<QTimer>("TimerSprint99")->isActive());
        }) << TStep([](TSettingsApp& a) {
            a.Menu("i99");
            QCOMPARE(a.Get<QComboBox>("CBMode99")->currentText(), u"Путаница"_qs);
            QVERIFY(!a.Get<QTimer>("TimerSprint99")->isActive());
        });
        QTest::newRow("set-up of the numbers page") << TStep([](TSettingsApp& a) {
            a.Menu("iNumbers");
            TypeOver(a.Get<QComboBox>("CBDigits")->lineEdit(), u"120"_qs);
            Choose(a.Get<QComboBox>("CBGrouping"), 1);
            auto* limit = a.Get<QSpinBox>("SpinLimit");
            for (int i = 0; i < 5; ++i)
                QTest::keyClick(limit, Qt::Key_Up);
            QTest::keyClick(a.Get<QCheckBox>("CBImages"), Qt::Key_Space);
            // The length counts once an attempt is made with it.
            QTest::keyClick(a.Get<QComboBox>("CBDigits")->lineEdit(), Qt::Key_Return);
            QTest::keyClick(a.Get<QWidget>("SheetNumbers"), Qt::Key_Escape);
        }) << TStep([](TSettingsApp& a) {
            a.Menu("iNumbers");
            QCOMPARE(a.Get<QComboBox>("CBDigits")->currentText(), u"120"_qs);
            QCOMPARE(a.Get<QComboBox>("CBGrouping")->currentIndex(), 1);
            QCOMPARE(a.Get<QSpinBox>("SpinLimit")->text(), u"2:30"_qs);
            QVERIFY(a.Get<QCheckBox>("CBImages")->isChecked());
        });
        QTest::newRow("tab of the statistics window") << TStep([](TSettingsApp& a) {
            a.Menu("iStats");
            auto* stats = a.Get<TStatsWindow>("FormStats");
            stats->TabsProgress->setCurrentIndex(2);
            stats->close();
        }) << TStep([](TSettingsApp& a) {
            a.Menu("iStats");
            QCOMPARE(a.Get<TStatsWindow>("FormStats")->TabsProgress->currentIndex(), 2);
        });
        QTest::newRow("place of the help window") << TStep([](TSettingsApp& a) {
            THelpWindow* help = a.Help();
            help->resize(420, 300);
            help->move(37, 21);
            help->close();
        }) << TStep([](TSettingsApp& a) {
            THelpWindow* help = a.Help();
            QCOMPARE(help->pos(), QPoint(37, 21));
            QCOMPARE(help->size(), QSize(420, 300));
        });
        QTest::newRow("help window open when the program ends")
            << TStep([](TSettingsApp& a) { a.Help()->move(12, 9); })
            << TStep([](TSettingsApp& a) { QCOMPARE(a.Help()->pos(), QPoint(12, 9)); });
        QTest::newRow("last folder of each file dialog") << TStep([](TSettingsApp& a) {
            QDir(a.Dir.path()).mkpath(u"телефон/выгрузка"_qs);
            QCOMPARE(a.AskedFolder("iImport", QString()), a.Dir.path());
            QCOMPARE(a.AskedFolder("iImport", a.Path(u"телефон/выгрузка/все.vcf"_qs)), a.Dir.path());
            QCOMPARE(a.AskedFolder("iImport", QString()), a.Path(u"телефон/выгрузка"_qs));
        }) << TStep([](TSettingsApp& a) {
            QCOMPARE(a.AskedFolder("iImport", QString()), a.Path(u"телефон/выгрузка"_qs));
            // Cards go where cards went, not where contacts came from.
            QCOMPARE(a.AskedFolder("iExport", QString()), a.Dir.path());
            // A folder that is gone leaves the dialog in the working folder.
            QDir(a.Path(u"телефон"_qs)).removeRecursively();
            QCOMPARE(a.AskedFolder("iImport", QString()), a.Dir.path());
        });
    }
    void choicesOutlastTheProgram() {
        QFETCH(TStep, choose);
        QFETCH(TStep, check);
        TSettingsApp app;
        choose(app);
        if (QTest::currentTestFailed()) return;
        app.Restart();
        check(app);
    }

    // Nothing the file holds can stop the program or stand for a choice: the specified defaults show, and
    // the next choice is kept where the file can be written.
    void unusableFileGivesTheDefaults_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("writable");
        QTest::newRow("binary garbage") << QByteArray("\x00\xff[practice\n\x01=\xfe\xfe\n@@@", 17) << true;
        QTest::newRow("values out of range")
            << QByteArray("[practice]\nSimple\\mode=9\nSimple\\target=99\n99\\mode=4\n99\\target=abc\n"
                          "[numbers]\ndigits=-5\ngrouping=7\nlimit=1e9\nimages=maybe\n"
                          "[stats]\ntab=12\n[help]\nwindow=1,2,3\n")
            << true;
        QTest::newRow("stored objects")
            << QByteArray("[practice]\nSimple\\mode=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x3zzz)\n"
                          "[numbers]\ndigits=@ByteArray(80)\n")
            << true;
        QTest::newRow("cannot be written") << QByteArray() << false;
    }
    void unusableFileGivesTheDefaults() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, writable);
        TAppFixture app;
        QString path = app.Config.filePath(u"velmo.ini"_qs);
        if (writable) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        } else {
            // Under a plain file no folder can be made, whoever runs the test.
            QFile blocker(app.Config.filePath(u"file"_qs));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            path = app.Config.filePath(u"file/velmo.ini"_qs);
        }
        SetSettingsFile(path);
        TFormMain* form = app.Start();
        Ctl<QAction>(form, "iSimple")->trigger();
        QCOMPARE(Ctl<QComboBox>(form, "CBModeSimple")->currentIndex(), 0);
        QCOMPARE(Ctl<QDoubleSpinBox>(form, "SpinTargetSimple")->value(), 2.0);
        QCOMPARE(Ctl<QComboBox>(form, "CBMode99")->currentIndex(), 0);
        QCOMPARE(Ctl<QDoubleSpinBox>(form, "SpinTarget99")->value(), 2.0);
        Ctl<QAction>(form, "iNumbers")->trigger();
        QCOMPARE(Ctl<QComboBox>(form, "CBDigits")->currentText(), u"40"_qs);
        QCOMPARE(Ctl<QComboBox>(form, "CBGrouping")->currentIndex(), 0);
        QCOMPARE(Ctl<QSpinBox>(form, "SpinLimit")->value(), 0);
        QVERIFY(!Ctl<QCheckBox>(form, "CBImages")->isChecked());
        Ctl<QAction>(form, "iStats")->trigger();
        QCOMPARE(Ctl<TStatsWindow>(form, "FormStats")->TabsProgress->currentIndex(), 0);

        Ctl<QAction>(form, "iSimple")->trigger();
        Choose(Ctl<QComboBox>(form, "CBModeSimple"), 2);
        DestroyForms();
        SetSettingsFile(path);
        form = app.Start();
        Ctl<QAction>(form, "iSimple")->trigger();
        QCOMPARE(Ctl<QComboBox>(form, "CBModeSimple")->currentIndex(), writable ? 2 : 0);
        QVERIFY(app.Errors.isEmpty());
        QVERIFY(app.Messages.isEmpty());
    }

    // A kept place is taken where the window fits on a screen; one that does not, or that is no place,
    // leaves the window where it was.
    void windowPlaceMustFitAScreen_data() {
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QRect>("place");
        const QRect unchanged(5, 6, 300, 200);
        QTest::newRow("on the screen") << u"40,30,350,250"_qs << QRect(40, 30, 350, 250);
        QTest::newRow("partly off the right edge") << u"700,30,350,250"_qs << QRect(800 - 350, 30, 350, 250);
        QTest::newRow("above the screen") << u"40,-300,350,250"_qs << unchanged;
        QTest::newRow("off every screen") << u"5000,4000,350,250"_qs << unchanged;
        QTest::newRow("smaller than the window may be") << u"40,30,50,40"_qs << unchanged;
        QTest::newRow("not a place") << u"40,30,x,250"_qs << unchanged;
        QTest::newRow("three figures") << u"40,30,350"_qs << unchanged;
    }
    void windowPlaceMustFitAScreen() {
        QFETCH(QString, kept);
        QFETCH(QRect, place);
        QTemporaryDir config;
        SetSettingsFile(config.filePath(u"velmo.ini"_qs));
        KeepSetting(u"test/window"_qs, kept);
        QWidget window;
        window.setMinimumSize(100, 80);
        window.setGeometry(5, 6, 300, 200);
        RestoreWindowPlace(u"test/window"_qs, window);
        SetSettingsFile(QString());
        QCOMPARE(QRect(window.pos(), window.size()), place);
    }
};

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
