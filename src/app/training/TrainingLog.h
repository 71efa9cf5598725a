#pragma once

#include "DrillOutcome.h"
#include "LogApi.h"

#include <QObject>
#include <QTimeZone>
#include <QTimer>

#include <optional>

// The answer log as the window uses it: the drill pages report their questions here, the statistics
// window reads from here, and the learner hears of a log that cannot be kept from here, once.
//
// Nothing touches the disk before Open: the window opens the log after its first frame, so that the
// check of a large file never delays the first sight of the program. The file's side comes from the
// module velmo-log (LogApi.h), opened then too; without it there is no log, and the learner is told once.
// Questions that end before Open, or while there is no log, are not kept; the drills never notice either way.
class TTrainingLog : public QObject, public IDrillObserver {
    Q_OBJECT
public:
    // Answers count towards the calendar day on which they were shown in `zone`.
    explicit TTrainingLog(const QTimeZone& zone = QTimeZone::systemTimeZone(), QObject* parent = nullptr);
    // Writes every answer still queued and closes the file.
    ~TTrainingLog() override;

    // Opens, or starts, the log in `folder` (the working folder). When no log can be kept, or the file
    // found was set aside for a new one, the learner is told through the message window as soon as the
    // event loop runs again. A log already open is closed first.
    void Open(const QString& folder);

    void QuestionEnded(const TQuestionRecord& record) override;

    bool IsOn() const { return FLog && FLog->IsOn(); }
    TLogStatus Status() const { return FLog ? FLog->Status() : FNoLog; }
    // The log file in use, or the one that could not be used; empty before Open, and without the module.
    QString FilePath() const { return Status().FilePath; }
    // Questions reported since this object was made, kept or not: a window showing figures compares it
    // with what it last read to see whether they are out of date.
    qint64 Received() const { return FReceived; }

    // Everything logged so far, the answers of the last moments included; `top` is the length of the lists
    // of slowest items and most frequent confusions. Empty before Open. Throws TVelmoError, with a
    // message for the learner, when the file cannot be read.
    TLogStats Stats(int top = 10);
    // The same and the attempts at long numbers, binary digits and dates with their bests, the sprints'
    // records and the journeys' walks: all the statistics window shows, read through one opening of the
    // file, in one read transaction. The attempts and records only while the log is kept. Empty before
    // Open; throws as Stats.
    TLogReading Read(int top = 10);
    // Keeps an attempt at a long number: its row in the history, its wrong groups as answers. None while
    // the log is not kept. Throws TVelmoError with a message for the learner.
    std::optional<TNumberKept> KeepNumberAttempt(const TNumberAttempt& attempt);
    // The same for an attempt at dates.
    std::optional<TDatesKept> KeepDatesAttempt(const TDatesRecord& record);
    // The same for a finished sprint.
    std::optional<TSprintKept> KeepSprint(const TSprint& sprint);
    // How often each journey was walked and when last; empty while the log is not kept, as the attempts
    // are. Throws as Stats.
    QList<TJourneyUses> JourneyUses();
    // Gives a renamed journey's uses its new name, so that it goes on resting under it; nothing while the
    // log is not kept. Throws TVelmoError with a message for the learner, changing nothing.
    void RenameJourney(const QString& oldName, const QString& newName);
    // Moves the walks of a deleted journey to a name that neither a journey in `journeys` nor other walks
    // have (RetiredJourneyName), so that a new journey of the same name starts rested. Nothing while the
    // log is not kept. Throws as RenameJourney.
    void RetireJourney(const QString& name, QStringList journeys);
    // The whole log as CSV (LogExport.h) into `csvPath`. Throws TVelmoError with a message for the learner.
    void ExportCsv(const QString& csvPath);

    // The answer the log keeps for a question as the drills report it.
    static TAnswer ToAnswer(const TQuestionRecord& record);
    static TLogDrill ToLogDrill(TDrill drill);
    static TLogDirection ToLogDirection(TDirection direction);

    // For the practice modes: the cards of all drills, and the latest think times of every item of a
    // drill (at most kRecentAnswers each), as the log has them. Read from the file on first use (empty
    // without a log), then kept up to date with every question reported. Throw TVelmoError, with a
    // message for the learner, when the file cannot be read.
    const TCardDeck& Deck();
    const QHash<TCardId, QList<qint64>>& RecentThinkTimes(TLogDrill drill);
    static constexpr int kRecentAnswers = 5;
    // Answers replayed on reading the cards after which the log keeps a snapshot of them.
    static constexpr int kSnapshotAfter = 500;
    // The calendar day of a moment (days since 1970-01-01) in the log's time zone, and when the next day
    // begins there.
    qint64 Day(qint64 ms) const;
    qint64 NextDayStartMs(qint64 ms) const;
    const QTimeZone& Zone() const { return FZone; }

    // How long answers wait in memory before they are handed to the log's thread: a crash loses at most
    // this much practice, and a burst of quick answers still goes in one transaction.
    static constexpr int kFlushMs = 500;

private:
    void FlushTick();
    void WriteAllNow();
    // Writes every answer now and gives the file to read, or an empty string where there is no file
    // yet (before Open, or a folder where none could be made): a log without answers.
    QString WrittenFile();
    void TakeFailure();
    void Tell(const QString& message);

    // Made by the log's module at the first Open; none before, or when the module cannot be loaded.
    std::unique_ptr<IAnswerLog> FLog;
    // The status while there is no FLog: off, or why the module could not be loaded.
    TLogStatus FNoLog;
    QTimeZone FZone;
    std::optional<TCardDeck> FDeck;
    QHash<TLogDrill, QHash<TCardId, QList<qint64>>> FRecent;
    QTimer FFlushTimer;
    qint64 FReceived = 0;
    // Answers appended since Open; while the log's thread has not confirmed them all, the timer keeps
    // coming back to see whether a write failed.
    qint64 FAppended = 0;
    // A failed log is a fact of the whole run: the learner hears of it once, however often it is opened.
    bool FFailureTold = false;
};

// The file's side of every log: the module velmo-log, opened on the first call. Throws TVelmoError, with a
// message for the learner that names the module's file, when it cannot be loaded.
const ILogFiles& LogFiles();

// Whether main windows open the answer log in their working folder: on, except in tests about other
// things, which turn it off so that no log file appears among the files they compare.
void SetWindowsKeepLog(bool keep);
bool WindowsKeepLog();
