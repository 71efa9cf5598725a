#pragma once

#include <QString>

// The whole answer log as a table for a spreadsheet or a script: UTF-8 CSV (RFC 4180, CRLF line ends),
// a header line, then one line per question in the order they were logged:
//
//   id,drill,direction,item,shown_at_utc,shown_at_ms,local_date,think_ms,right_ms,hint_shown,answer_shown,
//   unanswered,confusions
//
// drill is letters, 99 or 999; direction letter-digit, number-letters, number-image or image-number;
// shown_at_utc is ISO 8601 with milliseconds; local_date the calendar day the statistics count the answer
// in (YYYY-MM-DD); a time never taken is an empty field; flags are 0 or 1; confusions are the wrong
// answers in the order given, joined by "|".

// From here on, the log library's (velmo_log): the program reaches these through LogApi.h.
// Writes the log at `logPath` to `csvPath`, replacing that file whole or not at all: a failed export
// leaves no partial file and an older file of that name as it was. Throws TVelmoError with a message
// for the learner. Reads through a connection of its own, so it may run on any thread: a log of 100 000
// answers takes the better part of a second.
void ExportLogCsv(const QString& logPath, const QString& csvPath);
