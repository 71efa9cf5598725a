#include "ImageSession.h"

#include "AnsiText.h"

TImageSession::TImageSession(TRandom& random, const TClock& clock, IDrillObserver* observer)
    : TDrillSession(clock, observer), FRandom(random) {}

void TImageSession::UseTable(const TTextLines& table, bool twoDigit) {
    Leave();
    FTable = &table;
    FTwoDigit = twoDigit;
}

void TImageSession::Next(TInterval interval, bool numbersOnly, bool showCase) {
    if (!FTable) return;
    Show(MakeImageQuestion(*FTable, interval, FTwoDigit, numbersOnly, showCase, FRandom), showCase);
}

void TImageSession::Ask(int position, TDirection direction, bool showCase) {
    if (!FTable) return;
    Show(ImageQuestionAt(*FTable, position, direction == TDirection::ImageToNumber, showCase), showCase);
}

void TImageSession::Show(const TImageQuestion& drawn, bool showCase) {
    TDrillQuestion question;
    question.Direction = drawn.AskLetters ? TDirection::ImageToNumber : TDirection::NumberToImage;
    question.Text = drawn.Question;
    question.Key = drawn.AskLetters ? drawn.Answer : drawn.Question;
    question.Answer = drawn.Answer;
    question.Image = drawn.Image;
    TDrillSession::Present(FTwoDigit ? TDrill::Images99 : TDrill::Images999, question, drawn.Valid);
    if (drawn.AskLetters && showCase) ShowHint();
}

bool TImageSession::IsRight(const QString& typed) const {
    return FTable && IsImageAnswerRight(*FTable, Question().Text, AskLetters(), typed);
}

QString TImageSession::Confusion(const QString& typed) const {
    if (!FTable || !AnswersSomeLine(*FTable, AskLetters(), typed)) return QString();
    return AnsiLowerCase(TrimCtl(typed));
}
