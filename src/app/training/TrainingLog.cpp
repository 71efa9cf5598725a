#include "TrainingLog.h"

#include "ErrorBox.h"
#include "JourneyFiles.h"
#include "Modules.h"
#include "UnitMess.h"

#include "VelmoError.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>

TLogDrill TTrainingLog::ToLogDrill(TDrill drill) {
    switch (drill) {
    case TDrill::Letters:
        return TLogDrill::Letters;
    case TDrill::Images99:
        return TLogDrill::Images99;
    case TDrill::Images999:
        return TLogDrill::Images999;
    }
    return TLogDrill::Letters;
}

TLogDirection TTrainingLog::ToLogDirection(TDirection direction) {
    switch (direction) {
    case TDirection::LetterToDigit:
        return TLogDirection::LetterToDigit;
    case TDirection::NumberToLetters:
        return TLogDirection::NumberToLetters;
    case TDirection::NumberToImage:
        return TLogDirection::NumberToImage;
    case TDirection::ImageToNumber:
        return TLogDirection::ImageToNumber;
    }
    return TLogDirection::LetterToDigit;
}

TTrainingLog::TTrainingLog(const QTimeZone& zone, QObject* parent) : QObject(parent), FZone(zone) {
    FFlushTimer.setSingleShot(true);
    FFlushTimer.setInterval(kFlushMs);
    connect(&FFlushTimer, &QTimer::timeout, this, Guarded([this](auto&&...) { FlushTick(); }));
}

TTrainingLog::~TTrainingLog() {
    if (FLog) FLog->Close();
}

TAnswer TTrainingLog::ToAnswer(const TQuestionRecord& record) {
    TAnswer answer;
    answer.Drill = ToLogDrill(record.Drill);
    answer.Direction = ToLogDirection(record.Direction);
    answer.Key = record.Key;
    answer.ShownAtMs = record.ShownAtMs;
    answer.MsToFirstKey = record.MsToFirstKey;
    answer.MsToRight = record.MsToRight;
    answer.HintShown = record.HintShown;
    answer.AnswerShown = record.AnswerShown;
    answer.Unanswered = record.Unanswered;
    answer.Confusions = record.Confusions;
    if (record.Drill != TDrill::Letters) answer.Image = record.Image;
    return answer;
}

void TTrainingLog::Open(const QString& folder) {
    FFlushTimer.stop();
    FDeck.reset();
    FRecent.clear();
    TLogStatus status;
    try {
        if (!FLog) FLog = LogFiles().MakeAnswerLog(FZone);
        status = FLog->Open(folder);
    } catch (const TVelmoError& error) {
        QString reason = error.Message();
        if (!reason.endsWith(u'.')) reason += u'.';
        FNoLog =
            status = {TLogState::CannotOpen,
                      QStringLiteral("Журнал ответов не ведётся. %1 Тренировки идут как обычно, но ответы "
                                     "не записываются.")
                          .arg(reason),
                      QString()};
    }
    FAppended = 0;
    if (status.State == TLogState::StartedAnew) {
        // Not a failure: the answers are kept, only in a new file, and the learner should know where.
        Tell(status.Message);
    } else if (!status.IsOn() && !FFailureTold) {
        FFailureTold = true;
        Tell(status.Message);
    }
}

void TTrainingLog::QuestionEnded(const TQuestionRecord& record) {
    const TAnswer answer = ToAnswer(record);
    // A question only glanced at says nothing of the learner's memory; keeping it would mark it forgotten.
    if (IsGlance(answer)) return;
    ++FReceived;
    // The practice modes' view of the log follows every answer, kept in the file or not.
    if (FDeck) FDeck->Add(answer, Day(answer.ShownAtMs));
    if (const auto recent = FRecent.find(answer.Drill); recent != FRecent.end()) {
        QList<qint64>& times = (*recent)[TCardId{answer.Drill, answer.Direction, answer.Key}];
        times << std::max<qint64>(-1, answer.MsToFirstKey);
        while (times.size() > kRecentAnswers)
            times.removeFirst();
    }
    if (!IsOn()) return;
    FLog->Append(answer);
    ++FAppended;
    if (!FFlushTimer.isActive()) FFlushTimer.start();
}

void TTrainingLog::FlushTick() {
    if (!FLog) return;
    FLog->Flush();
    TakeFailure();
    // A write that fails does so on the log's thread some time after the hand-over; looking again until
    // every answer is confirmed is what lets the learner hear of a full disk without answering again.
    if (FLog->IsOn() && FLog->Written() < FAppended) FFlushTimer.start();
}

void TTrainingLog::WriteAllNow() {
    FFlushTimer.stop();
    if (!FLog) return;
    FLog->Flush();
    FLog->WaitWritten();
    TakeFailure();
}

void TTrainingLog::TakeFailure() {
    const QString message = FLog->TakeMessage();
    if (message.isEmpty() || FFailureTold) return;
    FFailureTold = true;
    Tell(message);
}

