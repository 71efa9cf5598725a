/*
 * Builds the statistics window and fills it from the training log. The constructor makes and
 * connects the controls and ends with Refresh, which reads the log into FRead, puts a new
 * TStatsView over it and refills maps, charts, lists and the summary. The view points into FRead,
 * so the two are always replaced together, the view being dropped first. A double click on a
 * number cell or a list row ends in the FStartDrill callback with a range of ten positions.
 * ShowStatsWindow keeps one window at a time and reuses it while it shows the same log. Errors of
 * type TVelmoError end as text in the summary, in place of a chart or in a message.
 */
#include "StatsWindow.h"

#include "AttemptTabs.h"
#include "Clock.h"
#include "ErrorBox.h"
#include "FileChooser.h"
#include "HeatMap.h"
#include "Modules.h"
#include "PracticeItems.h"
#include "Settings.h"
#include "TrainingLog.h"
#include "VelmoError.h"
#include "Wording.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <limits>

namespace {

// Made on first use and shared by all windows. While it is empty, BtnExportClick opens a real file
// dialog.
TStatsWindow::TExportPathResponder& ExportPathResponder() {
    static TStatsWindow::TExportPathResponder responder;
    return responder;
}

// The layout moves both widgets under the group box, whatever parent they were made with.
// THeatMapAccessible::text depends on this: it takes the name of a map from the title of the
// parent group.
QGroupBox* Group(QWidget* parent, const QString& title, QWidget* content, QWidget* beside = nullptr) {
    auto* group = new QGroupBox(title, parent);
    auto* layout = new QHBoxLayout(group);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->addWidget(content, 1);
    if (beside) layout->addWidget(beside);
    return group;
}

QTreeWidget* MakeList(QWidget* parent, const char* name, const QStringList& header) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setRootIsDecorated(false);
    list->setHeaderLabels(header);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setUniformRowHeights(true);
    // With the last section stretching as well, the spare width would be shared with it; this way
    // the first column takes all of it and the others fit their contents.
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header.size(); ++column)
        list->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    list->setMinimumHeight(120);
    return list;
}

