// The two drills and the table editor through the real pages: answers typed as a learner types them,
// table files read back byte for byte, and the editor's colours read from its pixels.
#include "AppFixture.h"
#include "Controls.h"
#include "Random.h"
#include "Strgrids.h"
#include "ZulLabel.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QToolButton>

namespace {

// Plays the letter drill, the image drill and the table editor through the main window's own
// controls. A test starts a seeded form on a fixture folder, opens a page by its menu action, then
// types, clicks or presses keys and reads the outcome from captions, fields, saved files or
// pixels. In the drills a right answer shows as an emptied answer field, and a recorder set as the
// form's observer collects the records of ended questions in order. In the editor, the bytes on
// disk after a save are compared with the bytes expected. The seed fixes the draws, so a run can
// be repeated.
constexpr quint32 kDrillSeed = 20261217;

// Keeps a copy of each record in the order of arrival, so the tests can count ended questions and
// look at one by its place.
struct TRecorder : IDrillObserver {
    QList<TQuestionRecord> Records;
    void QuestionEnded(const TQuestionRecord& record) override { Records.append(record); }
};

} // namespace

class TestDrillPages : public QObject {
    Q_OBJECT
private slots:
    // Answers forty questions, each in two parts: all but the last character, which must leave the
    // question standing, and then the last one, which must complete it.
    void letterDigitDrill_rightAnswerBringsANewQuestion() {
        TAppFixture app;
        TFormMain* form = app.StartSeeded(kDrillSeed);
        Ctl<QAction>(form, "iSimple")->trigger();
        QCOMPARE(form->ActivePage(), QStringLiteral("Simple"));
        int letters = 0, numbers = 0;
        for (int i = 0; i < 40; ++i) {
            const QString before = Ctl<TZulLabel>(form, "LabelIn")->Caption();
            QVERIFY(!before.isEmpty());
            (AsksLetters(before) ? letters : numbers)++;
            const QString answer = CodeAnswer(*form);
            // For an answer of one character this part is empty and nothing is typed, which is why
            // the check that follows is made for longer answers alone.
            TypeText(Ctl<QLineEdit>(form, "EditOut"), answer.left(answer.size() - 1));
            if (answer.size() > 1)
                QCOMPARE(Ctl<TZulLabel>(form, "LabelIn")->Caption(), before); // incomplete: nothing happens
            TypeText(Ctl<QLineEdit>(form, "EditOut"), answer.right(1));
            // The emptied field is the sign that the answer was taken. The message names the
            // question and the answer, as the loop's counter would say little about a failure.
            QVERIFY2(Ctl<QLineEdit>(form, "EditOut")->text().isEmpty(), qPrintable(before + " / " + answer));
        }
        // Both kinds of question must have come up among the forty, or half of the drill would
        // have gone untried.
        QVERIFY(letters > 0 && numbers > 0);
    }

    void letterDigitDrill_wrongAnswerChangesNothing() {
        TAppFixture app;
        TFormMain* form = app.StartSeeded(kDrillSeed);
        Ctl<QAction>(form, "iSimple")->trigger();
        const QString question = Ctl<TZulLabel>(form, "LabelIn")->Caption();
        // Twice a digit of another pair, or letters no pair holds: wrong at every keystroke.
        const QString other = QString::number((CodeAnswer(*form).toInt() + 1) % 10);
        // A letter whose digit is 9 gives (9 + 1) % 10 = 0, so "00" is typed. When digits are
        // asked for their letters, Й serves, as the code table lists it under no digit.
        const QString wrong = AsksLetters(question) ? other + other : QStringLiteral("ЙЙ");
        TypeText(Ctl<QLineEdit>(form, "EditOut"), wrong);
        QCOMPARE(Ctl<TZulLabel>(form, "LabelIn")->Caption(), question);
        // The wrong text stays in the field for the learner to correct; the page does not clear
        // it.
        QCOMPARE(Ctl<QLineEdit>(form, "EditOut")->text(), wrong);
    }

