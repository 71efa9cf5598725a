#pragma once

#include "NumberAttempt.h"
#include "NumberScore.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <utility>

// The sheet of digits in rows of 40 (binary digits in rows of 30), in one of three modes: the number with its
// groups to memorise (one group highlighted), the empty grid of the same shape to recall it into, and the
// recall compared with the number. It takes the keys of the first two itself: arrows, Space, Home and End
// move the highlight or the caret, digits fill the grid. Enter and Esc it leaves to the page.
//
// A screen reader reads the sheet as text with a caret, a line for every row and a space between groups:
// the number with the highlighted group selected, the grid as typed so far, and the comparison row by row
// with its score; it hears every change of the text and every move of the caret.
class TNumberSheet : public QWidget {
    Q_OBJECT
public:
    enum class TMode { Memorise, Recall, Compare };

    explicit TNumberSheet(QWidget* parent);

    // Rows of 40 digits 0–9, or of 30 binary digits, which the grid takes alone. Set before a number is
    // shown.
    void SetDiscipline(TSheetDiscipline discipline);

    // The number to memorise, its first group highlighted.
    void ShowNumber(const QString& number, const QList<TNumberGroup>& groups);
    // An empty grid as long as the number shown, the caret on its first cell.
    void ShowGrid();
    // The recall row by row, digit by digit against the number, with the score of each row.
    void ShowResult(const TNumberResult& result);

    TMode Mode() const { return FMode; }
    // Memorise: the group highlighted, an index into the groups.
    int CurrentGroup() const { return FCurrent; }
    // Recall: the cell the next digit goes into, and what the grid holds (kBlank where it is empty).
    int Caret() const { return FCaret; }
    const QString& Typed() const { return FTyped; }
    // Where the digit at `position` is drawn; in the comparison, the recalled one (the number's is below).
    QRect CellRect(int position) const;

    // The sheet as a screen reader reads it, and where in that text each digit of the number stands (in
    // the comparison, the digit recalled).
    struct TText {
        QString Text;
        QList<int> Offsets;
    };
    TText AccessibleText() const;
    // The caret in that text, and the highlighted group as the selection (empty but while memorising).
    int TextCaret(const TText& text) const;
    std::pair<int, int> TextSelection(const TText& text) const;
    // Memorise and recall: puts the highlight or the caret on the digit at or before `offset`.
    void MoveToOffset(int offset);

signals:
    // The highlight or the caret moved.
    void Moved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int RowHeight() const;
    void Resize();
    void MoveTo(int position);
    void SetCell(int position, QChar digit);
    // Tells a screen reader that the whole text changed from `before`, or that the caret moved.
    void AnnounceText(const QString& before);
    void AnnounceCaret();
    void PaintGroups(QPainter& painter);
    void PaintComparison(QPainter& painter);

    TMode FMode = TMode::Memorise;
    int FRowLength = kNumberRowLength;
    QChar FHighestDigit = u'9';
    QString FNumber;
    QList<TNumberGroup> FGroups;
    // The group each position belongs to.
    QList<int> FGroupOf;
    int FCurrent = 0;
    int FCaret = 0;
    QString FTyped;
    TNumberResult FResult;
};
