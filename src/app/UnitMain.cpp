#include "UnitMain.h"

#include "AppColors.h"
#include "DatesPage.h"
#include "ErrorBox.h"
#include "ExchangeCommands.h"
#include "Filler.h"
#include "HelpWindow.h"
#include "JourneysWindow.h"
#include "Kit.h"
#include "MenuKit.h"
#include "NumbersPage.h"
#include "PhonePages.h"
#include "PrintDialog.h"
#include "Random.h"
#include "SimplePage.h"
#include "StatsWindow.h"
#include "TablesPage.h"
#include "Test99Page.h"
#include "TitlePage.h"
#include "TrainingLog.h"
#include "UnitAbout.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>

#include <tuple>
#include <utility>

TFormMain* FormMain = nullptr;

namespace {

// The pages of the book, in this order.
constexpr const char* kPages[] = {"Simple",    "Title",   "Edit99", "Test99", "phone", "phonenew",
                                  "phoneview", "Numbers", "Binary", "Dates",  "Spoken"};

} // namespace

TFormMain::TFormMain(QWidget* parent) : QMainWindow(parent), FTables(QDir::currentPath()) {
    setObjectName("FormMain");
    setWindowTitle(QStringLiteral("Учебная программа \"Velmo\""));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFont(PixelFont("Arial", 16));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::ToolTipBase));
    setPalette(palette);

    // FormCreate: the lists exist with the window; the generator is seeded once here.
    FState.FWorkDir = FTables.Folder();
    AppRandom().SeedFromClock();
    FState.FCodePairs = DefaultCodePairs();

    BuildMenu();

    NBook = new QStackedWidget(this);
    NBook->setObjectName("NBook");
    NBook->setFixedSize(404, 248);
    NBook->setAutoFillBackground(true);
    QPalette bookPalette = NBook->palette();
    bookPalette.setColor(QPalette::Window, ToQColor(kSand));
    NBook->setPalette(bookPalette);
    NBook->setFont(PixelFont("Arial", 16));
    setCentralWidget(NBook);

    // The pages exist from the start; only the title page, the first the learner sees, gets its controls
    // now. Their fonts and sizes alone would cost the first frame a third of its time.
    for (const char* name : kPages) {
        auto* page = new QWidget(NBook);
        page->setObjectName(QString::fromLatin1(name));
        page->setFixedSize(404, 248);
        NBook->addWidget(page);
    }
    Filler1 = BuildTitlePage(Page("Title"));
    Filler1->installEventFilter(this);
    // The editor's page reads the table in use, which the window reads as it comes up.
    FTablesPage = std::make_unique<TTablesPage>(*Page("Edit99"), FState, FTables, *this);

    // Client area of exactly 404 × 248 under the menu bar; the window cannot be resized or maximised.
    setFixedSize(404, 248 + MMenu->sizeHint().height());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - frameGeometry().center());
}

TFormMain::~TFormMain() {
    // A window taken down ends no question: closing it did that. A field that loses the keyboard checks
    // its text with its page's file, so it loses it first. Then the objects that drive pages go, while
    // their controls still exist, and so stop watching them; then the pages, while this is still the
    // whole window.
    if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus)) focus->clearFocus();
    Filler1->removeEventFilter(this);
    FSimplePage.reset();
    FTest99Page.reset();
    FPhonePages.reset();
    FNumbersPage.reset();
    FBinaryPage.reset();
    FSpokenPage.reset();
    FDatesPage.reset();
    FTablesPage.reset();
    delete takeCentralWidget();
    if (FormMain == this) FormMain = nullptr;
}

