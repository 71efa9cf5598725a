// Image tables saved as UTF-8 by another editor, through the real pages: drilled with answers typed in
// Cyrillic or in any other script the file holds, edited in the editor's grid and written back in the
// encoding they came in, byte-order mark kept; code page 1251 tables stay byte for byte what they were.
#include "AppFixture.h"
#include "Controls.h"
#include "Cp1251.h"
#include "Random.h"
#include "Strgrids.h"
#include "ZulLabel.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QToolButton>

namespace {

constexpr quint32 kEncodingSeed = 20260301;

const QByteArray kBom("\xEF\xBB\xBF");

QByteArray Utf8(const QString& text) {
    return text.toUtf8();
}

// The shipped code page table, as an editor that saves UTF-8 would leave it.
QByteArray DefaultTableInUtf8(bool twoDigit, bool bom) {
    return (bom ? kBom : QByteArray()) + Utf8(DecodeCp1251(TAppFixture::DefaultTable(twoDigit)));
}

// Opens the editor's cell (row, 1) and types `text` over what it holds, as a learner does.
QLineEdit* TypeIntoImageCell(TFormMain* form, int row, const QString& text) {
    TStrGrid* grid = Ctl<TStrGrid>(form, "GridAnswer");
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(row, 1));
    QTest::keyClick(grid, Qt::Key_F2);
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : grid->findChildren<QLineEdit*>())
        if (e->isVisible()) editor = e;
    if (!editor) return nullptr;
    editor->selectAll();
    TypeText(editor, text);
    return editor;
}

} // namespace

class TestFileEncodings : public QObject {
    Q_OBJECT
private slots:
    void utf8TableIsDrilledWithCyrillicAnswers_data() {
        QTest::addColumn<bool>("bom");
        QTest::newRow("UTF-8") << false;
        QTest::newRow("UTF-8 with BOM") << true;
    }
    void utf8TableIsDrilledWithCyrillicAnswers() {
        QFETCH(bool, bom);
        const QByteArray table = DefaultTableInUtf8(true, bom);
        TAppFixture app(table, AppFixtureDefault999());
        TFormMain* form = app.StartSeeded(kEncodingSeed);
        Ctl<QAction>(form, "i99")->trigger();
        QCOMPARE(Ctl<TZulLabel>(form, "LabelTest")->Caption(), u"Цифры и образы 00-99"_qs);
        int images = 0;
        for (int i = 0; i < 30; ++i) {
            const QString question = Ctl<TZulLabel>(form, "LabelQuest99")->Caption();
            // The first line's key is "00", not a byte-order mark and "00".
            QVERIFY2(question.size() == 2 || question.contains(QRegularExpression(u"[А-ЯЁ]"_qs)),
                     qPrintable(question));
            const QString answer = Ctl<QLabel>(form, "LabelAnswer99")->text();
            images += AsksLetters(question) ? 0 : 1;
            TypeText(Ctl<QLineEdit>(form, "EditAnswer99"), answer.toLower());
            QVERIFY2(Ctl<QLineEdit>(form, "EditAnswer99")->text().isEmpty(), qPrintable(question));
        }
        QVERIFY(images > 0); // some answers were image words, typed in Cyrillic
        QCOMPARE(app.Read("99.txt"), table);
        QVERIFY(app.Errors.isEmpty() && app.Messages.isEmpty());
    }

    // The answer box takes what the table's file can hold: an image in another script can be answered
    // from a UTF-8 table; from a code page table such a character is refused where it is typed.
    void answerBoxTakesWhatTheTableHolds_data() {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<bool>("taken");
        const QString lines = u"00\tΩμέγα\t\r\n01\tΩμέγα\t\r\n"_qs;
        QTest::newRow("UTF-8") << Utf8(lines) << true;
        QTest::newRow("UTF-8 with BOM") << kBom + Utf8(lines) << true;
        QTest::newRow("code page 1251") << Cp(u"00\tмама\t\r\n01\tмама\t\r\n"_qs) << false;
    }
    void answerBoxTakesWhatTheTableHolds() {
        QFETCH(QByteArray, table);
        QFETCH(bool, taken);
        TAppFixture app(table, AppFixtureDefault999());
        TFormMain* form = app.StartSeeded(kEncodingSeed);
        Ctl<QAction>(form, "i99")->trigger();
        Ctl<QCheckBox>(form, "CBNumber")->setChecked(true);
        Ctl<QToolButton>(form, "BtnReload99")->click();
        QLineEdit* answer = Ctl<QLineEdit>(form, "EditAnswer99");
        TypeText(answer, u"ωμέγ"_qs);
        QCOMPARE(answer->text(), taken ? u"ΩΜΈΓ"_qs : QString()); // capitals, as in every answer box
        // The last letter makes the answer right: the box empties for the next question.
        TypeText(answer, u"α"_qs);
        QCOMPARE(answer->text(), QString());
        QVERIFY(app.Errors.isEmpty());
    }

