/*
 * Draws a number, its recall grid or the comparison as fixed-size cells, and keeps the same
 * content available as text for a screen reader. The Show methods switch the mode in the order
 * number, grid, result, since the later two reuse the number and groups stored by the first. Keys
 * go through MoveTo and SetCell, which repaint and announce the change. Painting takes its
 * geometry from CellRect, and the spoken text takes its positions from the offsets built in
 * AccessibleText, so the two layouts are independent.
 */
#include "NumberSheet.h"

#include "Accessible.h"
#include "Kit.h"
#include "NumberSheetAccessible.h"
#include "PageKit.h"
#include "Wording.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace {

// 40 digits of 8 pixels fit the page's width with the row numbers, the row scores and a scroll bar.
constexpr int kCell = 8;
constexpr int kRowNumbers = 22;
constexpr int kRowScores = 24;
constexpr int kMargin = 2;
constexpr int kRowHeight = 18;
// A compared row is two lines: the recall, and the number under it.
constexpr int kCompareLine = 15;
// The 5 extra pixels separate one pair of lines from the next.
constexpr int kCompareRow = 2 * kCompareLine + 5;

const QColor kOddGroup(212, 225, 248);
const QColor kRightDigit(0, 120, 0);
const QColor kErrorFill(255, 200, 200);
const QColor kFaint(160, 160, 160);

int RowsOf(int count, int rowLength) {
    // Rounds up, so a part-filled last row counts: 85 digits in rows of 40 make 3 rows, and no
    // digits make none.
    return (count + rowLength - 1) / rowLength;
}

// An empty cell is drawn, and read, as a middle dot.
QChar Shown(QChar digit) {
    return digit == kBlank ? QChar(u'·') : digit;
}

void DrawDigit(QPainter& painter, const QRect& cell, QChar digit, const QColor& color) {
    painter.setPen(color);
    painter.drawText(cell, Qt::AlignCenter, QString(Shown(digit)));
}

} // namespace

TNumberSheet::TNumberSheet(QWidget* parent) : QWidget(parent) {
    InstallAccessible<TNumberSheet, TNumberSheetAccessible>();
    setObjectName("SheetNumbers");
    setFocusPolicy(Qt::StrongFocus);
    setFont(PixelFont("Courier New", 13));
    setAccessibleName(QStringLiteral("Цифры"));
}

void TNumberSheet::SetDiscipline(TSheetDiscipline discipline) {
    // Changes only the figures used for layout and typing; the widget gets its new size from the
    // next Show call.
    FRowLength = SheetRowLength(discipline);
    FHighestDigit = discipline == TSheetDiscipline::Binary ? u'1' : u'9';
}

void TNumberSheet::ShowNumber(const QString& number, const QList<TNumberGroup>& groups) {
    // The old text has to be taken before any field changes, since AccessibleText reads the
    // current state. It is built only while a screen reader is active, as nobody else needs it.
    const QString before = QAccessible::isActive() ? AccessibleText().Text : QString();
    FMode = TMode::Memorise;
    FNumber = number;
    FGroups = groups;
    // Gives each position a group, 0 where no group covers it. The groups must lie inside the
    // number, with End() one past the last digit. A number that isn't empty needs at least one
    // group, because the key handling reads FGroups[FCurrent] without a check.
    FGroupOf.fill(0, number.size());
    for (int g = 0; g < groups.size(); ++g)
        for (int i = groups[g].Start; i < groups[g].End(); ++i)
            FGroupOf[i] = g;
    FCurrent = 0;
    FTyped.clear();
    Resize();
    AnnounceText(before);
    emit Moved();
}

void TNumberSheet::ShowGrid() {
    const QString before = QAccessible::isActive() ? AccessibleText().Text : QString();
    FMode = TMode::Recall;
    // The grid takes its length from the number last shown and keeps its groups, so the shading
    // and the spoken spaces fall in the same places.
    FTyped = QString(FNumber.size(), kBlank);
    FCaret = 0;
    Resize();
    AnnounceText(before);
    emit Moved();
}

void TNumberSheet::ShowResult(const TNumberResult& result) {
    const QString before = QAccessible::isActive() ? AccessibleText().Text : QString();
    FMode = TMode::Compare;
    FResult = result;
    // Needed after the mode change because rows grow from 18 to 35 pixels. The number must still
    // be the one the result was scored against, as the sheet's height comes from FNumber and not
    // from the result.
    Resize();
    AnnounceText(before);
}

