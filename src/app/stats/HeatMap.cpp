/*
 * Draws a field of coloured cells for twenty letters, a hundred or a thousand numbers, and lets
 * the mouse, the keyboard and a screen reader move about it. Place fits a cell pitch and an origin
 * to the widget's current size, and CellRect turns an index into pixels from them; painting, hit
 * testing and tips share this path and so agree. GridPos and IndexAt form a second mapping,
 * between an index and a row and column, for moves. FCurrent holds the current cell, and moves to
 * another go through MoveTo. The legend paints its samples with the map's own PaintCell.
 */
#include "HeatMap.h"

#include "HeatMapAccessible.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>

namespace {

// Gaps between the digits of the letter row and between the blocks of the thousand.
constexpr int kGroupGap = 10;
constexpr int kBlockGap = 8;

const QColor kMarkColor(0x26, 0x26, 0x33);

int Count(THeatMap::TLayout layout) {
    // With no default case, a compiler can warn when a layout is added without its count. The
    // number returned here fixes the size of FCells.
    switch (layout) {
    case THeatMap::TLayout::Letters:
        return 20;
    case THeatMap::TLayout::Hundred:
        return 100;
    case THeatMap::TLayout::Thousand:
        return 1000;
    }
    return 0;
}

// A frame `width` pixels wide just inside `rect`.
void FrameRect(QPainter& painter, const QRect& rect, int width, const QColor& color) {
    painter.fillRect(rect.left(), rect.top(), rect.width(), width, color);
    // QRect counts bottom() and right() as the last pixel inside, hence the + 1. For a top of 0, a
    // height of 10 and a width of 2, bottom() is 9 and the strip covers rows 8 and 9.
    painter.fillRect(rect.left(), rect.bottom() + 1 - width, rect.width(), width, color);
    painter.fillRect(rect.left(), rect.top(), width, rect.height(), color);
    painter.fillRect(rect.right() + 1 - width, rect.top(), width, rect.height(), color);
}

} // namespace

// The fill has to come first, as it would cover the marks. The two marks are independent, and a
// cell can carry both.
void PaintCell(QPainter& painter, const QRect& rect, const QColor& fill, bool hinted, bool confused) {
    painter.fillRect(rect, fill);
    const int side = rect.width();
    if (hinted) {
        // Big enough to see on the smallest cells of the thousand, and to keep clear of the frame.
        const int s = std::max(6, side * 2 / 5);
        QPainterPath corner;
        corner.moveTo(rect.right() + 1 - s, rect.top());
        corner.lineTo(rect.right() + 1, rect.top());
        corner.lineTo(rect.right() + 1, rect.top() + s);
        corner.closeSubpath();
        painter.fillPath(corner, kMarkColor);
    }
    // On small cells a frame of two pixels would eat too much of the colour, so below 24 pixels it
    // is one.
    if (confused) FrameRect(painter, rect, side >= 24 ? 2 : 1, kMarkColor);
}

THeatMap::THeatMap(QWidget* parent, const char* name, TLayout layout) : QWidget(parent), FLayout(layout) {
    InstallAccessible<THeatMap, THeatMapAccessible>();
    setObjectName(QString::fromLatin1(name));
    // FCells gets its full size here and keeps it, since SetCells refuses a list of another
    // length. An index below CellCount() is therefore good for FCells too.
    FCells.resize(Count(layout));
    for (TCellView& cell : FCells)
        cell.Fill = NeverAskedColor();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusPolicy(Qt::StrongFocus);
}

// Two letters for each digit, in order: digit 3 has entries 6 and 7. A list that is too short
// leaves the remaining labels blank.
void THeatMap::SetLetters(const QStringList& letters) {
    FLetters = letters;
    update();
}

void THeatMap::SetCells(const QList<TCellView>& cells) {
    // A list of the wrong length is ignored whole, and the old cells stay on screen.
    if (cells.size() != CellCount()) return;
    FCells = cells;
    update();
    AnnounceTableReset(this);
}