    void letterDigitDrill_hintFollowsTheCheckBox() {
        TAppFixture app;
        TFormMain* form = app.StartSeeded(kDrillSeed);
        Ctl<QAction>(form, "iSimple")->trigger();
        QVERIFY(!Ctl<QLabel>(form, "LabelAnsw")->isVisible());
        Ctl<QCheckBox>(form, "CBAnswer")->click();
        QVERIFY(Ctl<QLabel>(form, "LabelAnsw")->isVisible());
        // The whole code table is compared, all ten digits with their letters, so a changed pair
        // fails here too.
        QCOMPARE(Ctl<QLabel>(form, "LabelAnsw")->text(),
                 QStringLiteral("0-НМ 1-ГЖ 2-ДТ 3-КХ 4-ЧЩ 5-ПБ 6-ШЛ 7-СЗ 8-ВФ 9-РЦ"));
        Ctl<QCheckBox>(form, "CBAnswer")->click();
        QVERIFY(!Ctl<QLabel>(form, "LabelAnsw")->isVisible());
    }

    // The page reports each question once: answered, or left for another page or a closed window.
    void letterDigitDrill_reportsEveryQuestion() {
        TAppFixture app;
        TFormMain* form = app.StartSeeded(kDrillSeed);
        TRecorder recorder;
        form->SetDrillObserver(&recorder);
        Ctl<QAction>(form, "iSimple")->trigger();
        const QString first = Ctl<TZulLabel>(form, "LabelIn")->Caption();
        TypeText(Ctl<QLineEdit>(form, "EditOut"), CodeAnswer(*form));
        // The record comes with the right answer itself, with no need to leave the page first.
        QCOMPARE(recorder.Records.size(), 1);
        QCOMPARE(recorder.Records[0].Key, first);
        QCOMPARE(recorder.Records[0].Drill, TDrill::Letters);
        QVERIFY(!recorder.Records[0].Unanswered);
        // Both times run from the same start, so the right answer can't come before the first key.
        // With an answer of one character the two may be equal, hence >= and not >.
        QVERIFY(recorder.Records[0].MsToRight >= recorder.Records[0].MsToFirstKey);
        QVERIFY(recorder.Records[0].MsToFirstKey >= 0);
        QVERIFY(!recorder.Records[0].HintShown);

        const QString second = Ctl<TZulLabel>(form, "LabelIn")->Caption();
        // Ticked once and left ticked, so the hint counts for this question and also for the next,
        // which nobody ticked it for.
        Ctl<QCheckBox>(form, "CBAnswer")->click();
        Ctl<QAction>(form, "iSimple")->trigger(); // a fresh question from the menu
        Ctl<QAction>(form, "iEdit99")->trigger(); // another page
        // One record was there already; the menu command ended the second question and the editor
        // page the third.
        QCOMPARE(recorder.Records.size(), 3);
        QCOMPARE(recorder.Records[1].Key, second);
        for (const TQuestionRecord& r : recorder.Records.mid(1)) {
            QVERIFY(r.Unanswered);
            QVERIFY(r.HintShown); // the code table stayed on screen
        }

        Ctl<QAction>(form, "iSimple")->trigger();
        form->close();
        // Coming back to the drill asked a fourth question. The third had been reported on
        // leaving, so the return adds no record, and closing the window adds just one.
        QCOMPARE(recorder.Records.size(), 4);
        QVERIFY(recorder.Records[3].Unanswered);
    }

    // The same rule for the image drill, where a record must also say which table and direction
    // the question came from and whether the answer was shown.
    void imageDrill_reportsEveryQuestion() {
        TAppFixture app;
        TFormMain* form = app.StartSeeded(kDrillSeed);
        TRecorder recorder;
        form->SetDrillObserver(&recorder);
        Ctl<QAction>(form, "i99")->trigger();
        Ctl<QCheckBox>(form, "CBNumber")->setChecked(true);
        Ctl<QToolButton>(form, "BtnReload99")->click();
        // Ticking the box ends no question by itself; the reload button does, so there is one
        // record here and not two.
        QCOMPARE(recorder.Records.size(), 1);
        QVERIFY(recorder.Records[0].Unanswered);

        const QString key = Ctl<TZulLabel>(form, "LabelQuest99")->Caption();
        // The page takes F2 on the key's release, so a release alone is sent. It shows the answer,
        // and the record of this question must say so even though the right answer is typed
        // afterwards.
        QTest::keyRelease(Ctl<QLineEdit>(form, "EditAnswer99"), Qt::Key_F2);
        TypeText(Ctl<QLineEdit>(form, "EditAnswer99"), Ctl<QLabel>(form, "LabelAnswer99")->text());
        QCOMPARE(recorder.Records.size(), 2);
        QCOMPARE(recorder.Records[1].Key, key);
        QCOMPARE(recorder.Records[1].Drill, TDrill::Images99);
        QCOMPARE(recorder.Records[1].Direction, TDirection::NumberToImage);
        QVERIFY(recorder.Records[1].AnswerShown);
        QVERIFY(!recorder.Records[1].Unanswered);

        // Another table from the menu moves on, as does leaving the page.
        Ctl<QAction>(form, "i999")->trigger();
        QCOMPARE(recorder.Records.size(), 3);
        // The question was asked from the two-digit table, and its record keeps that drill
        // although the menu has already moved on to the three-digit one.
        QCOMPARE(recorder.Records[2].Drill, TDrill::Images99);
        // Showing the answer counts for a single question; the one after it starts without the
        // mark.
        QVERIFY(!recorder.Records[2].AnswerShown);
        Ctl<QAction>(form, "iSimple")->trigger();
        QCOMPARE(recorder.Records.size(), 4);
        QCOMPARE(recorder.Records[3].Drill, TDrill::Images999);
        QVERIFY(recorder.Records[3].Unanswered);
    }

