// What a screen reader reads of the pages and windows, read through Qt's accessibility interfaces as the
// platform's bridge reads them: each control's role and name, the caption it is labelled by, and its name
// after the learner's next step changed the caption; the sheet of digits as text with a caret at every
// step of an attempt. (The bridge itself, and what it announces, is tests/app/atspi_check.sh.)
#include "AppFixture.h"
#include "NumberScore.h"
#include "NumberSheet.h"
#include "Random.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QToolButton>

namespace {

// Drives the whole program, or a number sheet standing alone, and compares what the accessibility
// interfaces report with what should be on show. The page tests build a TProgram, run a row's
// steps to reach a control, look it up by object name and read its role, name and labels; some
// then run one more step and read the name again. The sheet tests give a parentless TNumberSheet a
// 44-digit number, send it keys or caret moves and read its text interface. Offsets in that text
// count the spaces and line breaks between groups, while cell numbers count digits alone.
QAccessibleInterface* Of(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// The captions the control is labelled by, as the bridge relates them.
QStringList LabelsOf(QAccessibleInterface* iface) {
    QStringList labels;
    // The filter leaves just the label relations, so the second half of each pair is not read. A
    // control without a label gives an empty list, which the test below takes as a result in its
    // own right.
    for (const auto& [label, relation] : iface->relations(QAccessible::Label))
        labels << label->text(QAccessible::Name);
    return labels;
}

// In place of a name: whatever the outlined label's caption is, the drill having drawn it.
const QString kCaption = u"=caption"_qs;

// The program driven a step at a time: a menu command by its name, or one of the learner's steps.
struct TProgram {
    // Members are built in this order, and Form is filled in the constructor's body, once the
    // clock has been handed over.
    TAppFixture App;
    TFakeClock Clock{0};
    TFormMain* Form;

    TProgram() {
        // The clock goes in before the form starts, so time stands at 0 until a step advances it.
        // Its address is what is handed over, so a TProgram must stay where it was built and not
        // be copied.
        SetAppClock(&Clock);
        Form = App.Start();
        // Seeded after the start: whatever the start-up drew, the draws made by the steps begin
        // from the same point on each run.
        AppRandom().Seed(20261217);
    }

    // Searches the main window's descendants first, then those of the other top-level windows, so
    // a name used in both places resolves to the main window's object. Null when neither has it.
    QObject* Find(const QString& name) const {
        if (auto* found = Form->findChild<QObject*>(name)) return found;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* found = window->findChild<QObject*>(name)) return found;
        return nullptr;
    }

    // Takes steps separated by commas and carries them out in order; an empty string does nothing,
    // which is how a row stays on the opening page. A word that is none of the known steps is
    // taken for the object name of a menu action, so "iNumbers,start" triggers iNumbers and then
    // presses Return in the digits box.
    void Run(const QString& steps) {
        for (const QString& step : steps.split(u',', Qt::SkipEmptyParts)) {
            // Looked up afresh for each step, since an earlier step may have changed what the form
            // holds.
            auto* sheet = Form->findChild<QWidget*>(u"SheetNumbers"_qs);
            if (step == u"answer")
                TypeText(Ctl<QLineEdit>(Form, "EditOut"), CodeAnswer(*Form));
            else if (step == u"reload")
                Ctl<QToolButton>(Form, "BtnReload99")->click();
            else if (step == u"start")
                QTest::keyClick(Ctl<QComboBox>(Form, "CBDigits")->lineEdit(), Qt::Key_Return);
            else if (step == u"enter")
                QTest::keyClick(sheet, Qt::Key_Return);
            else if (step == u"right")
                QTest::keyClick(sheet, Qt::Key_Right);
            else if (step == u"minute")
                Clock.Advance(65000);
            else
                Ctl<QAction>(Form, step.toLatin1())->trigger();
        }
    }
};

// The sheet of a 44-digit number in groups of two: a row of twenty groups and one of two.
const QString kNumber = u"01234567890123456789012345678901234567890123"_qs;
// Twenty pairs and nineteen spaces make 59 characters. The line break is offset 59, so the second
// row starts at offset 60; the caret numbers in the tests below come from this.
const QString kRow1 = u"01 23 45 67 89 01 23 45 67 89 01 23 45 67 89 01 23 45 67 89"_qs;
const QString kRow2 = u"01 23"_qs;
// One dot stands for each empty cell, with the same spacing as the digits, so an offset means the
// same cell in the grid as in the number.
const QString kEmptyRow1 = u"·· ·· ·· ·· ·· ·· ·· ·· ·· ·· ·· ·· ·· ·· ·· ·· ·· ·· ·· ··"_qs;

} // namespace

