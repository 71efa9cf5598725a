#pragma once

#include "NumberHistory.h"
#include "NumberSheet.h"

#include <QObject>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class QTimer;
class QToolButton;
class TClock;
class TImageTables;
class TJourneyWalk;
class TRandom;
class TSpokenListening;
class TShape;
class TZulLabel;

// The page "Numbers": memorising a long number as in competition, in three steps after the set-up —
// the digits in rows of 40 to memorise, an empty grid to recall them into, and the comparison with the
// score. The page builds its controls into the page widget it is given; the window opens it from the menu.
// The same page on another page widget memorises binary digits: rows of 30, six digits to an image of the
// 00–99 table, its own settings and its own bests. On a third it is the page of spoken numbers: the digits
// are heard one a beat instead of seen (TSpokenListening), and scored by the first slip.
class TNumbersPage : public QObject {
    Q_OBJECT
public:
    // Keeps a finished attempt (its row in the history, its wrong groups in the answer log) and says what
    // the history makes of it; nullopt when attempts are not being kept. May throw: the learner then sees
    // the result and the error.
    using TKeep = std::function<std::optional<TNumberKept>(const TNumberAttempt& attempt)>;

    TNumbersPage(QWidget& page, TImageTables& tables, TRandom& random, const TClock& clock, TKeep keep,
                 TSheetDiscipline discipline = TSheetDiscipline::Numbers, QObject* parent = nullptr);
    ~TNumbersPage() override;

    // The menu command: the set-up, with the last settings. An attempt under way is dropped unkept.
    void Open();
    // The running clock, on the page's timer: shows the time and ends a memorisation whose limit ran out.
    // Tests call it after moving their clock.
    void Tick();
    // Lets the attempts walk the learner's journeys (journeys/JourneyWalk.h): the set-up offers them, the
    // places show beside the groups, and an attempt names the journey it walked.
    void WalkJourneys(const QString& workDir, std::function<QList<TJourneyUses>()> uses);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class TStep { SetUp, Memorise, Recall, Result };

    void BuildSetUp();
    void BuildSheet();
    void BuildResult();
    void Show(TStep step);
    void Start();
    void StartRecall();
    // The spoken numbers: from the set-up to the digits said; false when they cannot be.
    bool StartListening();
    void Finish();
    void ShowCurrentGroup();
    void ShowClock();
    void ShowResult(const std::optional<TNumberKept>& kept);
    bool TakeKey(int key);
    // The group the recall's caret is in.
    int CaretGroup() const;
    void NameControls();
    // The name under which a setting of this page's discipline is remembered.
    QString SettingKey(QStringView name) const;

    QWidget& FPage;
    TImageTables& FTables;
    TRandom& FRandom;
    const TClock& FClock;
    TKeep FKeep;
    const TSheetDiscipline FDiscipline;
    const bool FBinary;
    const bool FSpoken;
    // The spoken numbers' pace and voice; none on the other pages.
    std::unique_ptr<TSpokenListening> FListening;
    TStep FStep = TStep::SetUp;
    std::optional<TNumberAttempt> FAttempt;
    QTimer* FTimer = nullptr;
    std::unique_ptr<TJourneyWalk> FWalk;
    // F2 in the recall shows the place of the caret's group.
    bool FRecallPlace = false;

    // set-up
    QWidget* PanelSetUp = nullptr;
    QComboBox* CBDigits = nullptr;
    // Says the longest number when a longer one is asked for.
    QLabel* LabelDigitsLimit = nullptr;
    QComboBox* CBGrouping = nullptr;
    QSpinBox* SpinLimit = nullptr;
    QCheckBox* CBImages = nullptr;
    QToolButton* BtnStart = nullptr;
    // memorise and recall
    TZulLabel* LabelStep = nullptr;
    TZulLabel* LabelClock = nullptr;
    TShape* ShapeSheet = nullptr;
    QScrollArea* ScrollSheet = nullptr;
    TNumberSheet* SheetNumbers = nullptr;
    TZulLabel* LabelGroup = nullptr;
    QLabel* LabelImage = nullptr;
    QLabel* LabelKeys = nullptr;
    // result
    QLabel* LabelScore = nullptr;
    QLabel* LabelRight = nullptr;
    QLabel* LabelTimes = nullptr;
    QToolButton* BtnAgain = nullptr;
};
