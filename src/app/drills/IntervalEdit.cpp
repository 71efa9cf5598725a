/*
 * Prepares a line edit for an interval and reads it back; both calls need the same `twoDigit`.
 */
#include "IntervalEdit.h"

#include <QLineEdit>

void SetUpIntervalEdit(QLineEdit* edit, bool twoDigit) {
    edit->setInputMask(IntervalMask(twoDigit));
    edit->setText(IntervalInitialText(twoDigit));
    edit->resize(IntervalWidth(twoDigit), edit->height());
}

TInterval IntervalOf(const QLineEdit* edit, bool twoDigit) {
    return ReadInterval(edit->displayText(), twoDigit);
}
