#include "ListFiles.h"

#include "FileSys.h"
#include "VelmoError.h"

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
    if (typedName.contains(QChar(0)))
        throw TVelmoError(QStringLiteral("Название списка содержит недопустимый символ."));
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
