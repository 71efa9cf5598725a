/*
 * Runs a timed memory drill on years and events, one attempt at a time, through the steps SetUp,
 * Memorise, Recall and Result. Start draws the dates into FRecord, StartRecall hides the years and
 * asks for them in another order, and Finish scores the answers, passes the record to FKeep and
 * shows the comparison. One list serves the last three steps: each transition refills it and then
 * calls Show, which sets visibility, geometry, focus and the timer from FStep. FStepStartMs must
 * be set before Show enters a running step, because Show draws the clock at once. Enter, a button
 * or the timer moves the attempt on, and both the keys and the timer depend on FStep to know what
 * applies.
 */
#include "DatesPage.h"

#include "Clock.h"
#include "Dates.h"
#include "DisciplineScore.h"
#include "ErrorBox.h"
#include "FileSys.h"
#include "ImageDrill.h"
#include "ImageTables.h"
#include "Kit.h"
#include "LimitSpin.h"
#include "PageKit.h"
#include "Random.h"
#include "SetUpForm.h"
#include "Settings.h"
#include "TextCoding.h"
#include "Wording.h"
#include "ZulLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Five ticks a second. A limit is noticed at the next tick, so a step can run slightly past it;
// StartRecall and ShowClock cap the time for that reason.
constexpr int kDatesTickMs = 200;
// Bounds both the spin box and the stored count read back into it.
constexpr int kMostDates = 500;
const QString kOwnEvents = QStringLiteral("события.txt");
const QColor kRight(0, 120, 0);
const QColor kWrong(200, 0, 0);

// A file that cannot be opened gives the same empty string as an empty one, so a learner without a
// file of their own simply adds no events.
QString TextOfFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? DecodeFileText(file.readAll()).Text : QString();
}

} // namespace

// The order matters: Show stops the timer and touches the controls of both Build methods, so all
// of them must exist before the first step is shown.
TDatesPage::TDatesPage(QWidget& page, const QString& workDir, TImageTables& tables, TRandom& random,
                       const TClock& clock, TKeep keep, QObject* parent)
    : QObject(parent), FPage(page), FWorkDir(workDir), FTables(tables), FRandom(random), FClock(clock),
      FKeep(std::move(keep)) {
    FTimer = new QTimer(this);
    FTimer->setInterval(kDatesTickMs);
    // The lambda takes whatever arguments the guard passes on, since the signal's own argument is
    // of no use here.
    connect(FTimer, &QTimer::timeout, this, Guarded([this](auto&&...) { Tick(); }));
    BuildSetUp();
    BuildLists();
    FPage.installEventFilter(this);
    Show(TStep::SetUp);
}

// The controls are children of the page widget and stay behind; the timer is a child of this
// object and goes with it, as do its connections and event filters.
TDatesPage::~TDatesPage() = default;

QStringList TDatesPage::Events(const QString& workDir) {
    // The events are compiled into the window library, whose unreferenced parts the linker would leave out.
    Q_INIT_RESOURCE(events);
    // The learner's own events come before the built-in ones. The line break between them keeps an
    // own file that ends without one from joining its last event to the first built-in event.
    return EventsFromText(TextOfFile(JoinPath(workDir, kOwnEvents)) + u'\n' +
                          TextOfFile(QStringLiteral(":/events/events.txt")));
}

QString TDatesPage::NoEventsText() {
    return QStringLiteral(
               "Нет событий для дат: файл «%1» в рабочей папке пуст, а встроенные события не прочитаны.")
        .arg(kOwnEvents);
}

