// Pages "phone" (phone lists), "phonenew" (record editing) and "phoneview" (record viewing).
#include "PhonePages.h"

#include "AppColors.h"
#include "ErrorBox.h"
#include "FileSys.h"
#include "ImageDrill.h"
#include "ImageTables.h"
#include "JpegImage.h"
#include "Kit.h"
#include "ListCombo.h"
#include "ListFiles.h"
#include "LocusCompleter.h"
#include "OutsideChange.h"
#include "OutsideWatch.h"
#include "PageBook.h"
#include "PageKit.h"
#include "PhoneCode.h"
#include "PhoneRecord.h"
#include "UnitLst.h"
#include "UnitMess.h"
#include "ZulLabel.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

#include <limits>
#include <utility>

namespace {

// Shown by BtnLstEditClick and BtnPhoneNewClick, which both stop before touching FPhone while the
// box has no chosen row.
const QString kNoList = QStringLiteral("Необходимо указать список!");

// The button shows a glyph and no caption, so the hint serves twice: as the tooltip and as the
// name a screen reader speaks.
QToolButton* MakeSmallButton(QWidget* page, const char* name, const QString& glyph, const QString& hint,
                             const QRect& geometry) {
    QToolButton* button = MakeFlatButton(page, name, QString(), glyph, geometry);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    return button;
}

// The caption is visible on these buttons, so unlike the glyph-only ones they get no tooltip and
// no separate accessible name.
QToolButton* MakeRecordButton(QWidget* page, const char* name, const QString& caption, const QString& glyph,
                              const QRect& geometry) {
    QToolButton* button = MakeFlatButton(page, name, caption, glyph, geometry);
    button->setFont(PixelFont("Arial", 12));
    return button;
}

QToolButton* MakePictureButton(QWidget* page, const char* name, const QString& picture, const QString& hint,
                               const QRect& geometry) {
    QToolButton* button = MakeFlatButton(page, name, QString(), picture, geometry);
    // The picture is 10 pixels smaller than the button each way, which keeps it off the edges: a
    // 110 by 110 button gets a 100 by 100 icon.
    button->setIconSize(geometry.size() - QSize(10, 10));
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    return button;
}

// The counter and the arrows sit on a framed strip at the top of both record pages.
QLabel* MakeCounter(QWidget* page, const char* name, QPoint at) {
    // The width of 137 fits between the two arrows of either page: from x 128 the counter ends at
    // 265, just before the arrow at 268, and from x 227 it ends at 364, before the arrow at 367.
    QLabel* label = MakeLabel(page, name, QString(), PixelFont("Arial", 13), ToQColor(clRed),
                              QRect(at, QSize(137, 16)), kRecordField);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLineEdit* MakeRecordEdit(QWidget* page, const char* name, const QString& caption, int top) {
    QLineEdit* edit = MakeEdit(page, name, PixelFont("Arial", 13), QRect(96, top, 297, 22),
                               ToQColor(kRecordField), ToQColor(clNavy));
    // The caption beside the field is a separate label with no buddy link, so the field has to
    // carry its name itself.
    edit->setAccessibleName(caption);
    // A line edit keeps 32767 characters unless told otherwise: a longer field read from the file would be
    // cut short on screen and written back cut short by the next store.
    edit->setMaxLength(std::numeric_limits<int>::max());
    return edit;
}

// The labels that size themselves to a list name or a record field end at `right`: a long text is cut off
// there instead of running over a frame or through the captions of the buttons beside it. Their tooltips
// give the whole text.
void EndAt(QWidget* label, int right) {
    // The width is counted from where the label stands now, so the label must be at its final x
    // before this call. A label at x 108 that has to end at 389 gets at most 281 pixels.
    label->setMaximumWidth(right - label->x());
}
constexpr int kNameGap = 4;

// A field may be as long as the file makes it: the label shows one line cut off at its end, and the
// tooltip the whole field (a screenful at most), so that neither the drawing nor its cost grows with it.
void ShowField(QLabel* label, const QString& text) {
    // The text is cut to the maximum width, so EndAt must have run for this label first; with Qt's
    // default maximum practically nothing would be cut. adjustSize comes last because it measures
    // the text just set.
    label->setText(ElidedLine(text, label->font(), label->maximumWidth()));
    label->setToolTip(TipText(text));
    label->adjustSize();
}

// The code line wraps within its two lines, which never show more than a screenful would.
void ShowCodeLine(QLabel* label, const QString& text) {
    label->setText(TipText(text));
}

// The name is handed over whole, not shortened as in ShowField; the maximum width set by EndAt is
// what stops it.
void ShowListName(TZulLabel* label, const QString& name) {
    label->SetCaption(name);
    label->setToolTip(name);
}

} // namespace

// The lists live in the same folder as the image tables. FWorkDir has to be set before the pages
// are built, since the editing page passes it to the loci completer, and Panel2 and Panel3 are set
// by the builders before the event filter compares against them. The book and the tables are held
// by the caller and must outlive this object.
TPhonePages::TPhonePages(IPageBook& book, TImageTables& tables, QWidget* listsPage, QWidget* editPage,
                         QWidget* viewPage, QObject* parent)
    : QObject(parent), FBook(book), FTables(tables), FWorkDir(tables.Folder()) {
    BuildPhonePage(listsPage);
    BuildPhoneNewPage(editPage);
    BuildPhoneViewPage(viewPage);
    // The two pictures are decoded when a record page first comes up, not with the pages.
    for (QWidget* page : {editPage, viewPage})
        page->installEventFilter(this);
    FWatch = new TOutsideWatch(this);
    // The reported path is ignored: OpenCurrentList drops the old watch before it adds a new one,
    // so the signal concerns the list that is open.
    connect(FWatch, &TOutsideWatch::Changed, this, Guarded([this](const QString&) { ListFileChanged(); }));
}

// Brings the tables and the open list up to date with the disk before a handler shows a record or
// moves to another. Reload can change the records and their count, so callers read Count,
// FRecIndex and Get after this call and keep nothing from before it.
void TPhonePages::TakeChangedList() {
    FTables.ReloadChanged();
    if (!FPhone.IsLoaded()) return;
    // The list is read again on a Changed answer alone; with any other outcome the records in
    // memory stay as they are.
    if (CheckStamp(FPhone.FListPath, FPhone.FPhoneList.Stamp()) != TFileCheck::Changed) return;
    FPhone.Reload();
}

void TPhonePages::ListFileChanged() {
    // Only the view follows at once; on the editing page the learner may be typing, and the next store
    // or move takes the change in.
    if (FBook.ActivePage() != u"phoneview" || !FPhone.IsLoaded()) return;
    TakeChangedList();
    // The other program may have removed the last record. There is then nothing for Get to return,
    // so the lists page takes over.
    if (FPhone.FPhoneList.Count() == 0) {
        ShowPage("phone");
        return;
    }
    ShowRecordForView(FPhone.FRecIndex, FPhone.FPhoneList.Get(FPhone.FRecIndex));
}

// Listens for the Show event of the two record panels. The event is passed on to the base class in
// either case, so the panel still handles its own showing.
bool TPhonePages::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && (watched == Panel2 || watched == Panel3)) LoadRecordPictures();
    return QObject::eventFilter(watched, event);
}