// Each test builds its own program or sheet, so no page, caret or typed digit carries over from
// one row to the next.
class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    // "reach" holds the steps that bring the control up, "label" the caption it is labelled by,
    // "change" a further step and "after" the name expected then. An empty label means that no
    // label may be reported, and an empty change ends the test after the first reading.
    void controlsReadAsTheyShow_data() {
        QTest::addColumn<QString>("reach");
        QTest::addColumn<QString>("object");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("after");
        // Held as int because a QTestLib row must be fed the exact type of its column; an
        // enumerator streamed directly would not match the int column.
        const int heading = QAccessible::Heading, text = QAccessible::StaticText,
                  edit = QAccessible::EditableText, combo = QAccessible::ComboBox, table = QAccessible::Table;
        const QString none;
        QTest::newRow("title") << none << "ZulLabel1" << heading << u"Мнемотехника"_qs << none << none
                               << none;
        QTest::newRow("letter drill heading") << u"iSimple"_qs << "ZulLabel2" << heading
                                              << u"Кодирование букв и цифр"_qs << none << none << none;
        QTest::newRow("letter drill question")
            << u"iSimple"_qs << "LabelIn" << text << kCaption << u"Вопрос"_qs << u"answer"_qs << kCaption;
        QTest::newRow("letter drill answer")
            << u"iSimple"_qs << "EditOut" << edit << u"Ответ"_qs << u"Ответ"_qs << none << none;
        QTest::newRow("number drill heading")
            << u"i99"_qs << "LabelTest" << heading << u"Цифры и образы 00-99"_qs << none << u"i999"_qs
            << u"Цифры и образы 000-999"_qs;
        QTest::newRow("number drill question")
            << u"i99"_qs << "LabelQuest99" << text << kCaption << u"Вопрос"_qs << u"reload"_qs << kCaption;
        QTest::newRow("number drill answer")
            << u"i99"_qs << "EditAnswer99" << edit << u"Ответ"_qs << u"Ответ"_qs << none << none;
        QTest::newRow("interval") << u"i99"_qs << "EditInterval" << edit << u"Интервал"_qs << u"Интервал"_qs
                                  << none << none;
        QTest::newRow("editor heading")
            << u"iEdit99"_qs << "LabelEdit" << heading << u"Цифры и образы 0-99"_qs << none << u"iEdit999"_qs
            << u"Цифры и образы 000-999"_qs;
        QTest::newRow("phone lists heading") << u"iPhoneCode"_qs << "ZulLabel3" << heading
                                             << u"Кодировщик телефонов"_qs << none << none << none;
        // On Linux a combo box's name is what it shows, its caption when it shows nothing; the caption
        // comes as its label besides.
        QTest::newRow("list chooser") << u"iPhoneCode"_qs << "CBLst" << combo << u"Текущий список"_qs
                                      << u"Текущий список"_qs << none << none;
        QTest::newRow("numbers heading")
            << u"iNumbers"_qs << "LabelNumbers" << heading << u"Запоминание чисел"_qs << none << none << none;
        QTest::newRow("digits") << u"iNumbers"_qs << "CBDigits" << combo << u"40"_qs << u"Цифр"_qs << none
                                << none;
        QTest::newRow("grouping") << u"iNumbers"_qs << "CBGrouping" << combo << u"по 2 — образы 00-99"_qs
                                  << u"Группы"_qs << none << none;
        QTest::newRow("time limit") << u"iNumbers"_qs << "SpinLimit" << int(QAccessible::SpinBox)
                                    << u"Время"_qs << u"Время"_qs << none << none;
        QTest::newRow("step") << u"iNumbers,start"_qs << "LabelStep" << text << u"Запоминание: 40 цифр"_qs
                              << none << u"enter"_qs << u"Воспроизведение: 40 цифр"_qs;
        // The "minute" step moves the clock by 65000 ms, that is 65 seconds, so 0:00 becomes 1:05.
        QTest::newRow("clock") << u"iNumbers,start"_qs << "LabelClock" << text << u"0:00"_qs << none
                               << u"minute"_qs << u"1:05"_qs;
        QTest::newRow("group") << u"iNumbers,start"_qs << "LabelGroup" << text << kCaption << none
                               << u"right"_qs << kCaption;
        QTest::newRow("digits sheet")
            << u"iNumbers,start"_qs << "SheetNumbers" << edit << u"Цифры"_qs << none << none << none;
        QTest::newRow("letters map") << u"iStats"_qs << "MapLetters" << table << u"Буквы: буква → цифра"_qs
                                     << u"Буквы: буква → цифра"_qs << none << none;
        QTest::newRow("hundred map") << u"iStats"_qs << "Map99" << table << u"Числа 00–99"_qs
                                     << u"Числа 00–99"_qs << none << none;
        QTest::newRow("thousand map") << u"iStats"_qs << "Map999" << table << u"Числа 000–999"_qs
                                      << u"Числа 000–999"_qs << none << none;
        QTest::newRow("daily chart") << u"iStats"_qs << "ChartDays" << table
                                     << u"Ответы по дням: ответов пока нет"_qs << none << none << none;
    }
    void controlsReadAsTheyShow() {
        QFETCH(QString, reach);
        QFETCH(QString, object);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, label);
        QFETCH(QString, change);
        QFETCH(QString, after);
        TProgram program;
        program.Run(reach);
        QObject* control = program.Find(object);
        QVERIFY2(control, qPrintable(object));
        QAccessibleInterface* iface = Of(control);
        QVERIFY(iface);
        QCOMPARE(int(iface->role()), role);
        // Null for a control that is not an outlined label. A row that expects kCaption must
        // therefore name a TZulLabel, and a row with kCaption in "after" must have it in "name"
        // too, because the null check is made just in that branch.
        auto* zul = qobject_cast<TZulLabel*>(control);
        const QString before = iface->text(QAccessible::Name);
        if (name == kCaption) {
            QVERIFY(zul);
            // Without this, a label that had drawn nothing would pass, an empty name being equal
            // to an empty caption.
            QVERIFY(!before.isEmpty());
            QCOMPARE(before, zul->Caption());
        } else {
            QCOMPARE(before, name);
        }
        // The whole list is compared, so a second label on a control fails as surely as a missing
        // one.
        QCOMPARE(LabelsOf(iface), label.isEmpty() ? QStringList() : QStringList{label});
        if (change.isEmpty()) return;
        program.Run(change);
        if (after == kCaption) {
            QCOMPARE(iface->text(QAccessible::Name), zul->Caption());
            // Equality with the caption alone would also hold if the step had changed nothing, so
            // the name must differ from the one read before.
            QVERIFY(iface->text(QAccessible::Name) != before);
        } else {
            // Retries while the event loop runs, which leaves room for a label, such as the
            // clock's, that is refreshed a little after the step.
            QTRY_COMPARE(iface->text(QAccessible::Name), after);
        }
    }

    // The digits box types into an edit of its own, which a reader announces apart from the box.
    void digitsEditIsNamed() {
        TProgram program;
        program.Run(u"iNumbers"_qs);
        QAccessibleInterface* edit = Of(Ctl<QComboBox>(program.Form, "CBDigits")->lineEdit());
        QCOMPARE(edit->role(), QAccessible::EditableText);
        QCOMPARE(edit->text(QAccessible::Name), u"Цифр"_qs);
    }

    // In "keys", > and v are the right and down arrows, B is Backspace and a digit is itself.
    // "caret" is an offset in the text, and an empty "selected" means that there is no selection.
    void sheetReadsAsTextInEachStep_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("readOnly");
        const int memorise = int(TNumberSheet::TMode::Memorise), recall = int(TNumberSheet::TMode::Recall),
                  compare = int(TNumberSheet::TMode::Compare);
        const QString whole = kRow1 + u'\n' + kRow2;
        QTest::newRow("memorise, first group") << memorise << QString() << whole << 0 << u"01"_qs << true;
        QTest::newRow("memorise, third group") << memorise << u">>"_qs << whole << 6 << u"45"_qs << true;
        // Right goes to group 1, and down goes one row of twenty further, to group 21. The second
        // row starts at 60 and its first group and space take three characters, hence 63.
        QTest::newRow("memorise, next row") << memorise << u">v"_qs << whole << 63 << u"23"_qs << true;
        QTest::newRow("recall, empty grid")
            << recall << QString() << kEmptyRow1 + u"\n·· ··"_qs << 0 << QString() << false;
        // Three digits fill cells 0 to 2; the caret waits at cell 3, offset 4, as the space after
        // the first pair counts. mid(4) drops the four characters that "01 3" replaces.
        QTest::newRow("recall, three typed")
            << recall << u"013"_qs << u"01 3"_qs + kEmptyRow1.mid(4) + u"\n·· ··"_qs << 4 << QString()
            << false;
        QTest::newRow("recall, one taken back")
            << recall << u"013B"_qs << u"01 ·"_qs + kEmptyRow1.mid(4) + u"\n·· ··"_qs << 3 << QString()
            << false;
        // Against 0123 the typed 0133 has three digits right and one wrong, and the row is
        // expected to read 2 points and 1 error. The second row, left empty, scores nothing and
        // loses nothing.
        QTest::newRow("compare") << compare << u"0133"_qs
                                 << u"Ряд 1: 2 очка, 1 ошибка\nнабрано: 01 33"_qs + kEmptyRow1.mid(5) +
                                        u"\nверно: "_qs + kRow1 +
                                        u"\nРяд 2: 0 очков, 0 ошибок\nнабрано: ·· ··\nверно: 01 23"_qs
                                 << 0 << QString() << true;
    }
    void sheetReadsAsTextInEachStep() {
        QFETCH(int, mode);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, selected);
        QFETCH(bool, readOnly);
        TNumberSheet sheet(nullptr);
        sheet.ShowNumber(kNumber, NumberGroups(kNumber, 2));
        // Comparing needs an attempt to compare, so that mode goes through the grid as well: the
        // keys are typed into it first and the result is shown after them.
        if (mode != int(TNumberSheet::TMode::Memorise)) sheet.ShowGrid();
        for (const QChar key : keys) {
            // Qt's key codes for the digits equal their character codes, so a digit needs no entry
            // of its own.
            const Qt::Key code = key == u'>'   ? Qt::Key_Right
                                 : key == u'v' ? Qt::Key_Down
                                 : key == u'B' ? Qt::Key_Backspace
                                               : Qt::Key(key.unicode());
            QTest::keyClick(&sheet, code, Qt::NoModifier);
        }
        if (mode == int(TNumberSheet::TMode::Compare)) sheet.ShowResult(ScoreNumbers(kNumber, sheet.Typed()));
        QAccessibleInterface* iface = Of(&sheet);
        QAccessibleTextInterface* textIface = iface->textInterface();
        QVERIFY(textIface);
        QCOMPARE(textIface->text(0, textIface->characterCount()), text);
        QCOMPARE(textIface->cursorPosition(), caret);
        QCOMPARE(textIface->selectionCount(), selected.isEmpty() ? 0 : 1);
        if (!selected.isEmpty()) {
            int start = -1, end = -1;
            // The interface hands back offsets. Cutting them out of the expected text checks that
            // they enclose the right digits.
            textIface->selection(0, &start, &end);
            QCOMPARE(text.mid(start, end - start), selected);
        }
        // Two separate flags in the accessible state, checked one by one because either could be
        // set without the other.
        QCOMPARE(bool(iface->state().readOnly), readOnly);
        QCOMPARE(bool(iface->state().editable), !readOnly);
    }

    // A reader moving the caret moves the learner's place on the sheet, as the arrows do.
    void readerMovesTheCaret_data() {
        QTest::addColumn<bool>("recall");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("caret");
        QTest::newRow("onto a group") << false << 7 << 2 << 6;
        QTest::newRow("onto the space after a group") << false << 8 << 2 << 6;
        QTest::newRow("onto a cell of the grid") << true << 61 << 41 << 61;
    }
    void readerMovesTheCaret() {
        QFETCH(bool, recall);
        QFETCH(int, offset);
        QFETCH(int, place);
        QFETCH(int, caret);
        TNumberSheet sheet(nullptr);
        sheet.ShowNumber(kNumber, NumberGroups(kNumber, 2));
        if (recall) sheet.ShowGrid();
        QAccessibleTextInterface* text = Of(&sheet)->textInterface();
        text->setCursorPosition(offset);
        // "place" is a cell number in the grid and a group number while the number is shown, so
        // the sheet is asked in a different way for each.
        QCOMPARE(recall ? sheet.Caret() : sheet.CurrentGroup(), place);
        QCOMPARE(text->cursorPosition(), caret);
    }

    // Where a digit is read is where it is drawn.
    void characterIsWhereItIsDrawn() {
        TNumberSheet sheet(nullptr);
        sheet.ShowNumber(kNumber, NumberGroups(kNumber, 2));
        sheet.show();
        // Screen positions can be relied on once the window is exposed; the rectangle below is
        // mapped from the sheet to the screen, as characterRect answers in screen coordinates.
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        QAccessibleTextInterface* text = Of(&sheet)->textInterface();
        const QRect drawn(sheet.mapToGlobal(sheet.CellRect(41).topLeft()), sheet.CellRect(41).size());
        QCOMPARE(text->characterRect(61), drawn);
        // The way back: the middle of the drawn cell must lead to the offset it came from, here
        // cell 41 and offset 61.
        QCOMPARE(text->offsetAtPoint(drawn.center()), 61);
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