// Builds the set-up panel from the shared form, adds the two fields that only dates need, and
// restores the last choices.
void TDatesPage::BuildSetUp() {
    const TSetUpForm form = MakeSetUpForm(
        FPage,
        {"PanelDatesSetUp",
         "LabelDates",
         "ShapeDatesSetUp",
         {"LabelDatesCount", "LabelSplit", "LabelDatesLimit"},
         "SpinDatesLimit",
         "CBDateImages",
         "BtnDatesStart",
         "LabelDatesSetUpKeys"},
        QStringLiteral("Даты"), 172, {QStringLiteral("Дат"), QStringLiteral("Годы"), QStringLiteral("Время")},
        QStringLiteral("Показывать образы года выделенной даты (F2)"));
    PanelDatesSetUp = form.Panel;
    SpinDatesLimit = form.Limit;
    CBDateImages = form.Images;
    BtnDatesStart = form.Start;
    SpinDates = new QSpinBox(PanelDatesSetUp);
    SpinDates->setObjectName("SpinDates");
    SpinDates->setRange(1, kMostDates);
    SpinDates->setFont(SetUpFieldFont());
    SpinDates->setGeometry(SetUpField(0, 90));
    CBSplit = new QComboBox(PanelDatesSetUp);
    CBSplit->setObjectName("CBSplit");
    CBSplit->addItems({u"19 + 87 — образы 00-99"_qs, u"1 + 987 — образы 000-999"_qs});
    CBSplit->setFont(SetUpFieldFont());
    CBSplit->setGeometry(SetUpField(1, 255));
    form.Captions[0]->setBuddy(SpinDates);
    form.Captions[1]->setBuddy(CBSplit);

    // The set-up the learner used last time; five minutes, as in competitions, the first time.
    SpinDates->setValue(SettingInt(u"dates/count"_qs, 20, 1, kMostDates));
    // Index 0 cuts the year in halves, index 1 after its first digit; Start reads the index in the
    // same way, so the order of the items must stay.
    CBSplit->setCurrentIndex(SettingInt(u"dates/split"_qs, 0, 0, 1));
    // In seconds, 300 by default; 0 means no limit, and the clock then only counts up.
    SpinDatesLimit->setValue(SettingInt(u"dates/limit"_qs, 5 * 60, 0, kLongestLimitSeconds));
    CBDateImages->setChecked(SettingBool(u"dates/images"_qs, false));
    connect(BtnDatesStart, &QToolButton::clicked, this, Guarded([this](bool) { Start(); }));
    // Connected after the values are restored, so that restoring them does not write them back as
    // new choices.
    connect(SpinDates, &QSpinBox::valueChanged, this, [](int n) { KeepSetting(u"dates/count"_qs, n); });
    connect(CBSplit, &QComboBox::currentIndexChanged, this,
            [](int index) { KeepSetting(u"dates/split"_qs, index); });
    connect(SpinDatesLimit, &QSpinBox::valueChanged, this,
            [](int seconds) { KeepSetting(u"dates/limit"_qs, seconds); });
    connect(CBDateImages, &QCheckBox::toggled, this, [](bool on) { KeepSetting(u"dates/images"_qs, on); });
    // A key goes to the control with the focus first, so each control is watched as well as the
    // page.
    for (QWidget* w : {static_cast<QWidget*>(SpinDates), static_cast<QWidget*>(CBSplit),
                       static_cast<QWidget*>(SpinDatesLimit), static_cast<QWidget*>(CBDateImages),
                       static_cast<QWidget*>(BtnDatesStart)})
        w->installEventFilter(this);
}