void TPhonePages::ShowPage(const char* name) {
    FBook.ShowPage(QString::fromLatin1(name));
}

// ---------------------------------------------------------------- page "phone"

void TPhonePages::BuildPhonePage(QWidget* page) {
    Panel1 = page;
    PaintPage(page, kListsPanel);
    ZulLabel3 = MakeHeading(page, "ZulLabel3", QStringLiteral("Кодировщик телефонов"),
                            PixelFont("Arial", 27, true), clSilver, QPoint(36, 48));
    Label7 = MakeLabel(page, "Label7", QStringLiteral("Текущий список"), PixelFont("Arial", 13),
                       ToQColor(clSilver), QRect(146, 152, 98, 16));

    // The local variable keeps the TListCombo type, which the two handler setters below need. Each
    // row of the open list is 18 pixels high.
    auto* combo = new TListCombo(page, 18);
    CBLst = combo;
    CBLst->setObjectName("CBLst");
    CBLst->setGeometry(118, 174, 168, 24);
    CBLst->setFont(PixelFont("Arial", 16));
    CBLst->setToolTip(QStringLiteral("Выбор текущего списка"));
    // The caption above the box is what a screen reader calls it.
    Label7->setBuddy(CBLst);
    // TListCombo fills the closed box with the Button colour when no row is chosen, so taking the
    // panel's colour makes an empty box blend into the page.
    QPalette palette = CBLst->palette();
    palette.setColor(QPalette::Button, ToQColor(kListsPanel));
    palette.setColor(QPalette::Base, ToQColor(kListsPanel));
    CBLst->setPalette(palette);
    // The handler is not wrapped here because showPopup already runs it under Guarded.
    combo->SetOnDropDown([this] { CBLstDropDown(); });
    combo->SetOnDrawItem(
        [this](QPainter& painter, int index, const QRect& rect, TListCombo::TDrawState state) {
            CBLstDrawItem(painter, index, rect, state.Selected, state.Focused);
        });
    // The activated signal comes from the user's own pick, not from clear, addItems or
    // setCurrentIndex in the code. Refilling or resetting the box therefore opens no list, and
    // ShowList has to call OpenCurrentList itself.
    connect(CBLst, &QComboBox::activated, this, Guarded([this](int) { CBLstChange(); }));

    Shape6 = new TShape(page, "Shape6", TShape::stRectangle, kButtonsShape, QRect(118, 204, 168, 38));
    BtnLstAdd = MakeSmallButton(page, "BtnLstAdd", ":/glyphs/page.svg", QStringLiteral("Создать список"),
                                QRect(124, 212, 22, 22));
    BtnLstEdit = MakeSmallButton(page, "BtnLstEdit", ":/glyphs/pencil-page.svg",
                                 QStringLiteral("Изменить название списка"), QRect(208, 212, 23, 22));
    BtnLstLok = MakeSmallButton(page, "BtnLstLok", ":/glyphs/arrows-circle.svg",
                                QStringLiteral("Освободить все локи списка"), QRect(232, 212, 22, 22));
    BtnLstDel = MakeSmallButton(page, "BtnLstDel", ":/glyphs/basket.svg", QStringLiteral("Удалить список"),
                                QRect(256, 212, 22, 22));
    BtnPhoneList =
        MakePictureButton(page, "BtnPhoneList", ":/pictures/card-index.svg",
                          QStringLiteral("Открыть просмотр текущего списка"), QRect(4, 132, 110, 110));
    BtnPhoneNew =
        MakePictureButton(page, "BtnPhoneNew", ":/pictures/telephone.svg",
                          QStringLiteral("Открыть новую запись текущего списка"), QRect(290, 132, 110, 110));

    connect(BtnLstAdd, &QToolButton::clicked, this, Guarded([this](bool) { BtnLstAddClick(); }));
    // The three buttons share one handler, which tells them apart by the pointer captured here.
    for (QToolButton* b : {BtnLstEdit, BtnLstLok, BtnLstDel})
        connect(b, &QToolButton::clicked, this, Guarded([this, b](bool) { BtnLstEditClick(b); }));
    for (QToolButton* b : {BtnPhoneList, BtnPhoneNew})
        connect(b, &QToolButton::clicked, this, Guarded([this, b](bool) { BtnPhoneNewClick(b); }));
}

