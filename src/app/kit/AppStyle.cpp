#include "AppStyle.h"

#include "Kit.h"

#include <QPointer>

TAppStyle::TAppStyle(QStyle* base) : QProxyStyle(base) {}

QIcon TAppStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
    if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(icon, option, widget);
    // Made later without the option and the widget, which may be gone by then; the option would only say
    // which way the text runs, and the program's runs left to right.
    return LazyIcon([style = QPointer<const TAppStyle>(this), icon] {
        return style ? style->baseStyle()->standardIcon(icon) : QIcon();
    });
}
