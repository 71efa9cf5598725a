// The phone encoder as a learner meets it: the lists page with its chooser and list commands, the record
// editing and viewing pages, the list-name dialog and the messages, all through the real main window, with
// the list files read back byte for byte after every step.
#include "AppFixture.h"
#include "Controls.h"
#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "FileSys.h"
#include "Kit.h"
#include "NoOverride.h"
#include "PhonePages.h"
#include "PhoneRecord.h"
#include "TestFiles.h"
#include "ZulLabel.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QToolButton>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The exact text a list command must show when no list is chosen. Several tests compare the whole
// message list with it, so a command that adds a second message, or changes a letter of this one,
// fails.
const QString kNoList = u"Необходимо указать список!"_qs;
// One stored record as it must stand in a list file: four fields, three TABs between them, no
// spaces around a field, CR LF at the end. It serves both as a ready file for tests that only need
// some list and as the expected result of typing the same record with spaces around its locus.
const QByteArray kNeighbour = Cp(u"Сосед\t(000) 123-45-67\tкухня\tчайник\r\n"_qs);

// The image word of `key` as the shipped table file spells it, looked up here without the program's own
// table code: the first line whose key matches, the text between the first and the second TAB. Null when
// the table has no such key, so that a test meant to look words up cannot pass on bare digits.
QByteArray ShippedImage(const QByteArray& key) {
    // The key's length picks the table: "45" asks for the two-digit one, "123" for the other. The
    // bytes come from the fixture and not from the working folder, so the result stays the shipped
    // word even after a test has rewritten or removed the table files.
    const QByteArray table = TAppFixture::DefaultTable(key.size() == 2);
    for (const QByteArray& line : table.split('\n')) {
        // Splitting at the line feed leaves the carriage return on the line. After a closing TAB
        // it lands in a field of its own; without that TAB it would hang on the word, and the
        // trimming below takes it off.
        const QList<QByteArray> fields = line.split('\t');
        // The size check guards fields[1]: the empty piece after the last line feed splits into a
        // single field. The first matching line wins, so a key that occurs twice gives its earlier
        // word.
        if (fields.size() >= 2 && fields[0].trimmed() == key) return fields[1].trimmed();
    }
    return QByteArray();
}

// Sends a real press and release through the widget, so a disabled button swallows it. The arrow
// tests count on this when they click once more at the first or last record and expect nothing to
// move.
void Click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// What the list-name dialog showed and how it ended, as seen by the test that answered it.
struct TLstSeen {
    // Counts the dialogs, so that 0 proves a command was refused before it asked for a name, and 1
    // proves it asked once.
    int Shown = 0;
    QString Prefilled;
    bool RenameMode = false;
    // True only when the "ОК" press itself ended the dialog, exactly once and with the accepted
    // result. A dialog later left with "Отмена" keeps it false.
    bool Accepted = false;
    QString LeftInField; // the field after "ОК", when the dialog refused to close
};

// Answers every list-name dialog by typing `name` over its field and pressing "ОК"; a dialog that stays
// open is then left with "Отмена", as a user gives up.
void AnswerListDialog(const QString& name, TLstSeen* seen) {
    // The name is captured by value but the result through a pointer, so the caller's TLstSeen
    // must stay alive while this responder can still be called. The responder has to be set before
    // the click that opens the dialog.
    TFormLst::SetResponder([name, seen](TFormLst& dialog) {
        ++seen->Shown;
        seen->Prefilled = dialog.EditName->text();
        seen->RenameMode = dialog.FRenameMode;
        // The spy must exist before "ОК" is pressed, since it counts only signals sent after it
        // was made. Its count then tells a dialog that closed from one that refused the name.
        QSignalSpy finished(&dialog, &QDialog::finished);
        TypeOver(dialog.EditName, name);
        Click(dialog.BtnOK);
        seen->Accepted = finished.count() == 1 && dialog.result() == QDialog::Accepted;
        // No signal means the dialog refused and stays open. The field is read before "Отмена" is
        // pressed, so a test can see that the refused name was left as typed, and the press then
        // ends the dialog so that the command under test can finish.
        if (finished.isEmpty()) {
            seen->LeftInField = dialog.EditName->text();
            Click(dialog.BtnClose);
        }
    });
}

// Numbered records that differ in all four fields, so a mixed-up or shifted record shows at once.
// The one argument fills every %1: record 5 is "Абонент 5", "55-55", "локус 5", "знак 5", and
// record 12 would carry the number "1212-1212". A count of 0 gives an empty list.
QStringList Records(int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Абонент %1\t%1%1-%1%1\tлокус %1\tзнак %1").arg(i);
    return lines;
}

// The program started in a fresh working folder and the phone encoder opened from the menu. With
// `subfolder`, the working folder is a folder inside the test's own, so that files that must not appear
// beside it can be looked for.
struct TPhoneApp : TAppFixture {
    TFormMain* Form = nullptr;
    // The folder the program runs in: the fixture's own folder, or the subfolder inside it when
    // one was asked for. Paths of list files must be built from this and not from Dir.
    QString Work;

    // The order matters: the folder is made, the tables are copied into it and it becomes the
    // current one before Start(), so the program finds its files there from the first moment. Then
    // the menu command opens the encoder, so each test begins on the lists page with the tables
    // already loaded once.
    explicit TPhoneApp(const QString& subfolder = QString()) {
        Work = Dir.path();
        if (!subfolder.isEmpty()) {
            QDir(Dir.path()).mkdir(subfolder);
            Work = Dir.filePath(subfolder);
            // The fixture's tables lie one level up, out of reach once the program runs in the
            // subfolder. Without the copies the encoder would start there with no table files.
            for (const char* table : {"99.txt", "999.txt"})
                QFile::copy(Dir.filePath(table), Work + '/' + table);
            // The current folder belongs to the whole process, so relative names used by the
            // program and by the test both change their meaning from here on.
            QDir::setCurrent(Work);
        }
        Form = Start();
        Ctl<QAction>(Form, "iPhoneCode")->trigger();
    }

    QString WorkPath(const QString& name) const { return Work + '/' + name; }
    // Writes the bytes as they are, with no text mode, so CR LF and any encoding reach the disk
    // unchanged. Opening for writing empties an existing file first, which makes this also the way
    // a test plays another program that replaces a list.
    void WriteList(const QString& name, const QByteArray& bytes) const {
        QFile file(WorkPath(name));
        if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    }
    // The marker keeps a file that is gone or cannot be opened apart from one that is empty. A
    // newly created list must compare equal to QByteArray(), and a deleted one must not.
    QByteArray ReadList(const QString& name) const {
        QFile file(WorkPath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // The name of the page on show; the tests here meet "phone" for the lists, "phonenew" for
    // editing and "phoneview" for viewing.
    QString Page() const { return Form->ActivePage(); }

    // Drops the chooser's list down, which refills it.
    void OpenChooser() { Ctl<QComboBox>(Form, "CBLst")->showPopup(); }

    // Picks an item of the open chooser as a user does: the pointer over it, then Enter.
    bool Pick(const QString& fileName) {
        QComboBox* combo = Ctl<QComboBox>(Form, "CBLst");
        // The search takes the full file name with its extension and gives -1 when the chooser
        // does not list it. In that case no key is sent, so the earlier state of the choice is not
        // disturbed by a stray Enter.
        const int row = combo->findText(fileName);
        QAbstractItemView* view = combo->view();
        if (row >= 0) {
            view->setCurrentIndex(view->model()->index(row, 0));
            QTest::keyClick(view, Qt::Key_Return);
        }
        // Enter normally closes the popup by itself. This covers the case where the name was not
        // found and nothing closed it, so that the next click does not go to an open popup.
        if (view->isVisible()) combo->hidePopup();
        // The result says only that the name was listed. Whether the program could read the file
        // is a separate matter: picking an unreadable list returns true here and leaves an error
        // in Errors.
        return row >= 0;
    }

    // Opening comes first because the chooser learns of new files only when it drops down. A list
    // written a moment ago could not be found by Pick() alone.
    bool Choose(const QString& fileName) {
        OpenChooser();
        return Pick(fileName);
    }

    // A list file with these lines, chosen.
    bool ChooseNew(const QString& fileName, const QStringList& lines) {
        // The file must be on disk before the chooser opens and is refilled. A list of the same
        // name is replaced, and with no lines the file is written empty, which gives an existing
        // list without records.
        WriteList(fileName, FileBytes(lines));
        return Choose(fileName);
    }

    // Types over all four edits and stores nothing: the test presses the button it wants to
    // examine afterwards. An empty argument leaves that edit empty.
    void FillRecord(const QString& subscriber, const QString& number, const QString& loci,
                    const QString& symbol) {
        TypeOver(Ctl<QLineEdit>(Form, "EditNewAb"), subscriber);
        TypeOver(Ctl<QLineEdit>(Form, "EditNewNom"), number);
        TypeOver(Ctl<QLineEdit>(Form, "EditNewLok"), loci);
        TypeOver(Ctl<QLineEdit>(Form, "EditNewSymb"), symbol);
    }

    // The four edits in the order of the fields in a record line, exactly as they show, spaces
    // included. This is compared with what was typed, while ReadList() shows what was stored.
    QStringList Edits() const {
        return {Ctl<QLineEdit>(Form, "EditNewAb")->text(), Ctl<QLineEdit>(Form, "EditNewNom")->text(),
                Ctl<QLineEdit>(Form, "EditNewLok")->text(), Ctl<QLineEdit>(Form, "EditNewSymb")->text()};
    }

    // The record pages' four arrows, as enabled flags: view back, view forward, edit back, edit forward.
    QList<bool> Arrows() const {
        // Both pages are read although just one is on show, since a hidden button keeps its
        // enabled state. The tests expect the two pairs to agree: in the middle of a list all four
        // are true, at the first of five records the flags are false, true, false, true.
        return {
            Ctl<QToolButton>(Form, "BtnViewB")->isEnabled(), Ctl<QToolButton>(Form, "BtnViewF")->isEnabled(),
            Ctl<QToolButton>(Form, "BtnNewB")->isEnabled(), Ctl<QToolButton>(Form, "BtnNewF")->isEnabled()};
    }

    // Looks a button up by a name that comes from a data row. It gives null for a name that does
    // not exist, so the rows must spell the object names exactly.
    QToolButton* Button(const QString& name) const { return Form->findChild<QToolButton*>(name); }
};

} // namespace

// Each slot is one test, and a slot named with "_data" supplies the rows for the test of the same
// name. Every test builds its own TPhoneApp and with it a new folder and main window, so no list,
// choice or message carries over and the order of the tests does not matter. A failed check leaves
// its slot at once, so the later steps of a test may rely on the earlier ones.
class TestPhonePages : public QObject {
    Q_OBJECT
private slots:
    // ------------------------------------------------------------ opening the encoder

    void typicalRequestFromMenuToImages() {
        TPhoneApp app;
        // The constructor has already opened the encoder. Going to another page first makes the
        // page check below prove that the menu command brings it back.
        Ctl<QAction>(app.Form, "iSimple")->trigger();
        Ctl<QAction>(app.Form, "iPhoneCode")->trigger();
        QCOMPARE(app.Page(), u"phone"_qs);
        TLstSeen seen;
        AnswerListDialog(u"Сосед"_qs, &seen);
        Click(Ctl<QToolButton>(app.Form, "BtnLstAdd"));
        QVERIFY(seen.Accepted);
        // Creating a list puts an empty file on the disk at once, before any record exists.
        QCOMPARE(app.ReadList("Сосед.lst"), QByteArray());
        QVERIFY(app.Choose(u"Сосед.lst"_qs));

        Click(Ctl<QToolButton>(app.Form, "BtnPhoneNew"));
        QCOMPARE(app.Page(), u"phonenew"_qs);
        // The counter includes the record that has been opened but not stored: the list is empty,
        // yet the page says 1 of 1.
        QCOMPARE(Ctl<QLabel>(app.Form, "LabelNewCount")->text(), u"1 из 1"_qs);
        // The locus is typed with a space on either side, while kNeighbour holds it without them,
        // so the comparison after the save also proves the trimming.
        app.FillRecord(u"Сосед"_qs, u"(000) 123-45-67"_qs, u" кухня "_qs, u"чайник"_qs);
        Click(Ctl<QToolButton>(app.Form, "BtnNewSave"));
        QCOMPARE(app.ReadList("Сосед.lst"), kNeighbour);

        // A second record without a locus must be refused with one message, and the file must keep
        // the bytes of the first save. The later view then counts 1 of 1, so the refused record
        // has not stayed in the list either.
        Click(Ctl<QToolButton>(app.Form, "BtnNewRec"));
        app.FillRecord(u"Врач"_qs, u"03"_qs, QString(), u"зонт"_qs);
        Click(Ctl<QToolButton>(app.Form, "BtnNewSave"));
        QCOMPARE(app.Messages, QStringList{u"Не заполнены локи!"_qs});
        QCOMPARE(app.ReadList("Сосед.lst"), kNeighbour);

        Click(Ctl<QToolButton>(app.Form, "BtnNewBack"));
        Click(Ctl<QToolButton>(app.Form, "BtnPhoneList"));
        QCOMPARE(app.Page(), u"phoneview"_qs);
        QCOMPARE(Ctl<QLabel>(app.Form, "LabelViewCount")->text(), u"1 из 1"_qs);
        QCOMPARE(Ctl<QLabel>(app.Form, "LabelViewLok")->text(), u"кухня"_qs);
        // The number (000) 123-45-67 gives the keys 123, 45 and 67; the group in brackets adds
        // nothing. Each word is followed by a space, the last one too, so the expected text ends
        // with a space.
        QCOMPARE(Cp(Ctl<QLabel>(app.Form, "LabelViewCode")->text()),
                 ShippedImage("123") + ' ' + ShippedImage("45") + ' ' + ShippedImage("67") + ' ');
        QVERIFY(app.Errors.isEmpty());
    }