// Entry to the lists page: a record begun but not stored is dropped and the tables are read again
// before the page appears.
void TPhonePages::iPhoneCodeClick() {
    {
        // The inner block limits the wait cursor to the reloading; it is gone before the page is
        // shown.
        TWaitCursor wait;
        FPhone.DiscardPending();
        // A missing table keeps what was loaded before.
        FTables.ReloadPresent();
    }
    ShowPage("phone");
}

// Reads the folder again each time the list opens, so files added, renamed or removed since the
// last time show up correctly.
void TPhonePages::CBLstDropDown() {
    CBLst->clear();
    CBLst->addItems(ListListFiles(FWorkDir));
    // Adding items to an empty box makes Qt select the first one. Without this reset the box would
    // name a list that was never opened, and ListChosen would let the buttons act on it.
    CBLst->setCurrentIndex(-1);
}

void TPhonePages::CBLstChange() {
    if (ListChosen()) OpenCurrentList();
}

// Opens the list named in the box and moves the watch to it. The callers check ListChosen first,
// because the path is built from the box's text.
void TPhonePages::OpenCurrentList() {
    // The exchange empties FWatched before the new list is opened. If the opening then fails, no
    // old path is left behind to be unwatched a second time.
    if (!FWatched.isEmpty()) FWatch->Unwatch(std::exchange(FWatched, QString()));
    try {
        FPhone.OpenList(ListPath(FWorkDir, CBLst->currentText()));
        // The path is taken from FPhone after the opening, so the watched file is the same one
        // whose stamp TakeChangedList checks.
        FWatched = FPhone.FListPath;
        FWatch->Watch(FWatched);
    } catch (...) {
        // A list that could not be read must not stay chosen: a later store would write a one-record
        // file over records that were never read.
        CBLst->setCurrentIndex(-1);
        throw;
    }
}

bool TPhonePages::ListChosen() const {
    return CBLst->currentIndex() >= 0;
}

// The box holds file names and ListNameOf gives the name to show. With nothing chosen the text of
// this non-editable box is empty.
QString TPhonePages::ChosenListName() const {
    return ListNameOf(CBLst->currentText());
}

// An empty string tells the caller that no list is chosen.
QString TPhonePages::ChosenListFile() const {
    return ListChosen() ? CBLst->currentText() : QString();
}

// The order matters: the pending record is dropped, then the box is refilled, then the name is
// looked up among the fresh rows. findText gives -1 for a file that is not there, which leaves the
// box with no choice and opens nothing.
void TPhonePages::ShowList(const QString& fileName) {
    iPhoneCodeClick();
    CBLstDropDown();
    CBLst->setCurrentIndex(CBLst->findText(fileName));
    if (ListChosen()) OpenCurrentList();
}

