/*
 * Presents the digit sheet to assistive tools through Qt's text interface. No text or caret is
 * stored here: each query asks the sheet afresh for its AccessibleText, and caret and selection
 * are worked out from that. Requests to move the caret or select go back to the sheet as
 * MoveToOffset.
 */
#include "NumberSheetAccessible.h"

#include "NumberSheet.h"

TNumberSheetAccessible::TNumberSheetAccessible(TNumberSheet* sheet)
    : QAccessibleWidget(sheet, QAccessible::EditableText) {}

TNumberSheet* TNumberSheetAccessible::Sheet() const {
    // The cast holds because the constructor accepts nothing but a TNumberSheet.
    return static_cast<TNumberSheet*>(widget());
}

QAccessible::State TNumberSheetAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.multiLine = true;
    state.readOnly = Sheet()->Mode() != TNumberSheet::TMode::Recall;
    state.editable = !state.readOnly;
    state.selectableText = true;
    return state;
}

void* TNumberSheetAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The cast matters: the text interface is a second base, so its address differs from that of
    // this, and a void* can't be adjusted later.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void TNumberSheetAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // Both offsets are already zero here, so an unknown index or an empty selection yields 0, 0.
    if (selectionIndex != 0 || selectionCount() == 0) return;
    const auto [start, end] = Sheet()->TextSelection(Sheet()->AccessibleText());
    *startOffset = start;
    *endOffset = end;
}

int TNumberSheetAccessible::selectionCount() const {
    const auto [start, end] = Sheet()->TextSelection(Sheet()->AccessibleText());
    return end > start ? 1 : 0;
}

// The selection is the group the learner is on: it moves with the caret, not on its own.
void TNumberSheetAccessible::addSelection(int startOffset, int) {
    Sheet()->MoveToOffset(startOffset);
}

void TNumberSheetAccessible::removeSelection(int) {}

void TNumberSheetAccessible::setSelection(int, int startOffset, int) {
    Sheet()->MoveToOffset(startOffset);
}

int TNumberSheetAccessible::cursorPosition() const {
    return Sheet()->TextCaret(Sheet()->AccessibleText());
}

void TNumberSheetAccessible::setCursorPosition(int position) {
    Sheet()->MoveToOffset(position);
}

QString TNumberSheetAccessible::text(int startOffset, int endOffset) const {
    const QString all = Sheet()->AccessibleText().Text;
    // An end past the text is allowed, as mid() cuts it: with 10 characters, 8 to 15 gives the
    // last two.
    if (startOffset < 0 || endOffset < startOffset || startOffset > all.size()) return {};
    return all.mid(startOffset, endOffset - startOffset);
}

QString TNumberSheetAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) return Sheet()->AccessibleText().Text;
    return QAccessibleWidget::text(t);
}

int TNumberSheetAccessible::characterCount() const {
    return int(Sheet()->AccessibleText().Text.size());
}

QRect TNumberSheetAccessible::characterRect(int offset) const {
    // Offsets maps a cell to its place in the text, so this searches backwards: with offsets 0, 1,
    // 3, offset 3 is cell 2, while offset 2 has no cell and gets an empty rectangle.
    const int position = int(Sheet()->AccessibleText().Offsets.indexOf(offset));
    if (position < 0) return {};
    const QRect cell = Sheet()->CellRect(position);
    return QRect(Sheet()->mapToGlobal(cell.topLeft()), cell.size());
}

int TNumberSheetAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint at = Sheet()->mapFromGlobal(point);
    const TNumberSheet::TText text = Sheet()->AccessibleText();
    for (int position = 0; position < text.Offsets.size(); ++position)
        if (Sheet()->CellRect(position).contains(at)) return text.Offsets[position];
    return -1;
}

void TNumberSheetAccessible::scrollToSubstring(int, int) {}

QString TNumberSheetAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = offset;
    return {};
}
