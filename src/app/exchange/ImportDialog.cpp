/*
 * Turns contacts already parsed from a file into records of a phone list. FContacts stays fixed
 * while the dialog is open; choosing a target loads FBook, and the two together give the plan
 * FRows, which the grid shows row for row. Ticks in the grid go back into FRows, and the add
 * button applies those rows to FBook. A change of target or a reload of the list therefore has to
 * rebuild FRows and then the grid, in that order.
 */
#include "ImportDialog.h"

#include "FileSys.h"
#include "Kit.h"
#include "ListFiles.h"
#include "OutsideChange.h"
#include "PageKit.h"
#include "PhoneRecord.h"
#include "UnitMess.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

TImportDialog::TResponder& ImportResponder() {
    // Built on first call, so SetResponder may run before this file's other statics exist. It
    // starts empty, and exec() then shows the dialog as usual.
    static TImportDialog::TResponder responder;
    return responder;
}

// The order is shared with the header labels in the constructor and with `texts` in ShowPlan, so a
// new column has to be put into all three.
enum TColumn { colTick, colSubscriber, colNumber, colKind, colNote, colCount };

// The arguments come in the opposite order to the text: CountText(5, 3) reads «контактов: 3,
// номеров: 5».
QString CountText(int numbers, int contacts) {
    return QStringLiteral("контактов: %1, номеров: %2").arg(contacts).arg(numbers);
}

} // namespace

void TImportDialog::SetResponder(TResponder responder) {
    ImportResponder() = std::move(responder);
}

