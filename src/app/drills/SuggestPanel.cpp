/*
 * Helps fill and check a two-column grid, with the number in column 0 and its image in column 1.
 * One path reads the current row's number, offers matching words in a popup menu and writes the
 * chosen one back to the remembered row. The other commits any open cell editor, checks the whole
 * table and lists the problems in a window that stays open beside the grid; activating an entry
 * leads back to its row. Both paths ask FTwoDigit afresh on each click, so the panel follows a
 * change of table.
 */
#include "SuggestPanel.h"

#include "AnsiText.h"
#include "ErrorBox.h"
#include "Kit.h"
#include "Strgrids.h"
#include "Suggest.h"
#include "TableCheck.h"

#include <QAbstractItemDelegate>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The free space right of the grid and above "Записать", in page coordinates.
const QRect kPanelPlace(304, 44, 93, 168);

} // namespace

TSuggestPanel::TSuggestPanel(QWidget* page, TStrGrid* grid, TTwoDigit twoDigit, TTableLines lines)
    : QWidget(page), FGrid(grid), FTwoDigit(std::move(twoDigit)), FLines(std::move(lines)),
      FSuggester(&AppSuggester()) {
    setObjectName(u"SuggestPanel"_qs);
    setGeometry(kPanelPlace);
    const QFont font = PixelFont(u"Courier New"_qs, 13);

    BtnSuggest = MakeFlatButton(this, "BtnSuggest", u"Подсказать"_qs, QString(), QRect(0, 0, 93, 22));
    BtnSuggest->setFont(font);
    BtnSuggest->setToolTip(u"Слова, согласные которых дают номер выбранной строки.\n"_qs +
                           DictionaryNotice());
    BtnCheck = MakeFlatButton(this, "BtnCheck", u"Проверить"_qs, QString(), QRect(0, 26, 93, 22));
    BtnCheck->setFont(font);
    BtnCheck->setToolTip(u"Найти строки, образ которых не даёт своего номера, повторы и пропуски."_qs);

    MenuSuggest = new QMenu(this);
    MenuSuggest->setObjectName(u"MenuSuggest"_qs);
    MenuSuggest->setFont(font);
    MenuSuggest->setToolTipsVisible(true);

    BuildProblemsForm();

    connect(BtnSuggest, &QToolButton::clicked, this, Guarded([this](bool) { BtnSuggestClick(); }));
    connect(BtnCheck, &QToolButton::clicked, this, Guarded([this](bool) { BtnCheckClick(); }));
}

void TSuggestPanel::BuildProblemsForm() {
    // As a child of the panel the dialog is deleted with it, yet it is still a window of its own.
    FormProblems = new QDialog(this);
    FormProblems->setObjectName(u"FormProblems"_qs);
    FormProblems->setWindowTitle(u"Проверка таблицы"_qs);
    FormProblems->setFont(PixelFont(u"Courier New"_qs, 13));
    FormProblems->resize(540, 220);
    auto* layout = new QVBoxLayout(FormProblems);
    ListProblems = new QListWidget(FormProblems);
    ListProblems->setObjectName(u"ListProblems"_qs);
    ListProblems->setWordWrap(true);
    layout->addWidget(ListProblems);
    auto* hint = new QLabel(u"Двойной щелчок или Enter — перейти к строке."_qs, FormProblems);
    hint->setObjectName(u"LabelProblemsHint"_qs);
    layout->addWidget(hint);
    connect(ListProblems, &QListWidget::itemActivated, this,
            Guarded([this](QListWidgetItem* item) { ListProblemsActivate(item); }));
}

void TSuggestPanel::BtnSuggestClick() {
    // With no current cell the index is invalid and its row is -1.
    const int row = FGrid->currentIndex().row();
    if (row < 0) {
        Tell(u"Выберите строку таблицы."_qs);
        return;
    }
    const bool twoDigit = FTwoDigit();
    const QString key = TrimCtl(FGrid->Cells(0, row));
    if (!IsTableKey(key, twoDigit)) {
        Tell(twoDigit ? u"В этой строке нет номера из двух цифр."_qs
                      : u"В этой строке нет номера из трёх цифр."_qs);
        return;
    }
    if (!FSuggester->Available()) {
        Tell(FSuggester->Unavailable());
        return;
    }
    const QStringList images = FSuggester->Suggest(key);
    if (images.isEmpty()) {
        Tell(u"Для номера %1 в словаре слов нет."_qs.arg(key));
        return;
    }
    // Clearing also deletes the previous actions, which the menu owns, and their connections with
    // them, so an old word cannot be picked for the new row.
    MenuSuggest->clear();
    for (const QString& image : images) {
        QAction* action = MenuSuggest->addAction(image);
        action->setToolTip(DictionaryNotice());
        connect(action, &QAction::triggered, this, Guarded([this, image](bool) { MenuSuggestPick(image); }));
    }
    // popup returns at once and the pick arrives later, so the row is remembered here rather than
    // read from the grid when the word is chosen.
    FSuggestRow = row;
    MenuSuggest->popup(BtnSuggest->mapToGlobal(QPoint(0, BtnSuggest->height())));
}

