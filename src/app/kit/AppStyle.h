#pragma once

#include <QProxyStyle>

// The program's style: the one Qt chose (the desktop's, or the one asked for with -style or
// QT_STYLE_OVERRIDE), but for the icon of the menu bar's extension button. Qt makes that icon with the
// menu bar, from three pictures read through its image plug-ins, which the first frame would otherwise
// load and search; the window's menu always fits it, so the button does not show, and the icon is made
// only if it is ever drawn.
class TAppStyle : public QProxyStyle {
public:
    // Takes `base` over.
    explicit TAppStyle(QStyle* base);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
