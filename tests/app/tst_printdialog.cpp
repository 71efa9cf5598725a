// "Настройки" → "Печать и PDF…" through the real window: the sheet chosen in the dialog goes to the printer
// or into a PDF file the learner names, and what cannot be printed is said, with nothing written.
#include "AppFixture.h"
#include "Controls.h"
#include "FileChooser.h"
#include "FileSizeLimit.h"
#include "PrintDialog.h"
#include "TestFiles.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

namespace {

// Opens the dialog from the menu and lets `act` work it, as the learner would, before it closes.
void WithDialog(TFormMain* form, const std::function<void(TPrintDialog&)>& act) {
    bool shown = false;
    TPrintDialog::SetResponder([&](TPrintDialog& dialog) {
        shown = true;
        act(dialog);
    });
    Ctl<QAction>(form, "iPrint")->trigger();
    TPrintDialog::SetResponder({});
    QVERIFY(shown);
}

QString PdfInfo(const QString& path) {
    QProcess process;
    process.start(u"pdfinfo"_qs, {path});
    return process.waitForFinished(60000) ? QString::fromUtf8(process.readAllStandardOutput()) : QString();
}

struct TChooserGuard {
    ~TChooserGuard() {
        SetFileChooser({});
        TPrintDialog::SetPrintResponder({});
    }
};

} // namespace

class TestPrintDialog : public QObject {
    Q_OBJECT
private slots:
    void menuItemComesAfterTheOtherSettings() {
        TAppFixture app;
        TFormMain* form = app.Start();
        const QList<QAction*> items = Ctl<QMenu>(form, "iEditMenu")->actions();
        QVERIFY(!items.isEmpty());
        QCOMPARE(items.last(), Ctl<QAction>(form, "iPrint"));
        QCOMPARE(items.last()->text(), u"&Печать и PDF…"_qs);
    }

    // Each sheet asks only for what it needs.
    void fieldsFollowTheSheet_data() {
        QTest::addColumn<int>("sheet");
        QTest::addColumn<bool>("list");
        QTest::addColumn<bool>("digits");
        QTest::addColumn<bool>("grouping");
        QTest::newRow("00-99") << int(TPrintDialog::shTable99) << false << false << false;
        QTest::newRow("000-999") << int(TPrintDialog::shTable999) << false << false << false;
        QTest::newRow("phone list") << int(TPrintDialog::shPhoneList) << true << false << false;
        QTest::newRow("digits") << int(TPrintDialog::shDigits) << false << true << true;
        // Binary digits go six to an image whatever the grouping says.
        QTest::newRow("binary digits") << int(TPrintDialog::shBinary) << false << true << false;
    }
    void fieldsFollowTheSheet() {
        QFETCH(int, sheet);
        QFETCH(bool, list);
        QFETCH(bool, digits);
        QFETCH(bool, grouping);
        TAppFixture app;
        app.Write(u"Друзья.lst"_qs, Cp(u"Сосед\t123\tкухня\tчайник\r\n"_qs));
        WithDialog(app.Start(), [&](TPrintDialog& dialog) {
            dialog.CBSheet->setCurrentIndex(sheet);
            QCOMPARE(dialog.CBList->isEnabled(), list);
            QCOMPARE(dialog.SpinDigits->isEnabled(), digits);
            QCOMPARE(dialog.CBGrouping->isEnabled(), grouping);
            QCOMPARE(dialog.CBList->currentText(), u"Друзья"_qs);
        });
    }

