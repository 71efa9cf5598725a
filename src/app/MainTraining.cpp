// The answer log behind the drill pages and the statistics window ("Тесты" → "Статистика"), and the
// page of long numbers ("Тесты" → "Запоминание чисел"), whose attempts go into the same log.
#include "IntervalEdit.h"
#include "NumberHistory.h"
#include "NumbersPage.h"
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
    // An attempt is kept in the same log: its row in the history, its wrong groups as answers.
    FNumbersPage =
        std::make_unique<TNumbersPage>(*Page("Numbers"), FTables, AppRandom(), AppClock(),
                                       [this](const TNumberAttempt& attempt) -> std::optional<TNumberKept> {
                                           if (!FLog->IsOn()) return std::nullopt;
                                           return KeepNumberAttempt(FLog->FilePath(), attempt);
                                       });
}

void TFormMain::iNumbersClick() {
    ShowPage("Numbers");
    FNumbersPage->Open();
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
