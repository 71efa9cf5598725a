#pragma once

#include <QString>

struct TSplit {
    QString Head;
    QString Tail;
};

// Head is the text before the first `sep`, tail the text after it; without `sep`, head is the whole text
// and tail is empty. Neither part is trimmed.
TSplit SplitAt(const QString& text, QChar sep);

// As SplitAt, but both parts are trimmed when `sep` occurs; without it the head stays untrimmed.
TSplit SplitTrimmed(const QString& text, QChar sep);

// Major version of the running operating system's kernel (the message dialog draws square corners on
// systems older than 5).
int WindowsMajorVersion();
