/*
 * Runs the question loop of the number–image drill: it takes a question from the image session,
 * shows it, and checks the typed text at each change. A right answer leads straight to the next
 * question. Question and answer text come from FImageDrill; the practice bar, when it has an item
 * to ask, puts it into the same session through hooks. Table size, letter case and the kind of
 * answer expected sit in the shared FState, so the size must be set before the table is loaded,
 * and the session given the table before a question is made.
 */
#include "Test99Page.h"

#include "ErrorBox.h"
#include "ImageDrill.h"
#include "ImageTables.h"
#include "IntervalEdit.h"
#include "Kit.h"
#include "MainState.h"
#include "PageBook.h"
#include "PageKit.h"
#include "PracticeBar.h"
#include "Random.h"
#include "TablesPage.h"
#include "ZulLabel.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

TTest99Page::TTest99Page(QWidget& page, TMainState& state, TImageTables& tables, TTablesPage& editor,
                         IPageBook& book, IDrillObserver& observer, TTrainingLog& log, QObject* parent)
    : QObject(parent), FPage(page), FState(state), FTables(tables), FEditor(editor), FBook(book),
      FImageDrill(AppRandom(), AppClock(), &observer) {
    LabelTest = MakeHeading(&page, "LabelTest", DrillCaption(false), PixelFont("Courier New", 21, true),
                            FromQColor(InfoBkColor()), QPoint(66, 8));
    Shape2 = new TShape(&page, "Shape2", TShape::stRoundRect, clMoneyGreen, QRect(8, 51, 389, 147));
    Label1 = MakeGreenLabel(&page, "Label1", QStringLiteral("Вопрос"), QPoint(12, 66));
    Label4 = MakeGreenLabel(&page, "Label4", QStringLiteral("Ответ"), QPoint(12, 100));
    Label5 = MakeGreenLabel(&page, "Label5", QStringLiteral("Интервал"), QPoint(12, 133));
    LabelQuest99 = MakeZulLabel(&page, "LabelQuest99", QString(), PixelFont("Courier New", 24), clYellow,
                                QPoint(96, 58));
    // The encoding is looked up when it is asked for, because the table in use changes after the
    // page is built.
    EditAnswer99 = MakeAnswerEdit(&page, "EditAnswer99", QRect(96, 96, 285, 26),
                                  [this] { return FTables.FImages->Coding().Encoding; });
    EditInterval = MakeEdit(&page, "EditInterval", PixelFont("Courier New", 16), QRect(96, 129, 139, 26));
    EditInterval->setValidator(nullptr);
    // The captions beside them are what a screen reader calls the question and the two fields.
    Label1->setBuddy(LabelQuest99);
    Label4->setBuddy(EditAnswer99);
    Label5->setBuddy(EditInterval);
    BtnReload99 = MakeFlatButton(&page, "BtnReload99", QStringLiteral("Перезапустить"), ":/glyphs/reload.svg",
                                 QRect(244, 131, 137, 22));
    BtnReload99->setFont(PixelFont("Courier New", 13));
    CBNumber = MakeCheckBox(&page, "CBNumber", QStringLiteral("только цифры"), PixelFont("Courier New", 13),
                            QRect(96, 159, 121, 17), clMoneyGreen);
    Label6 = MakeAutoLabel(&page, "Label6", QStringLiteral("F1 - подсказка   F2 - ответ"),
                           PixelFont("Courier New", 12), ToQColor(clNavy), QPoint(96, 179), clMoneyGreen);
    LabelAnswer99 = MakeAutoLabel(&page, "LabelAnswer99", QString(), PixelFont("Courier New", 16, true),
                                  ToQColor(clRed), QPoint(16, 224));
    LabelAnswer99->hide();

    // This signal also comes when code changes the text, so each clear() of a filled box runs the
    // check with an empty answer.
    connect(EditAnswer99, &QLineEdit::textChanged, this,
            Guarded([this](const QString&) { EditAnswer99Change(); }));
    connect(BtnReload99, &QToolButton::clicked, this, Guarded([this](bool) { BtnReload99Click(); }));
    for (QWidget* w : {static_cast<QWidget*>(EditAnswer99), static_cast<QWidget*>(EditInterval),
                       static_cast<QWidget*>(CBNumber)})
        w->installEventFilter(this);
    BuildPractice(log);
    // Installed after BuildPractice, since the Hide branch of the filter uses FPractice without
    // testing it.
    page.installEventFilter(this);
}

// Defined here because the header only declares TPracticeBar, and unique_ptr needs the complete
// type to delete it.
TTest99Page::~TTest99Page() = default;