int TNumberSheet::RowHeight() const {
    return FMode == TMode::Compare ? kCompareRow : kRowHeight;
}

void TNumberSheet::Resize() {
    // With 40 digits a row the width is 22 + 320 + 24 = 366. For 85 digits the height is 4 + 3 *
    // 18 = 58, or 4 + 3 * 35 = 109 in the comparison.
    setFixedSize(kRowNumbers + FRowLength * kCell + kRowScores,
                 2 * kMargin + RowsOf(int(FNumber.size()), FRowLength) * RowHeight());
    update();
}

QRect TNumberSheet::CellRect(int position) const {
    // Position 85 in rows of 40 is row 2, column 5: x is 22 + 5 * 8 = 62 and y is 2 + 2 * 18 = 38,
    // or 72 in the comparison. There the rectangle covers just the upper line of the pair.
    return QRect(kRowNumbers + position % FRowLength * kCell, kMargin + position / FRowLength * RowHeight(),
                 kCell, FMode == TMode::Compare ? kCompareLine : kRowHeight);
}

void TNumberSheet::MoveTo(int position) {
    // Callers pass positions without checking them, so a step past either end is dropped here: Up
    // in the first row or Right on the last cell leaves everything as it was.
    if (position < 0 || position >= FNumber.size()) return;
    if (FMode == TMode::Memorise)
        FCurrent = FGroupOf[position];
    else
        FCaret = position;
    update();
    AnnounceCaret();
    emit Moved();
}

void TNumberSheet::SetCell(int position, QChar digit) {
    const QChar before = FTyped[position];
    FTyped[position] = digit;
    update();
    // Writing the same digit again is no change to announce.
    if (before == digit || !QAccessible::isActive()) return;
    // Each cell is one character in the text, blank or not, and the spaces depend on the groups
    // alone. Replacing a digit therefore shifts no offset, and one built after the change still
    // fits the old text.
    const int offset = AccessibleText().Offsets[position];
    QAccessibleTextUpdateEvent event(this, offset, QString(Shown(before)), QString(Shown(digit)));
    QAccessible::updateAccessibility(&event);
}

void TNumberSheet::MoveToOffset(int offset) {
    if (FMode == TMode::Compare || FNumber.isEmpty()) return;
    const QList<int> offsets = AccessibleText().Offsets;
    // Finds the first digit past `offset` and steps back one. For "123 456" the offsets are 0, 1,
    // 2, 4, 5, 6, so offset 3, the space, lands on position 2. An offset before the first digit
    // goes to position 0.
    const auto after = std::upper_bound(offsets.begin(), offsets.end(), offset);
    MoveTo(after == offsets.begin() ? 0 : int(after - offsets.begin()) - 1);
}

