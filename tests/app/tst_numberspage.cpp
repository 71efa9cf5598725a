// The number memorisation page as a learner meets it: set up from the keyboard, the digits walked group by
// group with their images, recalled into the grid and compared, on a page widget of its own with a
// seeded generator and a clock the test moves; the attempt the page hands on is read back.
#include "AppFixture.h"
#include "BinaryImages.h"
#include "Controls.h"
#include "ImageTables.h"
#include "LogStats.h"
#include "NumbersPage.h"
#include "StatsWindow.h"
#include "VelmoError.h"
#include "ZulLabel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Tables whose every image names its key, so that the image on screen tells which line it came from.
QByteArray Table(bool twoDigit) {
    QString text;
    for (int n = 0; n < (twoDigit ? 100 : 1000); ++n) {
        const QString key = QStringLiteral("%1").arg(n, twoDigit ? 2 : 3, 10, QLatin1Char('0'));
        text += key + u'\t' + (twoDigit ? u"Мак"_qs : u"Дом"_qs) + key + u"\t\r\n"_qs;
    }
    return Cp(text);
}

struct TNumbersFixture {
    TAppFixture App{Table(true), Table(false)};
    QWidget Page;
    TImageTables Tables{App.Dir.path()};
    TRandom Random;
    TFakeClock Clock{5000};
    QList<TNumberAttempt> Kept;
    // The answer log the attempts go to, as the window keeps them; empty: none.
    QString LogPath;
    bool Failing = false;
    TNumbersPage Numbers{Page, Tables, Random, Clock,
                         [this](const TNumberAttempt& attempt) -> std::optional<TNumberKept> {
                             if (Failing) throw TVelmoError(u"Журнал недоступен."_qs);
                             Kept << attempt;
                             if (LogPath.isEmpty()) return std::nullopt;
                             return KeepNumberAttempt(LogPath, attempt);
                         }};

    TNumbersFixture() {
        Page.setObjectName("Numbers");
        Page.setFixedSize(404, 248);
        Random.Seed(20261217);
        TAnswerLog log;
        LogPath = log.Open(App.Dir.path()).FilePath;
        log.Close();
        Page.show();
        Numbers.Open();
    }

    template <class T> T* Get(const char* name) { return Ctl<T>(&Page, name); }
    TNumberSheet* Sheet() { return Get<TNumberSheet>("SheetNumbers"); }
    QString Step() { return Get<TZulLabel>("LabelStep")->Caption(); }
    bool InSetUp() { return Get<QWidget>("PanelSetUp")->isVisible(); }

    // The set-up typed as a learner types it, then Enter.
    void Start(const QString& digits, int grouping = 2, const QString& limit = QString(),
               bool images = false) {
        auto* edit = Get<QComboBox>("CBDigits")->lineEdit();
        TypeOver(edit, digits);
        auto* grouping3 = Get<QComboBox>("CBGrouping");
        QTest::keyClick(grouping3, grouping == 2 ? Qt::Key_Up : Qt::Key_Down);
        if (!limit.isEmpty()) {
            auto* spin = Get<QSpinBox>("SpinLimit");
            spin->setFocus();
            QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
            TypeText(spin, limit);
        }
        if (Get<QCheckBox>("CBImages")->isChecked() != images)
            QTest::keyClick(Get<QCheckBox>("CBImages"), Qt::Key_Space);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // Reads the whole sheet as the learner does: group by group, Space after each.
    QString ReadGroups(int digits) {
        QString number;
        while (number.size() < digits) {
            number += Get<TZulLabel>("LabelGroup")->Caption();
            QTest::keyClick(Sheet(), Qt::Key_Space);
        }
        return number;
    }

    // Whether the digit at `position` is drawn on `color`.
    bool CellIs(int position, const QColor& color) {
        const QImage image = Sheet()->grab().toImage();
        return image.pixelColor(Sheet()->CellRect(position).topLeft() + QPoint(1, 1)) == color;
    }

    void Enter() { QTest::keyClick(Sheet(), Qt::Key_Return); }
};

QString Shifted(QChar digit) {
    return QString(QChar(u'0' + (digit.digitValue() + 1) % 10));
}

const QColor kYellow(255, 255, 0);

} // namespace

