#include "PracticeBar.h"

#include "ErrorBox.h"
#include "Kit.h"
#include "PageKit.h"
#include "Settings.h"
#include "TrainingLog.h"
#include "VelmoError.h"
#include "Wording.h"

#include <QComboBox>
#include <QDateTime>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace {

QString PerMinute(const TSprint& s) {
    return Russian().toString(s.PerMinute(), 'f', 1);
}

} // namespace

TPracticeBar::TPracticeBar(QWidget* page, const QString& suffix, const TPlacement& placement,
                           TTrainingLog& log, const TClock& clock, THooks hooks, QObject* parent)
    : QObject(parent), FLog(log), FClock(clock), FHooks(std::move(hooks)) {
    CBMode = new QComboBox(page);
    CBMode->setObjectName(QStringLiteral("CBMode") + suffix);
    CBMode->setFont(PixelFont("Courier New", 13));
    CBMode->setGeometry(placement.Mode);
    CBMode->addItems({QStringLiteral("Все вопросы"), QStringLiteral("Повторение"),
                      QStringLiteral("Медленные"), QStringLiteral("Путаница"), QStringLiteral("Спринт")});
    CBMode->setItemData(0, QStringLiteral("Вопросы наугад из интервала"), Qt::ToolTipRole);
    CBMode->setItemData(1, QStringLiteral("Сначала то, что пора повторить, затем новое"), Qt::ToolTipRole);
    CBMode->setItemData(2, QStringLiteral("То, над чем думаю дольше цели, пока не станет быстрее"),
                        Qt::ToolTipRole);
    CBMode->setItemData(3, QStringLiteral("Пары, которые чаще всего путаю, по очереди"), Qt::ToolTipRole);
    CBMode->setItemData(4, QStringLiteral("Как можно больше верных ответов за минуту"), Qt::ToolTipRole);
    CBMode->setToolTip(QStringLiteral("Режим тренировки"));
    CBMode->setAccessibleName(QStringLiteral("Режим тренировки"));
    // Tab reaches the mode and the target as it reaches the answer; a choice made in either hands the
    // keyboard back to the answer.
    CBMode->setFocusPolicy(Qt::StrongFocus);

    LabelMode = MakeLabel(page, qPrintable(QStringLiteral("LabelMode") + suffix), QString(),
                          PixelFont("Courier New", 12, true), ToQColor(clNavy), placement.Status);
    LabelMode->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FStatusRect = placement.Status;
    LabelMode->hide();

    SpinTarget = new QDoubleSpinBox(page);
    SpinTarget->setObjectName(QStringLiteral("SpinTarget") + suffix);
    SpinTarget->setFont(PixelFont("Courier New", 12));
    SpinTarget->setGeometry(placement.Target);
    SpinTarget->setLocale(Russian());
    SpinTarget->setRange(0.5, 10);
    SpinTarget->setSingleStep(0.5);
    SpinTarget->setDecimals(1);
    SpinTarget->setSuffix(QStringLiteral(" с"));
    SpinTarget->setValue(kDefaultTargetSeconds);
    SpinTarget->setToolTip(QStringLiteral("Цель: медиана времени до первой клавиши по последним %1 ответам")
                               .arg(TTrainingLog::kRecentAnswers));
    SpinTarget->setAccessibleName(QStringLiteral("Цель, секунд"));
    SpinTarget->setFocusPolicy(Qt::StrongFocus);
    // A target typed digit by digit counts once it is whole (Enter, or leaving the box), not at its first
    // digit, which would take the keyboard away in the middle of it.
    SpinTarget->setKeyboardTracking(false);
    SpinTarget->hide();

    // The mode and the target the learner practised with last time; the page asks in that mode when it
    // is opened. A sprint is a round of its own that starts when it is chosen: it is not taken over.
    FSettingsKey = QStringLiteral("practice/") + suffix + u'/';
    CBMode->setCurrentIndex(SettingInt(FSettingsKey + QLatin1String("mode"), int(TPracticeMode::Uniform), 0,
                                       int(TPracticeMode::Confusions)));
    SpinTarget->setValue(SettingReal(FSettingsKey + QLatin1String("target"), kDefaultTargetSeconds,
                                     SpinTarget->minimum(), SpinTarget->maximum()));
    SpinTarget->setVisible(Mode() == TPracticeMode::Slow);

    // Owned by the page and named like the bar's controls, so that the countdown is found as they are.
    FTicker = new QTimer(page);
    FTicker->setObjectName(QStringLiteral("TimerSprint") + suffix);
    FTicker->setInterval(200);
    connect(FTicker, &QTimer::timeout, this, Guarded([this](auto&&...) { SprintTick(); }));
    connect(CBMode, &QComboBox::currentIndexChanged, this, Guarded([this](int) { ModeChange(); }));
    connect(SpinTarget, &QDoubleSpinBox::valueChanged, this, Guarded([this](double seconds) {
                KeepSetting(FSettingsKey + QLatin1String("target"), seconds);
                if (Mode() == TPracticeMode::Slow && FHooks.NextQuestion) FHooks.NextQuestion();
            }));
    if (FHooks.Answer) FHooks.Answer->installEventFilter(this);
}