void TNumberSheet::keyPressEvent(QKeyEvent* event) {
    if (FMode == TMode::Compare || FNumber.isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    const bool memorise = FMode == TMode::Memorise;
    // While memorising, movement is reckoned from the first digit of the highlighted group. Up and
    // Down thus pick the group holding the digit one row away from it.
    const int at = memorise ? FGroups[FCurrent].Start : FCaret;
    const int rowStart = at - at % FRowLength;
    // The last row may be short, so End stops at the last digit of the number.
    const int rowEnd = std::min(rowStart + FRowLength, int(FNumber.size())) - 1;
    const QString text = event->text();
    switch (event->key()) {
    case Qt::Key_Up:
        MoveTo(at - FRowLength);
        break;
    case Qt::Key_Down:
        MoveTo(at + FRowLength);
        break;
    case Qt::Key_Home:
        MoveTo(rowStart);
        break;
    case Qt::Key_End:
        MoveTo(rowEnd);
        break;
    case Qt::Key_Right:
        // End() is the first digit of the next group; after the last group it equals the number's
        // length and MoveTo ignores it.
        MoveTo(memorise ? FGroups[FCurrent].End() : at + 1);
        break;
    case Qt::Key_Left:
        // One before a group's start is the last digit of the previous group, so this steps back a
        // whole group while memorising.
        MoveTo(at - 1);
        break;
    case Qt::Key_Space:
        // While memorising the next group; in the grid a digit the learner cannot recall, left empty.
        if (!memorise) SetCell(at, kBlank);
        MoveTo(memorise ? FGroups[FCurrent].End() : at + 1);
        break;
    case Qt::Key_Backspace:
        // As in a crossword: clears the cell, or when it is empty the one before, so that it takes back
        // the digit just typed whichever cell the caret went on to.
        if (memorise) {
            MoveTo(at - 1);
        } else if (FTyped[at] != kBlank || at == 0) {
            SetCell(at, kBlank);
        } else {
            // The cell is cleared before the caret moves, so the change is announced ahead of the
            // new caret position.
            SetCell(at - 1, kBlank);
            MoveTo(at - 1);
        }
        break;
    case Qt::Key_Delete:
        if (!memorise) SetCell(at, kBlank);
        break;
    default:
        if (!memorise && text.size() == 1 && text[0] >= u'0' && text[0] <= FHighestDigit) {
            SetCell(at, text[0]);
            // On the last cell the caret stays put, which leaves the digit just typed under it for
            // Backspace to clear.
            MoveTo(std::min(at + 1, int(FNumber.size()) - 1));
        } else {
            // Keys the sheet has no use for go to the base class, which ignores them so that they
            // reach the parent.
            QWidget::keyPressEvent(event);
        }
    }
}

void TNumberSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    QFont small = PixelFont("Arial", 10);
    painter.setFont(small);
    painter.setPen(kFaint);
    for (int row = 0; row < RowsOf(int(FNumber.size()), FRowLength); ++row)
        painter.drawText(QRect(0, CellRect(row * FRowLength).top(), kRowNumbers - 4, kCompareLine),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(row + 1));
    painter.setFont(font());
    if (FMode == TMode::Compare)
        PaintComparison(painter);
    else
        PaintGroups(painter);
}

// Groups are told apart by a light shade on every other one, in the grid as on the sheet, so that the
// learner recalls into the same shapes as were memorised.
void TNumberSheet::PaintGroups(QPainter& painter) {
    const bool memorise = FMode == TMode::Memorise;
    for (int g = 0; g < FGroups.size(); ++g) {
        // One rectangle from first digit to last, which matches the group's shape as long as the
        // group stays within a row.
        const QRect span = CellRect(FGroups[g].Start).united(CellRect(FGroups[g].End() - 1));
        painter.fillRect(span, memorise && g == FCurrent ? ToQColor(clYellow)
                               : g % 2                   ? kOddGroup
                                                         : Qt::white);
    }
    // The caret goes over the shading and under the digits, so this order of the three steps
    // matters.
    if (!memorise) {
        const QRect caret = CellRect(FCaret);
        painter.fillRect(caret, ToQColor(clYellow));
        painter.fillRect(caret.left(), caret.bottom() - 1, caret.width(), 2, Qt::black);
    }
    for (int i = 0; i < FNumber.size(); ++i)
        DrawDigit(painter, CellRect(i), memorise ? FNumber[i] : FTyped[i],
                  memorise || FTyped[i] != kBlank ? Qt::black : kFaint);
}

// The recall on top, each digit green when right and on red when not; the number beneath, its digits
// that were missed in black on red, the rest faint.
void TNumberSheet::PaintComparison(QPainter& painter) {
    for (const TNumberRow& row : FResult.Rows) {
        // Typed and Marks are read at the index of each digit, so both must be at least as long as
        // Digits.
        for (int i = 0; i < row.Digits.size(); ++i) {
            const QRect recalled = CellRect(row.Start + i);
            const QRect drawn = recalled.translated(0, kCompareLine);
            const TDigitMark mark = row.Marks[i];
            const bool error = mark == TDigitMark::Wrong || mark == TDigitMark::Blank;
            if (error) {
                painter.fillRect(recalled, kErrorFill);
                painter.fillRect(drawn, kErrorFill);
            }
            // A mark that is neither right nor an error leaves both lines faint and unfilled.
            const QColor typedColor = mark == TDigitMark::Right ? kRightDigit
                                      : error                   ? ToQColor(clRed)
                                                                : kFaint;
            DrawDigit(painter, recalled, row.Typed[i], typedColor);
            DrawDigit(painter, drawn, row.Digits[i], error ? Qt::black : kFaint);
        }
        const QRect score(kRowNumbers + FRowLength * kCell, CellRect(row.Start).top(), kRowScores - 2,
                          kCompareLine);
        QFont bold = painter.font();
        bold.setBold(true);
        // Restoring the font keeps the bold face out of the next row's digits.
        painter.save();
        painter.setFont(bold);
        // A score of 0 is red even in a row without errors; otherwise green means no errors and
        // black means some.
        painter.setPen(row.Score == 0 ? ToQColor(clRed) : row.Errors == 0 ? kRightDigit : Qt::black);
        painter.drawText(score, Qt::AlignRight | Qt::AlignVCenter, QString::number(row.Score));
        painter.restore();
    }
}

