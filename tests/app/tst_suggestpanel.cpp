// The table editor's suggestions and check, through the real page: a word taken from the list lands in
// the focused row and is saved by "Записать"; a faulty line is listed and reached from the list.
#include "AppFixture.h"
#include "Controls.h"
#include "FileBytes.h"

#include "Kit.h"
#include "Strgrids.h"
#include "Suggest.h"
#include "SuggestPanel.h"

#include <QDialog>
#include <QListWidget>
#include <QMenu>
#include <QStackedWidget>
#include <QToolButton>

namespace {

// VELMO_SOURCE_DIR must be set when the tests run. An unset variable reads as an empty string, so
// the path would start at the root folder and miss the word list.
QString FixtureDic() {
    return qEnvironmentVariable("VELMO_SOURCE_DIR") + u"/tests/drills/fixtures/nouns.dic"_qs;
}

// Every number with an image that follows the code, so that only the lines a test spoils are reported.
QStringList FullTable() {
    // The position in the list is the digit the consonant stands for: Н is 0, Г is 1, and so on to
    // Р for 9.
    const QStringList consonants = {u"Н"_qs, u"Г"_qs, u"Д"_qs, u"К"_qs, u"Ч"_qs,
                                    u"П"_qs, u"Ш"_qs, u"С"_qs, u"В"_qs, u"Р"_qs};
    QStringList lines;
    // The tens digit picks the first capital and the units digit the second, so 57 becomes "57", a
    // tab, "ПоСа" and a tab. Row n therefore holds number n, which the tests below rely on when
    // they spoil a line by its index.
    for (int n = 0; n < 100; ++n)
        lines << u"%1%2\t%3о%4а\t"_qs.arg(n / 10).arg(n % 10).arg(consonants[n / 10], consonants[n % 10]);
    return lines;
}

// Starts the program on the given table and opens its editor page. Suggester has a default
// initializer, so it is built before the constructor body runs and its address can be handed to
// the panel there.
struct TEditorPage {
    TAppFixture App;
    TFormMain* Form;
    TSuggestPanel* Panel;
    TImageSuggester Suggester{FixtureDic()};

    // The table under test goes to the file that twoDigit selects, and the other file gets its
    // default contents. The fixture takes the two-digit table first.
    explicit TEditorPage(const QByteArray& table, bool twoDigit = true)
        : App(twoDigit ? table : TAppFixture::DefaultTable(true),
              twoDigit ? TAppFixture::DefaultTable(false) : table) {
        Form = App.Start();
        (twoDigit ? Ctl<QAction>(Form, "iEdit99") : Ctl<QAction>(Form, "iEdit999"))->trigger();
        // The panel is looked up on the page now showing, so this has to come after the menu
        // action that switches pages.
        Panel = Ctl<QStackedWidget>(Form, "NBook")
                    ->currentWidget()
                    ->findChild<TSuggestPanel*>(u"SuggestPanel"_qs);
        // A panel that is not found leaves Panel null. The constructor does not fail the test by
        // itself, so each test checks page.Panel before using it.
        if (Panel) Panel->SetSuggester(&Suggester);
    }

    // Makes the number cell, column 0, current. A test that needs the image cell moves on to
    // column 1 itself.
    void FocusRow(int row) {
        Ctl<TStrGrid>(Form, "GridAnswer")->setFocus();
        Ctl<TStrGrid>(Form, "GridAnswer")
            ->setCurrentIndex(Ctl<TStrGrid>(Form, "GridAnswer")->model()->index(row, 0));
    }

    // Keeps the menu's own order, so comparing the result with an expected list checks the order
    // of the words too.
    QStringList Offered() const {
        QStringList texts;
        for (QAction* a : Panel->MenuSuggest->actions())
            texts << a->text();
        return texts;
    }

    // Chooses a word with the mouse, as the learner does, so that the menu closes as it really would.
    bool Choose(const QString& text) {
        // The text must match exactly. If no entry has it, nothing is clicked and the result is
        // false, which the caller turns into a failure.
        for (QAction* a : Panel->MenuSuggest->actions()) {
            if (a->text() != text) continue;
            QTest::mouseClick(Panel->MenuSuggest, Qt::LeftButton, {},
                              Panel->MenuSuggest->actionGeometry(a).center());
            return true;
        }
        return false;
    }
};

} // namespace

