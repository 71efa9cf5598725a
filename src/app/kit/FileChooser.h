#pragma once

#include <QString>

#include <functional>

class QWidget;

// The standard file dialogs through which the learner names a file to read or to write. Tests answer
// them through a chooser instead of a dialog.

struct TFileAsk {
    bool Save = false;
    QString Caption;
    // The folder the dialog opens in, or the file name it suggests there.
    QString Start;
    QString Filter;
};

// Test seam: while set, the chooser answers every file question; an empty answer is a cancelled dialog.
using TFileChooser = std::function<QString(const TFileAsk&)>;
void SetFileChooser(TFileChooser chooser);

// Each kind of file (contacts to import, cards to export, PDF sheets, ...) has a folder of its own: a dialog
// opens in the folder last used for its `kind`, or at first in the folder of `start` (the working folder,
// or a file name suggested there); a file name in `start` is suggested in either.

// The file the learner picked, or empty when the dialog was cancelled.
QString AskOpenFile(QWidget* parent, const QString& kind, const QString& caption, const QString& start,
                    const QString& filter);
// The file the learner named; the dialog itself asks before an existing file is replaced.
QString AskSaveFile(QWidget* parent, const QString& kind, const QString& caption, const QString& start,
                    const QString& filter);

// Where a dialog of `kind` starts: `start` moved into the folder last used for that kind.
QString StartOfKind(const QString& kind, const QString& start);
