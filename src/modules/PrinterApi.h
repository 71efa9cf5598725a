#pragma once

// velmo-printer (Qt Print Support): a sheet sent through the standard print dialog to a printer. Unlike
// the other modules' plain C functions (ModuleApi.h), this one takes and gives C++ objects: Qt's own types
// and the standard library's, never one of the program's, the program and the module being built together
// with the same compiler and Qt.
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

struct TVelmoPrintJob {
    QWidget* Parent = nullptr;
    QString Title;
    // Where printing into a file offers to write, at first.
    QString FileOffered;
    // Sets up the printer's page as the sheets want it.
    std::function<void(QPagedPaintDevice&)> SetUpPage;
    // Test seam: takes the place of the print dialog, and false is a cancelled dialog.
    std::function<bool(QPrinter&)> Responder;
    // Draws the sheet on the printer; `abort` ends the printer's job, so that no half sheet comes out.
    // False when the learner stopped it.
    std::function<bool(QPagedPaintDevice& printer, const std::function<void()>& abort)> Draw;
};

struct TVelmoPrintOutcome {
    // The learner accepted the print dialog.
    bool Accepted = false;
    // The printer was set to print into this PDF file: nothing was drawn, the program saves the sheet
    // itself, whole or not at all.
    QString PdfFile;
    // Drawn for the printer, but stopped by the learner.
    bool Cancelled = false;
    // Drawn, and the printer said it failed.
    bool PrinterFailed = false;
};

// Asks the learner for a printer and prints the sheet on it (Draw may throw; the exception comes through).
typedef void (*TVelmoPrint)(const TVelmoPrintJob& job, TVelmoPrintOutcome& outcome);
