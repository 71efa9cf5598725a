#include "FileChooser.h"

#include <QFileDialog>

namespace {

TFileChooser& Chooser() {
    static TFileChooser chooser;
    return chooser;
}

} // namespace

void SetFileChooser(TFileChooser chooser) {
    Chooser() = std::move(chooser);
}

QString AskOpenFile(QWidget* parent, const QString& caption, const QString& start, const QString& filter) {
    if (Chooser()) return Chooser()({false, caption, start, filter});
    return QFileDialog::getOpenFileName(parent, caption, start, filter);
}

QString AskSaveFile(QWidget* parent, const QString& caption, const QString& start, const QString& filter) {
    if (Chooser()) return Chooser()({true, caption, start, filter});
    return QFileDialog::getSaveFileName(parent, caption, start, filter);
}
