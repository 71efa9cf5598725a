#pragma once

#include "Random.h"
#include "TextLines.h"

#include <QString>

// The two image tables ("99.txt": 00–99, "999.txt": 000–999; lines of key, TAB, image, TAB) and the
// number–image drill over an interval of their lines: a number is answered with its image, an image with
// its number, in any letter case.

// "99.txt" / "999.txt".
QString ImageTableFile(bool twoDigit);

// Empties `table` and loads the table file of that size from `folder` if the file exists; a missing file
// leaves the table empty. Throws TVelmoError when an existing file cannot be read.
void LoadImageTableFile(TTextLines& table, const QString& folder, bool twoDigit);
// Replaces the table file of that size in `folder` by `table`. Throws TVelmoError when the save did not
// happen; the old file is then untouched. With IfUnchanged, a file that another program changed since
// `table` read it is not written over: TFileChanged is thrown instead.
void SaveImageTableFile(TTextLines& table, const QString& folder, bool twoDigit,
                        TTextLines::TOverwrite mode = TTextLines::TOverwrite::Always);

// "Цифры и образы 0-99" / "Цифры и образы 000-999".
QString EditorCaption(bool twoDigit);
// "Цифры и образы 00-99" / "Цифры и образы 000-999".
QString DrillCaption(bool twoDigit);

// The lines a drill asks, by position: Lo..Hi.
struct TInterval {
    int Lo;
    int Hi;
};

// The interval as the drill uses it: bounds outside 0..99 / 0..999 are brought in, and when hi is then
// not greater than lo the whole range is asked instead.
TInterval DrillInterval(TInterval chosen, bool twoDigit);

struct TImageQuestion {
    bool Valid = false;
    // True: the question is an image, answered with its number. Drawn even when no question comes of it.
    bool AskLetters = false;
    QString Question;
    // The other field of the line (the window shows it on F2).
    QString Answer;
    // The image of the line asked, as the table has it.
    QString Image;
};

// Draws a question from the lines of DrillInterval(interval): first whether to ask an image (Next(99) >
// 49; never when numbersOnly), then the line among lo..hi. Positions past the table's last line are never
// drawn; an empty table or an interval wholly past its end gives no question (Valid false). Without showCase
// the question is shown in capitals.
TImageQuestion MakeImageQuestion(const TTextLines& table, TInterval interval, bool twoDigit, bool numbersOnly,
                                 bool showCase, TRandom& random);

// The question on the line at `position`, asked as an image (askLetters) or as a number; Valid false for a
// position outside the table. No draw.
TImageQuestion ImageQuestionAt(const TTextLines& table, int position, bool askLetters, bool showCase);

// The expected answer to a question: the whole table is searched, not only the interval, and the first
// line whose image (for an image question) or key (for a number) equals the question in lower case gives
// its key or its lower-case image. Empty when no line matches.
QString ExpectedImageAnswer(const TTextLines& table, const QString& question, bool askLetters);
// The image of the line whose key is `key`, trimmed but as the table writes it: its capitals mark the
// code's letters. Empty when no line has that key.
QString ImageAsWritten(const TTextLines& table, const QString& key);

// The answer, trimmed and in lower case, is not empty and equals the expected answer.
bool IsImageAnswerRight(const TTextLines& table, const QString& question, bool askLetters,
                        const QString& answer);

// The answer, trimmed and in lower case, is what some line of the table would expect had it been asked
// the same way round: a line's image for a number question, a line's key for an image question.
bool AnswersSomeLine(const TTextLines& table, bool askLetters, const QString& answer);