// Builds the controls of the other three steps, which share the same area of the page. The list
// and its frame get no geometry here, as Show sets it for each step.
void TDatesPage::BuildLists() {
    const TColor infoBk = FromQColor(InfoBkColor());
    LabelDatesStep = MakeZulLabel(&FPage, "LabelDatesStep", QString(), PixelFont("Courier New", 16, true),
                                  infoBk, QPoint(6, 2));
    LabelDatesClock = MakeZulLabel(&FPage, "LabelDatesClock", QString(), PixelFont("Courier New", 16, true),
                                   clYellow, QPoint(330, 2));
    ShapeDates = new TShape(&FPage, "ShapeDates", TShape::stRoundRect, clMoneyGreen, QRect());
    ListDates = new QTreeWidget(&FPage);
    ListDates->setObjectName("ListDates");
    ListDates->setRootIsDecorated(false);
    ListDates->setFont(PixelFont("Arial", 14));
    ListDates->setAccessibleName(QStringLiteral("Даты"));
    ListDates->header()->setStretchLastSection(true);
    ListDates->installEventFilter(this);
    LabelYearImages = MakeLabel(&FPage, "LabelYearImages", QString(), PixelFont("Arial", 15, true),
                                ToQColor(clNavy), QRect(10, 206, 220, 36));
    LabelYearImages->setWordWrap(true);
    LabelDatesKeys = MakeLabel(&FPage, "LabelDatesKeys", QString(), PixelFont("Courier New", 11),
                               ToQColor(clNavy), QRect(236, 204, 162, 40));
    LabelDatesKeys->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelDatesKeys->setWordWrap(true);
    const QColor text = WindowTextColor();
    // Lies over the place of the step's caption and clock; Show never makes them visible together.
    LabelDatesScore = MakeLabel(&FPage, "LabelDatesScore", QString(), PixelFont("Arial", 16, true), text,
                                QRect(10, 4, 386, 20));
    LabelDatesRight =
        MakeLabel(&FPage, "LabelDatesRight", QString(), PixelFont("Arial", 13), text, QRect(10, 24, 386, 32));
    LabelDatesRight->setWordWrap(true);
    BtnDatesAgain = MakeFlatButton(&FPage, "BtnDatesAgain", QStringLiteral("Ещё раз"), ":/glyphs/reload.svg",
                                   QRect(292, 223, 104, 22));
    BtnDatesAgain->setFont(PixelFont("Courier New", 13));
    connect(BtnDatesAgain, &QToolButton::clicked, this, Guarded([this](bool) { Show(TStep::SetUp); }));
    // This also fires while the list is being filled or cleared; ShowImages ignores it outside
    // memorising.
    connect(ListDates, &QTreeWidget::currentItemChanged, this, Guarded([this](auto&&...) { ShowImages(); }));
}

// The single place where the step changes. Callers fill the list and the labels first, then call
// this.
void TDatesPage::Show(TStep step) {
    FStep = step;
    const bool running = step == TStep::Memorise || step == TStep::Recall;
    PanelDatesSetUp->setVisible(step == TStep::SetUp);
    LabelDatesStep->setVisible(running);
    LabelDatesClock->setVisible(running);
    // The result needs two labels above the list, so the frame runs from 58 to 220 instead of 26
    // to 202. The list sits 4 pixels inside it: 154 pixels high in the result, 168 in the other
    // steps.
    const int top = step == TStep::Result ? 58 : 26;
    const int bottom = step == TStep::Result ? 220 : 202;
    ShapeDates->setGeometry(4, top, FPage.width() - 8, bottom - top);
    ListDates->setGeometry(10, top + 4, FPage.width() - 20, bottom - top - 8);
    ShapeDates->setVisible(step != TStep::SetUp);
    ListDates->setVisible(step != TStep::SetUp);
    LabelYearImages->setVisible(step == TStep::Memorise && CBDateImages->isChecked());
    LabelDatesKeys->setVisible(step != TStep::SetUp);
    LabelDatesKeys->setGeometry(step == TStep::Result ? QRect(10, 223, 270, 22) : QRect(236, 204, 162, 40));
    LabelDatesKeys->setAlignment(step == TStep::Result ? Qt::AlignLeft | Qt::AlignVCenter
                                                       : Qt::AlignRight | Qt::AlignVCenter);
    LabelDatesKeys->setText(step == TStep::Memorise ? QStringLiteral("стрелки, F2 - образы\nEnter - готово")
                            : step == TStep::Recall ? QStringLiteral("годы, стрелки\nEnter - готово")
                                                    : QStringLiteral("Enter - ещё раз"));
    LabelDatesScore->setVisible(step == TStep::Result);
    LabelDatesRight->setVisible(step == TStep::Result);
    BtnDatesAgain->setVisible(step == TStep::Result);
    if (running)
        FTimer->start();
    else
        FTimer->stop();
    // Focus is given after the visibility is settled, since a control still hidden could not take
    // it, and only when the page itself is on the screen.
    if (FPage.isVisible()) {
        if (step == TStep::SetUp)
            SpinDates->setFocus();
        else if (step == TStep::Recall && !FYears.isEmpty())
            FYears.first()->setFocus();
        else
            ListDates->setFocus();
    }
    if (running) ShowClock();
}