    // «Сохранить PDF…» writes the sheet where the learner says; «Печать…» sends the same pages to the
    // printer chosen in the print dialog (here a printer that writes a PDF file).
    void sheetGoesToAFileOrThePrinter_data() {
        QTest::addColumn<int>("sheet");
        QTest::addColumn<bool>("print");
        QTest::addColumn<int>("pages");
        for (const bool print : {false, true}) {
            const char* how = print ? "printed" : "saved";
            QTest::addRow("00-99, %s", how) << int(TPrintDialog::shTable99) << print << 1;
            QTest::addRow("000-999, %s", how) << int(TPrintDialog::shTable999) << print << 10;
            QTest::addRow("phone list, %s", how) << int(TPrintDialog::shPhoneList) << print << 1;
            QTest::addRow("digits, %s", how) << int(TPrintDialog::shDigits) << print << 2;
            QTest::addRow("binary digits, %s", how) << int(TPrintDialog::shBinary) << print << 2;
        }
    }
    void sheetGoesToAFileOrThePrinter() {
        QFETCH(int, sheet);
        QFETCH(bool, print);
        QFETCH(int, pages);
        TAppFixture app;
        app.Write(u"Друзья.lst"_qs, Cp(u"Сосед\t(000) 123-45-67\tкухня\tчайник\r\n"_qs));
        const QStringList before = FolderSnapshot(app.Dir.path());
        const QString out = app.Path(u"лист.pdf"_qs);
        const TChooserGuard guard;
        QList<TFileAsk> asked;
        SetFileChooser([&](const TFileAsk& ask) {
            asked << ask;
            return out;
        });
        TPrintDialog::SetPrintResponder([&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(out);
            return true;
        });
        WithDialog(app.Start(), [&](TPrintDialog& dialog) {
            dialog.CBSheet->setCurrentIndex(sheet);
            (print ? dialog.BtnPrint : dialog.BtnPdf)->click();
            QVERIFY(!dialog.LabelStatus->text().isEmpty());
        });
        QCOMPARE(asked.size(), print ? 0 : 1);
        if (!print) QVERIFY(asked.first().Save);
        QVERIFY(app.Messages.isEmpty() && app.Errors.isEmpty());
        QVERIFY(ReadBytes(out).startsWith("%PDF-"));
        const QString info = PdfInfo(out);
        QVERIFY2(info.contains(QRegularExpression(u"Pages:\\s+%1\\n"_qs.arg(pages))), qPrintable(info));
        QVERIFY2(info.contains(u"(A4)"_qs), qPrintable(info));
        // Nothing else in the folder changed: the tables and the list were only read.
        QStringList after = FolderSnapshot(app.Dir.path());
        after.removeIf([](const QString& entry) { return entry.startsWith(u"лист.pdf"_qs); });
        QCOMPARE(after, before);
    }

    // Printing into a file and saving a PDF each offer the folder last used for it, at first the working
    // folder, whatever folder the program was started from.
    void fileGoesToTheFolderLastUsed() {
        TAppFixture app;
        QVERIFY(QDir(app.Dir.path()).mkpath(u"листы"_qs));
        const TChooserGuard guard;
        QStringList printOffered, pdfOffered;
        QString out;
        TPrintDialog::SetPrintResponder([&](QPrinter& printer) {
            printOffered << printer.outputFileName();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(out);
            return true;
        });
        SetFileChooser([&](const TFileAsk& ask) {
            pdfOffered << ask.Start;
            return out;
        });
        TFormMain* form = app.Start();
        for (const QString& name : {u"листы/первый.pdf"_qs, u"второй.pdf"_qs}) {
            out = app.Path(name);
            WithDialog(form, [&](TPrintDialog& dialog) {
                dialog.CBSheet->setCurrentIndex(TPrintDialog::shDigits);
                dialog.BtnPrint->click();
                dialog.BtnPdf->click();
            });
        }
        const QString sheets = app.Path(u"листы"_qs);
        QCOMPARE(printOffered, (QStringList{app.Path(u"Лист цифр.pdf"_qs), sheets + u"/Лист цифр.pdf"_qs}));
        QCOMPARE(pdfOffered, printOffered);
        QVERIFY(app.Messages.isEmpty() && app.Errors.isEmpty());
    }

