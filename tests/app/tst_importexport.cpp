// "Настройки" → "Импорт контактов…" and "Экспорт карточек…" as a learner meets them: the standard file
// dialog (answered through the chooser seam), the import dialog with its target list, ticks and count,
// the list file read back byte for byte after «Добавить», «Отмена» or a failed save, the lists page
// showing the list afterwards, and the flash-card file written from both tables.
#include "AppFixture.h"
#include "Controls.h"
#include "FileChooser.h"
#include "ImportDialog.h"
#include "PhonePages.h"
#include "TestFiles.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

namespace {

// Four tab-separated fields per line, the first two being subscriber and number. The first number
// is the one kCards gives as +79161234567, so a duplicate must be found by its digits and not by
// its text. The second line has neither subscriber nor number and still has to come through an
// import unchanged.
const QStringList kFriends = {u"Сосед\t8 (916) 123-45-67\tкухня\tчайник"_qs, u"\t\tспальня\t"_qs};

// Two contacts, three numbers: one of them the neighbour's, written the other way.
const QByteArray kCards = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" + u"Иван Петров"_qs.toUtf8() +
                          "\r\nTEL;TYPE=CELL:+79031234567\r\nTEL;TYPE=HOME:84957654321\r\nEND:VCARD\r\n"
                          "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" +
                          u"Сосед"_qs.toUtf8() + "\r\nTEL:+79161234567\r\nEND:VCARD\r\n";

// What the first card turns into: +79031234567 is regrouped as +7 903 123-45-67 and 84957654321 as
// 8 (495) 765-43-21, each keeping its own prefix. The last two fields stay empty, so the kind
// shown in the dialog does not reach the file. The neighbour is left out here; tests whose target
// lacks his number append him.
const QStringList kAdded = {u"Иван Петров\t+7 903 123-45-67\t\t"_qs,
                            u"Иван Петров\t8 (495) 765-43-21\t\t"_qs};

// What the import dialog showed, row by row: "tick | subscriber | number | kind | note".
QStringList GridLines(TImportDialog& dialog) {
    auto* grid = Ctl<QTableWidget>(&dialog, "GridContacts");
    QStringList lines;
    for (int row = 0; row < grid->rowCount(); ++row) {
        // Column 0 carries its meaning in the check state and not in text, so it is translated
        // here while the other columns are read as text.
        QStringList cells{grid->item(row, 0)->checkState() == Qt::Checked ? "x" : "-"};
        for (int column = 1; column < grid->columnCount(); ++column)
            cells << grid->item(row, column)->text();
        // An empty note leaves the separator at the end of the line, which is why the expected
        // rows below end in " | " with its trailing space.
        lines << cells.join(QStringLiteral(" | "));
    }
    return lines;
}

// The press and release are delivered before this returns, so a caller can look at dialog.result()
// on the very next line.
void Click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// The application over a folder with two lists and a vCard file, with both dialogs answered by
// code. The chooser and the dialog responder live outside this object, so it installs them and
// takes them away again. Every test builds its own, which keeps files, messages and answers from
// leaking between tests.
struct TImportApp : TAppFixture {
    TFormMain* Form = nullptr;
    // Each request made to the file chooser, in order, so a test can check how often it was asked
    // and with what filter, mode and starting path.
    QList<TFileAsk> Asked;
    // The path the chooser returns. It is read when the chooser is called, so a test may change it
    // after construction; an empty string stands for a cancelled file dialog.
    QString Answer;

    // The lists, the contacts file and the chooser are all in place before Start() creates the
    // window. Работа.lst is deliberately empty: against it no number can count as already present.
    TImportApp() {
        Write(u"Друзья.lst"_qs, FileBytes(kFriends));
        Write(u"Работа.lst"_qs, QByteArray());
        Write("contacts.vcf", kCards);
        Answer = Path("contacts.vcf");
        // The lambda holds this, so it must not outlive the fixture; the destructor replaces it.
        SetFileChooser([this](const TFileAsk& ask) {
            Asked << ask;
            return Answer;
        });
        Form = Start();
    }
    // Without this the chooser would keep pointing at a destroyed fixture, and the responder at
    // the locals of a finished Import() call.
    ~TImportApp() {
        SetFileChooser({});
        TImportDialog::SetResponder({});
    }

