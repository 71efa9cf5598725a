// Saves pictures of the binary digits and the dates at the memorising and the result steps
// (docs/screenshots/26-binary-memorise.png to 29-dates-result.png), and of the spoken numbers while they
// are heard and at the result (30-spoken-listen.png, 31-spoken-result.png), each page drawn on a page
// widget of its own as the main window's page book would hold it, with a fixed seed and a clock moved by
// hand. The spoken digits go to a silent output that plays as far as the tool says.
//   velmo_disciplines_screenshot <data folder> <output folder>
#include "AppColors.h"
#include "Clock.h"
#include "DatesPage.h"
#include "DigitVoice.h"
#include "HeardOnsets.h"
#include "ImageTables.h"
#include "Kit.h"
#include "NumbersPage.h"
#include "Random.h"
#include "Settings.h"
#include "ShotKit.h"
#include "SoundOut.h"
#include "SpokenListening.h"
#include "Startup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>
#include <memory>

namespace {

QString gOut;

void Save(QWidget* widget, const QString& name) {
    SavePicture(widget, gOut, name);
}

// As the window's page book shows its pages: sand behind, 16-pixel Arial.
std::unique_ptr<QWidget> MakePage(const char* name) {
    auto page = std::make_unique<QWidget>();
    page->setObjectName(QString::fromLatin1(name));
    page->setFixedSize(404, 248);
    page->setFont(PixelFont("Arial", 16));
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, ToQColor(kSand));
    page->setPalette(palette);
    page->setAutoFillBackground(true);
    return page;
}

// Keeps what it is given to play and plays nothing.
class TSilentOut : public TSoundOut {
public:
    explicit TSilentOut(QList<qint16>& kept) : FKept(kept) {}
    void Play(const QList<qint16>& samples, int) override { FKept = samples; }
    qint64 PlayedSamples() const override { return FKept.size(); }
    void Stop() override {}

private:
    QList<qint16>& FKept;
};

} // namespace

int main(int argc, char** argv) {
    TVelmoApplication app(argc, argv);
    QTemporaryDir work;
    gOut = StartPageTool(argc, argv, work);
    if (gOut.isEmpty()) return 2;
    TImageTables tables(work.path());
    TRandom random;
    random.Seed(2026);
    TFakeClock clock;
    clock.SetWall(1781690400000); // 2026-06-17 10:00 UTC

    // Binary digits: 150 of them with the image of the highlighted group, then a recall with one slip in
    // the third row and the fifth row left unfinished.
    {
        std::unique_ptr<QWidget> page = MakePage("Binary");
        TNumbersPage binary(*page, tables, random, clock, {}, TSheetDiscipline::Binary);
        page->show();
        binary.Open();
        auto* digits = page->findChild<QComboBox*>("BinaryCBDigits");
        digits->setCurrentText(QStringLiteral("150"));
        page->findChild<QCheckBox*>("BinaryCBImages")->setChecked(true);
        Key(digits->lineEdit(), Qt::Key_Return);
        auto* sheet = page->findChild<TNumberSheet*>("BinarySheetNumbers");
        for (int g = 0; g < 7; ++g)
            Key(sheet, Qt::Key_Space);
        clock.Advance(61400);
        binary.Tick();
        Save(page.get(), "26-binary-memorise");
        QString recall = sheet->AccessibleText().Text.remove(QRegularExpression(QStringLiteral("\\s")));
        Key(sheet, Qt::Key_Return);
        recall = recall.left(140);
        recall[67] = recall[67] == u'0' ? u'1' : u'0';
        Type(sheet, recall);
        clock.Advance(48300);
        Key(sheet, Qt::Key_Return);
        Save(page.get(), "27-binary-result");
    }

    // Dates: twelve of them, the list memorised with the images of a year, then a recall with two years
    // wrong and one left empty.
    {
        std::unique_ptr<QWidget> page = MakePage("Dates");
        TDatesPage dates(*page, work.path(), tables, random, clock, {});
        page->show();
        dates.Open();
        auto* count = page->findChild<QSpinBox*>("SpinDates");
        count->setValue(12);
        page->findChild<QCheckBox*>("CBDateImages")->setChecked(true);
        Key(count, Qt::Key_Return);
        auto* list = page->findChild<QTreeWidget*>("ListDates");
        list->setCurrentItem(list->topLevelItem(2));
        clock.Advance(95200);
        dates.Tick();
        Save(page.get(), "28-dates-memorise");
        QHash<QString, QString> yearOf;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            yearOf.insert(list->topLevelItem(i)->text(1), list->topLevelItem(i)->text(0));
        Key(list, Qt::Key_Return);
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (i == 9) continue;
            QString year = yearOf.value(list->topLevelItem(i)->text(1));
            if (i == 3 || i == 7) year[3] = QChar(u'0' + (year[3].digitValue() + 3) % 10);
            page->findChild<QLineEdit*>(QStringLiteral("EditYear%1").arg(i + 1))->setText(year);
        }
        clock.Advance(71800);
        Key(page->findChild<QLineEdit*>(QStringLiteral("EditYear1")), Qt::Key_Return);
        Save(page.get(), "29-dates-result");
    }

    // Spoken numbers: 100 digits heard, then recalled with a slip at the 58th and the last ten not recalled.
    {
        std::unique_ptr<QWidget> page = MakePage("Spoken");
        QList<qint16> played;
        TSoundOut* out = nullptr;
        SetSoundOutMaker([&] {
            auto silent = std::make_unique<TSilentOut>(played);
            out = silent.get();
            return silent;
        });
        TNumbersPage spoken(*page, tables, random, clock, {}, TSheetDiscipline::Spoken);
        page->show();
        spoken.Open();
        auto* digits = page->findChild<QComboBox*>("SpokenCBDigits");
        digits->setCurrentText(QStringLiteral("100"));
        Key(digits->lineEdit(), Qt::Key_Return);
        clock.Advance(37000);
        Save(page.get(), "30-spoken-listen");
        QString recall = DigitsOfStream(played, SpokenVoice(), 1000);
        clock.Advance(63000);
        emit out->Finished();
        recall = recall.left(90);
        recall[57] = QChar(u'0' + (recall[57].digitValue() + 5) % 10);
        auto* sheet = page->findChild<TNumberSheet*>("SpokenSheetNumbers");
        Type(sheet, recall);
        clock.Advance(152600);
        Key(sheet, Qt::Key_Return);
        Save(page.get(), "31-spoken-result");
        SetSoundOutMaker({});
    }
    return 0;
}
