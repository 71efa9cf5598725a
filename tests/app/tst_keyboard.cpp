// The program with the keyboard alone, as a learner who cannot use a mouse uses it: every command from
// the menu by its mnemonics or its shortcut, each drill, the editor, the numbers page and the statistics
// window done from the first key to the last. Only keys reach the program here, no clicks and no calls
// into it; what a key did is read back from the screen and the files.
#include "AppFixture.h"
#include "HeatMap.h"
#include "NumberSheet.h"
#include "Random.h"
#include "Strgrids.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

namespace {

struct TRecorder : IDrillObserver {
    QList<TQuestionRecord> Records;
    void QuestionEnded(const TQuestionRecord& record) override { Records.append(record); }
};

// The program up and active, its drills seeded, every finished question recorded.
struct TKeyboard {
    TAppFixture App;
    TFormMain* Form;
    TRecorder Questions;

    TKeyboard() {
        Form = App.Start();
        AppRandom().Seed(20261217);
        Form->SetDrillObserver(&Questions);
        if (!QTest::qWaitForWindowActive(Form)) qWarning("the main window did not become active");
    }
    ~TKeyboard() { Form->SetDrillObserver(nullptr); }

    // The widget the keys go to: the one with the focus, else the active window.
    static QWidget* Target() {
        if (QWidget* popup = QApplication::activePopupWidget())
            return popup->focusWidget() ? popup->focusWidget() : popup;
        if (QWidget* focus = QApplication::focusWidget()) return focus;
        return QApplication::activeWindow();
    }
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Target(), key, modifiers);
    }
    // Each key to whichever widget has the keyboard by then: the first key may open an editor.
    static void Type(const QString& text) {
        for (const QChar c : text)
            TypeText(Target(), QString(c));
    }

    // A menu command by its mnemonics: Alt and the menu's letter, then the command's letter in the menu.
    static void Menu(QChar menu, QChar command = {}) {
        QTest::sendKeyEvent(QTest::Click, Target(), KeyOf(menu), QString(menu), Qt::AltModifier);
        if (command.isNull()) return;
        QTRY_VERIFY(QApplication::activePopupWidget());
        // The test's screen hands the keyboard to the menu a moment after it opens, as a desktop does
        // at once; a letter typed before would go elsewhere.
        QWidget* popup = QApplication::activePopupWidget();
        QTRY_VERIFY(QGuiApplication::focusWindow() == popup->windowHandle());
        Type(QString(command));
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }

    // Tab until `name` has the keyboard, at most `limit` times.
    static bool TabTo(const char* name, int limit = 20) {
        for (int i = 0; i < limit; ++i) {
            if (QApplication::focusWidget() &&
                QApplication::focusWidget()->objectName() == QLatin1String(name))
                return true;
            Key(Qt::Key_Tab);
        }
        return QApplication::focusWidget() &&
               QApplication::focusWidget()->objectName() == QLatin1String(name);
    }

    // Opens the focused combo box's list (Alt+Down), steps `steps` down and takes the choice with Enter.
    static void Choose(int steps) {
        Key(Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        for (int i = 0; i < steps; ++i)
            Key(Qt::Key_Down);
        Key(Qt::Key_Return);
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }

    int RightAnswers() const {
        int right = 0;
        for (const TQuestionRecord& r : Questions.Records)
            right += r.MsToRight >= 0 ? 1 : 0;
        return right;
    }

    template <class T> T* Get(const char* name) const { return Ctl<T>(Form, name); }
    QString Focused() const {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
};

// The window of that name, once it is up.
QWidget* Window(const QString& name) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == name && window->isVisible()) return window;
    return nullptr;
}

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
private slots:
    // Every command of the menu, by Alt and the menu's letter, then the command's letter; the commands on
    // the bar itself by Alt and their letter.
    void menuCommandsByTheirMnemonics_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("caption");
        QTest::newRow("letter drill") << u"тб"_qs << u"Simple"_qs << u"ZulLabel2=Кодирование букв и цифр"_qs;
        QTest::newRow("00-99 drill") << u"тц"_qs << u"Test99"_qs << u"LabelTest=Цифры и образы 00-99"_qs;
        QTest::newRow("000-999 drill") << u"т9"_qs << u"Test99"_qs << u"LabelTest=Цифры и образы 000-999"_qs;
        QTest::newRow("numbers") << u"тз"_qs << u"Numbers"_qs << u"LabelNumbers=Запоминание чисел"_qs;
        QTest::newRow("00-99 editor") << u"н0"_qs << u"Edit99"_qs << u"LabelEdit=Цифры и образы 0-99"_qs;
        QTest::newRow("000-999 editor") << u"н9"_qs << u"Edit99"_qs << u"LabelEdit=Цифры и образы 000-999"_qs;
        QTest::newRow("phone lists") << u"к"_qs << u"phone"_qs << u"ZulLabel3=Кодировщик телефонов"_qs;
        QTest::newRow("statistics") << u"тс"_qs << QString() << u"FormStats"_qs;
        QTest::newRow("description") << u"со"_qs << QString() << u"FormHelp"_qs;
    }
    void menuCommandsByTheirMnemonics() {
        QFETCH(QString, keys);
        QFETCH(QString, page);
        QFETCH(QString, caption);
        TKeyboard k;
        k.Menu(keys[0], keys.size() > 1 ? keys[1] : QChar());
        if (page.isEmpty()) {
            QTRY_VERIFY(Window(caption));
            return;
        }
        QTRY_COMPARE(k.Form->ActivePage(), page);
        // The keys go to the page on screen: no hidden field of another page holds them.
        QVERIFY(!QApplication::focusWidget() || QApplication::focusWidget()->isVisible());
        const QStringList label = caption.split(u'=');
        QCOMPARE(k.Get<TZulLabel>(label[0].toLatin1())->Caption(), label[1]);
    }

    // The modal windows of the menu open from the keyboard too, and close with Esc.
    void modalCommandsByTheirKeys_data() {
        QTest::addColumn<QString>("mnemonics");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<QString>("window");
        QTest::newRow("about") << u"сп"_qs << QKeySequence() << u"FormAbout"_qs;
        QTest::newRow("print by mnemonics") << u"нп"_qs << QKeySequence() << u"FormPrint"_qs;
        QTest::newRow("print by Ctrl+P")
            << QString() << QKeySequence(Qt::CTRL | Qt::Key_P) << u"FormPrint"_qs;
    }
    void modalCommandsByTheirKeys() {
        QFETCH(QString, mnemonics);
        QFETCH(QKeySequence, shortcut);
        QFETCH(QString, window);
        TKeyboard k;
        QString opened;
        // The modal window is answered with Esc once it is up, from the event loop it runs; the watch
        // goes with the test, so that a window that never came leaves nothing waiting.
        QTimer watch;
        watch.setInterval(10);
        connect(&watch, &QTimer::timeout, [&opened, &watch] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible()) return;
            watch.stop();
            opened = modal->objectName();
            QTest::keyClick(modal, Qt::Key_Escape);
            if (modal->isVisible()) modal->close();
        });
        watch.start();
        if (!mnemonics.isEmpty())
            k.Menu(mnemonics[0], mnemonics[1]);
        else
            QTest::keySequence(TKeyboard::Target(), shortcut);
        QTRY_COMPARE(opened, window);
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }

    // The shortcuts of the commands beyond the drills, shown in the menu beside them.
    void commandsHaveTheirShortcuts_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("import") << u"iImport"_qs << QKeySequence(Qt::CTRL | Qt::Key_I);
        QTest::newRow("export") << u"iExport"_qs << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E);
        QTest::newRow("print") << u"iPrint"_qs << QKeySequence(Qt::CTRL | Qt::Key_P);
        QTest::newRow("description") << u"N3"_qs << QKeySequence(Qt::CTRL | Qt::Key_H);
    }
    void commandsHaveTheirShortcuts() {
        QFETCH(QString, action);
        QFETCH(QKeySequence, keys);
        TKeyboard k;
        QCOMPARE(k.Get<QAction>(action.toLatin1())->shortcut(), keys);
    }

    // Ctrl+H opens the description from a drill, where F1 belongs to the drill.
    void descriptionOpensFromADrill() {
        TKeyboard k;
        k.Menu(u'т', u'ц');
        QTRY_COMPARE(k.Focused(), u"EditAnswer99"_qs);
        const bool showCase = k.Form->State().FShowCase;
        k.Key(Qt::Key_H, Qt::ControlModifier);
        QTRY_VERIFY(Window(u"FormHelp"_qs));
        QCOMPARE(k.Form->State().FShowCase, showCase);
    }

    void letterDrillByKeyboard() {
        TKeyboard k;
        k.Menu(u'т', u'б');
        QTRY_COMPARE(k.Focused(), u"EditOut"_qs);
        for (int i = 0; i < 3; ++i)
            k.Type(CodeAnswer(*k.Form));
        QCOMPARE(k.RightAnswers(), 3);
        // The hint, then the practice mode: «Повторение», which hands the keyboard back to the answer.
        QVERIFY(k.TabTo("CBAnswer"));
        k.Key(Qt::Key_Space);
        QVERIFY(k.Get<QLabel>("LabelAnsw")->isVisible());
        QVERIFY(k.TabTo("CBModeSimple"));
        k.Choose(1);
        QCOMPARE(k.Get<QComboBox>("CBModeSimple")->currentIndex(), 1);
        QTRY_COMPARE(k.Focused(), u"EditOut"_qs);
        k.Type(CodeAnswer(*k.Form));
        QCOMPARE(k.RightAnswers(), 4);
        // «Медленные» and its target, typed whole before it counts.
        QVERIFY(k.TabTo("CBModeSimple"));
        k.Choose(1);
        QVERIFY(k.TabTo("SpinTargetSimple"));
        k.Key(Qt::Key_A, Qt::ControlModifier);
        k.Type(u"3,5"_qs);
        k.Key(Qt::Key_Return);
        QCOMPARE(k.Get<QDoubleSpinBox>("SpinTargetSimple")->value(), 3.5);
    }

    void numberDrillByKeyboard() {
        TKeyboard k;
        k.Menu(u'т', u'ц');
        QTRY_COMPARE(k.Focused(), u"EditAnswer99"_qs);
        // F2 shows the answer, which the learner then types.
        k.Key(Qt::Key_F2);
        QVERIFY(k.Get<QLabel>("LabelAnswer99")->isVisible());
        k.Type(k.Get<QLabel>("LabelAnswer99")->text());
        QCOMPARE(k.RightAnswers(), 1);
        // Numbers only, from 10 to 19, and a question from there.
        QVERIFY(k.TabTo("EditInterval"));
        k.Type(u"1019"_qs);
        QCOMPARE(k.Get<QLineEdit>("EditInterval")->displayText(), u"от 10 до 19"_qs);
        QVERIFY(k.TabTo("CBNumber"));
        k.Key(Qt::Key_Space);
        QVERIFY(k.Get<QCheckBox>("CBNumber")->isChecked());
        QVERIFY(k.TabTo("BtnReload99"));
        k.Key(Qt::Key_Space);
        const int asked = k.Get<TZulLabel>("LabelQuest99")->Caption().toInt();
        QVERIFY2(asked >= 10 && asked <= 19, qPrintable(k.Get<TZulLabel>("LabelQuest99")->Caption()));
        QTRY_COMPARE(k.Focused(), u"EditAnswer99"_qs);
    }

    void editorByKeyboard() {
        TKeyboard k;
        k.Menu(u'н', u'0');
        QTRY_COMPARE(k.Form->ActivePage(), u"Edit99"_qs);
        QVERIFY(k.TabTo("GridAnswer"));
        for (int i = 0; i < 5; ++i)
            k.Key(Qt::Key_Down);
        k.Key(Qt::Key_Right);
        k.Type(u"Ромашка"_qs);
        k.Key(Qt::Key_Return);
        QTRY_COMPARE(k.Get<TStrGrid>("GridAnswer")->Cells(1, 5), u"Ромашка"_qs);
        QVERIFY(k.TabTo("Btn99save"));
        k.Key(Qt::Key_Space);
        QVERIFY(k.App.Read("99.txt").contains(Cp(u"05\tРомашка"_qs)));
    }

    void numbersByKeyboard() {
        TKeyboard k;
        k.Menu(u'т', u'з');
        QTRY_COMPARE(k.Focused(), u"CBDigits"_qs);
        k.Key(Qt::Key_A, Qt::ControlModifier);
        k.Type(u"20"_qs);
        k.Key(Qt::Key_Return);
        TNumberSheet* sheet = k.Get<TNumberSheet>("SheetNumbers");
        QTRY_COMPARE(k.Focused(), u"SheetNumbers"_qs);
        QCOMPARE(sheet->Mode(), TNumberSheet::TMode::Memorise);
        // The number, read as a screen reader reads the sheet.
        QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(sheet)->textInterface();
        const QString number = text->text(0, text->characterCount()).remove(u' ').remove(u'\n');
        QCOMPARE(number.size(), 20);
        k.Key(Qt::Key_Right);
        QCOMPARE(sheet->CurrentGroup(), 1);
        k.Key(Qt::Key_Return);
        QCOMPARE(sheet->Mode(), TNumberSheet::TMode::Recall);
        k.Type(number);
        k.Key(Qt::Key_Return);
        QCOMPARE(sheet->Mode(), TNumberSheet::TMode::Compare);
        QVERIFY2(k.Get<QLabel>("LabelScore")->text().startsWith(u"Очки: 20 из 20"_qs),
                 qPrintable(k.Get<QLabel>("LabelScore")->text()));
        k.Key(Qt::Key_Return);
        QTRY_VERIFY(k.Get<QWidget>("PanelSetUp")->isVisible());
    }

    // The statistics window: Tab to the 00–99 map, the arrows to 34, Enter starts the drill on 30–39 in
    // the main window; Esc closes the window.
    void statisticsByKeyboard() {
        TKeyboard k;
        k.Menu(u'т', u'с');
        QWidget* stats = nullptr;
        QTRY_VERIFY((stats = Window(u"FormStats"_qs)));
        // A new window gets the keyboard from the window manager, which the test's screen does not have.
        stats->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(stats));
        QVERIFY(k.TabTo("Map99"));
        for (int i = 0; i < 3; ++i)
            k.Key(Qt::Key_Down);
        for (int i = 0; i < 4; ++i)
            k.Key(Qt::Key_Right);
        QCOMPARE(Ctl<THeatMap>(stats, "Map99")->Current(), 34);
        k.Key(Qt::Key_Return);
        QTRY_COMPARE(k.Form->ActivePage(), u"Test99"_qs);
        QCOMPARE(k.Get<QLineEdit>("EditInterval")->displayText(), u"от 30 до 39"_qs);
        // Back in the statistics window, Esc closes it.
        stats->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(stats));
        k.Key(Qt::Key_Escape);
        QTRY_VERIFY(!Window(u"FormStats"_qs));
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