// Every test builds its own TEditorPage, so no table or message carries over from one to the next.
// A slot whose name ends in _data supplies rows to the test of the same name, which runs once for
// each row.
class TestSuggestPanel : public QObject {
    Q_OBJECT
private slots:
    void sitsBesideTheGridAndMovesNothing() {
        TEditorPage page(FileBytes({u"13\t\t"_qs}));
        QVERIFY(page.Panel);
        QCOMPARE(page.Panel->parentWidget()->objectName(), u"Edit99"_qs);
        QCOMPARE(Ctl<TStrGrid>(page.Form, "GridAnswer")->geometry(), QRect(8, 44, 293, 194));
        QCOMPARE(Ctl<QToolButton>(page.Form, "Btn99save")->geometry(), QRect(304, 216, 93, 22));
        // The gap left on the page: the grid ends at x 300 and the save button starts at y 216, so
        // both buttons have to fit between them.
        const QRect free(304, 44, 94, 169); // x 304..397, y 44..212
        for (QToolButton* button : {page.Panel->BtnSuggest, page.Panel->BtnCheck}) {
            // A button's position is relative to the panel. It is mapped to the panel's parent,
            // the page, before being compared with rectangles given in page coordinates.
            const QRect onPage(page.Panel->mapToParent(button->pos()), button->size());
            QVERIFY2(free.contains(onPage), qPrintable(button->objectName()));
            QVERIFY(!onPage.intersects(Ctl<TStrGrid>(page.Form, "GridAnswer")->geometry()));
            QVERIFY(!onPage.intersects(Ctl<QToolButton>(page.Form, "Btn99save")->geometry()));
            QVERIFY(button->isVisible());
            // pixelSize() gives -1 for a font set in points, so this also requires the size to be
            // set in pixels.
            QCOMPARE(button->font().pixelSize(), 13);
            QVERIFY(button->fontMetrics().horizontalAdvance(button->text()) < button->width());
        }
        QCOMPARE(page.Panel->BtnSuggest->text(), u"Подсказать"_qs);
        QCOMPARE(page.Panel->BtnCheck->text(), u"Проверить"_qs);
        QVERIFY(page.Panel->BtnSuggest->toolTip().contains(u"hunspell-ru"_qs));
        QVERIFY(page.Panel->BtnSuggest->toolTip().contains(u"Lebedev"_qs));
    }

    void takenWordIsSavedInItsRow_data() {
        QTest::addColumn<bool>("twoDigit");
        QTest::addColumn<QStringList>("table");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("editing"); // an in-place editor is open on the row's image cell
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QStringList>("saved");
        // Only capitals count: Ж or Г gives 1 and К gives 3, so "ГайКа" reads 13. Shorter words
        // come first, from three letters up to eight, and the test compares this order as well.
        const QStringList for13 = {u"ЖуК"_qs,   u"ГаК"_qs,   u"ёЖиК"_qs,    u"ЖуКи"_qs,    u"ГайКа"_qs,
                                   u"ЖоКей"_qs, u"ЖаКет"_qs, u"ГиКанье"_qs, u"ЖаКетка"_qs, u"ЖуКовина"_qs};
        QTest::newRow("an empty image")
            << true << QStringList{u"12\tДеД\t"_qs, u"13\t\t"_qs} << 1 << false << for13 << u"ГайКа"_qs
            << QStringList{u"12\tДеД\t"_qs, u"13\tГайКа\t"_qs};
        QTest::newRow("an image replaced")
            << true << QStringList{u"13\tжук\t"_qs, u"14\t\t"_qs} << 0 << false << for13 << u"ЖуК"_qs
            << QStringList{u"13\tЖуК\t"_qs, u"14\t\t"_qs};
        QTest::newRow("while the image is being typed")
            << true << QStringList{u"13\t\t"_qs} << 0 << true << for13 << u"ёЖиК"_qs
            << QStringList{u"13\tёЖиК\t"_qs};
        // The number is understood without its spaces, yet the saved line must keep them as they
        // were.
        QTest::newRow("spaces around the number")
            << true << QStringList{u" 54 \t\t"_qs} << 0 << false << QStringList{u"ПеЧь"_qs} << u"ПеЧь"_qs
            << QStringList{u" 54 \tПеЧь\t"_qs};
        // Р and Ц both stand for 9, so "ЦаРиЦа" reads 999. Only the first three digits' letters
        // are capitals: in "РыЦаРство" the later consonants stay small. Row 998 must remain empty.
        QTest::newRow("three digits")
            << false << QStringList{u"998\t\t"_qs, u"999\t\t"_qs} << 1 << false
            << QStringList{u"РыЦаРь"_qs, u"ЦаРиЦа"_qs, u"ЦиРРоз"_qs, u"РыЦаРство"_qs} << u"ЦаРиЦа"_qs
            << QStringList{u"998\t\t"_qs, u"999\tЦаРиЦа\t"_qs};
    }
    void takenWordIsSavedInItsRow() {
        QFETCH(bool, twoDigit);
        QFETCH(QStringList, table);
        QFETCH(int, row);
        QFETCH(bool, editing);
        QFETCH(QStringList, offered);
        QFETCH(QString, choice);
        QFETCH(QStringList, saved);
        TEditorPage page(FileBytes(table), twoDigit);
        QVERIFY(page.Panel);
        page.FocusRow(row);
        if (editing) {
            TStrGrid* grid = Ctl<TStrGrid>(page.Form, "GridAnswer");
            grid->setCurrentIndex(grid->model()->index(row, 1));
            grid->edit(grid->currentIndex());
            // The in-place editor is a child of the grid's viewport and exists only while a cell
            // is being edited.
            auto* editor = grid->viewport()->findChild<QLineEdit*>();
            QVERIFY(editor);
            // This half-typed text must lose to the chosen word. If the editor were committed
            // after the choice, "zz" would end up in the cell and the file.
            QTest::keyClicks(editor, "zz");
        }
        QTest::mouseClick(page.Panel->BtnSuggest, Qt::LeftButton);
        QVERIFY(page.App.Messages.isEmpty());
        QVERIFY(page.Panel->MenuSuggest->isVisible());
        QCOMPARE(page.Offered(), offered);
        QVERIFY(page.Choose(choice));
        QVERIFY(!page.Panel->MenuSuggest->isVisible());
        QCOMPARE(Ctl<TStrGrid>(page.Form, "GridAnswer")->Cells(1, row), choice);
        QCOMPARE(page.App.Read(twoDigit ? u"99.txt"_qs : u"999.txt"_qs), FileBytes(table)); // not saved yet
        QTest::mouseClick(Ctl<QToolButton>(page.Form, "Btn99save"), Qt::LeftButton);
        // The whole file is compared, so a change to any other row fails the test too.
        QCOMPARE(page.App.Read(twoDigit ? u"99.txt"_qs : u"999.txt"_qs), FileBytes(saved));
        QVERIFY(page.App.Errors.isEmpty());
    }