    // Chooses a list on the lists page as a learner does: the chooser dropped down, the item picked.
    void ChooseList(const QString& fileName) {
        Ctl<QAction>(Form, "iPhoneCode")->trigger();
        auto* combo = Ctl<QComboBox>(Form, "CBLst");
        // The popup is opened and the item confirmed with a key because setting the combo's index
        // from code does not emit activated(), the signal Qt keeps for a user's choice.
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        // A name that is not in the combo gives findText() -1 and so an invalid index, and no item
        // is picked.
        view->setCurrentIndex(view->model()->index(combo->findText(fileName), 0));
        QTest::keyClick(view, Qt::Key_Return);
        // The key normally closes the popup; this covers the case where it is still open, so that
        // it does not cover the window for the steps that follow.
        if (view->isVisible()) combo->hidePopup();
    }

    // Runs the import command; `answer` handles the dialog, which is cancelled afterwards if still open.
    int Import(std::function<void(TImportDialog&)> answer) {
        // Counts how often the dialog came up. Tests compare it with 1 or 0, which also proves
        // that the checks inside their lambda really ran, or that no dialog was shown.
        int shown = 0;
        TImportDialog::SetResponder([&](TImportDialog& dialog) {
            ++shown;
            // A failed QCOMPARE returns from the answer lambda at once. The guard still presses
            // the cancel button then, so a failing check cannot leave the dialog waiting for
            // input. An accepted dialog is left alone.
            auto close = qScopeGuard([&] {
                if (dialog.result() != QDialog::Accepted) Click(Ctl<QPushButton>(&dialog, "BtnCancel"));
            });
            answer(dialog);
        });
        // The count is read straight after trigger(), so the whole command, reading and dialog
        // included, has to finish inside this call.
        Ctl<QAction>(Form, "iImport")->trigger();
        return shown;
    }
};

} // namespace

// Import tests work inside the lambda given to Import() while the dialog is up, then check disk,
// messages and page after it returns. Export tests trigger the action directly, since only the
// file chooser is involved. A folder snapshot taken beforehand is the usual proof that nothing was
// written. Checks that fail inside a lambda end only that lambda, so the later checks still run.
class TestImportExport : public QObject {
    Q_OBJECT
private slots:
    // The file is read while the window goes on handling its events, with the progress window and its
    // «Отмена» up; the preview comes once the reading is done.
    void windowLivesWhileTheFileIsRead() {
        TImportApp app;
        bool handled = false;
        QProgressDialog* progress = nullptr;
        // Queued before the command starts, so it can fire only when events are handled during the
        // command. It looks for the progress window at that moment, by object name.
        QTimer::singleShot(0, app.Form, [&] {
            handled = true;
            progress = app.Form->findChild<QProgressDialog*>("FormImportProgress");
        });
        bool handledBeforePreview = false;
        const int shown = app.Import([&](TImportDialog& dialog) {
            // The flag is copied as the dialog appears, because events handled later, with the
            // dialog open, could set it too and hide a reading that blocked the window.
            handledBeforePreview = handled;
            QCOMPARE(GridLines(dialog).size(), 3);
        });
        QCOMPARE(shown, 1);
        QVERIFY(handledBeforePreview);
        // Only tells that the progress window was found while reading. The pointer must not be
        // dereferenced here, as the next check expects the window to be gone.
        QVERIFY(progress);
        QVERIFY(app.Form->findChild<QProgressDialog*>("FormImportProgress") == nullptr);
    }

