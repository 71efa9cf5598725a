// The message window: which buttons each mode shows, what Enter and Escape choose, the flags the caller
// reads, and one run through the real modal loop.
#include "UnitMess.h"

#include <QLabel>
#include <QScopeGuard>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>

#include <memory>

// Several tests set a responder, a function that Ask and ShowInfo call with the form, so that the
// message can be examined or answered before the call returns. The last test goes without one and
// runs the real modal loop. The responder is static, not tied to one form, so it has to be cleared
// after use or it would also act on messages of later tests.
class TestFormAlarm : public QObject {
    Q_OBJECT
    struct TPressed {
        bool Confirmed, Cancelled;
    };

    // Shows the message through the seam and answers it with one key, as the user would.
    static TPressed Answer(bool question, int key, TFormAlarm& form) {
        TFormAlarm::SetResponder([key](TFormAlarm& f) { f.MemoOutKeyDown(key); });
        question ? form.Ask("q") : form.ShowInfo("i");
        TFormAlarm::SetResponder({});
        return {form.FConfirmed, form.FCancelled};
    }

private slots:
    void keys_data() {
        QTest::addColumn<bool>("question");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("Ask, Enter = Да") << true << int(Qt::Key_Return) << true << false;
        QTest::newRow("Ask, keypad Enter = Да") << true << int(Qt::Key_Enter) << true << false;
        // Escape on a question means No and leaves both flags false; FCancelled belongs to the
        // Cancel button. With ShowInfo the same key confirms, since ОК is the only button shown
        // there.
        QTest::newRow("Ask, Escape = Нет") << true << int(Qt::Key_Escape) << false << false;
        QTest::newRow("Ask, other key") << true << int(Qt::Key_Space) << false << false;
        QTest::newRow("ShowInfo, Enter = ОК") << false << int(Qt::Key_Return) << true << false;
        QTest::newRow("ShowInfo, Escape = ОК") << false << int(Qt::Key_Escape) << true << false;
    }
    void keys() {
        QFETCH(bool, question);
        QFETCH(int, key);
        QFETCH(bool, confirmed);
        QFETCH(bool, cancelled);
        TFormAlarm form;
        // Stale flags from an earlier answer must not leak into this one.
        form.FConfirmed = !confirmed;
        // No row expects a cancelled answer, so true is wrong for each of them, just as FConfirmed
        // starts as the opposite of what is expected. A flag that was not set anew would show.
        form.FCancelled = true;
        const TPressed got = Answer(question, key, form);
        QCOMPARE(got.Confirmed, confirmed);
        QCOMPARE(got.Cancelled, cancelled);
    }

    void modesShowTheirOwnIconAndButtons() {
        TFormAlarm form;
        TFormAlarm::SetResponder([](TFormAlarm& f) {
            // isVisibleTo asks whether the child would show if the form did, so the check does not
            // need the form on screen. A failed QVERIFY leaves only this function, but the test is
            // still marked as failed.
            QVERIFY(f.ImageQuest->isVisibleTo(&f));
            QVERIFY(!f.ImageAlarm->isVisibleTo(&f) && !f.ImageAlert->isVisibleTo(&f));
            QVERIFY(f.BtnYes->isVisibleTo(&f) && f.BtnNO->isVisibleTo(&f));
            QVERIFY(!f.BtnOK->isVisibleTo(&f) && !f.BtnCancel->isVisibleTo(&f));
            QCOMPARE(f.MemoOut->palette().color(QPalette::Text), QColor(0, 0, 128));
        });
        form.Ask(QStringLiteral("Удалить запись?"));
        TFormAlarm::SetResponder([](TFormAlarm& f) {
            QVERIFY(f.ImageAlarm->isVisibleTo(&f));
            QVERIFY(!f.ImageQuest->isVisibleTo(&f) && !f.ImageAlert->isVisibleTo(&f));
            QVERIFY(f.BtnOK->isVisibleTo(&f));
            QVERIFY(!f.BtnYes->isVisibleTo(&f) && !f.BtnNO->isVisibleTo(&f) && !f.BtnCancel->isVisibleTo(&f));
            QCOMPARE(f.MemoOut->palette().color(QPalette::Text), QColor(128, 0, 0));
        });
        form.ShowInfo(QStringLiteral("Не заполнены локи!"));
        TFormAlarm::SetResponder({});
    }