    // A long list shows how far its pages have got; «Отмена» stops it, and neither the chosen file nor
    // anything else is written.
    void longListCanBeCancelled_data() {
        QTest::addColumn<bool>("print");
        QTest::newRow("«Сохранить PDF…»") << false;
        QTest::newRow("«Печать…» into a file") << true;
    }
    void longListCanBeCancelled() {
        QFETCH(bool, print);
        TAppFixture app;
        QString list;
        for (int i = 0; i < 3000; ++i)
            list += QStringLiteral("Абонент %1\t+7 916 %2\tместо %1\t\r\n").arg(i).arg(1000000 + i);
        app.Write(u"Длинный.lst"_qs, Cp(list));
        const QStringList before = FolderSnapshot(app.Dir.path());
        const QString out = app.Path(u"длинный.pdf"_qs);
        const TChooserGuard guard;
        SetFileChooser([&](const TFileAsk&) { return out; });
        TPrintDialog::SetPrintResponder([&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(out);
            return true;
        });
        TFormMain* form = app.Start();
        int shownAt = -1;
        WithDialog(form, [&](TPrintDialog& dialog) {
            // The first moment the drawing lets events through, the learner presses «Отмена».
            QTimer::singleShot(0, &dialog, [&] {
                auto* progress = dialog.findChild<QProgressDialog*>("FormPrintProgress");
                if (!progress) return;
                shownAt = progress->value();
                progress->cancel();
            });
            dialog.CBSheet->setCurrentIndex(TPrintDialog::shPhoneList);
            (print ? dialog.BtnPrint : dialog.BtnPdf)->click();
            QCOMPARE(dialog.LabelStatus->text(),
                     print ? u"Печать отменена."_qs : u"PDF не сохранён: отменено."_qs);
        });
        QVERIFY2(shownAt >= 0 && shownAt < 1000, qPrintable(QString::number(shownAt)));
        QVERIFY(app.Messages.isEmpty() && app.Errors.isEmpty());
        QCOMPARE(FolderSnapshot(app.Dir.path()), before);
    }

    void nothingToPrintIsSaidAndNothingWritten_data() {
        QTest::addColumn<int>("sheet");
        QTest::addColumn<QString>("message");
        QTest::newRow("no lists") << int(TPrintDialog::shPhoneList)
                                  << u"В рабочей папке нет телефонных списков."_qs;
        QTest::newRow("no table") << int(TPrintDialog::shTable99)
                                  << u"В рабочей папке нет таблицы «99.txt»."_qs;
    }
    void nothingToPrintIsSaidAndNothingWritten() {
        QFETCH(int, sheet);
        QFETCH(QString, message);
        TAppFixture app(QByteArray(), AppFixtureDefault999());
        const TChooserGuard guard;
        bool asked = false;
        SetFileChooser([&](const TFileAsk&) {
            asked = true;
            return app.Path(u"лист.pdf"_qs);
        });
        const QStringList before = FolderSnapshot(app.Dir.path());
        WithDialog(app.Start(), [&](TPrintDialog& dialog) {
            dialog.CBSheet->setCurrentIndex(sheet);
            dialog.BtnPdf->click();
        });
        QCOMPARE(app.Messages, QStringList{message});
        QVERIFY(!asked);
        QCOMPARE(FolderSnapshot(app.Dir.path()), before);
    }