// The message waits for the event loop: the failure is found inside a drill's keystroke or while the
// window draws its first frame, and a modal window opened there would stop them half-way.
void TTrainingLog::Tell(const QString& message) {
    if (message.isEmpty()) return;
    QTimer::singleShot(0, this, [message] {
        if (FormAlarm)
            FormAlarm->ShowInfo(message);
        else
            qWarning("%s", qPrintable(message));
    });
}

const TCardDeck& TTrainingLog::Deck() {
    if (!FDeck) {
        WriteAllNow();
        const QString path = FilePath();
        FDeck = IsOn() && QFileInfo::exists(path) ? LogFiles().ReadCardDeck(path) : TCardDeck();
        // A long replay is kept, so that the next start replays only the answers after it.
        if (FDeck->Replayed >= kSnapshotAfter) {
            try {
                LogFiles().SaveCardSnapshot(path, *FDeck);
            } catch (const TVelmoError&) {
                // Nothing is lost: the next start replays the answers again.
            }
        }
    }
    return *FDeck;
}

const QHash<TCardId, QList<qint64>>& TTrainingLog::RecentThinkTimes(TLogDrill drill) {
    auto found = FRecent.find(drill);
    if (found == FRecent.end()) {
        WriteAllNow();
        const QString path = FilePath();
        found = FRecent.insert(drill, IsOn() && QFileInfo::exists(path)
                                          ? LogFiles().ReadRecentThinkTimes(path, drill, kRecentAnswers)
                                          : QHash<TCardId, QList<qint64>>());
    }
    return *found;
}

qint64 TTrainingLog::Day(qint64 ms) const {
    return LocalDay(ms, FZone);
}

qint64 TTrainingLog::NextDayStartMs(qint64 ms) const {
    const QDate next = QDateTime::fromMSecsSinceEpoch(ms, FZone).date().addDays(1);
    return QDateTime(next, QTime(0, 0), FZone).toMSecsSinceEpoch();
}

QString TTrainingLog::WrittenFile() {
    WriteAllNow();
    const QString path = FilePath();
    return QFileInfo::exists(path) ? path : QString();
}

TLogStats TTrainingLog::Stats(int top) {
    const QString path = WrittenFile();
    if (path.isEmpty()) return {};
    return LogFiles().ReadLogStats(path, top);
}

TLogReading TTrainingLog::Read(int top) {
    const QString path = WrittenFile();
    if (path.isEmpty()) return {};
    TLogReading reading = LogFiles().ReadWholeLog(path, top);
    // Only a log being kept shows attempts and records: the memorisation pages and the sprints write to no
    // other. A file that is not kept (its writing failed, its folder is read-only) shows its answers alone.
    if (IsOn()) return reading;
    TLogReading answersOnly;
    answersOnly.Stats = std::move(reading.Stats);
    return answersOnly;
}

std::optional<TNumberKept> TTrainingLog::KeepNumberAttempt(const TNumberAttempt& attempt) {
    if (!IsOn()) return std::nullopt;
    return LogFiles().KeepNumberAttempt(FilePath(), attempt, FZone);
}

std::optional<TDatesKept> TTrainingLog::KeepDatesAttempt(const TDatesRecord& record) {
    if (!IsOn()) return std::nullopt;
    return LogFiles().KeepDatesAttempt(FilePath(), record, FZone);
}

std::optional<TSprintKept> TTrainingLog::KeepSprint(const TSprint& sprint) {
    if (!IsOn()) return std::nullopt;
    return LogFiles().KeepSprint(FilePath(), sprint, FZone);
}

QList<TJourneyUses> TTrainingLog::JourneyUses() {
    const QString path = WrittenFile();
    return IsOn() && !path.isEmpty() ? LogFiles().ReadJourneyUses(path) : QList<TJourneyUses>();
}

void TTrainingLog::RenameJourney(const QString& oldName, const QString& newName) {
    const QString path = WrittenFile();
    if (IsOn() && !path.isEmpty()) LogFiles().RenameJourneyInLog(path, oldName, newName);
}

void TTrainingLog::RetireJourney(const QString& name, QStringList journeys) {
    if (!IsOn()) return;
    for (const TJourneyUses& uses : JourneyUses())
        journeys << uses.Journey;
    RenameJourney(name, RetiredJourneyName(name, journeys));
}

void TTrainingLog::ExportCsv(const QString& csvPath) {
    WriteAllNow();
    if (FilePath().isEmpty())
        throw TVelmoError(FNoLog.Message.isEmpty() ? QStringLiteral("Журнал ответов ещё не открыт.")
                                                   : FNoLog.Message);
    LogFiles().ExportLogCsv(FilePath(), csvPath);
}

const ILogFiles& LogFiles() {
    return *ModuleFunction<TVelmoLogFiles>("velmo-log", "VelmoLogFiles")();
}

namespace {

bool& KeepLog() {
    static bool keep = true;
    return keep;
}

} // namespace

void SetWindowsKeepLog(bool keep) {
    KeepLog() = keep;
}
bool WindowsKeepLog() {
    return KeepLog();
}
