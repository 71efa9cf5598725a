#pragma once

#include <QAccessibleWidget>

class TNumberSheet;

// The sheet of digits as a screen reader reads it: a text (TNumberSheet::AccessibleText) with a caret
// where the learner is, the highlighted group as its selection, editable while the learner recalls into
// the grid and read-only otherwise.
class TNumberSheetAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TNumberSheetAccessible(TNumberSheet* sheet);

    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString text(QAccessible::Text t) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    TNumberSheet* Sheet() const;
};