class TestNumbersPage : public QObject {
    Q_OBJECT

private slots:
    // The whole path: 80 digits, images on; the first row recalled with one error, 15 digits of the
    // second. Row one scores 20, row two 15.
    void memoriseRecallResult() {
        TNumbersFixture f;
        QVERIFY(f.InSetUp());
        f.Start(u"80"_qs, 2, QString(), true);
        QVERIFY(!f.InSetUp());
        QCOMPARE(f.Step(), u"Запоминание: 80 цифр"_qs);
        QVERIFY(f.Get<QLabel>("LabelImage")->isVisible());

        QStringList images;
        QString number;
        for (int g = 0; g < 40; ++g) {
            const QString group = f.Get<TZulLabel>("LabelGroup")->Caption();
            QCOMPARE(group.size(), 2);
            QCOMPARE(f.Get<QLabel>("LabelImage")->text(), u"Мак"_qs + group);
            number += group;
            QTest::keyClick(f.Sheet(), Qt::Key_Space);
        }
        f.Clock.Advance(95300);
        f.Numbers.Tick();
        QCOMPARE(f.Get<TZulLabel>("LabelClock")->Caption(), u"1:35"_qs);
        f.Enter();
        QCOMPARE(f.Step(), u"Воспроизведение: 80 цифр"_qs);
        QVERIFY(!f.Get<TZulLabel>("LabelGroup")->isVisible());

        QString typed = number.left(55);
        typed.replace(5, 1, Shifted(typed[5]));
        QTest::keyClicks(f.Sheet(), typed);
        f.Clock.Advance(61 * kSecond);
        f.Numbers.Tick();
        QCOMPARE(f.Get<TZulLabel>("LabelClock")->Caption(), u"1:01"_qs);
        f.Enter();

        QCOMPARE(f.Get<QLabel>("LabelScore")->text(), u"Очки: 35 из 80   Рекорд: 35 — новый!"_qs);
        QCOMPARE(f.Get<QLabel>("LabelRight")->text(), u"Верно 54 из 80, первая ошибка: 6-я цифра (ряд 1)"_qs);
        QCOMPARE(f.Get<QLabel>("LabelTimes")->text(), u"Запоминание 1:35,3   Воспроизведение 1:01,0"_qs);
        QVERIFY(f.Get<QToolButton>("BtnAgain")->isVisible());
        // The error on red, the digits around it not.
        QVERIFY(f.CellIs(5, QColor(255, 200, 200)));
        QVERIFY(f.CellIs(4, Qt::white));
        QVERIFY(f.CellIs(6, Qt::white));

        QCOMPARE(f.Kept.size(), 1);
        const TNumberAttempt& kept = f.Kept[0];
        QCOMPARE(kept.Number(), number);
        QCOMPARE(kept.Typed(), typed + QString(25, kBlank));
        QCOMPARE(kept.Settings().Digits, 80);
        QCOMPARE(kept.Settings().Grouping, 2);
        QCOMPARE(kept.Settings().LimitMs, 0);
        QCOMPARE(kept.MemorisingMs(), 95300);
        QCOMPARE(kept.RecallMs(), 61 * kSecond);
        QCOMPARE(kept.Result().Score, 35);

        const QList<TNumberRecord> history = ReadNumberHistory(f.LogPath);
        QCOMPARE(history.size(), 1);
        QCOMPARE(history[0].Number, number);
        QCOMPARE(history[0].Typed, kept.Typed());
        QCOMPARE(history[0].Score, 35);
        // The group with the wrong digit comes round in the 00-99 drill.
        const TLogStats stats = ReadLogStats(f.LogPath);
        QCOMPARE(stats.Items.size(), 1);
        QCOMPARE(stats.Items[0].Drill, TLogDrill::Images99);
        QCOMPARE(stats.Items[0].Direction, TLogDirection::NumberToImage);
        QCOMPARE(stats.Items[0].Key, number.mid(4, 2));

        f.Enter();
        QVERIFY(f.InSetUp());
        QCOMPARE(f.Get<QComboBox>("CBDigits")->currentText(), u"80"_qs);
        QVERIFY(f.App.Errors.isEmpty());
    }