// An attempt still running is dropped without being kept.
void TDatesPage::Open() {
    Show(TStep::SetUp);
}

// Time since the current step began; memorising and recall each restart it.
qint64 TDatesPage::Elapsed() const {
    return FClock.NowMs() - FStepStartMs;
}

// Draws the dates, starts a fresh record and lists the years with their events in the drawn order.
void TDatesPage::Start() {
    ReadTablesForAttempt(FTables);
    // Enter can arrive here before the field has taken over the text typed into it.
    SpinDatesLimit->interpretText();
    const QList<TDate> dates = DrawDates(Events(FWorkDir), SpinDates->value(), FRandom);
    // Leaves before the record or the list is touched, so the set-up stays on the page.
    if (dates.isEmpty()) {
        Tell(NoEventsText());
        return;
    }
    FRecord = TDatesRecord();
    FRecord.StartedAtMs = FClock.WallMs();
    FRecord.Split = CBSplit->currentIndex() == 0 ? TYearSplit::Halves : TYearSplit::Thousands;
    FRecord.LimitMs = SpinDatesLimit->value() * 1000LL;
    for (const TDate& date : dates) {
        FRecord.Years << date.Year;
        FRecord.Events << date.Event;
    }
    // Maps a row of the recall to a drawn date: with an order of 2, 0, 1 the first row asks for
    // the year of Events[2].
    FRecord.Order = RecallOrder(FRecord.Count(), FRandom);
    // A recall given up with Escape leaves its fields here; the list owns them and deletes them as
    // it is cleared, so the pointers must go too.
    FYears.clear();
    ListDates->clear();
    ListDates->setColumnCount(2);
    ListDates->setHeaderLabels({QStringLiteral("Год"), QStringLiteral("Событие")});
    for (int i = 0; i < FRecord.Count(); ++i)
        ListDates->addTopLevelItem(
            new QTreeWidgetItem({QString::number(FRecord.Years[i]), FRecord.Events[i]}));
    ListDates->resizeColumnToContents(0);
    ListDates->setCurrentItem(ListDates->topLevelItem(0));
    LabelDatesStep->SetCaption(QStringLiteral("Запоминание: ") + DatesText(FRecord.Count()));
    // Taken after the list is filled, so that filling it does not count as memorising time.
    FStepStartMs = FClock.NowMs();
    Show(TStep::Memorise);
    // The first row became current while the step was still SetUp, when ShowImages does nothing,
    // so its images are written now.
    ShowImages();
}

// Reached by Enter or by the limit running out.
void TDatesPage::StartRecall() {
    // Read before the list is rebuilt, and capped: with a limit of 300000 ms, a tick at 300150
    // records 300000. Without a limit the full time is kept.
    FRecord.MemorisingMs = FRecord.LimitMs > 0 ? std::min(Elapsed(), FRecord.LimitMs) : Elapsed();
    ListDates->clear();
    ListDates->setHeaderLabels({QStringLiteral("Год"), QStringLiteral("Событие")});
    FYears.clear();
    for (const int index : FRecord.Order) {
        auto* item = new QTreeWidgetItem({QString(), FRecord.Events[index]});
        ListDates->addTopLevelItem(item);
        auto* year = new QLineEdit(ListDates);
        year->setObjectName(QStringLiteral("EditYear%1").arg(FYears.size() + 1));
        year->setValidator(new QIntValidator(0, 9999, year));
        year->setMaxLength(4);
        year->setAccessibleName(QStringLiteral("Год: ") + FRecord.Events[index]);
        year->installEventFilter(this);
        // The list takes ownership of the field; FYears only points to it, with field i on row i.
        ListDates->setItemWidget(item, 0, year);
        FYears << year;
    }
    ListDates->setColumnWidth(0, 60);
    LabelDatesStep->SetCaption(QStringLiteral("Воспроизведение: ") + DatesText(FRecord.Count()));
    FStepStartMs = FClock.NowMs();
    Show(TStep::Recall);
}