TPracticeMode TPracticeBar::Mode() const {
    return TPracticeMode(CBMode->currentIndex());
}

void TPracticeBar::SetStatus(const QString& text) {
    // The line ends where the target begins when that is shown, else at the right of the page.
    QRect line = FStatusRect;
    if (SpinTarget->isVisibleTo(SpinTarget->parentWidget())) line.setRight(SpinTarget->x() - 6);
    LabelMode->setGeometry(line);
    LabelMode->setText(text);
    LabelMode->setToolTip(text);
    LabelMode->setVisible(!text.isEmpty());
}

void TPracticeBar::ModeChange() {
    FTicker->stop();
    FSprintRunning = FSprintOver = false;
    if (FHooks.Answer) FHooks.Answer->setReadOnly(false);
    FLast.reset();
    FRound.clear();
    FRoundAt = 0;
    SpinTarget->setVisible(Mode() == TPracticeMode::Slow);
    SetStatus(QString());
    if (Mode() != TPracticeMode::Sprint) KeepSetting(FSettingsKey + QLatin1String("mode"), int(Mode()));
    if (Mode() == TPracticeMode::Sprint) {
        StartSprint();
        return;
    }
    if (FHooks.NextQuestion) FHooks.NextQuestion();
    if (FHooks.Answer) FHooks.Answer->setFocus();
}

int TPracticeBar::IndexOf(const QList<TPracticeItem>& items, const TCardId& card) const {
    for (int i = 0; i < items.size(); ++i)
        if (items[i].Card == card) return i;
    return -1;
}

void TPracticeBar::AskChosen(const QList<TPracticeItem>& items, int index) {
    if (index < 0) {
        // A round that ran out starts afresh: its last question may well be the first of the next.
        FLast.reset();
        FHooks.Ask(nullptr);
        return;
    }
    FLast = items[index].Card;
    FHooks.Ask(&items[index]);
}

bool TPracticeBar::Next() {
    // The question on screen counts before the choice: left unanswered, it is one to come back to.
    if (Mode() != TPracticeMode::Uniform && Mode() != TPracticeMode::Sprint && FHooks.Leave) FHooks.Leave();
    switch (Mode()) {
    case TPracticeMode::Uniform:
        return false;
    case TPracticeMode::Sprint:
        if (FSprintOver) {
            FHooks.Ask(nullptr);
            return true;
        }
        if (FSprintRunning) ++FSprint.Asked;
        return false;
    case TPracticeMode::Review: {
        const QList<TPracticeItem> items = FHooks.Items();
        const qint64 now = FClock.WallMs();
        const TReviewPlan plan = PlanReview(FLog.Deck(), items, now, FLog.Day(now), FLog.NextDayStartMs(now),
                                            FLast ? IndexOf(items, *FLast) : -1);
        AskChosen(items, plan.Next);
        if (plan.Next >= 0) {
            SetStatus(QStringLiteral("Повторить: %1 · новых: %2").arg(plan.Due).arg(plan.New));
        } else if (plan.NextDueMs > 0) {
            const QDateTime at = QDateTime::fromMSecsSinceEpoch(plan.NextDueMs, FLog.Zone());
            const bool today = FLog.Day(plan.NextDueMs) == FLog.Day(now);
            SetStatus(QStringLiteral("Всё повторено. Дальше: %1")
                          .arg(today ? at.toString(QStringLiteral("HH:mm"))
                                     : at.toString(QStringLiteral("dd.MM HH:mm"))));
        } else {
            SetStatus(QStringLiteral("В интервале нет вопросов"));
        }
        return true;
    }
    case TPracticeMode::Slow: {
        const QList<TPracticeItem> items = FHooks.Items();
        const qint64 target = qRound64(SpinTarget->value() * 1000);
        const TSlowPlan plan = PlanSlow(FLog.RecentThinkTimes(FHooks.Drill()), items, target,
                                        FLast ? IndexOf(items, *FLast) : -1);
        AskChosen(items, plan.Next);
        // With nothing slow left there is no question to answer: the box takes no typing, and the line
        // says what brings questions back.
        if (FHooks.Answer) FHooks.Answer->setReadOnly(plan.Next < 0);
        SetStatus(plan.Left > 0 ? QStringLiteral("Медленных: %1").arg(plan.Left)
                                : QStringLiteral("Все быстрее %1. Цель строже — ещё вопросы")
                                      .arg(TargetText(SpinTarget->value())));
        return true;
    }
    case TPracticeMode::Confusions: {
        const QList<TPracticeItem> items = FHooks.Items();
        // The round is of the lines asked now: it is made anew when some of its items are no longer among
        // them, as when the learner chose other lines.
        const bool whole =
            !FRound.isEmpty() && std::all_of(FRound.cbegin(), FRound.cend(),
                                             [&](const TCardId& card) { return IndexOf(items, card) >= 0; });
        if (!whole) {
            FRound.clear();
            FRoundAt = 0;
            for (int i : ConfusionRound(FLog.Stats(std::numeric_limits<int>::max()).Confusions, items,
                                        kConfusionPairs))
                FRound << items[i].Card;
        }
        const int index = FRound.isEmpty() ? -1 : IndexOf(items, FRound[FRoundAt++ % FRound.size()]);
        AskChosen(items, index);
        SetStatus(index >= 0 ? QStringLiteral("Пар: %1").arg(FRound.size() / 2)
                             : QStringLiteral("Путаницы в интервале нет"));
        return true;
    }
    }
    return false;
}

