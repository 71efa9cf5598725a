// Typing as a keyboard does: one press and release per character, Cyrillic included (QTest::keyClicks
// takes Latin-1 only). TAB, CR and LF go as the Tab, Return and Enter keys, so they reach a widget the
// way a user's keys would, not as characters.
#pragma once

#include <QLineEdit>
#include <QTest>

inline Qt::Key KeyOf(QChar c) {
    switch (c.unicode()) {
    case '\t':
        return Qt::Key_Tab;
    case '\r':
        return Qt::Key_Return;
    case '\n':
        return Qt::Key_Enter;
    default:
        return Qt::Key(c.toUpper().unicode());
    }
}

inline void TypeText(QWidget* widget, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, KeyOf(c), QString(c), Qt::NoModifier);
}

// Replaces what an edit holds the way a user does: select everything, then type over it.
inline void TypeOver(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    TypeText(edit, text);
}
