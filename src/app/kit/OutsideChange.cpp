/*
 * Puts another program's change to the learner as a yes-or-no question and carries out the answer
 * on the book.
 */
#include "OutsideChange.h"

#include "UnitMess.h"

bool AskWriteOver(const QString& what, bool gone) {
    // FormAlarm must exist by now; the answer is read from it after Ask returns.
    FormAlarm->Ask(gone ? QStringLiteral("%1 удалён другой программой. Записать его заново?").arg(what)
                        : QStringLiteral("%1 изменён другой программой. Записать поверх?").arg(what));
    return FormAlarm->FConfirmed;
}

TSettled SettleOutsideChange(TPhoneBook& book, TPhoneBook::TStore result, const QString& listName) {
    const bool gone = result == TPhoneBook::TStore::GoneOutside;
    if (!gone && result != TPhoneBook::TStore::ChangedOutside) return TSettled::Saved;
    if (AskWriteOver(QStringLiteral("Список «%1»").arg(listName), gone)) {
        book.Overwrite();
        return TSettled::Saved;
    }
    // A deleted file leaves nothing to reload, so the book is left as it is.
    if (gone) return TSettled::Dropped;
    book.Reload();
    return TSettled::Reloaded;
}
