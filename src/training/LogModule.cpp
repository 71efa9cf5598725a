// velmo-log: the answer log's file, SQLite through Qt SQL, in a module of its own so that Qt SQL is loaded
// only when the window opens the log, after its first frame (LogApi.h).
#include "LogApi.h"
#include "LogExport.h"

namespace {

// Forwards each call to the free function that does the work. The leading :: matters: a member
// hides the free function of the same name, so without it ReadCardDeck would call itself without
// end. The class holds no state, so one const object serves every caller.
class TSqliteLog final : public ILogFiles {
public:
    // Each call makes a new log, which the caller owns.
    std::unique_ptr<IAnswerLog> MakeAnswerLog(const QTimeZone& zone) const override {
        return std::make_unique<TAnswerLog>(zone);
    }

    TCardDeck ReadCardDeck(const QString& logPath) const override { return ::ReadCardDeck(logPath); }
    void SaveCardSnapshot(const QString& logPath, const TCardDeck& deck) const override {
        ::SaveCardSnapshot(logPath, deck);
    }
    QHash<TCardId, QList<qint64>> ReadRecentThinkTimes(const QString& logPath, TLogDrill drill,
                                                       int count) const override {
        return ::ReadRecentThinkTimes(logPath, drill, count);
    }

    TLogStats ReadLogStats(const QString& logPath, int top) const override {
        return ::ReadLogStats(logPath, top);
    }
    TLogReading ReadWholeLog(const QString& logPath, int top) const override {
        return ::ReadWholeLog(logPath, top);
    }
    void ExportLogCsv(const QString& logPath, const QString& csvPath) const override {
        ::ExportLogCsv(logPath, csvPath);
    }

    // The zone comes with the call, as nothing is remembered here between calls. Exceptions are
    // not caught, so they reach the caller as thrown.
    TNumberKept KeepNumberAttempt(const QString& logPath, const TNumberAttempt& attempt,
                                  const QTimeZone& zone) const override {
        return ::KeepNumberAttempt(logPath, attempt, zone);
    }
    TDatesKept KeepDatesAttempt(const QString& logPath, const TDatesRecord& record,
                                const QTimeZone& zone) const override {
        return ::KeepDatesAttempt(logPath, record, zone);
    }
    TSprintKept KeepSprint(const QString& logPath, const TSprint& sprint,
                           const QTimeZone& zone) const override {
        return ::KeepSprint(logPath, sprint, zone);
    }

    QList<TJourneyUses> ReadJourneyUses(const QString& logPath) const override {
        return ::ReadJourneyUses(logPath);
    }
    void RenameJourneyInLog(const QString& logPath, const QString& oldName,
                            const QString& newName) const override {
        ::RenameJourneyInLog(logPath, oldName, newName);
    }

    // Counts by this module's own counter. TLogDb raises it before it tries to open the file, so
    // refused connections count too.
    qint64 ConnectionsMade() const override { return LogConnectionsMade(); }
};

} // namespace

// C linkage keeps the name unmangled, so it can be looked up as plain text, and default visibility
// exports it even from a build that hides its symbols. The signature must stay the same as
// TVelmoLogFiles.
extern "C" __attribute__((visibility("default"))) const ILogFiles* VelmoLogFiles() {
    // Made on the first call and shared by later ones. The caller does not own it: the protected
    // destructor of ILogFiles stops a delete from compiling.
    static const TSqliteLog files;
    return &files;
}
