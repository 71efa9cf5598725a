#include "TypedName.h"

#include "FileSys.h"
#include "VelmoError.h"

#include <algorithm>

void CheckTypedName(const QString& typed, const QString& extension, const TNameWords& words) {
    if (typed.isEmpty()) throw TVelmoError(QStringLiteral("Не указано название %1.").arg(words.Of));
    if (typed == u"." || typed == u"..")
        throw TVelmoError(QStringLiteral("Название %1 «%2» недопустимо.").arg(words.Of, typed));
    if (typed.contains(u'/'))
        throw TVelmoError(QStringLiteral("Название %1 не может содержать знак «/».").arg(words.Of));
    // A TAB or line break pasted into the name would make a file that a chooser cannot show as one
    // line; the record fields and table cells refuse them too.
    if (std::any_of(typed.cbegin(), typed.cend(), [](QChar c) { return c.unicode() < 32; }))
        throw TVelmoError(QStringLiteral("Название %1 не может содержать табуляцию, перевод строки и "
                                         "другие управляющие символы.")
                              .arg(words.Of));
    if (typed.startsWith(u'.'))
        throw TVelmoError(
            QStringLiteral("Название %1 не может начинаться с точки: %2").arg(words.Of, words.HiddenFrom));
    if (!IsPlainFileName(typed + extension))
        throw TVelmoError(QStringLiteral("Название %1 слишком длинное.").arg(words.Of));
}
