#include "PrintDialog.h"

#include "Dates.h"
#include "DatesPage.h"
#include "ErrorBox.h"
#include "FileChooser.h"
#include "FileSys.h"
#include "ImageDrill.h"
#include "ListFiles.h"
#include "Modules.h"
#include "NumberScore.h"
#include "PageKit.h"
#include "PhoneBook.h"
#include "PhoneRecord.h"
#include "PrintSheets.h"
#include "PrinterApi.h"
#include "Random.h"
#include "Settings.h"
#include "VelmoError.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <memory>
#include <optional>

namespace {

TPrintDialog::TResponder& DialogResponder() {
    static TPrintDialog::TResponder responder;
    return responder;
}

TPrintDialog::TPrintResponder& PrintResponder() {
    static TPrintDialog::TPrintResponder responder;
    return responder;
}

// The table file as it is now; false when there is none.
bool ReadTable(const QString& workDir, bool twoDigit, TTextLines& table) {
    const QString path = JoinPath(workDir, ImageTableFile(twoDigit));
    if (!FileExists(path)) {
        Tell(QStringLiteral("В рабочей папке нет таблицы «%1».").arg(ImageTableFile(twoDigit)));
        return false;
    }
    table.LoadFromFile(path);
    return true;
}

// A missing table leaves a number's groups as digits, as the phone encoder shows them.
void ReadTableIfAny(const QString& workDir, bool twoDigit, TTextLines& table) {
    LoadImageTableFile(table, workDir, twoDigit);
}

} // namespace

void TPrintDialog::SetResponder(TResponder responder) {
    DialogResponder() = std::move(responder);
}

void TPrintDialog::SetPrintResponder(TPrintResponder responder) {
    PrintResponder() = std::move(responder);
}

