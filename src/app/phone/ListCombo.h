#pragma once

#include <QComboBox>
#include <functional>

// A combo box whose items (in the open list and on the closed face) are drawn by the program, and which
// announces that its list is about to open so that the items can be refilled first.
class TListCombo : public QComboBox {
    Q_OBJECT
public:
    struct TDrawState {
        bool Selected = false;
        bool Focused = false;
    };
    using TDrawItem = std::function<void(QPainter&, int index, const QRect&, TDrawState)>;

    TListCombo(QWidget* parent, int itemHeight);
    void SetOnDropDown(std::function<void()> handler) { FOnDropDown = std::move(handler); }
    void SetOnDrawItem(TDrawItem handler) { FOnDrawItem = std::move(handler); }
    const TDrawItem& OnDrawItem() const { return FOnDrawItem; }
    int ItemHeight() const { return FItemHeight; }

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> FOnDropDown;
    TDrawItem FOnDrawItem;
    int FItemHeight;
};
