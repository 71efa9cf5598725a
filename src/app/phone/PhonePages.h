#pragma once

#include "OutsideChange.h"
#include "PhoneBook.h"

#include <QObject>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPainter;
class QToolButton;
class QWidget;
class IPageBook;
class TImageTables;
class TOutsideWatch;
class TShape;
class TZulLabel;

// The phone encoder's three pages: "phone" (the lists), "phonenew" (editing a record) and "phoneview"
// (a record with its number as image words), with the open list they share. The main window builds it
// with its pages, hands it the image tables and its page book, and opens it from the menu; every control
// keeps its given name, by which tests and tools find it.
class TPhonePages : public QObject {
    Q_OBJECT
public:
    TPhonePages(IPageBook& book, TImageTables& tables, QWidget* listsPage, QWidget* editPage,
                QWidget* viewPage, QObject* parent = nullptr);

    // "Кодировщик телефонов": reloads both tables and shows the lists page.
    void iPhoneCodeClick();
    // The list-name dialog's file work: creates or renames; false keeps the dialog open.
    bool FormLstAccept(const QString& typedName, bool renameMode);
    // Draws one item of the list chooser (the chooser calls it; tests render items with it directly).
    void CBLstDrawItem(QPainter& painter, int index, const QRect& rect, bool selected, bool focused);
    // The file name of the list chosen on the lists page; empty when none is.
    QString ChosenListFile() const;
    // The lists page with that list chosen and read afresh, as after records were added to its file.
    void ShowList(const QString& fileName);

    // The open phone list, the record on screen and the pending new record.
    TPhoneBook FPhone;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPhonePage(QWidget* page);
    void BuildPhoneNewPage(QWidget* page);
    void BuildPhoneViewPage(QWidget* page);
    void LoadRecordPictures();
    void ShowPage(const char* name);
    // The open list as its file holds it now: read again when another program changed it since (a
    // record being added is given up, as moving away from it would).
    void TakeChangedList();
    void ListFileChanged();

    // phone lists
    void CBLstDropDown();
    void CBLstChange();
    void OpenCurrentList();
    void BtnLstAddClick();
    void BtnLstEditClick(QToolButton* sender);
    bool ListChosen() const;
    QString ChosenListName() const;

    // phone records
    void UpdateNavButtons();
    void ShowRecordForEdit(int index, const QString& line);
    void ShowRecordForView(int index, const QString& line);
    void AddPendingRecord();
    void StoreRecord(int index, const QString& subscriber, const QString& number, const QString& loci,
                     const QString& symbol);
    // Settles a save of the open list that met another program's change, then brings the record pages
    // in line with the list.
    TSettled AfterListSave(TPhoneBook::TStore result);
    void BtnPhoneNewClick(QToolButton* sender);
    void BtnNewSaveClick();
    void BtnNewLokClick();
    void BtnNewRecClick();
    void BtnNewDelClick();
    void BtnNewBClick(QToolButton* sender);
    void BtnViewBClick(QToolButton* sender);
    void BtnViewEditClick();
    void BtnNewBackClick();
    QString PhoneToImages(const QString& number);

    IPageBook& FBook;
    TImageTables& FTables;
    // The working folder, where the lists are.
    QString FWorkDir;
    // Watches the open list, so that the record view follows another program's change at once.
    TOutsideWatch* FWatch = nullptr;
    QString FWatched;

    // --- page "phone": phone lists ---
    QWidget* Panel1 = nullptr;
    TZulLabel* ZulLabel3 = nullptr;
    QLabel* Label7 = nullptr;
    QComboBox* CBLst = nullptr;
    TShape* Shape6 = nullptr;
    QToolButton* BtnLstAdd = nullptr;
    QToolButton* BtnLstEdit = nullptr;
    QToolButton* BtnLstLok = nullptr;
    QToolButton* BtnLstDel = nullptr;
    QToolButton* BtnPhoneList = nullptr;
    QToolButton* BtnPhoneNew = nullptr;

    // --- page "phonenew": record editing ---
    QWidget* Panel2 = nullptr;
    QLabel* Image3 = nullptr;
    TShape* Shape3 = nullptr;
    QToolButton* BtnNewB = nullptr;
    QLabel* LabelNewCount = nullptr;
    QToolButton* BtnNewF = nullptr;
    TZulLabel* LabelEditLst = nullptr;
    QToolButton* BtnNewSave = nullptr;
    QToolButton* BtnNewRec = nullptr;
    QToolButton* BtnNewDel = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QLineEdit* EditNewAb = nullptr;
    QLineEdit* EditNewNom = nullptr;
    QLineEdit* EditNewLok = nullptr;
    QLineEdit* EditNewSymb = nullptr;
    QToolButton* BtnNewLok = nullptr;
    QToolButton* BtnNewBack = nullptr;

    // --- page "phoneview": record viewing ---
    QWidget* Panel3 = nullptr;
    TZulLabel* LabelViewLst = nullptr;
    TShape* Shape4 = nullptr;
    QToolButton* BtnViewB = nullptr;
    QLabel* LabelViewCount = nullptr;
    QToolButton* BtnViewF = nullptr;
    TShape* Shape5 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* LabelViewLok = nullptr;
    QLabel* LabelViewSymb = nullptr;
    QLabel* LabelViewCode = nullptr;
    QLabel* Image4 = nullptr;
    QLabel* LabelViewAb = nullptr;
    QLabel* LabelViewNom = nullptr;
    QToolButton* BtnViewEdit = nullptr;
    QToolButton* BtnViewBack = nullptr;
};