    // Binary digits through the window, as the learner opens them from the menu: rows of 30, six digits to
    // an image of the 00-99 table; the first row recalled right scores 30, the second with one wrong digit
    // 15. The attempt is kept as binary digits, apart from the long numbers, and the wrong group comes
    // round as the card of its number.
    void binaryDigitsThroughTheWindow() {
        TAppFixture app{Table(true), Table(false)};
        SetWindowsKeepLog(true);
        TFormMain* form = app.StartSeeded(20261218);
        Ctl<QAction>(form, "iBinary")->trigger();
        QCOMPARE(form->ActivePage(), u"Binary"_qs);
        QWidget* page = Ctl<QWidget>(form, "Binary");
        QCOMPARE(Ctl<TZulLabel>(page, "BinaryLabelNumbers")->Caption(), u"Двоичные цифры"_qs);
        QCOMPARE(Ctl<QComboBox>(page, "BinaryCBGrouping")->currentText(), u"по 6 — образы 00-77"_qs);
        QLineEdit* digits = Ctl<QComboBox>(page, "BinaryCBDigits")->lineEdit();
        TypeOver(digits, u"60"_qs);
        QTest::keyClick(digits, Qt::Key_Return);

        auto* sheet = Ctl<TNumberSheet>(page, "BinarySheetNumbers");
        QString bits;
        while (bits.size() < 60) {
            const QString group = Ctl<TZulLabel>(page, "BinaryLabelGroup")->Caption();
            QCOMPARE(group.size(), 6);
            for (QChar bit : group)
                QVERIFY(bit == u'0' || bit == u'1');
            // F2 shows the number of the six digits and its image.
            if (bits.isEmpty()) {
                QTest::keyClick(sheet, Qt::Key_F2);
                const QString number = ImageNumberOfBits(group);
                QCOMPARE(Ctl<QLabel>(page, "BinaryLabelImage")->text(), number + u" Мак"_qs + number);
            }
            bits += group;
            QTest::keyClick(sheet, Qt::Key_Space);
        }
        QTest::keyClick(sheet, Qt::Key_Return);
        QCOMPARE(Ctl<TZulLabel>(page, "BinaryLabelStep")->Caption(), u"Воспроизведение: 60 цифр"_qs);

        // Only 0 and 1 go into the grid.
        QTest::keyClicks(sheet, u"7"_qs);
        QCOMPARE(sheet->Typed(), QString(60, kBlank));
        QString typed = bits;
        typed[31] = typed[31] == u'0' ? u'1' : u'0';
        QTest::keyClicks(sheet, typed);
        QTest::keyClick(sheet, Qt::Key_Return);
        QCOMPARE(Ctl<QLabel>(page, "BinaryLabelScore")->text(), u"Очки: 45 из 60   Рекорд: 45 — новый!"_qs);
        QCOMPARE(Ctl<QLabel>(page, "BinaryLabelRight")->text(),
                 u"Верно 59 из 60, первая ошибка: 32-я цифра (ряд 2)"_qs);

        const QString logPath = app.Path(kLogFileName.toString());
        const QList<TNumberRecord> kept = ReadNumberHistory(logPath, TSheetDiscipline::Binary);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept[0].Number, bits);
        QCOMPARE(kept[0].Typed, typed);
        QCOMPARE(kept[0].Score, 45);
        QCOMPARE(kept[0].Grouping, 6);
        QVERIFY(ReadNumberHistory(logPath).isEmpty());
        QCOMPARE(ReadNumberBests(logPath, TSheetDiscipline::Binary).size(), 1);
        QVERIFY(ReadNumberBests(logPath).isEmpty());
        const TLogStats stats = ReadLogStats(logPath);
        QCOMPARE(stats.Items.size(), 1);
        QCOMPARE(stats.Items[0].Drill, TLogDrill::Images99);
        QCOMPARE(stats.Items[0].Key, ImageNumberOfBits(bits.mid(30, 6)));
        QCOMPARE(stats.Confusions.size(), 1);
        QCOMPARE(stats.Confusions[0].Given, ImageNumberOfBits(typed.mid(30, 6)));