    void imageDrill_rightAnswerInAnyCaseBringsANewQuestion_data() {
        QTest::addColumn<bool>("numbersOnly");
        QTest::newRow("images and numbers") << false;
        QTest::newRow("только цифры") << true;
    }
    void imageDrill_rightAnswerInAnyCaseBringsANewQuestion() {
        QFETCH(bool, numbersOnly);
        TAppFixture app;
        TFormMain* form = app.StartSeeded(kDrillSeed);
        Ctl<QAction>(form, "i99")->trigger();
        QCOMPARE(form->ActivePage(), QStringLiteral("Test99"));
        QCOMPARE(Ctl<TZulLabel>(form, "LabelTest")->Caption(), QStringLiteral("Цифры и образы 00-99"));
        Ctl<QCheckBox>(form, "CBNumber")->setChecked(numbersOnly);
        // The question on screen was drawn before the box was set, so a new one is asked for
        // before the loop starts to check them.
        Ctl<QToolButton>(form, "BtnReload99")->click();
        for (int i = 0; i < 20; ++i) {
            const QString question = Ctl<TZulLabel>(form, "LabelQuest99")->Caption();
            QVERIFY(!question.isEmpty());
            if (numbersOnly) QVERIFY(!AsksLetters(question));
            // Surrounding spaces and lower case are fine.
            TypeText(Ctl<QLineEdit>(form, "EditAnswer99"),
                     u' ' + Ctl<QLabel>(form, "LabelAnswer99")->text().toLower());
            QVERIFY2(Ctl<QLineEdit>(form, "EditAnswer99")->text().isEmpty(), qPrintable(question));
        }
    }

    void imageDrill_wrongAnswerChangesNothing() {
        TAppFixture app;
        TFormMain* form = app.StartSeeded(kDrillSeed);
        Ctl<QAction>(form, "i999")->trigger();
        const QString question = Ctl<TZulLabel>(form, "LabelQuest99")->Caption();
        TypeText(Ctl<QLineEdit>(form, "EditAnswer99"), QStringLiteral("нет такого"));
        QCOMPARE(Ctl<TZulLabel>(form, "LabelQuest99")->Caption(), question);
        // The field turns what is typed into capitals: the lower-case text comes back in upper
        // case, and otherwise as it was typed.
        QCOMPARE(Ctl<QLineEdit>(form, "EditAnswer99")->text(), QStringLiteral("НЕТ ТАКОГО"));
    }

