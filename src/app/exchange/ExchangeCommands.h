#pragma once

#include <QString>

class QWidget;

// "Настройки" → "Импорт контактов…": asks for an address book's file, reads it, and lets the learner add
// its contacts to a phone list in `workDir` (`chosenList` offered first). Returns the file name of the
// list the contacts went into; empty when none did.
QString ImportContacts(QWidget* parent, const QString& workDir, const QString& chosenList);

// "Настройки" → "Экспорт карточек…": both image tables of `workDir`, as their files hold them now, into one
// file for flash-card programs.
void ExportCards(QWidget* parent, const QString& workDir);