// Draws one row, both in the open list and on the closed face, since TListCombo calls the same
// handler for the two. Even rows are grey and odd rows white, so row 0 is grey and row 1 white.
void TPhonePages::CBLstDrawItem(QPainter& painter, int index, const QRect& rect, bool selected,
                                bool focused) {
    const QString text = ListNameOf(CBLst->itemText(index));
    QFont font = CBLst->font();
    font.setBold(true);
    font.setPixelSize(12);
    painter.setFont(font);
    // drawText at a point takes the baseline, not the top of the letters, so the ascent is added
    // to the row's top edge.
    const int ascent = QFontMetrics(font).ascent();
    painter.fillRect(rect, index % 2 == 0 ? QColor(230, 230, 230) : QColor(Qt::white));
    // QRect's right and bottom are the last pixels inside it: a row of 168 by 18 at 0, 0 gives r
    // 167 and b 17, so the edge lines stay within the row and do not spill into the next one.
    const int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    const auto topLeftRight = [&](const QColor& color) {
        painter.setPen(color);
        painter.drawLine(l, t, r - 1, t);
        painter.drawLine(l, t, l, b - 1);
        painter.drawLine(r, t, r, b - 1);
    };
    if (focused) {
        // Pressed: red text one pixel lower and further right, dark edges all round the top.
        painter.setPen(ToQColor(clRed));
        painter.drawText(l + 4, t + 2 + ascent, text);
        topLeftRight(Qt::black);
        return;
    }
    // Raised: light top and left edges, dark bottom and right edges.
    painter.setPen(ToQColor(selected ? clRed : clNavy));
    painter.drawText(l + 3, t + 1 + ascent, text);
    topLeftRight(Qt::white);
    // The right edge has just been drawn white by topLeftRight and is painted over in black here,
    // so this has to come after it.
    painter.setPen(Qt::black);
    painter.drawLine(l, b, r - 1, b);
    painter.drawLine(r, t, r, b - 1);
}

void TPhonePages::BtnLstAddClick() {
    // The name field and the mode are set before exec, because exec does not return until the
    // dialog is closed.
    FormLst->EditName->clear();
    FormLst->FRenameMode = false;
    FormLst->exec();
}

// Serves delete, rename and freeing the loci. All three work on the chosen list, so the check for
// a choice comes before anything else.
void TPhonePages::BtnLstEditClick(QToolButton* sender) {
    if (!ListChosen()) {
        FormAlarm->ShowInfo(kNoList);
        return;
    }
    const QString name = ChosenListName();
    if (sender == BtnLstDel) {
        FormAlarm->Ask(QStringLiteral("Удалить список: ") + name + u'?');
        if (FormAlarm->FConfirmed) {
            // A list already gone is as good as deleted; a deletion the file system refuses throws, and
            // the list stays chosen.
            (void)DeleteList(FWorkDir, CBLst->currentText());
            // The box still holds the deleted file's row until it is next opened. With no choice,
            // the other buttons refuse to work until another list is picked.
            CBLst->setCurrentIndex(-1);
        }
    } else if (sender == BtnLstEdit) {
        FormLst->EditName->setText(name);
        FormLst->FRenameMode = true;
        FormLst->exec();
    } else if (sender == BtnLstLok) {
        FormAlarm->Ask(QStringLiteral("Освободить локи у текущего списка?"));
        // FreeAllLoci reports a store result just as a record store does, so it goes through the
        // same settling with outside changes.
        if (FormAlarm->FConfirmed) AfterListSave(FPhone.FreeAllLoci());
    }
}

// The common ending of each operation here that stores the list: freeing all loci, storing a
// record and deleting one. It settles the result with what other programs did to the file, then
// brings the visible page in line. The outcome is returned because BtnNewDelClick still has to
// choose its next step.
TSettled TPhonePages::AfterListSave(TPhoneBook::TStore result) {
    const TSettled settled = SettleOutsideChange(FPhone, result, ChosenListName());
    if (settled == TSettled::Dropped) {
        // The list is gone: nothing of it may be written again by accident.
        CBLst->setCurrentIndex(-1);
        ShowPage("phone");
        return settled;
    }
    // Merged with another program's records, or read again: the record pages follow the list's new length.
    const QString page = FBook.ActivePage();
    // An empty list has no record to show, so a record page gives way to the lists page before Get
    // could be asked for one.
    if (FPhone.FPhoneList.Count() == 0) {
        if (page != u"phone") ShowPage("phone");
    } else if (page == u"phonenew") {
        // The fields are refilled only when the list was read again. After any other outcome what
        // the learner typed stays in them, and only the counter and the arrows follow the new
        // length.
        if (settled == TSettled::Reloaded)
            ShowRecordForEdit(FPhone.FRecIndex, FPhone.FPhoneList.Get(FPhone.FRecIndex));
        LabelNewCount->setText(CounterText(FPhone.FRecIndex, FPhone.FPhoneList.Count()));
        UpdateNavButtons();
    }
    return settled;
}

