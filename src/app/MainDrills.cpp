// Pages "Simple" (letter–digit drill), "Edit99" (image-table editor) and "Test99" (number–image drill).
#include "AnsiText.h"
#include "ErrorBox.h"
#include "FileSys.h"
#include "Filler.h"
#include "ImageDrill.h"
#include "IntervalEdit.h"
#include "Kit.h"
#include "OutsideWatch.h"
#include "PageKit.h"
#include "PracticeBar.h"
#include "Strgrids.h"
#include "SuggestPanel.h"
#include "UnitMain.h"
#include "UnitMess.h"
#include "ZulLabel.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <utility>

namespace {

const TColor kGridKeyFill = RGBToColor(210, 210, 210);
const TColor kGridImageFill = RGBToColor(230, 230, 210);

// Both drills answer into the same kind of box: capitals as typed, no border. An image answer may hold
// whatever the table's file does.
QLineEdit* MakeAnswerEdit(QWidget* page, const char* name, const QRect& geometry,
                          std::function<TTextEncoding()> encoding = {}) {
    QLineEdit* edit = MakeEdit(page, name, PixelFont("Courier New", 19), geometry);
    ForceUpperCase(edit, std::move(encoding));
    return edit;
}

QLabel* MakeGreenLabel(QWidget* page, const char* name, const QString& caption, QPoint at) {
    // Drawn without a background of its own, so the rounded frame it sits on shows whole.
    return MakeAutoLabel(page, name, caption, PixelFont("Courier New", 16, true), WindowTextColor(), at);
}

} // namespace

// ---------------------------------------------------------------- page "Simple"

void TFormMain::BuildSimplePage(QWidget* page) {
    const TColor infoBk = FromQColor(InfoBkColor());
    ZulLabel2 = MakeZulLabel(page, "ZulLabel2", QStringLiteral("Кодирование букв и цифр"),
                             PixelFont("Courier New", 21, true), infoBk, QPoint(52, 8));
    Shape1 = new TShape(page, "Shape1", TShape::stRoundRect, clMoneyGreen, QRect(8, 72, 389, 105));
    Label2 = MakeGreenLabel(page, "Label2", QStringLiteral("Вопрос"), QPoint(12, 89));
    Label3 = MakeGreenLabel(page, "Label3", QStringLiteral("Ответ"), QPoint(12, 123));
    LabelIn =
        MakeZulLabel(page, "LabelIn", QString(), PixelFont("Courier New", 32), clYellow, QPoint(92, 81));
    EditOut = MakeAnswerEdit(page, "EditOut", QRect(92, 119, 285, 26));
    EditOut->setAccessibleName(QStringLiteral("Ответ"));
    CBAnswer = MakeCheckBox(page, "CBAnswer", QStringLiteral("Подсказка"), PixelFont("Courier New", 13),
                            QRect(92, 155, 97, 17), clMoneyGreen);
    LabelAnsw = MakeLabel(page, "LabelAnsw", CodeHintText(), PixelFont("Courier New", 13, true),
                          ToQColor(clRed), QRect(6, 220, 392, 16));
    LabelAnsw->hide();

    connect(EditOut, &QLineEdit::textChanged, this, Guarded([this](const QString&) { EditOutChange(); }));
    connect(CBAnswer, &QCheckBox::toggled, this, Guarded([this](bool) { CBAnswerClick(); }));
    page->installEventFilter(this);
}

void TFormMain::SetDrillObserver(IDrillObserver* observer) {
    FDrillFan.Other = observer;
}

void TFormMain::iImageClick(QAction* sender) {
    if (sender != iSimple) return;
    ShowPage("Simple");
    NextCodeQuestion();
}

void TFormMain::NextCodeQuestion() {
    EditOut->clear();
    LabelIn->SetCaption(MakeCodeQuestion());
    EditOut->setFocus();
}

QString TFormMain::MakeCodeQuestion() {
    if (!FPracticeSimple || !FPracticeSimple->Next()) FCodeDrill.Next();
    FAskLetters = FCodeDrill.AskLetters();
    return FCodeDrill.Question().Text;
}

void TFormMain::EditOutChange() {
    if (FCodeDrill.Check(EditOut->text()) != TOutcome::Right) return;
    if (FPracticeSimple) FPracticeSimple->Right();
    LabelIn->SetCaption(MakeCodeQuestion());
    EditOut->clear();
}

void TFormMain::CBAnswerClick() {
    LabelAnsw->setVisible(CBAnswer->isChecked());
    FCodeDrill.SetHintVisible(CBAnswer->isChecked());
}

// ---------------------------------------------------------------- page "Edit99"

