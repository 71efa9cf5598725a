#include "HelpWindow.h"

#include "Kit.h"

#include <QApplication>
#include <QKeySequence>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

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

THelpWindow* ShowHelpWindow(QWidget* parent) {
    QPointer<THelpWindow>& window = TheWindow();
    if (!window) {
        window = new THelpWindow(parent);
        QSize size(720, 760);
        if (const QScreen* screen = parent ? parent->screen() : QApplication::primaryScreen())
            size = size.boundedTo(screen->availableSize() * 0.9);
        window->resize(size);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}