int THeatMap::CellCount() const {
    return Count(FLayout);
}

// The strip for a line of labels: the digits beside the hundred, a block's title, a letter.
int THeatMap::Band() const {
    return fontMetrics().height() + 4;
}

// Finds the largest pitch that fits both ways, holds it within limits and centres the field. A
// hundred in 320 by 270 pixels with a band of 20 gets min(300, 250) / 10 = 25, so the field is 270
// square and starts at x = 25, y = 0. The pitch includes the one-pixel gap after a cell.
THeatMap::TPlace THeatMap::Place() const {
    const int band = Band();
    int pitch = 0, width = 0, height = 0;
    switch (FLayout) {
    case TLayout::Letters:
        // Ten pairs of cells leave nine gaps; one band above holds the digits and one below the
        // letters.
        pitch = std::clamp(std::min((this->width() - 9 * kGroupGap) / 20, this->height() - 2 * band), 10, 36);
        width = 20 * pitch + 9 * kGroupGap;
        height = pitch + 2 * band;
        break;
    case TLayout::Hundred:
        pitch = std::clamp(std::min(this->width() - band, this->height() - band) / 10, 8, 44);
        width = height = band + 10 * pitch;
        break;
    case TLayout::Thousand:
        // The blocks stand five across and two down: 50 cells and 4 gaps wide, 20 cells and 1 gap
        // high, with a title band over each row of blocks.
        pitch = std::clamp(
            std::min((this->width() - 4 * kBlockGap) / 50, (this->height() - 2 * band - kBlockGap) / 20), 5,
            24);
        width = 50 * pitch + 4 * kBlockGap;
        height = 2 * (band + 10 * pitch) + kBlockGap;
        break;
    }
    // When the lower limit makes the field larger than the widget, the origin stays at 0, so the
    // top left remains visible and the overflow falls to the right and below.
    return {pitch,
            QPoint(std::max(0, (this->width() - width) / 2), std::max(0, (this->height() - height) / 2))};
}

QRect THeatMap::CellRect(int index, const TPlace& place) const {
    const int p = place.Pitch, band = Band();
    const QPoint o = place.Origin;
    // One pixel of the background between neighbours keeps a field of like colours readable as cells.
    switch (FLayout) {
    case TLayout::Letters:
        // With a pitch of 20, index 5 is the second letter of digit 2: two pairs of 50 pixels and
        // one cell of 20 put it 120 pixels from the origin.
        return QRect(o.x() + index / 2 * (2 * p + kGroupGap) + index % 2 * p, o.y() + band, p - 1, p - 1);
    case TLayout::Hundred:
        return QRect(o.x() + band + index % 10 * p, o.y() + band + index / 10 * p, p - 1, p - 1);
    case TLayout::Thousand: {
        // Index 734 is in block 7, the third block of the lower row (7 % 5 = 2, 7 / 5 = 1), and
        // inside it in row 3, column 4.
        const int block = index / 100;
        const int x = o.x() + block % 5 * (10 * p + kBlockGap);
        const int y = o.y() + block / 5 * (band + 10 * p + kBlockGap) + band;
        return QRect(x + index % 10 * p, y + index / 10 % 10 * p, p - 1, p - 1);
    }
    }
    return {};
}

// For single lookups, with a null rectangle for an index out of range. Loops over the cells call
// the other overload, which doesn't check, so that Place is worked out once for the whole pass.
QRect THeatMap::CellRect(int index) const {
    if (index < 0 || index >= CellCount()) return {};
    return CellRect(index, Place());
}

int THeatMap::CellAt(QPoint point) const {
    const TPlace place = Place();
    // Each cell is widened by the one-pixel gap to its right and below, so that there are no dead
    // lines between neighbours. A point in a label band or in a wider gap still gives -1.
    for (int i = 0; i < CellCount(); ++i)
        if (CellRect(i, place).adjusted(0, 0, 1, 1).contains(point)) return i;
    return -1;
}

