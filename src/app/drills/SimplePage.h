#pragma once

#include "CodeSession.h"

#include <QObject>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QWidget;
class IPageBook;
class TPracticeBar;
class TShape;
class TTrainingLog;
class TZulLabel;
struct TMainState;

// Page "Simple": the letter–digit drill («Буквенно-цифровой код») with its practice modes. The page builds
// its controls into the page widget it is given; the window opens it from the menu.
class TSimplePage : public QObject {
    Q_OBJECT
public:
    // Every question the page ends goes to `observer`; the log serves the practice modes. All must
    // outlive the page.
    TSimplePage(QWidget& page, TMainState& state, IPageBook& book, IDrillObserver& observer,
                TTrainingLog& log, QObject* parent = nullptr);
    ~TSimplePage() override;

    // "Буквенно-цифровой код": the page with a new question.
    void iImageClick();

protected:
    // Leaving the page, for another page or by closing the window, ends the question it was asking.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPractice(TTrainingLog& log);
    void NextCodeQuestion();
    QString MakeCodeQuestion();
    void EditOutChange();
    void CBAnswerClick();

    QWidget& FPage;
    TMainState& FState;
    IPageBook& FBook;
    // The drill behind the page; FAskLetters follows its question.
    TCodeSession FCodeDrill;

    TZulLabel* ZulLabel2 = nullptr;
    TShape* Shape1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    TZulLabel* LabelIn = nullptr;
    QLineEdit* EditOut = nullptr;
    QCheckBox* CBAnswer = nullptr;
    QLabel* LabelAnsw = nullptr;
    // Goes before the drill: a sprint under way is stopped while the drill still exists.
    std::unique_ptr<TPracticeBar> FPractice;
};