// Creates a list or renames the chosen one with the name typed in the dialog. False keeps the
// dialog open for another try; true means the request went through or, for a taken name in a
// rename, was let pass.
bool TPhonePages::FormLstAccept(const QString& typedName, bool renameMode) {
    try {
        if (!renameMode) {
            if (CreateList(FWorkDir, typedName) == TCreateList::AlreadyExists) {
                // Creating over an existing list would empty it: the learner picks another name instead.
                FormAlarm->ShowInfo(
                    QStringLiteral("Список «%1» уже есть. Введите другое название.").arg(typedName));
                return false;
            }
        } else {
            // A rename onto a taken name changes nothing and says nothing; one the file system refuses
            // throws and keeps the dialog open.
            (void)RenameList(FWorkDir, CBLst->currentText(), typedName);
        }
    } catch (const std::exception& error) {
        // The dialog stays open with the typed name, and the chosen list stays chosen.
        ReportException(error);
        return false;
    }
    // The rows in the box date from before the change, so none of them stays chosen. The new name
    // appears when the box is next opened and CBLstDropDown reads the folder.
    CBLst->setCurrentIndex(-1);
    return true;
}

// ---------------------------------------------------------------- page "phonenew"

void TPhonePages::BuildPhoneNewPage(QWidget* page) {
    Panel2 = page;
    PaintPage(page, kSand);
    // The label starts without a picture; LoadRecordPictures fills it when a record page is first
    // shown.
    Image3 = new QLabel(page);
    Image3->setObjectName("Image3");
    Image3->setGeometry(12, 12, 75, 65);
    Shape3 = new TShape(page, "Shape3", TShape::stRectangle, kRecordField, QRect(96, 12, 201, 32));
    BtnNewB = MakeSmallButton(page, "BtnNewB", ":/glyphs/arrow-left.svg", QStringLiteral("Предыдущая запись"),
                              QRect(102, 17, 23, 22));
    LabelNewCount = MakeCounter(page, "LabelNewCount", QPoint(128, 20));
    BtnNewF = MakeSmallButton(page, "BtnNewF", ":/glyphs/arrow-right.svg", QStringLiteral("Следующая запись"),
                              QRect(268, 17, 23, 22));
    LabelEditLst = MakeZulLabel(page, "LabelEditLst", QString(), PixelFont("Arial", 16), clYellow,
                                QPoint(96, 58), clGray);
    BtnNewSave = MakeRecordButton(page, "BtnNewSave", QStringLiteral("Записать"), ":/glyphs/floppy.svg",
                                  QRect(308, 12, 85, 22));
    // This reads the button's position, so it must follow the button's creation. The name may
    // reach 308 - 4 = 304, which leaves 208 pixels from x 96.
    EndAt(LabelEditLst, BtnNewSave->x() - kNameGap);
    BtnNewRec = MakeRecordButton(page, "BtnNewRec", QStringLiteral("Новая   "), ":/glyphs/page.svg",
                                 QRect(308, 36, 85, 22));
    BtnNewDel = MakeRecordButton(page, "BtnNewDel", QStringLiteral("Удалить "), ":/glyphs/basket.svg",
                                 QRect(308, 60, 85, 22));
    const QFont labelFont = PixelFont("Arial", 13);
    Label8 = MakeAutoLabel(page, "Label8", QStringLiteral("Абонент"), labelFont, WindowTextColor(),
                           QPoint(12, 88));
    Label9 =
        MakeAutoLabel(page, "Label9", QStringLiteral("Номер"), labelFont, WindowTextColor(), QPoint(12, 120));
    Label10 =
        MakeAutoLabel(page, "Label10", QStringLiteral("Локи"), labelFont, WindowTextColor(), QPoint(12, 152));
    Label11 = MakeAutoLabel(page, "Label11", QStringLiteral("Символ"), labelFont, WindowTextColor(),
                            QPoint(12, 184));
    // The fields take their accessible names from the captions, so the labels are made first. Each
    // field's top is 3 pixels above its label's, 85 against 88, so that the two texts line up.
    EditNewAb = MakeRecordEdit(page, "EditNewAb", Label8->text(), 85);
    EditNewNom = MakeRecordEdit(page, "EditNewNom", Label9->text(), 117);
    EditNewLok = MakeRecordEdit(page, "EditNewLok", Label10->text(), 149);
    EditNewSymb = MakeRecordEdit(page, "EditNewSymb", Label11->text(), 181);
    // A field takes what the open list's file can hold.
    for (QLineEdit* edit : {EditNewAb, EditNewNom, EditNewLok, EditNewSymb})
        HoldToFileText(edit, [this] { return FPhone.FPhoneList.Coding().Encoding; });
    // The encoding is passed as a function, not as a value: the page is built before any list is
    // opened, and each list may bring its own encoding.
    CompleteFromPermanentPlaces(EditNewLok, FWorkDir, [this] { return FPhone.FPhoneList.Coding().Encoding; });
    QWidget::setTabOrder(EditNewAb, EditNewNom);
    QWidget::setTabOrder(EditNewNom, EditNewLok);
    QWidget::setTabOrder(EditNewLok, EditNewSymb);
    BtnNewLok = MakeRecordButton(page, "BtnNewLok", QStringLiteral("Освободить локи"),
                                 ":/glyphs/arrows-circle.svg", QRect(164, 216, 133, 22));
    BtnNewBack = MakeRecordButton(page, "BtnNewBack", QStringLiteral("Просмотр"), ":/glyphs/pages.svg",
                                  QRect(300, 216, 93, 22));

    // Both arrows go to one handler, which takes the direction from the button it is given.
    for (QToolButton* b : {BtnNewB, BtnNewF})
        connect(b, &QToolButton::clicked, this, Guarded([this, b](bool) { BtnNewBClick(b); }));
    connect(BtnNewSave, &QToolButton::clicked, this, Guarded([this](bool) { BtnNewSaveClick(); }));
    connect(BtnNewRec, &QToolButton::clicked, this, Guarded([this](bool) { BtnNewRecClick(); }));
    connect(BtnNewDel, &QToolButton::clicked, this, Guarded([this](bool) { BtnNewDelClick(); }));
    connect(BtnNewLok, &QToolButton::clicked, this, Guarded([this](bool) { BtnNewLokClick(); }));
    connect(BtnNewBack, &QToolButton::clicked, this, Guarded([this](bool) { BtnNewBackClick(); }));
}

