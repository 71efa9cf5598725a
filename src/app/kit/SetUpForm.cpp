/*
 * Builds the static part of a set-up page on one child panel and hands back pointers to the
 * controls a page goes on to use. The controls are created as children of that panel, so showing,
 * hiding or destroying it takes them along, and the form holds plain pointers without owning
 * anything. The fields of the first two rows are left for the caller to place with SetUpField.
 */
#include "SetUpForm.h"

#include "AppColors.h"
#include "Kit.h"
#include "LimitSpin.h"
#include "PageKit.h"
#include "ZulLabel.h"

#include <QCheckBox>
#include <QLabel>
#include <QToolButton>

TSetUpForm MakeSetUpForm(QWidget& page, const TSetUpNames& names, const QString& heading, int headingX,
                         const QStringList& captions, const QString& imagesTip) {
    TSetUpForm form;
    form.Panel = new QWidget(&page);
    form.Panel->setObjectName(QString::fromLatin1(names.Panel));
    // Takes the page's size at the moment of the call, so the page must have its size by then.
    form.Panel->setGeometry(0, 0, page.width(), page.height());
    QWidget* panel = form.Panel;
    MakeHeading(panel, names.Heading, heading, PixelFont("Courier New", 21, true), FromQColor(InfoBkColor()),
                QPoint(headingX, 8));
    new TShape(panel, names.Shape, TShape::stRoundRect, clMoneyGreen, QRect(8, 51, 389, 150));
    const QFont caption = PixelFont("Courier New", 16, true);
    // Captions start at y 64, 96 and 128; value() gives an empty caption when the list is shorter
    // than three.
    for (int row = 0; row < 3; ++row)
        form.Captions[row] = MakeAutoLabel(panel, names.Captions[row], captions.value(row), caption,
                                           WindowTextColor(), QPoint(16, 64 + 32 * row));

    form.Limit = new TLimitSpin(panel);
    form.Limit->setObjectName(QString::fromLatin1(names.Limit));
    form.Limit->setSpecialValueText(QStringLiteral("без ограничения"));
    form.Limit->setToolTip(QStringLiteral("Минуты и секунды, например 5:00 или 2:30"));
    form.Limit->setFont(SetUpFieldFont());
    // Continues SetUpField's steps by hand: 60 + 32 * 2 = 124.
    form.Limit->setGeometry(130, 124, 190, 24);
    form.Captions[2]->setBuddy(form.Limit);

    form.Images = MakeCheckBox(panel, names.Images, QStringLiteral("Образы"), PixelFont("Courier New", 13),
                               QRect(130, 158, 97, 17), clMoneyGreen);
    form.Images->setToolTip(imagesTip);
    form.Start = MakeFlatButton(panel, names.Start, QStringLiteral("Начать"), ":/glyphs/tick.svg",
                                QRect(290, 172, 96, 22));
    form.Start->setFont(PixelFont("Courier New", 13));
    MakeAutoLabel(panel, names.Keys, QStringLiteral("Enter - начать   Esc - прервать попытку"),
                  PixelFont("Courier New", 12), ToQColor(clNavy), QPoint(16, 212));
    return form;
}

QRect SetUpField(int row, int width) {
    // Starts 4 pixels above the row's caption: row 1 gives y 92 beside a caption at 96.
    return QRect(130, 60 + 32 * row, width, 24);
}

QFont SetUpFieldFont() {
    return PixelFont("Courier New", 15);
}