void TPracticeBar::Right() {
    if (Mode() == TPracticeMode::Sprint && FSprintRunning) ++FSprint.Right;
}

void TPracticeBar::Stop() {
    if (!FSprintRunning) return;
    FTicker->stop();
    FSprintRunning = false;
    FSprintOver = true;
    SetStatus(QStringLiteral("Спринт прерван. Enter — новый спринт"));
    if (FHooks.Answer) FHooks.Answer->setReadOnly(true);
}

void TPracticeBar::StartSprint() {
    FSprint = TSprint();
    FSprint.Drill = FHooks.Drill();
    std::tie(FSprint.Lo, FSprint.Hi) = FHooks.Interval();
    FSprint.StartedAtMs = FClock.WallMs();
    FSprintStartMs = FClock.NowMs();
    FSprintRunning = true;
    FSprintOver = false;
    if (FHooks.Answer) {
        FHooks.Answer->setReadOnly(false);
        FHooks.Answer->setFocus();
    }
    FTicker->start();
    if (FHooks.NextQuestion) FHooks.NextQuestion();
    SprintTick();
}

void TPracticeBar::SprintTick() {
    if (!FSprintRunning) return;
    const qint64 left = FSprint.DurationMs - (FClock.NowMs() - FSprintStartMs);
    if (left <= 0) {
        EndSprint();
        return;
    }
    // Rounded up: the last second shows 0:01 until it is over.
    SetStatus(QStringLiteral("Спринт %1 · верно %2").arg(ClockText(left + 999)).arg(FSprint.Right));
}

void TPracticeBar::EndSprint() {
    FTicker->stop();
    FSprintRunning = false;
    FSprintOver = true;
    // The question on screen when the time ran out was asked, and is left.
    FHooks.Ask(nullptr);
    if (FHooks.Answer) FHooks.Answer->setReadOnly(true);
    QString record;
    const std::optional<TSprintKept> kept = [&]() -> std::optional<TSprintKept> {
        try {
            return FLog.KeepSprint(FSprint);
        } catch (const TVelmoError& error) {
            record = error.Message();
            return std::nullopt;
        }
    }();
    if (kept && kept->IsBest)
        record = QStringLiteral("Это новый рекорд для %1!").arg(SprintName(FSprint));
    else if (kept && kept->HasBest())
        record = QStringLiteral("Рекорд для %1: %2 (%3 в минуту), %4.")
                     .arg(SprintName(FSprint))
                     .arg(kept->Best.Right)
                     .arg(PerMinute(kept->Best),
                          QDateTime::fromMSecsSinceEpoch(kept->Best.StartedAtMs, FLog.Zone())
                              .toString(QStringLiteral("dd.MM.yyyy")));
    const int best = kept ? kept->Best.Right : FSprint.Right;
    SetStatus(best > 0 ? QStringLiteral("Верно %1 · рекорд %2 · Enter — ещё").arg(FSprint.Right).arg(best)
                       : QStringLiteral("Верно %1 · Enter — ещё").arg(FSprint.Right));
    const QString text = QStringLiteral("Спринт окончен.\nВерно: %1 из %2, %3 в минуту.\n%4")
                             .arg(FSprint.Right)
                             .arg(FSprint.Asked)
                             .arg(PerMinute(FSprint), record);
    Tell(text.trimmed());
}

bool TPracticeBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FHooks.Answer && event->type() == QEvent::KeyPress && FSprintOver &&
        Mode() == TPracticeMode::Sprint) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Guarded([this] { StartSprint(); })();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