// The layout in a pane that scrolls when the window is smaller than it needs: the window as a whole then
// fits a small screen, or a large scale, and the control that takes the keyboard is scrolled into view,
// however it took it (Tab, a click, a mnemonic). Nothing in the pane may wrap its text: the pane would
// then ask for the height it prefers, not the least it can do with, and scroll where the window has room.
QScrollArea* Scrolled(QWidget* window, QLayout* body) {
    auto* scroll = new QScrollArea(window);
    scroll->setObjectName(QStringLiteral("ScrollStats"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the size of the pane and scrolls only once the pane is smaller than the
    // content's minimum. Without this it would stay at its own size and leave spare room unused.
    scroll->setWidgetResizable(true);
    // Not a stop of its own for Tab: the keyboard goes to the controls inside.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* content = new QWidget(scroll);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the layout also moves the widgets in it under the content, which the test for an
    // ancestor below relies on.
    layout->addLayout(body);
    scroll->setWidget(content);
    // The whole control, as far as the pane has room for it: Qt's own choice of the spot to show is the
    // first row of a list, which it takes for seen when only the list's header is.
    QObject::connect(qApp, &QApplication::focusChanged, scroll, [scroll, content](QWidget*, QWidget* now) {
        // The signal comes for the whole application: the focus may have gone to the buttons
        // below, to another window or, with a null widget, nowhere.
        if (!now || !content->isAncestorOf(now)) return;
        // The control may sit several parents deep, while ensureVisible expects coordinates of the
        // content.
        const QRect place(now->mapTo(content, QPoint(0, 0)), now->size());
        const QSize room = scroll->viewport()->size();
        // Centre plus half the size as margin covers the whole control. The margin is capped by
        // the pane: a list 400 high in a pane of 300 gets 150, so its middle fills the pane.
        scroll->ensureVisible(place.center().x(), place.center().y(),
                              std::min(place.width(), room.width()) / 2,
                              std::min(place.height(), room.height()) / 2);
    });
    return scroll;
}

// The words of a chart of digits, the first attempt made by the menu command «Тесты» → `command`.
TChartWords DigitWords(const QString& command) {
    return {QStringLiteral("цифр верно"), QStringLiteral("остальные цифры"), QStringLiteral("цифр"), command};
}

// A list row remembers its item, so that a double click can start the drill on it.
constexpr int kDrillRole = Qt::UserRole;
constexpr int kKeyRole = Qt::UserRole + 1;

// A QPointer turns null by itself when the window is deleted on closing, so ShowStatsWindow can
// test it without being told.
QPointer<TStatsWindow>& TheWindow() {
    static QPointer<TStatsWindow> window;
    return window;
}

} // namespace

void TStatsWindow::SetExportPathResponder(TExportPathResponder responder) {
    ExportPathResponder() = std::move(responder);
}

// The order of the steps matters: the chart functions are looked up before the first chart is
// made, the tabs are all added before the kept one is chosen, and Refresh comes last because it
// fills every control.
TStatsWindow::TStatsWindow(TTrainingLog& log, const TTextLines& images99, const TTextLines& images999,
                           TStartDrill startDrill, QWidget* parent)
    : QWidget(parent, Qt::Window), FLog(log), FImages99(images99), FImages999(images999),
      FStartDrill(std::move(startDrill)) {
    setObjectName(QStringLiteral("FormStats"));
    setWindowTitle(QStringLiteral("Статистика"));

    LabelSummary = new QLabel(this);
    LabelSummary->setObjectName(QStringLiteral("LabelSummary"));
    LabelSummary->setWordWrap(true);
    CBDirection = new QComboBox(this);
    CBDirection->setObjectName(QStringLiteral("CBDirection"));
    // The order of the entries is that of TDirectionFilter, since FillMaps casts the index
    // straight to it: 0 is both ways, 1 number to image, 2 image to number. Change the two
    // together.
    CBDirection->addItems(
        {QStringLiteral("в обе стороны"), QStringLiteral("число → образ"), QStringLiteral("образ → число")});
    CBDirection->setToolTip(QStringLiteral("В обе стороны клетка показывает более медленное направление"));
    auto* labelDirection = new QLabel(QStringLiteral("Числа и образы:"), this);
    labelDirection->setBuddy(CBDirection);

    MapLetters = new THeatMap(this, "MapLetters", THeatMap::TLayout::Letters);
    Map99 = new THeatMap(this, "Map99", THeatMap::TLayout::Hundred);
    Map999 = new THeatMap(this, "Map999", THeatMap::TLayout::Thousand);
    Legend = new THeatLegend(this, "Legend");
    TabsProgress = new QTabWidget(this);
    TabsProgress->setObjectName(QStringLiteral("TabsProgress"));
    // Sets the two chart functions or the reason they are missing; both are used by the lines that
    // follow.
    OpenCharts();
    ChartDays = MakeDaysChart(TabsProgress, "ChartDays");
    TabsProgress->addTab(ChartDays->Widget(), QStringLiteral("По дням"));
    const QString lengths = QStringLiteral("Рекорд на длине");
    const TChartWords numberWords = DigitWords(QStringLiteral("Запоминание чисел"));
    TabsProgress->addTab(
        MakeAttemptsTab("ChartNumbers", "ListBests", numberWords, lengths, ChartNumbers, ListBests),
        numberWords.Command);
    ListSprints = MakeList(TabsProgress, "ListSprints",
                           {QStringLiteral("Спринт за минуту"), QStringLiteral("Верно"),
                            QStringLiteral("В минуту"), QStringLiteral("Когда")});
    TabsProgress->addTab(ListSprints, QStringLiteral("Спринты"));
    ListJourneyUses =
        MakeList(TabsProgress, "ListJourneyUses",
                 {QStringLiteral("Маршрут"), QStringLiteral("Прогулок"), QStringLiteral("Последний раз")});
    TabsProgress->addTab(ListJourneyUses, QStringLiteral("Маршруты"));
    const TChartWords spokenWords{QStringLiteral("цифр до первой ошибки"), QStringLiteral("остальные цифры"),
                                  QStringLiteral("цифр"), QStringLiteral("Числа на слух"),
                                  QStringLiteral("прослушивание")};
    TabsProgress->addTab(
        MakeAttemptsTab("ChartSpoken", "ListSpokenBests", spokenWords, lengths, ChartSpoken, ListSpokenBests),
        spokenWords.Command);
    const TChartWords binaryWords = DigitWords(QStringLiteral("Двоичные цифры"));
    TabsProgress->addTab(
        MakeAttemptsTab("ChartBinary", "ListBinaryBests", binaryWords, lengths, ChartBinary, ListBinaryBests),
        binaryWords.Command);
    // A bar is as tall as the points of every year recalled right; a wrong year takes half a point away.
    const TChartWords datesWords{QStringLiteral("очков"), QStringLiteral("не набрано"),
                                 QStringLiteral("очков"), QStringLiteral("Даты")};
    TabsProgress->addTab(MakeAttemptsTab("ChartDates", "ListDatesBests", datesWords,
                                         QStringLiteral("Рекорд на числе дат"), ChartDates, ListDatesBests),
                         datesWords.Command);
    // Chosen after the last tab is added, because the number of tabs sets the upper limit, and
    // before the connection below. Qt reports the first tab added to an empty widget as a change,
    // so an earlier connection would overwrite the kept number with 0.
    TabsProgress->setCurrentIndex(SettingInt(QStringLiteral("stats/tab"), 0, 0, TabsProgress->count() - 1));
    connect(TabsProgress, &QTabWidget::currentChanged, this,
            [](int tab) { KeepSetting(QStringLiteral("stats/tab"), tab); });
    ListSlowest =
        MakeList(this, "ListSlowest",
                 {QStringLiteral("Вопрос → ответ"), QStringLiteral("Медиана"), QStringLiteral("Ответов")});
    ListConfusions = MakeList(
        this, "ListConfusions",
        {QStringLiteral("Вопрос → верный ответ"), QStringLiteral("Отвечено"), QStringLiteral("Раз")});
    LabelStatus = new QLabel(this);
    LabelStatus->setObjectName(QStringLiteral("LabelStatus"));
    BtnExport = new QPushButton(QStringLiteral("Экспорт CSV…"), this);
    BtnExport->setObjectName(QStringLiteral("BtnExport"));
    BtnExport->setToolTip(QStringLiteral("Сохранить весь журнал ответов таблицей для электронных таблиц"));
    BtnClose = new QPushButton(QStringLiteral("Закрыть"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));

    auto* top = new QHBoxLayout;
    top->addWidget(LabelSummary, 1);
    top->addWidget(labelDirection);
    top->addWidget(CBDirection);

    auto* left = new QVBoxLayout;
    left->addWidget(Group(this, QStringLiteral("Буквы: буква → цифра"), MapLetters));
    // The two number maps share the spare height equally. The letters have no stretch factor and
    // so get no part of it while the maps can grow.
    left->addWidget(Group(this, QStringLiteral("Числа 00–99"), Map99, Legend), 4);
    left->addWidget(Group(this, QStringLiteral("Числа 000–999"), Map999), 4);
    auto* right = new QVBoxLayout;
    right->addWidget(TabsProgress, 5);
    right->addWidget(Group(this, QStringLiteral("Дольше всего думаю"), ListSlowest), 3);
    right->addWidget(Group(this, QStringLiteral("Чаще всего путаю"), ListConfusions), 3);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 11);
    body->addLayout(right, 10);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(LabelStatus, 1);
    bottom->addWidget(BtnExport);
    bottom->addWidget(BtnClose);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // Only the body scrolls. The summary and the direction above it, and the status and the
    // buttons below, stay in view in a small window.
    layout->addWidget(Scrolled(this, body), 1);
    layout->addLayout(bottom);

    // The tips look FView up at the moment they are asked for, because each Refresh replaces the
    // view; a captured pointer would go stale. Between the old view and the new one the tip is
    // empty.
    MapLetters->SetTips([this](int index) { return FView ? FView->LetterTip(index) : QString(); });
    Map99->SetTips([this](int index) { return FView ? FView->NumberTip(true, index) : QString(); });
    Map999->SetTips([this](int index) { return FView ? FView->NumberTip(false, index) : QString(); });
    connect(CBDirection, &QComboBox::currentIndexChanged, this,
            Guarded([this](int) { CBDirectionChange(); }));
    // A double click or Enter on a cell or a row: Qt's item views say "activated" for either.
    connect(Map99, &THeatMap::CellActivated, this,
            Guarded([this](int index) { MapDoubleClick(true, index); }));
    connect(Map999, &THeatMap::CellActivated, this,
            Guarded([this](int index) { MapDoubleClick(false, index); }));
    for (QTreeWidget* list : {ListSlowest, ListConfusions})
        connect(list, &QTreeWidget::itemActivated, this,
                Guarded([this](QTreeWidgetItem* item, int) { ListDoubleClick(item); }));
    connect(BtnExport, &QPushButton::clicked, this, Guarded([this](bool) { BtnExportClick(); }));
    connect(BtnClose, &QPushButton::clicked, this, &QWidget::close);
    // A shortcut works by default throughout its window, so Escape closes it whichever control has
    // the keyboard.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);

    Refresh();
}

