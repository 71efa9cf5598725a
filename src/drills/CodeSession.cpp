#include "CodeSession.h"

TCodeSession::TCodeSession(const TCodePairs& pairs, TRandom& random, const TClock& clock,
                           IDrillObserver* observer)
    : TDrillSession(clock, observer), FPairs(pairs), FRandom(random) {}

void TCodeSession::Next() {
    const TCodeQuestion drawn = MakeCodeQuestion(FRandom);
    Show(drawn.Text, drawn.AskLetters);
}

void TCodeSession::AskLetter(QChar letter) {
    Show(letter.isNull() ? QString() : QString(letter), true);
}

void TCodeSession::Show(const QString& text, bool askLetters) {
    TDrillQuestion question;
    question.Direction = askLetters ? TDirection::LetterToDigit : TDirection::NumberToLetters;
    question.Text = text;
    question.Key = text;
    if (askLetters) {
        for (int d = 0; d < 10 && question.Answer.isEmpty(); ++d)
            if (FPairs[d].contains(text)) question.Answer = QString::number(d);
    } else {
        question.Answer = EncodeDigits(FPairs, text, false, text);
    }
    TDrillSession::Present(TDrill::Letters, question, !text.isEmpty());
    if (FHintVisible) ShowHint();
}

void TCodeSession::SetHintVisible(bool visible) {
    FHintVisible = visible;
    if (visible) ShowHint();
}

bool TCodeSession::IsRight(const QString& typed) const {
    return IsCodeAnswerRight(FPairs, AskLetters(), Question().Text, typed);
}

QString TCodeSession::Confusion(const QString& typed) const {
    if (!AskLetters()) return QString();
    for (const QString& pair : FPairs)
        for (const QChar letter : pair)
            if (QString(letter) != Question().Text && IsCodeAnswerRight(FPairs, true, QString(letter), typed))
                return typed;
    return QString();
}
