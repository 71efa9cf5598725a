#include "ListCombo.h"

#include "ErrorBox.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace {

class TItemDelegate : public QStyledItemDelegate {
public:
    explicit TItemDelegate(TListCombo* combo) : QStyledItemDelegate(combo), FCombo(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (!FCombo->OnDrawItem()) return QStyledItemDelegate::paint(painter, option, index);
        // The highlighted row of the open list is the one the mouse or the arrows are on: it takes the
        // "focused" look, as in the classic owner-drawn list.
        TListCombo::TDrawState state;
        state.Selected = option.state & QStyle::State_Selected;
        state.Focused = state.Selected;
        painter->save();
        FCombo->OnDrawItem()(*painter, index.row(), option.rect, state);
        painter->restore();
    }

    // The open list is as wide as the box itself, as in the classic combo box.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {FCombo->width(), FCombo->ItemHeight()};
    }

private:
    TListCombo* FCombo;
};

} // namespace

TListCombo::TListCombo(QWidget* parent, int itemHeight) : QComboBox(parent), FItemHeight(itemHeight) {
    setItemDelegate(new TItemDelegate(this));
    setEditable(false);
}

void TListCombo::showPopup() {
    if (FOnDropDown) Guarded([this] { FOnDropDown(); })();
    QComboBox::showPopup();
}

void TListCombo::paintEvent(QPaintEvent* event) {
    if (!FOnDrawItem) return QComboBox::paintEvent(event);
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect face =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (currentIndex() < 0) {
        painter.fillRect(face, palette().color(QPalette::Button));
        return;
    }
    TDrawState state;
    state.Selected = hasFocus();
    state.Focused = hasFocus();
    painter.save();
    painter.setClipRect(face);
    FOnDrawItem(painter, currentIndex(), face, state);
    painter.restore();
}