    // The number used needs both tables: 123 comes from the three-digit one, 45 and 67 from the
    // two-digit one. Each row changes or removes a file, so the words in the code show for each
    // table whether it was read again or kept.
    void encoderMenuReloadsBothTables_data() {
        QTest::addColumn<QByteArray>("table99");  // null: the file is removed
        QTest::addColumn<QByteArray>("table999"); // null: the file is removed
        QTest::addColumn<QByteArray>("code");
        const QByteArray new99 = Cp(u"45\tЗаяц\t\r\n67\tЁж\t\r\n"_qs);
        const QByteArray new999 = Cp(u"123\tКит\t\r\n"_qs);
        const QByteArray kit = Cp(u"Кит"_qs), hare = Cp(u"Заяц"_qs), hedgehog = Cp(u"Ёж"_qs);
        QTest::newRow("both rewritten") << new99 << new999 << kit + ' ' + hare + ' ' + hedgehog + ' ';
        QTest::newRow("99 missing keeps what was loaded")
            << QByteArray() << new999 << kit + ' ' + ShippedImage("45") + ' ' + ShippedImage("67") + ' ';
        QTest::newRow("999 missing keeps what was loaded")
            << new99 << QByteArray() << ShippedImage("123") + ' ' + hare + ' ' + hedgehog + ' ';
    }
    void encoderMenuReloadsBothTables() {
        QFETCH(QByteArray, table99);
        QFETCH(QByteArray, table999);
        QFETCH(QByteArray, code);
        // Starting the program loads the shipped tables, and that is what a removed file must fall
        // back to. The files are changed after this, so a new word can appear only if the second
        // menu command reads them again.
        TPhoneApp app;
        QCOMPARE(app.Page(), u"phone"_qs);
        Ctl<QAction>(app.Form, "iSimple")->trigger();
        for (const auto& [name, bytes] :
             {std::pair{u"99.txt"_qs, table99}, std::pair{u"999.txt"_qs, table999}}) {
            QFile::remove(app.Path(name));
            // A null array means that the file stays removed. An array that is merely empty would
            // still be written, as an empty table, which is a different case.
            if (!bytes.isNull()) app.Write(name, bytes);
        }
        Ctl<QAction>(app.Form, "iPhoneCode")->trigger();
        QCOMPARE(app.Page(), u"phone"_qs);
        QVERIFY(app.ChooseNew(u"Друзья.lst"_qs, {u"Сосед\t(000) 123-45-67\tкухня\tчайник"_qs}));
        Click(Ctl<QToolButton>(app.Form, "BtnPhoneList"));
        QCOMPARE(Cp(Ctl<QLabel>(app.Form, "LabelViewCode")->text()), code);
        // A missing table passes in silence: the words loaded before are used, with neither a
        // message nor an error.
        QVERIFY(app.Messages.isEmpty() && app.Errors.isEmpty());
    }

    void encoderMenuDiscardsThePendingRecord() {
        TPhoneApp app;
        QVERIFY(app.ChooseNew(u"Друзья.lst"_qs, Records(2)));
        Click(Ctl<QToolButton>(app.Form, "BtnPhoneNew"));
        // Two records are stored and the third is the unsaved one, which is counted and shown
        // last.
        QCOMPARE(Ctl<QLabel>(app.Form, "LabelNewCount")->text(), u"3 из 3"_qs);
        Ctl<QAction>(app.Form, "iPhoneCode")->trigger();
        QCOMPARE(app.Page(), u"phone"_qs);
        QCOMPARE(Ctl<QComboBox>(app.Form, "CBLst")->currentText(),
                 u"Друзья.lst"_qs); // the chosen list stays chosen
        Click(Ctl<QToolButton>(app.Form, "BtnPhoneList"));
        QCOMPARE(Ctl<QLabel>(app.Form, "LabelViewCount")->text(), u"1 из 2"_qs);
        // One step reaches the second record; the extra click meets a disabled arrow. Had the
        // pending record survived the menu command, the second click would have shown a third.
        for (int i = 0; i < 2; ++i)
            Click(Ctl<QToolButton>(app.Form, "BtnViewF"));
        QCOMPARE(Ctl<QLabel>(app.Form, "LabelViewCount")->text(), u"2 из 2"_qs);
        QCOMPARE(app.ReadList("Друзья.lst"), FileBytes(Records(2)));
    }

    // ------------------------------------------------------------ lists

    void createdListIsEmptyAndChosenOnlyWhenPicked() {
        TPhoneApp app;
        // Another list is chosen beforehand, so that the checks below can show creation dropping
        // that choice instead of keeping it or moving it to the new list.
        QVERIFY(app.ChooseNew(u"Работа.lst"_qs, Records(1)));
        TLstSeen seen;
        AnswerListDialog(u"Друзья"_qs, &seen);
        Click(Ctl<QToolButton>(app.Form, "BtnLstAdd"));
        QCOMPARE(seen.Shown, 1);
        QCOMPARE(seen.Prefilled, QString());
        QVERIFY(!seen.RenameMode);
        QVERIFY(seen.Accepted);
        QCOMPARE(app.ReadList("Друзья.lst"), QByteArray());
        // After creation nothing is chosen and the chooser still shows its old items. Opening it
        // lists the new file but does not select it, so commands go on refusing until the learner
        // picks it.
        QCOMPARE(Ctl<QComboBox>(app.Form, "CBLst")->currentIndex(), -1);
        QCOMPARE(Ctl<QComboBox>(app.Form, "CBLst")->findText(u"Друзья.lst"_qs),
                 -1); // listed when the chooser opens again
        QCOMPARE(app.ReadList("Работа.lst"), FileBytes(Records(1)));
        Click(Ctl<QToolButton>(app.Form, "BtnPhoneNew"));
        QCOMPARE(app.Messages, QStringList{kNoList});
        QCOMPARE(app.Page(), u"phone"_qs);

        app.OpenChooser();
        QCOMPARE(Ctl<QComboBox>(app.Form, "CBLst")->currentIndex(), -1);
        QVERIFY(app.Pick(u"Друзья.lst"_qs));
        QCOMPARE(Ctl<QComboBox>(app.Form, "CBLst")->currentText(), u"Друзья.lst"_qs);
        QCOMPARE(app.Form->Phone().FPhone.FListPath, app.WorkPath("Друзья.lst"));
        QCOMPARE(app.Form->Phone().FPhone.FPhoneList.Count(), 0);
    }

    void chooserListsListFilesInNameOrder() {
        TPhoneApp app;
        // Three of these must be listed, the one with the capital extension among them. The name
        // with a leading dot, the text file and the folder named like a list must all be left out.
        for (const QString& name :
             {u"работа.lst"_qs, u"Дача.lst"_qs, u"Архив.LST"_qs, u".скрытый.lst"_qs, u"заметки.txt"_qs})
            app.WriteList(name, "");
        QDir(app.Work).mkdir("папка.lst");
        app.OpenChooser();
        QStringList items;
        for (int i = 0; i < Ctl<QComboBox>(app.Form, "CBLst")->count(); ++i)
            items << Ctl<QComboBox>(app.Form, "CBLst")->itemText(i);
        Ctl<QComboBox>(app.Form, "CBLst")->hidePopup();
        QCOMPARE(items, (QStringList{u"Архив.LST"_qs, u"Дача.lst"_qs, u"работа.lst"_qs}));
        QCOMPARE(Ctl<QComboBox>(app.Form, "CBLst")->currentIndex(), -1);
    }

    // Each command is tried in two states that look alike to the learner: no list was picked since
    // the start, or one was picked and then dropped by opening the chooser and closing it again.
    void commandsNeedAChosenList_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("chosenBefore");
        for (const char* button : {"BtnLstEdit", "BtnLstLok", "BtnLstDel", "BtnPhoneList", "BtnPhoneNew"}) {
            QTest::addRow("%s, nothing ever chosen", button) << QString(button) << false;
            QTest::addRow("%s, chooser opened and closed", button) << QString(button) << true;
        }
    }
    void commandsNeedAChosenList() {
        QFETCH(QString, button);
        QFETCH(bool, chosenBefore);
        TPhoneApp app;
        app.WriteList("Друзья.lst", kNeighbour);
        if (chosenBefore) {
            QVERIFY(app.Choose(u"Друзья.lst"_qs));
            // Opening the chooser clears the choice, and closing it without a pick does not bring
            // the old one back, so the commands must refuse although a list was chosen a moment
            // ago.
            app.OpenChooser();
            Ctl<QComboBox>(app.Form, "CBLst")->hidePopup();
        }
        const QStringList before = FolderSnapshot(app.Work);
        TLstSeen seen;
        // The responder is set although no dialog is expected. If a command asked for a name all
        // the same, it would be answered and counted, and Shown would no longer be 0.
        AnswerListDialog(u"Другое"_qs, &seen);
        Click(app.Button(button));
        QCOMPARE(app.Messages, QStringList{kNoList});
        QCOMPARE(seen.Shown, 0);
        QCOMPARE(app.Page(), u"phone"_qs);
        QCOMPARE(FolderSnapshot(app.Work), before);
        QCOMPARE(app.ReadList("Друзья.lst"), kNeighbour);
    }

    void renamingAList() {
        TPhoneApp app;
        app.WriteList("Друзья.lst", kNeighbour);
        QVERIFY(app.Choose(u"Друзья.lst"_qs));
        TLstSeen seen;
        AnswerListDialog(u"Соседи"_qs, &seen);
        Click(Ctl<QToolButton>(app.Form, "BtnLstEdit"));
        QCOMPARE(seen.Prefilled, u"Друзья"_qs);
        QVERIFY(seen.RenameMode);
        QVERIFY(seen.Accepted);
        // A snapshot entry holds the file's name and its bytes in hex. Comparing the whole
        // filtered list with a single entry proves three things at once: the new file exists, the
        // old one is gone and the contents are the same.
        QCOMPARE(FolderSnapshot(app.Work).filter(".lst"),
                 QStringList{u"Соседи.lst = "_qs + QString::fromLatin1(kNeighbour.toHex())});
        QCOMPARE(app.ReadList("Соседи.lst"), kNeighbour);
        // Renaming drops the choice, as creating a list does; the chooser has to be opened again
        // to find the list under its new name.
        QCOMPARE(Ctl<QComboBox>(app.Form, "CBLst")->currentIndex(), -1);
        QVERIFY(app.Messages.isEmpty() && app.Errors.isEmpty());
        app.OpenChooser();
        QCOMPARE(Ctl<QComboBox>(app.Form, "CBLst")->findText(u"Соседи.lst"_qs), 0);
        Ctl<QComboBox>(app.Form, "CBLst")->hidePopup();
    }

    void deletingAList() {
        TPhoneApp app;
        app.WriteList("Друзья.lst", kNeighbour);
        QVERIFY(app.Choose(u"Друзья.lst"_qs));
        // One answer is queued for the first question. The second click finds the queue empty and
        // the deletion goes through, so a test that wants "no" must queue Escape.
        app.Answers << Qt::Key_Escape;
        Click(Ctl<QToolButton>(app.Form, "BtnLstDel"));
        QCOMPARE(app.ReadList("Друзья.lst"), kNeighbour);
        QCOMPARE(Ctl<QComboBox>(app.Form, "CBLst")->currentText(), u"Друзья.lst"_qs);

        Click(Ctl<QToolButton>(app.Form, "BtnLstDel"));
        QCOMPARE(app.Messages, (QStringList{u"Удалить список: Друзья?"_qs, u"Удалить список: Друзья?"_qs}));
        QVERIFY(!QFileInfo::exists(app.WorkPath("Друзья.lst")));
        QCOMPARE(Ctl<QComboBox>(app.Form, "CBLst")->currentIndex(), -1);
        // The record is still in memory, yet the view command below must refuse: what counts is
        // whether a list is chosen, not whether lines are loaded. Otherwise the records of a
        // deleted file could still be opened.
        QCOMPARE(app.Form->Phone().FPhone.FPhoneList.Count(), 1); // the lines stay in memory
        Click(Ctl<QToolButton>(app.Form, "BtnPhoneList"));
        QCOMPARE(app.Messages.last(), kNoList);
        QCOMPARE(app.Page(), u"phone"_qs);
    }

