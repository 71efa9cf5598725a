#pragma once

#include "Journey.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class TTrainingLog;

// «Маршруты…»: the learner's journeys in a window of its own beside the main one. The journeys of the
// working folder with their kind, places, uses and rest on the left; the places of the chosen one on the
// right, renamed in place, moved with Ctrl+Up/Down or by dragging, deleted with Delete, and a block of
// lines pasted with Ctrl+V. Every change is saved at once (another program's edit is asked about).
class TJourneysWindow : public QWidget {
    Q_OBJECT
public:
    // The log is the caller's and must outlive the window.
    TJourneysWindow(const QString& workDir, TTrainingLog& log, QWidget* parent = nullptr);

    // Reads the folder and the log again, keeping the chosen journey, its place `current` chosen.
    void Refresh(int current = 0);

    void BtnJourneyAddClick();
    void BtnJourneyRenameClick();
    void BtnJourneyDelClick();
    void CBKindChange();
    void BtnPlaceAddClick();
    void BtnPlaceDelClick();
    void BtnPlaceMoveClick(int delta);
    void BtnPasteClick();

    QTreeWidget* ListJourneys;
    QLineEdit* EditJourneyName;
    QComboBox* CBKind;
    QPushButton* BtnJourneyAdd;
    QPushButton* BtnJourneyRename;
    QPushButton* BtnJourneyDel;
    QSpinBox* SpinRest;
    QListWidget* ListPlaces;
    QLineEdit* EditPlace;
    QPushButton* BtnPlaceAdd;
    QPushButton* BtnPlaceDel;
    QPushButton* BtnPlaceUp;
    QPushButton* BtnPlaceDown;
    QPushButton* BtnPaste;
    QComboBox* CBList;
    QLabel* LabelStatus;
    QPushButton* BtnClose;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Choose(const QString& name, int current = 0);
    void ShowPlaces(int current);
    // Applies a change to the chosen journey's places and saves it; a refused change shows why and
    // changes nothing.
    bool Change(const std::function<void(TJourney&)>& change, int current);
    void Save();
    // Runs a change of the journeys' names in the log, then shows the folder and the log as they are,
    // whether it went through or threw.
    void ThenRefresh(const std::function<void()>& change);
    void PlaceEdited(int row);
    void PlacesDropped(int from, int to);
    // Marks the places against the phone list chosen in CBList: held by a contact, a free locus, or not
    // in the list.
    void ShowAgainstList();

    QString FWorkDir;
    TTrainingLog& FLog;
    // The chosen journey as its file was last read or written.
    QString FName;
    TJourney FJourney;
    bool FFilling = false;
};

// Shows the program's one journeys window, making it on first use.
TJourneysWindow* ShowJourneysWindow(const QString& workDir, TTrainingLog& log, QWidget* parent);
