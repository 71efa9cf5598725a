// Saves a picture of the statistics window after a month of made-up practice: the letters learnt in the
// first days, 00–99 practised throughout and getting quicker, 000–999 begun block by block. The same
// seed gives the same log, so an unchanged window gives an unchanged picture.
//   velmo_stats_screenshot <data folder> <output folder> [--screen]
// With --screen the window opens as the program opens it, sized to the screen, and the whole screen is
// saved (11-statistics-screen.png): how it fits a small screen at a large scale.
#include "Clock.h"
#include "ImageDrill.h"
#include "NumberHistory.h"
#include "Random.h"
#include "Settings.h"
#include "Startup.h"
#include "StatsWindow.h"
#include "TrainingLog.h"

#include <QCursor>
#include <QDir>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr qint64 kDayMs = 24LL * 3600 * 1000;

// A learner: how hard each item is, and how often it has been asked; the more often, the quicker.
class TLearner {
public:
    TLearner(TTrainingLog& log, TRandom& random) : FLog(log), FRandom(random) {}

    // One question of `drill` on `key`, coming up at `at`; returns how long it took, pause included.
    qint64 Ask(TDrill drill, TDirection direction, const QString& key, qint64 at,
               const QString& confusion = {}) {
        const QString id = QString::number(int(drill)) + key;
        int& seen = FSeen[id];
        if (!FHardness.contains(id)) {
            // Most items are easy; a few stay hard. Letters are the easiest of all.
            const double r = FRandom.Next(1000) / 1000.0;
            FHardness.insert(id, (0.3 + r * r * r * 4.5) * (drill == TDrill::Letters ? 0.6 : 1.0));
        }
        const double hardness = FHardness[id];
        // Thinking shrinks with practice towards a floor; hard items stay slow longer.
        const double seconds = 0.45 + 0.5 * hardness +
                               hardness * 1.4 * std::exp(-seen / (4.0 + 10.0 / (hardness * hardness))) +
                               FRandom.Next(600) / 1000.0;
        const qint64 think = qint64(seconds * 1000);
        ++seen;
        TQuestionRecord record;
        record.Drill = drill;
        record.Direction = direction;
        record.Key = key;
        record.ShownAtMs = at;
        record.HintShown = seconds > 3.5 && FRandom.Next(5) == 0;
        record.Unanswered = seconds > 4.5 && FRandom.Next(4) == 0;
        record.MsToFirstKey = record.Unanswered && FRandom.Next(2) ? -1 : think;
        record.MsToRight = record.Unanswered ? -1 : think + 600 + FRandom.Next(900);
        if (!confusion.isEmpty() && hardness > 1.5 && FRandom.Next(20) == 0) record.Confusions << confusion;
        FLog.QuestionEnded(record);
        return think + 1500;
    }

private:
    TTrainingLog& FLog;
    TRandom& FRandom;
    QHash<QString, double> FHardness;
    QHash<QString, int> FSeen;
};

QString Field(const TTextLines& table, int line, bool image) {
    const QStringList fields = table.Get(line).split(u'\t');
    return fields.value(image ? 1 : 0).trimmed();
}

void Practise(TTrainingLog& log, const TTextLines& images99, const TTextLines& images999, qint64 start) {
    TRandom random;
    random.Seed(2026);
    TLearner learner(log, random);
    const QString letters = CodeLetters();
    for (int day = 0; day < 30; ++day) {
        // A day off now and then.
        if (day % 9 == 6 || day == 20) continue;
        qint64 at = start + day * kDayMs + (18 * 60 + random.Next(120)) * 60000LL;
        const int questions = 110 + random.Next(150);
        for (int q = 0; q < questions; ++q) {
            const int pick = random.Next(100);
            if (pick < (day < 8 ? 50 : 8)) {
                const int i = random.Next(letters.size());
                // Letters that sound alike: Ж and Ш, З and С, Щ and Ч are the usual slips.
                const QString wrong = QString::number((i / 2 + 5) % 10);
                at += learner.Ask(TDrill::Letters, TDirection::LetterToDigit, QString(letters[i]), at, wrong);
            } else if (pick < 70 || day < 10) {
                const int line = random.Next(std::min(100, 40 + day * 6));
                const bool image = random.Next(3) == 0;
                const int other = line / 10 * 10 + (line + 1 + random.Next(9)) % 10;
                at += learner.Ask(
                    TDrill::Images99, image ? TDirection::ImageToNumber : TDirection::NumberToImage,
                    Field(images99, line, false), at,
                    image ? Field(images99, other, false) : Field(images99, other, true).toLower());
            } else {
                // The thousand is begun a block at a time, one every few days.
                const int blocks = std::min(10, 1 + (day - 10) / 4);
                const int line = random.Next(blocks * 100);
                const int other = line / 10 * 10 + random.Next(10);
                at += learner.Ask(TDrill::Images999, TDirection::NumberToImage, Field(images999, line, false),
                                  at, Field(images999, other, true).toLower());
            }
        }
    }
}

