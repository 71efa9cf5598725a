// The practice modes through the real drill pages, on a clock of the test's own and the seeded generator:
// which items come and in what order, what the line beside the mode says, the sprint's countdown, end
// and record. Answers are typed as a learner types them; earlier practice is put into the answer log
// before the program starts.
#include "AnsiText.h"
#include "AppFixture.h"
#include "Colors.h"
#include "Controls.h"
#include "Days.h"
#include "ImageDrill.h"
#include "PracticeBar.h"
#include "UnitTT.h"
#include "ZulLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr qint64 kNoon = 1781870400000; // 2026-06-19 12:00 UTC

enum TMode { Uniform, Review, Slow, Confusions, Sprint };

struct TPractice {
    // The clock outlives the program: the question on screen when the window goes is ended on it.
    TFakeClock Clock{1000};
    TAppFixture App;
    TFormMain* Form = nullptr;

    // Answers of earlier days, put into the log before the program opens it.
    explicit TPractice(const QList<TAnswer>& earlier = {}) {
        Clock.SetWall(kNoon);
        SetAppClock(&Clock);
        SetWindowsKeepLog(true);
        if (!earlier.isEmpty()) {
            TAnswerLog log;
            log.Open(App.Dir.path());
            for (const TAnswer& a : earlier)
                log.Append(a);
            log.Close();
        }
        Form = App.Start();
        AppRandom().Seed(1917);
    }

    // The number–image drill of 00–99 on the lines lo..hi, numbers only, in `mode`.
    void OpenImages(int lo, int hi, TMode mode) {
        Ctl<QAction>(Form, "i99")->trigger();
        Ctl<QCheckBox>(Form, "CBNumber")->setChecked(true);
        Ctl<QLineEdit>(Form, "EditInterval")
            ->setText(QStringLiteral("от %1 до %2").arg(lo, 2, 10, QChar(u'0')).arg(hi, 2, 10, QChar(u'0')));
        Mode()->setCurrentIndex(mode);
    }
    QComboBox* Mode() const { return Ctl<QComboBox>(Form, "CBMode99"); }
    QString Question() const { return Ctl<TZulLabel>(Form, "LabelQuest99")->Caption(); }
    QString Status() const {
        auto* label = Ctl<QLabel>(Form, "LabelMode99");
        return label->isVisible() ? label->text() : QString();
    }
    QLineEdit* AnswerBox() const { return Ctl<QLineEdit>(Form, "EditAnswer99"); }

    // Thinks `thinkMs`, then types the right answer (or looks it up with F2 first).
    void AnswerRight(qint64 thinkMs = 800, bool lookUp = false) {
        Clock.Advance(thinkMs);
        if (lookUp) QTest::keyClick(AnswerBox(), Qt::Key_F2);
        TypeText(AnswerBox(), Ctl<QLabel>(Form, "LabelAnswer99")->text());
    }
    // The questions in the order they come, each answered right after `thinkMs`.
    QStringList Asked(int count, qint64 thinkMs = 800) {
        QStringList asked;
        for (int i = 0; i < count && !Question().isEmpty(); ++i) {
            asked << Question();
            AnswerRight(thinkMs);
        }
        return asked;
    }
};

TAnswer Earlier(const QString& key, qint64 at, qint64 think, const QStringList& confusions = {}) {
    TAnswer a;
    a.Drill = TLogDrill::Images99;
    a.Direction = TLogDirection::NumberToImage;
    a.Key = key;
    a.ShownAtMs = at;
    a.MsToFirstKey = think;
    a.MsToRight = think + 700;
    a.Confusions = confusions;
    return a;
}

} // namespace

class TestPracticeModes : public QObject {
    Q_OBJECT
private slots:
    // Nothing changes for a learner who never picks a mode: the questions are the drill's own draw.
    void defaultModeIsTheDrillsOwnDraw() {
        TPractice p;
        Ctl<QAction>(p.Form, "i999")->trigger();
        QCOMPARE(Ctl<QComboBox>(p.Form, "CBMode99")->currentText(), u"Все вопросы"_qs);
        AppRandom().Seed(77);
        Ctl<QToolButton>(p.Form, "BtnReload99")->click();
        TTextLines table999;
        LoadImageTableFile(table999, p.App.Dir.path(), false);
        TRandom same;
        same.Seed(77);
        for (int i = 0; i < 12; ++i) {
            const TImageQuestion q = MakeImageQuestion(table999, {0, 999}, false, false, false, same);
            QCOMPARE(p.Question(), q.Question);
            p.AnswerRight();
        }
        QVERIFY(p.Status().isEmpty());
        QVERIFY(p.App.Errors.isEmpty());
    }

