// "Настройки" → "Импорт контактов…" (contacts from an address book's file into a phone list) and
// "Экспорт карточек…" (both image tables as one file for flash-card programs).
#include "ExchangeCommands.h"

#include "CardExport.h"
#include "Contacts.h"
#include "ContactsLoad.h"
#include "FileChooser.h"
#include "FileSys.h"
#include "ImageDrill.h"
#include "ImportDialog.h"
#include "PhoneGroups.h"
#include "UnitMess.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProgressDialog>

namespace {

constexpr int kProgressSteps = 1000;

} // namespace

QString ImportContacts(QWidget* parent, const QString& workDir, const QString& chosenList) {
    const QString path = AskOpenFile(parent, QStringLiteral("contacts"), QStringLiteral("Импорт контактов"),
                                     workDir, QStringLiteral("Контакты (*.vcf *.csv)"));
    if (path.isEmpty()) return {};
    // The phone number library comes in a module; without it the contacts still come, their numbers as
    // written.
    if (const QString problem = PhoneGroupingProblem(); !problem.isEmpty()) FormAlarm->ShowInfo(problem);
    const QString name = QFileInfo(path).fileName();
    // Read on a thread of its own: the window keeps drawing, shows how far the reading has got, and
    // «Отмена» stops it.
    TContactsLoad load;
    QProgressDialog progress(QStringLiteral("Чтение файла «%1»…").arg(name), QStringLiteral("Отмена"), 0,
                             kProgressSteps, parent);
    progress.setObjectName("FormImportProgress");
    progress.setWindowTitle(QStringLiteral("Импорт контактов"));
    progress.setWindowModality(Qt::WindowModal);
    // Up at once: until it is, nothing would keep the learner from starting another command meanwhile.
    progress.setMinimumDuration(0);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    progress.setValue(0);
    QObject::connect(&load, &TContactsLoad::Progress, &progress, [&progress](qint64 done, qint64 total) {
        if (total > 0) progress.setValue(int(done * kProgressSteps / total));
    });
    QObject::connect(&progress, &QProgressDialog::canceled, &load, &TContactsLoad::Cancel);
    QEventLoop loop;
    QObject::connect(&load, &TContactsLoad::Finished, &loop, &QEventLoop::quit);
    load.Start(path);
    loop.exec();
    progress.close();
    if (load.Cancelled()) return {};
    TContactsFile file;
    try {
        file = load.TakeContacts();
    } catch (const TContactsError& error) {
        FormAlarm->ShowInfo(
            QStringLiteral("Файл «%1» не прочитан как контакты. %2").arg(name, error.Message()));
        return {};
    }
    if (std::none_of(file.Contacts.cbegin(), file.Contacts.cend(),
                     [](const TContact& c) { return !c.Phones.isEmpty(); })) {
        FormAlarm->ShowInfo(QStringLiteral("В файле «%1» нет ни одного номера телефона.").arg(name));
        return {};
    }
    TImportDialog dialog(parent, workDir, name, std::move(file), chosenList);
    return dialog.exec() == QDialog::Accepted ? dialog.AddedTo() : QString();
}

void ExportCards(QWidget* parent, const QString& workDir) {
    // What the table files hold now, as a drill would read them; the tables of the window and the
    // editor's unsaved rows stay as they are.
    TTextLines images99, images999;
    LoadImageTableFile(images99, workDir, true);
    LoadImageTableFile(images999, workDir, false);
    const TCardExport cards = MakeCardExport(images99, images999);
    if (cards.Cards99 + cards.Cards999 == 0) {
        FormAlarm->ShowInfo(QStringLiteral("В таблицах нет ни одного образа: записывать нечего."));
        return;
    }
    const QString path =
        AskSaveFile(parent, QStringLiteral("cards"), QStringLiteral("Экспорт карточек"),
                    JoinPath(workDir, QStringLiteral("velmo-cards.txt")), QStringLiteral("Карточки (*.txt)"));
    if (path.isEmpty()) return;
    SaveCardExport(path, cards);
    FormAlarm->ShowInfo(QStringLiteral("Карточки записаны: %1 из таблицы 00-99 и %2 из таблицы 000-999.")
                            .arg(cards.Cards99)
                            .arg(cards.Cards999));
}