// Closed or taken down with the program, the window leaves its size and place for the next time.
TStatsWindow::~TStatsWindow() {
    KeepWindowPlace(QStringLiteral("stats/window"), *this);
}

void TStatsWindow::Refresh() {
    // Taken before the read, so that an answer received after this point makes the numbers differ
    // and changeEvent reads again; taken afterwards, it could pass for already shown.
    FReadAt = FLog.Received();
    FReadError.clear();
    // The old view holds pointers into FRead.Stats, which the read below replaces, so it has to go
    // first.
    FView.reset();
    try {
        // Every confusion, not only the top ones: each confused cell is marked.
        FRead = FLog.Read(std::numeric_limits<int>::max());
    } catch (const TVelmoError& error) {
        // An empty reading lets the rest run as usual: the cells turn grey and the lists empty,
        // while the message takes the place of the summary.
        FRead = TLogReading();
        FReadError = error.Message();
    }
    // The view keeps references to its arguments, so FRead must not be assigned again while this
    // view exists.
    FView = std::make_unique<TStatsView>(FRead.Stats, FImages99, FImages999, DefaultCodePairs());
    QStringList letters;
    // The same walk through the pairs as in TStatsView::LetterCells, so that each letter stands
    // under its own cell.
    for (const QString& pair : DefaultCodePairs())
        for (const QChar c : pair)
            letters << QString(c);
    MapLetters->SetLetters(letters);
    MapLetters->SetCells(FView->LetterCells());
    FillMaps();
    ChartDays->SetDays(LastDays(FRead.Stats.Days, kChartDays));
    FillAttemptTabs();
    FillSprints();
    FillJourneys();
    // Has to come before Summary, which reads the count of due cards and also an error met while
    // counting.
    CountDueCards();
    FillList(ListSlowest, FView->SlowestRows(kListRows));
    FillList(ListConfusions, FView->ConfusionRows(kListRows));
    LabelSummary->setText(Summary());
}

