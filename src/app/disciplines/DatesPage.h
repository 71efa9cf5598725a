#pragma once

#include "DatesHistory.h"
#include "DisciplineScore.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTimer;
class QToolButton;
class QTreeWidget;
class TClock;
class TImageTables;
class TRandom;
class TShape;
class TZulLabel;

// The page "Dates": fictional events beside years from 1000 to 2099, as competitions set them. After the
// set-up the list is memorised, then the events come back in another order with an empty year beside
// each, and the result scores +1 for each year right, −0,5 for each wrong, nothing for a blank, never
// below 0. The events are the program's own (data/events.txt, compiled in) and the learner's «события.txt»
// in the working folder, if there is one.
class TDatesPage : public QObject {
    Q_OBJECT
public:
    // Keeps a finished attempt and says what the history makes of it; nullopt when attempts are not being
    // kept. May throw: the learner then sees the result and the error.
    using TKeep = std::function<std::optional<TDatesKept>(const TDatesRecord& record)>;

    TDatesPage(QWidget& page, const QString& workDir, TImageTables& tables, TRandom& random,
               const TClock& clock, TKeep keep, QObject* parent = nullptr);
    ~TDatesPage() override;

    // The menu command: the set-up, with the last settings. An attempt under way is dropped unkept.
    void Open();
    // The running clock: shows the time and ends a memorisation whose limit ran out.
    void Tick();

    // The events the attempts draw from: the learner's own first, then the program's, each once.
    static QStringList Events(const QString& workDir);
    // What the learner is told when there are none.
    static QString NoEventsText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class TStep { SetUp, Memorise, Recall, Result };

    void BuildSetUp();
    void BuildLists();
    void Show(TStep step);
    void Start();
    void StartRecall();
    void Finish();
    void ShowResult(const TDatesResult& result, const std::optional<TDatesKept>& kept);
    void ShowImages();
    void ShowClock();
    // A key pressed in `watched`.
    bool TakeKey(QObject* watched, int key);
    qint64 Elapsed() const;

    QWidget& FPage;
    QString FWorkDir;
    TImageTables& FTables;
    TRandom& FRandom;
    const TClock& FClock;
    TKeep FKeep;
    TStep FStep = TStep::SetUp;
    TDatesRecord FRecord;
    // Steady readings of the clock at the start of each step.
    qint64 FStepStartMs = 0;
    QTimer* FTimer = nullptr;
    QList<QLineEdit*> FYears;

    // set-up
    QWidget* PanelDatesSetUp = nullptr;
    QSpinBox* SpinDates = nullptr;
    QComboBox* CBSplit = nullptr;
    QSpinBox* SpinDatesLimit = nullptr;
    QCheckBox* CBDateImages = nullptr;
    QToolButton* BtnDatesStart = nullptr;
    // memorise, recall and result
    TZulLabel* LabelDatesStep = nullptr;
    TZulLabel* LabelDatesClock = nullptr;
    TShape* ShapeDates = nullptr;
    QTreeWidget* ListDates = nullptr;
    QLabel* LabelYearImages = nullptr;
    QLabel* LabelDatesKeys = nullptr;
    QLabel* LabelDatesScore = nullptr;
    QLabel* LabelDatesRight = nullptr;
    QToolButton* BtnDatesAgain = nullptr;
};