int THeatMap::GridRows() const {
    return FLayout == TLayout::Letters ? 1 : FLayout == TLayout::Hundred ? 10 : 20;
}

int THeatMap::GridColumns() const {
    return FLayout == TLayout::Letters ? 20 : FLayout == TLayout::Hundred ? 10 : 50;
}

TCellPos THeatMap::GridPos(int index) const {
    if (index < 0 || index >= CellCount()) return {};
    if (FLayout != TLayout::Thousand) return {index / GridColumns(), index % GridColumns()};
    // Rows and columns run across the blocks as if the field were one grid of 20 by 50: 734 is at
    // row 10 + 3 = 13, column 20 + 4 = 24.
    const int block = index / 100;
    return {block / 5 * 10 + index / 10 % 10, block % 5 * 10 + index % 10};
}

// The inverse of GridPos: row 13, column 24 gives block 5 + 2 = 7 and then 700 + 30 + 4 = 734. The
// range check comes first because a column of -1 would otherwise land on a cell of the row above.
int THeatMap::IndexAt(TCellPos pos) const {
    if (pos.Row < 0 || pos.Column < 0 || pos.Row >= GridRows() || pos.Column >= GridColumns()) return -1;
    if (FLayout != TLayout::Thousand) return pos.Row * GridColumns() + pos.Column;
    const int block = pos.Row / 10 * 5 + pos.Column / 10;
    return block * 100 + pos.Row % 10 * 10 + pos.Column % 10;
}

// The formulas are those of Place with a preferred pitch put in, so a widget of just this size
// gets that pitch back. A change to the layout has to be made in both, and in minimumSizeHint.
QSize THeatMap::sizeHint() const {
    const int band = Band();
    switch (FLayout) {
    case TLayout::Letters:
        return {20 * 26 + 9 * kGroupGap, 26 + 2 * band};
    case TLayout::Hundred:
        return {band + 10 * 28, band + 10 * 28};
    case TLayout::Thousand:
        return {50 * 12 + 4 * kBlockGap, 2 * (band + 10 * 12) + kBlockGap};
    }
    return {};
}

// These pitches are above the lower limits in Place, which therefore matter only when the widget
// is made smaller than its minimum hint.
QSize THeatMap::minimumSizeHint() const {
    const int band = Band();
    switch (FLayout) {
    case TLayout::Letters:
        return {20 * 14 + 9 * kGroupGap, 14 + 2 * band};
    case TLayout::Hundred:
        return {band + 10 * 14, band + 10 * 14};
    case TLayout::Thousand:
        return {50 * 7 + 4 * kBlockGap, 2 * (band + 10 * 7) + kBlockGap};
    }
    return {};
}

void THeatMap::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const TPlace place = Place();
    const int p = place.Pitch, band = Band();
    const QPoint o = place.Origin;
    painter.setPen(palette().color(QPalette::WindowText));
    switch (FLayout) {
    case TLayout::Letters: {
        QFont bold = font();
        bold.setBold(true);
        for (int d = 0; d < 10; ++d) {
            const int x = o.x() + d * (2 * p + kGroupGap);
            painter.setFont(bold);
            painter.drawText(QRect(x, o.y(), 2 * p, band), Qt::AlignCenter, QString::number(d));
            painter.setFont(font());
            for (int half = 0; half < 2; ++half)
                painter.drawText(QRect(x + half * p, o.y() + band + p, p, band), Qt::AlignCenter,
                                 FLetters.value(2 * d + half));
        }
        break;
    }
    case TLayout::Hundred:
        for (int i = 0; i < 10; ++i) {
            painter.drawText(QRect(o.x() + band + i * p, o.y(), p, band), Qt::AlignCenter,
                             QString::number(i));
            painter.drawText(QRect(o.x(), o.y() + band + i * p, band, p), Qt::AlignCenter,
                             QString::number(i));
        }
        break;
    case TLayout::Thousand:
        for (int block = 0; block < 10; ++block) {
            // The title is placed from the block's first cell, so it follows whatever CellRect
            // does. Numbers are padded to three digits: block 0 reads 000–099.
            const QRect first = CellRect(block * 100, place);
            painter.drawText(QRect(first.left(), first.top() - band, 10 * p, band), Qt::AlignCenter,
                             QStringLiteral("%1–%2")
                                 .arg(block * 100, 3, 10, QChar(u'0'))
                                 .arg(block * 100 + 99, 3, 10, QChar(u'0')));
        }
        break;
    }
    for (int i = 0; i < FCells.size(); ++i)
        PaintCell(painter, CellRect(i, place), FCells[i].Fill, FCells[i].Hinted, FCells[i].Confused);
    // Drawn after all the cells, because the ring reaches two pixels beyond its own and the
    // neighbours would paint over it.
    if (hasFocus()) PaintCurrent(painter, CellRect(FCurrent, place));
}

