// The list-name dialog through its real modal loop: its face once shown, Enter and Escape ignored, and
// what each button does with the main window's answer.
#include "UnitLst.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

class TestFormLst : public QObject {
    Q_OBJECT

    // Runs the dialog modally and lets `act` work on it once it is on screen.
    template <class F> static int Run(TFormLst& form, F act) {
        QTimer::singleShot(0, &form, [&form, act] {
            // A failed check returns early; the dialog is closed all the same, so the loop never waits.
            const auto close = qScopeGuard([&form] {
                if (form.isVisible()) QTimer::singleShot(0, &form, [&form] { form.done(-1); });
            });
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            act(form);
        });
        return form.exec();
    }

private slots:
    void faceAndSizeOnceShown() {
        TFormLst form;
        QFont face;
        Run(form, [&face](TFormLst& f) {
            face = f.EditName->font();
            f.BtnClose->click();
        });
        QCOMPARE(face.family(), QStringLiteral("Courier New"));
        QCOMPARE(face.pixelSize(), 12);
        QCOMPARE(form.Label1->font(), face);
        QCOMPARE(form.size(), QSize(285, 96));
        QVERIFY(form.windowTitle().isEmpty());
        // The caption fits in the space it was given.
        QVERIFY(form.Label1->sizeHint().width() <= form.Label1->width());
    }

    void enterAndEscapeDoNothing() {
        TFormLst form;
        int accepted = 0;
        form.FOnAccept = [&](const QString&, bool) { return ++accepted, true; };
        const int result = Run(form, [](TFormLst& f) {
            QTest::keyClicks(f.EditName, "abc");
            for (const int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
                QTest::keyClick(f.EditName, Qt::Key(key));
            QVERIFY(f.isVisible());
            f.BtnClose->click();
        });
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(accepted, 0);
        QCOMPARE(form.EditName->text(), QStringLiteral("abc"));
    }

    void okHandsTheNameOverAndStaysOpenOnRefusal() {
        TFormLst form;
        form.FRenameMode = true;
        QStringList asked;
        form.FOnAccept = [&](const QString& name, bool rename) {
            asked << name + (rename ? "/rename" : "/create");
            return asked.size() > 1; // the first name is refused
        };
        bool openAfterRefusal = false;
        const int result = Run(form, [&openAfterRefusal](TFormLst& f) {
            QTest::keyClicks(f.EditName, "one");
            f.BtnOK->click();
            openAfterRefusal = f.isVisible() && f.EditName->text() == "one";
            f.EditName->setText("two");
            f.BtnOK->click();
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QVERIFY(openAfterRefusal);
        QCOMPARE(asked, (QStringList{"one/rename", "two/rename"}));
    }
};

QTEST_MAIN(TestFormLst)
#include "tst_formlst.moc"
