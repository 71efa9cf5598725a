#include "Modules.h"

#include "VelmoError.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <map>
#include <memory>
#include <mutex>

namespace {

std::mutex gModulesLock;

QString FileName(const char* module) {
    return QStringLiteral("lib%1.so").arg(QLatin1String(module));
}

} // namespace

QString ModuleFolder() {
    const QString chosen = qEnvironmentVariable("VELMO_MODULE_DIR");
    if (!chosen.isEmpty()) return chosen;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("modules"));
}

QFunctionPointer ModuleFunction(const char* module, const char* function) {
    const std::lock_guard lock(gModulesLock);
    // Opened modules stay open for the rest of the run, what they made still in use: a QLibrary freed at
    // the end leaves its library loaded.
    static std::map<QString, std::unique_ptr<QLibrary>> opened;
    const QString path = QDir(ModuleFolder()).filePath(FileName(module));
    std::unique_ptr<QLibrary>& library = opened[path];
    if (!library) {
        auto candidate = std::make_unique<QLibrary>(path);
        if (!candidate->load())
            throw TVelmoError(QStringLiteral("Не удалось загрузить модуль программы «%1»: %2")
                                  .arg(QDir::toNativeSeparators(path), candidate->errorString()));
        library = std::move(candidate);
    }
    if (QFunctionPointer found = library->resolve(function)) return found;
    throw TVelmoError(QStringLiteral("В модуле программы «%1» нет функции %2.")
                          .arg(QDir::toNativeSeparators(path), QLatin1String(function)));
}