void TStatsWindow::FillMaps() {
    const auto filter = TDirectionFilter(CBDirection->currentIndex());
    Map99->SetCells(FView->NumberCells(true, filter));
    Map999->SetCells(FView->NumberCells(false, filter));
}

void TStatsWindow::OpenCharts() {
    try {
        FMakeDaysChart = ModuleFunction<TVelmoMakeDaysChart>("velmo-charts", "VelmoMakeDaysChart");
        FMakeAttemptsChart =
            ModuleFunction<TVelmoMakeAttemptsChart>("velmo-charts", "VelmoMakeAttemptsChart");
    } catch (const TVelmoError& error) {
        FNoCharts = error.Message();
    }
}

IDaysChart* TStatsWindow::MakeDaysChart(QWidget* parent, const char* name) {
    // TNoChart serves as either kind of chart, so the code that fills the charts needs no test for
    // a missing module.
    if (!FMakeDaysChart) return new TNoChart(parent, name, FNoCharts);
    return FMakeDaysChart(parent, name);
}

IAttemptsChart* TStatsWindow::MakeAttemptsChart(QWidget* parent, const char* name, const TChartWords& words) {
    if (!FMakeAttemptsChart) return new TNoChart(parent, name, FNoCharts);
    return FMakeAttemptsChart(parent, name, words);
}