    void whenNothingIsOfferedTheLearnerIsTold_data() {
        QTest::addColumn<bool>("twoDigit");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("dictionary");
        QTest::addColumn<QString>("message");
        QTest::newRow("no dictionary")
            << true << u"13\t\t"_qs << false
            << u"Словарь русского языка не установлен (пакет hunspell-ru): подсказки недоступны."_qs;
        QTest::newRow("no number in the row")
            << true << u"\tжук\t"_qs << true << u"В этой строке нет номера из двух цифр."_qs;
        // 13 is a good number in the two-digit table, but the page for three digits must refuse
        // it, with wording of its own.
        QTest::newRow("a number of the other table")
            << false << u"13\t\t"_qs << true << u"В этой строке нет номера из трёх цифр."_qs;
        QTest::newRow("no word fits")
            << true << u"00\t\t"_qs << true << u"Для номера 00 в словаре слов нет."_qs;
    }
    void whenNothingIsOfferedTheLearnerIsTold() {
        QFETCH(bool, twoDigit);
        QFETCH(QString, line);
        QFETCH(bool, dictionary);
        QFETCH(QString, message);
        TEditorPage page(FileBytes({line}), twoDigit);
        QVERIFY(page.Panel);
        // The panel was given a pointer to this same suggester, so changing the path here still
        // reaches it after the page is built.
        if (!dictionary) page.Suggester.SetDictionaryPath(u"/nonexistent/ru_RU.dic"_qs);
        page.FocusRow(0);
        QTest::mouseClick(page.Panel->BtnSuggest, Qt::LeftButton);
        QCOMPARE(page.App.Messages, QStringList{message});
        QVERIFY(!page.Panel->MenuSuggest->isVisible());
        QVERIFY(page.App.Errors.isEmpty());
        // The rest of the page works as before.
        QTest::mouseClick(Ctl<QToolButton>(page.Form, "Btn99save"), Qt::LeftButton);
        QCOMPARE(page.App.Read(twoDigit ? u"99.txt"_qs : u"999.txt"_qs), FileBytes({line}));
    }

    void noRowChosen() {
        TEditorPage page(FileBytes({u"13\t\t"_qs}));
        QVERIFY(page.Panel);
        // An invalid index clears the current cell, which is a different case from a current row
        // without a number and has its own message.
        Ctl<TStrGrid>(page.Form, "GridAnswer")->setCurrentIndex(QModelIndex());
        QTest::mouseClick(page.Panel->BtnSuggest, Qt::LeftButton);
        QCOMPARE(page.App.Messages, QStringList{u"Выберите строку таблицы."_qs});
    }

