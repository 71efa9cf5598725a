// velmo-printer: the standard print dialog and the printer, in a module of their own so that Qt Print
// Support is loaded only when the learner first prints.
#include "PrinterApi.h"

#include <QPrintDialog>
#include <QPrinter>

extern "C" __attribute__((visibility("default"))) void VelmoPrint(const TVelmoPrintJob& job,
                                                                  TVelmoPrintOutcome& outcome) {
    QPrinter printer(QPrinter::HighResolution);
    job.SetUpPage(printer);
    printer.setDocName(job.Title);
    printer.setOutputFileName(job.FileOffered);
    // Back to the printer's own format, so that a real printer, where there is one, stays the first choice.
    printer.setOutputFormat(QPrinter::NativeFormat);
    if (job.Responder) {
        outcome.Accepted = job.Responder(printer);
    } else {
        QPrintDialog dialog(&printer, job.Parent);
        outcome.Accepted = dialog.exec() == QDialog::Accepted;
    }
    if (!outcome.Accepted) return;
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        outcome.PdfFile = printer.outputFileName();
        return;
    }
    outcome.Cancelled = !job.Draw(printer, [&printer] { printer.abort(); });
    outcome.PrinterFailed = !outcome.Cancelled && printer.printerState() == QPrinter::Error;
}
