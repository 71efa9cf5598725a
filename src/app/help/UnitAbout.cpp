/*
 * Lays out the about box once, at construction, in fixed pixels inside a 350 by 205 window, so a
 * longer text or another font needs its rectangles changed by hand. Afterwards the only action is
 * the button, which ends the dialog through accept().
 */
#include "UnitAbout.h"

#include "ErrorBox.h"
#include "Kit.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QScreen>

// Starts null, and the constructor does not fill it in.
TFormAbout* FormAbout = nullptr;

namespace {

// The label belongs to `parent`, which deletes it. `name` is read as Latin-1, so it should stay
// plain ASCII.
QLabel* MakeCredits(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

TFormAbout::TFormAbout(QWidget* parent) : QDialog(parent) {
    setObjectName("FormAbout");
    setWindowTitle(QStringLiteral("  О программе"));
    // This replaces the flags a dialog gets by default. With CustomizeWindowHint the title bar has
    // just what is asked for here: a title and a close button.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setModal(true);
    setFixedSize(350, 205);
    setFont(PixelFont("Courier New", 11));
    const QColor infoBk = QApplication::palette().color(QPalette::ToolTipBase);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, infoBk);
    setPalette(palette);
    setAutoFillBackground(true);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(8, 8, 32, 32);
    SetPixmapOnFirstPaint(Image1, ":/icons/velmo.svg", QSize(32, 32));

    LabelTitle = new QLabel(QStringLiteral("Учебная программа \"Velmo\""), this);
    LabelTitle->setObjectName("LabelTitle");
    LabelTitle->setFont(PixelFont("Courier New", 13, true));
    // Room to the window's edge, text at the top: drawn where a label fitted to its text would draw it,
    // without measuring the font while the program starts.
    LabelTitle->setGeometry(65, 8, 277, 20);
    LabelTitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The frames are made before the credits because later siblings are stacked on top. Each text
    // lies inside its frame: the first frame spans y 64 to 108, its label y 67 to 105.
    Shape1 = new TShape(this, "Shape1", TShape::stRoundRect, FromQColor(infoBk), QRect(4, 64, 341, 45));
    Shape2 = new TShape(this, "Shape2", TShape::stRoundRect, FromQColor(infoBk), QRect(4, 115, 341, 53));
    LabelCredits1 = MakeCredits(this, "LabelCredits1",
                                QStringLiteral("Тренажёр мнемонического кодирования чисел:\n"
                                               "согласные вместо цифр, образы вместо чисел."),
                                QRect(10, 67, 329, 39));
    LabelCredits2 = MakeCredits(this, "LabelCredits2",
                                QStringLiteral("Разработка: команда Velmo, 2026.\n"
                                               "Программа свободна для учёбы и работы;\n"
                                               "таблицы образов — ваши, правьте их."),
                                QRect(10, 118, 329, 47));

    SpeedButton1 = MakeFlatButton(this, "SpeedButton1", QStringLiteral("ОК"), ":/glyphs/close.svg",
                                  QRect(135, 176, 81, 22));
    connect(SpeedButton1, &QToolButton::clicked, this, Guarded([this](bool) { SpeedButton1Click(); }));
}

// Hides the dialog with the result Accepted; the object itself lives on for its owner.
void TFormAbout::SpeedButton1Click() {
    accept();
}
