#include "PrintSheets.h"

#include "AnsiText.h"
#include "PhoneCode.h"
#include "PhoneRecord.h"
#include "Random.h"
#include "SheetPainter.h"
#include "UnitTT.h"

#include <QBuffer>
#include <QHash>
#include <QPageLayout>
#include <QPdfWriter>

#include <algorithm>

namespace {

// Margins of every sheet, in millimetres; what a printer cannot reach it takes from them.
constexpr qreal kMargin = 12;

// The image of every key, the first line of a key winning, as the phone encoder looks keys up.
QHash<QString, QString> ImagesByKey(const TTextLines& table) {
    QHash<QString, QString> images;
    for (const QString& line : table.Lines()) {
        const TSplit split = SplitTrimmed(line, u'\t');
        if (!images.contains(split.Head)) images.insert(split.Head, split.Tail);
    }
    return images;
}

// A hundred numbers from `first` as a grid of ten by ten under the heading.
void DrawHundred(TSheetPainter& sheet, const QHash<QString, QString>& images, int first, int width,
                 const QString& title, const QString& right) {
    const qreal top = sheet.Heading(title, right);
    const qreal cellW = sheet.Width() / 10, cellH = (sheet.Height() - top) / 10;
    const QFont numberFont = sheet.Font(width == 2 ? 12 : 11, true);
    const qreal numberH = sheet.TextHeight(u"0"_qs, numberFont, cellW);
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 10; ++column) {
            const QString key = QStringLiteral("%1").arg(first + row * 10 + column, width, 10, QChar(u'0'));
            const QRectF cell(column * cellW, top + row * cellH, cellW, cellH);
            sheet.Frame(cell);
            sheet.Text(cell.topLeft() + QPointF(1.2, 0.8), key, numberFont);
            const QRectF imageBox(cell.left() + 1, cell.top() + 1.3 + numberH, cell.width() - 2,
                                  cell.height() - numberH - 2);
            sheet.FittedImage(imageBox, images.value(key), 12, 6);
        }
}

// The rows of the digit sheets: consecutive groups, at most `rowLength` digits a row.
QList<QStringList> DigitRows(const QStringList& groups, int rowLength) {
    QList<QStringList> rows;
    int length = rowLength;
    for (const QString& group : groups) {
        if (length + group.size() > rowLength) {
            rows.append(QStringList());
            length = 0;
        }
        rows.last().append(group);
        length += int(group.size());
    }
    return rows;
}

int DigitCount(const QStringList& groups) {
    int count = 0;
    for (const QString& group : groups)
        count += int(group.size());
    return count;
}

// "1 цифра", "3 даты", "20 дат": the count with the noun form that goes with it.
QString CountText(int count, const char* one, const char* few, const char* many) {
    const int last = count % 10, lastTwo = count % 100;
    const char* word = last == 1 && lastTwo != 11                                 ? one
                       : last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14) ? few
                                                                                  : many;
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromUtf8(word));
}

// One of the two digit sheets: the digits, or (recall) an empty box for each.
void DrawDigitPages(TSheetPainter& sheet, const QList<QStringList>& rows, int rowLength, const QString& title,
                    bool recall) {
    constexpr qreal kLabel = 9, kGap = 0.45;
    qsizetype gaps = 0;
    for (const QStringList& row : rows)
        gaps = std::max(gaps, row.size() - 1);
    const qreal cell = std::min<qreal>(5.5, (sheet.Width() - kLabel) / (rowLength + kGap * qreal(gaps)));
    const qreal pitch = cell * 2;
    const QFont digitFont = sheet.Font(std::min<qreal>(12, cell * 2.8));
    const QFont labelFont = sheet.Font(8);
    int page = 0;
    qreal y = 0, top = 0;
    for (int r = 0; r < rows.size(); ++r) {
        if (r == 0 || y + pitch > sheet.Height()) {
            if (r > 0) sheet.NewPage();
            top = sheet.Heading(title, QStringLiteral("стр. %1").arg(++page));
            y = top + 1;
        }
        sheet.Text(QPointF(0, y + cell * 0.35), QString::number(r + 1), labelFont, Qt::gray);
        qreal x = kLabel;
        for (const QString& group : rows[r]) {
            for (const QChar digit : group) {
                const QRectF box(x, y, cell, cell * 1.35);
                if (recall) {
                    sheet.Frame(box, 0.2, Qt::darkGray);
                } else {
                    sheet.Painter().setFont(digitFont);
                    sheet.Painter().setPen(Qt::black);
                    sheet.Painter().drawText(sheet.Mm(box), Qt::AlignCenter, QString(digit));
                }
                x += cell;
            }
            x += cell * kGap;
        }
        y += pitch;
    }
}

