#include "UnitMain.h"

#include "AppColors.h"
#include "ErrorBox.h"
#include "FileSys.h"
#include "Filler.h"
#include "HelpWindow.h"
#include "Kit.h"
#include "NumbersPage.h"
#include "PhonePages.h"
#include "PracticeBar.h"
#include "PrintDialog.h"
#include "Random.h"
#include "Strgrids.h"
#include "UnitAbout.h"
#include "ZulLabel.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QScreen>
#include <QStackedWidget>

#include <utility>

TFormMain* FormMain = nullptr;

namespace {

QAction* AddItem(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QMenu* AddSubMenu(QMenuBar* bar, const char* name, const QString& caption) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name) + QStringLiteral("Menu"));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

} // namespace

TFormMain::TFormMain(QWidget* parent)
    : QMainWindow(parent), FWorkDir(QDir::currentPath()), FTables(FWorkDir) {
    setObjectName("FormMain");
    setWindowTitle(QStringLiteral("Учебная программа \"Velmo\""));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFont(PixelFont("Arial", 16));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::ToolTipBase));
    setPalette(palette);

    // FormCreate: the lists exist with the window; the generator is seeded once here.
    AppRandom().SeedFromClock();
    FCodePairs = DefaultCodePairs();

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

    // The pages exist from the start, in this order; only the title page, the first the learner
    // sees, gets its controls now. Their fonts and sizes alone would cost the first frame a third of
    // its time.
    for (const char* name :
         {"Simple", "Title", "Edit99", "Test99", "phone", "phonenew", "phoneview", "Numbers"})
        AddPage(name);
    BuildTitlePage(Page("Title"));
    Filler1->installEventFilter(this);

    // Client area of exactly 404 × 248 under the menu bar; the window cannot be resized or maximised.
    setFixedSize(404, 248 + MMenu->sizeHint().height());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - frameGeometry().center());
}

TFormMain::~TFormMain() {
    // A window taken down ends no question: closing it did that. Its pages stop reporting to it first.
    for (QObject* watched : findChildren<QObject*>())
        watched->removeEventFilter(this);
    // The objects that drive pages go next, while their controls still exist; then the pages themselves,
    // while this is still the whole window: their answer boxes ask it for the table's encoding, which a
    // half-destroyed QMainWindow could not answer.
    FPracticeSimple.reset();
    FPractice99.reset();
    FPhonePages.reset();
    FNumbersPage.reset();
    delete takeCentralWidget();
    if (FormMain == this) FormMain = nullptr;
}