    void imageDrill_intervalAndKeys() {
        TAppFixture app;
        TFormMain* form = app.StartSeeded(kDrillSeed);
        Ctl<QAction>(form, "i99")->trigger();
        QCOMPARE(Ctl<QLineEdit>(form, "EditInterval")->displayText(), QStringLiteral("от 00 до 99"));
        // The field's width follows the table: 119 pixels for two-digit bounds here, 139 for
        // three-digit ones at the end of the test.
        QCOMPARE(Ctl<QLineEdit>(form, "EditInterval")->width(), 119);
        Ctl<QCheckBox>(form, "CBNumber")->setChecked(true);
        Ctl<QLineEdit>(form, "EditInterval")->setText(QStringLiteral("от 05 до 07"));
        QSet<QString> asked;
        for (int i = 0; i < 60; ++i) {
            Ctl<QToolButton>(form, "BtnReload99")->click();
            asked << Ctl<TZulLabel>(form, "LabelQuest99")->Caption();
        }
        // Comparing sets checks two things at once: nothing outside the interval was asked, and
        // both bounds belong to it.
        QCOMPARE(asked, (QSet<QString>{"05", "06", "07"}));

        // F2 shows the answer; F1 keeps the table's capitals from the next question on.
        Ctl<QCheckBox>(form, "CBNumber")->setChecked(false);
        QVERIFY(!Ctl<QLabel>(form, "LabelAnswer99")->isVisible());
        QTest::keyRelease(Ctl<QLineEdit>(form, "EditAnswer99"), Qt::Key_F2);
        QVERIFY(Ctl<QLabel>(form, "LabelAnswer99")->isVisible());
        // F1 is pressed in one control here and in another below, since the key has to work
        // wherever the focus is on the page.
        QTest::keyRelease(Ctl<QLineEdit>(form, "EditInterval"), Qt::Key_F1);
        QVERIFY(form->State().FShowCase);
        bool sawMixedCase = false;
        for (int i = 0; i < 20 && !sawMixedCase; ++i) {
            Ctl<QToolButton>(form, "BtnReload99")->click();
            const QString q = Ctl<TZulLabel>(form, "LabelQuest99")->Caption();
            // Mixed case can show only in a question made of letters, and a number may be drawn
            // instead, so the loop allows twenty tries and stops at the first that differs from
            // its own capitals.
            sawMixedCase = AsksLetters(q) && q != q.toUpper();
        }
        QVERIFY(sawMixedCase);
        QTest::keyRelease(Ctl<QCheckBox>(form, "CBNumber"), Qt::Key_F1);
        QVERIFY(!form->State().FShowCase);

        Ctl<QAction>(form, "i999")->trigger();
        QCOMPARE(Ctl<QLineEdit>(form, "EditInterval")->displayText(), QStringLiteral("от 000 до 999"));
        QCOMPARE(Ctl<QLineEdit>(form, "EditInterval")->width(), 139);
    }

    // A bound the learner blanks reads as 0: the field is read as it shows, blanks and all.
    void imageDrill_blankedBoundReadsAsZero() {
        TAppFixture app;
        TFormMain* form = app.StartSeeded(kDrillSeed);
        Ctl<QAction>(form, "i99")->trigger();
        Ctl<QCheckBox>(form, "CBNumber")->setChecked(true);
        Ctl<QLineEdit>(form, "EditInterval")->setText(QStringLiteral("от 12 до 03"));
        // In "от 12 до 03" the first bound stands at positions 3 and 4, after two letters and a
        // space. Deleting it leaves two blanks and keeps the words around them.
        Ctl<QLineEdit>(form, "EditInterval")->setSelection(3, 2);
        QTest::keyClick(Ctl<QLineEdit>(form, "EditInterval"), Qt::Key_Delete);
        QCOMPARE(Ctl<QLineEdit>(form, "EditInterval")->displayText(), QStringLiteral("от __ до 03"));
        QSet<QString> asked;
        for (int i = 0; i < 60; ++i) {
            Ctl<QToolButton>(form, "BtnReload99")->click();
            asked << Ctl<TZulLabel>(form, "LabelQuest99")->Caption();
        }
        // With the blanks read as 0 the interval runs from 00 to 03. Before the deletion the
        // bounds stood in falling order, 12 and then 03.
        QCOMPARE(asked, (QSet<QString>{"00", "01", "02", "03"}));
    }

    void imageDrill_emptyTableAsksNothingAndShowsNoError() {
        TAppFixture app(QByteArray(""), AppFixtureDefault999());
        TFormMain* form = app.StartSeeded(kDrillSeed);
        Ctl<QAction>(form, "i99")->trigger();
        QCOMPARE(Ctl<TZulLabel>(form, "LabelQuest99")->Caption(), QString());
        QVERIFY(app.Errors.isEmpty());
        TypeText(Ctl<QLineEdit>(form, "EditAnswer99"), QStringLiteral("00"));
        // With no question to answer, the typed text simply stays; nothing is accepted and the
        // field is not cleared.
        QCOMPARE(Ctl<QLineEdit>(form, "EditAnswer99")->text(), QStringLiteral("00"));
    }