    void importIntoTheChosenList() {
        TImportApp app;
        app.ChooseList(u"Друзья.lst"_qs);
        const QStringList before = FolderSnapshot(app.Dir.path());
        const int shown = app.Import([&](TImportDialog& dialog) {
            // The item's data is the file name with its extension, while its visible text is the
            // bare list name, such as Друзья.
            QCOMPARE(Ctl<QComboBox>(&dialog, "CBTarget")->currentData().toString(), u"Друзья.lst"_qs);
            // isVisibleTo() asks whether the field would show whenever the dialog does, so the
            // answer does not depend on the dialog being on screen.
            QVERIFY(!Ctl<QLineEdit>(&dialog, "EditNewName")->isVisibleTo(&dialog));
            // The neighbour's +79161234567 matches 8 (916) 123-45-67 in the list, so his row
            // starts unticked with a note and the count is 2 of 3 rows.
            QCOMPARE(GridLines(dialog), (QStringList{u"x | Иван Петров | +7 903 123-45-67 | мобильный | "_qs,
                                                     u"x | Иван Петров | 8 (495) 765-43-21 | домашний | "_qs,
                                                     u"- | Сосед | +7 916 123-45-67 |  | уже в списке"_qs}));
            QCOMPARE(Ctl<QLabel>(&dialog, "LabelCount")->text(), u"Будет добавлено записей: 2"_qs);
            QVERIFY(Ctl<QLabel>(&dialog, "LabelSource")->text().contains(u"contacts.vcf"_qs));
            // Ticking changes the count and nothing on disk.
            auto* grid = Ctl<QTableWidget>(&dialog, "GridContacts");
            grid->item(1, 0)->setCheckState(Qt::Unchecked);
            QCOMPARE(Ctl<QLabel>(&dialog, "LabelCount")->text(), u"Будет добавлено записей: 1"_qs);
            // Ticked again so that both records are added; the comparison with the file below
            // relies on it.
            grid->item(1, 0)->setCheckState(Qt::Checked);
            QCOMPARE(FolderSnapshot(app.Dir.path()), before);
            Click(Ctl<QPushButton>(&dialog, "BtnAdd"));
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        });
        QCOMPARE(shown, 1);
        QCOMPARE(app.Asked.size(), 1);
        QCOMPARE(app.Asked[0].Filter, u"Контакты (*.vcf *.csv)"_qs);
        QVERIFY(!app.Asked[0].Save);
        // Old lines first and byte for byte, new ones after them in the order of the cards, and
        // the unticked neighbour not written a second time.
        QCOMPARE(app.Read(u"Друзья.lst"_qs), FileBytes(kFriends + kAdded));
        QCOMPARE(app.Messages, QStringList());
        QCOMPARE(app.Errors, QStringList());
        // The lists page shows the list with its new records.
        QCOMPARE(app.Form->ActivePage(), u"phone"_qs);
        QCOMPARE(Ctl<QComboBox>(app.Form, "CBLst")->currentText(), u"Друзья.lst"_qs);
        // The list held in memory has to agree with the file, or a later save from the page would
        // lose the added records.
        QCOMPARE(app.Form->Phone().FPhone.FPhoneList.Lines(), kFriends + kAdded);
        Click(Ctl<QToolButton>(app.Form, "BtnPhoneList"));
        QCOMPARE(app.Form->ActivePage(), u"phoneview"_qs);
        // Two old records plus two added make 4, with the view standing on the first.
        QCOMPARE(Ctl<QLabel>(app.Form, "LabelViewCount")->text(), u"1 из 4"_qs);
    }