    // New cards in the interval's order; one looked up comes round again after the rest; then the day
    // is done. The next day the cards are due, the most overdue first.
    void reviewAsksDueCardsThenNewOnes() {
        TPractice p;
        p.OpenImages(0, 4, Review);
        QCOMPARE(p.Status(), u"Повторить: 0 · новых: 5"_qs);
        QStringList asked{p.Question()};
        p.AnswerRight();
        asked << p.Question();
        p.AnswerRight(800, true); // 01: the answer was looked up
        asked += p.Asked(10);
        QCOMPARE(asked, (QStringList{u"00"_qs, u"01"_qs, u"02"_qs, u"03"_qs, u"04"_qs, u"01"_qs}));
        QCOMPARE(p.Question(), QString());
        QVERIFY2(p.Status().startsWith(u"Всё повторено. Дальше: 20.06"_qs), qPrintable(p.Status()));

        p.Clock.Advance(kDayMs);
        Ctl<QToolButton>(p.Form, "BtnReload99")->click();
        QCOMPARE(p.Status(), u"Повторить: 5 · новых: 0"_qs);
        // 01 fell due a minute after it was forgotten, the others ten minutes after they were learnt.
        QCOMPARE(p.Asked(10), (QStringList{u"01"_qs, u"00"_qs, u"02"_qs, u"03"_qs, u"04"_qs}));
        QVERIFY(p.App.Errors.isEmpty() && p.App.Messages.isEmpty());
    }

