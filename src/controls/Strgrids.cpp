#include "Strgrids.h"

#include "Kit.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QValidator>

#include <algorithm>
#include <limits>

// The cell texts. A row is held as a list that may be shorter than the column count: the cells it
// does not reach read as empty, so a freshly grown or blanked row costs nothing until it is written.
// Changes are announced once per operation, never once per cell, so that loading a table of a hundred
// thousand rows stays quick.
class TStrGridModel : public QAbstractTableModel {
public:
    explicit TStrGridModel(QObject* parent) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(FRows.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : FColCount;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return QVariant();
        return Cell(index.column(), index.row());
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!index.isValid() || role != Qt::EditRole) return false;
        SetCell(index.column(), index.row(), value.toString());
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
    }

    bool Contains(int col, int row) const {
        return col >= 0 && col < FColCount && row >= 0 && row < FRows.size();
    }

    QString Cell(int col, int row) const {
        if (!Contains(col, row)) return QString();
        const QStringList& cells = FRows[row];
        return col < cells.size() ? cells[col] : QString();
    }

    // Every cell followed by a TAB; cells beyond the stored list are empty and add a lone TAB.
    QString RowText(int row) const {
        const QStringList& cells = FRows[row];
        qsizetype length = FColCount;
        for (const QString& cell : cells)
            length += cell.size();
        QString text;
        text.reserve(length);
        for (int col = 0; col < FColCount; ++col) {
            if (col < cells.size()) text += cells[col];
            text += QLatin1Char('\t');
        }
        return text;
    }

    void SetCell(int col, int row, const QString& text) {
        if (!Contains(col, row)) return;
        QStringList& cells = FRows[row];
        if (cells.size() <= col) {
            if (text.isEmpty()) return;
            cells.resize(col + 1);
        }
        cells[col] = text;
        const QModelIndex at = index(row, col);
        emit dataChanged(at, at);
    }

    void SetColCount(int count) {
        const int old = FColCount;
        if (count > old) {
            beginInsertColumns(QModelIndex(), old, count - 1);
            FColCount = count;
            endInsertColumns();
        } else if (count < old) {
            beginRemoveColumns(QModelIndex(), count, old - 1);
            FColCount = count;
            for (QStringList& cells : FRows)
                if (cells.size() > count) cells.resize(count);
            endRemoveColumns();
        }
    }

    void SetRowCount(int count) {
        const int old = rowCount();
        if (count > old) {
            beginInsertRows(QModelIndex(), old, count - 1);
            FRows.resize(count);
            endInsertRows();
        } else if (count < old) {
            beginRemoveRows(QModelIndex(), count, old - 1);
            FRows.resize(count);
            endRemoveRows();
        }
    }

    void BlankRows(int first, int count) {
        for (int row = first; row < first + count; ++row)
            FRows[row].clear();
        emit dataChanged(index(first, 0), index(first + count - 1, FColCount - 1));
    }

    void SetRow(int row, QStringList cells) {
        FRows[row] = std::move(cells);
        emit dataChanged(index(row, 0), index(row, FColCount - 1));
    }

private:
    // Five by five, as the platform grid starts out.
    int FColCount = 5;
    QList<QStringList> FRows = QList<QStringList>(5);
};

namespace {

// The cell's letters measured for its tooltip: enough to pass any cell's width.
constexpr qsizetype kMaxMeasuredLetters = 2000;
constexpr int kTipMargin = 8;

} // namespace