void TFormMain::BuildMenu() {
    MMenu = menuBar();
    MMenu->setObjectName("MMenu");
    // A desktop-sized menu font, not the pages' 16-pixel Arial, so that all five commands fit the
    // 404-pixel width on one line.
    MMenu->setFont(PixelFont("Arial", 12));
    // Every command has a mnemonic (Alt and the underlined letter on the bar, the letter alone in an open
    // menu); the two tables, whose captions differ only in their digits, take 0 and 9 where their
    // captions alone would clash.
    AddCommand(MMenu, nullptr, "iPhoneCode", QStringLiteral("&Кодировщик телефонов"),
               [this] { Phone().iPhoneCodeClick(); });

    QMenu* tests = AddSubMenu(MMenu, "N1", QStringLiteral("&Тесты"));
    AddCommand(MMenu, tests, "iSimple", QStringLiteral("&Буквенно-цифровой код"), [this] {
        BuildPages();
        FSimplePage->iImageClick();
    });
    for (const bool twoDigit : {true, false})
        AddCommand(MMenu, tests, twoDigit ? "i99" : "i999",
                   Mnemonic(DrillCaption(twoDigit), twoDigit ? QStringLiteral("Ц") : QStringLiteral("999")),
                   [this, twoDigit] {
                       BuildPages();
                       FTest99Page->i99Click(twoDigit);
                   });
    tests->addSeparator();
    AddCommand(MMenu, tests, "iNumbers", QStringLiteral("&Запоминание чисел"), [this] {
        ShowPage("Numbers");
        FNumbersPage->Open();
    });
    AddCommand(MMenu, tests, "iSpoken", QStringLiteral("&Числа на слух"), [this] {
        ShowPage("Spoken");
        FSpokenPage->Open();
    });
    AddCommand(MMenu, tests, "iBinary", QStringLiteral("&Двоичные цифры"), [this] {
        ShowPage("Binary");
        FBinaryPage->Open();
    });
    AddCommand(MMenu, tests, "iDates", Mnemonic(QStringLiteral("Даты"), QStringLiteral("т")), [this] {
        ShowPage("Dates");
        FDatesPage->Open();
    });
    tests->addSeparator();
    AddCommand(MMenu, tests, "iStats", QStringLiteral("&Статистика"), [this] { iStatsClick(); });

    QMenu* settings = AddSubMenu(MMenu, "iEdit", QStringLiteral("&Настройки"));
    AddCommand(MMenu, settings, "iEdit99", QStringLiteral("&00-99"),
               [this] { FTablesPage->iEdit999Click(true); });
    AddCommand(MMenu, settings, "iEdit999", QStringLiteral("000-&999"),
               [this] { FTablesPage->iEdit999Click(false); });
    AddCommand(MMenu, settings, "iJourneys", QStringLiteral("&Маршруты…"), [this] {
        BuildPages();
        ShowJourneysWindow(FState.FWorkDir, *FLog, this);
    });
    settings->addSeparator();
    // The commands that go beyond the drills take the keys desktop programs give them; F1, the usual key
    // of the help, is the number-image drill's own, so the description is on Ctrl+H.
    AddCommand(MMenu, settings, "iImport", QStringLiteral("&Импорт контактов…"), [this] {
        iImportClick();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    AddCommand(MMenu, settings, "iExport", QStringLiteral("&Экспорт карточек…"), [this] {
        ExportCards(this, FState.FWorkDir);
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    AddCommand(MMenu, settings, "iPrint", QStringLiteral("&Печать и PDF…"), [this] {
        TPrintDialog dialog(FState.FWorkDir, this);
        dialog.exec();
    })->setShortcut(QKeySequence::Print);

    QMenu* help = AddSubMenu(MMenu, "N2", QStringLiteral("&Справка"));
    AddCommand(MMenu, help, "iAbout", QStringLiteral("О &программе"), [] {
        if (FormAbout) FormAbout->exec();
    });
    AddCommand(MMenu, help, "N3", QStringLiteral("&Описание"), [this] {
        ShowHelpWindow(this);
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));

    AddCommand(MMenu, nullptr, "N4", QStringLiteral("&Выход"), [this] { close(); });
}

QWidget* TFormMain::Page(const char* name) const {
    return NBook->findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

void TFormMain::OpenLog() {
    if (FLog) return;
    FLog = new TTrainingLog(QTimeZone::systemTimeZone(), this);
    FDrillFan.Log = FLog;
    // After the first frame: the check of a large log never delays the first sight of the program.
    if (WindowsKeepLog()) FLog->Open(FState.FWorkDir);
}

void TFormMain::BuildPages() {
    ReadStartTable();
    if (FPagesBuilt) return;
    FPagesBuilt = true;
    OpenLog();
    FTablesPage->Build();
    FSimplePage = std::make_unique<TSimplePage>(*Page("Simple"), FState, *this, FDrillFan, *FLog);
    FTest99Page = std::make_unique<TTest99Page>(*Page("Test99"), FState, FTables, *FTablesPage, *this,
                                                FDrillFan, *FLog);
    FPhonePages = std::make_unique<TPhonePages>(*this, FTables, Page("phone"), Page("phonenew"),
                                                Page("phoneview"), this);
    // An attempt at a long number, at spoken numbers or at binary digits is kept in the same log. The
    // sheets walk journeys; the spoken digits come too fast to be placed while they are heard.
    for (auto [page, discipline, name] : {std::tuple(&FNumbersPage, TSheetDiscipline::Numbers, "Numbers"),
                                          std::tuple(&FSpokenPage, TSheetDiscipline::Spoken, "Spoken"),
                                          std::tuple(&FBinaryPage, TSheetDiscipline::Binary, "Binary")}) {
        *page = std::make_unique<TNumbersPage>(
            *Page(name), FTables, AppRandom(), AppClock(),
            [this](const TNumberAttempt& a) { return FLog->KeepNumberAttempt(a); }, discipline);
        if (discipline != TSheetDiscipline::Spoken)
            (*page)->WalkJourneys(FState.FWorkDir, [this] { return FLog->JourneyUses(); });
    }
    FDatesPage =
        std::make_unique<TDatesPage>(*Page("Dates"), FState.FWorkDir, FTables, AppRandom(), AppClock(),
                                     [this](const TDatesRecord& r) { return FLog->KeepDatesAttempt(r); });
}

TPhonePages& TFormMain::Phone() {
    BuildPages();
    return *FPhonePages;
}

void TFormMain::SetDrillObserver(IDrillObserver* observer) {
    FDrillFan.Other = observer;
}

void TFormMain::ShowPage(const QString& name) {
    auto* page = NBook->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    if (!page) return;
    if (page != Filler1->parentWidget()) BuildPages();
    NBook->setCurrentWidget(page);
}

QString TFormMain::ActivePage() const {
    return NBook->currentWidget() ? NBook->currentWidget()->objectName() : QString();
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
    // The first frame is being painted: the table is read and the log opens as soon as it is on the
    // screen. The other pages wait for the first command that needs one; the learner who only drills
    // letters never pays for the rest, in memory or in time.
    if (event->type() == QEvent::Paint && watched == Filler1) {
        Filler1->removeEventFilter(this);
        QTimer::singleShot(0, this, Guarded([this] {
                               ReadStartTable();
                               OpenLog();
                           }));
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFormMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The window's activation runs once, when it first comes up; modal windows closing later hand the
    // focus back without starting over.
    if (!FActivated) {
        FActivated = true;
        Guarded([this] { FormActivate(); })();
    }
}

void TFormMain::FormActivate() {
    ShowPage("Title");
    // The table is read once the window is up, right after its first frame (or by a command that comes
    // first), so that a file that cannot be read is reported as the program comes up, in front of its
    // window; the thousand rows of the editor's grid wait until the learner opens the editor.
    FStartTablePending = true;
}

void TFormMain::ReadStartTable() {
    if (!std::exchange(FStartTablePending, false)) return;
    // A table that cannot be read is reported, and the command that asked for it goes on without it.
    Guarded([this] { FTablesPage->LoadImageTable(false); })();
}

void TFormMain::iStatsClick() {
    BuildPages();
    // The window names the images of both tables and counts their cards.
    try {
        FTables.LoadUnread();
    } catch (const std::exception& error) {
        // The statistics are shown all the same, without the images of that table.
        ReportException(error);
    }
    ShowStatsWindow(*FLog, FTables.FImages99, FTables.FImages999, this,
                    [this](int lo, int hi, bool twoDigit) {
                        FTest99Page->StartOn(lo, hi, twoDigit);
                        activateWindow();
                        raise();
                    });
}

void TFormMain::iImportClick() {
    TPhonePages& phone = Phone();
    const QString added = ImportContacts(this, FState.FWorkDir, phone.ChosenListFile());
    if (!added.isEmpty()) phone.ShowList(added);
}