// The chart and the list are handed back through references to the caller's members, both set
// before the tab is returned. They are children of the tab and are deleted with it.
QWidget* TStatsWindow::MakeAttemptsTab(const char* chartName, const char* listName, const TChartWords& words,
                                       const QString& lengths, IAttemptsChart*& chart, QTreeWidget*& bests) {
    auto* tab = new QWidget(TabsProgress);
    chart = MakeAttemptsChart(tab, chartName, words);
    // The word for the time is given in lower case for use within a sentence, so its first letter
    // is raised for the column header.
    bests = MakeList(tab, listName,
                     {lengths, QStringLiteral("Очков"), words.Time.left(1).toUpper() + words.Time.mid(1),
                      QStringLiteral("Когда")});
    // Less than the 120 set by MakeList, since this list shares its tab with a chart.
    bests->setMinimumHeight(90);
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chart->Widget(), 3);
    layout->addWidget(bests, 1);
    return tab;
}

void TStatsWindow::FillAttemptTabs() {
    FillAttempts(ChartNumbers, ListBests, ChartAttempts(FRead.Attempts), BestLines(FRead.NumberBests));
    FillAttempts(ChartSpoken, ListSpokenBests, ChartAttempts(FRead.SpokenAttempts),
                 BestLines(FRead.SpokenBests));
    FillAttempts(ChartBinary, ListBinaryBests, ChartAttempts(FRead.BinaryAttempts),
                 BestLines(FRead.BinaryBests));
    FillAttempts(ChartDates, ListDatesBests, ChartAttempts(FRead.DatesAttempts), BestLines(FRead.DatesBests));
}

void TStatsWindow::FillSprints() {
    // Clearing deletes the old rows, which the tree owns; the new ones become its property when
    // they are added below.
    ListSprints->clear();
    QList<QTreeWidgetItem*> items;
    for (const TSprint& sprint : FRead.SprintBests) {
        QString name = SprintName(sprint);
        name[0] = name[0].toUpper();
        // The date is worked out in the time zone of the log, passed explicitly; without it Qt
        // would take that of the system.
        auto* item = new QTreeWidgetItem({name, Russian().toString(sprint.Right),
                                          Russian().toString(sprint.PerMinute(), 'f', 1),
                                          QDateTime::fromMSecsSinceEpoch(sprint.StartedAtMs, FLog.Zone())
                                              .toString(QStringLiteral("dd.MM.yyyy"))});
        for (int column = 1; column < 4; ++column)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        items << item;
    }
    ListSprints->addTopLevelItems(items);
}

void TStatsWindow::FillJourneys() {
    ListJourneyUses->clear();
    QList<QTreeWidgetItem*> items;
    for (const TJourneyUses& uses : FRead.JourneyUses) {
        // Here the time of day is shown as well, again in the zone of the log.
        auto* item = new QTreeWidgetItem({uses.Journey, Russian().toString(uses.Uses),
                                          QDateTime::fromMSecsSinceEpoch(uses.LastUsedMs, FLog.Zone())
                                              .toString(QStringLiteral("dd.MM.yyyy hh:mm"))});
        for (int column = 1; column < 3; ++column)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        items << item;
    }
    ListJourneyUses->addTopLevelItems(items);
}

void TStatsWindow::CountDueCards() {
    // Emptied first, so that an empty deck or an error leaves no count from an earlier Refresh;
    // Summary then omits the line on repetition.
    FDue.reset();
    try {
        const TCardDeck& deck = FLog.Deck();
        if (deck.Size() == 0) return;
        QList<TPracticeItem> items = LetterPracticeItems();
        items += ImagePracticeItems(FImages99, {0, 99}, true, false);
        items += ImagePracticeItems(FImages999, {0, 999}, false, false);
        // One reading of the clock serves both the day and the start of the next, so they cannot
        // fall on different sides of midnight.
        const qint64 now = AppClock().WallMs();
        FDue = CountDue(deck, items, FLog.Day(now), FLog.NextDayStartMs(now));
    } catch (const TVelmoError& error) {
        // An error from reading the log came first and is kept. Otherwise this one takes its
        // place, and Summary shows it instead of all the figures.
        if (FReadError.isEmpty()) FReadError = error.Message();
    }
}