// ---------------------------------------------------------------- page "phoneview"

void TPhonePages::BuildPhoneViewPage(QWidget* page) {
    Panel3 = page;
    PaintPage(page, kViewPanel);
    LabelViewLst = MakeZulLabel(page, "LabelViewLst", QString(), PixelFont("Arial", 16), clYellow,
                                QPoint(8, 18), clGray);
    Shape4 = new TShape(page, "Shape4", TShape::stRectangle, kRecordField, QRect(195, 12, 201, 32));
    // The name must end before the counter's frame: 195 - 4 = 191, which leaves 183 pixels from x
    // 8.
    EndAt(LabelViewLst, Shape4->x() - kNameGap);
    BtnViewB = MakeSmallButton(page, "BtnViewB", ":/glyphs/arrow-left.svg",
                               QStringLiteral("Предыдущая запись"), QRect(201, 17, 23, 22));
    LabelViewCount = MakeCounter(page, "LabelViewCount", QPoint(227, 20));
    BtnViewF = MakeSmallButton(page, "BtnViewF", ":/glyphs/arrow-right.svg",
                               QStringLiteral("Следующая запись"), QRect(367, 17, 23, 22));
    Shape5 = new TShape(page, "Shape5", TShape::stRectangle, kRecordField, QRect(8, 57, 388, 104));
    const QFont labelFont = PixelFont("Arial", 13);
    Label15 = MakeAutoLabel(page, "Label15", QStringLiteral("Локи"), labelFont, WindowTextColor(),
                            QPoint(24, 68), kRecordField);
    Label16 = MakeAutoLabel(page, "Label16", QStringLiteral("Символ"), labelFont, WindowTextColor(),
                            QPoint(24, 92), kRecordField);
    Label17 = MakeAutoLabel(page, "Label17", QStringLiteral("Коды"), labelFont, WindowTextColor(),
                            QPoint(24, 116), kRecordField);
    const QFont valueFont = PixelFont("Arial", 15);
    LabelViewLok = MakeAutoLabel(page, "LabelViewLok", QString(), valueFont, ToQColor(clNavy),
                                 QPoint(108, 68), kRecordField);
    LabelViewSymb = MakeAutoLabel(page, "LabelViewSymb", QString(), valueFont, ToQColor(clNavy),
                                  QPoint(108, 92), kRecordField);
    LabelViewCode = MakeLabel(page, "LabelViewCode", QString(), valueFont, ToQColor(clNavy),
                              QRect(108, 116, 281, 41), kRecordField);
    LabelViewCode->setWordWrap(true);
    LabelViewCode->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image4 = new QLabel(page);
    Image4->setObjectName("Image4");
    Image4->setGeometry(8, 164, 77, 69);
    LabelViewAb =
        MakeAutoLabel(page, "LabelViewAb", QString(), labelFont, WindowTextColor(), QPoint(172, 168));
    LabelViewNom =
        MakeAutoLabel(page, "LabelViewNom", QString(), labelFont, WindowTextColor(), QPoint(172, 188));
    BtnViewEdit = MakeRecordButton(page, "BtnViewEdit", QStringLiteral("Редактировать"),
                                   ":/glyphs/pencil-page.svg", QRect(202, 220, 121, 22));
    BtnViewBack = MakeRecordButton(page, "BtnViewBack", QStringLiteral("Списки"), ":/glyphs/pages.svg",
                                   QRect(324, 220, 71, 22));
    // Inside the frame, loci and symbol end where the code line does; below it, subscriber and number end
    // with the buttons.
    for (QLabel* label : {LabelViewLok, LabelViewSymb})
        EndAt(label, LabelViewCode->geometry().right() + 1);
    // The right edge of a QRect is its last pixel, so 1 is added to get the end: 324 + 71 = 395.
    // Labels at x 172 may then be 223 pixels wide.
    for (QLabel* label : {LabelViewAb, LabelViewNom})
        EndAt(label, BtnViewBack->geometry().right() + 1);

    for (QToolButton* b : {BtnViewB, BtnViewF})
        connect(b, &QToolButton::clicked, this, Guarded([this, b](bool) { BtnViewBClick(b); }));
    connect(BtnViewEdit, &QToolButton::clicked, this, Guarded([this](bool) { BtnViewEditClick(); }));
    // Leaving the viewing page runs the same steps as leaving the editing page: drop any pending
    // record, then show the lists.
    connect(BtnViewBack, &QToolButton::clicked, this, Guarded([this](bool) { BtnNewBackClick(); }));
}

