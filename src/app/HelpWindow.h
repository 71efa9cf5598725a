#pragma once

#include <QUrl>
#include <QWidget>

class QTextBrowser;

// «Справка» → «Описание»: the program's own description, in a window beside the main one that the learner
// may keep open while practising. The text is a compiled-in HTML page whose contents list links to its
// sections.
class THelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit THelpWindow(QWidget* parent = nullptr);

    QTextBrowser* BrowserHelp;
};

// The page the window shows.
QUrl HelpSource();

// Shows the help window, made on first use; while it exists, every later call brings the same window to
// the front, scrolled where the learner left it.
THelpWindow* ShowHelpWindow(QWidget* parent);
