#pragma once

#include "CodeSession.h"
#include "CodeTable.h"
#include "ImageSession.h"
#include "ImageTables.h"
#include "TextLines.h"

#include <QMainWindow>

#include <memory>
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
class TOutsideWatch;
class TPhonePages;
class TTrainingLog;
class TNumbersPage;
class TPracticeBar;
class TShape;
class TStrGrid;
class TZulLabel;
struct TGridDrawState;
class QPainter;

// The main window: menu, the page container with its seven named pages, and the state the pages share.
// Handlers read the controls, call the logic libraries and write the controls back; the rules themselves
// live in the drills and phone libraries. Page code is split by subsystem over several source files.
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
    // The working folder, where the tables and the lists are.
    QString FWorkDir;

    // The two image tables and the one in use, shared with the phone pages.
    TImageTables& Tables() { return FTables; }
    // The phone encoder's pages, with the open list; built with the other pages.
    TPhonePages& Phone();

    // Both drill pages report every question they ask to observer when it ends; null reports nothing.
    void SetDrillObserver(IDrillObserver* observer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Everything below is the window's own: tests and tools reach a control by its object name (its
    // given name), the drill and phone rules through the logic libraries. A new page or window is a class
    // of its own that the window builds and wires; the window gains no public member for it.
    // Every question a drill page ends goes to the answer log and to whoever else watches the drills.
    struct TDrillFan : IDrillObserver {
        IDrillObserver* Log = nullptr;
        IDrillObserver* Other = nullptr;
        void QuestionEnded(const TQuestionRecord& record) override {
            if (Log) Log->QuestionEnded(record);
            if (Other) Other->QuestionEnded(record);
        }
    } FDrillFan;
    // The answer log, made and opened with the pages (after the first frame); the statistics window.
    TTrainingLog* FLog = nullptr;
    void BuildTraining();
    void iStatsClick();
    // "Запоминание чисел": long numbers memorised and recalled on page "Numbers".
    std::unique_ptr<TNumbersPage> FNumbersPage;
    // The practice modes of pages "Simple" and "Test99" (MainTraining.cpp).
    std::unique_ptr<TPracticeBar> FPracticeSimple;
    std::unique_ptr<TPracticeBar> FPractice99;
    void BuildPractice();
    void iNumbersClick();
    // Starts the number–image drill of that table on lines lo..hi (a double click in the statistics).
    void StartDrillOn(int lo, int hi, bool twoDigit);
    // "Импорт контактов…" and "Экспорт карточек…" (MainContacts.cpp).
    void iImportClick();
    void iExportClick();
    // "Печать и PDF…": the dialog of printed sheets (PrintDialog.h).
    void iPrintClick();

    // --- menu ---
    QMenuBar* MMenu;
    QAction* iPhoneCode;
    QAction* N1;
    QAction* iSimple;
    QAction* i99;
    QAction* i999;
    QAction* iNumbers = nullptr;
    QAction* iStats = nullptr;
    QAction* iEdit;
    QAction* iEdit99;
    QAction* iEdit999;
    QAction* iImport = nullptr;
    QAction* iExport = nullptr;
    QAction* iPrint = nullptr;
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
    TCodeSession FCodeDrill{FCodePairs, AppRandom(), AppClock(), &FDrillFan};

    // --- page "Edit99": image-table editor ---
    TZulLabel* LabelEdit = nullptr;
    TStrGrid* GridAnswer = nullptr;
    QToolButton* Btn99save = nullptr;
    QLabel* LabelFileChanged = nullptr;
    QLabel* LabelEncoding = nullptr;
    TOutsideWatch* FWatch = nullptr;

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
    TImageSession FImageDrill{AppRandom(), AppClock(), &FDrillFan};

    // --- handlers ---
    void FormActivate();
    void iAboutClick();
    void N4Click();

    // letter–digit drill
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
    // Writes the table in use to its file; when another program changed the file since it was read, the
    // learner decides. False when nothing was written.
    bool SaveTable(TTextLines& table);
    // Shows the encoding of the table's file, and shows or hides the editor's notice that the file was
    // changed by another program.
    void ShowTableFileState();
    // Reads the table in use again when its file changed since it was read.
    void TakeChangedTable();
    void GridAnswerDrawCell(QPainter& painter, int column, int row, const QRect& rect,
                            const TGridDrawState& state);

    // number–image drill
    void i99Click(QAction* sender);
    void NextImageQuestion();
    QString MakeImageQuestion();
    void EditAnswer99Change();
    void BtnReload99Click();
    void EditIntervalKeyUp(int key);

    void BuildMenu();
    QWidget* AddPage(const char* name);
    void BuildTitlePage(QWidget* page);
    void BuildSimplePage(QWidget* page);
    void BuildEdit99Page(QWidget* page);
    void BuildTest99Page(QWidget* page);
    void FillGridAnswer(const QStringList& lines);
    QWidget* Page(const char* name) const;
    TImageTables FTables;
    std::unique_ptr<TPhonePages> FPhonePages;
    bool FPagesBuilt = false;
    bool FActivated = false;
    // The lines the editor's grid is still to show: a table read before the grid was wanted (at start-up)
    // fills it only when the editor's page next comes up.
    std::optional<QStringList> FPendingRows;
};

extern TFormMain* FormMain;