void TStatsWindow::FillList(QTreeWidget* list, const QList<TListRow>& rows) {
    list->clear();
    QList<QTreeWidgetItem*> items;
    for (const TListRow& row : rows) {
        auto* item = new QTreeWidgetItem(row.Columns);
        for (int column = 0; column < row.Columns.size(); ++column)
            item->setToolTip(column, row.Tip);
        for (int column = 1; column < row.Columns.size(); ++column)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        // Kept in column 0 whichever column is clicked, and ListDoubleClick reads them there. The
        // key is stored apart because the visible text is a title such as "34 → МоХ".
        item->setData(0, kDrillRole, int(row.Drill));
        item->setData(0, kKeyRole, row.Key);
        items << item;
    }
    list->addTopLevelItems(items);
}

QString TStatsWindow::Summary() const {
    QString text;
    // With an error the figures may be empty or partial, so the message stands alone.
    if (!FReadError.isEmpty()) return FReadError;
    int answers = 0;
    const QList<TDayStats>& days = FRead.Stats.Days;
    for (const TDayStats& day : days)
        answers += day.Answers;
    // A total above zero also proves that there is at least one day, which front and back below
    // need.
    if (answers == 0) {
        text = QStringLiteral("Ответов пока нет: статистика появится после первых тренировок.");
    } else {
        const TDayStats& last = days.back();
        text = QStringLiteral("Всего %1 %2 за %3 %4 занятий, с %5 по %6.")
                   .arg(Russian().toString(answers), Plural(answers, "ответ", "ответа", "ответов"))
                   .arg(days.size())
                   .arg(Plural(days.size(), "день", "дня", "дней"),
                        days.front().Day.toString(QStringLiteral("dd.MM.yyyy")),
                        last.Day.toString(QStringLiteral("dd.MM.yyyy")));
        // A negative median means that no answer was typed on the last day, and then the sentence
        // is left out.
        if (last.MedianThinkMs >= 0)
            text += QStringLiteral(" В последний день — %1 %2, медиана %3.")
                        .arg(Russian().toString(last.Answers),
                             Plural(last.Answers, "ответ", "ответа", "ответов"), Seconds(last.MedianThinkMs));
    }
    if (FDue)
        text += QStringLiteral("\nПовторение: сегодня %1, в следующие 7 дней ещё %2.")
                    .arg(Russian().toString(FDue->Today), Russian().toString(FDue->Week));
    const TLogStatus status = FLog.Status();
    // A log that is switched off adds nothing here; in any other state that is not on, its message
    // goes on a line of its own.
    if (status.State != TLogState::Off && !status.IsOn()) text += u'\n' + status.Message;
    return text;
}

void TStatsWindow::CBDirectionChange() {
    // Without a view there is nothing to colour by, and Refresh fills the maps itself once it has
    // one.
    if (FView) FillMaps();
}

void TStatsWindow::MapDoubleClick(bool twoDigit, int index) {
    if (!FStartDrill || index < 0) return;
    // Integer division cuts off the last digit: position 347 gives 340 to 349, and 99 gives 90 to
    // 99. These are positions in the table, not keys.
    const int lo = index / 10 * 10;
    FStartDrill(lo, lo + 9, twoDigit);
    // The drill is in the main window: that is where the learner types next.
    if (QWidget* owner = parentWidget()) {
        // The parent may be a widget inside the main window, so it is the window around it that is
        // raised.
        owner->window()->raise();
        owner->window()->activateWindow();
    }
}

