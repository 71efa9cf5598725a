// "Настройки" → "Печать и PDF…" through the real window: the sheet chosen in the dialog goes to the printer
// or into a PDF file the learner names, and what cannot be printed is said, with nothing written.
#include "AppFixture.h"
#include "Controls.h"
#include "DatesPage.h"
#include "FileChooser.h"
#include "FileSizeLimit.h"
#include "NoModules.h"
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
#include <QRegularExpression>
#include <QSet>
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

// The text of one page of a PDF file as a reader of it gets it, every run of white space one space.
QString PdfPageText(const QString& path, int page) {
    QProcess process;
    process.start(u"pdftotext"_qs, {u"-raw"_qs, u"-enc"_qs, u"UTF-8"_qs, u"-f"_qs, QString::number(page),
                                    u"-l"_qs, QString::number(page), path, u"-"_qs});
    return process.waitForFinished(60000) ? QString::fromUtf8(process.readAllStandardOutput()).simplified()
                                          : QString();
}

// «Сохранить PDF…» and «Печать…» both write the PDF file `out`, chosen and printed without a dialog.
void SaveAndPrintInto(const QString& out) {
    SetFileChooser([out](const TFileAsk&) { return out; });
    TPrintDialog::SetPrintResponder([out](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out);
        return true;
    });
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
        QTest::addColumn<QString>("count");
        QTest::newRow("00-99") << int(TPrintDialog::shTable99) << false << false << false << u"Цифр:"_qs;
        QTest::newRow("000-999") << int(TPrintDialog::shTable999) << false << false << false << u"Цифр:"_qs;
        QTest::newRow("phone list") << int(TPrintDialog::shPhoneList) << true << false << false
                                    << u"Цифр:"_qs;
        QTest::newRow("digits") << int(TPrintDialog::shDigits) << false << true << true << u"Цифр:"_qs;
        // Binary digits go six to an image whatever the grouping says.
        QTest::newRow("binary digits")
            << int(TPrintDialog::shBinary) << false << true << false << u"Цифр:"_qs;
        // The same spin box counts the dates.
        QTest::newRow("dates") << int(TPrintDialog::shDates) << false << true << false << u"Дат:"_qs;
    }
    void fieldsFollowTheSheet() {
        QFETCH(int, sheet);
        QFETCH(bool, list);
        QFETCH(bool, digits);
        QFETCH(bool, grouping);
        QFETCH(QString, count);
        TAppFixture app;
        app.Write(u"Друзья.lst"_qs, Cp(u"Сосед\t123\tкухня\tчайник\r\n"_qs));
        WithDialog(app.Start(), [&](TPrintDialog& dialog) {
            dialog.CBSheet->setCurrentIndex(sheet);
            QCOMPARE(dialog.CBList->isEnabled(), list);
            QCOMPARE(dialog.SpinDigits->isEnabled(), digits);
            QCOMPARE(dialog.CBGrouping->isEnabled(), grouping);
            QCOMPARE(dialog.LabelDigits->text(), count);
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

    // The dates sheet draws its dates as the page «Даты» does, from the same events with years from 1000
    // to 2099; its recall sheet asks for the same events in another order, without their years.
    // The printer comes in a module: without it «Печать…» says so, naming the module's file, and
    // «Сохранить PDF…» works all the same.
    void withoutThePrinterModuleThePdfStillSaves() {
        TAppFixture app;
        const QString out = app.Path(u"таблица.pdf"_qs);
        const TChooserGuard guard;
        SaveAndPrintInto(out);
        {
            const TNoModules none;
            WithDialog(app.Start(), [&](TPrintDialog& dialog) {
                dialog.CBSheet->setCurrentIndex(TPrintDialog::shTable99);
                dialog.BtnPrint->click();
                QVERIFY(!QFile::exists(out));
                dialog.BtnPdf->click();
            });
        }
        QCOMPARE(app.Messages.size(), 1);
        QVERIFY2(app.Messages[0].contains(u"libvelmo-printer.so"_qs), qPrintable(app.Messages[0]));
        QVERIFY(PdfInfo(out).contains(u"Pages:"_qs));
        QVERIFY(app.Errors.isEmpty());
    }

    void datesSheetAsksForTheDatesInAnotherOrder_data() {
        QTest::addColumn<bool>("print");
        QTest::newRow("«Сохранить PDF…»") << false;
        QTest::newRow("«Печать…» into a file") << true;
    }
    void datesSheetAsksForTheDatesInAnotherOrder() {
        QFETCH(bool, print);
        TAppFixture app;
        const QString out = app.Path(u"даты.pdf"_qs);
        const TChooserGuard guard;
        SaveAndPrintInto(out);
        WithDialog(app.StartSeeded(20261219), [&](TPrintDialog& dialog) {
            dialog.CBSheet->setCurrentIndex(TPrintDialog::shDates);
            QCOMPARE(dialog.CBSheet->currentText(), u"Лист дат и лист воспроизведения"_qs);
            dialog.SpinDigits->setValue(20);
            (print ? dialog.BtnPrint : dialog.BtnPdf)->click();
            QCOMPARE(dialog.LabelStatus->text(), u"Сохранено в «%1»."_qs.arg(QDir::toNativeSeparators(out)));
        });
        QVERIFY(app.Messages.isEmpty() && app.Errors.isEmpty());
        const QString info = PdfInfo(out);
        QVERIFY2(info.contains(QRegularExpression(u"Pages:\\s+2\\n"_qs)), qPrintable(info));

        const QString memorise = PdfPageText(out, 1), recall = PdfPageText(out, 2);
        const QString shownHeading = u"Запоминание: 20 дат стр. 1 "_qs,
                      askedHeading = u"Воспроизведение: 20 дат стр. 1 "_qs;
        QVERIFY2(memorise.startsWith(shownHeading), qPrintable(memorise.left(80)));
        QVERIFY2(recall.startsWith(askedHeading), qPrintable(recall.left(80)));
        // The events have no digits: every number on a page is a line's number or a year.
        QStringList shown, asked;
        auto dates =
            QRegularExpression(u"(\\d+) (\\d+) — (\\D+)"_qs).globalMatch(memorise.mid(shownHeading.size()));
        while (dates.hasNext()) {
            const QRegularExpressionMatch date = dates.next();
            QCOMPARE(date.captured(1).toInt(), shown.size() + 1);
            const int year = date.captured(2).toInt();
            QVERIFY2(year >= 1000 && year <= 2099, qPrintable(date.captured(2)));
            shown << date.captured(3).trimmed();
        }
        auto events = QRegularExpression(u"(\\d+) (\\D+)"_qs).globalMatch(recall.mid(askedHeading.size()));
        while (events.hasNext()) {
            const QRegularExpressionMatch event = events.next();
            QCOMPARE(event.captured(1).toInt(), asked.size() + 1);
            asked << event.captured(2).trimmed();
        }
        QCOMPARE(shown.size(), 20);
        const QStringList pool = TDatesPage::Events(app.Dir.path());
        for (const QString& event : shown)
            QVERIFY2(pool.contains(event), qPrintable(event));
        QVERIFY(asked != shown);
        QStringList sortedShown = shown, sortedAsked = asked;
        sortedShown.sort();
        sortedAsked.sort();
        QCOMPARE(sortedAsked, sortedShown);
        QCOMPARE(QSet<QString>(shown.begin(), shown.end()).size(), 20);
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
        SaveAndPrintInto(out);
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