// Long numbers now and then from the second week: 20 digits first, then 40 and 80, memorised quicker
// each time, with a slip here and there.
void Memorise(const QString& logPath, qint64 start) {
    TRandom random;
    random.Seed(1812);
    TFakeClock clock(start);
    const int lengths[] = {20, 20, 20, 40, 40, 40, 40, 40, 80, 80, 80, 80};
    int attempt = 0;
    for (int digits : lengths) {
        clock.Set(start + (8 + attempt * 2) * kDayMs + 20 * 3600 * 1000LL);
        TNumberAttempt numbers({digits, 2, 0}, random, clock);
        const int sameLength = attempt % 4 + 1;
        clock.Advance(qint64(digits) * (4200 - 350 * sameLength) + random.Next(9000));
        numbers.EndMemorising();
        clock.Advance(qint64(digits) * 1500);
        QString typed = numbers.Number();
        for (int slip = random.Next(digits / 20 + 2); slip > 0; --slip) {
            const int at = random.Next(digits);
            typed[at] = QChar(u'0' + (typed[at].digitValue() + 3) % 10);
        }
        numbers.EndRecall(typed);
        KeepNumberAttempt(logPath, numbers, QTimeZone("Europe/Moscow"));
        ++attempt;
    }
}

bool Save(QWidget* form, const QString& folder, const char* name) {
    QApplication::processEvents();
    form->repaint();
    QApplication::processEvents();
    const QString path = QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    // Quality 0 is the strongest PNG compression: the pictures are committed, so every kilobyte stays.
    if (form->grab().save(path, "PNG", 0)) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

// The whole screen as it is shown, at the screen's own pixels.
bool SaveScreen(const QString& folder, const char* name) {
    QApplication::processEvents();
    QScreen* screen = QGuiApplication::primaryScreen();
    const QString path = QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    if (screen && screen->grabWindow(0).save(path, "PNG", 0)) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

int main(int argc, char** argv) {
    TVelmoApplication app(argc, argv);
    const bool wholeScreen = argc == 4 && QByteArray(argv[3]) == "--screen";
    if (argc != 3 && !wholeScreen) {
        std::fprintf(stderr, "usage: velmo_stats_screenshot <data folder> <output folder> [--screen]\n");
        return 2;
    }
    const QString data = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QString out = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    QDir().mkpath(out);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        QCursor::setPos(screen, screen->geometry().bottomRight());

    TTextLines images99, images999;
    LoadImageTableFile(images99, data, true);
    LoadImageTableFile(images999, data, false);
    QTemporaryDir work;
    // The pictures show the program as it first starts, whatever the runner's own settings are.
    SetSettingsFile(work.filePath(QStringLiteral(".velmo.ini")));
    // The days of the chart are the learner's local days; a fixed zone keeps them the same everywhere.
    TTrainingLog log(QTimeZone("Europe/Moscow"));
    log.Open(work.path());
    if (!log.IsOn()) {
        std::fprintf(stderr, "the answer log did not open: %s\n", qPrintable(log.Status().Message));
        return 1;
    }
    const qint64 start =
        QDateTime(QDate(2026, 11, 16), QTime(0, 0), QTimeZone("Europe/Moscow")).toMSecsSinceEpoch();
    Practise(log, images99, images999, start);
    Memorise(log.FilePath(), start);

    TStatsWindow* form = ShowStatsWindow(log, images99, images999, nullptr, {});
    if (wholeScreen) {
        // Without a window manager nobody places the window: it goes where a desktop would put it.
        form->move(0, 0);
        if (!QTest::qWaitForWindowExposed(form)) std::fprintf(stderr, "the window did not come up\n");
        const bool saved = SaveScreen(out, "11-statistics-screen");
        delete form;
        return saved ? 0 : 1;
    }
    form->resize(1180, 820);
    if (!Save(form, out, "11-statistics")) return 1;
    form->findChild<QTabWidget*>(QStringLiteral("TabsProgress"))->setCurrentIndex(1);
    if (!Save(form, out, "11-statistics-numbers")) return 1;
    delete form;
    return 0;
}
