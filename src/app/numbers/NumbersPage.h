#pragma once

#include "NumberHistory.h"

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
class TShape;
class TZulLabel;

// The sheet of digits in rows of 40, in one of three modes: the number with its groups to memorise (one
// group highlighted), the empty grid of the same shape to recall it into, and the recall compared with
// the number. It takes the keys of the first two itself: arrows, Space, Home and End move the highlight
// or the caret, digits fill the grid. Enter and Esc it leaves to the page.
class TNumberSheet : public QWidget {
    Q_OBJECT
public:
    enum class TMode { Memorise, Recall, Compare };

    explicit TNumberSheet(QWidget* parent);

    // The number to memorise, its first group highlighted.
    void ShowNumber(const QString& number, const QList<TNumberGroup>& groups);
    // An empty grid as long as the number shown, the caret on its first cell.
    void ShowGrid();
    // The recall row by row, digit by digit against the number, with the score of each row.
    void ShowResult(const TNumberResult& result);

    TMode Mode() const { return FMode; }
    // Memorise: the group highlighted, an index into the groups.
    int CurrentGroup() const { return FCurrent; }
    // Recall: the cell the next digit goes into, and what the grid holds (kBlank where it is empty).
    int Caret() const { return FCaret; }
    const QString& Typed() const { return FTyped; }
    // Where the digit at `position` is drawn; in the comparison, the recalled one (the number's is below).
    QRect CellRect(int position) const;

signals:
    // The highlight or the caret moved.
    void Moved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int RowHeight() const;
    void Resize();
    void MoveTo(int position);
    void PaintGroups(QPainter& painter);
    void PaintComparison(QPainter& painter);

    TMode FMode = TMode::Memorise;
    QString FNumber;
    QList<TNumberGroup> FGroups;
    // The group each position belongs to.
    QList<int> FGroupOf;
    int FCurrent = 0;
    int FCaret = 0;
    QString FTyped;
    TNumberResult FResult;
};

// The page "Numbers": memorising a long number as in competition, in three steps after the set-up —
// the digits in rows of 40 to memorise, an empty grid to recall them into, and the comparison with the
// score. The page builds its controls into the page widget it is given; the window opens it from the menu.
class TNumbersPage : public QObject {
    Q_OBJECT
public:
    // Keeps a finished attempt (its row in the history, its wrong groups in the answer log) and says what
    // the history makes of it; nullopt when attempts are not being kept. May throw: the learner then sees
    // the result and the error.
    using TKeep = std::function<std::optional<TNumberKept>(const TNumberAttempt& attempt)>;

    TNumbersPage(QWidget& page, TImageTables& tables, TRandom& random, const TClock& clock, TKeep keep,
                 QObject* parent = nullptr);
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
    void Finish();
    void LoadTables();
    void ShowCurrentGroup();
    void ShowClock();
    void ShowResult(const std::optional<TNumberKept>& kept);
    bool TakeKey(int key);
    // The group the recall's caret is in.
    int CaretGroup() const;

    QWidget& FPage;
    TImageTables& FTables;
    TRandom& FRandom;
    const TClock& FClock;
    TKeep FKeep;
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