TPrintDialog::TPrintDialog(const QString& workDir, QWidget* parent) : QDialog(parent), FWorkDir(workDir) {
    setObjectName(QStringLiteral("FormPrint"));
    setWindowTitle(QStringLiteral("Печать и PDF"));
    setModal(true);

    CBSheet = new QComboBox(this);
    CBSheet->setObjectName(QStringLiteral("CBSheet"));
    CBSheet->addItems({QStringLiteral("Таблица 00-99 (1 страница)"),
                       QStringLiteral("Таблица 000-999 (10 страниц)"), QStringLiteral("Телефонный список"),
                       QStringLiteral("Лист цифр и лист воспроизведения"),
                       QStringLiteral("Лист двоичных цифр и лист воспроизведения"),
                       QStringLiteral("Лист дат и лист воспроизведения")});
    CBList = new QComboBox(this);
    CBList->setObjectName(QStringLiteral("CBList"));
    LabelDigits = new QLabel(this);
    LabelDigits->setObjectName(QStringLiteral("LabelDigits"));
    SpinDigits = new QSpinBox(this);
    SpinDigits->setObjectName(QStringLiteral("SpinDigits"));
    SpinDigits->setRange(1, 1000);
    SpinDigits->setValue(200);
    CBGrouping = new QComboBox(this);
    CBGrouping->setObjectName(QStringLiteral("CBGrouping"));
    CBGrouping->addItems({QStringLiteral("по 2"), QStringLiteral("по 3")});

    BtnPrint = new QPushButton(QStringLiteral("Печать…"), this);
    BtnPrint->setObjectName(QStringLiteral("BtnPrint"));
    BtnPdf = new QPushButton(QStringLiteral("Сохранить PDF…"), this);
    BtnPdf->setObjectName(QStringLiteral("BtnPdf"));
    BtnClose = new QPushButton(QStringLiteral("Закрыть"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    BtnPrint->setAutoDefault(false);
    BtnPdf->setAutoDefault(false);
    BtnClose->setAutoDefault(false);
    LabelStatus = new QLabel(this);
    LabelStatus->setObjectName(QStringLiteral("LabelStatus"));
    LabelStatus->setWordWrap(true);
    // What it says never widens the dialog: a long file name is shortened to fit (ShowStatus), and the
    // buttons stay where the learner sees them.
    LabelStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Лист:"), CBSheet);
    form->addRow(QStringLiteral("Список:"), CBList);
    auto* digits = new QHBoxLayout;
    digits->addWidget(SpinDigits);
    digits->addWidget(new QLabel(QStringLiteral("группы:"), this));
    digits->addWidget(CBGrouping);
    digits->addStretch();
    LabelDigits->setBuddy(SpinDigits);
    form->addRow(LabelDigits, digits);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnPrint);
    buttons->addWidget(BtnPdf);
    buttons->addStretch();
    buttons->addWidget(BtnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(LabelStatus);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(CBSheet, &QComboBox::currentIndexChanged, this, Guarded([this](int) { CBSheetChange(); }));
    connect(BtnPrint, &QPushButton::clicked, this, Guarded([this](bool) { BtnPrintClick(); }));
    connect(BtnPdf, &QPushButton::clicked, this, Guarded([this](bool) { BtnPdfClick(); }));
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
    FillLists();
    CBSheetChange();
}

int TPrintDialog::exec() {
    if (DialogResponder()) {
        setResult(Rejected);
        DialogResponder()(*this);
        return result();
    }
    return QDialog::exec();
}

void TPrintDialog::FillLists() {
    CBList->clear();
    try {
        // Shown by name, as the lists page shows them; the file name goes along.
        for (const QString& file : ListListFiles(FWorkDir))
            CBList->addItem(ListNameOf(file), file);
    } catch (const TVelmoError&) {
        // A folder that cannot be read offers no list; printing a list then says so.
    }
}

void TPrintDialog::CBSheetChange() {
    const int sheet = CBSheet->currentIndex();
    CBList->setEnabled(sheet == shPhoneList);
    SpinDigits->setEnabled(sheet == shDigits || sheet == shBinary || sheet == shDates);
    LabelDigits->setText(sheet == shDates ? QStringLiteral("Дат:") : QStringLiteral("Цифр:"));
    CBGrouping->setEnabled(sheet == shDigits);
    LabelStatus->clear();
    LabelStatus->setToolTip(QString());
}

void TPrintDialog::ShowStatus(const QString& text, const QString& name) {
    // A name is one word to the label's word wrap, so it has to fit a line of its own, guillemets and
    // the full stop after it included. The label takes no width of its own, so the dialog's width is
    // what the other rows ask for.
    const QMargins margins = layout()->contentsMargins();
    const int width = layout()->sizeHint().width() - margins.left() - margins.right();
    const QFontMetrics metrics = LabelStatus->fontMetrics();
    const QString shown =
        metrics.elidedText(name, Qt::ElideMiddle, width - metrics.horizontalAdvance(QStringLiteral("«».")));
    LabelStatus->setText(text.arg(QStringLiteral("«%1»").arg(shown)));
    LabelStatus->setToolTip(shown == name ? QString() : name);
}

bool TPrintDialog::ChooseSheet(TChosenSheet& sheet) {
    switch (CBSheet->currentIndex()) {
    case shTable99:
    case shTable999: {
        const bool twoDigit = CBSheet->currentIndex() == shTable99;
        auto table = std::make_shared<TTextLines>();
        if (!ReadTable(FWorkDir, twoDigit, *table)) return false;
        sheet.Title = DrillCaption(twoDigit);
        sheet.Draw = [table, twoDigit](QPagedPaintDevice& device, const TSheetProgress&) {
            twoDigit ? DrawTable99(device, *table) : DrawTable999(device, *table);
        };
        return true;
    }
    case shPhoneList: {
        if (CBList->currentIndex() < 0) {
            Tell(QStringLiteral("В рабочей папке нет телефонных списков."));
            return false;
        }
        const QString file = CBList->currentData().toString();
        auto book = std::make_shared<TPhoneBook>();
        auto images99 = std::make_shared<TTextLines>(), images999 = std::make_shared<TTextLines>();
        book->OpenList(ListPath(FWorkDir, file));
        ReadTableIfAny(FWorkDir, true, *images99);
        ReadTableIfAny(FWorkDir, false, *images999);
        const QString name = ListNameOf(file);
        sheet.Title = QStringLiteral("Список «%1»").arg(name);
        sheet.Draw = [book, images99, images999, name](QPagedPaintDevice& device,
                                                       const TSheetProgress& progress) {
            DrawPhoneList(device, name, book->FPhoneList, *images99, *images999, progress);
        };
        return true;
    }
    case shBinary: {
        // Rows of 30, six digits to an image, as the page «Двоичные цифры» shows them.
        QStringList groups;
        for (const TNumberGroup& group : BinaryGroups(PracticeDigits(SpinDigits->value(), AppRandom(), 2)))
            groups << group.Digits;
        sheet.Title = QStringLiteral("Лист двоичных цифр");
        sheet.Draw = [groups](QPagedPaintDevice& device, const TSheetProgress&) {
            DrawDigitSheets(device, groups, kBinaryRowLength);
        };
        return true;
    }
    case shDates: {
        // Drawn as the page «Даты» draws them, from the same events.
        const QList<TDate> dates = DrawDates(TDatesPage::Events(FWorkDir), SpinDigits->value(), AppRandom());
        if (dates.isEmpty()) {
            Tell(TDatesPage::NoEventsText());
            return false;
        }
        QList<int> years;
        QStringList events;
        for (const TDate& date : dates) {
            years << date.Year;
            events << date.Event;
        }
        const QList<int> order = RecallOrder(int(dates.size()), AppRandom());
        sheet.Title = QStringLiteral("Лист дат");
        sheet.Draw = [years, events, order](QPagedPaintDevice& device, const TSheetProgress&) {
            DrawDateSheets(device, years, events, order);
        };
        return true;
    }
    default: {
        const QString digits = PracticeDigits(SpinDigits->value(), AppRandom());
        QStringList groups;
        for (const TNumberGroup& group : NumberGroups(digits, CBGrouping->currentIndex() == 0 ? 2 : 3))
            groups << group.Digits;
        sheet.Title = QStringLiteral("Лист цифр");
        sheet.Draw = [groups](QPagedPaintDevice& device, const TSheetProgress&) {
            DrawDigitSheets(device, groups);
        };
        return true;
    }
    }
}

namespace {

// A long list takes seconds to draw: a progress window comes up once the drawing has taken a moment, and
// its «Отмена» stops it. A printer's job is then aborted, so that no half list comes out of it.
class TDrawing {
public:
    TDrawing(QWidget* parent, const QString& title, std::function<void()> abort = {})
        : FParent(parent), FTitle(title), FAbort(std::move(abort)) {}

    TSheetProgress Progress() {
        return [this](qsizetype done, qsizetype total) { return Step(done, total); };
    }
    bool Cancelled() const { return FCancelled; }

private:
    bool Step(qsizetype done, qsizetype total) {
        if (FCancelled) return false;
        // Made at the first record, not before: a progress window that exists shows itself after a while
        // whether or not anything is being drawn.
        if (!FDialog) {
            FDialog = std::make_unique<QProgressDialog>(QStringLiteral("%1: страницы готовятся…").arg(FTitle),
                                                        QStringLiteral("Отмена"), 0, kSteps, FParent);
            FDialog->setObjectName("FormPrintProgress");
            FDialog->setWindowTitle(QStringLiteral("Печать и PDF"));
            FDialog->setWindowModality(Qt::WindowModal);
            FDialog->setMinimumDuration(500);
            FDialog->setAutoClose(false);
            FDialog->setAutoReset(false);
        }
        // A step of the window for every thousandth of the list: it keeps up with the drawing, and the
        // events it lets through (the cancel among them) cost nothing a learner would notice.
        const int step = total > 0 ? int(done * kSteps / total) : 0;
        if (step != FDialog->value()) {
            FDialog->setValue(step);
            // Until the window is up (and then modal, taking the learner's input itself), the drawing
            // lets only the program's own events through: the timer that brings the window up, paints.
            if (!FDialog->isVisible()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        if (!FDialog->wasCanceled()) return true;
        FCancelled = true;
        if (FAbort) FAbort();
        return false;
    }

    static constexpr int kSteps = 1000;
    QWidget* FParent;
    QString FTitle;
    std::function<void()> FAbort;
    std::unique_ptr<QProgressDialog> FDialog;
    bool FCancelled = false;
};

// The PDF of the sheet, or nothing when the learner stopped it.
std::optional<QByteArray>
DrawnPdf(QWidget* parent, const QString& title,
         const std::function<void(QPagedPaintDevice&, const TSheetProgress&)>& draw) {
    TDrawing drawing(parent, title);
    QByteArray pdf = SheetPdf(title, [&](QPagedPaintDevice& device) { draw(device, drawing.Progress()); });
    if (drawing.Cancelled()) return std::nullopt;
    return pdf;
}

} // namespace

bool TPrintDialog::TryChooseSheet(TChosenSheet& sheet) {
    try {
        return ChooseSheet(sheet);
    } catch (const TVelmoError& error) {
        // A file that cannot be read is the learner's to put right.
        Tell(error.Message());
        return false;
    }
}

void TPrintDialog::BtnPrintClick() {
    TChosenSheet sheet;
    if (!TryChooseSheet(sheet)) return;
    TVelmoPrintJob job;
    job.Parent = this;
    job.Title = sheet.Title;
    // Printing into a file offers the folder last printed into (at first the working folder), not the
    // folder the program was started from.
    job.FileOffered = StartOfKind(QStringLiteral("print"), JoinPath(FWorkDir, sheet.Title + u".pdf"_qs));
    job.SetUpPage = [](QPagedPaintDevice& printer) { SetUpSheetPage(printer); };
    job.Responder = PrintResponder();
    job.Draw = [&](QPagedPaintDevice& printer, const std::function<void()>& abort) {
        const TWaitCursor wait;
        TDrawing drawing(this, sheet.Title, abort);
        sheet.Draw(printer, drawing.Progress());
        return !drawing.Cancelled();
    };
    TVelmoPrintOutcome outcome;
    try {
        // The printer and its dialog come in a module, opened the first time the learner prints.
        ModuleFunction<TVelmoPrint>("velmo-printer", "VelmoPrint")(job, outcome);
        if (!outcome.Accepted) return;
        // A printer set to print into a file is a PDF save: Qt's own PDF output neither writes the file
        // whole nor reports a failed write, so the sheet goes the way «Сохранить PDF…» takes it.
        KeepLastFolder(QStringLiteral("print"), outcome.PdfFile);
        if (!outcome.PdfFile.isEmpty()) {
            const TWaitCursor wait;
            const std::optional<QByteArray> pdf = DrawnPdf(this, sheet.Title, sheet.Draw);
            if (!pdf) {
                LabelStatus->setText(QStringLiteral("Печать отменена."));
                return;
            }
            SaveFileAtomic(outcome.PdfFile, *pdf);
            ShowStatus(QStringLiteral("Сохранено в %1."), QDir::toNativeSeparators(outcome.PdfFile));
            return;
        }
    } catch (const TVelmoError& error) {
        Tell(error.Message());
        return;
    }
    if (outcome.Cancelled) {
        LabelStatus->setText(QStringLiteral("Печать отменена."));
        return;
    }
    if (outcome.PrinterFailed) {
        Tell(QStringLiteral("Не удалось напечатать «%1»: принтер сообщил об ошибке.").arg(sheet.Title));
        return;
    }
    ShowStatus(QStringLiteral("%1 отправлен на печать."), sheet.Title);
}

void TPrintDialog::BtnPdfClick() {
    TChosenSheet sheet;
    if (!TryChooseSheet(sheet)) return;
    QString path = AskSaveFile(this, QStringLiteral("pdf"), QStringLiteral("Сохранить PDF"),
                               JoinPath(FWorkDir, sheet.Title + QStringLiteral(".pdf")),
                               QStringLiteral("Документ PDF (*.pdf)"));
    if (path.isEmpty()) return;
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
    try {
        const TWaitCursor wait;
        const std::optional<QByteArray> pdf = DrawnPdf(this, sheet.Title, sheet.Draw);
        if (!pdf) {
            LabelStatus->setText(QStringLiteral("PDF не сохранён: отменено."));
            return;
        }
        SaveFileAtomic(path, *pdf);
    } catch (const TVelmoError& error) {
        Tell(error.Message());
        return;
    }
    ShowStatus(QStringLiteral("Сохранено в %1."), QDir::toNativeSeparators(path));
}
