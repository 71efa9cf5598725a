#include "Startup.h"

#include "AppStyle.h"
#include "ErrorBox.h"
#include "FileSys.h"
#include "Kit.h"
#include "PhonePages.h"
#include "UnitAbout.h"
#include "UnitLst.h"
#include "UnitMain.h"
#include "UnitMess.h"

#include <QDir>
#include <QLibraryInfo>
#include <QLockFile>
#include <QTranslator>

TVelmoApplication::TVelmoApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("velmo");
    // Ties the window to its desktop entry (and icon) on desktops that ask.
    setDesktopFileName(QStringLiteral(VELMO_APP_ID));
    // Menus, tooltips and error boxes in the menu bar's face, not the desktop's default sans: the drop-down
    // menus then match the bar they open from, and the program needs one font fewer.
    setFont(PixelFont("Arial", 12));
    setStyle(new TAppStyle(style()));
    InstallQtTranslations(*this);
}

bool InstallQtTranslations(QCoreApplication& app) {
    // The whole program speaks Russian, so the dialogs and buttons that Qt itself supplies (files,
    // printing, «Отмена») do too, whatever language the desktop is set to.
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

QIcon WindowIcon() {
    // The pictures the build drew from icons/velmo.svg, "velmo-<pixels>.png", one for each size an X
    // window manager is handed.
    QIcon icon;
    const QDir pictures(QStringLiteral(":/window"));
    // No name filter: QDir's wildcards are regular expressions, whose library the first second has no
    // other use for.
    for (const QString& name : pictures.entryList(QDir::Files)) {
        const int pixels = name.section(u'-', 1).section(u'.', 0, 0).toInt();
        if (name.startsWith(u"velmo-") && name.endsWith(u".png") && pixels > 0)
            icon.addFile(pictures.filePath(name), QSize(pixels, pixels));
    }
    return icon;
}

bool TVelmoApplication::notify(QObject* receiver, QEvent* event) {
    if (FIconPending && event->type() == QEvent::Paint) {
        FIconPending = false;
        QMetaObject::invokeMethod(
            this, [] { setWindowIcon(WindowIcon()); }, Qt::QueuedConnection);
    }
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ReportException(error);
        return false;
    }
}

bool TablesPresent() {
    return FileExists("99.txt") && FileExists("999.txt");
}

void CreateForms() {
    FormMain = new TFormMain;
    FormAbout = new TFormAbout;
    FormLst = new TFormLst;
    FormLst->FOnAccept = [](const QString& name, bool renameMode) {
        return FormMain->Phone().FormLstAccept(name, renameMode);
    };
    FormAlarm = new TFormAlarm;
}

void DestroyForms() {
    delete FormAlarm;
    FormAlarm = nullptr;
    delete FormLst;
    FormLst = nullptr;
    delete FormAbout;
    FormAbout = nullptr;
    delete FormMain;
    FormMain = nullptr;
}

int RunVelmo() {
    CreateForms();
    int code = 0;
    // One program per working folder: a second one would write the same tables and lists over the
    // first one's. A lock that no running program holds (one that ended, or was killed before it had
    // written its name into the file) is taken over. Where no lock can be made because the folder may not
    // be written, nothing can be saved either, so the program just runs; where it cannot be made for
    // another reason (a full disk) the program runs too, but the learner hears that a second one would
    // not be stopped.
    const QString lockName = QStringLiteral(".velmo.lock");
    QLockFile lock(lockName);
    lock.setStaleLockTime(0); // held for as long as the program runs, however long that is
    bool locked = lock.tryLock(0);
    if (!locked && lock.error() == QLockFile::LockFailedError && RemoveAbandonedLock(lockName))
        locked = lock.tryLock(0);
    if (!locked && lock.error() == QLockFile::LockFailedError) {
        FormAlarm->ShowInfo(
            QStringLiteral("Velmo уже запущен в этой папке. Перейдите в открытое окно программы."));
        FormMain->close();
    } else if (!TablesPresent()) {
        FormAlarm->ShowInfo(QStringLiteral("Нет файлов 99.txt и 999.txt!"));
        FormMain->close();
    } else {
        if (!locked && lock.error() == QLockFile::UnknownError)
            FormAlarm->ShowInfo(QStringLiteral(
                "Velmo не смог отметить, что работает в этой папке: файл .velmo.lock не записан (возможно, "
                "диск заполнен). Второй Velmo, запущенный в этой папке, не будет остановлен — не "
                "открывайте его, пока работает этот."));
        FormMain->show();
        code = QApplication::exec();
    }
    DestroyForms();
    return code;
}