    // An image of thirty letters revealed with F2 on the bottom line of the page: the mode's line and its
    // target stay readable beside it, and the answer is drawn whole.
    void revealedLongImageLeavesTheModeLineReadable_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("Повторение: the line alone") << int(Review);
        QTest::newRow("Медленные: the line and the target") << int(Slow);
    }
    void revealedLongImageLeavesTheModeLineReadable() {
        QFETCH(int, mode);
        const QString image = u"ДлинныйОбразИзТридцатиБуквЦель"_qs;
        TPractice p({Earlier(u"00"_qs, kNoon - kDayMs, 4000)});
        p.App.Write("99.txt", Cp(u"00\t"_qs + image + u"\r\n01\tМеЧ\r\n"_qs));
        p.OpenImages(0, 0, TMode(mode));
        QCOMPARE(p.Question(), u"00"_qs);
        QVERIFY(!p.Status().isEmpty());
        QTest::keyClick(p.AnswerBox(), Qt::Key_F2);
        auto* answer = Ctl<QLabel>(p.Form, "LabelAnswer99");
        QVERIFY(answer->isVisible());
        QCOMPARE(answer->text(), image);

        QWidget* page = Ctl<QWidget>(p.Form, "Test99");
        const QImage picture = page->grab().toImage();
        const auto count = [&picture](const QRect& rect, const QColor& color) {
            int n = 0;
            for (int y = rect.top(); y <= rect.bottom(); ++y)
                for (int x = rect.left(); x <= rect.right(); ++x)
                    if (picture.pixelColor(x, y) == color) ++n;
            return n;
        };
        const QColor red = ToQColor(clRed), navy = ToQColor(clNavy);
        QList<QWidget*> beside{Ctl<QLabel>(p.Form, "LabelMode99")};
        if (mode == Slow) beside << Ctl<QDoubleSpinBox>(p.Form, "SpinTarget99");
        for (QWidget* w : beside) {
            QVERIFY(w->isVisible());
            QCOMPARE(count(w->geometry(), red), 0);
        }
        QVERIFY(count(beside.first()->geometry(), navy) > 0);
        // The last letters of the answer are on the page, not under another control.
        QRect tail = answer->geometry();
        tail.setLeft(tail.right() - 20);
        QVERIFY(count(tail, red) > 0);
    }

    // The items slower than the target come, slowest first, until quick answers bring each one's median
    // under it.
    void slowItemsComeUntilTheyAreQuick() {
        const qint64 before = kNoon - kDayMs;
        TPractice p({Earlier(u"00"_qs, before, 600), Earlier(u"01"_qs, before + 1000, 3000),
                     Earlier(u"02"_qs, before + 2000, 4000), Earlier(u"03"_qs, before + 3000, 1900),
                     Earlier(u"20"_qs, before + 4000, 9000)});
        p.OpenImages(0, 9, Slow);
        QVERIFY(Ctl<QDoubleSpinBox>(p.Form, "SpinTarget99")->isVisible());
        QCOMPARE(p.Status(), u"Медленных: 2"_qs);
        QCOMPARE(p.Asked(10, 500), (QStringList{u"02"_qs, u"01"_qs, u"02"_qs}));
        QCOMPARE(p.Question(), QString());
        // Nothing to answer: the box takes no typing, and the line says what to do.
        QCOMPARE(p.Status(), u"Все быстрее 2 с. Цель строже — ещё вопросы"_qs);
        QVERIFY(p.AnswerBox()->isReadOnly());
        // A stricter target finds 03 (1900) and 01 (3000 and 500: a median of 1750) slow again.
        Ctl<QDoubleSpinBox>(p.Form, "SpinTarget99")->setValue(1.5);
        QCOMPARE(p.Status(), u"Медленных: 2"_qs);
        QCOMPARE(p.Question(), u"03"_qs);
        QVERIFY(!p.AnswerBox()->isReadOnly());
        // Another mode asks again in any case.
        p.Mode()->setCurrentIndex(Uniform);
        QVERIFY(!p.AnswerBox()->isReadOnly());
    }

    // The most frequent confusion first: the item, then the one whose image was given for it, in turn.
    void confusionsAreAskedInPairs() {
        TTextLines table;
        table.LoadFromBytes(TAppFixture::DefaultTable(true));
        const auto image = [&](int line) { return AnsiLowerCase(SplitTrimmed(table.Get(line), u'\t').Tail); };
        const qint64 before = kNoon - kDayMs;
        const QString image7 = image(7), image6 = image(6);
        QList<TAnswer> earlier;
        for (int i = 0; i < 3; ++i)
            earlier << Earlier(u"03"_qs, before + i * 1000, 900, {image7});
        earlier << Earlier(u"05"_qs, before + 5000, 900, {image6});
        TPractice p(earlier);
        p.OpenImages(0, 9, Confusions);
        QCOMPARE(p.Status(), u"Пар: 2"_qs);
        QCOMPARE(p.Asked(6), (QStringList{u"03"_qs, u"07"_qs, u"05"_qs, u"06"_qs, u"03"_qs, u"07"_qs}));
        // The round follows the interval: one that holds only the second pair asks that one; one without
        // either has none to ask.
        Ctl<QLineEdit>(p.Form, "EditInterval")->setText(u"от 04 до 09"_qs);
        Ctl<QToolButton>(p.Form, "BtnReload99")->click();
        QCOMPARE(p.Status(), u"Пар: 1"_qs);
        QCOMPARE(p.Asked(3), (QStringList{u"05"_qs, u"06"_qs, u"05"_qs}));
        Ctl<QLineEdit>(p.Form, "EditInterval")->setText(u"от 10 до 19"_qs);
        Ctl<QToolButton>(p.Form, "BtnReload99")->click();
        QCOMPARE(p.Question(), QString());
        QCOMPARE(p.Status(), u"Путаницы в интервале нет"_qs);
    }

    // A minute counted down on the page; at its end the result and the record, kept in the log; Enter
    // starts the next round, which has the first one's record to beat.
    void sprintCountsDownAndKeepsTheRecord() {
        TPractice p;
        p.OpenImages(0, 99, Sprint);
        QCOMPARE(p.Status(), u"Спринт 1:00 · верно 0"_qs);
        for (int i = 0; i < 5; ++i)
            p.AnswerRight(2000);
        QTRY_COMPARE(p.Status(), u"Спринт 0:50 · верно 5"_qs);
        p.Clock.Advance(50000);
        QTRY_COMPARE(p.App.Messages.size(), 1);
        QCOMPARE(
            p.App.Messages[0],
            u"Спринт окончен.\nВерно: 5 из 6, 5,0 в минуту.\nЭто новый рекорд для 00–99, от 00 до 99!"_qs);
        QCOMPARE(p.Question(), QString());
        QVERIFY(p.AnswerBox()->isReadOnly());
        QCOMPARE(p.Status(), u"Верно 5 · рекорд 5 · Enter — ещё"_qs);

        QTest::keyClick(p.AnswerBox(), Qt::Key_Return);
        QVERIFY(!p.AnswerBox()->isReadOnly());
        QVERIFY(!p.Question().isEmpty());
        for (int i = 0; i < 3; ++i)
            p.AnswerRight(3000);
        p.Clock.Advance(60000);
        QTRY_COMPARE(p.App.Messages.size(), 2);
        QVERIFY2(
            p.App.Messages[1].startsWith(u"Спринт окончен.\nВерно: 3 из 4, 3,0 в минуту.\n"
                                         u"Рекорд для 00–99, от 00 до 99: 5 (5,0 в минуту), 19.06.2026."_qs),
            qPrintable(p.App.Messages[1]));
        QCOMPARE(p.Status(), u"Верно 3 · рекорд 5 · Enter — ещё"_qs);
        QVERIFY(p.App.Errors.isEmpty());
    }

    // A minute without a right answer is no record: nothing is announced, and the first round with a
    // right answer is the record, not one to beat the empty round.
    void sprintWithoutARightAnswerIsNoRecord() {
        TPractice p;
        p.OpenImages(0, 99, Sprint);
        auto* ticker = Ctl<QTimer>(p.Form, "TimerSprint99");
        p.Clock.Advance(60000);
        QVERIFY(QMetaObject::invokeMethod(ticker, "timeout"));
        QCOMPARE(p.App.Messages, (QStringList{u"Спринт окончен.\nВерно: 0 из 1, 0,0 в минуту."_qs}));
        QCOMPARE(p.Status(), u"Верно 0 · Enter — ещё"_qs);

        QTest::keyClick(p.AnswerBox(), Qt::Key_Return);
        p.AnswerRight(2000);
        p.Clock.Advance(58000);
        QVERIFY(QMetaObject::invokeMethod(ticker, "timeout"));
        QCOMPARE(p.App.Messages.size(), 2);
        QCOMPARE(
            p.App.Messages[1],
            u"Спринт окончен.\nВерно: 1 из 2, 1,0 в минуту.\nЭто новый рекорд для 00–99, от 00 до 99!"_qs);
        QCOMPARE(p.Status(), u"Верно 1 · рекорд 1 · Enter — ещё"_qs);
        QVERIFY(p.App.Errors.isEmpty());
    }

    // Leaving the page ends a sprint without a result; the letters page has modes of its own.
    void leavingEndsTheSprintAndLettersReviewInOrder() {
        TPractice p;
        p.OpenImages(0, 99, Sprint);
        auto* ticker = Ctl<QTimer>(p.Form, "TimerSprint99");
        QVERIFY(ticker->isActive());
        p.AnswerRight();
        Ctl<QAction>(p.Form, "iSimple")->trigger();

        // The drill's own numbers are answered until it shows a letter; that letter, on screen when the
        // mode is chosen, was only glanced at: no card to come back to.
        for (int i = 0; i < 20 && !AsksLetters(Ctl<TZulLabel>(p.Form, "LabelIn")->Caption()); ++i) {
            QString typed;
            for (const QChar c : Ctl<TZulLabel>(p.Form, "LabelIn")->Caption())
                typed += DefaultCodePairs()[c.digitValue()];
            TypeText(Ctl<QLineEdit>(p.Form, "EditOut"), typed);
        }
        QVERIFY(AsksLetters(Ctl<TZulLabel>(p.Form, "LabelIn")->Caption()));
        Ctl<QComboBox>(p.Form, "CBModeSimple")->setCurrentIndex(Review);
        QCOMPARE(Ctl<QLabel>(p.Form, "LabelModeSimple")->text(), u"Повторить: 0 · новых: 20"_qs);
        QStringList letters;
        for (int i = 0; i < 4; ++i) {
            const QString q = Ctl<TZulLabel>(p.Form, "LabelIn")->Caption();
            letters << q;
            for (int d = 0; d < 10; ++d)
                if (DefaultCodePairs()[d].contains(q))
                    TypeText(Ctl<QLineEdit>(p.Form, "EditOut"), QString::number(d));
        }
        QCOMPARE(p.App.Errors, QStringList());
        QCOMPARE(letters, (QStringList{u"Н"_qs, u"М"_qs, u"Г"_qs, u"Ж"_qs}));
        QCOMPARE(Ctl<QLabel>(p.Form, "LabelModeSimple")->text(), u"Повторить: 0 · новых: 16"_qs);
        // The sprint left behind never ends with a result: its countdown has stopped, and a tick late
        // on the way after the minute is over ends nothing either.
        QVERIFY(!ticker->isActive());
        p.Clock.Advance(70000);
        QVERIFY(QMetaObject::invokeMethod(ticker, "timeout"));
        QVERIFY(p.App.Messages.isEmpty());
    }
};

QTEST_MAIN(TestPracticeModes)
#include "tst_practicemodes.moc"
