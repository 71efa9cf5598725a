#pragma once

#include "TextLines.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QPagedPaintDevice;
class TRandom;

// Printed sheets for practice away from the screen. Each is drawn on any paged device, so that the same
// code prints on paper and writes a PDF. Throws TVelmoError when the sheet cannot be drawn.

// Sets the device to A4 portrait with the sheets' margins.
void SetUpSheetPage(QPagedPaintDevice& device);

// The 00–99 table on one page, a grid of ten by ten: row = tens, column = units; each cell the number and
// its image with the code letters in red. A number is looked up by its key, as the phone encoder does; a
// number the table lacks has an empty cell.
void DrawTable99(QPagedPaintDevice& device, const TTextLines& table);
// The 000–999 table on ten pages, a hundred numbers each, laid out as the 00–99 one.
void DrawTable999(QPagedPaintDevice& device, const TTextLines& table);

// Told how many of a long sheet's `total` records are drawn; false stops the drawing where it is.
using TSheetProgress = std::function<bool(qsizetype done, qsizetype total)>;

// A phone list, one record a row: loci, subscriber, number and the number's image words, pages as needed
// with the heading repeated. A list of many thousand records takes seconds: `progress` hears of every
// record.
void DrawPhoneList(QPagedPaintDevice& device, const QString& listName, const TTextLines& list,
                   const TTextLines& images99, const TTextLines& images999,
                   const TSheetProgress& progress = {});

// `count` random digits below `radix` (2 for binary digits), one draw of the generator each.
QString PracticeDigits(int count, TRandom& random, int radix = 10);
// The practice sheet: the digits in rows of `rowLength` (40, or 30 of binary digits) split into `groups`
// (consecutive, never across the end of a row, as the number page groups them), then, on a page of its
// own, the recall sheet of the same shape with an empty box for every digit.
void DrawDigitSheets(QPagedPaintDevice& device, const QStringList& groups, int rowLength = 40);

// The dates sheet: a numbered line «year — event» for each of the dates (`years` and `events` side by
// side, in the order memorised), then, from a page of its own, the recall sheet: the events in `order`
// (every index of the dates once), each after an empty line on which to write its year.
void DrawDateSheets(QPagedPaintDevice& device, const QList<int>& years, const QStringList& events,
                    const QList<int>& order);

// The PDF file of the pages `draw` paints (on A4, titled `title`).
QByteArray SheetPdf(const QString& title, const std::function<void(QPagedPaintDevice&)>& draw);