void TFormMain::BuildMenu() {
    MMenu = menuBar();
    MMenu->setObjectName("MMenu");
    // A desktop-sized menu font, not the pages' 16-pixel Arial, so that all five commands fit the
    // 404-pixel width on one line.
    MMenu->setFont(PixelFont("Arial", 12));
    iPhoneCode = MMenu->addAction(QStringLiteral("Кодировщик телефонов"));
    iPhoneCode->setObjectName("iPhoneCode");

    QMenu* tests = AddSubMenu(MMenu, "N1", QStringLiteral("Тесты"));
    N1 = tests->menuAction();
    iSimple = AddItem(tests, "iSimple", QStringLiteral("Буквенно-цифровой код"));
    i99 = AddItem(tests, "i99", QStringLiteral("Цифры и образы 00-99"));
    i999 = AddItem(tests, "i999", QStringLiteral("Цифры и образы 000-999"));
    tests->addSeparator();
    iNumbers = AddItem(tests, "iNumbers", QStringLiteral("Запоминание чисел"));
    tests->addSeparator();
    iStats = AddItem(tests, "iStats", QStringLiteral("Статистика"));

    QMenu* settings = AddSubMenu(MMenu, "iEdit", QStringLiteral("Настройки"));
    iEdit = settings->menuAction();
    iEdit99 = AddItem(settings, "iEdit99", QStringLiteral("00-99"));
    iEdit999 = AddItem(settings, "iEdit999", QStringLiteral("000-999"));
    settings->addSeparator();
    iImport = AddItem(settings, "iImport", QStringLiteral("Импорт контактов…"));
    iExport = AddItem(settings, "iExport", QStringLiteral("Экспорт карточек…"));
    iPrint = AddItem(settings, "iPrint", QStringLiteral("Печать и PDF…"));

    QMenu* help = AddSubMenu(MMenu, "N2", QStringLiteral("Справка"));
    N2 = help->menuAction();
    iAbout = AddItem(help, "iAbout", QStringLiteral("О программе"));
    N3 = AddItem(help, "N3", QStringLiteral("Описание"));

    N4 = MMenu->addAction(QStringLiteral("Выход"));
    N4->setObjectName("N4");

    connect(iPhoneCode, &QAction::triggered, this, Guarded([this](bool) { Phone().iPhoneCodeClick(); }));
    connect(iSimple, &QAction::triggered, this, Guarded([this](bool) { iImageClick(iSimple); }));
    connect(i99, &QAction::triggered, this, Guarded([this](bool) { i99Click(i99); }));
    connect(i999, &QAction::triggered, this, Guarded([this](bool) { i99Click(i999); }));
    connect(iEdit99, &QAction::triggered, this, Guarded([this](bool) { iEdit999Click(iEdit99); }));
    connect(iEdit999, &QAction::triggered, this, Guarded([this](bool) { iEdit999Click(iEdit999); }));
    connect(iNumbers, &QAction::triggered, this, Guarded([this](bool) { iNumbersClick(); }));
    connect(iStats, &QAction::triggered, this, Guarded([this](bool) { iStatsClick(); }));
    connect(iImport, &QAction::triggered, this, Guarded([this](bool) { iImportClick(); }));
    connect(iExport, &QAction::triggered, this, Guarded([this](bool) { iExportClick(); }));
    connect(iPrint, &QAction::triggered, this, Guarded([this](bool) { iPrintClick(); }));
    connect(iAbout, &QAction::triggered, this, Guarded([this](bool) { iAboutClick(); }));
    connect(N4, &QAction::triggered, this, Guarded([this](bool) { N4Click(); }));
    connect(N3, &QAction::triggered, this, Guarded([this](bool) { ShowHelpWindow(this); }));
}

QWidget* TFormMain::AddPage(const char* name) {
    auto* page = new QWidget(NBook);
    page->setObjectName(QString::fromLatin1(name));
    page->setFixedSize(404, 248);
    NBook->addWidget(page);
    return page;
}

QWidget* TFormMain::Page(const char* name) const {
    return NBook->findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

void TFormMain::BuildPages() {
    if (FPagesBuilt) return;
    FPagesBuilt = true;
    BuildSimplePage(Page("Simple"));
    BuildEdit99Page(Page("Edit99"));
    BuildTest99Page(Page("Test99"));
    FPhonePages =
        std::make_unique<TPhonePages>(*this, FTables, Page("phone"), Page("phonenew"), Page("phoneview"));
    BuildTraining();
}

TPhonePages& TFormMain::Phone() {
    BuildPages();
    return *FPhonePages;
}

void TFormMain::ShowPage(const QString& name) {
    auto* page = NBook->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    if (!page) return;
    if (page != Filler1->parentWidget()) BuildPages();
    if (FPendingRows && GridAnswer && page == GridAnswer->parentWidget())
        FillGridAnswer(*std::exchange(FPendingRows, std::nullopt));
    NBook->setCurrentWidget(page);
}

QString TFormMain::ActivePage() const {
    return NBook->currentWidget() ? NBook->currentWidget()->objectName() : QString();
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
    // The table is read now, so that a file that cannot be read is reported as the program comes up;
    // the thousand rows of the editor's grid wait until the learner opens the editor.
    LoadImageTable(false);
}

void TFormMain::iAboutClick() {
    if (FormAbout) FormAbout->exec();
}

void TFormMain::iPrintClick() {
    TFormPrint dialog(FWorkDir, this);
    dialog.exec();
}

void TFormMain::N4Click() {
    close();
}
