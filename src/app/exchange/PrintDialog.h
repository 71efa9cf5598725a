#pragma once

#include "PrintSheets.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QPagedPaintDevice;
class QPrinter;
class QPushButton;
class QSpinBox;

// "Настройки" → "Печать и PDF…": the learner picks a sheet — the 00–99 table, the 000–999 table, a phone
// list, or a practice sheet of random digits or of dates with its recall sheet — and prints it through the
// standard print dialog or saves it as a PDF file. Tables and lists are printed as their files hold them
// now.
class TPrintDialog : public QDialog {
    Q_OBJECT
public:
    enum TSheet { shTable99, shTable999, shPhoneList, shDigits, shBinary, shDates };

    explicit TPrintDialog(const QString& workDir, QWidget* parent = nullptr);

    void BtnPrintClick();
    void BtnPdfClick();

    QComboBox* CBSheet;
    QComboBox* CBList;
    // How many digits, or dates, the practice sheet has; its caption says which.
    QLabel* LabelDigits;
    QSpinBox* SpinDigits;
    QComboBox* CBGrouping;
    QPushButton* BtnPrint;
    QPushButton* BtnPdf;
    QPushButton* BtnClose;
    QLabel* LabelStatus;

    // Test seams. While set, exec() hands the prepared dialog to the responder instead of showing it, and
    // «Печать…» hands the printer, set up for A4, to the print responder in place of the standard print
    // dialog; false from it is a cancelled dialog.
    using TResponder = std::function<void(TPrintDialog&)>;
    static void SetResponder(TResponder responder);
    using TPrintResponder = std::function<bool(QPrinter&)>;
    static void SetPrintResponder(TPrintResponder responder);
    int exec() override;

private:
    struct TChosenSheet {
        QString Title;
        // Draws the sheet, telling `progress` how far a long one has got; stops when it says so.
        std::function<void(QPagedPaintDevice&, const TSheetProgress& progress)> Draw;
    };
    // The sheet as chosen, its files read now; false after telling the learner what is missing. The
    // second form tells also of a file that cannot be read.
    bool ChooseSheet(TChosenSheet& sheet);
    bool TryChooseSheet(TChosenSheet& sheet);
    void CBSheetChange();
    void FillLists();
    // "%1" of `text` filled with `name` between guillemets, shortened in the middle to the dialog's
    // width; the whole name goes into the label's tooltip.
    void ShowStatus(const QString& text, const QString& name);

    QString FWorkDir;
};