void TPhonePages::LoadRecordPictures() {
    // Decoded the first time a record page is shown, not at start-up.
    if (Image3->pixmap().isNull())
        Image3->setPixmap(QPixmap::fromImage(LoadJpeg(":/pictures/telephone.jpg")));
    // Each picture is tested on its own, so showing the pages again costs two null checks and no
    // decoding. A picture that came back null is tried again at the next showing.
    if (Image4->pixmap().isNull())
        Image4->setPixmap(QPixmap::fromImage(LoadJpeg(":/pictures/card-index.jpg")));
}

// ---------------------------------------------------------------- records

void TPhonePages::UpdateNavButtons() {
    // The arrows of both record pages are set together, because both pages move through the same
    // FPhone position. Call this after the position and the count have their final values.
    const bool back = FPhone.CanGoBack(), forward = FPhone.CanGoForward();
    BtnViewB->setEnabled(back);
    BtnNewB->setEnabled(back);
    BtnViewF->setEnabled(forward);
    BtnNewF->setEnabled(forward);
}

// Fills the editing page from one line of the list, replacing whatever was typed in the fields.
// The index only feeds the counter; the arrows are set from FPhone's own position, so the caller
// has to make the two agree first.
void TPhonePages::ShowRecordForEdit(int index, const QString& line) {
    LabelNewCount->setText(CounterText(index, FPhone.FPhoneList.Count()));
    ShowListName(LabelEditLst, ChosenListName());
    const TPhoneRecord record = ReadRecord(line);
    EditNewAb->setText(record.Subscriber);
    EditNewNom->setText(record.Number);
    EditNewLok->setText(record.Loci);
    EditNewSymb->setText(record.Symbol);
    UpdateNavButtons();
}

// The viewing counterpart of ShowRecordForEdit, with the same demand that the index match FPhone's
// position. It changes labels only and stores nothing.
void TPhonePages::ShowRecordForView(int index, const QString& line) {
    LabelViewCount->setText(CounterText(index, FPhone.FPhoneList.Count()));
    ShowListName(LabelViewLst, ChosenListName());
    const TPhoneRecord record = ReadRecord(line);
    for (const auto& [label, text] :
         {std::pair{LabelViewAb, record.Subscriber}, std::pair{LabelViewNom, record.Number},
          std::pair{LabelViewLok, record.Loci}, std::pair{LabelViewSymb, record.Symbol}})
        ShowField(label, text);
    // The code line is worked out from the number each time it is shown, so it follows the image
    // tables after TakeChangedList has reloaded them.
    ShowCodeLine(LabelViewCode, PhoneToImages(record.Number));
    UpdateNavButtons();
}

QString TPhonePages::PhoneToImages(const QString& number) {
    // The leading colons are needed: inside the class the plain name means this one-argument
    // member, which hides the free function that does the work.
    const TPhoneImages images = ::PhoneToImages(number, FTables.FImages99, FTables.FImages999);
    // LastTable may be null; only a table that is really there is passed to Use.
    if (images.LastTable) FTables.Use(images.LastTable);
    return images.Text;
}

