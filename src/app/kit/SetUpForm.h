#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <array>

class QCheckBox;
class QFont;
class QLabel;
class QToolButton;
class QWidget;
class TLimitSpin;

// The set-up of a memorisation page (long numbers, binary digits, dates): a heading over a rounded panel
// of three captioned rows, the last of them the time limit, then the images box, «Начать» and the keys.
// The fields of the first two rows are the page's own, made at SetUpField; each caption names its field
// for a screen reader once the page sets it as the caption's buddy (the limit's is set here).
struct TSetUpNames {
    const char* Panel;
    const char* Heading;
    const char* Shape;
    std::array<const char*, 3> Captions;
    const char* Limit;
    const char* Images;
    const char* Start;
    const char* Keys;
};

struct TSetUpForm {
    QWidget* Panel = nullptr;
    std::array<QLabel*, 3> Captions{};
    TLimitSpin* Limit = nullptr;
    QCheckBox* Images = nullptr;
    QToolButton* Start = nullptr;
};

// `headingX` places the heading over the middle of the page; `imagesTip` says what «Образы» shows.
TSetUpForm MakeSetUpForm(QWidget& page, const TSetUpNames& names, const QString& heading, int headingX,
                         const QStringList& captions, const QString& imagesTip);

// Where the field of `row` (0 or 1) goes, `width` pixels wide, and the face of the fields.
QRect SetUpField(int row, int width);
QFont SetUpFieldFont();
