// Saves pictures of the number memorisation page at each step of an attempt: the set-up, the sheet being
// memorised with the image of the highlighted group, the grid half recalled, and the comparison with its
// score. The page is drawn on a page widget of its own, as the main window's page book would hold it,
// with a fixed seed and a clock moved by hand, so that an unchanged page gives unchanged pictures.
//   velmo_numbers_screenshot <data folder> <output folder>
#include "AppColors.h"
#include "Clock.h"
#include "ImageTables.h"
#include "Kit.h"
#include "NumbersPage.h"
#include "Random.h"
#include "Settings.h"
#include "ShotKit.h"
#include "Startup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QString gOut;

void Save(QWidget* widget, const QString& name) {
    SavePicture(widget, gOut, name);
}

} // namespace

int main(int argc, char** argv) {
    TVelmoApplication app(argc, argv);
    QTemporaryDir work;
    gOut = StartPageTool(argc, argv, work);
    if (gOut.isEmpty()) return 2;

    // As the window's page book shows its pages: sand behind, 16-pixel Arial.
    QWidget page;
    page.setObjectName("Numbers");
    page.setFixedSize(404, 248);
    page.setFont(PixelFont("Arial", 16));
    QPalette palette = page.palette();
    palette.setColor(QPalette::Window, ToQColor(kSand));
    page.setPalette(palette);
    page.setAutoFillBackground(true);

    TImageTables tables(work.path());
    TRandom random;
    random.Seed(2026);
    TFakeClock clock;
    clock.SetWall(1781690400000); // 2026-06-17 10:00 UTC
    // A learner whose best at 200 digits stands at 120.
    TNumbersPage numbers(page, tables, random, clock, [](const TNumberAttempt&) {
        return std::optional<TNumberKept>(TNumberKept{TNumberBest{200, 120, 280000, 1781600000000}, false});
    });
    page.show();
    numbers.Open();

    // A sheet of 200 digits in groups of three, as a learner with a 000-999 table would set it.
    auto* digits = page.findChild<QComboBox*>("CBDigits");
    digits->setCurrentText(QStringLiteral("200"));
    page.findChild<QComboBox*>("CBGrouping")->setCurrentIndex(1);
    page.findChild<QSpinBox*>("SpinLimit")->setValue(5 * 60); // five minutes
    page.findChild<QCheckBox*>("CBImages")->setChecked(true);
    QApplication::processEvents();
    Save(&page, "12-numbers-setup");

    Key(digits->lineEdit(), Qt::Key_Return);
    auto* sheet = page.findChild<TNumberSheet*>("SheetNumbers");
    Key(sheet, Qt::Key_Down);
    for (int i = 0; i < 4; ++i)
        Key(sheet, Qt::Key_Space);
    clock.Advance(143400);
    numbers.Tick();
    Save(&page, "13-numbers-memorise");

    Key(sheet, Qt::Key_Return);
    // The learner's recall: a row right, a row with one digit wrong, a row with two, and the fourth as far
    // as it goes. The digits are the page's own: a generator seeded alike draws them again.
    TRandom twin;
    twin.Seed(2026);
    QString recall = TNumberAttempt({200, 3, 0}, twin, clock).Number().left(145);
    for (const int wrong : {57, 86, 101})
        recall[wrong] = QChar(u'0' + (recall[wrong].digitValue() + 5) % 10);
    Type(sheet, recall.left(110));
    Key(sheet, Qt::Key_Space);
    Type(sheet, recall.mid(111));
    clock.Advance(97200);
    numbers.Tick();
    Save(&page, "14-numbers-recall");
    Key(sheet, Qt::Key_Return);
    Save(&page, "15-numbers-result");
    return 0;
}
