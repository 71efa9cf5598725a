#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QDialog;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QToolButton;
class TImageSuggester;
class TStrGrid;

// The table editor's two helpers in the free space right of the grid. "Подсказать" offers dictionary
// words for the number of the current row and writes the one chosen into that row's image cell;
// "Проверить" lists the lines that break the code or the table's shape, and a double click (or Enter) on
// one selects its row in the grid. Nothing is saved here: the learner still saves with "Записать".
class TSuggestPanel : public QWidget {
    Q_OBJECT
public:
    using TTwoDigit = std::function<bool()>;
    using TTableLines = std::function<QStringList()>;

    // `twoDigit` tells which table the grid holds. Without `lines` the check reads the grid's rows as
    // "Записать" would write them, so it sees the learner's unsaved edits.
    TSuggestPanel(QWidget* page, TStrGrid* grid, TTwoDigit twoDigit, TTableLines lines = {});

    // The program's own index unless a test gives another; the panel does not own it.
    void SetSuggester(TImageSuggester* suggester) { FSuggester = suggester; }

    QToolButton* BtnSuggest;
    QToolButton* BtnCheck;
    QMenu* MenuSuggest;
    QDialog* FormProblems;
    QListWidget* ListProblems;

    void BtnSuggestClick();
    void MenuSuggestPick(const QString& image);
    void BtnCheckClick();
    void ListProblemsActivate(QListWidgetItem* item);

protected:
    // The list belongs to the table on the page; once the page is left it would point at rows gone by.
    void hideEvent(QHideEvent* event) override;

private:
    void BuildProblemsForm();
    void FinishGridEditing();
    QStringList GridLines() const;

    TStrGrid* FGrid;
    TTwoDigit FTwoDigit;
    TTableLines FLines;
    TImageSuggester* FSuggester;
    int FSuggestRow = -1;
};