// A black ring round the cell and a white one on its edge: seen on every colour a cell can have, and on
// the marks of a hint or a confusion.
void THeatMap::PaintCurrent(QPainter& painter, const QRect& cell) const {
    FrameRect(painter, cell.adjusted(-2, -2, 2, 2), 2, Qt::black);
    FrameRect(painter, cell, 1, Qt::white);
}

void THeatMap::MoveTo(TCellPos pos, bool tip) {
    const int index = IndexAt(pos);
    // A position off the grid leaves the current cell alone, so an arrow key at the edge stops
    // there and doesn't wrap.
    if (index < 0) return;
    FCurrent = index;
    update();
    AnnounceCurrentCell(this, pos);
    // Key moves ask for the tip, as there is no pointer over the cell to bring it up; a mouse
    // press doesn't.
    if (tip) {
        const QRect cell = CellRect(index);
        QToolTip::showText(mapToGlobal(cell.bottomRight()), TipOf(index), this, cell);
    }
}

// Asks at the moment of use whether anyone listens to CellActivated, so a connection made later
// counts as well.
bool THeatMap::Activates() const {
    return isSignalConnected(QMetaMethod::fromSignal(&THeatMap::CellActivated));
}

void THeatMap::mousePressEvent(QMouseEvent* event) {
    const int index = CellAt(event->position().toPoint());
    if (index >= 0) MoveTo(GridPos(index), false);
    QWidget::mousePressEvent(event);
}

void THeatMap::mouseDoubleClickEvent(QMouseEvent* event) {
    const int index = CellAt(event->position().toPoint());
    // The ordinary press that comes before a double click has already made the cell current. No
    // check of Activates is needed, since a signal without receivers does nothing.
    if (index >= 0) emit CellActivated(index);
}

