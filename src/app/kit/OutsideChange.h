#pragma once

#include "PhoneBook.h"

#include <QString>

// What the learner is asked when a save finds that another program changed or deleted the file since it
// was read: whose version stays is the learner's to say, and "no" writes nothing.

// Asks whether to write over the file that was changed (or, `gone`, to write again the file that was
// deleted). `what` names it as the question does: «Список «Друзья»», «Файл «99.txt»».
bool AskWriteOver(const QString& what, bool gone);

// How a save of a phone list ended when another program had changed or deleted the file. Saved: the
// list in memory is now the file; Reloaded: the file's version replaced the learner's change; Dropped:
// the list stays deleted and nothing was written.
enum class TSettled { Saved, Reloaded, Dropped };

// Settles a save of `book` that met another program's change, asking the learner.
TSettled SettleOutsideChange(TPhoneBook& book, TPhoneBook::TStore result, const QString& listName);
