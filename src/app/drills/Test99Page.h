#pragma once

#include "ImageSession.h"

#include <QObject>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;
class IPageBook;
class TImageTables;
class TPracticeBar;
class TShape;
class TTablesPage;
class TTrainingLog;
class TZulLabel;
struct TMainState;

// Page "Test99": the number–image drill («Цифры и образы 00-99» / «000-999») on the table in use, with its
// practice modes. The table is read through the editor's page, which keeps the table in use.
class TTest99Page : public QObject {
    Q_OBJECT
public:
    // Every question the page ends goes to `observer`; the log serves the practice modes. All must
    // outlive the page.
    TTest99Page(QWidget& page, TMainState& state, TImageTables& tables, TTablesPage& editor, IPageBook& book,
                IDrillObserver& observer, TTrainingLog& log, QObject* parent = nullptr);
    ~TTest99Page() override;

    // "Цифры и образы 00-99" / "000-999": the page on that table, with a new question.
    void i99Click(bool twoDigit);
    // The drill of that table on lines lo..hi, as a double click in the statistics starts it.
    void StartOn(int lo, int hi, bool twoDigit);

protected:
    // F1 and F2, and leaving the page, which ends the question it was asking.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPractice(TTrainingLog& log);
    void NextImageQuestion();
    QString MakeImageQuestion();
    void EditAnswer99Change();
    void BtnReload99Click();
    void EditIntervalKeyUp(int key);

    QWidget& FPage;
    TMainState& FState;
    TImageTables& FTables;
    TTablesPage& FEditor;
    IPageBook& FBook;
    // The drill behind the page, on the table in use; FAskLetters follows its question.
    TImageSession FImageDrill;

    TZulLabel* LabelTest = nullptr;
    TShape* Shape2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    TZulLabel* LabelQuest99 = nullptr;
    QLineEdit* EditAnswer99 = nullptr;
    QLineEdit* EditInterval = nullptr;
    QToolButton* BtnReload99 = nullptr;
    QCheckBox* CBNumber = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* LabelAnswer99 = nullptr;
    // Goes before the drill: a sprint under way is stopped while the drill still exists.
    std::unique_ptr<TPracticeBar> FPractice;
};