void THeatMap::keyPressEvent(QKeyEvent* event) {
    // Moves go by the whole grid and not by the number. In the thousand, Right from 709 leads to
    // 800 in the next block, Down from 290 to 700 in the block below, and Home from 734 to 530 at
    // the far left.
    const TCellPos at = GridPos(FCurrent);
    switch (event->key()) {
    case Qt::Key_Left:
        MoveTo({at.Row, at.Column - 1}, true);
        break;
    case Qt::Key_Right:
        MoveTo({at.Row, at.Column + 1}, true);
        break;
    case Qt::Key_Up:
        MoveTo({at.Row - 1, at.Column}, true);
        break;
    case Qt::Key_Down:
        MoveTo({at.Row + 1, at.Column}, true);
        break;
    case Qt::Key_Home:
        MoveTo({at.Row, 0}, true);
        break;
    case Qt::Key_End:
        MoveTo({at.Row, GridColumns() - 1}, true);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // When activation has no receiver, the key goes to the base class, which leaves it
        // unhandled, so it can still reach the parent, for instance a dialog's default button.
        if (!Activates()) {
            QWidget::keyPressEvent(event);
            break;
        }
        emit CellActivated(FCurrent);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void THeatMap::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The ring is painted only while the widget has focus, so gaining or losing it needs a
    // repaint. The current cell is kept in between, and the announcement tells a listener where
    // they are again.
    update();
    AnnounceCurrentCell(this, GridPos(FCurrent));
}

void THeatMap::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

bool THeatMap::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int index = CellAt(help->pos());
        // The cell's rectangle makes the tip vanish once the pointer leaves that cell. Between
        // cells the tip is hidden, or that of the last cell would linger.
        if (index >= 0)
            QToolTip::showText(help->globalPos(), TipOf(index), this, CellRect(index));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

THeatLegend::THeatLegend(QWidget* parent, const char* name) : QWidget(parent) {
    setObjectName(QString::fromLatin1(name));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

// Everything is measured in line heights, so the legend grows with the font. The drawing takes
// about 13 of them: 2 for the heading, a half, 5 for the strip, 1 below it and 4.5 for the
// samples.
QSize THeatLegend::sizeHint() const {
    const int s = fontMetrics().height();
    return {fontMetrics().horizontalAdvance(QStringLiteral("первой клавиши:")) + 2 * s, 16 * s};
}

// From the top: what the colours measure, the scale as a strip from green down to red with its seconds
// beside it, then a sample of each kind of cell.
void THeatLegend::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const int s = metrics.height();
    int y = 0;
    for (const QString& line : {QStringLiteral("Медиана времени"), QStringLiteral("до первой клавиши:")}) {
        painter.drawText(QRect(0, y, width(), s), Qt::AlignVCenter | Qt::AlignLeft, line);
        y += s;
    }
    y += s / 2;
    const int strip = 5 * s;
    QLinearGradient gradient(0, y, 0, y + strip);
    // Nine stops taken from ThinkColor itself make the strip follow the real scale, even where its
    // colours are no straight blend of the two ends.
    for (int i = 0; i <= 8; ++i)
        gradient.setColorAt(i / 8.0, ThinkColor(kFastThinkMs + (kSlowThinkMs - kFastThinkMs) * i / 8));
    painter.fillRect(QRect(0, y, s, strip), gradient);
    // The steps are whole seconds from kFastThinkMs, and the label with ≥ appears only if they
    // land exactly on kSlowThinkMs; keep the two a whole number of seconds apart.
    for (qint64 ms = kFastThinkMs; ms <= kSlowThinkMs; ms += 1000) {
        const int at = y + int((ms - kFastThinkMs) * strip / (kSlowThinkMs - kFastThinkMs));
        QString label = Seconds(ms);
        if (ms == kFastThinkMs) label = QStringLiteral("≤ ") + label;
        if (ms == kSlowThinkMs) label = QStringLiteral("≥ ") + label;
        const int top = std::clamp(at - s / 2, y - s / 2, y + strip - s / 2);
        painter.drawText(QRect(s + 6, top, width() - s - 6, s), Qt::AlignVCenter | Qt::AlignLeft, label);
    }
    y += strip + s;
    struct TSample {
        QColor Fill;
        bool Hinted;
        bool Confused;
        QString Text;
    };
    // The two marks are shown on the fast colour merely as a background. Since PaintCell draws
    // them, a change to the marks reaches the legend by itself.
    const TSample samples[] = {
        {NeverAskedColor(), false, false, QStringLiteral("не спрашивалось")},
        {ThinkColor(kFastThinkMs), true, false, QStringLiteral("была подсказка")},
        {ThinkColor(kFastThinkMs), false, true, QStringLiteral("путаница")},
    };
    for (const TSample& sample : samples) {
        PaintCell(painter, QRect(0, y, s, s), sample.Fill, sample.Hinted, sample.Confused);
        painter.drawText(QRect(s + 6, y, width() - s - 6, s), Qt::AlignVCenter | Qt::AlignLeft, sample.Text);
        y += s + s / 2;
    }
}
