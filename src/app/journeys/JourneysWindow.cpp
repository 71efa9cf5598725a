/*
 * Edits the journeys stored as files in the work folder, next to what the training log knows of
 * their use. FName and FJourney hold the chosen journey, and the lists on screen are only a
 * picture of it. An edit of places or kind goes through Change, which alters FJourney, saves it
 * and calls Refresh; that reads the files again and passes through Choose and ShowPlaces to
 * ShowAgainstList. Creating, renaming and deleting work on the file first and then refresh.
 * FFilling is raised while the lists are filled, so that their signals are not taken for the
 * learner's edits.
 */
#include "JourneysWindow.h"

#include "Clock.h"
#include "ErrorBox.h"
#include "FileStamp.h"
#include "JourneyFiles.h"
#include "ListFiles.h"
#include "NumberHistory.h"
#include "OutsideChange.h"
#include "PageKit.h"
#include "PhoneRecord.h"
#include "Rest.h"
#include "RestSetting.h"
#include "Settings.h"
#include "TrainingLog.h"
#include "UnitMess.h"
#include "VelmoError.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

namespace {

// Written when the window closes and read when the next one is made, so both must use this one
// key.
const QString kPlaceKey = QStringLiteral("journeys/window");

// The order must match the header labels set in the constructor, as the values are used directly
// as column numbers.
enum TJourneyColumn { colName, colJourneyKind, colPlaces, colUses, colLastUsed, colRest };

} // namespace

