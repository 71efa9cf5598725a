#pragma once

#include "DrillOutcome.h"
#include "ImageTables.h"
#include "MainState.h"
#include "PageBook.h"

#include <QMainWindow>

#include <memory>

class QMenuBar;
class QStackedWidget;
class TDatesPage;
class TFiller;
class TNumbersPage;
class TPhonePages;
class TSimplePage;
class TTablesPage;
class TTest99Page;
class TTrainingLog;

// The main window: the menu, the book of the eleven named pages, the state the pages share, and the
// wiring between them. Each page (or family of pages) is a class of its own that builds its controls into
// the page widget it is given and handles them; the window makes them and gives them what they need.
class TFormMain : public QMainWindow, public IPageBook {
    Q_OBJECT
public:
    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

    // Shows the page of that name; nothing else changes.
    void ShowPage(const QString& name) override;
    QString ActivePage() const override;
    // Fills the pages other than the title page with their controls, when the first command needs one of
    // them; later calls do nothing.
    void BuildPages() override;

    // The shared state, to read: the pages change it.
    const TMainState& State() const { return FState; }
    // The two image tables and the one in use, shared by the pages.
    const TImageTables& Tables() const { return FTables; }
    // The phone encoder's pages, with the open list; built with the other pages.
    TPhonePages& Phone();

    // Both drill pages report every question they ask to observer when it ends; null reports nothing.
    void SetDrillObserver(IDrillObserver* observer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Everything below is the window's own: tests and tools reach a control by its object name (its given
    // name). A new page is a class of its own in its feature's folder, one line in the page list and one
    // menu action here.
    void BuildMenu();
    // Makes the answer log and opens it in the working folder: right after the first frame, or with the
    // pages if a command comes first. Later calls do nothing.
    void OpenLog();
    // The table the first activation reads (FormActivate), if it is still to be read.
    void ReadStartTable();
    QWidget* Page(const char* name) const;
    void FormActivate();
    void iStatsClick();
    void iImportClick();

    TMainState FState;
    TImageTables FTables;
    // Every question a drill page ends goes to the answer log and to whoever else watches the drills.
    struct TDrillFan : IDrillObserver {
        IDrillObserver* Log = nullptr;
        IDrillObserver* Other = nullptr;
        void QuestionEnded(const TQuestionRecord& record) override {
            if (Log) Log->QuestionEnded(record);
            if (Other) Other->QuestionEnded(record);
        }
    } FDrillFan;

    QMenuBar* MMenu = nullptr;
    QStackedWidget* NBook = nullptr;
    // Page "Title": painted by the first frame; its first paint starts the building of the other pages.
    TFiller* Filler1 = nullptr;

    // The answer log, made with the pages and opened after the first frame; the pages that use it.
    TTrainingLog* FLog = nullptr;
    std::unique_ptr<TTablesPage> FTablesPage;
    std::unique_ptr<TSimplePage> FSimplePage;
    std::unique_ptr<TTest99Page> FTest99Page;
    std::unique_ptr<TPhonePages> FPhonePages;
    std::unique_ptr<TNumbersPage> FNumbersPage;
    std::unique_ptr<TNumbersPage> FBinaryPage;
    std::unique_ptr<TNumbersPage> FSpokenPage;
    std::unique_ptr<TDatesPage> FDatesPage;
    bool FPagesBuilt = false;
    bool FStartTablePending = false;
    bool FActivated = false;
};

extern TFormMain* FormMain;
