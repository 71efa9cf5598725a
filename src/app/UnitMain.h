#pragma once

#include "CodeSession.h"
#include "CodeTable.h"
#include "ImageSession.h"
#include "PhoneBook.h"
#include "TextLines.h"

#include <QMainWindow>

#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QStackedWidget;
class QToolButton;
class TFiller;
class TShape;
class TStrGrid;
class TZulLabel;
struct TGridDrawState;
class QPainter;

// The main window: menu, the page container with its seven named pages, and the state the pages share.
// Handlers read the controls, call the logic libraries and write the controls back; the rules themselves
// live in the drills and phone libraries. Page code is split by subsystem over several source files.
// How a save of the open list ended when another program had changed or deleted the file. Saved: the
// list in memory is now the file; Reloaded: the file's version replaced the learner's change; Dropped:
// the list stays deleted and nothing was written.
enum class TSettled { Saved, Reloaded, Dropped };

class TFormMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

    // Shows the page of that name; nothing else changes.
    void ShowPage(const QString& name);
    // Fills the six pages other than the title page with their controls. Runs by itself right after the
    // window's first frame, or earlier when a command needs one of those pages; later calls do nothing.
    void BuildPages();
    QString ActivePage() const;

    // --- shared state ---
    bool FAskLetters = true;
    bool FTwoDigit = false;
    bool FShowCase = false;
    TCodePairs FCodePairs;
    TTextLines FImages99;
    TTextLines FImages999;
    TTextLines* FImages = nullptr;
    QString FWorkDir;
    // The open phone list, the record on screen and the pending new record.
    TPhoneBook FPhone;

    // --- menu ---
    QMenuBar* MMenu;
    QAction* iPhoneCode;
    QAction* N1;
    QAction* iSimple;
    QAction* i99;
    QAction* i999;
    QAction* iEdit;
    QAction* iEdit99;
    QAction* iEdit999;
    QAction* N2;
    QAction* iAbout;
    QAction* N3;
    QAction* N4;

    QStackedWidget* NBook;

    // --- page "Title" ---
    TFiller* Filler1 = nullptr;
    TZulLabel* ZulLabel1 = nullptr;

    // --- page "Simple": letter–digit drill ---
    TZulLabel* ZulLabel2 = nullptr;
    TShape* Shape1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    TZulLabel* LabelIn = nullptr;
    QLineEdit* EditOut = nullptr;
    QCheckBox* CBAnswer = nullptr;
    QLabel* LabelAnsw = nullptr;
    // The drill behind the page; FAskLetters follows its question.
    TCodeSession FCodeDrill{FCodePairs, AppRandom(), AppClock()};

    // --- page "Edit99": image-table editor ---
    TZulLabel* LabelEdit = nullptr;
    TStrGrid* GridAnswer = nullptr;
    QToolButton* Btn99save = nullptr;

    // --- page "Test99": number–image drill ---
    TZulLabel* LabelTest = nullptr;
    TShape* Shape2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    TZulLabel* LabelQuest99 = nullptr;
    QLineEdit* EditAnswer99 = nullptr;
    QLineEdit* EditInterval = nullptr;
    QToolButton* BtnReload99 = nullptr;
    QCheckBox* CBNumber = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* LabelAnswer99 = nullptr;
    // The drill behind the page, on the table in use; FAskLetters follows its question.
    TImageSession FImageDrill{AppRandom(), AppClock()};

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

    // --- handlers ---
    void FormActivate();
    void iAboutClick();
    void N4Click();

    // letter–digit drill
    // Both drill pages report every question they ask to observer when it ends; null reports nothing.
    void SetDrillObserver(IDrillObserver* observer);
    void iImageClick(QAction* sender);
    void NextCodeQuestion();
    QString MakeCodeQuestion();
    void EditOutChange();
    void CBAnswerClick();

    // image tables and their editor
    // Reads the table file of the current size and shows it in the editor's grid; with fillGrid false the
    // grid is filled only when the editor's page next comes up.
    void LoadImageTable(bool fillGrid = true);
    void iEdit999Click(QAction* sender);
    void Btn99saveClick();
    void GridAnswerDrawCell(QPainter& painter, int column, int row, const QRect& rect,
                            const TGridDrawState& state);

    // number–image drill
    void i99Click(QAction* sender);
    void NextImageQuestion();
    QString MakeImageQuestion();
    void EditAnswer99Change();
    void BtnReload99Click();
    void EditIntervalKeyUp(int key);

    // phone lists
    void iPhoneCodeClick();
    void CBLstDropDown();
    void CBLstChange();
    void OpenCurrentList();
    void BtnLstAddClick();
    void BtnLstEditClick(QToolButton* sender);
    void CBLstDrawItem(QPainter& painter, int index, const QRect& rect, bool selected, bool focused);
    bool ListChosen() const;
    QString ChosenListName() const;
    // The list-name dialog's file work: creates or renames; false keeps the dialog open.
    bool FormLstAccept(const QString& typedName, bool renameMode);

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildMenu();
    QWidget* AddPage(const char* name);
    void BuildTitlePage(QWidget* page);
    void BuildSimplePage(QWidget* page);
    void BuildEdit99Page(QWidget* page);
    void BuildTest99Page(QWidget* page);
    void BuildPhonePage(QWidget* page);
    void BuildPhoneNewPage(QWidget* page);
    void BuildPhoneViewPage(QWidget* page);
    void LoadRecordPictures();
    void FillGridAnswer(const QStringList& lines);
    QWidget* Page(const char* name) const;
    bool FPagesBuilt = false;
    bool FActivated = false;
    // The lines the editor's grid is still to show: a table read before the grid was wanted (at start-up)
    // fills it only when the editor's page next comes up.
    std::optional<QStringList> FPendingRows;
};

extern TFormMain* FormMain;