// The log is kept by reference and must outlive the window. The controls are made first, then laid
// out, then connected; the closing Refresh needs them all and opens the window with no journey
// chosen, as FName is still empty.
TJourneysWindow::TJourneysWindow(const QString& workDir, TTrainingLog& log, QWidget* parent)
    : QWidget(parent, Qt::Window), FWorkDir(workDir), FLog(log) {
    setObjectName("FormJourneys");
    setWindowTitle(QStringLiteral("Маршруты"));

    ListJourneys = new QTreeWidget(this);
    ListJourneys->setObjectName("ListJourneys");
    ListJourneys->setHeaderLabels({QStringLiteral("Маршрут"), QStringLiteral("Вид"), QStringLiteral("Мест"),
                                   QStringLiteral("Прогулок"), QStringLiteral("Последний раз"),
                                   QStringLiteral("Отдых")});
    ListJourneys->setRootIsDecorated(false);
    ListJourneys->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    EditJourneyName = new QLineEdit(this);
    EditJourneyName->setObjectName("EditJourneyName");
    EditJourneyName->setPlaceholderText(QStringLiteral("Название маршрута"));
    CBKind = new QComboBox(this);
    CBKind->setObjectName("CBKind");
    // The kind travels as an int in the item's data, and the handlers cast it back, so the order
    // of the entries does not matter.
    CBKind->addItem(KindName(TJourneyKind::Practice), int(TJourneyKind::Practice));
    CBKind->addItem(KindName(TJourneyKind::Permanent), int(TJourneyKind::Permanent));
    BtnJourneyAdd = MakePushButton(this, "BtnJourneyAdd", QStringLiteral("Создать"));
    BtnJourneyRename = MakePushButton(this, "BtnJourneyRename", QStringLiteral("Переименовать"));
    BtnJourneyDel = MakePushButton(this, "BtnJourneyDel", QStringLiteral("Удалить маршрут"));
    SpinRest = new QSpinBox(this);
    SpinRest->setObjectName("SpinRest");
    SpinRest->setRange(0, kMaxRestHours);
    SpinRest->setSuffix(QStringLiteral(" ч"));
    SpinRest->setValue(int(JourneyRestMs() / kHourMs));
    // Typed hours are reported only when the entry is finished. Otherwise typing 48 would report 4
    // first, and each report keeps the setting and reads all the journeys again.
    SpinRest->setKeyboardTracking(false);

    ListPlaces = new QListWidget(this);
    ListPlaces->setObjectName("ListPlaces");
    ListPlaces->setDragDropMode(QAbstractItemView::InternalMove);
    ListPlaces->setDefaultDropAction(Qt::MoveAction);
    ListPlaces->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // The keys for moving, deleting and pasting places are caught in eventFilter before the list
    // handles them.
    ListPlaces->installEventFilter(this);
    EditPlace = new QLineEdit(this);
    EditPlace->setObjectName("EditPlace");
    EditPlace->setPlaceholderText(QStringLiteral("Новое место"));
    BtnPlaceAdd = MakePushButton(this, "BtnPlaceAdd", QStringLiteral("Добавить место"));
    BtnPlaceDel = MakePushButton(this, "BtnPlaceDel", QStringLiteral("Удалить место"));
    BtnPlaceUp = MakePushButton(this, "BtnPlaceUp", QStringLiteral("Выше"));
    BtnPlaceDown = MakePushButton(this, "BtnPlaceDown", QStringLiteral("Ниже"));
    BtnPaste = MakePushButton(this, "BtnPaste", QStringLiteral("Вставить строки"));
    CBList = new QComboBox(this);
    CBList->setObjectName("CBList");
    CBList->setToolTip(
        QStringLiteral("Телефонный список, с которым сверить места: какие заняты, какие свободны"));
    LabelStatus = new QLabel(this);
    LabelStatus->setObjectName("LabelStatus");
    LabelStatus->setWordWrap(true);
    BtnClose = MakePushButton(this, "BtnClose", QStringLiteral("Закрыть"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(ListJourneys, 0, 0, 1, 4);
    grid->addWidget(EditJourneyName, 1, 0, 1, 2);
    grid->addWidget(CBKind, 1, 2);
    grid->addWidget(BtnJourneyAdd, 1, 3);
    grid->addWidget(BtnJourneyRename, 2, 2);
    grid->addWidget(BtnJourneyDel, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("Отдых учебного маршрута:"), this), 2, 0);
    grid->addWidget(SpinRest, 2, 1);
    grid->addWidget(ListPlaces, 0, 4, 1, 3);
    grid->addWidget(EditPlace, 1, 4, 1, 2);
    grid->addWidget(BtnPlaceAdd, 1, 6);
    grid->addWidget(BtnPlaceUp, 2, 4);
    grid->addWidget(BtnPlaceDown, 2, 5);
    grid->addWidget(BtnPlaceDel, 2, 6);
    grid->addWidget(BtnPaste, 3, 6);
    grid->addWidget(CBList, 3, 4, 1, 2);
    grid->addWidget(LabelStatus, 3, 0, 1, 4);
    grid->addWidget(BtnClose, 4, 6);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(4, 1);

    // Clearing the list and setting its current row emit this signal too. During a Refresh it is
    // ignored, and Refresh calls Choose itself once the list is complete.
    connect(ListJourneys, &QTreeWidget::currentItemChanged, this,
            Guarded([this](QTreeWidgetItem* item, auto*) {
                if (!FFilling) Choose(item ? item->text(colName) : QString());
            }));
    connect(BtnJourneyAdd, &QPushButton::clicked, this, Guarded([this](bool) { BtnJourneyAddClick(); }));
    connect(EditJourneyName, &QLineEdit::returnPressed, this, Guarded([this] { BtnJourneyAddClick(); }));
    connect(BtnJourneyRename, &QPushButton::clicked, this,
            Guarded([this](bool) { BtnJourneyRenameClick(); }));
    connect(BtnJourneyDel, &QPushButton::clicked, this, Guarded([this](bool) { BtnJourneyDelClick(); }));
    // `activated` comes only from the learner's own choice, so Choose can set the box to the
    // journey's kind without starting a change.
    connect(CBKind, &QComboBox::activated, this, Guarded([this](int) { CBKindChange(); }));
    connect(SpinRest, &QSpinBox::valueChanged, this, Guarded([this](int hours) {
                KeepJourneyRestHours(hours);
                Refresh();
            }));
    connect(BtnPlaceAdd, &QPushButton::clicked, this, Guarded([this](bool) { BtnPlaceAddClick(); }));
    connect(EditPlace, &QLineEdit::returnPressed, this, Guarded([this] { BtnPlaceAddClick(); }));
    connect(BtnPlaceDel, &QPushButton::clicked, this, Guarded([this](bool) { BtnPlaceDelClick(); }));
    connect(BtnPlaceUp, &QPushButton::clicked, this, Guarded([this](bool) { BtnPlaceMoveClick(-1); }));
    connect(BtnPlaceDown, &QPushButton::clicked, this, Guarded([this](bool) { BtnPlaceMoveClick(1); }));
    connect(BtnPaste, &QPushButton::clicked, this, Guarded([this](bool) { BtnPasteClick(); }));
    connect(BtnClose, &QPushButton::clicked, this, &QWidget::close);
    connect(CBList, &QComboBox::activated, this, Guarded([this](int) { ShowAgainstList(); }));
    // Qt emits itemChanged for flags, tooltips and colours as well as for text. Without the
    // FFilling test, merely painting the list would be taken for a renamed place.
    connect(ListPlaces, &QListWidget::itemChanged, this, Guarded([this](QListWidgetItem* item) {
                if (!FFilling) PlaceEdited(ListPlaces->row(item));
            }));
    // A drop inside the list moves the row in the list's model; the journey follows it once the drop is
    // over, as the list is filled afresh then.
    connect(
        ListPlaces->model(), &QAbstractItemModel::rowsMoved, this,
        [this](const QModelIndex&, int start, int, const QModelIndex&, int row) {
            // Qt gives the target as a position counted before the move. Dragging row 1 below row
            // 3 reports start 1 and row 4, and the place ends at 3; dragging row 3 above row 1
            // reports row 1, which already is the final place.
            if (!FFilling) Guarded([&] { PlacesDropped(start, row > start ? row - 1 : row); })();
        },
        Qt::QueuedConnection);
    Refresh();
}

// Reads the folder, the log and the settings anew, so it also picks up what other programs
// changed. `current` is the row to select among the places. The chosen journey is found again by
// FName, so a caller that creates, renames or deletes one must set FName first.
void TJourneysWindow::Refresh(int current) {
    // The phone lists to hold the places against, the chosen one kept.
    const QString listFile = CBList->currentData().toString();
    CBList->clear();
    CBList->addItem(QStringLiteral("сверить со списком…"));
    for (const QString& file : ListListFiles(FWorkDir))
        CBList->addItem(ListNameOf(file), file);
    // A list file that has gone gives -1, which becomes 0, the entry that compares with nothing.
    CBList->setCurrentIndex(std::max(0, CBList->findData(listFile)));
    QList<TJourneyUses> logged;
    LabelStatus->clear();
    try {
        // An unreadable log does not stop the listing: its message goes to the status line and the
        // rows are built from an empty list of uses.
        logged = FLog.JourneyUses();
    } catch (const TVelmoError& error) {
        LabelStatus->setText(error.Message());
    }
    const qint64 restMs = JourneyRestMs();
    const QString keep = FName;
    FFilling = true;
    ListJourneys->clear();
    QTreeWidgetItem* chosen = nullptr;
    for (const QString& name : ListJourneyNames(FWorkDir)) {
        auto* item = new QTreeWidgetItem(ListJourneys);
        item->setText(colName, name);
        TJourney journey;
        // A journey that cannot be read keeps its row, with the reason in a tooltip. The loop goes
        // on before `chosen` is set, so such a row is never selected again by a refresh.
        try {
            journey.Load(JourneyPath(FWorkDir, name));
        } catch (const TVelmoError& error) {
            item->setText(colJourneyKind, QStringLiteral("не читается"));
            item->setToolTip(colJourneyKind, error.Message());
            continue;
        }
        item->setText(colJourneyKind, KindName(journey.Kind()));
        item->setText(colPlaces, QString::number(journey.Places().size()));
        const TJourneyUses uses = UsesOf(logged, name);
        const std::optional<qint64> used = uses.LastUse();
        item->setText(colUses, QString::number(uses.Uses));
        item->setText(colLastUsed, used ? QDateTime::fromMSecsSinceEpoch(*used, FLog.Zone())
                                              .toString(QStringLiteral("dd.MM.yyyy hh:mm"))
                                        : QStringLiteral("ещё не было"));
        // Only practice journeys rest, so the column stays blank for permanent ones.
        if (journey.Kind() == TJourneyKind::Practice) {
            const TRest rest = JourneyRest(used, restMs, AppClock());
            item->setText(colRest, rest.Resting()
                                       ? QStringLiteral("отдыхает ещё %1").arg(SpanText(rest.LeftMs))
                                       : QStringLiteral("готов"));
        }
        if (name == keep) chosen = item;
    }
    ListJourneys->setCurrentItem(chosen);
    FFilling = false;
    // The selection signal was held back by FFilling, so the choice is made by hand here. If the
    // journey has gone or cannot be read, the empty name clears the places and disables their
    // controls.
    Choose(chosen ? keep : QString(), current);
}

// Makes `name` the journey being edited, read from its file; an empty name means none. If reading
// fails, the reason is shown and FName is emptied, so that no later edit can save over a file that
// was not read.
void TJourneysWindow::Choose(const QString& name, int current) {
    FName = name;
    FJourney = TJourney();
    if (!name.isEmpty()) {
        try {
            FJourney.Load(JourneyPath(FWorkDir, name));
        } catch (const TVelmoError& error) {
            LabelStatus->setText(error.Message());
            FName.clear();
        }
    }
    // With nothing chosen the name and kind are left alone, since they also serve as the input for
    // a new journey.
    if (!FName.isEmpty()) {
        EditJourneyName->setText(FName);
        CBKind->setCurrentIndex(CBKind->findData(int(FJourney.Kind())));
    }
    // These controls act on the chosen journey. Creating one, setting the rest and picking a phone
    // list need none, so they stay enabled.
    for (QWidget* control :
         std::initializer_list<QWidget*>{BtnJourneyRename, BtnJourneyDel, ListPlaces, EditPlace, BtnPlaceAdd,
                                         BtnPlaceDel, BtnPlaceUp, BtnPlaceDown, BtnPaste})
        control->setEnabled(!FName.isEmpty());
    ShowPlaces(current);
}

// Draws the places from FJourney without reading the file, which also lets Change undo on screen
// an edit the journey refused.
void TJourneysWindow::ShowPlaces(int current) {
    FFilling = true;
    ListPlaces->clear();
    for (const QString& place : FJourney.Places()) {
        auto* item = new QListWidgetItem(place, ListPlaces);
        // Setting the flags emits itemChanged, one reason for raising FFilling around the loop.
        item->setFlags(item->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled);
    }
    // After the last of five places is deleted, row 4 is asked for and row 3 is selected; -1
    // becomes 0. The count is tested first because std::clamp needs an upper bound no lower than
    // the lower one.
    if (ListPlaces->count() > 0) ListPlaces->setCurrentRow(std::clamp(current, 0, ListPlaces->count() - 1));
    FFilling = false;
    ShowAgainstList();
}

// Colours the places by the chosen phone list and counts them in the status line. It only changes
// how the rows look, never the journey, and runs after each redraw because the new items have lost
// their colours.
void TJourneysWindow::ShowAgainstList() {
    const QString file = CBList->currentData().toString();
    if (file.isEmpty()) return;
    TTextLines list;
    try {
        list.LoadFromFile(ListPath(FWorkDir, file));
    } catch (const TVelmoError& error) {
        // The journey is shown all the same; the list that cannot be read says why.
        LabelStatus->setText(error.Message());
        return;
    }
    // Holder i belongs to row i, so the list must already show the places of FJourney in the same
    // order.
    const QList<TPlaceHolder> holders = PlaceHolders(FJourney.Places(), list.Lines());
    int held = 0, free = 0;
    FFilling = true;
    for (int i = 0; i < holders.size() && i < ListPlaces->count(); ++i) {
        QListWidgetItem* item = ListPlaces->item(i);
        const TPlaceHolder& h = holders[i];
        // Each condition adds 0 or 1. A place that is not in the list adds to neither count and is
        // left as the remainder: of 10 places with 4 held and 3 free, 3 are not in the list.
        held += h.InList && !h.Subscriber.isEmpty();
        free += h.InList && h.Subscriber.isEmpty();
        item->setToolTip(!h.InList                ? QStringLiteral("нет в списке")
                         : h.Subscriber.isEmpty() ? QStringLiteral("свободно")
                                                  : QStringLiteral("занято: %1").arg(h.Subscriber));
        item->setForeground(!h.InList                ? QColor(Qt::gray)
                            : h.Subscriber.isEmpty() ? QColor(Qt::darkGreen)
                                                     : QColor(Qt::darkRed));
    }
    FFilling = false;
    LabelStatus->setText(QStringLiteral("Список «%1»: занято %2, свободно %3, нет в списке %4")
                             .arg(ListNameOf(file))
                             .arg(held)
                             .arg(free)
                             .arg(holders.size() - held - free));
}

// Writes FJourney to the file named by FName. When the file was changed or removed meanwhile, the
// learner decides whether to write over it. After a refusal FJourney still holds the unsaved
// change, so the caller has to read the file again. Errors other than TFileChanged pass on to the
// caller.
void TJourneysWindow::Save() {
    const QString path = JourneyPath(FWorkDir, FName);
    try {
        FJourney.Save(path, TTextLines::TOverwrite::IfUnchanged);
    } catch (const TFileChanged& changed) {
        const bool gone = changed.What() == TFileCheck::Gone;
        if (AskWriteOver(QStringLiteral("Маршрут «%1»").arg(FName), gone))
            FJourney.Save(path, TTextLines::TOverwrite::Always);
        // Not written over: the file's version is shown, the learner's change dropped.
    }
}

// The common path for edits to the chosen journey. False means that no journey is chosen or that
// the journey refused the edit. True means the edit was accepted, even when the learner then
// declined to write over a changed file.
bool TJourneysWindow::Change(const std::function<void(TJourney&)>& change, int current) {
    if (FName.isEmpty()) return false;
    try {
        change(FJourney);
    } catch (const TVelmoError& error) {
        FormAlarm->ShowInfo(error.Message());
        // The list may already show the refused text or order, as editing and dragging alter it
        // before the journey is asked. Drawing it again brings back what FJourney holds.
        ShowPlaces(ListPlaces->currentRow());
        return false;
    }
    Save();
    // Read again from the file: a change declined over another program's shows the file as it is.
    Refresh(current);
    return true;
}

// Also run by Enter in the name box. An existing name is reported and the choice stays as it was.
void TJourneysWindow::BtnJourneyAddClick() {
    const QString name = EditJourneyName->text();
    const auto kind = TJourneyKind(CBKind->currentData().toInt());
    if (CreateJourney(FWorkDir, name, kind) == TCreateJourney::AlreadyExists) {
        FormAlarm->ShowInfo(QStringLiteral("Маршрут «%1» уже есть.").arg(name));
        return;
    }
    // Set before Refresh, which then selects the new journey. The focus moves last, because the
    // place box is disabled until a journey is chosen.
    FName = name;
    Refresh();
    EditPlace->setFocus();
}

// An unchanged name does nothing. The file is renamed before the log, so a refused name leaves the
// log untouched.
void TJourneysWindow::BtnJourneyRenameClick() {
    const QString name = EditJourneyName->text();
    if (FName.isEmpty() || name == FName) return;
    if (!RenameJourney(FWorkDir, FName, name)) {
        FormAlarm->ShowInfo(
            QStringLiteral("Маршрут «%1» уже есть, или маршрута «%2» больше нет.").arg(name, FName));
        // Shows which of the two reasons holds: a journey that still exists stays chosen and its
        // old name returns to the box, while one that has gone leaves the list.
        Refresh();
        return;
    }
    // FName takes the new name before the refresh so that the renamed row is selected; the old one
    // is still needed to find the uses in the log.
    const QString old = std::exchange(FName, name);
    // The journey's uses go with it, so that it goes on resting under its new name.
    ThenRefresh([&] { FLog.RenameJourney(old, name); });
}

void TJourneysWindow::BtnJourneyDelClick() {
    if (FName.isEmpty()) return;
    FormAlarm->Ask(QStringLiteral("Удалить маршрут «%1»?").arg(FName));
    if (!FormAlarm->FConfirmed) return;
    // Emptied before the refresh, so that no journey is chosen afterwards. The names handed to the
    // log below are listed after the deletion.
    const QString name = std::exchange(FName, QString());
    (void)DeleteJourney(FWorkDir, name);
    // Its walks stay in the log, so that a new journey of the same name starts rested.
    ThenRefresh([&] { FLog.RetireJourney(name, ListJourneyNames(FWorkDir)); });
}

// Runs a change to the log after the journey's file has already been renamed or deleted. The
// window must show the new files even if the log fails, so it refreshes on both paths and then
// passes the error on to the guarded handler.
void TJourneysWindow::ThenRefresh(const std::function<void()>& change) {
    try {
        change();
    } catch (const TVelmoError&) {
        Refresh();
        throw;
    }
    Refresh();
}

void TJourneysWindow::CBKindChange() {
    const auto kind = TJourneyKind(CBKind->currentData().toInt());
    // Picking the same kind again also emits the signal, and this test spares a needless save.
    // With no journey chosen, the box just sets the kind for the next one created.
    if (FName.isEmpty() || kind == FJourney.Kind()) return;
    Change([kind](TJourney& journey) { journey.SetKind(kind); }, ListPlaces->currentRow());
}

void TJourneysWindow::BtnPlaceAddClick() {
    // The new place goes below the selected one: after row 2 it becomes row 3, and in an empty
    // list, where the current row is -1, it becomes row 0. It is then selected, so places added
    // one after another keep their order. A refused text stays in the box to be corrected.
    const int at = ListPlaces->currentRow() + 1;
    if (Change([&](TJourney& journey) { journey.AddPlace(at, EditPlace->text()); }, at)) EditPlace->clear();
}

void TJourneysWindow::BtnPlaceDelClick() {
    const int row = ListPlaces->currentRow();
    if (row < 0) return;
    // The same row is selected afterwards, which is now the place that followed; at the end
    // ShowPlaces steps back to the last one.
    Change([row](TJourney& journey) { journey.DeletePlace(row); }, row);
}

// `delta` is -1 for up and 1 for down. Moving the first place up or the last one down does
// nothing, and the moved place stays selected, so repeated presses carry it on.
void TJourneysWindow::BtnPlaceMoveClick(int delta) {
    const int row = ListPlaces->currentRow();
    const int to = row + delta;
    if (row < 0 || to < 0 || to >= ListPlaces->count()) return;
    Change([row, to](TJourney& journey) { journey.MovePlace(row, to); }, to);
}

void TJourneysWindow::BtnPasteClick() {
    // The block goes below the selected place, or to the top when there is none, and the row where
    // it starts is selected.
    const int at = ListPlaces->currentRow() + 1;
    const QString block = QApplication::clipboard()->text();
    Change([&](TJourney& journey) { journey.PastePlaces(at, block); }, at);
}

void TJourneysWindow::PlaceEdited(int row) {
    // Copied before Change, whose refresh deletes the list's items. If the journey refuses the
    // text, the old name is drawn again.
    const QString text = ListPlaces->item(row)->text();
    Change([&](TJourney& journey) { journey.RenamePlace(row, text); }, row);
}

// `to` is the final row, already corrected for the removed one by the caller.
void TJourneysWindow::PlacesDropped(int from, int to) {
    Change([from, to](TJourney& journey) { journey.MovePlace(from, to); }, to);
}

// Returning true ends the key's handling, so the list does not also act on it, for instance by
// moving its selection on Ctrl+Up.
bool TJourneysWindow::eventFilter(QObject* watched, QEvent* event) {
    // A place being renamed takes its keys in its own editor; these reach the list only outside it.
    if (watched == ListPlaces && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        auto run = [&](auto handler) {
            // The handler is wrapped here because it is called from an event filter rather than a
            // guarded connection, and an exception must not escape into Qt's event handling.
            Guarded(handler)();
            return true;
        };
        if (ctrl && key->key() == Qt::Key_Up) return run([this] { BtnPlaceMoveClick(-1); });
        if (ctrl && key->key() == Qt::Key_Down) return run([this] { BtnPlaceMoveClick(1); });
        if (key->key() == Qt::Key_Delete) return run([this] { BtnPlaceDelClick(); });
        if (key->matches(QKeySequence::Paste)) return run([this] { BtnPasteClick(); });
    }
    return QWidget::eventFilter(watched, event);
}

void TJourneysWindow::closeEvent(QCloseEvent* event) {
    // Kept while the window still exists: ShowJourneysWindow has it deleted on close.
    KeepWindowPlace(kPlaceKey, *this);
    QWidget::closeEvent(event);
}

// Keeps at most one window. Closing deletes it, the QPointer then turns null by itself, and the
// next call makes a new one. `workDir`, `log` and `parent` count only when the window is made; an
// open window keeps those it was given.
TJourneysWindow* ShowJourneysWindow(const QString& workDir, TTrainingLog& log, QWidget* parent) {
    static QPointer<TJourneysWindow> window;
    if (!window) {
        window = new TJourneysWindow(workDir, log, parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
        if (!RestoreWindowPlace(kPlaceKey, *window)) window->resize(980, 520);
    } else {
        // An open window may be showing old data, as walks are logged and files change while it
        // stays open. A new one was already filled by its constructor.
        window->Refresh();
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}
