// The answer log behind the drill pages and the statistics window ("Тесты" → "Статистика").
#include "IntervalEdit.h"
#include "TrainingLog.h"
#include "UnitMain.h"
#include "UnitStats.h"
#include "ZulLabel.h"

#include <QAction>
#include <QLineEdit>

void TFormMain::BuildTraining() {
    FLog = new TTrainingLog(QTimeZone::systemTimeZone(), this);
    FDrillFan.Log = FLog;
    // Made with the pages, after the first frame: the check of a large log never delays the first sight
    // of the program.
    if (WindowsKeepLog()) FLog->Open(FWorkDir);
}

void TFormMain::iStatsClick() {
    BuildPages();
    ShowStatsWindow(*FLog, FTables.FImages99, FTables.FImages999, this,
                    [this](int lo, int hi, bool twoDigit) { StartDrillOn(lo, hi, twoDigit); });
}

void TFormMain::StartDrillOn(int lo, int hi, bool twoDigit) {
    i99Click(twoDigit ? i99 : i999);
    const int width = twoDigit ? 2 : 3;
    EditInterval->setText(
        QStringLiteral("от %1 до %2").arg(lo, width, 10, QChar(u'0')).arg(hi, width, 10, QChar(u'0')));
    NextImageQuestion();
    activateWindow();
    raise();
}
