#pragma once

#include "Journey.h"
#include "NumberHistory.h"

#include <QObject>

#include <functional>

class QComboBox;
class QLabel;
class QSpinBox;
class QWidget;
class TClock;

// A number discipline walking a practice journey: the set-up's choice of the journey and of how many
// images go to a place, the question before a resting or a permanent journey is walked, and the place of
// the group on screen, while memorising and on F2 in the recall. Without a journey chosen the discipline
// is what it was.
class TJourneyWalk : public QObject {
    Q_OBJECT
public:
    using TUses = std::function<QList<TJourneyUses>()>;
    // `setUp` takes the two set-up controls at `setUpRow`, `page` the place's label at `placeRect`.
    TJourneyWalk(QWidget* setUp, QPoint setUpRow, QWidget* page, QRect placeRect, const QString& workDir,
                 TUses uses, const TClock& clock, QObject* parent = nullptr);

    // The set-up comes up: the journeys of the folder are listed, and when the last attempt walked one, the
    // practice journey rested longest is offered.
    void Refresh();
    // The attempt starts: the chosen journey is read, and the learner asked before a permanent or a
    // resting one is walked. False when the attempt should not start (the learner said no, or the
    // journey has no places).
    bool Begin();
    // The journey the attempt walks; empty for none.
    const QString& Walking() const { return FName; }

    // The place of group `group` (-1 for none), shown when `shown` and a journey is walked.
    void ShowPlace(int group, bool shown);

    QComboBox* CBJourney;
    QSpinBox* SpinPerPlace;
    QLabel* LabelPlace;

private:
    // How often each journey was walked and when last; none when the log cannot be read.
    QList<TJourneyUses> Uses() const;

    QString FWorkDir;
    TUses FUses;
    const TClock& FClock;
    QString FName;
    TJourney FJourney;
};