    // What the preview says of a row and of the file: a number whose digits partly get no image is marked
    // and still added, an extension follows its number, a number's own label is its kind, and a file cut
    // off inside its last card is said to be, its last card read as far as it goes.
    void previewSaysWhatToPutRight_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("grid");
        QTest::addColumn<bool>("cutShort");
        // The card is left without its END line, so one row can close it properly and the other
        // can break off inside a further number.
        const QByteArray card = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" + u"Пётр"_qs.toUtf8() +
                                "\r\nitem1.TEL:8 916 5551502\r\nitem1.X-ABLabel:" + u"Дача"_qs.toUtf8() +
                                "\r\nTEL;TYPE=WORK:+74951234567;ext=12\r\n";
        const QStringList rows = {u"x | Пётр | 8 916 5551502 | Дача | цифры без образов"_qs,
                                  u"x | Пётр | +7 495 123-45-67 доб. 12 | рабочий | "_qs};
        QTest::newRow("whole") << card + "END:VCARD\r\n" << rows << false;
        // The bytes stop in the middle of a TEL line, with no line ending. The part that was read,
        // +7 903, still becomes a ticked row.
        QTest::newRow("cut short") << card + "TEL;TYPE=CELL:+7 903"
                                   << rows + QStringList{u"x | Пётр | +7 903 | мобильный | "_qs} << true;
    }
    void previewSaysWhatToPutRight() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, grid);
        QFETCH(bool, cutShort);
        TImportApp app;
        app.Write("phone.vcf", bytes);
        app.Answer = app.Path("phone.vcf");
        const int shown = app.Import([&](TImportDialog& dialog) {
            QCOMPARE(GridLines(dialog), grid);
            auto* notice = Ctl<QLabel>(&dialog, "LabelCutShort");
            QCOMPARE(notice->isVisibleTo(&dialog), cutShort);
            // The label holds the same text in both cases; only its visibility tells a cut file
            // from a whole one.
            QCOMPARE(notice->text(),
                     u"Файл обрывается: последний контакт мог быть прочитан не полностью."_qs);
            Click(Ctl<QPushButton>(&dialog, "BtnAdd"));
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        });
        QCOMPARE(shown, 1);
        QStringList added;
        // The expected file lines are derived from the expected grid: part 2 of a split row is the
        // number. "x | Пётр | +7 903 | мобильный | " gives "Пётр", a tab, "+7 903" and two more
        // tabs, so kind and note are shown but not saved.
        for (const QString& row : grid)
            added << u"Пётр\t"_qs + row.split(QStringLiteral(" | "))[2] + u"\t\t"_qs;
        QCOMPARE(app.Read(u"Друзья.lst"_qs), FileBytes(kFriends + added));
    }

    // Rows without a message must succeed and are compared by file and lines. Rows with one must
    // be refused; for them the file and lines columns are not compared, and the unchanged folder
    // is checked instead.
    void anotherListOrANewOne_data() {
        QTest::addColumn<QString>("target"); // a list's file name, or "new:<typed name>"
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("message");
        QTest::newRow("another list") << u"Работа.lst"_qs << u"Работа.lst"_qs
                                      << kAdded + QStringList{u"Сосед\t+7 916 123-45-67\t\t"_qs} << QString();
        // The typed name has no extension; the file gets .lst added to it.
        QTest::newRow("a new list") << u"new:Из телефона"_qs << u"Из телефона.lst"_qs
                                    << kAdded + QStringList{u"Сосед\t+7 916 123-45-67\t\t"_qs} << QString();
        QTest::newRow("a new list of a taken name")
            << u"new:Друзья"_qs << u"Друзья.lst"_qs << kFriends
            << u"Список «Друзья» уже есть. Выберите его в перечне или введите другое название."_qs;
        QTest::newRow("a new list without a name")
            << u"new:"_qs << QString() << QStringList() << u"Не указано название списка."_qs;
        QTest::newRow("a new list of a hidden name")
            << u"new:.скрытый"_qs << u".скрытый.lst"_qs << QStringList()
            << u"Название списка не может начинаться с точки"_qs;
    }
    void anotherListOrANewOne() {
        QFETCH(QString, target);
        QFETCH(QString, file);
        QFETCH(QStringList, lines);
        QFETCH(QString, message);
        TImportApp app;
        const QStringList before = FolderSnapshot(app.Dir.path());
        app.Import([&](TImportDialog& dialog) {
            auto* combo = Ctl<QComboBox>(&dialog, "CBTarget");
            // Nothing chosen on the lists page: the first list is offered.
            QCOMPARE(combo->currentText(), u"Друзья"_qs);
            const bool fresh = target.startsWith("new:");
            // The entry for a new list is the last one in the combo; existing lists are found by
            // the file name in their data.
            const int index = fresh ? combo->count() - 1 : combo->findData(target);
            QVERIFY(index >= 0);
            combo->setCurrentIndex(index);
            // setCurrentIndex() does not emit activated(), so the signal is sent by hand to make
            // the dialog react as it does to a learner's choice.
            emit combo->activated(index);
            QCOMPARE(Ctl<QLineEdit>(&dialog, "EditNewName")->isVisibleTo(&dialog), fresh);
            // Against an empty list, nothing is in it already.
            QCOMPARE(Ctl<QLabel>(&dialog, "LabelCount")->text(), u"Будет добавлено записей: 3"_qs);
            // Drops the four characters of "new:". For the nameless row this leaves an empty
            // string, so the field stays empty.
            if (fresh) TypeText(Ctl<QLineEdit>(&dialog, "EditNewName"), target.sliced(4));
            Click(Ctl<QPushButton>(&dialog, "BtnAdd"));
            // Accepted exactly when no message is expected; a refused name must not close the
            // dialog as a success.
            QCOMPARE(dialog.result() == QDialog::Accepted, message.isEmpty());
        });
        if (message.isEmpty()) {
            QCOMPARE(app.Read(file), FileBytes(lines));
            QCOMPARE(app.Messages, QStringList());
            // The lists page moves to the list that was imported into, though none had been chosen
            // there before.
            QCOMPARE(Ctl<QComboBox>(app.Form, "CBLst")->currentText(), file);
            QCOMPARE(app.Form->Phone().FPhone.FPhoneList.Lines(), lines);
        } else {
            QCOMPARE(app.Messages.size(), 1);
            QVERIFY2(app.Messages[0].contains(message), qPrintable(app.Messages[0]));
            QCOMPARE(FolderSnapshot(app.Dir.path()), before);
        }
    }

    void cancelWritesNothing() {
        TImportApp app;
        const QStringList before = FolderSnapshot(app.Dir.path());
        QCOMPARE(app.Import([](TImportDialog& dialog) { Click(Ctl<QPushButton>(&dialog, "BtnCancel")); }), 1);
        QCOMPARE(FolderSnapshot(app.Dir.path()), before);
        // Cancelling does not take the learner to the lists page.
        QCOMPARE(app.Form->ActivePage(), u"Title"_qs);
    }

    void failedSaveLeavesTheListAndSays_data() {
        QTest::addColumn<bool>("fresh");
        QTest::newRow("the chosen list") << false;
        QTest::newRow("a new list") << true;
    }
    void failedSaveLeavesTheListAndSays() {
        QFETCH(bool, fresh);
        TImportApp app;
        // Each line is 41 characters, as arg() fills every %1 with four digits. Two hundred of
        // them come to more than 8000, well over the 4096 limit used below, so rewriting this list
        // has to fail. None of the numbers is in kCards.
        QStringList many;
        for (int i = 0; i < 200; ++i)
            many << QStringLiteral("Абонент %1\t8 (000) 000-%1\tлокус %1\t").arg(i, 4, 10, QChar(u'0'));
        app.Write(u"Друзья.lst"_qs, FileBytes(many));
        // Chosen after the file is written, so that the page takes up the long list and not the
        // one from the fixture.
        app.ChooseList(u"Друзья.lst"_qs);
        const QStringList before = FolderSnapshot(app.Dir.path());
        app.Import([&](TImportDialog& dialog) {
            if (fresh) {
                auto* combo = Ctl<QComboBox>(&dialog, "CBTarget");
                combo->setCurrentIndex(combo->count() - 1);
                emit combo->activated(combo->count() - 1);
                TypeText(Ctl<QLineEdit>(&dialog, "EditNewName"), u"Новый"_qs);
            }
            {
                // The new list's file is empty, so only a new list's records need the room.
                TFileSizeLimit limit(fresh ? 16 : 4096);
                // The limit lasts only to the end of this block, so the first press meets the
                // fault and the second does not.
                Click(Ctl<QPushButton>(&dialog, "BtnAdd"));
            }
            // Rejected is also what result() gives while a dialog is still open, which is what
            // lets the same button be pressed again below.
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            // For a new list this also means that the failed attempt leaves no file behind.
            QCOMPARE(FolderSnapshot(app.Dir.path()), before);
            // The fault gone, the same press goes through.
            Click(Ctl<QPushButton>(&dialog, "BtnAdd"));
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        });
        // One message, from the first press. A failed import is reported among Messages, and
        // Errors stays empty.
        QCOMPARE(app.Messages.size(), 1);
        QVERIFY2(app.Messages[0].startsWith(u"Контакты не добавлены."_qs), qPrintable(app.Messages[0]));
        QCOMPARE(app.Errors, QStringList());
        // Three records here and not two, since neither the long list nor a new one has the
        // neighbour's number.
        const QStringList added = kAdded + QStringList{u"Сосед\t+7 916 123-45-67\t\t"_qs};
        if (fresh)
            QCOMPARE(app.Read(u"Новый.lst"_qs), FileBytes(added));
        else
            QCOMPARE(app.Read(u"Друзья.lst"_qs), FileBytes(many + added));
    }

    // Another program wrote the list a moment ago, while the dialog was open: the learner decides.
    void listChangedWhileTheDialogWasOpen_data() {
        // The key that answers the question about overwriting: Return agrees, Escape declines.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("written");
        QTest::newRow("write over it") << int(Qt::Key_Return) << true;
        QTest::newRow("keep theirs") << int(Qt::Key_Escape) << false;
    }
    void listChangedWhileTheDialogWasOpen() {
        QFETCH(int, answer);
        QFETCH(bool, written);
        TImportApp app;
        app.ChooseList(u"Друзья.lst"_qs);
        // The neighbour now has the number that the vCard gives for Иван, so weighing the rows
        // again visibly changes the first one.
        const QStringList theirs = {u"Сосед\t+7 903 123-45-67\tкухня\tчайник"_qs};
        // Queued before the import, because the question comes up while the add button is still
        // being handled.
        app.Answers << answer;
        app.Import([&](TImportDialog& dialog) {
            // Written after the dialog has opened, so the file on disk no longer matches the list
            // the import started from.
            app.Write(u"Друзья.lst"_qs, FileBytes(theirs));
            Click(Ctl<QPushButton>(&dialog, "BtnAdd"));
            QCOMPARE(dialog.result() == QDialog::Accepted, written);
            if (!written) // weighed against their list now: Иван's mobile is in it
                QCOMPARE(GridLines(dialog).first(),
                         u"- | Иван Петров | +7 903 123-45-67 | мобильный | уже в списке"_qs);
        });
        QCOMPARE(app.Messages,
                 QStringList{u"Список «Друзья» изменён другой программой. Записать поверх?"_qs});
        // Agreeing replaces their version completely: the result is the list as it was chosen plus
        // the new records, with nothing merged from theirs. Declining leaves their file as it is.
        QCOMPARE(app.Read(u"Друзья.lst"_qs), FileBytes(written ? kFriends + kAdded : theirs));
    }

    void filesThatGiveNothingToImport_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("CSV without a phone column")
            << "people.csv" << QByteArray("First Name,Last Name\nA,B\n")
            << u"Файл «people.csv» не прочитан как контакты. В файле нет столбца с номерами телефонов"_qs;
        QTest::newRow("CSV with an unclosed quote")
            << "people.csv" << QByteArray("Name,Mobile Phone\nA,1\n\"B,2\nC,3\n")
            << u"Файл «people.csv» не прочитан как контакты. В строке 3 открыта кавычка, которая нигде не "
               u"закрыта"_qs;
        QTest::newRow("vCard without cards")
            << "empty.vcf" << QByteArray("hello\n")
            << u"Файл «empty.vcf» не прочитан как контакты. В файле нет ни одного контакта"_qs;
        // The card itself is readable, so the message differs from the others: it speaks of
        // missing numbers, not of a file that could not be read.
        QTest::newRow("contacts without numbers")
            << "mail.vcf" << QByteArray("BEGIN:VCARD\nFN:A\nEMAIL:a@b\nEND:VCARD\n")
            << u"В файле «mail.vcf» нет ни одного номера телефона."_qs;
    }
    void filesThatGiveNothingToImport() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        TImportApp app;
        app.Write(name, bytes);
        app.Answer = app.Path(name);
        const QStringList before = FolderSnapshot(app.Dir.path());
        // Zero means the import dialog never came up; the learner gets just the message.
        QCOMPARE(app.Import([](TImportDialog&) {}), 0);
        QCOMPARE(app.Messages.size(), 1);
        QVERIFY2(app.Messages[0].startsWith(message), qPrintable(app.Messages[0]));
        QCOMPARE(FolderSnapshot(app.Dir.path()), before);
    }

    void cancelledFileDialogDoesNothing() {
        TImportApp app;
        // The chooser returns an empty path, as after a cancelled file dialog, and the command
        // ends without a word.
        app.Answer.clear();
        QCOMPARE(app.Import([](TImportDialog&) {}), 0);
        QCOMPARE(app.Messages, QStringList());
        QCOMPARE(app.Errors, QStringList());
    }

    // ------------------------------------------------------------ export for flash-card programs

    void exportWritesBothTables() {
        TImportApp app;
        // Written after the window has started, so the export has to use the tables as they are on
        // disk now. Code 08 has no image and must be left out, which makes the count for this
        // table 2.
        app.Write("99.txt", Cp(u"00\tМуМия\t\r\n07\tНоСок\t\r\n08\t\t\r\n"_qs));
        app.Write("999.txt", Cp(u"007\tДжеймс Бонд\t\r\n"_qs));
        app.Answer = app.Path(u"карточки.txt"_qs);
        Ctl<QAction>(app.Form, "iExport")->trigger();
        QCOMPARE(app.Asked.size(), 1);
        QVERIFY(app.Asked[0].Save);
        // The suggested name is only a starting point; the file goes to the path the chooser
        // returned.
        QCOMPARE(app.Asked[0].Start, app.Path("velmo-cards.txt"));
        // Expected as UTF-8 with plain \n endings, although the tables are in another encoding
        // with \r\n. Header lines come first, then the two-digit table, then the three-digit one,
        // with the table's range as the tag in column 3.
        QCOMPARE(app.Read(u"карточки.txt"_qs),
                 u"#separator:Tab\n#html:false\n#notetype:Basic (and reversed card)\n#deck:Velmo\n"
                 u"#columns:Front\tBack\tTags\n#tags column:3\n"
                 u"00\tМуМия\t00-99\n07\tНоСок\t00-99\n007\tДжеймс Бонд\t000-999\n"_qs.toUtf8());
        QCOMPARE(app.Messages,
                 QStringList{u"Карточки записаны: 2 из таблицы 00-99 и 1 из таблицы 000-999."_qs});
    }

    void exportOfEmptyTablesSaysSo() {
        TImportApp app;
        // One table is empty and the other is missing altogether; both count as having no images.
        app.Write("99.txt", QByteArray());
        QVERIFY(QFile::remove(app.Path("999.txt")));
        const QStringList before = FolderSnapshot(app.Dir.path());
        Ctl<QAction>(app.Form, "iExport")->trigger();
        // The tables are looked at before a file is asked for, so the learner does not choose a
        // name in vain.
        QCOMPARE(app.Asked.size(), 0);
        QCOMPARE(app.Messages, QStringList{u"В таблицах нет ни одного образа: записывать нечего."_qs});
        QCOMPARE(FolderSnapshot(app.Dir.path()), before);
    }

    void failedExportLeavesTheOldFile() {
        TImportApp app;
        app.Write(u"карточки.txt"_qs, "an older export");
        app.Answer = app.Path(u"карточки.txt"_qs);
        const QStringList before = FolderSnapshot(app.Dir.path());
        {
            // The tables are left as the fixture provides them, and their export has to be larger
            // than this for the save to fail.
            TFileSizeLimit limit(1024);
            Ctl<QAction>(app.Form, "iExport")->trigger();
        }
        // Unlike a failed import, a failed export is reported among Errors, and the text names the
        // file.
        QCOMPARE(app.Errors.size(), 1);
        QVERIFY2(app.Errors[0].contains(u"карточки.txt"_qs), qPrintable(app.Errors[0]));
        // The older export must keep its contents, and no partly written file may remain beside
        // it.
        QCOMPARE(FolderSnapshot(app.Dir.path()), before);
    }
};

// Creates a QApplication, which the widgets in these tests need.
QTEST_MAIN(TestImportExport)
#include "tst_importexport.moc"
