#pragma once

#include <QDialog>

class QLabel;
class QToolButton;
class TShape;

// "О программе": the program's title, the makers' credits and a button that closes the window.
class TFormAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFormAbout(QWidget* parent = nullptr);
    void SpeedButton1Click();

    QLabel* Image1;
    QLabel* LabelTitle;
    TShape* Shape1;
    TShape* Shape2;
    QLabel* LabelCredits1;
    QLabel* LabelCredits2;
    QToolButton* SpeedButton1;
};

extern TFormAbout* FormAbout;