    void editor_canonicalFileSavesByteForByte_data() {
        QTest::addColumn<bool>("twoDigit");
        QTest::newRow("99.txt") << true;
        QTest::newRow("999.txt") << false;
    }
    void editor_canonicalFileSavesByteForByte() {
        QFETCH(bool, twoDigit);
        TAppFixture app;
        TFormMain* form = app.StartSeeded(kDrillSeed);
        const QString file = twoDigit ? "99.txt" : "999.txt";
        // Read before the editor opens, as the later check needs the bytes that the fixture wrote.
        const QByteArray before = app.Read(file);
        (twoDigit ? Ctl<QAction>(form, "iEdit99") : Ctl<QAction>(form, "iEdit999"))->trigger();
        QCOMPARE(form->ActivePage(), QStringLiteral("Edit99"));
        QCOMPARE(Ctl<TZulLabel>(form, "LabelEdit")->Caption(),
                 twoDigit ? u"Цифры и образы 0-99"_qs : u"Цифры и образы 000-999"_qs);
        QCOMPARE(Ctl<TStrGrid>(form, "GridAnswer")->RowCount(), twoDigit ? 100 : 1000);
        // The file is spoilt after the grid was filled. A save that wrote nothing would leave
        // these words behind, so getting the old bytes back proves that they came from the grid.
        app.Write(file, "changed on disk\r\n");
        Ctl<QToolButton>(form, "Btn99save")->click();
        QCOMPARE(app.Read(file), before);
        QVERIFY(app.Errors.isEmpty());
    }