// Scores the answers, turns the list into the comparison, then keeps the attempt and shows the
// result.
void TDatesPage::Finish() {
    FRecord.RecallMs = Elapsed();
    QList<int> years;
    FRecord.Typed.clear();
    for (int i = 0; i < FRecord.Count(); ++i) {
        // Years and answers are both gathered in recall order, so index i means the same row in
        // each. Years 1987, 1812, 1703 with an order of 2, 0, 1 are compared as 1703, 1987, 1812.
        years << FRecord.Years[FRecord.Order[i]];
        const QString text = FYears[i]->text().trimmed();
        // An empty field stays without a value, which keeps a blank apart from a typed 0.
        FRecord.Typed << (text.isEmpty() ? std::nullopt : std::optional(text.toInt()));
    }
    const TDatesResult result = ScoreDates(years, FRecord.Typed);
    FRecord.Right = result.Right;
    FRecord.Wrong = result.Wrong;
    FRecord.HalfPoints = result.HalfPoints;

    // The comparison: the year typed, the year shown where it is not that, and the event.
    ListDates->clear();
    // The answers are already in the record; the fields went with the list's rows.
    FYears.clear();
    ListDates->setColumnCount(3);
    ListDates->setHeaderLabels({QStringLiteral("Ваш год"), QStringLiteral("Год"), QStringLiteral("Событие")});
    for (int i = 0; i < FRecord.Count(); ++i) {
        const std::optional<int> typed = FRecord.Typed[i];
        auto* item = new QTreeWidgetItem({typed ? QString::number(*typed) : QStringLiteral("—"),
                                          typed == years[i] ? QString() : QString::number(years[i]),
                                          FRecord.Events[FRecord.Order[i]]});
        // An answer without a value never equals a year, so a blank shows the right year too, but
        // in the ordinary text colour instead of red.
        item->setForeground(0, typed == years[i] ? kRight : typed ? kWrong : WindowTextColor());
        ListDates->addTopLevelItem(item);
    }
    ListDates->resizeColumnToContents(0);
    ListDates->resizeColumnToContents(1);

    std::optional<TDatesKept> kept;
    KeepThenShow(
        [&] {
            // Nothing typed is no attempt, as on the numbers page.
            if (FKeep && result.Blank < FRecord.Count()) kept = FKeep(FRecord);
        },
        [&] { ShowResult(result, kept); });
}

// The record is shown only if the attempt was kept; a best result of zero points is not announced
// as new.
void TDatesPage::ShowResult(const TDatesResult& result, const std::optional<TDatesKept>& kept) {
    QString score = QStringLiteral("Очки: %1 из %2").arg(PointsText(result.HalfPoints)).arg(FRecord.Count());
    if (kept) {
        score += QStringLiteral("   Рекорд: %1").arg(PointsText(kept->Best.HalfPoints));
        if (kept->IsBest && result.HalfPoints > 0) score += QStringLiteral(" — новый!");
    }
    LabelDatesScore->setText(score);
    LabelDatesRight->setText(
        QStringLiteral("Верно %1, неверно %2, без ответа %3\nЗапоминание %4   Воспроизведение %5")
            .arg(result.Right)
            .arg(result.Wrong)
            .arg(result.Blank)
            .arg(PreciseClockText(FRecord.MemorisingMs), PreciseClockText(FRecord.RecallMs)));
    Show(TStep::Result);
}

