// Saves pictures of the practice modes on the drill pages: the number–image drill reviewing what is due,
// the letter drill with its slow letters and their target, and a finished sprint with its result and
// record. A learner's earlier practice is put into the answer log first, and the clock is moved by hand,
// so that unchanged pages give unchanged pictures.
//   velmo_practice_screenshot <data folder> <output folder> [--only-pages]
// With --only-pages only the two drill pages are saved (for the double-scale pictures).
#include "Clock.h"
#include "Controls.h"
#include "ErrorBox.h"
#include "KeyTyping.h"
#include "PracticeBar.h"
#include "Random.h"
#include "Settings.h"
#include "Sprint.h"
#include "Startup.h"
#include "UnitMain.h"
#include "UnitMess.h"
#include "ZulLabel.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

namespace {

constexpr qint64 kDayMs = 24LL * 3600 * 1000;
// 2026-12-10 19:00 in Moscow.
constexpr qint64 kEvening = 1796918400000;

QString gOut;

bool Save(const QImage& image, const char* name) {
    const QString path = QDir(gOut).filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    // Quality 0 is the strongest PNG compression: the pictures are committed, so every kilobyte stays.
    if (image.save(path, "PNG", 0)) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

QImage Window() {
    FormMain->repaint();
    QApplication::processEvents();
    return FormMain->grab().toImage();
}

// Two weeks of practice on the first forty numbers of 00–99 and on the letters, some of it forgotten,
// and a sprint to beat.
void Practise(const QString& folder, const QTimeZone& zone) {
    TAnswerLog log(zone);
    const TLogStatus status = log.Open(folder);
    TRandom random;
    random.Seed(1226);
    const QString letters = CodeLetters();
    for (int day = 14; day >= 1; --day) {
        qint64 at = kEvening - day * kDayMs;
        for (int line = 0; line < 40; line += 1 + random.Next(3)) {
            TAnswer a;
            a.Drill = TLogDrill::Images99;
            a.Direction = TLogDirection::NumberToImage;
            a.Key = QString::number(line).rightJustified(2, u'0');
            a.ShownAtMs = at += 6000;
            a.MsToFirstKey = 600 + random.Next(2500);
            a.Unanswered = random.Next(7) == 0;
            a.MsToRight = a.Unanswered ? -1 : a.MsToFirstKey + 900;
            log.Append(a);
        }
        for (int i = 0; i < letters.size(); ++i) {
            TAnswer a;
            a.Drill = TLogDrill::Letters;
            a.Direction = TLogDirection::LetterToDigit;
            a.Key = QString(letters[i]);
            a.ShownAtMs = at += 3000;
            // Ж, Щ and З stay slow.
            a.MsToFirstKey = QStringLiteral("ЖЩЗ").contains(letters[i]) ? 2500 + random.Next(2000)
                                                                        : 500 + random.Next(700);
            a.MsToRight = a.MsToFirstKey + 300;
            log.Append(a);
        }
    }
    log.Close();
    TSprint best;
    best.Drill = TLogDrill::Images99;
    best.Lo = 0;
    best.Hi = 99;
    best.StartedAtMs = kEvening - 3 * kDayMs;
    best.Asked = 26;
    best.Right = 24;
    KeepSprint(status.FilePath, best, zone);
}

} // namespace

int main(int argc, char** argv) {
    TVelmoApplication app(argc, argv);
    const bool onlyPages = argc == 4 && std::strcmp(argv[3], "--only-pages") == 0;
    if (argc < 3 || (argc > 3 && !onlyPages)) {
        std::fprintf(stderr,
                     "usage: velmo_practice_screenshot <data folder> <output folder> [--only-pages]\n");
        return 2;
    }
    const QString data = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    gOut = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    QDir().mkpath(gOut);
    QTemporaryDir work;
    for (const char* table : {"99.txt", "999.txt"})
        QFile::copy(data + '/' + table, work.filePath(table));
    QDir::setCurrent(work.path());
    // The pictures show the program as it first starts, whatever the runner's own settings are.
    SetSettingsFile(work.filePath(QStringLiteral(".velmo.ini")));
    if (QScreen* screen = QGuiApplication::primaryScreen())
        QCursor::setPos(screen, screen->geometry().bottomRight());
    Practise(work.path(), QTimeZone::systemTimeZone());

    TFakeClock clock(1000);
    clock.SetWall(kEvening);
    SetAppClock(&clock);
    SetErrorBoxHook([](const QString& text) { std::fprintf(stderr, "error: %s\n", qPrintable(text)); });
    QImage sprintEnd;
    TFormAlarm::SetResponder([&](TFormAlarm& form) {
        // The message over the page it ends, where the learner sees it.
        sprintEnd = Window().convertToFormat(QImage::Format_ARGB32);
        QImage message = form.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QPainter painter(&sprintEnd);
        if (!form.mask().isEmpty())
            painter.setClipRegion(form.mask().translated((sprintEnd.width() - message.width()) / 2,
                                                         (sprintEnd.height() - message.height()) / 2));
        painter.drawImage((sprintEnd.width() - message.width()) / 2,
                          (sprintEnd.height() - message.height()) / 2, message);
        painter.end();
        form.MemoOutKeyDown(Qt::Key_Return);
    });
    CreateForms();
    AppRandom().Seed(2026);
    FormMain->show();
    QApplication::processEvents();

    Ctl<QAction>(FormMain, "i99")->trigger();
    Ctl<QLineEdit>(FormMain, "EditInterval")->setText(QStringLiteral("от 00 до 49"));
    Ctl<QComboBox>(FormMain, "CBMode99")->setCurrentIndex(int(TPracticeMode::Review));
    if (!Save(Window(), "19-practice-review")) return 1;

    Ctl<QAction>(FormMain, "iSimple")->trigger();
    Ctl<QComboBox>(FormMain, "CBModeSimple")->setCurrentIndex(int(TPracticeMode::Slow));
    if (!Save(Window(), "20-practice-slow")) return 1;
    if (onlyPages) {
        DestroyForms();
        return 0;
    }

    Ctl<QAction>(FormMain, "i99")->trigger();
    Ctl<QLineEdit>(FormMain, "EditInterval")->setText(QStringLiteral("от 00 до 99"));
    Ctl<QComboBox>(FormMain, "CBMode99")->setCurrentIndex(int(TPracticeMode::Sprint));
    auto* answer = Ctl<QLineEdit>(FormMain, "EditAnswer99");
    for (int i = 0; i < 21; ++i) {
        clock.Advance(1800 + AppRandom().Next(1500));
        TypeText(answer, Ctl<QLabel>(FormMain, "LabelAnswer99")->text());
    }
    clock.Advance(60000);
    for (int i = 0; i < 50 && sprintEnd.isNull(); ++i)
        QTest::qWait(20);
    if (sprintEnd.isNull() || !Save(sprintEnd, "21-sprint-finished")) return 1;
    DestroyForms();
    return 0;
}