        // The statistics show the attempt on a tab of its own, not among the long numbers.
        Ctl<QAction>(form, "iStats")->trigger();
        auto* window = Ctl<TStatsWindow>(form, "FormStats");
        QTreeWidget* binaryBests = Ctl<QTreeWidget>(window, "ListBinaryBests");
        QCOMPARE(binaryBests->topLevelItemCount(), 1);
        QCOMPARE(binaryBests->topLevelItem(0)->text(0), u"60 цифр"_qs);
        QCOMPARE(binaryBests->topLevelItem(0)->text(1), u"45"_qs);
        QCOMPARE(Ctl<QTreeWidget>(window, "ListBests")->topLevelItemCount(), 0);
        window->close();

        // The long numbers keep their own set-up.
        Ctl<QAction>(form, "iNumbers")->trigger();
        QCOMPARE(Ctl<QComboBox>(Ctl<QWidget>(form, "Numbers"), "CBDigits")->currentText(), u"40"_qs);
        QVERIFY(app.Errors.isEmpty());
    }

    // Groups of three take the 000-999 table, the pairs that end each row the 00-99 table.
    void imagesOfBothTables() {
        TNumbersFixture f;
        f.Start(u"40"_qs, 3, QString(), true);
        for (int g = 0; g < 14; ++g) {
            const QString group = f.Get<TZulLabel>("LabelGroup")->Caption();
            QCOMPARE(group.size(), g < 12 ? 3 : 2);
            QCOMPARE(f.Get<QLabel>("LabelImage")->text(), (g < 12 ? u"Дом"_qs : u"Мак"_qs) + group);
            QTest::keyClick(f.Sheet(), Qt::Key_Right);
        }
        QTest::keyClick(f.Sheet(), Qt::Key_F2);
        QVERIFY(!f.Get<QLabel>("LabelImage")->isVisible());
        QTest::keyClick(f.Sheet(), Qt::Key_F2);
        QVERIFY(f.Get<QLabel>("LabelImage")->isVisible());
    }

    // 80 digits by 3: each row is twelve triples (groups 0-11, 14-25) and two pairs (12-13, 26-27).
    void highlightMoves_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        using K = QList<int>;
        QTest::newRow("first group at the start") << K{} << 0 << 3;
        QTest::newRow("Right") << K{Qt::Key_Right} << 3 << 3;
        QTest::newRow("Space") << K{Qt::Key_Space, Qt::Key_Space} << 6 << 3;
        QTest::newRow("Left back") << K{Qt::Key_Space, Qt::Key_Space, Qt::Key_Left} << 3 << 3;
        QTest::newRow("Backspace back") << K{Qt::Key_Right, Qt::Key_Backspace} << 0 << 3;
        QTest::newRow("Left at the start stays") << K{Qt::Key_Left} << 0 << 3;
        QTest::newRow("End: the last pair of the row") << K{Qt::Key_End} << 38 << 2;
        QTest::newRow("Right from the last pair: the next row") << K{Qt::Key_End, Qt::Key_Right} << 40 << 3;
        QTest::newRow("Down") << K{Qt::Key_Right, Qt::Key_Down} << 43 << 3;
        QTest::newRow("Down past the last row stays") << K{Qt::Key_Down, Qt::Key_Down} << 40 << 3;
        QTest::newRow("Home") << K{Qt::Key_Down, Qt::Key_Right, Qt::Key_Right, Qt::Key_Home} << 40 << 3;
        QTest::newRow("Up") << K{Qt::Key_Down, Qt::Key_End, Qt::Key_Up} << 38 << 2;
        QTest::newRow("End of the last row stays at the end")
            << K{Qt::Key_Down, Qt::Key_End, Qt::Key_Space} << 78 << 2;
    }
    void highlightMoves() {
        QFETCH(QList<int>, keys);
        QFETCH(int, start);
        QFETCH(int, length);
        TNumbersFixture f;
        f.Start(u"80"_qs, 3);
        for (int key : keys)
            QTest::keyClick(f.Sheet(), Qt::Key(key));
        for (int i = std::max(0, start - 1); i <= std::min(79, start + length); ++i)
            QVERIFY2(f.CellIs(i, kYellow) == (i >= start && i < start + length),
                     qPrintable(QString::number(i)));
        QCOMPARE(f.Get<TZulLabel>("LabelGroup")->Caption().size(), length);
    }

    // A highlight moved to a row below the visible part brings that row into view.
    void highlightScrollsIntoView() {
        TNumbersFixture f;
        f.Start(u"1000"_qs);
        auto* area = f.Get<QScrollArea>("ScrollSheet");
        QCOMPARE(area->verticalScrollBar()->value(), 0);
        for (int i = 0; i < 24; ++i)
            QTest::keyClick(f.Sheet(), Qt::Key_Down);
        QVERIFY(f.CellIs(960, kYellow));
        const QRect cell = f.Sheet()->CellRect(960);
        const QRect shown(f.Sheet()->mapTo(area->viewport(), cell.topLeft()), cell.size());
        QVERIFY(area->viewport()->rect().contains(shown));
        QVERIFY(area->verticalScrollBar()->value() > 0);
    }

    // The grid takes digits anywhere: arrows move, Backspace takes back, Space and Delete leave a blank.
    void recallGridEditing() {
        TNumbersFixture f;
        f.Start(u"40"_qs);
        f.Enter();
        TNumberSheet* sheet = f.Sheet();
        QTest::keyClicks(sheet, u"123"_qs);
        QTest::keyClick(sheet, Qt::Key_Left);
        QTest::keyClick(sheet, Qt::Key_Left);
        QTest::keyClicks(sheet, u"9"_qs);
        QCOMPARE(sheet->Typed().left(4), u"193 "_qs);
        QCOMPARE(sheet->Caret(), 2);
        QTest::keyClick(sheet, Qt::Key_Backspace); // clears the 3 under the caret
        QTest::keyClick(sheet, Qt::Key_Backspace); // empty: the 9 before it
        QCOMPARE(sheet->Typed().left(4), u"1   "_qs);
        QCOMPARE(sheet->Caret(), 1);
        QTest::keyClick(sheet, Qt::Key_Space);
        QTest::keyClicks(sheet, u"7x"_qs);
        QTest::keyClick(sheet, Qt::Key_Down); // no row below
        QTest::keyClick(sheet, Qt::Key_End);
        QTest::keyClicks(sheet, u"56"_qs); // the last cell takes the last digit typed
        QTest::keyClick(sheet, Qt::Key_Home);
        QTest::keyClick(sheet, Qt::Key_Delete);
        QVERIFY(f.CellIs(0, kYellow));
        f.Enter();
        QCOMPARE(f.Kept.size(), 1);
        QCOMPARE(f.Kept[0].Typed(), u"  7"_qs + QString(36, kBlank) + u"6"_qs);
    }

    // The limit ends the memorisation at the tick that finds it run out, and counts as the limit.
    void limitEndsMemorisation() {
        TNumbersFixture f;
        f.Start(u"20"_qs, 2, u"1:30"_qs);
        f.Clock.Advance(89 * kSecond);
        f.Numbers.Tick();
        QCOMPARE(f.Get<TZulLabel>("LabelClock")->Caption(), u"1:29 из 1:30"_qs);
        QCOMPARE(f.Step(), u"Запоминание: 20 цифр"_qs);
        f.Clock.Advance(1500);
        f.Numbers.Tick();
        QCOMPARE(f.Step(), u"Воспроизведение: 20 цифр"_qs);
        QCOMPARE(f.Get<TZulLabel>("LabelClock")->Caption(), u"0:00"_qs);
        // A digit recalled: a recall with nothing typed is no attempt.
        QTest::keyClicks(f.Sheet(), u"1"_qs);
        f.Enter();
        QCOMPARE(f.Kept.size(), 1);
        QCOMPARE(f.Kept[0].MemorisingMs(), 90 * kSecond);
        QCOMPARE(f.Kept[0].Settings().LimitMs, 90 * kSecond);
    }

    // The limit reads in minutes and seconds; a plain number is minutes, and the arrows step by half a
    // minute.
    void limitInMinutesAndSeconds_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("ups");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("shown");
        QTest::newRow("minutes and seconds") << u"2:45"_qs << 0 << 165 << u"2:45"_qs;
        QTest::newRow("minutes alone") << u"5"_qs << 0 << 300 << u"5:00"_qs;
        QTest::newRow("an hour") << u"60:00"_qs << 0 << 3600 << u"60:00"_qs;
        QTest::newRow("half a minute up") << u"1:00"_qs << 1 << 90 << u"1:30"_qs;
        QTest::newRow("no limit") << u"0"_qs << 0 << 0 << u"без ограничения"_qs;
        QTest::newRow("seconds past 59 are not taken") << u"1:75"_qs << 0 << 60 << u"1:00"_qs;
    }
    void limitInMinutesAndSeconds() {
        QFETCH(QString, typed);
        QFETCH(int, ups);
        QFETCH(int, seconds);
        QFETCH(QString, shown);
        TNumbersFixture f;
        auto* spin = f.Get<QSpinBox>("SpinLimit");
        spin->setFocus();
        QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
        TypeText(spin, typed);
        for (int i = 0; i < ups; ++i)
            QTest::keyClick(spin, Qt::Key_Up);
        QTest::keyClick(spin, Qt::Key_Return);
        QCOMPARE(spin->value(), seconds);
        QCOMPARE(spin->text(), shown);
        QCOMPARE(f.Step(), u"Запоминание: 40 цифр"_qs);
    }

    // One Enter starts the next attempt, whatever ended the last one: the keys go to the field that has the
    // keyboard, as a learner's do.
    void oneEnterStartsAgain_data() {
        QTest::addColumn<QString>("ending");
        QTest::newRow("Enter on the result") << u"enter"_qs;
        QTest::newRow("«Ещё раз»") << u"again"_qs;
        QTest::newRow("Esc while memorising") << u"escape"_qs;
    }
    void oneEnterStartsAgain() {
        QFETCH(QString, ending);
        TNumbersFixture f;
        f.Page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.Page));
        const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
        press(Qt::Key_Return);
        QCOMPARE(f.Step(), u"Запоминание: 40 цифр"_qs);
        if (ending == u"escape") {
            press(Qt::Key_Escape);
        } else {
            press(Qt::Key_Return);
            TypeText(QApplication::focusWidget(), u"1"_qs);
            press(Qt::Key_Return);
            QVERIFY(f.Get<QToolButton>("BtnAgain")->isVisible());
            if (ending == u"enter")
                press(Qt::Key_Return);
            else
                QTest::mouseClick(f.Get<QToolButton>("BtnAgain"), Qt::LeftButton);
        }
        QVERIFY(f.InSetUp());
        press(Qt::Key_Return);
        QVERIFY(!f.InSetUp());
        QCOMPARE(f.Step(), u"Запоминание: 40 цифр"_qs);
    }

    // Attempts at 20 digits, each recalled whole with so many digits wrong, one after the other; the record
    // line of the last one.
    void recordLine_data() {
        QTest::addColumn<QList<int>>("errors");
        QTest::addColumn<bool>("log");
        QTest::addColumn<bool>("failing");
        QTest::addColumn<QString>("score");
        using E = QList<int>;
        QTest::newRow("the first attempt of its length")
            << E{0} << true << false << u"Очки: 20 из 20   Рекорд: 20 — новый!"_qs;
        QTest::newRow("better than before")
            << E{1, 0} << true << false << u"Очки: 20 из 20   Рекорд: 20 — новый!"_qs;
        QTest::newRow("as good as before, no quicker")
            << E{0, 0} << true << false << u"Очки: 20 из 20   Рекорд: 20"_qs;
        QTest::newRow("worse than before") << E{0, 1} << true << false << u"Очки: 10 из 20   Рекорд: 20"_qs;
        QTest::newRow("nothing to boast of") << E{2} << true << false << u"Очки: 0 из 20   Рекорд: 0"_qs;
        QTest::newRow("attempts not kept") << E{0} << false << false << u"Очки: 20 из 20"_qs;
        QTest::newRow("keeping fails") << E{0} << true << true << u"Очки: 20 из 20"_qs;
    }
    void recordLine() {
        QFETCH(QList<int>, errors);
        QFETCH(bool, log);
        QFETCH(bool, failing);
        QFETCH(QString, score);
        TNumbersFixture f;
        if (!log) f.LogPath.clear();
        f.Failing = failing;
        for (int i = 0; i < errors.size(); ++i) {
            if (i > 0) f.Enter();
            f.Start(u"20"_qs);
            QString typed = f.ReadGroups(20);
            for (int e = 0; e < errors[i]; ++e)
                typed.replace(e * 10, 1, Shifted(typed[e * 10]));
            f.Enter();
            QTest::keyClicks(f.Sheet(), typed);
            f.Enter();
        }
        QCOMPARE(f.Get<QLabel>("LabelScore")->text(), score);
        QCOMPARE(f.App.Errors, failing ? QStringList{u"Журнал недоступен."_qs} : QStringList());
    }

    void setUpTakesDigitsInRange_data() {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("step");
        QTest::newRow("none") << QString() << QString();
        QTest::newRow("zero") << u"0"_qs << QString();
        QTest::newRow("one") << u"1"_qs << u"Запоминание: 1 цифра"_qs;
        QTest::newRow("twenty-two") << u"22"_qs << u"Запоминание: 22 цифры"_qs;
        QTest::newRow("an hour's discipline") << u"2000"_qs << u"Запоминание: 2000 цифр"_qs;
        QTest::newRow("the longest") << u"5000"_qs << u"Запоминание: 5000 цифр"_qs;
        QTest::newRow("one more than the longest") << u"5001"_qs << QString();
        QTest::newRow("far more") << u"123456"_qs << QString();
    }
    // A length out of range is refused with the range beside the field, which goes once the length is
    // typed again.
    void setUpTakesDigitsInRange() {
        QFETCH(QString, digits);
        QFETCH(QString, step);
        TNumbersFixture f;
        f.Start(digits);
        QCOMPARE(f.InSetUp(), step.isEmpty());
        auto* note = f.Get<QLabel>("LabelDigitsLimit");
        if (!step.isEmpty()) {
            QCOMPARE(f.Step(), step);
            return;
        }
        QCOMPARE(note->text(), u"от 1 до 5000"_qs);
        QVERIFY(note->isVisible());
        TypeText(f.Get<QComboBox>("CBDigits")->lineEdit(), u"0"_qs);
        QCOMPARE(note->text(), QString());
    }

    // Enter held down runs through set-up, memorising and recall with nothing typed: that is no attempt,
    // and neither the history nor the drills hear of it. The page comes back to its set-up all the same.
    void enterHeldDownKeepsNoAttempt() {
        TNumbersFixture f;
        f.Start(u"20"_qs);
        QCOMPARE(f.Step(), u"Запоминание: 20 цифр"_qs);
        f.Enter();
        QCOMPARE(f.Step(), u"Воспроизведение: 20 цифр"_qs);
        f.Enter();
        QVERIFY(f.Kept.isEmpty());
        QVERIFY(ReadNumberHistory(f.LogPath).isEmpty());
        QVERIFY(ReadLogStats(f.LogPath).Items.isEmpty());
        f.Enter();
        QVERIFY(f.InSetUp());
        QVERIFY(f.App.Errors.isEmpty());
    }

    // Esc, or leaving the page, gives the attempt up; nothing is kept.
    void givingUpKeepsNothing() {
        TNumbersFixture f;
        f.Start(u"20"_qs);
        QTest::keyClick(f.Sheet(), Qt::Key_Escape);
        QVERIFY(f.InSetUp());
        f.Start(u"20"_qs);
        f.Enter();
        QTest::keyClicks(f.Sheet(), u"12"_qs);
        f.Page.hide();
        f.Page.show();
        QVERIFY(f.InSetUp());
        QVERIFY(f.Kept.isEmpty());
    }
};

QTEST_MAIN(TestNumbersPage)
#include "tst_numberspage.moc"