    // The saved file's name is said in the dialog, shortened in the middle when it is long: the dialog
    // keeps its width and «Закрыть» stays in it, and the whole path is in the label's tooltip.
    void savedPathFitsTheDialog_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("shortened");
        QTest::newRow("short name shown whole") << u"лист.pdf"_qs << false;
        QTest::newRow("255 bytes, Latin letters") << QString(251, u'a') + u".pdf"_qs << true;
        QTest::newRow("254 bytes, Cyrillic letters") << QString(125, u'ж') + u".pdf"_qs << true;
    }
    void savedPathFitsTheDialog() {
        QFETCH(QString, name);
        QFETCH(bool, shortened);
        TAppFixture app;
        const QString out = app.Path(name);
        const TChooserGuard guard;
        SetFileChooser([&](const TFileAsk&) { return out; });
        WithDialog(app.Start(), [&](TPrintDialog& dialog) {
            dialog.show();
            QCoreApplication::processEvents();
            const int width = dialog.width();
            dialog.BtnPdf->click();
            QCoreApplication::processEvents();
            QCOMPARE(dialog.width(), width);
            QVERIFY(dialog.rect().contains(dialog.BtnClose->geometry()));
            QVERIFY(dialog.rect().contains(dialog.LabelStatus->geometry()));
            QVERIFY(dialog.LabelStatus->height() >=
                    dialog.LabelStatus->heightForWidth(dialog.LabelStatus->width()));
            // The label breaks its text at blanks only: every word has to fit its width.
            const QString text = dialog.LabelStatus->text();
            for (const QString& word : text.split(u' '))
                QVERIFY2(dialog.LabelStatus->fontMetrics().horizontalAdvance(word) <=
                             dialog.LabelStatus->contentsRect().width(),
                         qPrintable(word));
            const QString path = QDir::toNativeSeparators(out);
            if (shortened) {
                QVERIFY2(text.startsWith(u"Сохранено в «"_qs + path.left(4)) && text.contains(u'…') &&
                             text.endsWith(path.right(4) + u"»."_qs),
                         qPrintable(text));
                QCOMPARE(dialog.LabelStatus->toolTip(), path);
            } else {
                QCOMPARE(text, u"Сохранено в «%1»."_qs.arg(path));
            }
        });
        QVERIFY(app.Messages.isEmpty() && app.Errors.isEmpty());
        QVERIFY(ReadBytes(out).startsWith("%PDF-"));
    }

    void cancelledOrFailedSaveWritesNothing_data() {
        QTest::addColumn<QString>("answer"); // the file named in the save dialog
        QTest::addColumn<bool>("told");
        QTest::newRow("cancelled") << QString() << false;
        QTest::newRow("folder missing") << u"нет/лист.pdf"_qs << true;
    }
    void cancelledOrFailedSaveWritesNothing() {
        QFETCH(QString, answer);
        QFETCH(bool, told);
        TAppFixture app;
        const TChooserGuard guard;
        SetFileChooser([&](const TFileAsk&) { return answer.isEmpty() ? QString() : app.Path(answer); });
        const QStringList before = FolderSnapshot(app.Dir.path());
        WithDialog(app.Start(), [&](TPrintDialog& dialog) {
            dialog.BtnPdf->click();
            QVERIFY(dialog.LabelStatus->text().isEmpty());
        });
        QCOMPARE(app.Messages.size(), told ? 1 : 0);
        QVERIFY(app.Errors.isEmpty());
        QCOMPARE(FolderSnapshot(app.Dir.path()), before);
    }

    // A print into a file that fails part-way (a full disk) is said, not reported as printed, and leaves
    // the file that was there as it was, or no file at all.
    void failedPrintIntoAFileIsSaid_data() {
        QTest::addColumn<int>("sheet");
        QTest::addColumn<QByteArray>("old"); // the file's bytes before, null for none
        QTest::newRow("one page, new file") << int(TPrintDialog::shTable99) << QByteArray();
        QTest::newRow("one page, over an older sheet")
            << int(TPrintDialog::shTable99) << QByteArray("%PDF-1.4 older sheet");
        QTest::newRow("ten pages, new file") << int(TPrintDialog::shTable999) << QByteArray();
    }
    void failedPrintIntoAFileIsSaid() {
        QFETCH(int, sheet);
        QFETCH(QByteArray, old);
        TAppFixture app;
        const QString out = app.Path(u"лист.pdf"_qs);
        if (!old.isNull()) app.Write(u"лист.pdf"_qs, old);
        const QStringList before = FolderSnapshot(app.Dir.path());
        const TChooserGuard guard;
        TPrintDialog::SetPrintResponder([&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(out);
            return true;
        });
        QString status;
        WithDialog(app.Start(), [&](TPrintDialog& dialog) {
            dialog.CBSheet->setCurrentIndex(sheet);
            const TFileSizeLimit full(8192);
            dialog.BtnPrint->click();
            status = dialog.LabelStatus->text();
        });
        QCOMPARE(app.Messages.size(), 1);
        QVERIFY2(app.Messages[0].contains(u"лист.pdf"_qs), qPrintable(app.Messages[0]));
        QVERIFY2(!status.contains(u"отправлен на печать"_qs), qPrintable(status));
        QCOMPARE(FolderSnapshot(app.Dir.path()), before);
        if (!old.isNull()) QCOMPARE(ReadBytes(out), old);
    }
};

QTEST_MAIN(TestPrintDialog)
#include "tst_printdialog.moc"
