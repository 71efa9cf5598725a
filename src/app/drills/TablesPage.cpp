#include "TablesPage.h"

#include "AnsiText.h"
#include "ErrorBox.h"
#include "FileSys.h"
#include "Filler.h"
#include "ImageDrill.h"
#include "ImageTables.h"
#include "Kit.h"
#include "MainState.h"
#include "OutsideChange.h"
#include "OutsideWatch.h"
#include "PageBook.h"
#include "PageKit.h"
#include "Strgrids.h"
#include "SuggestPanel.h"
#include "UnitMess.h"
#include "ZulLabel.h"

#include <QAbstractItemDelegate>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QToolButton>

#include <utility>

namespace {

const TColor kGridKeyFill = RGBToColor(210, 210, 210);
const TColor kGridImageFill = RGBToColor(230, 230, 210);

} // namespace

TTablesPage::TTablesPage(QWidget& page, TMainState& state, TImageTables& tables, IPageBook& book,
                         QObject* parent)
    : QObject(parent), FPage(page), FState(state), FTables(tables), FBook(book) {
    page.installEventFilter(this);
}

void TTablesPage::Build() {
    FBuilt = true;
    QWidget* page = &FPage;
    LabelEdit = MakeHeading(page, "LabelEdit", EditorCaption(FState.FTwoDigit),
                            PixelFont("Courier New", 21, true), FromQColor(InfoBkColor()), QPoint(6, 8));

    GridAnswer = new TStrGrid(page);
    GridAnswer->setObjectName("GridAnswer");
    GridAnswer->setGeometry(8, 44, 293, 194);
    GridAnswer->setFrameShape(QFrame::NoFrame);
    GridAnswer->setFont(PixelFont("Courier New", 16));
    GridAnswer->SetColCount(2);
    GridAnswer->SetColWidth(0, 35);
    GridAnswer->SetColWidth(1, 239);
    GridAnswer->SetDefaultRowHeight(23);
    GridAnswer->setShowGrid(true);
    // Tab leaves the grid for the next control; the arrow keys move between cells.
    GridAnswer->setTabKeyNavigation(false);
    GridAnswer->setAccessibleName(QStringLiteral("Таблица образов"));
    // A cell takes what the file of the table on the page can hold.
    GridAnswer->SetEditValidator(
        new TFileTextValidator(GridAnswer, false, [this] { return FTables.FImages->Coding().Encoding; }));
    GridAnswer->SetOnDrawCell(
        [this](QPainter& painter, int col, int row, const QRect& rect, TGridDrawState state) {
            GridAnswerDrawCell(painter, col, row, rect, state);
        });

    Btn99save = MakeFlatButton(page, "Btn99save", QStringLiteral("Записать"), ":/glyphs/floppy.svg",
                               QRect(304, 216, 93, 22));
    Btn99save->setFont(PixelFont("Courier New", 13));
    connect(Btn99save, &QToolButton::clicked, this, Guarded([this](bool) { Btn99saveClick(); }));
    new TSuggestPanel(page, GridAnswer, [this] { return FState.FTwoDigit; });

    // Another program wrote the table's file while it is open here: the learner sees it before saving.
    LabelFileChanged =
        MakeLabel(page, "LabelFileChanged", QStringLiteral("Файл изменён другой программой"),
                  PixelFont("Courier New", 12, true), ToQColor(clRed), QRect(304, 148, 93, 64));
    LabelFileChanged->setWordWrap(true);
    LabelFileChanged->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    LabelFileChanged->hide();
    // The encoding the table will be written in, the one its file was read in.
    LabelEncoding = MakeLabel(page, "LabelEncoding", QString(), PixelFont("Courier New", 12),
                              ToQColor(clNavy), QRect(304, 100, 93, 30));
    LabelEncoding->setWordWrap(true);
    LabelEncoding->setToolTip(QStringLiteral("Таблица записывается в той кодировке, в которой прочитан её "
                                             "файл; новый файл — в Windows-1251."));
    FWatch = new TOutsideWatch(this);
    for (const bool twoDigit : {true, false})
        FWatch->Watch(JoinPath(FTables.Folder(), ImageTableFile(twoDigit)));
    connect(FWatch, &TOutsideWatch::Changed, this, Guarded([this](const QString&) { ShowTableFileState(); }));
}

void TTablesPage::ShowTableFileState() {
    if (!LabelFileChanged) return;
    const TTextLines& table = *FTables.FImages;
    const TTextCoding coding = table.Coding();
    LabelEncoding->setText(QStringLiteral("Кодировка: ") + EncodingName(coding.Encoding) +
                           (coding.Bom ? QStringLiteral(" с BOM") : QString()));
    LabelFileChanged->setVisible(!table.StampPath().isEmpty() &&
                                 CheckStamp(table.StampPath(), table.Stamp()) != TFileCheck::Unchanged);
}

