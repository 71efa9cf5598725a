#pragma once

#include <QObject>
#include <QStringList>

#include <optional>

class QLabel;
class QPainter;
class QRect;
class QToolButton;
class QWidget;
class IPageBook;
class TImageTables;
class TOutsideWatch;
class TStrGrid;
class TTextLines;
class TZulLabel;
struct TGridDrawState;
struct TMainState;

// Page "Edit99": the editor of the two image tables, and the reading of the table in use, which the
// number–image drill shares. The object exists with the window, so that the table is read (and a file
// that cannot be read reported) as the program comes up; the page's controls come with Build.
class TTablesPage : public QObject {
    Q_OBJECT
public:
    TTablesPage(QWidget& page, TMainState& state, TImageTables& tables, IPageBook& book,
                QObject* parent = nullptr);

    // Gives the page its controls; the window calls it once, with the other pages.
    void Build();
    // "00-99" / "000-999": the editor with that table read afresh.
    void iEdit999Click(bool twoDigit);
    // Reads the table file of the current size and shows it in the editor's grid; with fillGrid false the
    // grid is filled only when the editor's page next comes up.
    void LoadImageTable(bool fillGrid = true);
    // Reads the table in use again when its file changed since it was read; true when it did.
    bool TakeChangedTable();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Btn99saveClick();
    // Writes the table in use to its file; when another program changed the file since it was read, the
    // learner decides. False when nothing was written.
    bool SaveTable(TTextLines& table);
    // Shows the encoding of the table's file, and shows or hides the editor's notice that the file was
    // changed by another program.
    void ShowTableFileState();
    void FillGridAnswer(const QStringList& lines);
    void GridAnswerDrawCell(QPainter& painter, int column, int row, const QRect& rect,
                            const TGridDrawState& state);

    QWidget& FPage;
    TMainState& FState;
    TImageTables& FTables;
    IPageBook& FBook;
    bool FBuilt = false;
    // The lines the editor's grid is still to show: a table read before the grid was wanted (at start-up)
    // fills it only when the editor's page next comes up.
    std::optional<QStringList> FPendingRows;

    TZulLabel* LabelEdit = nullptr;
    TStrGrid* GridAnswer = nullptr;
    QToolButton* Btn99save = nullptr;
    QLabel* LabelFileChanged = nullptr;
    QLabel* LabelEncoding = nullptr;
    TOutsideWatch* FWatch = nullptr;
};