void TFormMain::BuildEdit99Page(QWidget* page) {
    LabelEdit = MakeZulLabel(page, "LabelEdit", EditorCaption(FTwoDigit), PixelFont("Courier New", 21, true),
                             FromQColor(InfoBkColor()), QPoint(6, 8));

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
    new TSuggestPanel(page, GridAnswer, [this] { return FTwoDigit; });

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

void TFormMain::ShowTableFileState() {
    if (!LabelFileChanged) return;
    const TTextLines& table = *FTables.FImages;
    const TTextCoding coding = table.Coding();
    LabelEncoding->setText(QStringLiteral("Кодировка: ") + EncodingName(coding.Encoding) +
                           (coding.Bom ? QStringLiteral(" с BOM") : QString()));
    LabelFileChanged->setVisible(!table.StampPath().isEmpty() &&
                                 CheckStamp(table.StampPath(), table.Stamp()) != TFileCheck::Unchanged);
}

bool TFormMain::SaveTable(TTextLines& table) {
    const QString file = ImageTableFile(FTwoDigit);
    try {
        SaveImageTableFile(table, FTables.Folder(), FTwoDigit, TTextLines::TOverwrite::IfUnchanged);
    } catch (const TFileChanged& changed) {
        // Another program wrote or deleted the file since it was read: whose version stays is the
        // learner's to say, and "no" writes nothing.
        const bool gone = changed.What() == TFileCheck::Gone;
        FormAlarm->Ask(
            gone ? QStringLiteral("Файл «%1» удалён другой программой. Записать его заново?").arg(file)
                 : QStringLiteral("Файл «%1» изменён другой программой. Записать поверх?").arg(file));
        if (!FormAlarm->FConfirmed) {
            if (!gone) {
                FormAlarm->Ask(
                    QStringLiteral("Загрузить «%1» заново? Изменения в таблице будут потеряны.").arg(file));
                if (FormAlarm->FConfirmed) LoadImageTable();
            }
            ShowTableFileState();
            return false;
        }
        SaveImageTableFile(table, FTables.Folder(), FTwoDigit, TTextLines::TOverwrite::Always);
    }
    ShowTableFileState();
    return true;
}

void TFormMain::LoadImageTable(bool fillGrid) {
    if (fillGrid) BuildPages();
    FPendingRows.reset();
    // Until the editor's page is built there is no grid to clear; the page starts out blank, with the
    // caption of the table size in force.
    if (FPagesBuilt) {
        GridAnswer->ClearRows(0, GridAnswer->RowCount());
        LabelEdit->SetCaption(EditorCaption(FTwoDigit));
    }
    FTables.Use(FTwoDigit);
    FTables.Load(FTwoDigit);
    ShowTableFileState();
    if (fillGrid)
        FillGridAnswer(FTables.FImages->Lines());
    else
        FPendingRows = FTables.FImages->Lines(); // shared, not copied
}

void TFormMain::FillGridAnswer(const QStringList& lines) {
    const int count = int(lines.size());
    GridAnswer->SetRowCount(qMax(1, count));
    for (int i = 0; i < count; ++i)
        GridAnswer->SetRowText(lines[i] + u'\t', i);
}

void TFormMain::iEdit999Click(QAction* sender) {
    FTwoDigit = sender == iEdit99;
    LoadImageTable();
    ShowPage("Edit99");
}

void TFormMain::Btn99saveClick() {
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

void TFormMain::GridAnswerDrawCell(QPainter& painter, int column, int row, const QRect& rect,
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

// ---------------------------------------------------------------- page "Test99"

void TFormMain::BuildTest99Page(QWidget* page) {
    LabelTest = MakeZulLabel(page, "LabelTest", DrillCaption(false), PixelFont("Courier New", 21, true),
                             FromQColor(InfoBkColor()), QPoint(66, 8));
    Shape2 = new TShape(page, "Shape2", TShape::stRoundRect, clMoneyGreen, QRect(8, 51, 389, 147));
    Label1 = MakeGreenLabel(page, "Label1", QStringLiteral("Вопрос"), QPoint(12, 66));
    Label4 = MakeGreenLabel(page, "Label4", QStringLiteral("Ответ"), QPoint(12, 100));
    Label5 = MakeGreenLabel(page, "Label5", QStringLiteral("Интервал"), QPoint(12, 133));
    LabelQuest99 =
        MakeZulLabel(page, "LabelQuest99", QString(), PixelFont("Courier New", 24), clYellow, QPoint(96, 58));
    EditAnswer99 = MakeAnswerEdit(page, "EditAnswer99", QRect(96, 96, 285, 26),
                                  [this] { return FTables.FImages->Coding().Encoding; });
    EditAnswer99->setAccessibleName(QStringLiteral("Ответ"));
    EditInterval = MakeEdit(page, "EditInterval", PixelFont("Courier New", 16), QRect(96, 129, 139, 26));
    EditInterval->setValidator(nullptr);
    EditInterval->setAccessibleName(QStringLiteral("Интервал"));
    BtnReload99 = MakeFlatButton(page, "BtnReload99", QStringLiteral("Перезапустить"), ":/glyphs/reload.svg",
                                 QRect(244, 131, 137, 22));
    BtnReload99->setFont(PixelFont("Courier New", 13));
    CBNumber = MakeCheckBox(page, "CBNumber", QStringLiteral("только цифры"), PixelFont("Courier New", 13),
                            QRect(96, 159, 121, 17), clMoneyGreen);
    Label6 = MakeAutoLabel(page, "Label6", QStringLiteral("F1 - подсказка   F2 - ответ"),
                           PixelFont("Courier New", 12), ToQColor(clNavy), QPoint(96, 179), clMoneyGreen);
    LabelAnswer99 = MakeAutoLabel(page, "LabelAnswer99", QString(), PixelFont("Courier New", 16, true),
                                  ToQColor(clRed), QPoint(16, 224));
    LabelAnswer99->hide();

    connect(EditAnswer99, &QLineEdit::textChanged, this,
            Guarded([this](const QString&) { EditAnswer99Change(); }));
    connect(BtnReload99, &QToolButton::clicked, this, Guarded([this](bool) { BtnReload99Click(); }));
    for (QWidget* w : {static_cast<QWidget*>(EditAnswer99), static_cast<QWidget*>(EditInterval),
                       static_cast<QWidget*>(CBNumber)})
        w->installEventFilter(this);
    page->installEventFilter(this);
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
    // The first frame is being painted: the other pages are built as soon as it is on the screen.
    if (event->type() == QEvent::Paint && watched == Filler1) {
        Filler1->removeEventFilter(this);
        QTimer::singleShot(0, this, Guarded([this] { BuildPages(); }));
    }
    if (event->type() == QEvent::KeyRelease &&
        (watched == EditAnswer99 || watched == EditInterval || watched == CBNumber)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        Guarded([this, key] { EditIntervalKeyUp(key); })();
    }
    // Leaving a drill page, for another page or by closing the window, ends the question it was asking.
    // A minimised window hides its pages too, but the learner has not moved on.
    if (event->type() == QEvent::Hide && !event->spontaneous()) {
        if (watched == Page("Simple"))
            Guarded([this] {
                if (FPracticeSimple) FPracticeSimple->Stop();
                FCodeDrill.Leave();
            })();
        if (watched == Page("Test99"))
            Guarded([this] {
                if (FPractice99) FPractice99->Stop();
                FImageDrill.Leave();
            })();
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFormMain::i99Click(QAction* sender) {
    ShowPage("Test99");
    FTwoDigit = sender == i99;
    LabelTest->SetCaption(DrillCaption(FTwoDigit));
    SetUpIntervalEdit(EditInterval, FTwoDigit);
    LoadImageTable();
    FImageDrill.UseTable(*FTables.FImages, FTwoDigit);
    NextImageQuestion();
}

void TFormMain::TakeChangedTable() {
    // The drill asks from the file as it is now, as it would after being opened again from the menu.
    const TTextLines& table = *FTables.FImages;
    if (table.StampPath().isEmpty() || CheckStamp(table.StampPath(), table.Stamp()) == TFileCheck::Unchanged)
        return;
    LoadImageTable();
    FImageDrill.UseTable(*FTables.FImages, FTwoDigit);
}

void TFormMain::NextImageQuestion() {
    EditAnswer99->clear();
    LabelQuest99->SetCaption(MakeImageQuestion());
    EditAnswer99->setFocus();
}

QString TFormMain::MakeImageQuestion() {
    LabelAnswer99->hide();
    TakeChangedTable();
    if (!FPractice99 || !FPractice99->Next())
        FImageDrill.Next(IntervalOf(EditInterval, FTwoDigit), CBNumber->isChecked(), FShowCase);
    FAskLetters = FImageDrill.AskLetters();
    LabelAnswer99->setText(FImageDrill.Question().Answer);
    LabelAnswer99->adjustSize();
    return FImageDrill.Question().Text;
}

void TFormMain::EditAnswer99Change() {
    if (FImageDrill.Check(EditAnswer99->text()) != TOutcome::Right) return;
    if (FPractice99) FPractice99->Right();
    LabelQuest99->SetCaption(MakeImageQuestion());
    EditAnswer99->clear();
}

void TFormMain::BtnReload99Click() {
    NextImageQuestion();
}

void TFormMain::EditIntervalKeyUp(int key) {
    // F1 changes only the questions to come; the session counts those it shows in the table's case as
    // hinted, so the question on screen is not marked.
    if (key == Qt::Key_F1) FShowCase = !FShowCase;
    if (key == Qt::Key_F2) {
        LabelAnswer99->show();
        FImageDrill.ShowAnswer();
    }
}
