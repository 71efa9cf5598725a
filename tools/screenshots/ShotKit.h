// What the page screenshot tools share: a widget saved as a picture, and keys sent to it as a learner
// types them.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>

// Saves `widget` as <folder>/<name>.png, as it is drawn once every event has been handled.
inline void SavePicture(QWidget* widget, const QString& folder, const QString& name) {
    widget->repaint();
    QApplication::processEvents();
    const QString path = QDir(folder).filePath(name + ".png");
    // Quality 0 is the strongest PNG compression: the pictures are committed, so every kilobyte stays.
    if (!widget->grab().toImage().save(path, "PNG", 0))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

inline void Key(QWidget* widget, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
}

inline void Type(QWidget* widget, const QString& digits) {
    for (const QChar d : digits)
        Key(widget, Qt::Key_0 + d.digitValue(), QString(d));
}

// The command line of a page tool, `<tool> <data folder> <output folder>`: makes the output folder and
// gives its path, and puts the shipped tables into `work`, whose settings file the pictures then use, so
// that they show the program as it first starts whatever the runner's own settings are. Empty, after
// saying how to call the tool, for a wrong command line.
QString StartPageTool(int argc, char** argv, const QTemporaryDir& work);