void TStatsWindow::ListDoubleClick(QTreeWidgetItem* item) {
    if (!item) return;
    const auto drill = TLogDrill(item->data(0, kDrillRole).toInt());
    // A letter has no place in the number tables, so there is no ten to practise.
    if (drill == TLogDrill::Letters) return;
    const bool twoDigit = drill == TLogDrill::Images99;
    // The drill goes by position while the row knows only its key, and a table may hold a key at
    // any line. A repeated key gives its first position; one no longer in the table gives -1 and
    // starts nothing.
    const int index =
        CellKeys(twoDigit ? FImages99 : FImages999, twoDigit).indexOf(item->data(0, kKeyRole).toString());
    if (index >= 0) MapDoubleClick(twoDigit, index);
}

void TStatsWindow::BtnExportClick() {
    // A log without a file path offers the home folder, otherwise the search starts from the
    // folder of the log itself.
    const QString folder =
        FLog.FilePath().isEmpty() ? QDir::homePath() : QFileInfo(FLog.FilePath()).absolutePath();
    const QString suggested = StartOfKind(QStringLiteral("log"), QDir(folder).filePath(u"velmo-log.csv"_qs));
    QString path;
    // The responder replaces the dialog entirely, and an empty path from it counts as a cancelled
    // dialog.
    if (ExportPathResponder()) {
        path = ExportPathResponder()(suggested);
    } else {
        QFileDialog dialog(this, QStringLiteral("Экспорт журнала ответов"), suggested,
                           QStringLiteral("Таблица CSV (*.csv);;Все файлы (*)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // Adds the ending when the learner types a name without one.
        dialog.setDefaultSuffix(QStringLiteral("csv"));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            path = dialog.selectedFiles().constFirst();
    }
    // Cancelled: the kept folder and the status line stay as they were.
    if (path.isEmpty()) return;
    KeepLastFolder(QStringLiteral("log"), path);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        FLog.ExportCsv(path);
        // Qt stacks override cursors, so the one set above needs exactly one restore on either
        // path. On failure it comes before the message, which would otherwise be shown under a
        // waiting cursor.
        QApplication::restoreOverrideCursor();
        LabelStatus->setText(QStringLiteral("Журнал сохранён в «%1».").arg(QDir::toNativeSeparators(path)));
    } catch (const TVelmoError& error) {
        QApplication::restoreOverrideCursor();
        // Removes the note of an earlier successful export, which would contradict the message.
        LabelStatus->clear();
        Tell(error.Message());
    }
}

// Coming back to the window after a drill shows the answers given meanwhile.
void TStatsWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The event comes when the window loses activation too, hence the second test. Comparing the
    // count of received answers spares a new read of the log when nothing was added.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && FLog.Received() != FReadAt)
        Refresh();
}

TStatsWindow* ShowStatsWindow(TTrainingLog& log, const TTextLines& images99, const TTextLines& images999,
                              QWidget* parent, TStartDrill startDrill) {
    QPointer<TStatsWindow>& window = TheWindow();
    // Deleting at once runs the destructor, which keeps the size and place for the new window to
    // restore below, and turns the pointer null so that the next test fails.
    if (window && !window->Shows(log)) delete window;
    if (window) {
        // A window already open keeps the tables, the parent and the callback it was made with;
        // those passed in this call are not used.
        window->Refresh();
        // Left open behind the main window, it comes to the front.
        window->show();
        window->raise();
        window->activateWindow();
        return window;
    }
    window = new TStatsWindow(log, images99, images999, std::move(startDrill), parent);
    // Closing deletes the window instead of hiding it, so the next call builds a new one and its
    // place is kept by the destructor.
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (!RestoreWindowPlace(QStringLiteral("stats/window"), *window)) {
        QSize size(1180, 820);
        // The first size is cut to 95% of the free area, each side by itself: with 1366 by 728
        // free the window becomes 1180 by 692.
        if (const QScreen* screen = parent ? parent->screen() : QApplication::primaryScreen())
            size = size.boundedTo(screen->availableSize() * 0.95);
        window->resize(size);
    }
    window->show();
    // Said once, as the window opens; its figures and lists are there all the same.
    if (!window->NoCharts().isEmpty()) Tell(window->NoCharts());
    return window;
}
