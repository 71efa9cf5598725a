#pragma once

// The charts of the statistics window come in the module velmo-charts (Qt Charts, with Qt OpenGL), opened
// the first time the window is: the window makes them through the functions below and speaks to them
// through these interfaces, which carry only Qt's types and plain structures.
#include "StatsView.h"

#include <QList>
#include <QString>

class QWidget;

// One attempt as the chart shows it: all there was to recall, how much of it scored, and the time spent
// memorising.
struct TChartAttempt {
    qreal Scored = 0;
    qreal Whole = 0;
    qint64 MemorisingMs = 0;
    qint64 StartedAtMs = 0;
};

// What a discipline's chart calls its parts.
struct TChartWords {
    // The legend of the scored part of a bar and of the rest of it, and the title of their axis.
    QString Scored;
    QString Rest;
    QString Axis;
    // The menu command that makes the first attempt, «Тесты» → «…», for the empty chart to name.
    QString Command;
    // What the time drawn as a line is spent on: memorising, or listening to spoken digits.
    QString Time = QStringLiteral("запоминание");
};

// How many of the latest attempts a chart shows.
inline constexpr int kChartAttempts = 30;

// Practice by calendar day (TDaysChart).
class IDaysChart {
public:
    virtual ~IDaysChart() = default;
    // The chart's widget, a child of the parent it was made with.
    virtual QWidget* Widget() = 0;
    virtual void SetDays(const TDaySeries& days) = 0;
};

// The attempts of a discipline (TAttemptsChart).
class IAttemptsChart {
public:
    virtual ~IAttemptsChart() = default;
    virtual QWidget* Widget() = 0;
    // Shows the last kChartAttempts of the attempts, given oldest first.
    virtual void SetAttempts(const QList<TChartAttempt>& attempts) = 0;
};

// The module's functions; each chart is owned by its widget's parent. `name` is the widget's object name.
typedef IDaysChart* (*TVelmoMakeDaysChart)(QWidget* parent, const char* name);
typedef IAttemptsChart* (*TVelmoMakeAttemptsChart)(QWidget* parent, const char* name,
                                                   const TChartWords& words);
