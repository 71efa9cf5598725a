/*
 * Brings failures to one outlet: ReportException turns an exception into text, and ShowErrorBox
 * gives that to the hook if one is set, else to a modal box. KeepThenShow uses the same route but
 * delays the report until the result is on screen.
 */
#include "ErrorBox.h"

#include "UnitMess.h"
#include "VelmoError.h"

#include <QApplication>
#include <QMessageBox>

namespace {
std::function<void(const QString&)>& Hook() {
    static std::function<void(const QString&)> hook;
    return hook;
}
} // namespace

void SetErrorBoxHook(std::function<void(const QString&)> hook) {
    Hook() = std::move(hook);
}

void ShowErrorBox(const QString& message) {
    if (Hook()) {
        Hook()(message);
        return;
    }
    QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Velmo"), message);
}

void ReportException(const std::exception& error) {
    if (const auto* own = dynamic_cast<const TVelmoError*>(&error))
        ShowErrorBox(own->Message());
    else
        ShowErrorBox(QString::fromLocal8Bit(error.what()));
}

void Tell(const QString& text) {
    if (FormAlarm) FormAlarm->ShowInfo(text);
}

void KeepThenShow(const std::function<void()>& keep, const std::function<void()>& show) {
    // Holds the exception beyond its catch block, so that show() runs before a modal box can stop
    // the handler.
    std::exception_ptr failure;
    try {
        keep();
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    show();
    if (!failure) return;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        ReportException(error);
    }
}
