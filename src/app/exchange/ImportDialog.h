#pragma once

#include "Contacts.h"
#include "ImportPlan.h"
#include "PhoneBook.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

// "Настройки" → "Импорт контактов…": the contacts read from a file, a row per number, shown against the
// list they are to go into (an existing list or a new one). Duplicates of the list's numbers and of earlier
// rows start unticked, a number with digits left without images is marked, and a file cut off inside its
// last card is said to be; the learner ticks what to add and presses «Добавить», which saves the list once.
// Nothing is written before that; a save that fails leaves the list as it was and says why, and the dialog
// stays open.
class TImportDialog : public QDialog {
    Q_OBJECT
public:
    // `chosenList`: the file name of the list chosen on the lists page, the one offered first.
    TImportDialog(QWidget* parent, const QString& workDir, const QString& sourceName, TContactsFile file,
                  const QString& chosenList);

    // After «Добавить»: the file name of the list the records went into.
    const QString& AddedTo() const { return FAddedTo; }

    // Test seam, as for the message window: while set, exec() hands the prepared dialog to it.
    using TResponder = std::function<void(TImportDialog&)>;
    static void SetResponder(TResponder responder);
    int exec() override;

private:
    void FillTargets(const QString& preferred);
    bool NewListChosen() const;
    void CBTargetChange();
    void ShowPlan();
    void ShowCount();
    void GridContactsItemChanged(QTableWidgetItem* item);
    void BtnAddClick();
    // The file name of the list to add to, created for a new list; empty when the learner must first
    // put something right.
    QString TargetFile(bool& created);
    // A save that met another program's change: the learner decides. True when the records are written.
    bool SettleOutsideChange(TPhoneBook::TStore result, const QString& listName);

    QString FWorkDir;
    QList<TContact> FContacts;
    TPhoneBook FBook;
    // The target list was read (a new list is empty and needs no reading).
    bool FListRead = false;
    QList<TImportRow> FRows;
    QString FAddedTo;
    bool FFilling = false;

    QLabel* LabelSource;
    // Shown only for a file cut short.
    QLabel* LabelCutShort;
    QLabel* LabelTarget;
    QComboBox* CBTarget;
    QLineEdit* EditNewName;
    QTableWidget* GridContacts;
    QLabel* LabelCount;
    QPushButton* BtnAdd;
    QPushButton* BtnCancel;
};
