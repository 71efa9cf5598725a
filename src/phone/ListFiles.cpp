#include "ListFiles.h"

#include "FileSys.h"
#include "VelmoError.h"

#include <algorithm>

namespace {

const QString kListExt = QStringLiteral(".lst");

} // namespace

QString ListPath(const QString& workDir, const QString& fileName) {
    return JoinPath(workDir, fileName);
}

QStringList ListListFiles(const QString& workDir) {
    return ListFiles(workDir, kListExt);
}

void CheckListName(const QString& typedName) {
    if (typedName.isEmpty()) throw TVelmoError(QStringLiteral("Не указано название списка."));
    if (typedName == u"." || typedName == u"..")
        throw TVelmoError(QStringLiteral("Название списка «%1» недопустимо.").arg(typedName));
    if (typedName.contains(u'/'))
        throw TVelmoError(QStringLiteral("Название списка не может содержать знак «/»."));
    // A TAB or line break pasted into the name would make a file that the chooser cannot show as one
    // line; the record fields and table cells refuse them too.
    if (std::any_of(typedName.cbegin(), typedName.cend(), [](QChar c) { return c.unicode() < 32; }))
        throw TVelmoError(QStringLiteral("Название списка не может содержать табуляцию, перевод строки и "
                                         "другие управляющие символы."));
    if (typedName.startsWith(u'.'))
        throw TVelmoError(QStringLiteral("Название списка не может начинаться с точки: такой список "
                                         "не будет виден в перечне списков."));
    if (!IsPlainFileName(typedName + kListExt))
        throw TVelmoError(QStringLiteral("Название списка слишком длинное."));
}

TCreateList CreateList(const QString& workDir, const QString& typedName) {
    CheckListName(typedName);
    return CreateEmptyFile(ListPath(workDir, typedName + kListExt)) == TCreateResult::Created
               ? TCreateList::Created
               : TCreateList::AlreadyExists;
}

bool RenameList(const QString& workDir, const QString& oldFileName, const QString& typedNewName) {
    CheckListName(typedNewName);
    return RenameNoReplace(ListPath(workDir, oldFileName), ListPath(workDir, typedNewName + kListExt));
}

bool DeleteList(const QString& workDir, const QString& fileName) {
    return RemoveFile(ListPath(workDir, fileName));
}