void TTest99Page::BuildPractice(TTrainingLog& log) {
    TPracticeBar::THooks hooks;
    // The hooks read the size, interval and check box at each call, so one bar serves both tables.
    hooks.Drill = [this] { return FState.FTwoDigit ? TLogDrill::Images99 : TLogDrill::Images999; };
    hooks.Interval = [this] {
        const TInterval interval = IntervalOf(EditInterval, FState.FTwoDigit);
        return std::pair(interval.Lo, interval.Hi);
    };
    hooks.Items = [this] {
        return ImagePracticeItems(*FTables.FImages, IntervalOf(EditInterval, FState.FTwoDigit),
                                  FState.FTwoDigit, CBNumber->isChecked());
    };
    hooks.Leave = [this] { FImageDrill.Leave(); };
    hooks.Ask = [this](const TPracticeItem* item) {
        // Without an item the session is given position -1 and the number-to-image direction.
        FImageDrill.Ask(item ? item->Position : -1,
                        item && item->Card.Direction == TLogDirection::ImageToNumber
                            ? TDirection::ImageToNumber
                            : TDirection::NumberToImage,
                        FState.FShowCase);
        FState.FAskLetters = FImageDrill.AskLetters();
        LabelQuest99->SetCaption(FImageDrill.Question().Text);
    };
    hooks.NextQuestion = [this] { NextImageQuestion(); };
    hooks.Answer = EditAnswer99;
    // The bottom line of the page belongs to the answer F2 reveals, which runs as long as its image: the
    // mode's line and its target sit in the free strip between the frame and that line.
    FPractice = std::make_unique<TPracticeBar>(
        &FPage, QStringLiteral("99"),
        TPracticeBar::TPlacement{QRect(262, 156, 119, 21), QRect(8, 201, 389, 18), QRect(333, 200, 64, 20)},
        log, AppClock(), std::move(hooks));
}

bool TTest99Page::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease &&
        (watched == EditAnswer99 || watched == EditInterval || watched == CBNumber)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        Guarded([this, key] { EditIntervalKeyUp(key); })();
    }
    // A minimised window hides its pages too, but the learner has not moved on.
    if (watched == &FPage && event->type() == QEvent::Hide && !event->spontaneous())
        Guarded([this] {
            FPractice->Stop();
            FImageDrill.Leave();
        })();
    return QObject::eventFilter(watched, event);
}

void TTest99Page::i99Click(bool twoDigit) {
    FBook.ShowPage(QStringLiteral("Test99"));
    FState.FTwoDigit = twoDigit;
    LabelTest->SetCaption(DrillCaption(twoDigit));
    SetUpIntervalEdit(EditInterval, twoDigit);
    // Reads the size from FState, hence the assignment above. It also refills the editor's grid
    // from the file, replacing rows typed there but not saved.
    FEditor.LoadImageTable();
    FImageDrill.UseTable(*FTables.FImages, twoDigit);
    NextImageQuestion();
}

// i99Click sets up the interval field and asks a first question from it, so the range is written
// afterwards and a second question replaces the first. Numbers are padded to the table's width: 5
// and 12 give "от 05 до 12" for two digits, "от 005 до 012" for three.
void TTest99Page::StartOn(int lo, int hi, bool twoDigit) {
    i99Click(twoDigit);
    const int width = twoDigit ? 2 : 3;
    EditInterval->setText(
        QStringLiteral("от %1 до %2").arg(lo, width, 10, QChar(u'0')).arg(hi, width, 10, QChar(u'0')));
    NextImageQuestion();
}

void TTest99Page::NextImageQuestion() {
    EditAnswer99->clear();
    LabelQuest99->SetCaption(MakeImageQuestion());
    EditAnswer99->setFocus();
}

// Prepares the next question and returns its text, leaving the caller to show it. The answer is
// hidden first, then a table file changed on disk is read again and handed to the session, so the
// new question comes from the current lines.
QString TTest99Page::MakeImageQuestion() {
    LabelAnswer99->hide();
    if (FEditor.TakeChangedTable()) FImageDrill.UseTable(*FTables.FImages, FState.FTwoDigit);
    // When the bar's Next returns true, the session's question is used as it stands; otherwise the
    // drill picks one from the interval.
    if (!FPractice || !FPractice->Next())
        FImageDrill.Next(IntervalOf(EditInterval, FState.FTwoDigit), CBNumber->isChecked(), FState.FShowCase);
    FState.FAskLetters = FImageDrill.AskLetters();
    // Filled while hidden, so F2 only has to show the label.
    LabelAnswer99->setText(FImageDrill.Question().Answer);
    LabelAnswer99->adjustSize();
    return FImageDrill.Question().Text;
}

void TTest99Page::EditAnswer99Change() {
    // Unfinished and wrong text both end here, leaving the question and the typed text in place.
    if (FImageDrill.Check(EditAnswer99->text()) != TOutcome::Right) return;
    FPractice->Right();
    LabelQuest99->SetCaption(MakeImageQuestion());
    // Clearing calls this method again with empty text, which is then checked against the new
    // question, not the one just answered.
    EditAnswer99->clear();
}

// Typing an interval changes nothing on screen by itself; this button makes a question from it at
// once.
void TTest99Page::BtnReload99Click() {
    NextImageQuestion();
}

void TTest99Page::EditIntervalKeyUp(int key) {
    // F1 changes only the questions to come; the session counts those it shows in the table's case as
    // hinted, so the question on screen is not marked.
    if (key == Qt::Key_F1) FState.FShowCase = !FState.FShowCase;
    if (key == Qt::Key_F2) {
        LabelAnswer99->show();
        FImageDrill.ShowAnswer();
    }
}