void TPhonePages::AddPendingRecord() {
    FPhone.AddPendingRecord();
    // The new record stands at the end, so its index is one less than the count: with 6 records it
    // is 5. The empty line passed on gives blank fields to type into.
    const int last = FPhone.FPhoneList.Count() - 1;
    ShowRecordForEdit(last, QString());
}

void TPhonePages::StoreRecord(int index, const QString& subscriber, const QString& number,
                              const QString& loci, const QString& symbol) {
    const TPhoneBook::TStore result = FPhone.StoreRecord(index, subscriber, number, loci, symbol);
    // A refusal for empty loci only shows a message and leaves the page and its fields alone, so
    // the learner can fill them in and save again. The other results go on to be settled.
    if (result == TPhoneBook::TStore::EmptyLoci)
        FormAlarm->ShowInfo(QStringLiteral("Не заполнены локи!"));
    else
        AfterListSave(result);
}

void TPhonePages::BtnPhoneNewClick(QToolButton* sender) {
    if (!ListChosen()) {
        FormAlarm->ShowInfo(kNoList);
        return;
    }
    // The list is refreshed before it is counted or extended, so the empty check and the new
    // record are based on what the file holds now.
    TakeChangedList();
    if (sender == BtnPhoneNew) {
        AddPendingRecord();
        ShowPage("phonenew");
    } else if (sender == BtnPhoneList) {
        if (FPhone.FPhoneList.Count() == 0) {
            FormAlarm->ShowInfo(QStringLiteral("Текущий список пуст!"));
            return;
        }
        // Viewing starts at the first record. The position is set before the record is shown,
        // because the arrows are enabled from it.
        FPhone.FRecIndex = 0;
        ShowRecordForView(0, FPhone.FPhoneList.Get(0));
        ShowPage("phoneview");
    }
}

void TPhonePages::BtnNewSaveClick() {
    StoreRecord(FPhone.FRecIndex, EditNewAb->text(), EditNewNom->text(), EditNewLok->text(),
                EditNewSymb->text());
}

// Frees one record's loci for reuse: the loci text stays, while subscriber, number and symbol are
// emptied both on screen and in the stored record.
void TPhonePages::BtnNewLokClick() {
    EditNewAb->clear();
    EditNewNom->clear();
    EditNewSymb->clear();
    StoreRecord(FPhone.FRecIndex, QString(), QString(), EditNewLok->text(), QString());
}

void TPhonePages::BtnNewRecClick() {
    AddPendingRecord();
}

void TPhonePages::BtnNewDelClick() {
    FormAlarm->Ask(QStringLiteral("Удалить запись?"));
    if (!FormAlarm->FConfirmed) return;
    const TSettled settled = AfterListSave(FPhone.DeleteRecord());
    // AfterListSave has already cleared the choice and shown the lists page, and there is no list
    // left to step through.
    if (settled == TSettled::Dropped) return;
    if (FPhone.FPhoneList.Count() == 0) {
        ShowPage("phone");
        return;
    }
    // After a plain save the page still shows the deleted record, so it steps back as if the left
    // arrow had been pressed. After a reload AfterListSave has already refilled the fields, and a
    // further step would move off the record shown.
    if (settled == TSettled::Saved) BtnNewBClick(BtnNewB);
}

// The left arrow moves by -1 and the right one by 1. The list is refreshed first, so that the step
// is taken within its present length. BtnNewDelClick also calls this, passing the left arrow.
void TPhonePages::BtnNewBClick(QToolButton* sender) {
    TakeChangedList();
    FPhone.Step(sender == BtnNewB ? -1 : 1);
    ShowRecordForEdit(FPhone.FRecIndex, FPhone.FPhoneList.Get(FPhone.FRecIndex));
}

// Works like BtnNewBClick but moves with StepView, the viewing page's own step, and fills the
// labels instead of the fields.
void TPhonePages::BtnViewBClick(QToolButton* sender) {
    TakeChangedList();
    FPhone.StepView(sender == BtnViewB ? -1 : 1);
    ShowRecordForView(FPhone.FRecIndex, FPhone.FPhoneList.Get(FPhone.FRecIndex));
}

void TPhonePages::BtnViewEditClick() {
    TakeChangedList();
    // The fields are filled before the page is switched, so it comes up with the record that was
    // being viewed and not with older text.
    ShowRecordForEdit(FPhone.FRecIndex, FPhone.FPhoneList.Get(FPhone.FRecIndex));
    ShowPage("phonenew");
}

// Serves the back buttons of both record pages. The pending record is dropped first, so one that
// was begun but not stored does not remain in the list.
void TPhonePages::BtnNewBackClick() {
    FPhone.DiscardPending();
    ShowPage("phone");
}
