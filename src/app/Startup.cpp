#include "Startup.h"

#include "ErrorBox.h"
#include "FileSys.h"
#include "Kit.h"
#include "UnitAbout.h"
#include "UnitLst.h"
#include "UnitMain.h"
#include "UnitMess.h"

TVelmoApplication::TVelmoApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("velmo");
    // Ties the window to its desktop entry (and icon) on desktops that ask.
    setDesktopFileName(QStringLiteral(VELMO_APP_ID));
    // Menus, tooltips and error boxes in the menu bar's face, not the desktop's default sans: the drop-down
    // menus then match the bar they open from, and the program needs one font fewer.
    setFont(PixelFont("Arial", 12));
}

bool TVelmoApplication::notify(QObject* receiver, QEvent* event) {
    if (FIconPending && event->type() == QEvent::Paint) {
        FIconPending = false;
        QMetaObject::invokeMethod(
            this, [] { setWindowIcon(QIcon(QStringLiteral(":/icons/velmo.svg"))); }, Qt::QueuedConnection);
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
        return FormMain->FormLstAccept(name, renameMode);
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
    if (!TablesPresent()) {
        FormAlarm->ShowInfo(QStringLiteral("Нет файлов 99.txt и 999.txt!"));
        FormMain->close();
    } else {
        FormMain->show();
        code = QApplication::exec();
    }
    DestroyForms();
    return code;
}