    void secondMessageShowsOnlyItsOwnText() {
        TFormAlarm form;
        QStringList seen;
        // seen is captured by reference, so the responder has to be cleared before seen goes out
        // of scope.
        TFormAlarm::SetResponder([&seen](TFormAlarm& f) { seen << f.Text(); });
        form.ShowInfo(QStringLiteral("первое"));
        form.Ask(QStringLiteral("второе"));
        TFormAlarm::SetResponder({});
        QCOMPARE(seen, (QStringList{QStringLiteral("первое"), QStringLiteral("второе")}));
    }

    void buttonsSetTheFlags_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("Да") << "BtnYes" << true << false;
        QTest::newRow("Нет") << "BtnNO" << false << false;
        QTest::newRow("ОК") << "BtnOK" << true << false;
        QTest::newRow("Отмена") << "BtnCancel" << false << true;
    }
    void buttonsSetTheFlags() {
        QFETCH(QString, button);
        QFETCH(bool, confirmed);
        QFETCH(bool, cancelled);
        TFormAlarm form;
        // BtnOKClick serves all four buttons and learns from its argument which one was clicked,
        // so the form need not be shown. findChild goes by object name, so the names in the rows
        // must match those of the buttons.
        form.BtnOKClick(form.findChild<QToolButton*>(button));
        QCOMPARE(form.FConfirmed, confirmed);
        QCOMPARE(form.FCancelled, cancelled);
    }

    void windowIsBorderlessOnTopAndFixed() {
        TFormAlarm form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Information"));
        QVERIFY(form.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(form.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(form.size(), QSize(341, 111));
        // With NoFocus neither Tab nor a click moves the keyboard focus to a button, so a later
        // Space or Enter does not press it.
        for (QToolButton* b : {form.BtnYes, form.BtnNO, form.BtnOK, form.BtnCancel})
            QCOMPARE(b->focusPolicy(), Qt::NoFocus);
    }

    // Every message is read whole: a longer one makes the window taller, with the buttons below the text
    // and inside the window; one that fits keeps the window's own size and places.
    void wholeMessageIsShown_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ownSize");
        const QString folder =
            QStringLiteral("/home/ученик/Документы/Мнемотехника/Таблицы образов/запасные/");
        QTest::newRow("short") << QStringLiteral("Текущий список пуст!") << true;
        QTest::newRow("disk full") << QStringLiteral(
                                          "Не удалось записать файл «%1999.txt»: На устройстве не осталось "
                                          "свободного места. Таблица не записана.")
                                          .arg(folder + folder)
                                   << false;
        // Four hundred letters without a blank leave no gap to wrap at, so the line has to be
        // broken inside the word to fit the width.
        QTest::newRow("path without blanks")
            << QStringLiteral("Не удалось открыть файл «%1»: Нет такого файла").arg(QString(400, u'ж'))
            << false;
        // The last of the twelve line breaks leaves an empty line at the end, which Text() must
        // return as well.
        QTest::newRow("many lines") << QStringLiteral("одна строка\n").repeated(12) << false;
    }
    void wholeMessageIsShown() {
        QFETCH(QString, text);
        QFETCH(bool, ownSize);
        TFormAlarm form;
        TFormAlarm::SetResponder([&](TFormAlarm& f) {
            QCOMPARE(f.Text(), text);
            // Laid out anew at the text's width, as the window shows it.
            const std::unique_ptr<QTextDocument> laid(f.MemoOut->document()->clone());
            // The width is set on a clone, so the form's own document is left as it was.
            laid->setTextWidth(f.MemoOut->width());
            QVERIFY2(laid->size().height() <= f.MemoOut->height(),
                     qPrintable(QString::number(laid->size().height())));
            // idealWidth is the width the wrapped text really takes: a path that was not broken
            // would stick out here even though the text width is set.
            QVERIFY(laid->idealWidth() <= f.MemoOut->width());
            QCOMPARE(f.width(), 341);
            QVERIFY(f.BtnOK->y() >= f.MemoOut->geometry().bottom());
            QVERIFY(f.rect().contains(f.BtnOK->geometry()));
            QCOMPARE(f.findChild<QWidget*>("Shape")->geometry(), f.rect());
            if (ownSize) {
                QCOMPARE(f.size(), QSize(341, 111));
                // The text ends 8 pixels from the right edge, at 44 + 289 = 333 of 341, and ОК is
                // centred below it: 133 + 75 + 133 = 341.
                QCOMPARE(f.MemoOut->geometry(), QRect(44, 8, 289, 69));
                QCOMPARE(f.BtnOK->geometry(), QRect(133, 81, 75, 22));
            } else {
                QVERIFY(f.height() > 111);
            }
        });
        form.ShowInfo(text);
        // The next short message has the window's own size again.
        TFormAlarm::SetResponder([](TFormAlarm& f) {
            QCOMPARE(f.size(), QSize(341, 111));
            QCOMPARE(f.BtnYes->geometry(), QRect(44, 81, 75, 22));
        });
        form.Ask(QStringLiteral("Удалить запись?"));
        TFormAlarm::SetResponder({});
    }

    // A file name is not broken at its hyphens: no line of the window ends inside «…» with a hyphen.
    void fileNamesBreakNotAtTheirHyphens() {
        const QString text = QStringLiteral(
            "Файл журнала ответов «velmo-log.sqlite» повреждён; он оставлен как есть. Ответы теперь "
            "записываются в новый журнал «velmo-log-2.sqlite».");
        TFormAlarm form;
        QStringList lines;
        TFormAlarm::SetResponder([&](TFormAlarm& f) {
            // Whatever keeps a file name together must not show in the text handed back.
            QCOMPARE(f.Text(), text);
            const std::unique_ptr<QTextDocument> laid(f.MemoOut->document()->clone());
            laid->setTextWidth(f.MemoOut->width());
            // Asking for its size lays the document out.
            QVERIFY(laid->size().height() > 0);
            // Wrapped lines exist only in the layout, not in the text, so the layout of each block
            // is walked. textStart counts from the start of the block, and trimmed drops the blank
            // left at a wrap.
            for (QTextBlock block = laid->begin(); block.isValid(); block = block.next())
                for (int i = 0; i < block.layout()->lineCount(); ++i) {
                    const QTextLine line = block.layout()->lineAt(i);
                    lines << block.text().mid(line.textStart(), line.textLength()).trimmed();
                }
        });
        form.ShowInfo(text);
        TFormAlarm::SetResponder({});
        // Keeps the loop below from passing for nothing: had the responder not run or the text not
        // wrapped, there would be no line break to judge.
        QVERIFY2(lines.size() > 2, qPrintable(lines.join(u'|')));
        for (const QString& line : lines)
            QVERIFY2(!line.endsWith(u'-'), qPrintable(lines.join(u'|')));
    }

    void realModalLoopAnswersEnterAndEscape() {
        TFormAlarm form;
        // If a check fails, the guard still closes the window so the test cannot hang.
        const auto press = [&form](int key) {
            // Ask and ShowInfo block until the form closes, so the key press is queued beforehand
            // and the timer fires inside the modal loop. That is why press has to come before them
            // below.
            QTimer::singleShot(0, &form, [&form, key] {
                // A failed QTRY_VERIFY returns from this function, and the guard runs on that path
                // too. After a key that closed the form it does nothing.
                const auto close = qScopeGuard([&form] {
                    if (form.isVisible()) form.reject();
                });
                QTRY_VERIFY(form.isVisible());
                QTest::keyClick(&form, Qt::Key(key));
            });
        };
        press(Qt::Key_Escape);
        form.Ask(QStringLiteral("Удалить список: Работа?"));
        QVERIFY(!form.isVisible());
        QVERIFY(!form.FConfirmed);
        QVERIFY(!form.FCancelled);
        press(Qt::Key_Return);
        form.ShowInfo(QStringLiteral("Текущий список пуст!"));
        QVERIFY(form.FConfirmed);
        QVERIFY(form.isModal());
    }
};

QTEST_MAIN(TestFormAlarm)
#include "tst_formalarm.moc"