    // The editor shows the file's encoding and writes the table back in it; characters the file cannot
    // hold are refused where they are typed.
    void editorWritesTheTableInItsEncoding_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell");  // what the cell holds afterwards
        QTest::addColumn<QString>("label"); // the encoding shown
        QTest::addColumn<QByteArray>("saved");
        const QString rows = u"00\tМуМия\t\r\n01\tНоЖ\t\r\n"_qs;
        QTest::newRow("UTF-8, Greek typed")
            << Utf8(rows) << u"Ωμέγα"_qs << u"Ωμέγα"_qs << u"Кодировка: UTF-8"_qs
            << Utf8(u"00\tΩμέγα\t\r\n01\tНоЖ\t\r\n"_qs);
        QTest::newRow("UTF-8 with BOM, Cyrillic typed")
            << kBom + Utf8(rows) << u"МаМонт"_qs << u"МаМонт"_qs << u"Кодировка: UTF-8 с BOM"_qs
            << kBom + Utf8(u"00\tМаМонт\t\r\n01\tНоЖ\t\r\n"_qs);
        QTest::newRow("UTF-8, LF only") << Utf8(u"00\tМуМия\n01\tНоЖ\n"_qs) << u"Мя"_qs << u"Мя"_qs
                                        << u"Кодировка: UTF-8"_qs << Utf8(u"00\tМя\t\r\n01\tНоЖ\t\r\n"_qs);
        QTest::newRow("code page 1251, Greek refused")
            << Cp(rows) << u"Ωμέγα"_qs << u"МуМия"_qs << u"Кодировка: Windows-1251"_qs
            << Cp(u"00\tМуМия\t\r\n01\tНоЖ\t\r\n"_qs);
        QTest::newRow("ASCII, Cyrillic typed")
            << QByteArray("00\tmoon\t\r\n01\tnose\t\r\n") << u"МуМия"_qs << u"МуМия"_qs
            << u"Кодировка: Windows-1251"_qs << Cp(u"00\tМуМия\t\r\n01\tnose\t\r\n"_qs);
        QTest::newRow("no file") << QByteArray() << u"МуМия"_qs << u"МуМия"_qs
                                 << u"Кодировка: Windows-1251"_qs << Cp(u"\tМуМия\t\r\n"_qs);
    }
    void editorWritesTheTableInItsEncoding() {
        QFETCH(QByteArray, file);
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        QFETCH(QString, label);
        QFETCH(QByteArray, saved);
        TAppFixture app(file, AppFixtureDefault999());
        if (file.isNull()) QFile::remove(app.Path("99.txt"));
        TFormMain* form = app.StartSeeded(kEncodingSeed);
        Ctl<QAction>(form, "iEdit99")->trigger();
        QCOMPARE(Ctl<QLabel>(form, "LabelEncoding")->text(), label);
        QVERIFY(Ctl<QLabel>(form, "LabelEncoding")->isVisible());
        QLineEdit* editor = TypeIntoImageCell(form, 0, typed);
        QVERIFY(editor);
        QCOMPARE(editor->text(), cell);
        Ctl<QToolButton>(form, "Btn99save")->click();
        QCOMPARE(app.Read("99.txt"), saved);
        QVERIFY(app.Errors.isEmpty());
        // Read again, the file gives back what was typed.
        Ctl<QAction>(form, "iEdit999")->trigger();
        Ctl<QAction>(form, "iEdit99")->trigger();
        QCOMPARE(Ctl<TStrGrid>(form, "GridAnswer")->Cells(1, 0), cell);
        QCOMPARE(Ctl<QLabel>(form, "LabelEncoding")->text(), label);
    }

    // The label follows the table on the page.
    void encodingShownIsThatOfTheTableOnThePage() {
        TAppFixture app(kBom + Utf8(u"00\tМуМия\t\r\n"_qs), Cp(u"000\tНаНоМи\t\r\n"_qs));
        TFormMain* form = app.StartSeeded(kEncodingSeed);
        Ctl<QAction>(form, "iEdit999")->trigger();
        QCOMPARE(Ctl<QLabel>(form, "LabelEncoding")->text(), u"Кодировка: Windows-1251"_qs);
        Ctl<QAction>(form, "iEdit99")->trigger();
        QCOMPARE(Ctl<QLabel>(form, "LabelEncoding")->text(), u"Кодировка: UTF-8 с BOM"_qs);
    }
};

QTEST_MAIN(TestFileEncodings)
#include "tst_fileencodings.moc"
