#include "HelpWindow.h"

#include "Kit.h"
#include "Settings.h"

#include <QApplication>
#include <QHideEvent>
#include <QKeySequence>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QPointer<THelpWindow>& TheWindow() {
    static QPointer<THelpWindow> window;
    return window;
}

} // namespace

// The page lives in the app library, which is linked statically: its resource is registered by name (from
// outside any namespace, as the registration function is a global one).
static void LoadHelpResource() {
    static bool loaded = false;
    if (loaded) return;
    Q_INIT_RESOURCE(help);
    loaded = true;
}

QUrl HelpSource() {
    LoadHelpResource();
    return QUrl(QStringLiteral("qrc:/help/help.html"));
}

THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FormHelp"));
    setWindowTitle(QStringLiteral("Velmo — описание"));
    BrowserHelp = new QTextBrowser(this);
    BrowserHelp->setObjectName(QStringLiteral("BrowserHelp"));
    BrowserHelp->setFont(PixelFont(QStringLiteral("Arial"), 14));
    // Every link of the page leads to one of its own sections.
    BrowserHelp->setOpenLinks(true);
    BrowserHelp->setOpenExternalLinks(false);
    BrowserHelp->setSource(HelpSource());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(BrowserHelp);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
}

// Closed, the window stays made (scrolled where the learner left it); its place is kept for the next run,
// as it is when the program ends with the window open.
void THelpWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous()) KeepWindowPlace(QStringLiteral("help/window"), *this);
}

THelpWindow::~THelpWindow() {
    if (isVisible()) KeepWindowPlace(QStringLiteral("help/window"), *this);
}

QRect PlaceBeside(const QRect& main, QSize size, const QRect& screen) {
    constexpr int kGap = 8;
    constexpr int kNarrowest = 400;
    size = size.boundedTo(screen.size());
    const int right = screen.right() - main.right() - kGap;
    const int left = main.left() - screen.left() - kGap;
    // Where it fits on neither side it goes to the right all the same: what it then covers is the far
    // end of the main window, not the menu and the question on its left.
    const bool toTheRight = right >= size.width() || left < size.width();
    const int room = toTheRight ? right : left;
    // Short of room it narrows to the room there is, down to a width that still reads.
    if (room < size.width()) size.setWidth(std::max(room, std::min(kNarrowest, size.width())));
    int x = toTheRight ? main.right() + 1 + kGap : main.left() - kGap - size.width();
    x = std::clamp(x, screen.left(), screen.right() + 1 - size.width());
    const int y = std::clamp(main.top(), screen.top(), screen.bottom() + 1 - size.height());
    return QRect(QPoint(x, y), size);
}

THelpWindow* ShowHelpWindow(QWidget* parent) {
    QPointer<THelpWindow>& window = TheWindow();
    if (!window) {
        window = new THelpWindow(parent);
        QSize size(720, 760);
        const QScreen* screen = parent ? parent->screen() : QApplication::primaryScreen();
        if (screen) size = size.boundedTo(screen->availableSize() * 0.9);
        window->resize(size);
        // Where the learner left it last time; at first beside the program, not over it: the learner
        // reads and practises at once.
        if (!RestoreWindowPlace(QStringLiteral("help/window"), *window) && parent && screen) {
            const QRect place =
                PlaceBeside(parent->window()->frameGeometry(), size, screen->availableGeometry());
            window->resize(place.size());
            window->move(place.topLeft());
        }
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}
