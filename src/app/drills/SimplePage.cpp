/*
 * Runs a question-and-answer drill on one page: a question is shown, each edit of the answer is
 * checked at once, and a right answer brings the next question without a key press. Questions come
 * from the practice bar when it has one to give, otherwise from the drill session itself. The bar
 * reaches the session and the labels through hooks, and whichever source asks, the shared state is
 * updated with the session's current direction. Hiding the page stops the practice and leaves the
 * question.
 */
#include "SimplePage.h"

#include "ErrorBox.h"
#include "Kit.h"
#include "MainState.h"
#include "PageBook.h"
#include "PageKit.h"
#include "PracticeBar.h"
#include "Random.h"
#include "ZulLabel.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

TSimplePage::TSimplePage(QWidget& page, TMainState& state, IPageBook& book, IDrillObserver& observer,
                         TTrainingLog& log, QObject* parent)
    : QObject(parent), FPage(page), FState(state), FBook(book),
      FCodeDrill(state.FCodePairs, AppRandom(), AppClock(), &observer) {
    const TColor infoBk = FromQColor(InfoBkColor());
    ZulLabel2 = MakeHeading(&page, "ZulLabel2", QStringLiteral("Кодирование букв и цифр"),
                            PixelFont("Courier New", 21, true), infoBk, QPoint(52, 8));
    Shape1 = new TShape(&page, "Shape1", TShape::stRoundRect, clMoneyGreen, QRect(8, 72, 389, 105));
    Label2 = MakeGreenLabel(&page, "Label2", QStringLiteral("Вопрос"), QPoint(12, 89));
    Label3 = MakeGreenLabel(&page, "Label3", QStringLiteral("Ответ"), QPoint(12, 123));
    LabelIn =
        MakeZulLabel(&page, "LabelIn", QString(), PixelFont("Courier New", 32), clYellow, QPoint(92, 81));
    EditOut = MakeAnswerEdit(&page, "EditOut", QRect(92, 119, 285, 26));
    // The captions beside them are what a screen reader calls the question and the answer box.
    Label2->setBuddy(LabelIn);
    Label3->setBuddy(EditOut);
    CBAnswer = MakeCheckBox(&page, "CBAnswer", QStringLiteral("Подсказка"), PixelFont("Courier New", 13),
                            QRect(92, 155, 97, 17), clMoneyGreen);
    LabelAnsw = MakeLabel(&page, "LabelAnsw", CodeHintText(), PixelFont("Courier New", 13, true),
                          ToQColor(clRed), QRect(6, 220, 392, 16));
    LabelAnsw->hide();

    connect(EditOut, &QLineEdit::textChanged, this, Guarded([this](const QString&) { EditOutChange(); }));
    connect(CBAnswer, &QCheckBox::toggled, this, Guarded([this](bool) { CBAnswerClick(); }));
    BuildPractice(log);
    page.installEventFilter(this);
}

TSimplePage::~TSimplePage() = default;

void TSimplePage::BuildPractice(TTrainingLog& log) {
    TPracticeBar::THooks hooks;
    hooks.Drill = [] { return TLogDrill::Letters; };
    hooks.Interval = [] { return std::pair(0, 999); };
    hooks.Items = [] { return LetterPracticeItems(); };
    hooks.Leave = [this] { FCodeDrill.Leave(); };
    // Without an item the session gets a null QChar instead of a letter. The caption is set here
    // because the bar can ask through this hook without passing through MakeCodeQuestion.
    hooks.Ask = [this](const TPracticeItem* item) {
        FCodeDrill.AskLetter(item ? CodeLetters()[item->Position] : QChar());
        FState.FAskLetters = FCodeDrill.AskLetters();
        LabelIn->SetCaption(FCodeDrill.Question().Text);
    };
    hooks.NextQuestion = [this] { NextCodeQuestion(); };
    hooks.Answer = EditOut;
    FPractice = std::make_unique<TPracticeBar>(
        &FPage, QStringLiteral("Simple"),
        TPracticeBar::TPlacement{QRect(262, 152, 119, 21), QRect(8, 181, 389, 18), QRect(333, 180, 64, 20)},
        log, AppClock(), std::move(hooks));
}

bool TSimplePage::eventFilter(QObject* watched, QEvent* event) {
    // A minimised window hides its pages too, but the learner has not moved on.
    if (watched == &FPage && event->type() == QEvent::Hide && !event->spontaneous())
        Guarded([this] {
            FPractice->Stop();
            FCodeDrill.Leave();
        })();
    return QObject::eventFilter(watched, event);
}

void TSimplePage::iImageClick() {
    FBook.ShowPage(QStringLiteral("Simple"));
    NextCodeQuestion();
}

void TSimplePage::NextCodeQuestion() {
    EditOut->clear();
    LabelIn->SetCaption(MakeCodeQuestion());
    EditOut->setFocus();
}

QString TSimplePage::MakeCodeQuestion() {
    // Next returning true means the practice has already put its question into the session, so the
    // session's own Next must not run and replace it. FPractice is also tested for null, in which
    // case the session chooses.
    if (!FPractice || !FPractice->Next()) FCodeDrill.Next();
    FState.FAskLetters = FCodeDrill.AskLetters();
    return FCodeDrill.Question().Text;
}

void TSimplePage::EditOutChange() {
    // Half-typed and wrong answers both stop here and leave the text alone, so the learner can go
    // on typing or correct it.
    if (FCodeDrill.Check(EditOut->text()) != TOutcome::Right) return;
    FPractice->Right();
    LabelIn->SetCaption(MakeCodeQuestion());
    // Clearing emits textChanged, which enters this method again with empty text; by then the
    // session holds the new question, so the old answer is not counted twice.
    EditOut->clear();
}

void TSimplePage::CBAnswerClick() {
    LabelAnsw->setVisible(CBAnswer->isChecked());
    // The session is told as well as the label, so it knows whether the hint was in view during a
    // question.
    FCodeDrill.SetHintVisible(CBAnswer->isChecked());
}
