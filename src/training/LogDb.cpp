#include "LogDb.h"

#include "LogReading.h"

#include <QSqlDriver>
#include <QVariant>

#include <atomic>

namespace {

// SQLite's primary result codes that the log tells apart (sqlite3.h).
enum : int {
    kSqlitePerm = 3,
    kSqliteBusy = 5,
    kSqliteLocked = 6,
    kSqliteNoMem = 7,
    kSqliteReadOnly = 8,
    kSqliteIoErr = 10,
    kSqliteCorrupt = 11,
    kSqliteFull = 13,
    kSqliteCantOpen = 14,
    kSqliteAuth = 23,
    kSqliteNotADb = 26,
};

const QString kDriver = QStringLiteral("QSQLITE");

std::atomic<qint64> made{0};

std::string Describe(const QSqlError& error) {
    return QStringLiteral("%1 (%2)").arg(error.text(), error.nativeErrorCode()).toStdString();
}

} // namespace

TSqlFailure::TSqlFailure(const QSqlError& error) : std::runtime_error(Describe(error)) {
    bool ok = false;
    // The driver reports SQLite's extended codes; their low byte is the primary one.
    const int code = error.nativeErrorCode().toInt(&ok);
    FCode = ok ? code & 0xff : 0;
}

TSqlFailure::TSqlFailure(const QString& reason) : std::runtime_error(reason.toStdString()), FReason(reason) {}

bool TSqlFailure::IsDamage() const {
    return FCode == kSqliteCorrupt || FCode == kSqliteNotADb;
}

QString TSqlFailure::Reason() const {
    if (!FReason.isEmpty()) return FReason;
    switch (FCode) {
    case kSqliteFull:
        return QStringLiteral("на диске нет места");
    case kSqliteReadOnly:
        return QStringLiteral("файл или папка только для чтения");
    case kSqliteCantOpen:
    case kSqlitePerm:
    case kSqliteAuth:
        return QStringLiteral("нет доступа к файлу или папке");
    case kSqliteBusy:
    case kSqliteLocked:
        return QStringLiteral("файл занят другой программой");
    case kSqliteIoErr:
        return QStringLiteral("ошибка чтения или записи на диске");
    case kSqliteNoMem:
        return QStringLiteral("не хватило памяти");
    case kSqliteCorrupt:
    case kSqliteNotADb:
        return QStringLiteral("файл повреждён");
    default:
        return QStringLiteral("ошибка SQLite: %1").arg(QString::fromStdString(what()));
    }
}

TLogDb::TLogDb(const QString& path, TMode mode) : FPath(path) {
    // The count serves as the name too: no two connections of the process share one. A process may hold
    // two copies of this code, its own and the log module's (a test that reads what the window wrote), so
    // the count's address is in the name as well.
    FName = QStringLiteral("velmo-log-%1-%2").arg(quintptr(&made), 0, 16).arg(++made);
    // Without the plugin Qt would only say "Driver not loaded"; the learner can install the package.
    if (!QSqlDatabase::isDriverAvailable(kDriver))
        throw TSqlFailure(QStringLiteral("не установлен драйвер SQLite для Qt (пакет libqt6sql6-sqlite)"));
    FDb = QSqlDatabase::addDatabase(kDriver, FName);
    FDb.setDatabaseName(path);
    // Only this program writes the file, but a statistics reader of its own may hold a read lock for a
    // moment while the log's thread commits.
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000");
    if (mode == TMode::ReadOnly) options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    FDb.setConnectOptions(options);
    if (!FDb.open()) {
        const QSqlError error = FDb.lastError();
        FDb = QSqlDatabase();
        QSqlDatabase::removeDatabase(FName);
        throw TSqlFailure(error);
    }
}

TLogDb::~TLogDb() {
    FDb.close();
    // Qt refuses to forget a connection while a handle to it is alive.
    FDb = QSqlDatabase();
    QSqlDatabase::removeDatabase(FName);
}

QSqlQuery TLogDb::Run(const QString& sql) {
    QSqlQuery query(FDb);
    query.setForwardOnly(true);
    if (!query.exec(sql)) throw TSqlFailure(query.lastError());
    return query;
}

QVariant TLogDb::Value(const QString& sql) {
    QSqlQuery query = Run(sql);
    if (query.next()) return query.value(0);
    if (query.lastError().isValid()) throw TSqlFailure(query.lastError());
    return QVariant();
}

QSqlQuery TLogDb::Prepare(const QString& sql) {
    QSqlQuery query(FDb);
    query.setForwardOnly(true);
    if (!query.prepare(sql)) throw TSqlFailure(query.lastError());
    return query;
}

void TLogDb::Exec(QSqlQuery& prepared) {
    if (!prepared.exec()) throw TSqlFailure(prepared.lastError());
}

void TLogDb::Exec(QSqlQuery& prepared, const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i)
        prepared.bindValue(i, values[i]);
    Exec(prepared);
}

qint64 LogConnectionsMade() {
    return made;
}

void TLogDb::Begin(TTransaction kind) {
    Run(kind == TTransaction::Write ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
}

void TLogDb::RollBack() noexcept {
    try {
        Run(QStringLiteral("ROLLBACK"));
    } catch (...) {
        // A failed COMMIT may have rolled back already; the first failure is the one to report.
    }
}

QString DrillCode(TLogDrill drill) {
    switch (drill) {
    case TLogDrill::Letters:
        return QStringLiteral("letters");
    case TLogDrill::Images99:
        return QStringLiteral("99");
    case TLogDrill::Images999:
        return QStringLiteral("999");
    }
    throw std::invalid_argument("answer log: unknown drill");
}

QString DirectionCode(TLogDirection direction) {
    switch (direction) {
    case TLogDirection::LetterToDigit:
        return QStringLiteral("letter-digit");
    case TLogDirection::NumberToLetters:
        return QStringLiteral("number-letters");
    case TLogDirection::NumberToImage:
        return QStringLiteral("number-image");
    case TLogDirection::ImageToNumber:
        return QStringLiteral("image-number");
    }
    throw std::invalid_argument("answer log: unknown direction");
}

std::optional<TLogDrill> DrillFromCode(const QString& code) {
    for (TLogDrill drill : {TLogDrill::Letters, TLogDrill::Images99, TLogDrill::Images999})
        if (DrillCode(drill) == code) return drill;
    return std::nullopt;
}

std::optional<TLogDirection> DirectionFromCode(const QString& code) {
    for (TLogDirection direction : {TLogDirection::LetterToDigit, TLogDirection::NumberToLetters,
                                    TLogDirection::NumberToImage, TLogDirection::ImageToNumber})
        if (DirectionCode(direction) == code) return direction;
    return std::nullopt;
}