// One of the two dates sheets: a numbered line for each of the dates in `order`, its year and event, or
// (recall) an empty line for the year before the event. A long event wraps under itself.
void DrawDatePages(TSheetPainter& sheet, const QList<int>& years, const QStringList& events,
                   const QList<int>& order, const QString& title, bool recall) {
    constexpr qreal kNumber = 9, kYear = 24, kPitch = 8;
    const qreal eventWidth = sheet.Width() - kNumber - kYear;
    const QFont numberFont = sheet.Font(8), yearFont = sheet.Font(12, true), eventFont = sheet.Font(12);
    const qreal lineHeight = sheet.TextHeight(u"0"_qs, eventFont, eventWidth);
    const qreal lead = (kPitch - lineHeight) / 2;
    int page = 0;
    qreal y = 0;
    for (int i = 0; i < order.size(); ++i) {
        const QString& event = events[order[i]];
        const qreal height = std::max(kPitch, sheet.TextHeight(event, eventFont, eventWidth) + 2 * lead);
        if (i == 0 || y + height > sheet.Height()) {
            if (i > 0) sheet.NewPage();
            y = sheet.Heading(title, QStringLiteral("стр. %1").arg(++page));
        }
        // The smaller number stands on the line of the event.
        sheet.Text(QPointF(0, y + lead + 1.3), QString::number(i + 1), numberFont, Qt::gray);
        if (recall)
            sheet.Line(QPointF(kNumber, y + lead + lineHeight),
                       QPointF(kNumber + kYear - 5, y + lead + lineHeight), 0.2, Qt::darkGray);
        else
            sheet.Text(QPointF(kNumber, y + lead), QString::number(years[order[i]]) + u" —"_qs, yearFont);
        sheet.WrappedText(QRectF(kNumber + kYear, y + lead, eventWidth, height - lead), event, eventFont,
                          false);
        y += height;
    }
}

} // namespace

void SetUpSheetPage(QPagedPaintDevice& device) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMargin, kMargin, kMargin, kMargin), QPageLayout::Millimeter));
}

void DrawTable99(QPagedPaintDevice& device, const TTextLines& table) {
    TSheetPainter sheet(device);
    DrawHundred(sheet, ImagesByKey(table), 0, 2, QStringLiteral("Цифры и образы 00-99"), QString());
}

void DrawTable999(QPagedPaintDevice& device, const TTextLines& table) {
    TSheetPainter sheet(device);
    const QHash<QString, QString> images = ImagesByKey(table);
    for (int hundred = 0; hundred < 10; ++hundred) {
        if (hundred > 0) sheet.NewPage();
        DrawHundred(sheet, images, hundred * 100, 3,
                    QStringLiteral("Цифры и образы %1-%2")
                        .arg(hundred * 100, 3, 10, QChar(u'0'))
                        .arg(hundred * 100 + 99, 3, 10, QChar(u'0')),
                    QStringLiteral("стр. %1 из 10").arg(hundred + 1));
    }
}