// Only file.Contacts is moved from, so file.CutShort can still be read in the body.
TImportDialog::TImportDialog(QWidget* parent, const QString& workDir, const QString& sourceName,
                             TContactsFile file, const QString& chosenList)
    : QDialog(parent), FWorkDir(workDir), FContacts(std::move(file.Contacts)) {
    setObjectName("FormImport");
    setWindowTitle(QStringLiteral("Импорт контактов"));
    setModal(true);
    setFont(PixelFont("Arial", 13));
    resize(640, 440);

    // A contact may hold several phones: two contacts with 2 and 1 phones give 3 numbers.
    qsizetype numbers = 0;
    for (const TContact& contact : FContacts)
        numbers += contact.Phones.size();
    // Both values go into one arg() call, which fills them in a single pass; with chained calls a
    // file name containing "%2" would be taken for a placeholder.
    LabelSource = new QLabel(
        QStringLiteral("Файл «%1»: %2").arg(sourceName, CountText(int(numbers), int(FContacts.size()))),
        this);
    LabelSource->setObjectName("LabelSource");
    LabelCutShort = new QLabel(
        QStringLiteral("Файл обрывается: последний контакт мог быть прочитан не полностью."), this);
    LabelCutShort->setObjectName("LabelCutShort");
    LabelCutShort->setWordWrap(true);
    QPalette notice = LabelCutShort->palette();
    notice.setColor(QPalette::WindowText, ToQColor(clMaroon));
    LabelCutShort->setPalette(notice);
    LabelCutShort->setVisible(file.CutShort);

    LabelTarget = new QLabel(QStringLiteral("Добавить в список:"), this);
    LabelTarget->setObjectName("LabelTarget");
    CBTarget = new QComboBox(this);
    CBTarget->setObjectName("CBTarget");
    CBTarget->setMinimumWidth(220);
    CBTarget->setAccessibleName(LabelTarget->text());
    LabelTarget->setBuddy(CBTarget);
    EditNewName = new QLineEdit(this);
    EditNewName->setObjectName("EditNewName");
    EditNewName->setPlaceholderText(QStringLiteral("название нового списка"));
    EditNewName->setAccessibleName(QStringLiteral("Название нового списка"));

    GridContacts = new QTableWidget(0, colCount, this);
    GridContacts->setObjectName("GridContacts");
    GridContacts->setHorizontalHeaderLabels({QString(), QStringLiteral("Абонент"), QStringLiteral("Номер"),
                                             QStringLiteral("Тип"), QStringLiteral("Примечание")});
    GridContacts->verticalHeader()->hide();
    GridContacts->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridContacts->setSelectionMode(QAbstractItemView::SingleSelection);
    GridContacts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridContacts->setWordWrap(false);
    QHeaderView* header = GridContacts->horizontalHeader();
    header->setSectionResizeMode(colTick, QHeaderView::Fixed);
    header->resizeSection(colTick, 28);
    header->setSectionResizeMode(colSubscriber, QHeaderView::Stretch);
    header->resizeSection(colNumber, 140);
    header->resizeSection(colKind, 90);
    header->resizeSection(colNote, 120);
    GridContacts->setAccessibleName(QStringLiteral("Номера из файла"));

    LabelCount = new QLabel(this);
    LabelCount->setObjectName("LabelCount");
    BtnAdd = MakePushButton(this, "BtnAdd", QStringLiteral("Добавить"), ":/glyphs/tick.svg");
    BtnCancel = MakePushButton(this, "BtnCancel", QStringLiteral("Отмена"), ":/glyphs/cross.svg");

    // The name of a new list takes the rest of the line; while it is hidden the spacer does.
    auto* target = new QHBoxLayout;
    target->addWidget(LabelTarget);
    target->addWidget(CBTarget);
    target->addWidget(EditNewName, 1);
    target->addStretch(0);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(LabelCount, 1);
    buttons->addWidget(BtnAdd);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LabelSource);
    layout->addWidget(LabelCutShort);
    layout->addLayout(target);
    layout->addWidget(GridContacts, 1);
    layout->addLayout(buttons);

    // `activated` comes only from the user's choice, not from setCurrentIndex, which is why
    // FillTargets calls CBTargetChange itself.
    connect(CBTarget, &QComboBox::activated, this, [this](int) { CBTargetChange(); });
    connect(GridContacts, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem* item) { GridContactsItemChanged(item); });
    connect(BtnAdd, &QPushButton::clicked, this, [this] { BtnAddClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Has to come last: it runs through CBTargetChange, ShowPlan and ShowCount, which use the
    // edit, the grid, the count label and the add button.
    FillTargets(chosenList);
}

int TImportDialog::exec() {
    if (ImportResponder()) {
        // A responder that neither accepts nor rejects the dialog thus yields Rejected, not a
        // result left from an earlier run.
        setResult(Rejected);
        ImportResponder()(*this);
        return result();
    }
    return QDialog::exec();
}

// Each entry shows the list's name and carries its file name as data. The entry for a new list
// carries an empty string, which is what NewListChosen tests. The entry is added last, so index 0
// is the first list, or the new-list entry when the folder has none.
void TImportDialog::FillTargets(const QString& preferred) {
    CBTarget->clear();
    for (const QString& file : ListListFiles(FWorkDir))
        CBTarget->addItem(ListNameOf(file), file);
    CBTarget->addItem(QStringLiteral("Новый список…"), QString());
    // The list chosen on the lists page, else the first list, else a new one.
    const int preferredIndex = preferred.isEmpty() ? -1 : CBTarget->findData(preferred);
    CBTarget->setCurrentIndex(preferredIndex >= 0 ? preferredIndex : 0);
    CBTargetChange();
}

bool TImportDialog::NewListChosen() const {
    return CBTarget->currentData().toString().isEmpty();
}

void TImportDialog::CBTargetChange() {
    const bool fresh = NewListChosen();
    EditNewName->setEnabled(fresh);
    EditNewName->setVisible(fresh);
    // The book is replaced before reading, so numbers of the previously chosen list can't mark
    // rows as duplicates. FListRead turns true for an existing list only after OpenList returns;
    // if it throws, the rows are still shown but ShowCount keeps the add button off.
    FBook = TPhoneBook();
    FListRead = fresh;
    if (!fresh) {
        try {
            FBook.OpenList(ListPath(FWorkDir, CBTarget->currentData().toString()));
            FListRead = true;
        } catch (const TVelmoError& error) {
            FormAlarm->ShowInfo(error.Message());
        }
    }
    // A new list is written in code page 1251, as every list the program creates.
    FRows = MakeImportPlan(FContacts, FBook.FPhoneList);
    ShowPlan();
    if (fresh) EditNewName->setFocus();
}

void TImportDialog::ShowPlan() {
    // setItem makes the table emit itemChanged; without this flag every tick cell placed would be
    // handled as the user's edit and recount the plan.
    FFilling = true;
    GridContacts->setRowCount(int(FRows.size()));
    for (int row = 0; row < FRows.size(); ++row) {
        const TImportRow& plan = FRows[row];
        auto* tick = new QTableWidgetItem;
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Without the checkable flag the box is still drawn, because a check state is set, but the
        // user can't tick it.
        if (plan.Note != TImportNote::Unwritable) flags |= Qt::ItemIsUserCheckable;
        tick->setFlags(flags);
        tick->setCheckState(plan.Ticked ? Qt::Checked : Qt::Unchecked);
        // The tick column's header is blank, so a screen reader gets its name from here.
        tick->setData(Qt::AccessibleTextRole, QStringLiteral("Добавить"));
        GridContacts->setItem(row, colTick, tick);
        const QStringList texts = {plan.Subscriber, plan.Number, plan.Kind, ImportNoteText(plan.Note)};
        for (int column = colSubscriber; column < colCount; ++column) {
            // `texts` leaves out the tick column, hence the shift: colNumber is 2 and takes
            // texts[1].
            auto* item = new QTableWidgetItem(texts[column - colSubscriber]);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setToolTip(item->text());
            if (column == colNote) item->setForeground(ToQColor(clMaroon));
            GridContacts->setItem(row, column, item);
        }
    }
    FFilling = false;
    ShowCount();
}

void TImportDialog::ShowCount() {
    const int count = AddedCount(FRows);
    LabelCount->setText(FListRead ? QStringLiteral("Будет добавлено записей: %1").arg(count)
                                  : QStringLiteral("Список не прочитан: добавить в него нельзя."));
    // Both conditions are needed: with five rows ticked but the list unread, the button stays off.
    BtnAdd->setEnabled(FListRead && count > 0);
}

void TImportDialog::GridContactsItemChanged(QTableWidgetItem* item) {
    if (FFilling || item->column() != colTick) return;
    // Grid row and FRows index are the same number; this holds because ShowPlan fills them in step
    // and sorting is not turned on.
    FRows[item->row()].Ticked = item->checkState() == Qt::Checked;
    ShowCount();
}

// `created` becomes true only once CreateList has made the file, so BtnAddClick never removes a
// list that was there before. For a new list the typed name «Работа» comes back as «Работа.lst».
QString TImportDialog::TargetFile(bool& created) {
    created = false;
    if (!NewListChosen()) return CBTarget->currentData().toString();
    const QString typed = EditNewName->text();
    try {
        if (CreateList(FWorkDir, typed) == TCreateList::AlreadyExists) {
            FormAlarm->ShowInfo(
                QStringLiteral("Список «%1» уже есть. Выберите его в перечне или введите другое название.")
                    .arg(typed));
            return QString();
        }
    } catch (const TVelmoError& error) {
        // An unusable name, or a folder the file system does not let us write into.
        FormAlarm->ShowInfo(error.Message());
        return QString();
    }
    created = true;
    return typed + QStringLiteral(".lst");
}

void TImportDialog::BtnAddClick() {
    bool created = false;
    const QString file = TargetFile(created);
    if (file.isEmpty()) {
        // TargetFile has already shown the reason; the cursor goes to the name, the thing to
        // correct.
        if (NewListChosen()) EditNewName->setFocus();
        return;
    }
    const QString path = ListPath(FWorkDir, file);
    try {
        // An existing list was opened when it was chosen; a new one has a file only from this
        // point. FRows is not rebuilt, so the user's ticks hold.
        if (created) FBook.OpenList(path);
        // False means nothing is to be accepted yet: the dialog stays open on whatever
        // SettleOutsideChange has put in it.
        if (!SettleOutsideChange(ApplyImport(FBook, FRows), ListNameOf(file))) return;
    } catch (const TVelmoError& error) {
        // The empty file made for a new list goes again, so that a failed import leaves nothing behind.
        if (created) {
            // A failure to remove the file is swallowed so that the message below still tells of
            // the first error.
            try {
                (void)RemoveFile(path);
            } catch (const TVelmoError&) {
            }
        }
        FormAlarm->ShowInfo(QStringLiteral("Контакты не добавлены. %1").arg(error.Message()));
        return;
    }
    // Set just before accept(), so AddedTo() stays empty if the dialog is cancelled.
    FAddedTo = file;
    accept();
}

bool TImportDialog::SettleOutsideChange(TPhoneBook::TStore result, const QString& listName) {
    // The leading :: picks the free function; without it the member of the same name would hide
    // it.
    switch (::SettleOutsideChange(FBook, result, listName)) {
    case TSettled::Saved:
        return true;
    case TSettled::Reloaded:
        // The list as the other program left it: the rows are weighed against it again.
        FRows = MakeImportPlan(FContacts, FBook.FPhoneList);
        ShowPlan();
        return false;
    case TSettled::Dropped:
        // Reads the folder anew and selects the first entry, which also replaces FBook and the
        // plan.
        FillTargets(QString());
        return false;
    }
    return false;
}
