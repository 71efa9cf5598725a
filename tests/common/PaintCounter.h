#pragma once

// Counts the paint events a widget receives once it is installed as the widget's event filter.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>

class TPaintCounter : public QObject {
public:
    int Count = 0;

    // Lets every pending repaint through until a whole pass of the event loop brings none, then counts
    // from zero again. False when paints keep coming: a later count could not be told from them. Unlike
    // a fixed wait, this neither passes by luck on a busy machine nor waits longer than it must.
    bool SettleAndReset(int passes = 100) {
        for (int i = 0; i < passes; ++i) {
            Count = 0;
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            if (Count == 0) return true;
        }
        return false;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++Count;
        return false;
    }
};