    // In a folder the learner may read but not write, renaming and deleting a list fail: each says why,
    // and the list stays as it was and chosen. A folder that cannot be read says so too, instead of
    // showing no lists.
    void listCommandsRefusedByTheFileSystemSayWhy_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("rename") << "rename";
        QTest::newRow("delete") << "delete";
        QTest::newRow("chooser of an unreadable folder") << "list";
    }
    void listCommandsRefusedByTheFileSystemSayWhy() {
        QFETCH(QString, command);
        // The program runs in a subfolder so that the rights can be taken from that folder alone,
        // while the fixture's own folder around it stays usable.
        TPhoneApp app(u"work"_qs);
        app.WriteList("Друзья.lst", kNeighbour);
        app.WriteList("Работа.lst", kNeighbour);
        QVERIFY(app.Choose(u"Друзья.lst"_qs));
        const QStringList before = FolderSnapshot(app.Work);
        const QByteArray folder = QFile::encodeName(app.Work);
        TLstSeen seen;
        {
            // Permission bits do not bind a process with root's override, and the commands would
            // then simply succeed. Ok() must hold before the refusals below mean anything.
            TNoOverride asUser;
            QVERIFY(asUser.Ok());
            // 0500 allows listing and entering but no change of entries, so renaming and deleting
            // a file fail whatever the rights of the file itself. 0300 allows entering and
            // changing but not listing, which is what the chooser needs.
            QCOMPARE(::chmod(folder.constData(), command == "list" ? 0300 : 0500), 0);
            if (command == "rename") {
                AnswerListDialog(u"Отпуск"_qs, &seen);
                Click(Ctl<QToolButton>(app.Form, "BtnLstEdit"));
            } else if (command == "delete") {
                Click(Ctl<QToolButton>(app.Form, "BtnLstDel"));
            } else {
                app.OpenChooser();
                Ctl<QComboBox>(app.Form, "CBLst")->hidePopup();
            }
            // The rights come back before the snapshot and the reads below, which could not list a
            // folder with mode 0300.
            QCOMPARE(::chmod(folder.constData(), 0755), 0);
        }
        QCOMPARE(app.Errors.size(), 1);
        const QString error = app.Errors.first();
        QVERIFY2(error.endsWith(u": нет прав доступа"_qs), qPrintable(error));
        QCOMPARE(FolderSnapshot(app.Work), before);
        QCOMPARE(app.ReadList("Друзья.lst"), kNeighbour);
        // This error names the folder, since no single list is at fault, and the chooser is empty.
        // The checks after the return concern the chosen list, which opening the chooser has
        // dropped in this case.
        if (command == "list") {
            QVERIFY2(error.contains(app.Work), qPrintable(error));
            QCOMPARE(Ctl<QComboBox>(app.Form, "CBLst")->count(), 0);
            return;
        }
        QVERIFY2(error.contains(u"Друзья.lst"_qs), qPrintable(error));
        QCOMPARE(Ctl<QComboBox>(app.Form, "CBLst")->currentText(), u"Друзья.lst"_qs);
        if (command == "rename") {
            QVERIFY(!seen.Accepted); // the dialog stayed open with the typed name until given up
            QCOMPARE(seen.LeftInField, u"Отпуск"_qs);
        }
    }

    void freeingAllLociOfTheList_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("after");
        const QByteArray spaced =
            Cp(u"Сосед\t(000) 123-45-67\t кухня \tчайник\r\nВрач\t03\tприхожая\tзонт\r\n"_qs);
        QTest::newRow("Escape keeps the list") << spaced << int(Qt::Key_Escape) << spaced;
        QTest::newRow("contacts cleared, loci trimmed")
            << spaced << int(Qt::Key_Return) << Cp(u"\t\tкухня\t\r\n\t\tприхожая\t\r\n"_qs);
        // Lines with too few fields: an empty one, one with a single field and one with two. None
        // reaches the third field, so each has an empty locus and is written as three TABs, which
        // also brings it up to four fields.
        QTest::newRow("short lines become three TABs")
            << QByteArray("\r\nx\r\nx\ty\r\n") << int(Qt::Key_Return)
            << QByteArray("\t\t\t\r\n\t\t\t\r\n\t\t\t\r\n");
        QTest::newRow("empty list stays an empty file")
            << QByteArray() << int(Qt::Key_Return) << QByteArray();
    }
    // Freeing a list keeps its loci and clears the other three fields of each record, so the loci
    // can be given to new contacts. The list stays chosen whatever the answer, and with Escape
    // even the spaces around the locus stay in the file.
    void freeingAllLociOfTheList() {
        QFETCH(QByteArray, before);
        QFETCH(int, answer);
        QFETCH(QByteArray, after);
        TPhoneApp app;
        app.WriteList("Друзья.lst", before);
        QVERIFY(app.Choose(u"Друзья.lst"_qs));
        app.Answers << answer;
        Click(Ctl<QToolButton>(app.Form, "BtnLstLok"));
        QCOMPARE(app.Messages, QStringList{u"Освободить локи у текущего списка?"_qs});
        QCOMPARE(app.ReadList("Друзья.lst"), after);
        QCOMPARE(Ctl<QComboBox>(app.Form, "CBLst")->currentText(), u"Друзья.lst"_qs);
        QVERIFY(app.Errors.isEmpty());
    }

    // ------------------------------------------------------------ records

    void storingARecordWritesFourTrimmedFields_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("newRecord"); // else the first record is edited from the view
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QByteArray>("after");
        // The spaces around the name and the locus are there to be trimmed away: the stored line
        // must equal kNeighbour.
        const QStringList neighbour{u" Сосед "_qs, u"(000) 123-45-67"_qs, u" кухня "_qs, u"чайник"_qs};
        QTest::newRow("new record in an empty list") << QStringList() << true << neighbour << kNeighbour;
        QTest::newRow("new record after the others")
            << Records(2) << true << neighbour << FileBytes(Records(2)) + kNeighbour;
        // The stored line has five fields and the page edits four, so saving writes the record
        // anew with four. The second line belongs to another record and must come back unchanged.
        // The space typed after the symbol is trimmed in the file.
        QTest::newRow("edited record loses a fifth field")
            << QStringList{u"Сосед\t1\tкухня\tчайник\tлишнее"_qs, u"Врач\t2\tприхожая\tзонт"_qs} << false
            << QStringList{u"Сосед"_qs, u"1"_qs, u"кухня"_qs, u"чашка "_qs}
            << Cp(u"Сосед\t1\tкухня\tчашка\r\nВрач\t2\tприхожая\tзонт\r\n"_qs);
    }
    void storingARecordWritesFourTrimmedFields() {
        QFETCH(QStringList, lines);
        QFETCH(bool, newRecord);
        QFETCH(QStringList, typed);
        QFETCH(QByteArray, after);
        TPhoneApp app;
        QVERIFY(app.ChooseNew(u"Друзья.lst"_qs, lines));
        // The two ways onto the editing page: from the lists page with a new, pending record, or
        // through the view with the first stored record.
        if (newRecord) {
            Click(Ctl<QToolButton>(app.Form, "BtnPhoneNew"));
        } else {
            Click(Ctl<QToolButton>(app.Form, "BtnPhoneList"));
            Click(Ctl<QToolButton>(app.Form, "BtnViewEdit"));
        }
        QCOMPARE(app.Page(), u"phonenew"_qs);
        QCOMPARE(Ctl<TZulLabel>(app.Form, "LabelEditLst")->Caption(), u"Друзья"_qs);
        // The counter is read before saving and must be the same afterwards. For a new record
        // after two others it says 3 of 3 both times, since the pending record was counted already
        // and storing it adds no second one.
        const QString counter = Ctl<QLabel>(app.Form, "LabelNewCount")->text();
        app.FillRecord(typed[0], typed[1], typed[2], typed[3]);
        Click(Ctl<QToolButton>(app.Form, "BtnNewSave"));
        QCOMPARE(app.ReadList("Друзья.lst"), after);
        QVERIFY(app.Messages.isEmpty() && app.Errors.isEmpty());
        QVERIFY(!app.Form->Phone().FPhone.FPendingNew);
        QCOMPARE(app.Page(), u"phonenew"_qs);
        QCOMPARE(Ctl<QLabel>(app.Form, "LabelNewCount")->text(), counter);
        // Trimming applies to the stored line and not to the edits, so after a save the page can
        // differ from the file by spaces.
        QCOMPARE(app.Edits(), typed); // the edits keep what was typed, untrimmed
    }

    void emptyLociStoreNothing_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("editsAfter");
        // Saving leaves all four edits as typed when it refuses. Freeing the locus clears the
        // other three first and then refuses, so those three are lost from the page though nothing
        // is written.
        QTest::newRow("Записать") << "BtnNewSave"
                                  << QStringList{u"Сосед"_qs, u"123"_qs, u"  "_qs, u"чайник"_qs};
        QTest::newRow("Освободить локи")
            << "BtnNewLok" << QStringList{QString(), QString(), u"  "_qs, QString()};
    }
    void emptyLociStoreNothing() {
        QFETCH(QString, button);
        QFETCH(QStringList, editsAfter);
        TPhoneApp app;
        QVERIFY(app.ChooseNew(u"Друзья.lst"_qs, Records(5)));
        Click(Ctl<QToolButton>(app.Form, "BtnPhoneNew"));
        // A locus of two spaces counts as empty, because it is the trimmed text that is judged.
        app.FillRecord(u"Сосед"_qs, u"123"_qs, u"  "_qs, u"чайник"_qs);
        Click(app.Button(button));
        QCOMPARE(app.Messages, QStringList{u"Не заполнены локи!"_qs});
        QCOMPARE(app.ReadList("Друзья.lst"), FileBytes(Records(5)));
        QCOMPARE(app.Edits(), editsAfter);
        QCOMPARE(Ctl<QLabel>(app.Form, "LabelNewCount")->text(), u"6 из 6"_qs);
        QVERIFY(app.Form->Phone().FPhone.FPendingNew); // still pending: the left arrow drops it
        // Stepping back from the unsaved record removes it, so the total falls from 6 to 5 and the
        // fifth record is shown from what is stored, not from the edits.
        Click(Ctl<QToolButton>(app.Form, "BtnNewB"));
        QCOMPARE(Ctl<QLabel>(app.Form, "LabelNewCount")->text(), u"5 из 5"_qs);
        QCOMPARE(app.Edits(), (QStringList{u"Абонент 5"_qs, u"55-55"_qs, u"локус 5"_qs, u"знак 5"_qs}));
        QCOMPARE(app.ReadList("Друзья.lst"), FileBytes(Records(5)));
    }

    void arrowsFollowTheRecordOnScreen() {
        TPhoneApp app;
        QVERIFY(app.ChooseNew(u"Друзья.lst"_qs, Records(5)));
        Click(Ctl<QToolButton>(app.Form, "BtnPhoneNew"));
        QCOMPARE(Ctl<QLabel>(app.Form, "LabelNewCount")->text(), u"6 из 6"_qs);
        QCOMPARE(app.Edits(), QStringList(4, QString()));
        // On the pending record one can go back but not forward, and both pages agree on it.
        QCOMPARE(app.Arrows(), (QList<bool>{true, false, true, false}));
        // The first step drops the pending record, so the total is 5 from then on. At 5 the flags
        // are true, false for each page, at 3 all are true, at 1 they are false, true.
        for (int shown = 5; shown >= 1; --shown) {
            Click(Ctl<QToolButton>(app.Form, "BtnNewB"));
            QCOMPARE(Ctl<QLabel>(app.Form, "LabelNewCount")->text(), u"%1 из 5"_qs.arg(shown));
            QCOMPARE(Ctl<QLineEdit>(app.Form, "EditNewAb")->text(), u"Абонент %1"_qs.arg(shown));
            const QList<bool> expected{shown != 1, shown != 5, shown != 1, shown != 5};
            QCOMPARE(app.Arrows(), expected);
        }
        Click(Ctl<QToolButton>(app.Form, "BtnNewB")); // disabled at the first record: nothing happens
        QCOMPARE(Ctl<QLabel>(app.Form, "LabelNewCount")->text(), u"1 из 5"_qs);

        Click(Ctl<QToolButton>(app.Form, "BtnNewBack"));
        Click(Ctl<QToolButton>(app.Form, "BtnPhoneList"));
        // The view starts at the first record whatever the editing page showed last. The click at
        // the end of the fifth round meets a disabled arrow, and so the counter after the loop
        // must still say 5 of 5.
        for (int shown = 1; shown <= 5; ++shown) {
            QCOMPARE(Ctl<QLabel>(app.Form, "LabelViewCount")->text(), u"%1 из 5"_qs.arg(shown));
            QCOMPARE(Ctl<QLabel>(app.Form, "LabelViewAb")->text(), u"Абонент %1"_qs.arg(shown));
            const QList<bool> expected{shown != 1, shown != 5, shown != 1, shown != 5};
            QCOMPARE(app.Arrows(), expected);
            Click(Ctl<QToolButton>(app.Form, "BtnViewF"));
        }
        QCOMPARE(Ctl<QLabel>(app.Form, "LabelViewCount")->text(), u"5 из 5"_qs);
        Click(Ctl<QToolButton>(app.Form, "BtnViewB"));
        QCOMPARE(Ctl<QLabel>(app.Form, "LabelViewCount")->text(), u"4 из 5"_qs);
        QCOMPARE(app.ReadList("Друзья.lst"), FileBytes(Records(5)));
        QVERIFY(app.Messages.isEmpty() && app.Errors.isEmpty());
    }

    // With one pending record in an empty list there is nowhere to go in either direction, so both
    // arrows are off. Going back, which elsewhere drops the pending record, is not offered here.
    void onlyAPendingRecordDisablesBothArrows() {
        TPhoneApp app;
        QVERIFY(app.ChooseNew(u"Пусто.lst"_qs, {}));
        Click(Ctl<QToolButton>(app.Form, "BtnPhoneNew"));
        QCOMPARE(Ctl<QLabel>(app.Form, "LabelNewCount")->text(), u"1 из 1"_qs);
        QCOMPARE(app.Arrows(), QList<bool>(4, false));
    }

    void newRecordTwiceLeavesOneEmptyLine() {
        TPhoneApp app;
        QVERIFY(app.ChooseNew(u"Друзья.lst"_qs, Records(2)));
        Click(Ctl<QToolButton>(app.Form, "BtnPhoneNew"));
        // A draft without a locus. Asking for another new record discards it without storing it or
        // asking, and the fresh one takes its place: the total stays 3 instead of growing to 4.
        app.FillRecord(u"черновик"_qs, QString(), QString(), QString());
        Click(Ctl<QToolButton>(app.Form, "BtnNewRec"));
        QCOMPARE(Ctl<QLabel>(app.Form, "LabelNewCount")->text(), u"3 из 3"_qs);
        QCOMPARE(app.Edits(), QStringList(4, QString()));
        Click(Ctl<QToolButton>(app.Form, "BtnNewB"));
        QCOMPARE(Ctl<QLabel>(app.Form, "LabelNewCount")->text(), u"2 из 2"_qs);
        QCOMPARE(app.ReadList("Друзья.lst"), FileBytes(Records(2)));
    }

    void viewShowsTheRecordAndTheImagesOfItsNumber_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QByteArrayList>("keys");
        QTest::newRow("area code skipped") << u"(000) 123-45-67"_qs << QByteArrayList{"123", "45", "67"};
        // The lone 8 becomes the key 08, 912 and 345 are looked up as they are, and 6789 with its
        // four digits gives no word.
        QTest::newRow("lone digit widened, long group dropped")
            << u"8-912-345-6789"_qs << QByteArrayList{"08", "912", "345"};
        // Seven digits in a row form one group that is too long, so the code line stays empty. "12
        // 3" shows that a space separates groups as the hyphen does, with 3 widened to 03.
        QTest::newRow("no group") << u"1234567"_qs << QByteArrayList{};
        QTest::newRow("two and one") << u"12 3"_qs << QByteArrayList{"12", "03"};
    }
    void viewShowsTheRecordAndTheImagesOfItsNumber() {
        QFETCH(QString, number);
        QFETCH(QByteArrayList, keys);
        TPhoneApp app;
        QVERIFY(app.ChooseNew(u"Друзья.lst"_qs,
                              {u"Сосед\t"_qs + number + u"\t кухня\tчайник"_qs, u"x\t\ty\t"_qs}));
        Click(Ctl<QToolButton>(app.Form, "BtnPhoneList"));
        QCOMPARE(app.Page(), u"phoneview"_qs);
        QCOMPARE(Ctl<QLabel>(app.Form, "LabelViewCount")->text(), u"1 из 2"_qs);
        QCOMPARE(Ctl<TZulLabel>(app.Form, "LabelViewLst")->Caption(), u"Друзья"_qs);
        QCOMPARE(Ctl<QLabel>(app.Form, "LabelViewAb")->text(), u"Сосед"_qs);
        QCOMPARE(Ctl<QLabel>(app.Form, "LabelViewNom")->text(), number);
        // The view shows the locus as the file holds it, with its leading space. Trimming takes
        // place when a record is stored, not when it is shown.
        QCOMPARE(Ctl<QLabel>(app.Form, "LabelViewLok")->text(), u" кухня"_qs);
        QCOMPARE(Ctl<QLabel>(app.Form, "LabelViewSymb")->text(), u"чайник"_qs);
        QByteArray code;
        for (const QByteArray& key : keys) {
            // Each word must really be in the shipped table. Otherwise both sides of the
            // comparison could lack it and the test would pass without any lookup.
            QVERIFY2(!ShippedImage(key).isEmpty(), key.constData());
            code += ShippedImage(key) + ' ';
        }
        QCOMPARE(Cp(Ctl<QLabel>(app.Form, "LabelViewCode")->text()), code);
        // Looking up the code leaves FImages pointing to the table of the last key: for 123, 45,
        // 67 the two-digit table, for 08, 912, 345 the three-digit one. Code that uses FImages
        // after a record was shown meets that table. Without keys no table is looked in, so
        // nothing is claimed.
        if (!keys.isEmpty())
            QCOMPARE(app.Form->Tables().FImages, keys.last().size() == 2 ? &app.Form->Tables().FImages99
                                                                         : &app.Form->Tables().FImages999);
    }

    // An existing list without records is a different refusal from having no list chosen: the
    // message says that the list is empty, and the page does not change.
    void viewOfAnEmptyListSaysSo() {
        TPhoneApp app;
        QVERIFY(app.ChooseNew(u"Пусто.lst"_qs, {}));
        Click(Ctl<QToolButton>(app.Form, "BtnPhoneList"));
        QCOMPARE(app.Messages, QStringList{u"Текущий список пуст!"_qs});
        QCOMPARE(app.Page(), u"phone"_qs);
    }

    // A list another editor saved as UTF-8 is read, edited and written back as UTF-8, byte-order mark
    // kept, and may hold any script; in a code page list such a character is refused where it is typed.
    void listInItsOwnEncoding_data() {
        QTest::addColumn<QByteArray>("bom"); // null: the list is code page 1251
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept"); // the subscriber field afterwards
        // The empty array is not null, and the test relies on the difference: null stands for a
        // code page list, empty for UTF-8 without a mark.
        QTest::newRow("UTF-8") << QByteArray("") << u"Ζήνων Ёлкин"_qs << u"Ζήνων Ёлкин"_qs;
        QTest::newRow("UTF-8 with BOM")
            << QByteArray("\xEF\xBB\xBF") << u"Ζήνων Ёлкин"_qs << u"Ζήνων Ёлкин"_qs;
        QTest::newRow("code page 1251") << QByteArray() << u"Ζήνων"_qs << u"Сосед"_qs;
    }
    void listInItsOwnEncoding() {
        QFETCH(QByteArray, bom);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        // Builds the file in the encoding of the row. The same function makes the file before and
        // the expected file after, so an encoding changed or a mark lost by the save shows in the
        // comparison.
        const auto bytes = [&](const QStringList& lines) {
            return bom.isNull() ? FileBytes(lines) : bom + (lines.join(u"\r\n"_qs) + u"\r\n"_qs).toUtf8();
        };
        // The second record is not edited, but a save writes the whole list, so it must survive
        // too. Its umbrella does not exist in code page 1251, and therefore that row uses a plain
        // line.
        const QString other = u"Врач\t03\tприхожая\tзонт 🌂"_qs;
        const QStringList lines{u"Сосед\t123\tкухня\tчайник"_qs,
                                bom.isNull() ? u"Врач\t03\tприхожая\tзонт"_qs : other};
        TPhoneApp app;
        app.WriteList(u"Друзья.lst"_qs, bytes(lines));
        QVERIFY(app.Choose(u"Друзья.lst"_qs));
        Click(Ctl<QToolButton>(app.Form, "BtnPhoneList"));
        Click(Ctl<QToolButton>(app.Form, "BtnViewF"));
        QCOMPARE(Ctl<QLabel>(app.Form, "LabelViewSymb")->text(), ReadRecord(lines[1]).Symbol);
        Click(Ctl<QToolButton>(app.Form, "BtnViewB"));
        Click(Ctl<QToolButton>(app.Form, "BtnViewEdit"));
        TypeOver(Ctl<QLineEdit>(app.Form, "EditNewAb"), typed);
        // In a code page list the Greek letters are refused one after another as they are typed.
        // The old text had been typed over already, so the edit is left empty, and a name that the
        // code page can hold is typed next.
        QCOMPARE(Ctl<QLineEdit>(app.Form, "EditNewAb")->text(), bom.isNull() ? QString() : kept);
        if (bom.isNull()) TypeOver(Ctl<QLineEdit>(app.Form, "EditNewAb"), kept);
        Click(Ctl<QToolButton>(app.Form, "BtnNewSave"));
        QCOMPARE(app.ReadList(u"Друзья.lst"_qs), bytes({kept + u"\t123\tкухня\tчайник"_qs, lines[1]}));
        QVERIFY(app.Messages.isEmpty() && app.Errors.isEmpty());
        // Going back and opening the view again shows what the list holds after the save, not the
        // text that happens to stand in the edits.
        Click(Ctl<QToolButton>(app.Form, "BtnNewBack"));
        Click(Ctl<QToolButton>(app.Form, "BtnPhoneList"));
        QCOMPARE(Ctl<QLabel>(app.Form, "LabelViewAb")->text(), kept);
    }

    void editThenBackLandsOnTheListsPage() {
        TPhoneApp app;
        QVERIFY(app.ChooseNew(u"Друзья.lst"_qs, Records(3)));
        Click(Ctl<QToolButton>(app.Form, "BtnPhoneList"));
        Click(Ctl<QToolButton>(app.Form, "BtnViewF"));
        // The editing page opens at the record the view showed, here the second. Its back button
        // leads to the lists page and not to the view it came from, and the next view starts again
        // at the first record.
        Click(Ctl<QToolButton>(app.Form, "BtnViewEdit"));
        QCOMPARE(app.Page(), u"phonenew"_qs);
        QCOMPARE(Ctl<QLabel>(app.Form, "LabelNewCount")->text(), u"2 из 3"_qs);
        QCOMPARE(Ctl<QLineEdit>(app.Form, "EditNewAb")->text(), u"Абонент 2"_qs);
        Click(Ctl<QToolButton>(app.Form, "BtnNewBack"));
        QCOMPARE(app.Page(), u"phone"_qs);
        Click(Ctl<QToolButton>(app.Form, "BtnPhoneList"));
        QCOMPARE(Ctl<QLabel>(app.Form, "LabelViewCount")->text(), u"1 из 3"_qs);
        Click(Ctl<QToolButton>(app.Form, "BtnViewBack"));
        QCOMPARE(app.Page(), u"phone"_qs);
    }

    void deletingARecordAsksFirst_data() {
        QTest::addColumn<int>("count");
        // The index counts from 0 as the list does, while the numbers in "kept" count from 1 as in
        // the records' own texts.
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QList<int>>("kept"); // record numbers left in the file
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Escape keeps it") << 3 << 1 << int(Qt::Key_Escape) << QList<int>{1, 2, 3} << "phonenew"
                                         << u"2 из 3"_qs << u"Абонент 2"_qs;
        // After a deletion the record before the deleted one is shown: of 1, 2, 3 without 2, that
        // is record 1, now 1 of 2. At the start there is none before it, so the new first one
        // takes the place.
        QTest::newRow("middle: the one before shows") << 3 << 1 << int(Qt::Key_Return) << QList<int>{1, 3}
                                                      << "phonenew" << u"1 из 2"_qs << u"Абонент 1"_qs;
        QTest::newRow("first: the new first shows") << 3 << 0 << int(Qt::Key_Return) << QList<int>{2, 3}
                                                    << "phonenew" << u"1 из 2"_qs << u"Абонент 2"_qs;
        QTest::newRow("last") << 3 << 2 << int(Qt::Key_Return) << QList<int>{1, 2} << "phonenew"
                              << u"2 из 2"_qs << u"Абонент 2"_qs;
        // With the last record gone there is nothing to edit, so the page changes to the lists.
        // The empty texts tell the test to skip the counter and the edit.
        QTest::newRow("only: back to the lists")
            << 1 << 0 << int(Qt::Key_Return) << QList<int>{} << "phone" << QString() << QString();
    }
    void deletingARecordAsksFirst() {
        QFETCH(int, count);
        QFETCH(int, index);
        QFETCH(int, answer);
        QFETCH(QList<int>, kept);
        QFETCH(QString, page);
        QFETCH(QString, counter);
        QFETCH(QString, shown);
        TPhoneApp app;
        QVERIFY(app.ChooseNew(u"Друзья.lst"_qs, Records(count)));
        Click(Ctl<QToolButton>(app.Form, "BtnPhoneList"));
        // The view opens at the first record, so this many steps forward reach the wanted one;
        // with index 0 no arrow is pressed.
        for (int i = 0; i < index; ++i)
            Click(Ctl<QToolButton>(app.Form, "BtnViewF"));
        Click(Ctl<QToolButton>(app.Form, "BtnViewEdit"));
        app.Answers << answer;
        Click(Ctl<QToolButton>(app.Form, "BtnNewDel"));
        QCOMPARE(app.Messages, QStringList{u"Удалить запись?"_qs});
        QStringList lines;
        for (const int k : kept)
            lines << Records(count)[k - 1];
        QCOMPARE(app.ReadList("Друзья.lst"), FileBytes(lines));
        QCOMPARE(app.Page(), page);
        if (!counter.isEmpty()) {
            QCOMPARE(Ctl<QLabel>(app.Form, "LabelNewCount")->text(), counter);
            QCOMPARE(Ctl<QLineEdit>(app.Form, "EditNewAb")->text(), shown);
        }
        QVERIFY(app.Errors.isEmpty());
    }

    void deletingThePendingRecordKeepsTheStoredOnes() {
        TPhoneApp app;
        QVERIFY(app.ChooseNew(u"Друзья.lst"_qs, Records(2)));
        Click(Ctl<QToolButton>(app.Form, "BtnPhoneNew"));
        // The pending record is the one on screen, so it is what the command removes. The two
        // stored records stay in the file, and the page moves to the last of them.
        Click(Ctl<QToolButton>(app.Form, "BtnNewDel"));
        QCOMPARE(app.ReadList("Друзья.lst"), FileBytes(Records(2)));
        QVERIFY(!app.Form->Phone().FPhone.FPendingNew);
        QCOMPARE(Ctl<QLabel>(app.Form, "LabelNewCount")->text(), u"2 из 2"_qs);
        QCOMPARE(Ctl<QLineEdit>(app.Form, "EditNewAb")->text(), u"Абонент 2"_qs);
    }

    void freeingTheLocusOnScreen() {
        TPhoneApp app;
        QVERIFY(app.ChooseNew(u"Друзья.lst"_qs, {u"Сосед\t(000) 123-45-67\t кухня \tчайник"_qs,
                                                 u"Врач\t03\tприхожая\tзонт"_qs}));
        Click(Ctl<QToolButton>(app.Form, "BtnPhoneList"));
        Click(Ctl<QToolButton>(app.Form, "BtnViewEdit"));
        Click(Ctl<QToolButton>(app.Form, "BtnNewLok"));
        // The edit keeps the spaces around the locus while the file gets it trimmed. The command
        // stores the record by itself, without a press on the save button, and leaves the other
        // line alone.
        QCOMPARE(app.Edits(), (QStringList{QString(), QString(), u" кухня "_qs, QString()}));
        QCOMPARE(app.ReadList("Друзья.lst"), Cp(u"\t\tкухня\t\r\nВрач\t03\tприхожая\tзонт\r\n"_qs));
        QVERIFY(app.Messages.isEmpty() && app.Errors.isEmpty());
    }

    void controlsSitWhereTheLayoutPutsThem_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry"); // an empty size: the control sizes itself to its text
        // Without a width and height the rectangle has an empty size. The test then compares the
        // position alone, because such a control takes its size from its text and so from the
        // font.
        const auto row = [](const char* name, int x, int y, int w = 0, int h = 0) {
            QTest::newRow(name) << QString(name) << QRect(x, y, w, h);
        };
        row("CBLst", 118, 174, 168, 24);
        row("Label7", 146, 152, 98, 16);
        row("Shape6", 118, 204, 168, 38);
        row("BtnLstAdd", 124, 212, 22, 22);
        row("BtnLstEdit", 208, 212, 23, 22);
        row("BtnLstLok", 232, 212, 22, 22);
        row("BtnLstDel", 256, 212, 22, 22);
        row("BtnPhoneList", 4, 132, 110, 110);
        row("BtnPhoneNew", 290, 132, 110, 110);
        row("Image3", 12, 12, 75, 65);
        row("Shape3", 96, 12, 201, 32);
        row("BtnNewB", 102, 17, 23, 22);
        row("LabelNewCount", 128, 20, 137, 16);
        row("BtnNewF", 268, 17, 23, 22);
        row("LabelEditLst", 96, 58);
        row("BtnNewSave", 308, 12, 85, 22);
        row("BtnNewRec", 308, 36, 85, 22);
        row("BtnNewDel", 308, 60, 85, 22);
        row("Label8", 12, 88);
        row("Label9", 12, 120);
        row("Label10", 12, 152);
        row("Label11", 12, 184);
        row("EditNewAb", 96, 85, 297, 22);
        row("EditNewNom", 96, 117, 297, 22);
        row("EditNewLok", 96, 149, 297, 22);
        row("EditNewSymb", 96, 181, 297, 22);
        row("BtnNewLok", 164, 216, 133, 22);
        row("BtnNewBack", 300, 216, 93, 22);
        row("LabelViewLst", 8, 18);
        row("Shape4", 195, 12, 201, 32);
        row("BtnViewB", 201, 17, 23, 22);
        row("LabelViewCount", 227, 20, 137, 16);
        row("BtnViewF", 367, 17, 23, 22);
        row("Shape5", 8, 57, 388, 104);
        row("Label15", 24, 68);
        row("Label16", 24, 92);
        row("Label17", 24, 116);
        row("LabelViewLok", 108, 68);
        row("LabelViewSymb", 108, 92);
        row("LabelViewCode", 108, 116, 281, 41);
        row("Image4", 8, 164, 77, 69);
        row("LabelViewAb", 172, 168);
        row("LabelViewNom", 172, 188);
        row("BtnViewEdit", 202, 220, 121, 22);
        row("BtnViewBack", 324, 220, 71, 22);
    }
    void controlsSitWhereTheLayoutPutsThem() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        TPhoneApp app;
        QVERIFY(app.ChooseNew(u"Друзья.lst"_qs, {u"Сосед\t(000) 123-45-67\tкухня\tчайник"_qs}));
        Click(Ctl<QToolButton>(app.Form, "BtnPhoneList"));
        // Searches all pages, shown or not, so the row need not say where its control lives. One
        // open record is enough to check the editing page too.
        auto* control = Ctl<QStackedWidget>(app.Form, "NBook")->findChild<QWidget*>(name);
        QVERIFY(control);
        // The control must be a direct child of its page, and the page of the book. Its position
        // is then measured from the page's corner, as the numbers in the rows are.
        QCOMPARE(control->parentWidget()->parentWidget(), Ctl<QStackedWidget>(app.Form, "NBook"));
        QCOMPARE(control->pos(), geometry.topLeft());
        if (!geometry.size().isEmpty()) QCOMPARE(control->size(), geometry.size());
        // Captions of fixed-size buttons and labels are never cut off.
        if (auto* button = qobject_cast<QToolButton*>(control); button && !button->text().isEmpty()) {
            // The icon, a gap of 4 and the text must fit: on a button 85 wide with an icon 16
            // wide, 65 are left for the text. A longer caption or a wider font fails here before a
            // learner sees it cut.
            const int needed = button->iconSize().width() + 4 +
                               button->fontMetrics().horizontalAdvance(button->text().trimmed());
            QVERIFY2(needed <= button->width(), qPrintable(u"%1 needs %2"_qs.arg(name).arg(needed)));
        }
        // Labels that wrap are left out, since their text may be wider than the label and go on in
        // the next line.
        if (auto* label = qobject_cast<QLabel*>(control); label && !label->wordWrap())
            QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
    }

    void longTextsEndBeforeTheFramesAndButtons() {
        TPhoneApp app;
        const QString name = u"Работа, дача и все соседи по подъезду"_qs;
        const QStringList fields{u"Очень длинное имя абонента, которое никуда не помещается"_qs,
                                 u"+7 (495) 123-45-67 доб. 1234, спросить бухгалтерию"_qs,
                                 u"кухня, прихожая, балкон, ванная, спальня и кладовая"_qs,
                                 u"чайник со свистком и заваркой на столе у окна"_qs};
        QVERIFY(app.ChooseNew(name + u".lst"_qs, {fields.join(u'\t'), u"Врач\t03\tприхожая\tзонт"_qs}));
        Click(Ctl<QToolButton>(app.Form, "BtnPhoneList"));
        TFormMain* form = app.Form;
        QCOMPARE(Ctl<TZulLabel>(form, "LabelViewLst")->Caption(), name);
        QCOMPARE(Ctl<TZulLabel>(form, "LabelViewLst")->toolTip(), name);
        QVERIFY(Ctl<TZulLabel>(form, "LabelViewLst")->geometry().right() < Ctl<TShape>(form, "Shape4")->x());
        const QList<QLabel*> labels{Ctl<QLabel>(form, "LabelViewAb"), Ctl<QLabel>(form, "LabelViewNom"),
                                    Ctl<QLabel>(form, "LabelViewLok"), Ctl<QLabel>(form, "LabelViewSymb")};
        // Each shows what fits of its field, cut off with "…", and the whole field in its tooltip.
        for (int i = 0; i < 4; ++i) {
            const QString shown = labels[i]->text();
            QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
            // The last character is the ellipsis. Without it the text must be the beginning of the
            // field, so nothing is dropped from the front or the middle.
            QVERIFY(fields[i].startsWith(shown.chopped(1)));
            QVERIFY(labels[i]->fontMetrics().horizontalAdvance(shown) <= labels[i]->width());
            QCOMPARE(labels[i]->toolTip(), fields[i]);
        }
        // Inside the frame no further than the code line, below it no further than the buttons.
        for (QLabel* label : {Ctl<QLabel>(form, "LabelViewLok"), Ctl<QLabel>(form, "LabelViewSymb")})
            QVERIFY(label->geometry().right() <= Ctl<QLabel>(form, "LabelViewCode")->geometry().right());
        for (QLabel* label : {Ctl<QLabel>(form, "LabelViewAb"), Ctl<QLabel>(form, "LabelViewNom")})
            QVERIFY(label->geometry().right() <= Ctl<QToolButton>(form, "BtnViewBack")->geometry().right());
        Click(Ctl<QToolButton>(form, "BtnViewEdit"));
        QCOMPARE(Ctl<TZulLabel>(form, "LabelEditLst")->Caption(), name);
        QCOMPARE(Ctl<TZulLabel>(form, "LabelEditLst")->toolTip(), name);
        QVERIFY(Ctl<TZulLabel>(form, "LabelEditLst")->geometry().right() <
                Ctl<QToolButton>(form, "BtnNewSave")->x());

        // Short texts keep the labels' own sizes.
        Click(Ctl<QToolButton>(form, "BtnNewBack"));
        // A second list is opened in the same window after the long one. It shows that the labels
        // shrink back and keep no width from the texts shown before.
        QVERIFY(app.ChooseNew(u"Друзья.lst"_qs, {u"Врач\t03\tприхожая\tзонт"_qs}));
        Click(Ctl<QToolButton>(form, "BtnPhoneList"));
        for (QWidget* label :
             QList<QWidget*>{Ctl<TZulLabel>(form, "LabelViewLst"), Ctl<QLabel>(form, "LabelViewLok"),
                             Ctl<QLabel>(form, "LabelViewAb")})
            QCOMPARE(label->size(), label->sizeHint());
        Click(Ctl<QToolButton>(form, "BtnViewEdit"));
        QCOMPARE(Ctl<TZulLabel>(form, "LabelEditLst")->size(),
                 Ctl<TZulLabel>(form, "LabelEditLst")->sizeHint());
    }

    // ------------------------------------------------------------ what the program must never do

    void renamingOntoAnExistingListChangesNothing_data() {
        QTest::addColumn<QString>("newName");
        QTest::newRow("another list") << u"Работа"_qs;
        QTest::newRow("its own name") << u"Друзья"_qs;
    }
    // The rename must not replace the target, which a plain file-system rename would do without
    // asking. The dialog closes as accepted, nothing is said and both files keep their bytes; the
    // one visible effect is that no list is chosen afterwards.
    void renamingOntoAnExistingListChangesNothing() {
        QFETCH(QString, newName);
        TPhoneApp app;
        const QByteArray other = Cp(u"Врач\t03\tприхожая\tзонт\r\n"_qs);
        app.WriteList("Друзья.lst", kNeighbour);
        app.WriteList("Работа.lst", other);
        QVERIFY(app.Choose(u"Друзья.lst"_qs));
        const QStringList before = FolderSnapshot(app.Work);
        TLstSeen seen;
        AnswerListDialog(newName, &seen);
        Click(Ctl<QToolButton>(app.Form, "BtnLstEdit"));
        QVERIFY(seen.Accepted);
        QCOMPARE(FolderSnapshot(app.Work), before);
        QCOMPARE(app.ReadList("Друзья.lst"), kNeighbour);
        QCOMPARE(app.ReadList("Работа.lst"), other);
        QVERIFY(app.Messages.isEmpty() && app.Errors.isEmpty());
        QCOMPARE(Ctl<QComboBox>(app.Form, "CBLst")->currentIndex(), -1);
    }

    // Creating differs from renaming: a name already in use keeps the dialog open and gives a
    // message, so the learner can type another one. An existing file emptied here would lose its
    // records, so its bytes are compared. The choice also stays.
    void creatingAnExistingListKeepsItsRecords() {
        TPhoneApp app;
        app.WriteList("Друзья.lst", kNeighbour);
        QVERIFY(app.Choose(u"Друзья.lst"_qs));
        const QStringList before = FolderSnapshot(app.Work);
        TLstSeen seen;
        AnswerListDialog(u"Друзья"_qs, &seen);
        Click(Ctl<QToolButton>(app.Form, "BtnLstAdd"));
        QVERIFY(!seen.Accepted);
        QCOMPARE(seen.LeftInField, u"Друзья"_qs);
        QCOMPARE(app.Messages, QStringList{u"Список «Друзья» уже есть. Введите другое название."_qs});
        QCOMPARE(app.ReadList("Друзья.lst"), kNeighbour);
        QCOMPARE(FolderSnapshot(app.Work), before);
        QCOMPARE(Ctl<QComboBox>(app.Form, "CBLst")->currentText(), u"Друзья.lst"_qs);
        QVERIFY(app.Errors.isEmpty());
    }

    void unusableListNamesAreRefused_data() {
        QTest::addColumn<bool>("rename");
        QTest::addColumn<QString>("name");
        for (const bool rename : {false, true}) {
            // Both commands ask through the same dialog, so each name is tried in both modes.
            const char* mode = rename ? "rename" : "create";
            QTest::addRow("%s: empty", mode) << rename << QString();
            QTest::addRow("%s: dot", mode) << rename << u"."_qs;
            QTest::addRow("%s: dot dot", mode) << rename << u".."_qs;
            QTest::addRow("%s: leading dot", mode) << rename << u".скрытый"_qs;
            QTest::addRow("%s: slash", mode) << rename << u"дом/работа"_qs;
            // Were this name joined to the folder as it stands, the file would land beside the
            // working folder. For this row the test compares the parent folder as well.
            QTest::addRow("%s: into the parent", mode) << rename << u"../x"_qs;
        }
    }
    void unusableListNamesAreRefused() {
        QFETCH(bool, rename);
        QFETCH(QString, name);
        // The subfolder gives the test a parent that it owns, and so it can prove that nothing was
        // created or changed outside the working folder either.
        TPhoneApp app(u"work"_qs);
        app.WriteList("Друзья.lst", kNeighbour);
        QVERIFY(app.Choose(u"Друзья.lst"_qs));
        const QStringList before = FolderSnapshot(app.Work), parentBefore = FolderSnapshot(app.Dir.path());
        TLstSeen seen;
        AnswerListDialog(name, &seen);
        Click(rename ? Ctl<QToolButton>(app.Form, "BtnLstEdit") : Ctl<QToolButton>(app.Form, "BtnLstAdd"));
        QCOMPARE(seen.Shown, 1);
        QVERIFY(!seen.Accepted);
        // The refused name is left in the field for the learner to mend, and the refusal arrives
        // as an error and not as a question.
        QCOMPARE(seen.LeftInField, name);
        QCOMPARE(app.Errors.size(), 1);
        QVERIFY(app.Messages.isEmpty());
        QCOMPARE(FolderSnapshot(app.Work), before);
        QCOMPARE(FolderSnapshot(app.Dir.path()), parentBefore);
        QCOMPARE(Ctl<QComboBox>(app.Form, "CBLst")->currentText(), u"Друзья.lst"_qs);
    }

    // The longest name a list file can have is also one its saves can use: the temporary file a save
    // writes beside it must not pass the file system's limit on names.
    void longestListNamesCanBeSaved_data() {
        QTest::addColumn<bool>("rename");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        // The limit is 255 bytes for the whole name, extension included. A Cyrillic letter takes
        // two bytes in UTF-8: 125 of them with ".lst" make 254 and pass, 126 make 256 and fail. In
        // Latin letters 251 make 255 and pass, 252 fail.
        for (const bool rename : {false, true}) {
            const char* mode = rename ? "rename" : "create";
            QTest::addRow("%s: 251 letters = 255 bytes with .lst", mode)
                << rename << QString(251, u'a') << true;
            // A name somewhat below the limit, 251 bytes with its extension. A temporary name
            // formed by adding a few characters would pass the limit just here, after the list
            // itself had been created without trouble.
            QTest::addRow("%s: 247 letters", mode) << rename << QString(247, u'a') << true;
            QTest::addRow("%s: 125 Cyrillic = 254 bytes", mode) << rename << QString(125, u'ж') << true;
            QTest::addRow("%s: 252 letters", mode) << rename << QString(252, u'a') << false;
            QTest::addRow("%s: 126 Cyrillic", mode) << rename << QString(126, u'ж') << false;
        }
    }
    void longestListNamesCanBeSaved() {
        QFETCH(bool, rename);
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        TPhoneApp app;
        app.WriteList("Друзья.lst", kNeighbour);
        QVERIFY(app.Choose(u"Друзья.lst"_qs));
        const QStringList before = FolderSnapshot(app.Work);
        TLstSeen seen;
        AnswerListDialog(name, &seen);
        Click(rename ? Ctl<QToolButton>(app.Form, "BtnLstEdit") : Ctl<QToolButton>(app.Form, "BtnLstAdd"));
        QCOMPARE(seen.Accepted, accepted);
        const QString file = name + u".lst"_qs;
        if (!accepted) {
            QCOMPARE(app.Errors.size(), 1);
            QVERIFY2(app.Errors.first().contains(u"слишком длинное"_qs), qPrintable(app.Errors.first()));
            QCOMPARE(FolderSnapshot(app.Work), before);
            return;
        }
        QVERIFY(app.Errors.isEmpty());
        // The renamed list brings its record along, while the created one starts empty. This
        // difference runs through the expected contents of all the later steps.
        QCOMPARE(app.ReadList(file), rename ? kNeighbour : QByteArray());
        // Every command that saves the list goes through, and leaves no temporary file behind.
        QVERIFY(app.Choose(file));
        Click(Ctl<QToolButton>(app.Form, "BtnPhoneNew"));
        app.FillRecord(u"Врач"_qs, u"03"_qs, u"прихожая"_qs, u"зонт"_qs);
        Click(Ctl<QToolButton>(app.Form, "BtnNewSave"));
        const QByteArray doctor = Cp(u"Врач\t03\tприхожая\tзонт\r\n"_qs);
        QCOMPARE(app.ReadList(file), (rename ? kNeighbour : QByteArray()) + doctor);
        Click(Ctl<QToolButton>(app.Form, "BtnNewBack"));
        Click(Ctl<QToolButton>(app.Form, "BtnLstLok"));
        QCOMPARE(app.ReadList(file),
                 rename ? Cp(u"\t\tкухня\t\r\n\t\tприхожая\t\r\n"_qs) : Cp(u"\t\tприхожая\t\r\n"_qs));
        QVERIFY2(app.Errors.isEmpty(), qPrintable(app.Errors.join(u'\n')));
        // The number of files shows that the saves left nothing beside the list: renaming keeps
        // the count, creating adds exactly the one list.
        QCOMPARE(FolderSnapshot(app.Work).size(), before.size() + (rename ? 0 : 1));
    }

    // A TAB or line break pasted into the name would give a file the chooser cannot show on one line.
    void controlCharactersInListNamesAreRefused_data() {
        QTest::addColumn<bool>("rename");
        QTest::addColumn<QString>("name");
        for (const bool rename : {false, true}) {
            const char* mode = rename ? "rename" : "create";
            QTest::addRow("%s: TAB", mode) << rename << u"tab\there"_qs;
            QTest::addRow("%s: line feed", mode) << rename << u"две\nстроки"_qs;
            QTest::addRow("%s: carriage return", mode) << rename << u"a\rb"_qs;
            QTest::addRow("%s: escape", mode) << rename << u"a\x1b[1mb"_qs;
            QTest::addRow("%s: unit separator", mode) << rename << u"a\x1f"_qs;
        }
    }
    void controlCharactersInListNamesAreRefused() {
        QFETCH(bool, rename);
        QFETCH(QString, name);
        TPhoneApp app;
        app.WriteList("Друзья.lst", kNeighbour);
        QVERIFY(app.Choose(u"Друзья.lst"_qs));
        const QStringList before = FolderSnapshot(app.Work);
        QString leftInField;
        // This test needs its own responder because the name must arrive by paste, as such
        // characters hardly come from a keyboard. The clipboard text goes in with the paste
        // shortcut, and the field is read after "ОК" to see whether it was altered.
        TFormLst::SetResponder([&](TFormLst& dialog) {
            dialog.EditName->clear();
            dialog.EditName->setFocus();
            QGuiApplication::clipboard()->setText(name);
            QTest::keyClick(dialog.EditName, Qt::Key_V, Qt::ControlModifier);
            Click(dialog.BtnOK);
            leftInField = dialog.EditName->text();
            // A dialog that refused the name is still open and is left here with "Отмена"; one
            // that was accepted has closed and needs no press.
            if (dialog.isVisible() || dialog.result() != QDialog::Accepted) Click(dialog.BtnClose);
        });
        Click(rename ? Ctl<QToolButton>(app.Form, "BtnLstEdit") : Ctl<QToolButton>(app.Form, "BtnLstAdd"));
        QCOMPARE(leftInField, name); // the paste itself went in: the name is refused, not altered
        QCOMPARE(app.Errors.size(), 1);
        QVERIFY2(app.Errors.first().contains(u"управляющие символы"_qs), qPrintable(app.Errors.first()));
        QCOMPARE(FolderSnapshot(app.Work), before);
        QCOMPARE(app.ReadList("Друзья.lst"), kNeighbour);
        QCOMPARE(Ctl<QComboBox>(app.Form, "CBLst")->currentText(), u"Друзья.lst"_qs);
    }

    // A field of megabytes: the view shows one cut-off line with the field in its tooltip, and the
    // record survives being opened, edited elsewhere and stored.
    void longFieldsAreShownCutOffAndStoredWhole() {
        TPhoneApp app;
        // Over five million letters in one field. A label that tried to measure or lay out all of
        // them would make the page unusable, so the view has to shorten the text first.
        const QString huge = QString(5 * 1024 * 1024, u'ж');
        // A line edit holds 32767 characters by default and drops the rest without a word. Unless
        // the program raises that limit, opening and saving this record would cut the symbol off.
        const QString longSymbol = QString(40000, u'з'); // past a line edit's own limit
        const QString record = huge + u"\t8 (916) 123-45-67\tкухня\t"_qs + longSymbol;
        QVERIFY(app.ChooseNew(u"Друзья.lst"_qs, {record}));
        const QByteArray bytes = app.ReadList("Друзья.lst");
        Click(Ctl<QToolButton>(app.Form, "BtnPhoneList"));
        TFormMain* form = app.Form;
        for (QLabel* label : {Ctl<QLabel>(form, "LabelViewAb"), Ctl<QLabel>(form, "LabelViewSymb")}) {
            QVERIFY(label->text().endsWith(QChar(0x2026)));
            // The label must be given a short text, not the whole field with its end hidden. The
            // tooltip has a bound of its own: it starts with at least 1000 letters of the field
            // but stays below 5000.
            QVERIFY(label->text().size() < 1000);
            QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->maximumWidth());
            QVERIFY(label->width() <= label->maximumWidth());
            QVERIFY(label->toolTip().size() < 5000);
        }
        QVERIFY(Ctl<QLabel>(form, "LabelViewAb")->toolTip().startsWith(QString(1000, u'ж')));
        QVERIFY(Ctl<QLabel>(form, "LabelViewSymb")->toolTip().startsWith(QString(1000, u'з')));
        // Short fields are shown whole.
        QCOMPARE(Ctl<QLabel>(form, "LabelViewLok")->text(), u"кухня"_qs);
        QCOMPARE(Ctl<QLabel>(form, "LabelViewLok")->toolTip(), u"кухня"_qs);
        QCOMPARE(Ctl<QLabel>(form, "LabelViewNom")->text(), u"8 (916) 123-45-67"_qs);
        // Viewing a record must not write the list, whatever had to be shortened for the screen.
        QCOMPARE(app.ReadList("Друзья.lst"), bytes);

        // The symbol is longer than a line edit holds by default; storing the record keeps it whole.
        QVERIFY(app.ChooseNew(u"Дача.lst"_qs, {u"Сосед\t03\tкухня\t"_qs + longSymbol}));
        Click(Ctl<QToolButton>(form, "BtnPhoneList"));
        Click(Ctl<QToolButton>(form, "BtnViewEdit"));
        // The edit holds the full 40000 characters. The later save changes the locus alone, so the
        // symbol in the file can be whole only if it passed through the edit uncut.
        QCOMPARE(Ctl<QLineEdit>(form, "EditNewSymb")->text().size(), longSymbol.size());
        TypeOver(Ctl<QLineEdit>(form, "EditNewLok"), u"балкон"_qs);
        Click(Ctl<QToolButton>(form, "BtnNewSave"));
        QCOMPARE(app.ReadList("Дача.lst"), FileBytes({u"Сосед\t03\tбалкон\t"_qs + longSymbol}));
        QVERIFY(app.Errors.isEmpty());
    }

    // Another program writes the open list between the learner's reading and storing. Both changes are
    // kept where that is unambiguous; otherwise the learner is asked whose version stays.
    void outsideChangesToTheOpenList_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("outside");
        // The answer to the question about the other program's change. Questions that belong to
        // the command itself are answered separately and do not count here.
        QTest::addColumn<int>("answer"); // 0: no question expected
        QTest::addColumn<QStringList>("file");
        QTest::addColumn<QString>("page");
        const QString a = u"Сосед\t123\tкухня\tчайник"_qs, b = u"Врач\t03\tприхожая\tзонт"_qs,
                      c = u"Брат\t456\tгараж\tключ"_qs, mine = u"Сосед\t123\tкухня\tсамовар"_qs,
                      theirs = u"Сосед\t999\tкухня\tчайник"_qs;
        // The learner changed the first record and the other program added a third. The two do not
        // touch each other, so the save merges them without asking.
        QTest::newRow("store, record added outside: both kept")
            << "store"
            << "append" << 0 << QStringList{mine, b, c} << "phonenew";
        // Both sides changed the first record, so one of the versions has to give way and the
        // learner decides. The second record is the same on both sides and stays in either case.
        QTest::newRow("store, same record changed, overwrite")
            << "store"
            << "edit" << int(Qt::Key_Return) << QStringList{mine, b} << "phonenew";
        QTest::newRow("store, same record changed, keep theirs")
            << "store"
            << "edit" << int(Qt::Key_Escape) << QStringList{theirs, b} << "phonenew";
        QTest::newRow("delete, record added outside: both kept")
            << "delete"
            << "append" << 0 << QStringList{b, c} << "phonenew";
        QTest::newRow("free the locus, record added outside: both kept")
            << "free one"
            << "append" << 0 << QStringList{u"\t\tкухня\t"_qs, b, c} << "phonenew";
        // Freeing all loci works on the file as it is now: the record added outside is kept, and
        // its contact is cleared like the others.
        QTest::newRow("free all loci, record added outside: both kept")
            << "free all"
            << "append" << 0 << QStringList{u"\t\tкухня\t"_qs, u"\t\tприхожая\t"_qs, u"\t\tгараж\t"_qs}
            << "phone";
        QTest::newRow("store, list deleted outside, written again")
            << "store"
            << "remove" << int(Qt::Key_Return) << QStringList{mine, b} << "phonenew";
        // The learner lets the list stay deleted. There is nothing left to edit then, so the page
        // goes back to the lists and no list is chosen.
        QTest::newRow("store, list deleted outside, left deleted")
            << "store"
            << "remove" << int(Qt::Key_Escape) << QStringList() << "phone";
    }
    void outsideChangesToTheOpenList() {
        QFETCH(QString, command);
        QFETCH(QString, outside);
        QFETCH(int, answer);
        QFETCH(QStringList, file);
        QFETCH(QString, page);
        TPhoneApp app;
        const QString a = u"Сосед\t123\tкухня\tчайник"_qs, b = u"Врач\t03\tприхожая\tзонт"_qs;
        QVERIFY(app.ChooseNew(u"Друзья.lst"_qs, {a, b}));
        // The other commands work on a record open for editing, with a new symbol typed but not
        // stored. Freeing all loci is a command of the lists page and starts there.
        if (command != "free all") {
            Click(Ctl<QToolButton>(app.Form, "BtnPhoneList"));
            Click(Ctl<QToolButton>(app.Form, "BtnViewEdit"));
            TypeOver(Ctl<QLineEdit>(app.Form, "EditNewSymb"), u"самовар"_qs);
        }
        if (outside == "append") app.WriteList("Друзья.lst", FileBytes({a, b, u"Брат\t456\tгараж\tключ"_qs}));
        if (outside == "edit") app.WriteList("Друзья.lst", FileBytes({u"Сосед\t999\tкухня\tчайник"_qs, b}));
        if (outside == "remove") QVERIFY(QFile::remove(app.WorkPath("Друзья.lst")));
        if (outside != "remove") QVERIFY(MakeOlder(app.WorkPath("Друзья.lst")));
        if (answer) app.Answers << answer;
        const int asked = app.Messages.size();
        if (command == "store") Click(Ctl<QToolButton>(app.Form, "BtnNewSave"));
        if (command == "delete") {
            // The command's own question comes before the one about the outside change, so its
            // answer has to stand first in the queue, ahead of the answer queued above.
            app.Answers.prepend(Qt::Key_Return); // "Удалить запись?"
            Click(Ctl<QToolButton>(app.Form, "BtnNewDel"));
        }
        if (command == "free one") Click(Ctl<QToolButton>(app.Form, "BtnNewLok"));
        if (command == "free all") {
            app.Answers.prepend(Qt::Key_Return); // "Освободить локи у текущего списка?"
            Click(Ctl<QToolButton>(app.Form, "BtnLstLok"));
        }
        // Skips the messages from before the command and, for the two commands that ask for
        // consent, that question as well: the condition counts as 1 when true. What is left is
        // about the outside change.
        const QStringList questions =
            app.Messages.mid(asked + (command == "delete" || command == "free all"));
        if (!answer) {
            QVERIFY2(questions.isEmpty(), qPrintable(questions.join(u'\n')));
        } else {
            QCOMPARE(questions.size(), 1);
            QVERIFY2(questions.first().contains(outside == "remove" ? u"удалён другой программой"_qs
                                                                    : u"изменён другой программой"_qs),
                     qPrintable(questions.first()));
        }
        // An empty list of lines means that the file must not exist. It does not mean an empty
        // file, so the marker from ReadList() is expected.
        QCOMPARE(app.ReadList("Друзья.lst"), file.isEmpty() ? QByteArray("<missing>") : FileBytes(file));
        QCOMPARE(app.Page(), page);
        QVERIFY(app.Errors.isEmpty());
        if (page == "phonenew") {
            // The page shows the record as the list now holds it, counted among all of them.
            const TPhoneRecord shown{Ctl<QLineEdit>(app.Form, "EditNewAb")->text(),
                                     Ctl<QLineEdit>(app.Form, "EditNewNom")->text(),
                                     Ctl<QLineEdit>(app.Form, "EditNewLok")->text(),
                                     Ctl<QLineEdit>(app.Form, "EditNewSymb")->text()};
            // The edits, written as a record line, must equal the line of the file at the
            // program's current index. After "keep theirs" they therefore show the other program's
            // number, and after a deletion the record that moved up.
            QCOMPARE(WriteRecord(shown), file.value(app.Form->Phone().FPhone.FRecIndex));
            QCOMPARE(Ctl<QLabel>(app.Form, "LabelNewCount")->text(),
                     CounterText(app.Form->Phone().FPhone.FRecIndex, int(file.size())));
        }
        if (file.isEmpty()) QCOMPARE(Ctl<QComboBox>(app.Form, "CBLst")->currentIndex(), -1);
    }

    void unreadableListIsNotLeftChosen_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("folder") << "folder";
        QTest::newRow("dangling link") << "dangling";
        QTest::newRow("link loop") << "loop";
        QTest::newRow("too large to read") << "huge";
    }
    void unreadableListIsNotLeftChosen() {
        QFETCH(QString, kind);
        TPhoneApp app;
        app.WriteList("Друзья.lst", kNeighbour);
        app.WriteList("Работа.lst", kNeighbour);
        // Another list is chosen and loaded first. If the failed pick left that choice or its
        // lines in place, the next command would act on a list the learner has just turned away
        // from.
        QVERIFY(app.Choose(u"Работа.lst"_qs));
        app.OpenChooser();
        // Between the listing and the choice, the file turns into something that cannot be read.
        const QByteArray path = QFile::encodeName(app.WorkPath("Друзья.lst"));
        QVERIFY(QFile::remove(app.WorkPath("Друзья.lst")));
        // Opening a FIFO for reading waits until someone writes to it, so a program that simply
        // opened it would hang here instead of reporting an error.
        if (kind == "fifo") QCOMPARE(::mkfifo(path.constData(), 0644), 0);
        if (kind == "folder") QCOMPARE(::mkdir(path.constData(), 0755), 0);
        // A link to a name that does not exist: the chooser still has the entry, but there is
        // nothing to read behind it. The next case is a link to itself, which the system gives up
        // following.
        if (kind == "dangling") QCOMPARE(::symlink("nowhere.lst", path.constData()), 0);
        if (kind == "loop") QCOMPARE(::symlink(path.constData(), path.constData()), 0);
        // One byte over the most the program will read. The size alone must be enough to refuse
        // it.
        if (kind == "huge") { // sparse: it takes no room on the disk
            QFile huge(app.WorkPath("Друзья.lst"));
            QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(kMaxReadBytes + 1));
        }
        const QStringList before = FolderSnapshot(app.Work);
        // Picks without opening the chooser again, as that would refill it and could drop the
        // entry. The pick succeeds and the loading behind it fails.
        QVERIFY(app.Pick(u"Друзья.lst"_qs));
        QCOMPARE(app.Errors.size(), 1);
        QCOMPARE(Ctl<QComboBox>(app.Form, "CBLst")->currentIndex(), -1);
        QCOMPARE(app.Form->Phone().FPhone.FPhoneList.Count(), 0);

        // With nothing chosen, each command must stop at its own check. The messages are cleared
        // for every button so that each one is seen to speak exactly once, and the error count at
        // the end shows that none of them tried the bad path again.
        for (QToolButton* button :
             {Ctl<QToolButton>(app.Form, "BtnPhoneNew"), Ctl<QToolButton>(app.Form, "BtnPhoneList"),
              Ctl<QToolButton>(app.Form, "BtnLstLok"), Ctl<QToolButton>(app.Form, "BtnLstDel"),
              Ctl<QToolButton>(app.Form, "BtnLstEdit")}) {
            app.Messages.clear();
            Click(button);
            QCOMPARE(app.Messages, QStringList{kNoList});
            QCOMPARE(app.Page(), u"phone"_qs);
        }
        QCOMPARE(FolderSnapshot(app.Work), before);
        QCOMPARE(app.ReadList("Работа.lst"), kNeighbour);
        QCOMPARE(app.Errors.size(), 1);
    }

    void listReplacedAfterChoosingIsNeverWrittenOver_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("button");
        for (const char* kind : {"fifo", "folder"})
            for (const char* button : {"BtnNewSave", "BtnNewDel", "BtnNewLok"})
                QTest::addRow("%s, %s", kind, button) << QString(kind) << QString(button);
    }
    void listReplacedAfterChoosingIsNeverWrittenOver() {
        QFETCH(QString, kind);
        QFETCH(QString, button);
        TPhoneApp app;
        QVERIFY(app.ChooseNew(u"Друзья.lst"_qs, {u"Сосед\t1\tкухня\tчайник"_qs}));
        Click(Ctl<QToolButton>(app.Form, "BtnPhoneList"));
        Click(Ctl<QToolButton>(app.Form, "BtnViewEdit"));
        const QByteArray path = QFile::encodeName(app.WorkPath("Друзья.lst"));
        // The file is swapped while its record is open for editing, so the path the program
        // remembers now leads to something that is not a regular file.
        QVERIFY(QFile::remove(app.WorkPath("Друзья.lst")));
        if (kind == "fifo") QCOMPARE(::mkfifo(path.constData(), 0644), 0);
        if (kind == "folder") QCOMPARE(::mkdir(path.constData(), 0755), 0);
        const QStringList before = FolderSnapshot(app.Work);
        // Replacing by rename would put a new file over a FIFO without complaint, so the program
        // has to look at what stands there before it writes. The snapshot shows that the object is
        // still there and that no temporary file was left.
        Click(app.Button(button));
        QCOMPARE(app.Errors.size(), 1);
        QCOMPARE(FolderSnapshot(app.Work), before);
    }

    void recordFieldsRefuseTabAndLineBreaks_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        const char* edits[] = {"EditNewAb", "EditNewNom", "EditNewLok", "EditNewSymb"};
        for (int field = 0; field < 4; ++field) {
            const char* edit = edits[field];
            // Typed characters arrive one at a time, so the TAB and line breaks drop out and the
            // letters around them stay. A paste or an input method hands over the whole text at
            // once, and one bad character refuses all of it, leaving the old "x".
            QTest::addRow("%s: typed", edit) << field << "type" << u"а\tб\rв\nг"_qs << u"xабвг"_qs;
            QTest::addRow("%s: pasted TAB", edit) << field << "paste" << u"а\tб"_qs << u"x"_qs;
            QTest::addRow("%s: pasted CR LF", edit) << field << "paste" << u"а\r\nб"_qs << u"x"_qs;
            QTest::addRow("%s: pasted LF", edit) << field << "paste" << u"а\nб"_qs << u"x"_qs;
            QTest::addRow("%s: input method", edit) << field << "im" << u"а\tб"_qs << u"x"_qs;
        }
    }
    void recordFieldsRefuseTabAndLineBreaks() {
        QFETCH(int, field);
        QFETCH(QString, way);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        TPhoneApp app;
        QVERIFY(app.ChooseNew(u"Друзья.lst"_qs, {}));
        Click(Ctl<QToolButton>(app.Form, "BtnPhoneNew"));
        app.FillRecord(u"x"_qs, u"x"_qs, u"x"_qs, u"x"_qs);
        QLineEdit* target = QList<QLineEdit*>{
            Ctl<QLineEdit>(app.Form, "EditNewAb"), Ctl<QLineEdit>(app.Form, "EditNewNom"),
            Ctl<QLineEdit>(app.Form, "EditNewLok"), Ctl<QLineEdit>(app.Form, "EditNewSymb")}[field];
        target->setFocus();
        // The cursor goes to the end without selecting anything. New text is then added after the
        // "x", and a refused one is seen to leave that "x" in place.
        target->end(false);
        if (way == "type") {
            TypeText(target, input);
        } else if (way == "paste") {
            QGuiApplication::clipboard()->setText(input);
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        } else {
            // Input methods bypass key presses and the clipboard: they commit a finished text
            // through their own event, so the filter has to hold on this way too.
            QInputMethodEvent event;
            event.setCommitString(input);
            QApplication::sendEvent(target, &event);
        }
        QCOMPARE(target->text(), expected);
        Click(Ctl<QToolButton>(app.Form, "BtnNewSave"));
        // The saved line must have exactly three TABs and one line end. A TAB that got into a
        // field would shift all the fields behind it, and a line break would split the record in
        // two.
        QStringList fields(4, u"x"_qs);
        fields[field] = expected;
        QCOMPARE(app.ReadList("Друзья.lst"), Cp(fields.join(u'\t')) + "\r\n");
    }

    void failedSaveLeavesTheOldFile_data() {
        QTest::addColumn<QString>("button");
        for (const char* button : {"BtnNewSave", "BtnNewDel", "BtnNewLok", "BtnLstLok"})
            QTest::newRow(button) << QString(button);
    }
    void failedSaveLeavesTheOldFile() {
        QFETCH(QString, button);
        TPhoneApp app;
        // Large enough for each command to exceed the limit of 1024 bytes below: even with the
        // contacts cleared, 300 lines such as "локус 1" with TABs and line end take 12 bytes or
        // more each, over 3600 together.
        QVERIFY(app.ChooseNew(u"Друзья.lst"_qs, Records(300)));
        const QByteArray old = app.ReadList("Друзья.lst");
        if (button != "BtnLstLok") {
            Click(Ctl<QToolButton>(app.Form, "BtnPhoneList"));
            Click(Ctl<QToolButton>(app.Form, "BtnViewEdit"));
            TypeOver(Ctl<QLineEdit>(app.Form, "EditNewSymb"), u"новый знак"_qs);
        }
        const QStringList before = FolderSnapshot(app.Work);
        {
            // The limit holds for this block alone, so the save fails partway through its writing.
            // It must be lifted again before the repeated save further down.
            TFileSizeLimit limit(1024);
            Click(app.Button(button));
        }
        QCOMPARE(app.Errors.size(), 1);
        QVERIFY2(app.Errors.first().contains(u"Друзья.lst"_qs), qPrintable(app.Errors.first()));
        // The old file must be whole and not cut off at the limit, which requires the new contents
        // to be written elsewhere and put in place only when complete. The snapshot adds that the
        // unfinished file was removed.
        QCOMPARE(app.ReadList("Друзья.lst"), old);
        QCOMPARE(FolderSnapshot(app.Work), before);
        // The failed save must leave the typed symbol and the list in memory ready for another
        // try. The first record then carries the new symbol and the other 299 are as before.
        if (button == "BtnNewSave") { // the fault gone, the same command goes through
            Click(Ctl<QToolButton>(app.Form, "BtnNewSave"));
            QCOMPARE(
                app.ReadList("Друзья.lst"),
                FileBytes(QStringList{u"Абонент 1\t11-11\tлокус 1\tновый знак"_qs} + Records(300).mid(1)));
        }
    }

    // ------------------------------------------------------------ the chooser's items

    void chooserItemsAreDrawnByTheProgram_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("focused");
        QTest::newRow("even") << 0 << false << false;
        QTest::newRow("odd") << 1 << false << false;
        QTest::newRow("even selected") << 0 << true << false;
        QTest::newRow("odd selected") << 1 << true << false;
        QTest::newRow("even focused") << 0 << true << true;
        QTest::newRow("odd focused") << 1 << true << true;
    }
    // An item is drawn as a small button: raised when it lacks the focus and pressed when it has
    // it. The drawing routine is called directly on an image, so colours can be checked pixel by
    // pixel without a window or a style in the way.
    void chooserItemsAreDrawnByTheProgram() {
        QFETCH(int, index);
        QFETCH(bool, selected);
        QFETCH(bool, focused);
        TPhoneApp app;
        app.WriteList("Дача.lst", "");
        app.WriteList("Друзья.lst", "");
        app.OpenChooser();
        Ctl<QComboBox>(app.Form, "CBLst")->hidePopup();
        QCOMPARE(Ctl<QComboBox>(app.Form, "CBLst")->count(), 2);

        const QRect rect(0, 0, 168, 18); // R = 168 and B = 18 lie just outside
        const auto render = [&](bool sel, bool foc) {
            QImage image(rect.size(), QImage::Format_RGB32);
            // Magenta is no colour of the drawing, so a pixel that still has it afterwards was
            // left unpainted.
            image.fill(Qt::magenta);
            QPainter painter(&image);
            app.Form->Phone().CBLstDrawItem(painter, index, rect, sel, foc);
            return image;
        };
        const QImage image = render(selected, focused);
        // The stripes alternate by index, starting with grey for 0, and do not depend on the
        // selection, which shows in the text's colour alone.
        const QColor fill = index % 2 == 0 ? QColor(230, 230, 230) : QColor(Qt::white);
        const auto at = [&](int x, int y) { return image.pixelColor(x, y); };

        // The stripe: every pixel is painted, in the item's own colour away from text and edges.
        QCOMPARE(at(160, 8), fill);
        QCOMPARE(at(167, 17), fill); // no edge reaches the bottom-right corner
        const QColor highlight = Ctl<QComboBox>(app.Form, "CBLst")->palette().color(QPalette::Highlight);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                QVERIFY2(at(x, y) != QColor(Qt::magenta), qPrintable(u"unpainted %1,%2"_qs.arg(x).arg(y)));
                QVERIFY2(at(x, y) != highlight, qPrintable(u"highlight at %1,%2"_qs.arg(x).arg(y)));
            }

        // White above and to the left with black to the right and below looks raised. With focus
        // the top and left turn black and the bottom line goes, so that the item looks pressed in.
        // The right edge is black in both.
        const QColor topLeft = focused ? QColor(Qt::black) : QColor(Qt::white);
        for (const int x : {0, 1, 80, 166})
            QCOMPARE(at(x, 0), topLeft);
        for (const int y : {1, 8, 16})
            QCOMPARE(at(0, y), topLeft);
        for (const int y : {0, 8, 16})
            QCOMPARE(at(167, y), QColor(Qt::black));
        for (const int x : {0, 80, 166})
            QCOMPARE(at(x, 17), focused ? fill : QColor(Qt::black));

        // Text pixels: strongly red, or strongly navy, and nothing of the other.
        int red = 0, navy = 0;
        // The outermost pixels are left out, since they belong to the edges. The thresholds leave
        // out the paler pixels with which smoothed letters blend into the stripe.
        for (int y = 1; y < 17; ++y)
            for (int x = 1; x < 167; ++x) {
                const QColor c = at(x, y);
                if (c.red() > 180 && c.green() < 80 && c.blue() < 80) ++red;
                if (c.blue() > 90 && c.red() < 60 && c.green() < 60) ++navy;
            }
        QVERIFY(selected || focused ? red > 10 && navy == 0 : navy > 10 && red == 0);

        if (focused) { // pressed: the same red text one pixel lower and further right
            // The same item, selected but without focus, has the same red text in its normal
            // place. Each pixel of it must reappear one further right and down; the ranges stop
            // short so that the shifted point stays clear of the right and bottom edges.
            const QImage raised = render(true, false);
            int differences = 0;
            for (int y = 1; y < 15; ++y)
                for (int x = 1; x < 160; ++x)
                    differences += image.pixel(x + 1, y + 1) != raised.pixel(x, y);
            QCOMPARE(differences, 0);
            QVERIFY(image != raised);
        }
    }

    // The closed box draws its item by the same rules as the open list: stripe by index, red text
    // with the focus, navy without.
    void closedChooserShowsTheChosenItem_data() {
        QTest::addColumn<bool>("focused");
        QTest::newRow("without focus: navy") << false;
        QTest::newRow("with focus: red") << true;
    }
    void closedChooserShowsTheChosenItem() {
        QFETCH(bool, focused);
        TPhoneApp app;
        app.WriteList("Дача.lst", "");
        app.WriteList("Друзья.lst", "");
        QVERIFY(app.Choose(u"Друзья.lst"_qs));
        QComboBox* combo = Ctl<QComboBox>(app.Form, "CBLst");
        if (focused) {
            app.Form->activateWindow();
            combo->setFocus();
            // A window becomes active some time after it is asked to, so the focus is waited for.
            // A picture taken too early would show the navy text.
            QTRY_VERIFY(combo->hasFocus());
        } else {
            combo->clearFocus();
        }
        const QImage image = combo->grab().toImage();
        const QColor highlight = combo->palette().color(QPalette::Highlight);
        int white = 0, red = 0, navy = 0;
        // Three counts and one ban: any pixel in the palette's highlight colour fails at once, as
        // it would mean that the style's own selection got through.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                QVERIFY(c != highlight);
                white += c == QColor(Qt::white);
                red += c.red() > 180 && c.green() < 80 && c.blue() < 80;
                navy += c.blue() > 90 && c.red() < 60 && c.green() < 60;
            }
        QVERIFY2(white > 500, "the second item's stripe is white"); // Друзья.lst is the second item
        QVERIFY(focused ? red > 10 && navy == 0 : navy > 10 && red == 0);
    }

    void openChooserShowsStripesNotTheHighlight() {
        TPhoneApp app;
        // Three items, so that the grey stripe can be seen to come back after the white one.
        for (const QString& name : {u"А.lst"_qs, u"Б.lst"_qs, u"В.lst"_qs})
            app.WriteList(name, "");
        app.OpenChooser();
        QAbstractItemView* view = Ctl<QComboBox>(app.Form, "CBLst")->view();
        QVERIFY(view->isVisible());
        // Makes the second row the current one, as the pointer does, without choosing it. That row
        // must look pressed instead of getting the highlight colour.
        view->setCurrentIndex(view->model()->index(1, 0));
        const QImage image = view->viewport()->grab().toImage();
        Ctl<QComboBox>(app.Form, "CBLst")->hidePopup();
        const QColor highlight = Ctl<QComboBox>(app.Form, "CBLst")->palette().color(QPalette::Highlight);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QVERIFY(image.pixelColor(x, y) != highlight);
        const QRect first = view->visualRect(view->model()->index(0, 0));
        const QRect second = view->visualRect(view->model()->index(1, 0));
        const QRect third = view->visualRect(view->model()->index(2, 0));
        QCOMPARE(first.height(), 18);
        // Near the right end of the row, half way down, the point is clear of the text and the
        // edges and shows the stripe itself. The top left corner shows the edge: white for a
        // raised row, black for the pressed one.
        QCOMPARE(image.pixelColor(first.right() - 8, first.center().y()), QColor(230, 230, 230));
        QCOMPARE(image.pixelColor(first.left(), first.top()), QColor(Qt::white));
        QCOMPARE(image.pixelColor(second.right() - 8, second.center().y()), QColor(Qt::white));
        QCOMPARE(image.pixelColor(second.left(), second.top()),
                 QColor(Qt::black)); // the row under the pointer
        QCOMPARE(image.pixelColor(third.right() - 8, third.center().y()), QColor(230, 230, 230));
    }
};

// Supplies main() with an application object, which the widgets need, and runs the slots of the
// class. The include after it is needed because a class with Q_OBJECT is defined in this source
// file and not in a header; without it the program does not link.
QTEST_MAIN(TestPhonePages)
#include "tst_phonepages.moc"
