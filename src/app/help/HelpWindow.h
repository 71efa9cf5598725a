#pragma once

#include <QRect>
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
    ~THelpWindow() override;

    QTextBrowser* BrowserHelp;

protected:
    void hideEvent(QHideEvent* event) override;
};

// The page the window shows.
QUrl HelpSource();

// Where a window of that size goes beside the main window's frame on that screen: to the right where
// there is room, else to the left, else to the right narrowed, overlapping the main window's right end as
// little as it can.
QRect PlaceBeside(const QRect& main, QSize size, const QRect& screen);

// Shows the help window, made on first use; while it exists, every later call brings the same window to
// the front, scrolled where the learner left it.
THelpWindow* ShowHelpWindow(QWidget* parent);