void DrawPhoneList(QPagedPaintDevice& device, const QString& listName, const TTextLines& list,
                   const TTextLines& images99, const TTextLines& images999, const TSheetProgress& progress) {
    TSheetPainter sheet(device);
    const QString title = QStringLiteral("Список «%1»").arg(listName);
    const qreal w = sheet.Width();
    const QList<qreal> widths = {w * 0.2, w * 0.24, w * 0.2, w * 0.36};
    const QStringList captions = {QStringLiteral("Локи"), QStringLiteral("Абонент"), QStringLiteral("Номер"),
                                  QStringLiteral("Образы номера")};
    const QFont font = sheet.Font(10), bold = sheet.Font(10, true);
    constexpr qreal kPad = 1;
    int page = 0;
    qreal y = sheet.Height();
    const auto row = [&](const QStringList& cells, const QFont& rowFont, bool header) {
        qreal height = 0;
        for (int c = 0; c < cells.size(); ++c)
            height = std::max(height, sheet.TextHeight(cells[c], rowFont, widths[c] - 2 * kPad));
        height += 2 * kPad;
        if (!header && y + height > sheet.Height()) return false;
        qreal x = 0;
        for (int c = 0; c < cells.size(); ++c) {
            sheet.WrappedText(QRectF(x + kPad, y + kPad, widths[c] - 2 * kPad, height - 2 * kPad), cells[c],
                              rowFont, c == 3 && !header);
            x += widths[c];
        }
        y += height;
        sheet.Line(QPointF(0, y), QPointF(w, y), header ? 0.3 : 0.15, header ? Qt::black : Qt::gray);
        return true;
    };
    const auto startPage = [&] {
        if (page > 0) sheet.NewPage();
        y = sheet.Heading(title, QStringLiteral("стр. %1").arg(++page));
        row(captions, bold, true);
    };
    startPage();
    if (list.Count() == 0) sheet.Text(QPointF(0, y + 2), QStringLiteral("Список пуст."), font);
    const QStringList& lines = list.Lines();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (progress && !progress(i, lines.size())) return;
        const TPhoneRecord record = ReadRecord(lines[i]);
        const QStringList cells = {TrimCtl(record.Loci), TrimCtl(record.Subscriber), TrimCtl(record.Number),
                                   TrimCtl(PhoneToImages(record.Number, images99, images999).Text)};
        if (row(cells, font, false)) continue;
        startPage();
        // A record taller than a whole page is cut at its foot rather than lost.
        if (!row(cells, font, false)) row(cells, font, true);
    }
}

QString PracticeDigits(int count, TRandom& random, int radix) {
    QString digits;
    digits.reserve(count);
    for (int i = 0; i < count; ++i)
        digits += QChar(u'0' + random.Next(radix));
    return digits;
}

void DrawDigitSheets(QPagedPaintDevice& device, const QStringList& groups, int rowLength) {
    TSheetPainter sheet(device);
    const QList<QStringList> rows = DigitRows(groups, rowLength);
    const int count = DigitCount(groups);
    const QString amount = CountText(count, "цифра", "цифры", "цифр");
    DrawDigitPages(sheet, rows, rowLength, QStringLiteral("Запоминание: ") + amount, false);
    sheet.NewPage();
    DrawDigitPages(sheet, rows, rowLength, QStringLiteral("Воспроизведение: ") + amount, true);
}

void DrawDateSheets(QPagedPaintDevice& device, const QList<int>& years, const QStringList& events,
                    const QList<int>& order) {
    TSheetPainter sheet(device);
    const QString amount = CountText(int(years.size()), "дата", "даты", "дат");
    QList<int> shown;
    for (int i = 0; i < years.size(); ++i)
        shown << i;
    DrawDatePages(sheet, years, events, shown, QStringLiteral("Запоминание: ") + amount, false);
    sheet.NewPage();
    DrawDatePages(sheet, years, events, order, QStringLiteral("Воспроизведение: ") + amount, true);
}

QByteArray SheetPdf(const QString& title, const std::function<void(QPagedPaintDevice&)>& draw) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Velmo"));
        writer.setResolution(600);
        SetUpSheetPage(writer);
        draw(writer);
    }
    return buffer.data();
}
