/*
 * Lets a number exercise lay its images along a chosen journey. Refresh fills the choice before an
 * attempt, Begin turns the choice into the journey being walked, and ShowPlace then reads that
 * journey for each group. An empty FName is the shared sign that no journey is walked, so Begin
 * has to run before ShowPlace can show anything.
 */
#include "JourneyWalk.h"

#include "AppColors.h"
#include "JourneyFiles.h"
#include "Kit.h"
#include "PageKit.h"
#include "Rest.h"
#include "RestSetting.h"
#include "Settings.h"
#include "UnitMess.h"
#include "VelmoError.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

namespace {

// Keeps only whether the last attempt walked a journey, not which one; Refresh works out the one
// to offer.
const QString kWalkKey = QStringLiteral("numbers/journey");
const QString kPerPlaceKey = QStringLiteral("numbers/perPlace");

} // namespace

// The controls are children of `setUp` and `page`, not of this object, so they live as long as
// those widgets do. The clock is held by reference and must outlive the walk.
TJourneyWalk::TJourneyWalk(QWidget* setUp, QPoint setUpRow, QWidget* page, QRect placeRect,
                           const QString& workDir, TUses uses, const TClock& clock, QObject* parent)
    : QObject(parent), FWorkDir(workDir), FUses(std::move(uses)), FClock(clock) {
    const QFont field = PixelFont("Courier New", 13);
    CBJourney = new QComboBox(setUp);
    CBJourney->setObjectName("CBJourney");
    CBJourney->setFont(field);
    CBJourney->setGeometry(QRect(setUpRow, QSize(150, 22)));
    CBJourney->setAccessibleName(QStringLiteral("Маршрут"));
    CBJourney->setToolTip(QStringLiteral("Учебный маршрут, по местам которого раскладываются образы"));
    SpinPerPlace = new QSpinBox(setUp);
    SpinPerPlace->setObjectName("SpinPerPlace");
    SpinPerPlace->setFont(field);
    SpinPerPlace->setRange(1, 3);
    SpinPerPlace->setSuffix(QStringLiteral(" на место"));
    SpinPerPlace->setGeometry(QRect(setUpRow + QPoint(154, 0), QSize(100, 22)));
    SpinPerPlace->setAccessibleName(QStringLiteral("Образов на место"));
    // Set before the signal is connected below, so restoring the kept value does not write it
    // back.
    SpinPerPlace->setValue(SettingInt(kPerPlaceKey, 1, 1, 3));
    LabelPlace =
        MakeLabel(page, "LabelPlace", QString(), PixelFont("Arial", 13, true), ToQColor(clMaroon), placeRect);
    LabelPlace->hide();
    connect(SpinPerPlace, &QSpinBox::valueChanged, this, [](int n) { KeepSetting(kPerPlaceKey, n); });
}

QList<TJourneyUses> TJourneyWalk::Uses() const {
    try {
        return FUses();
    } catch (const TVelmoError&) {
        // A log that cannot be read takes the journeys as never walked; the log says why itself.
        return {};
    }
}

// The first entry carries no data, which Begin reads as an empty name. The others carry the bare
// name as data, since the text shown may have the kind added to it.
void TJourneyWalk::Refresh() {
    QList<TJourneyUse> journeys;
    const QList<TJourneyUses> uses = Uses();
    CBJourney->clear();
    CBJourney->addItem(QStringLiteral("без маршрута"));
    try {
        for (const auto& [name, journey] : ReadableJourneys(FWorkDir)) {
            journeys.append({name, journey.Kind(), UsesOf(uses, name).LastUse()});
            CBJourney->addItem(journey.Kind() == TJourneyKind::Permanent
                                   ? QStringLiteral("%1 (постоянный)").arg(name)
                                   : name,
                               name);
        }
    } catch (const TVelmoError&) {
        // A folder that cannot be read lists no journeys.
    }
    const QString offered = OfferedJourney(journeys);
    const int index = CBJourney->findData(offered);
    // An index of -1 (nothing to offer) and 0 both end at the entry without a journey.
    CBJourney->setCurrentIndex(SettingBool(kWalkKey, false) && index > 0 ? index : 0);
    CBJourney->setEnabled(CBJourney->count() > 1);
    SpinPerPlace->setEnabled(CBJourney->count() > 1);
}

// The walk is cleared first and set again only after the last check. A refusal, a journey without
// places or an exception from reading thus leaves none walked, and the kept setting as it was.
bool TJourneyWalk::Begin() {
    const QString name = CBJourney->currentData().toString();
    FName.clear();
    FJourney = TJourney();
    if (name.isEmpty()) {
        KeepSetting(kWalkKey, false);
        return true;
    }
    TJourney journey;
    journey.Load(JourneyPath(FWorkDir, name));
    if (journey.Places().isEmpty()) {
        FormAlarm->ShowInfo(QStringLiteral("В маршруте «%1» нет мест.").arg(name));
        return false;
    }
    const qint64 restMs = JourneyRestMs();
    const TRest rest = JourneyRest(UsesOf(Uses(), name).LastUse(), restMs, FClock);
    const QString question = WalkQuestion(name, journey.Kind(), rest, restMs);
    // An empty question means there is nothing to ask, and the walk starts at once.
    if (!question.isEmpty()) {
        FormAlarm->Ask(question);
        if (!FormAlarm->FConfirmed) return false;
    }
    FName = name;
    FJourney = journey;
    KeepSetting(kWalkKey, true);
    return true;
}

void TJourneyWalk::ShowPlace(int group, bool shown) {
    if (FName.isEmpty() || !shown || group < 0) {
        LabelPlace->hide();
        return;
    }
    // Places count from 0 and are shown from 1, so place 0 reads "1. …". A negative one means the
    // groups have outrun the journey.
    const int place = PlaceOfGroup(group, SpinPerPlace->value(), int(FJourney.Places().size()));
    LabelPlace->setText(place < 0 ? QStringLiteral("места кончились")
                                  : QStringLiteral("%1. %2").arg(place + 1).arg(FJourney.Places()[place]));
    LabelPlace->show();
    LabelPlace->raise();
}