// Writes the images even while the label is hidden, so F2 only has to show it.
void TDatesPage::ShowImages() {
    if (FStep != TStep::Memorise || !ListDates->currentItem()) return;
    const QString year = ListDates->currentItem()->text(0);
    QString text;
    // The cut counts from the left: 1987 gives 19 and 87 from the two-digit table, or a bare 1 and
    // then 987 from the three-digit one.
    if (FRecord.Split == TYearSplit::Halves) {
        for (const QString& half : {year.left(2), year.mid(2)})
            text += half + u' ' + ImageAsWritten(FTables.Table(true), half) + u"  "_qs;
    } else {
        text =
            year.left(1) + u"  "_qs + year.mid(1) + u' ' + ImageAsWritten(FTables.Table(false), year.mid(1));
    }
    LabelYearImages->setText(text.trimmed());
}

void TDatesPage::ShowClock() {
    QString text = ClockText(Elapsed());
    if (FStep == TStep::Memorise && FRecord.LimitMs > 0) {
        // Capped, so that a late tick never shows more than the limit.
        text = ClockText(std::min(Elapsed(), FRecord.LimitMs)) + QStringLiteral(" из ") +
               ClockText(FRecord.LimitMs);
    }
    LabelDatesClock->SetCaption(text);
    // The label's width follows its caption, so it is placed again each time to keep its right
    // edge 6 pixels from the page's.
    LabelDatesClock->move(FPage.width() - 6 - LabelDatesClock->width(), 2);
}

// Only memorising has a limit. StartRecall draws the clock itself through Show, so that branch
// does not.
void TDatesPage::Tick() {
    if (FStep == TStep::Memorise && FRecord.LimitMs > 0 && Elapsed() >= FRecord.LimitMs)
        StartRecall();
    else if (FStep == TStep::Memorise || FStep == TStep::Recall)
        ShowClock();
}

// Returns true when the key is used up; false leaves it to the control, as with the arrows in the
// list while memorising.
bool TDatesPage::TakeKey(QObject* watched, int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (FStep == TStep::SetUp)
            Start();
        else if (FStep == TStep::Memorise)
            StartRecall();
        else if (FStep == TStep::Recall)
            Finish();
        else
            Show(TStep::SetUp);
        return true;
    case Qt::Key_Escape:
        // An attempt given up is not kept.
        if (FStep != TStep::Memorise && FStep != TStep::Recall) return false;
        Show(TStep::SetUp);
        return true;
    case Qt::Key_F2:
        if (FStep != TStep::Memorise) return false;
        // Toggling the box, not just the label, also stores the choice through the box's own
        // signal.
        CBDateImages->toggle();
        LabelYearImages->setVisible(CBDateImages->isChecked());
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // In the recall the arrows go from year to year.
        if (FStep != TStep::Recall) return false;
        // Anything but a year field casts to null, which is not in the list, and so gives -1.
        const qsizetype at = FYears.indexOf(qobject_cast<QLineEdit*>(watched));
        if (at < 0) return false;
        // Stops at the ends instead of wrapping: with 20 fields, Down on index 19 stays there.
        const qsizetype next =
            std::clamp<qsizetype>(at + (key == Qt::Key_Down ? 1 : -1), 0, FYears.size() - 1);
        FYears[next]->setFocus();
        // Keeps the row of the focused field in view when the list is longer than its frame.
        ListDates->scrollToItem(ListDates->topLevelItem(int(next)));
        return true;
    }
    default:
        return false;
    }
}

// Serves the page and every control watched above. The step is read anew for each event, and an
// event the shared filter takes goes no further.
bool TDatesPage::eventFilter(QObject* watched, QEvent* event) {
    return FilterAttemptPage(
               FPage, watched, event, FStep == TStep::Memorise || FStep == TStep::Recall,
               [this, watched](int key) { return TakeKey(watched, key); }, [this] { Show(TStep::SetUp); }) ||
           QObject::eventFilter(watched, event);
}