bool TTablesPage::SaveTable(TTextLines& table) {
    const QString file = ImageTableFile(FState.FTwoDigit);
    try {
        SaveImageTableFile(table, FTables.Folder(), FState.FTwoDigit, TTextLines::TOverwrite::IfUnchanged);
    } catch (const TFileChanged& changed) {
        // Another program wrote or deleted the file since it was read: whose version stays is the
        // learner's to say, and "no" writes nothing.
        const bool gone = changed.What() == TFileCheck::Gone;
        if (!AskWriteOver(QStringLiteral("Файл «%1»").arg(file), gone)) {
            if (!gone) {
                FormAlarm->Ask(
                    QStringLiteral("Загрузить «%1» заново? Изменения в таблице будут потеряны.").arg(file));
                if (FormAlarm->FConfirmed) LoadImageTable();
            }
            ShowTableFileState();
            return false;
        }
        SaveImageTableFile(table, FTables.Folder(), FState.FTwoDigit, TTextLines::TOverwrite::Always);
    }
    ShowTableFileState();
    return true;
}

void TTablesPage::LoadImageTable(bool fillGrid) {
    if (fillGrid) FBook.BuildPages();
    FPendingRows.reset();
    // Until the editor's page is built there is no grid to clear; the page starts out blank, with the
    // caption of the table size in force.
    if (FBuilt) {
        GridAnswer->ClearRows(0, GridAnswer->RowCount());
        LabelEdit->SetCaption(EditorCaption(FState.FTwoDigit));
    }
    FTables.Use(FState.FTwoDigit);
    FTables.Load(FState.FTwoDigit);
    ShowTableFileState();
    if (fillGrid)
        FillGridAnswer(FTables.FImages->Lines());
    else
        FPendingRows = FTables.FImages->Lines(); // shared, not copied
}

void TTablesPage::FillGridAnswer(const QStringList& lines) {
    const int count = int(lines.size());
    GridAnswer->SetRowCount(qMax(1, count));
    for (int i = 0; i < count; ++i)
        GridAnswer->SetRowText(lines[i] + u'\t', i);
}

void TTablesPage::iEdit999Click(bool twoDigit) {
    FState.FTwoDigit = twoDigit;
    LoadImageTable();
    FBook.ShowPage(QStringLiteral("Edit99"));
    // The keyboard starts in the table, as the drills start in their answer box.
    GridAnswer->setFocus();
}

bool TTablesPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &FPage && event->type() == QEvent::Show && FPendingRows)
        Guarded([this] { FillGridAnswer(*std::exchange(FPendingRows, std::nullopt)); })();
    return QObject::eventFilter(watched, event);
}

bool TTablesPage::TakeChangedTable() {
    // The drill asks from the file as it is now, as it would after being opened again from the menu.
    const TTextLines& table = *FTables.FImages;
    if (table.StampPath().isEmpty() || CheckStamp(table.StampPath(), table.Stamp()) == TFileCheck::Unchanged)
        return false;
    LoadImageTable();
    return true;
}

void TTablesPage::Btn99saveClick() {
    // A cell still being edited counts, as it would once the learner left the cell: the button takes
    // no focus, so nothing else would close the editor first.
    if (auto* editor = GridAnswer->findChild<QLineEdit*>(); editor && editor->isVisible()) {
        emit GridAnswer->itemDelegate()->commitData(editor);
        emit GridAnswer->itemDelegate()->closeEditor(editor);
    }
    TTextLines& table = *FTables.FImages;
    table.Clear();
    for (int row = 0; row < GridAnswer->RowCount(); ++row)
        table.Append(GridAnswer->GetRowText(row));
    SaveTable(table);
}

void TTablesPage::GridAnswerDrawCell(QPainter& painter, int column, int row, const QRect& rect,
                                     const TGridDrawState& state) {
    const QString text = GridAnswer->Cells(column, row);
    QColor fontColor = ToQColor(column == 0 ? clBlack : clNavy);
    QColor fill = ToQColor(column == 0 ? kGridKeyFill : kGridImageFill);
    QFont font = GridAnswer->font();
    int shift = 0;
    if (state.Focused || state.Selected) {
        fill = ToQColor(clYellow);
        fontColor = Qt::black;
        font.setBold(true);
        shift = 1;
    } else {
        font.setBold(false);
    }
    painter.fillRect(rect, fill);
    // A selected cell of a range keeps its dotted frame; on the focused cell the grid's own frame cancels
    // the handler's, so it shows none.
    if (state.Selected && !state.Focused) {
        QPen pen(Qt::black, 1, Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int baseline = rect.top() + 2 + metrics.ascent();
    // A cell holds a table line of any length; what lies past the cell's right edge is never seen, and
    // drawing a megabyte of it froze every repaint.
    if (column == 0) {
        qsizetype seen = 0;
        for (int x = rect.left() + 1 + shift; seen < text.size() && x <= rect.right(); ++seen)
            x += metrics.horizontalAdvance(text[seen]);
        painter.setPen(fontColor);
        painter.drawText(rect.left() + 1 + shift, baseline, text.left(seen + 1));
        return;
    }
    int x = rect.left() + 7 + shift;
    // Letter by letter as the reader sees letters: an emoji (two UTF-16 units) or a letter with its accent
    // is one glyph; cut in halves it would be drawn as two unknown characters.
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = 0, end = letters.toNextBoundary(); end > at;
         at = end, end = letters.toNextBoundary()) {
        if (x > rect.right()) break;
        const QString c = text.mid(at, end - at);
        painter.setPen(IsCyrUpper(c.front()) ? ToQColor(clRed) : ToQColor(clNavy));
        painter.drawText(x, baseline, c);
        x += metrics.horizontalAdvance(c) + 1;
    }
}