    void checkListsTheFaultyLineAndJumpsToIt_data() {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("Enter") << false;
        QTest::newRow("double click") << true;
    }
    void checkListsTheFaultyLineAndJumpsToIt() {
        QFETCH(bool, doubleClick);
        QStringList table = FullTable();
        // Rows count from 0 and the reported lines from 1, so index 57 is expected as "Строка 58".
        // The small letters leave the image without any capital to read.
        table[57] = u"57\tжук\t"_qs;
        TEditorPage page(FileBytes(table));
        QVERIFY(page.Panel);
        // Starting on a distant row makes the jump visible, and lets the last check prove that the
        // old row is no longer selected.
        page.FocusRow(3);
        QTest::mouseClick(page.Panel->BtnCheck, Qt::LeftButton);
        QVERIFY(page.App.Messages.isEmpty());
        QVERIFY(page.Panel->FormProblems->isVisible());
        QListWidget* list = page.Panel->ListProblems;
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), u"Строка 58: В образе «жук» нет заглавных букв."_qs);
        if (doubleClick) {
            // A real double click: the first click, then the second that the system reports as double.
            const QPoint at = list->visualItemRect(list->item(0)).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        } else {
            // Enter acts on the current item, so one has to be made current first.
            list->setCurrentRow(0);
            QTest::keyClick(list, Qt::Key_Return);
        }
        TStrGrid* grid = Ctl<TStrGrid>(page.Form, "GridAnswer");
        QCOMPARE(grid->currentIndex().row(), 57);
        // The current cell and the selection are separate in Qt, so both are checked.
        QVERIFY(grid->selectionModel()->isRowSelected(57, QModelIndex()));
        QVERIFY(!grid->selectionModel()->isRowSelected(3, QModelIndex()));
    }

    void leavingThePageClosesTheList() {
        QStringList table = FullTable();
        // An empty image is a fault, which gives the check something to list and so opens the
        // window that must close later.
        table[7] = u"07\t\t"_qs;
        TEditorPage page(FileBytes(table));
        QVERIFY(page.Panel);
        QTest::mouseClick(page.Panel->BtnCheck, Qt::LeftButton);
        QVERIFY(page.Panel->FormProblems->isVisible());
        Ctl<QAction>(page.Form, "iSimple")->trigger();
        QVERIFY(!page.Panel->FormProblems->isVisible());
    }

    void checkSeesTheCellBeingTyped() {
        TEditorPage page(FileBytes(FullTable()));
        QVERIFY(page.Panel);
        TStrGrid* grid = Ctl<TStrGrid>(page.Form, "GridAnswer");
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(20, 1));
        grid->edit(grid->currentIndex());
        auto* editor = grid->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        // The cell already holds "ДоНа"; selecting it all makes the typed text replace it instead
        // of joining it.
        editor->selectAll();
        QTest::keyClicks(editor, "zz");
        QTest::mouseClick(page.Panel->BtnCheck, Qt::LeftButton);
        QCOMPARE(page.Panel->ListProblems->count(), 1);
        QCOMPARE(page.Panel->ListProblems->item(0)->text(),
                 u"Строка 21: В образе «zz» нет заглавных букв."_qs);
        // The check must also have put the typed text into the cell, not merely read it from the
        // open editor.
        QCOMPARE(grid->Cells(1, 20), u"zz"_qs);
    }

    // The check reads the grid as "Записать" would save it, so a fix shows before it is saved, and a
    // missing number, which has no row, leaves the grid where it was.
    void checkSeesUnsavedEdits() {
        QStringList table = FullTable();
        // Rows 0 to 41 still match their numbers, but from here on they shift: row 42 now holds
        // 43.
        table.removeAt(42);
        TEditorPage page(FileBytes(table));
        QVERIFY(page.Panel);
        TStrGrid* grid = Ctl<TStrGrid>(page.Form, "GridAnswer");
        grid->SetCells(1, 10, u"ЖуК"_qs);
        page.FocusRow(5);
        QTest::mouseClick(page.Panel->BtnCheck, Qt::LeftButton);
        QListWidget* list = page.Panel->ListProblems;
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        // The extra parentheses keep the macro from splitting the braced list at its commas. "ЖуК"
        // reads 13 in the row numbered 10, and that fault is listed before the missing number.
        QCOMPARE(texts, (QStringList{u"Строка 11: Образ «ЖуК» даёт 13, а не 10."_qs,
                                     u"Нет строки с номером 42."_qs}));
        list->setCurrentRow(1);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(grid->currentIndex().row(), 5);

        grid->SetCells(1, 10, u"ГоНа"_qs);
        // Writing at RowCount() adds a row at the end, so 42 now stands after 99. The check must
        // accept it there: a number has to be present, not in its place.
        grid->SetRowText(u"42\tЧоДа\t"_qs, grid->RowCount());
        QTest::mouseClick(page.Panel->BtnCheck, Qt::LeftButton);
        // The list holds exactly one message, so the earlier check, which found faults, must not
        // have shown any.
        QCOMPARE(page.App.Messages, QStringList{u"Ошибок нет."_qs});
        QVERIFY(!page.Panel->FormProblems->isVisible());
    }
};

// Supplies main() with the application object and runs the private slots. The .moc include after
// it is needed because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestSuggestPanel)
#include "tst_suggestpanel.moc"
