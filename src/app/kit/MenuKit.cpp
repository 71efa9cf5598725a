/*
 * Creates menus and commands with object names, and wraps each command's handler so that its
 * exceptions are reported.
 */
#include "MenuKit.h"

#include "ErrorBox.h"

#include <QMenuBar>

QMenu* AddSubMenu(QMenuBar* bar, const char* name, const QString& caption) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name) + QStringLiteral("Menu"));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

QAction* AddCommand(QMenuBar* bar, QMenu* menu, const char* name, const QString& caption,
                    std::function<void()> run) {
    QAction* action = menu ? menu->addAction(caption) : bar->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    // The action is its own context object, and the lambda drops the checked flag that triggered()
    // sends.
    QObject::connect(action, &QAction::triggered, action, Guarded([run = std::move(run)](bool) { run(); }));
    return action;
}

QString Mnemonic(const QString& caption, const QString& letter) {
    QString marked = caption;
    // The caption must contain the letter in the same case: "File" with "l" becomes "Fi&le".
    return marked.insert(caption.indexOf(letter), u'&');
}