    // A saved row is the key, a TAB, the image, a TAB and CR LF, whatever the line looked like
    // when read. "1, 2, 3" between TABs therefore comes back with its first two pieces, and a line
    // holding just a key gains an empty image.
    void editor_savesWhatTheGridHolds_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("spaces around fields are kept in the grid")
            << Cp(u" 07 \t доСКа \r\n"_qs) << Cp(u" 07 \t доСКа \t\r\n"_qs);
        QTest::newRow("line without TAB is all key") << QByteArray("abc\n") << QByteArray("abc\t\t\r\n");
        QTest::newRow("third piece dropped") << QByteArray("1\t2\t3\t\r\n") << QByteArray("1\t2\t\r\n");
        QTest::newRow("empty file: one blank row") << QByteArray("") << QByteArray("\t\t\r\n");
        // A null array stands for no file at all, where "" stands for an empty one; the test tells
        // them apart with isNull(), as isEmpty() is true for both.
        QTest::newRow("missing file: one blank row") << QByteArray() << QByteArray("\t\t\r\n");
    }
    void editor_savesWhatTheGridHolds() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, saved);
        TAppFixture app(file, AppFixtureDefault999());
        if (file.isNull()) QFile::remove(app.Path("99.txt"));
        TFormMain* form = app.StartSeeded(kDrillSeed);
        Ctl<QAction>(form, "iEdit99")->trigger();
        Ctl<QToolButton>(form, "Btn99save")->click();
        QCOMPARE(app.Read("99.txt"), saved);
        // Saving must also bring the table held in memory into step with the grid, the single
        // blank row of an empty file included.
        QCOMPARE(form->Tables().FImages->Count(), Ctl<TStrGrid>(form, "GridAnswer")->RowCount());
    }

    void editor_cellEditsCannotBreakTheFile() {
        TAppFixture app(Cp(u"00\tМуМия\t\r\n"_qs), AppFixtureDefault999());
        TFormMain* form = app.StartSeeded(kDrillSeed);
        Ctl<QAction>(form, "iEdit99")->trigger();
        Ctl<TStrGrid>(form, "GridAnswer")->setFocus();
        Ctl<TStrGrid>(form, "GridAnswer")
            ->setCurrentIndex(Ctl<TStrGrid>(form, "GridAnswer")->model()->index(0, 1));
        // F2 opens the cell's editor, a line edit that is a child of the grid; the next line finds
        // it there.
        QTest::keyClick(Ctl<TStrGrid>(form, "GridAnswer"), Qt::Key_F2);
        auto* editor = Ctl<TStrGrid>(form, "GridAnswer")->findChild<QLineEdit*>();
        QVERIFY(editor);
        // With the whole text selected, an insert that got through would replace it. The unchanged
        // text below shows that both were refused and that the refusal cost nothing.
        editor->selectAll();
        editor->insert(QStringLiteral("МуМия\tлишнее")); // a paste with a TAB is refused whole
        editor->insert(QStringLiteral("🐈"));             // so is a character the file cannot hold
        QCOMPARE(editor->text(), QStringLiteral("МуМия"));
        editor->end(false);
        TypeText(editor, QStringLiteral("ми"));
        // "Записать" takes no focus: the edit still open in the cell must be saved all the same.
        Ctl<QToolButton>(form, "Btn99save")->click();
        QCOMPARE(app.Read("99.txt"), Cp(u"00\tМуМиями\t\r\n"_qs));

        QTest::keyClick(Ctl<TStrGrid>(form, "GridAnswer"), Qt::Key_F2);
        editor = nullptr;
        // The editor from the first edit may still be a child of the grid, waiting to be deleted,
        // so the visible one is picked and not the first found.
        for (QLineEdit* e : Ctl<TStrGrid>(form, "GridAnswer")->findChildren<QLineEdit*>())
            if (e->isVisible()) editor = e;
        QVERIFY(editor);
        editor->end(false);
        TypeText(editor, QStringLiteral("!"));
        QTest::keyClick(editor, Qt::Key_Return);
        // Retried because Return may hand the text over by a queued call, after the key press has
        // returned. Cells takes the column first and then the row, the reverse of the model's
        // index(0, 1) above.
        QTRY_COMPARE(Ctl<TStrGrid>(form, "GridAnswer")->Cells(1, 0), QStringLiteral("МуМиями!"));
    }

    void editor_capitalsAreRedAndOtherLettersNavy() {
        TAppFixture app(Cp(u"00\tМуМия\t\r\n07\tдоСКа\t\r\n"_qs), AppFixtureDefault999());
        TFormMain* form = app.StartSeeded(kDrillSeed);
        Ctl<QAction>(form, "iEdit99")->trigger();
        Ctl<TStrGrid>(form, "GridAnswer")
            ->setCurrentIndex(Ctl<TStrGrid>(form, "GridAnswer")->model()->index(0, 0));
        // One picture serves all the checks, so it is taken after the current cell has moved to
        // row 0: its yellow would otherwise lie over the row being examined.
        const QImage image = Ctl<TStrGrid>(form, "GridAnswer")->grab().toImage();
        const QRect cell = Ctl<TStrGrid>(form, "GridAnswer")
                               ->visualRect(Ctl<TStrGrid>(form, "GridAnswer")->model()->index(1, 1));
        const QRect key = Ctl<TStrGrid>(form, "GridAnswer")
                              ->visualRect(Ctl<TStrGrid>(form, "GridAnswer")->model()->index(1, 0));
        const QFontMetrics metrics(Ctl<TStrGrid>(form, "GridAnswer")->font());
        // Gathers the colours in a rectangle, both edges included. The mask drops the alpha byte,
        // so a pixel can be compared with the plain RGB values below.
        const auto colours = [&](const QRect& box) {
            QSet<QRgb> seen;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    seen << (image.pixel(x, y) & 0xFFFFFF);
            return seen;
        };
        const QRgb red = 0xFF0000, navy = 0x000080, keyFill = 0xD2D2D2, imageFill = 0xE6E6D2;
        // The walk repeats the editor's own drawing: text starts 7 pixels into the cell, and each
        // letter advances by its width and one pixel more. A change in how the cell is drawn has
        // to be made here too, or the boxes will cut across neighbouring letters.
        int x = cell.left() + 7;
        for (const QChar c : u"доСКа"_qs) {
            const int w = metrics.horizontalAdvance(c);
            const QSet<QRgb> seen = colours(QRect(x, cell.top() + 2, w, metrics.height()));
            const bool capital = c == u'С' || c == u'К';
            QVERIFY2(seen.contains(capital ? red : navy), qPrintable(QString(c)));
            // The other colour must be missing from the letter's box as well, so a letter drawn in
            // both, or a neighbour reaching into it, fails. In "доСКа" the С and К are red and the
            // other three navy.
            QVERIFY2(!seen.contains(capital ? navy : red), qPrintable(QString(c)));
            x += w + 1;
        }
        QVERIFY(colours(cell).contains(imageFill));
        const QSet<QRgb> keyColours = colours(key);
        QVERIFY(keyColours.contains(keyFill));
        QVERIFY(keyColours.contains(0x000000)); // the key in black
        // The key column keeps to its own colours, so no red may appear there.
        QVERIFY(!keyColours.contains(red));
        // The current cell is drawn yellow.
        QVERIFY(colours(Ctl<TStrGrid>(form, "GridAnswer")
                            ->visualRect(Ctl<TStrGrid>(form, "GridAnswer")->model()->index(0, 0)))
                    .contains(0xFFFF00));
    }
};

// Builds a full QApplication before the tests run, which the widgets and the pixel checks need.
QTEST_MAIN(TestDrillPages)
#include "tst_drillpages.moc"