void TSuggestPanel::MenuSuggestPick(const QString& image) {
    // The grid may have shrunk since the menu opened: with row 12 remembered and 10 rows left, the
    // pick is dropped. The initial -1 is turned away too.
    if (FSuggestRow < 0 || FSuggestRow >= FGrid->RowCount()) return;
    // An editor open on that cell shows the new text at once: the grid refreshes it on every change.
    FGrid->SetCells(1, FSuggestRow, image);
    FGrid->setCurrentIndex(FGrid->model()->index(FSuggestRow, 1));
}

// Text still in an in-place editor is not in the grid yet; the buttons take no focus, so the editor is
// closed here, keeping what was typed, as leaving the cell would.
void TSuggestPanel::FinishGridEditing() {
    // In-place editors are direct children of the viewport. One that is already closed can linger
    // there hidden until its deferred deletion, hence the isHidden test below.
    const auto editors = FGrid->viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
    for (QLineEdit* editor : editors) {
        if (editor->isHidden()) continue;
        // The commit must come before the close, since closing without a hint does not write the
        // text to the model and it would be lost.
        emit FGrid->itemDelegate()->commitData(editor);
        emit FGrid->itemDelegate()->closeEditor(editor);
    }
}

QStringList TSuggestPanel::GridLines() const {
    QStringList lines;
    // One line is added per row, blank rows included, so a line's index is also its row number;
    // ListProblemsActivate relies on this.
    for (int row = 0; row < FGrid->RowCount(); ++row)
        lines << FGrid->GetRowText(row);
    return lines;
}

void TSuggestPanel::BtnCheckClick() {
    FinishGridEditing();
    const QList<TTableProblem> problems = CheckImageTable(FLines ? FLines() : GridLines(), FTwoDigit());
    ListProblems->clear();
    if (problems.isEmpty()) {
        FormProblems->hide();
        Tell(u"Ошибок нет."_qs);
        return;
    }
    for (const TTableProblem& problem : problems) {
        auto* item = new QListWidgetItem(ProblemText(problem), ListProblems);
        // Keeps the line number with the entry, so that activating it needs no parsing of the
        // displayed text.
        item->setData(Qt::UserRole, problem.Line);
    }
    ListProblems->setCurrentRow(0);
    FormProblems->setWindowTitle(u"Проверка таблицы (%1)"_qs.arg(problems.size()));
    // Shown without blocking, so the learner can edit the grid while working through the list. The
    // entries are not refreshed until the next check.
    FormProblems->show();
    FormProblems->raise();
    FormProblems->activateWindow();
    ListProblems->setFocus();
}

void TSuggestPanel::hideEvent(QHideEvent* event) {
    // Hiding a parent widget does not hide child windows, so the dialog has to be hidden
    // explicitly.
    FormProblems->hide();
    QWidget::hideEvent(event);
}

void TSuggestPanel::ListProblemsActivate(QListWidgetItem* item) {
    if (!item) return;
    const int line = item->data(Qt::UserRole).toInt();
    // Rows may have been removed while the list stayed open, so an entry can name a line the grid
    // no longer has.
    if (line < 0 || line >= FGrid->RowCount()) return;
    const QModelIndex at = FGrid->model()->index(line, 1);
    // The image cell becomes current while the selection covers its whole row, replacing any
    // earlier selection.
    FGrid->selectionModel()->setCurrentIndex(at,
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    FGrid->scrollTo(at);
    // The list's window is the active one at this point; the grid's window must be activated for
    // the grid to receive the keyboard.
    FGrid->window()->activateWindow();
    FGrid->setFocus();
}
