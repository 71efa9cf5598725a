#include "ListFiles.h"

#include "FileSys.h"
#include "TypedName.h"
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
    CheckTypedName(
        typedName, kListExt,
        {QStringLiteral("списка"), QStringLiteral("такой список не будет виден в перечне списков.")});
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
