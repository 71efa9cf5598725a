/*
 * Both public questions pass through Ask, which gets a path from the installed chooser or a Qt
 * dialog and then hands it to the settings under its kind. StartOfKind works out where the dialog
 * opens before either is asked.
 */
#include "FileChooser.h"

#include "Settings.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

TFileChooser& Chooser() {
    static TFileChooser chooser;
    return chooser;
}

QString Ask(QWidget* parent, const QString& kind, const TFileAsk& ask) {
    QString path;
    if (Chooser())
        path = Chooser()(ask);
    else if (ask.Save)
        path = QFileDialog::getSaveFileName(parent, ask.Caption, ask.Start, ask.Filter);
    else
        path = QFileDialog::getOpenFileName(parent, ask.Caption, ask.Start, ask.Filter);
    // A cancelled dialog comes this way too, with an empty path.
    KeepLastFolder(kind, path);
    return path;
}

} // namespace

void SetFileChooser(TFileChooser chooser) {
    Chooser() = std::move(chooser);
}

QString StartOfKind(const QString& kind, const QString& start) {
    const QFileInfo info(start);
    // An empty start or an existing folder yields a folder alone. Otherwise the file name is
    // carried over: "/work/a.csv" with "/out" as the last folder becomes "/out/a.csv".
    if (start.isEmpty() || info.isDir()) return LastFolder(kind, start);
    return QDir(LastFolder(kind, info.absolutePath())).filePath(info.fileName());
}

QString AskOpenFile(QWidget* parent, const QString& kind, const QString& caption, const QString& start,
                    const QString& filter) {
    return Ask(parent, kind, {false, caption, StartOfKind(kind, start), filter});
}

QString AskSaveFile(QWidget* parent, const QString& kind, const QString& caption, const QString& start,
                    const QString& filter) {
    return Ask(parent, kind, {true, caption, StartOfKind(kind, start), filter});
}