class TStrGridDelegate : public QStyledItemDelegate {
public:
    explicit TStrGridDelegate(TStrGrid* grid) : QStyledItemDelegate(grid), FGrid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (!FGrid->FOnDrawCell) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        TGridDrawState state;
        state.Selected = option.state.testFlag(QStyle::State_Selected);
        state.Focused = option.state.testFlag(QStyle::State_HasFocus);
        // The handler may leave any pen, brush, font or clip behind; the next cell must not inherit it.
        // Whatever it draws stays inside its own cell: a long text ends at the cell's edge instead of
        // running over the next column or the grid's blank area.
        painter->save();
        painter->setClipRect(option.rect, Qt::IntersectClip);
        FGrid->FOnDrawCell(*painter, index.column(), index.row(), option.rect, state);
        painter->restore();
    }

    // A text cut off at its cell's edge is shown whole in a tooltip. The width is taken generously (bold,
    // as a selected cell may be drawn, and a pixel between letters), since the drawing is the handler's.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        if (event->type() != QEvent::ToolTip || !index.isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        const QString text = FGrid->Cells(index.column(), index.row());
        QFont bold = option.font;
        bold.setBold(true);
        const qsizetype letters = std::min<qsizetype>(text.size(), kMaxMeasuredLetters);
        const int needed =
            QFontMetrics(bold).horizontalAdvance(text.left(letters)) + int(letters) + kTipMargin;
        if (!text.isEmpty() && needed > option.rect.width()) {
            QToolTip::showText(event->globalPos(), TipText(text), view->viewport(), option.rect);
        } else {
            QToolTip::hideText();
        }
        return true;
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        if (FGrid->FEditValidator) editor->setValidator(FGrid->FEditValidator.data());
        return editor;
    }

private:
    TStrGrid* FGrid;
};

TStrGrid::TStrGrid(QWidget* parent) : QTableView(parent), FModel(new TStrGridModel(this)) {
    setModel(FModel);
    setItemDelegate(new TStrGridDelegate(this));

    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultSectionSize(64);
    SetDefaultRowHeight(24);
    setCornerButtonEnabled(false);

    setShowGrid(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setDragEnabled(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setAcceptDrops(false);
}

TStrGrid::~TStrGrid() = default;

int TStrGrid::ColCount() const {
    return FModel->columnCount();
}

void TStrGrid::SetColCount(int value) {
    FModel->SetColCount(std::max(value, 1));
}

int TStrGrid::RowCount() const {
    return FModel->rowCount();
}

void TStrGrid::SetRowCount(int value) {
    FModel->SetRowCount(std::max(value, 1));
}

QString TStrGrid::Cells(int col, int row) const {
    return FModel->Cell(col, row);
}

void TStrGrid::SetCells(int col, int row, const QString& text) {
    FModel->SetCell(col, row, text);
}

void TStrGrid::ClearRows(int first, int count) {
    if (first < 0 || count < 1 || first > RowCount()) return;
    const qint64 end = static_cast<qint64>(first) + count;
    if (end > std::numeric_limits<int>::max()) return;
    if (RowCount() < end) SetRowCount(static_cast<int>(end));
    FModel->BlankRows(first, count);
}

QString TStrGrid::GetRowText(int row) const {
    if (row < 0 || row >= RowCount()) return QString();
    return FModel->RowText(row);
}

void TStrGrid::SetRowText(QString text, int row) {
    if (row < 0 || row > RowCount() || row == std::numeric_limits<int>::max()) return;
    if (row == RowCount()) SetRowCount(row + 1);

    // Blanking the row and writing its cells is one replacement of the row, announced once.
    QStringList cells;
    const int cols = ColCount();
    qsizetype pos = 0;
    for (int col = 0; col < cols; ++col) {
        const qsizetype tab = text.indexOf(QLatin1Char('\t'), pos);
        if (tab < 0) break;
        cells.append(text.sliced(pos, tab - pos));
        pos = tab + 1;
    }
    FModel->SetRow(row, std::move(cells));
}

void TStrGrid::SetOnDrawCell(TDrawCellEvent handler) {
    FOnDrawCell = std::move(handler);
    viewport()->update();
}

void TStrGrid::SetEditValidator(QValidator* validator) {
    FEditValidator = validator;
}

int TStrGrid::DefaultRowHeight() const {
    return verticalHeader()->defaultSectionSize();
}

void TStrGrid::SetDefaultRowHeight(int height) {
    height = std::max(height, 1);
    // The header will not go below its minimum, which the style sets from the font.
    if (verticalHeader()->minimumSectionSize() > height) verticalHeader()->setMinimumSectionSize(height);
    verticalHeader()->setDefaultSectionSize(height);
}

int TStrGrid::ColWidth(int col) const {
    return columnWidth(col);
}

void TStrGrid::SetColWidth(int col, int width) {
    if (col < 0 || col >= ColCount()) return;
    setColumnWidth(col, std::max(width, 0));
}