// ---------------------------------------------------------------- as a screen reader reads it

TNumberSheet::TText TNumberSheet::AccessibleText() const {
    TText out;
    out.Offsets.resize(FNumber.size());
    // Digits from..to of a row, a space where a group ends; where each one went.
    const auto append = [&](int from, int to, const QString& digits, bool keepOffsets) {
        for (int i = from; i < to; ++i) {
            // The space belongs to the digit after it and is added before the offset is recorded,
            // so offsets point at digits. A row never begins with one, because the line break
            // already separates it.
            if (i > from && FGroupOf.value(i) != FGroupOf.value(i - 1)) out.Text += u' ';
            if (keepOffsets) out.Offsets[i] = int(out.Text.size());
            // A recall shorter than its row is read out as blanks.
            out.Text += Shown(i - from < digits.size() ? digits[i - from] : kBlank);
        }
    };
    if (FMode == TMode::Compare) {
        for (const TNumberRow& row : FResult.Rows) {
            if (!out.Text.isEmpty()) out.Text += u'\n';
            out.Text += QStringLiteral("Ряд %1: %2 %3, %4 %5\nнабрано: ")
                            .arg(row.Start / FRowLength + 1)
                            .arg(row.Score)
                            .arg(Plural(row.Score, "очко", "очка", "очков"))
                            .arg(row.Errors)
                            .arg(Plural(row.Errors, "ошибка", "ошибки", "ошибок"));
            const int end = row.Start + int(row.Digits.size());
            append(row.Start, end, row.Typed, true);
            out.Text += QStringLiteral("\nверно: ");
            // The correct digits are added without recording offsets, which keeps them on the
            // recalled line above.
            append(row.Start, end, row.Digits, false);
        }
        return out;
    }
    const QString& digits = FMode == TMode::Memorise ? FNumber : FTyped;
    for (int start = 0; start < FNumber.size(); start += FRowLength) {
        if (start > 0) out.Text += u'\n';
        const int end = std::min(start + FRowLength, int(FNumber.size()));
        append(start, end, digits.mid(start, end - start), true);
    }
    return out;
}

int TNumberSheet::TextCaret(const TText& text) const {
    if (FNumber.isEmpty() || FMode == TMode::Compare) return 0;
    return text.Offsets.value(FMode == TMode::Memorise ? FGroups[FCurrent].Start : FCaret);
}

std::pair<int, int> TNumberSheet::TextSelection(const TText& text) const {
    if (FNumber.isEmpty() || FMode != TMode::Memorise) return {0, 0};
    const TNumberGroup& group = FGroups[FCurrent];
    // The end is exclusive, hence the 1 added to the last digit's offset. Taking both ends from
    // the offsets keeps any line break inside the group counted.
    return {text.Offsets.value(group.Start), text.Offsets.value(group.End() - 1) + 1};
}

void TNumberSheet::AnnounceText(const QString& before) {
    if (!QAccessible::isActive()) return;
    const TText text = AccessibleText();
    QAccessibleTextUpdateEvent update(this, 0, before, text.Text);
    QAccessible::updateAccessibility(&update);
    // The caret is sent after the text because its offset refers to the new one.
    AnnounceCaret();
}

void TNumberSheet::AnnounceCaret() {
    if (!QAccessible::isActive()) return;
    const TText text = AccessibleText();
    if (FMode == TMode::Memorise) {
        const auto [start, end] = TextSelection(text);
        // While memorising, one selection event carries both the highlighted group and the caret,
        // at the group's first digit.
        QAccessibleTextSelectionEvent selection(this, start, end);
        selection.setCursorPosition(TextCaret(text));
        QAccessible::updateAccessibility(&selection);
        return;
    }
    QAccessibleTextCursorEvent caret(this, TextCaret(text));
    QAccessible::updateAccessibility(&caret);
}
