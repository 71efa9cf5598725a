#pragma once

#include <QString>

#include <functional>

class QWidget;

// The standard file dialogs through which the learner names a file to read or to write. Tests answer
// them through a chooser instead of a dialog.

struct TFileAsk {
    bool Save = false;
    QString Caption;
    // The folder, or the file name suggested.
    QString Start;
    QString Filter;
};

// Test seam: while set, the chooser answers every file question; an empty answer is a cancelled dialog.
using TFileChooser = std::function<QString(const TFileAsk&)>;
void SetFileChooser(TFileChooser chooser);

// The file the learner picked, or empty when the dialog was cancelled.
QString AskOpenFile(QWidget* parent, const QString& caption, const QString& start, const QString& filter);
// The file the learner named; the dialog itself asks before an existing file is replaced.
QString AskSaveFile(QWidget* parent, const QString& caption, const QString& start, const QString& filter);
