// The answer log behind the drill pages and the statistics window ("Тесты" → "Статистика"), and the
// page of long numbers ("Тесты" → "Запоминание чисел"), whose attempts go into the same log.
#include "AnsiText.h"
#include "ErrorBox.h"
#include "IntervalEdit.h"
#include "NumberHistory.h"
#include "NumbersPage.h"
#include "PracticeBar.h"
#include "TrainingLog.h"
#include "UnitMain.h"
#include "UnitStats.h"
#include "UnitTT.h"
#include "ZulLabel.h"

#include <QAction>
#include <QCheckBox>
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
    BuildPractice();
}

void TFormMain::BuildPractice() {
    TPracticeBar::THooks simple;
    simple.Drill = [] { return TLogDrill::Letters; };
    simple.Interval = [] { return std::pair(0, 999); };
    simple.Items = [] { return LetterPracticeItems(); };
    simple.Leave = [this] { FCodeDrill.Leave(); };
    simple.Ask = [this](const TPracticeItem* item) {
        FCodeDrill.AskLetter(item ? CodeLetters()[item->Position] : QChar());
        FAskLetters = FCodeDrill.AskLetters();
        LabelIn->SetCaption(FCodeDrill.Question().Text);
    };
    simple.NextQuestion = [this] { NextCodeQuestion(); };
    simple.Answer = EditOut;
    FPracticeSimple = std::make_unique<TPracticeBar>(
        Page("Simple"), QStringLiteral("Simple"),
        TPracticeBar::TPlacement{QRect(262, 152, 119, 21), QRect(8, 181, 389, 18), QRect(333, 180, 64, 20)},
        *FLog, AppClock(), std::move(simple));

    TPracticeBar::THooks images;
    images.Drill = [this] { return FTwoDigit ? TLogDrill::Images99 : TLogDrill::Images999; };
    images.Interval = [this] {
        const TInterval interval = DrillInterval(IntervalOf(EditInterval, FTwoDigit), FTwoDigit);
        return std::pair(interval.Lo, interval.Hi);
    };
    images.Items = [this] {
        return ImagePracticeItems(*FTables.FImages,
                                  DrillInterval(IntervalOf(EditInterval, FTwoDigit), FTwoDigit), FTwoDigit,
                                  CBNumber->isChecked());
    };
    images.Leave = [this] { FImageDrill.Leave(); };
    images.Ask = [this](const TPracticeItem* item) {
        FImageDrill.Ask(item ? item->Position : -1,
                        item && item->Card.Direction == TLogDirection::ImageToNumber
                            ? TDirection::ImageToNumber
                            : TDirection::NumberToImage,
                        FShowCase);
        FAskLetters = FImageDrill.AskLetters();
        LabelQuest99->SetCaption(FImageDrill.Question().Text);
    };
    images.NextQuestion = [this] { NextImageQuestion(); };
    images.Answer = EditAnswer99;
    // The bottom line of the page belongs to the answer F2 reveals, which runs as long as its image: the
    // mode's line and its target sit in the free strip between the frame and that line.
    FPractice99 = std::make_unique<TPracticeBar>(
        Page("Test99"), QStringLiteral("99"),
        TPracticeBar::TPlacement{QRect(262, 156, 119, 21), QRect(8, 201, 389, 18), QRect(333, 200, 64, 20)},
        *FLog, AppClock(), std::move(images));
}

void TFormMain::iNumbersClick() {
    ShowPage("Numbers");
    FNumbersPage->Open();
}

void TFormMain::iStatsClick() {
    BuildPages();
    // The window names the images of both tables and counts their cards: a table no page has read yet is
    // read now. One already read stays as it is, so that the editor still sees a change made outside.
    try {
        for (const bool twoDigit : {true, false})
            if (FTables.Table(twoDigit).StampPath().isEmpty()) FTables.Load(twoDigit);
    } catch (const std::exception& error) {
        // The statistics are shown all the same, without the images of that table.
        ReportException(error);
    }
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
