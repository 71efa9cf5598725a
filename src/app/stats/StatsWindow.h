#pragma once

#include "ChartsApi.h"
#include "LogReading.h"
#include "Practice.h"
#include "StatsView.h"
#include "TextLines.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class IAttemptsChart;
class IDaysChart;
struct TChartWords;
class THeatLegend;
class THeatMap;
class TTrainingLog;

// Starts the number–image drill on the lines lo..hi of the 00–99 table (twoDigit) or the 000–999 one.
using TStartDrill = std::function<void(int lo, int hi, bool twoDigit)>;

// "Статистика": what the answer log says about the learner, in a window of its own beside the main one.
// Every item is a cell coloured by how long the learner thinks before typing: the letters of the code,
// 00–99 and 000–999. Beside them the practice by day, the attempts at long numbers, binary digits and
// dates with the best at each length, the sprints' records, the slowest items and the most frequent
// confusions; above them what the review has due today and in the week after. A double click on a number
// starts the drill on its row of ten; the whole log can be exported as CSV.
class TStatsWindow : public QWidget {
    Q_OBJECT
public:
    // The log and both tables are the caller's and must outlive the window; the tables give the cells
    // their keys and images, read afresh on every Refresh.
    TStatsWindow(TTrainingLog& log, const TTextLines& images99, const TTextLines& images999,
                 TStartDrill startDrill, QWidget* parent = nullptr);
    ~TStatsWindow() override;

    // Reads the log, its latest answers included, and shows it.
    void Refresh();
    bool Shows(const TTrainingLog& log) const { return &FLog == &log; }

    void CBDirectionChange();
    void MapDoubleClick(bool twoDigit, int index);
    void ListDoubleClick(QTreeWidgetItem* item);
    void BtnExportClick();

    QLabel* LabelSummary;
    QComboBox* CBDirection;
    THeatMap* MapLetters;
    THeatMap* Map99;
    THeatMap* Map999;
    THeatLegend* Legend;
    QTabWidget* TabsProgress;
    // The charts, from the module velmo-charts; where it cannot be opened, a line saying so in place of each.
    IDaysChart* ChartDays;
    IAttemptsChart* ChartNumbers;
    QTreeWidget* ListBests;
    // The same for spoken numbers, binary digits and dates.
    IAttemptsChart* ChartSpoken;
    QTreeWidget* ListSpokenBests;
    IAttemptsChart* ChartBinary;
    QTreeWidget* ListBinaryBests;
    IAttemptsChart* ChartDates;
    QTreeWidget* ListDatesBests;
    QTreeWidget* ListSprints;
    QTreeWidget* ListJourneyUses;
    QTreeWidget* ListSlowest;
    QTreeWidget* ListConfusions;
    QLabel* LabelStatus;
    QPushButton* BtnExport;
    QPushButton* BtnClose;

    // Test seam: while set, the export asks this for the file instead of showing the save dialog; it gets
    // the suggested path and returns the chosen one, or an empty string for a cancelled dialog.
    using TExportPathResponder = std::function<QString(const QString& suggested)>;
    static void SetExportPathResponder(TExportPathResponder responder);

    // How many days the chart shows at most, up to the last day with answers.
    static constexpr int kChartDays = 60;
    // How many lines each of the two lists shows.
    static constexpr int kListRows = 10;
    // Why the charts are not there: the charts' module could not be opened. Empty when they are.
    const QString& NoCharts() const { return FNoCharts; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void FillMaps();
    void FillList(QTreeWidget* list, const QList<TListRow>& rows);
    // A tab of attempts: their chart over the best at each length, whose column is headed `lengths`.
    QWidget* MakeAttemptsTab(const char* chartName, const char* listName, const TChartWords& words,
                             const QString& lengths, IAttemptsChart*& chart, QTreeWidget*& bests);
    // The charts' makers from their module, or FNoCharts saying why there are none.
    void OpenCharts();
    IDaysChart* MakeDaysChart(QWidget* parent, const char* name);
    IAttemptsChart* MakeAttemptsChart(QWidget* parent, const char* name, const TChartWords& words);
    void FillAttemptTabs();
    void FillSprints();
    void FillJourneys();
    void CountDueCards();
    QString Summary() const;

    TTrainingLog& FLog;
    TVelmoMakeDaysChart FMakeDaysChart = nullptr;
    TVelmoMakeAttemptsChart FMakeAttemptsChart = nullptr;
    QString FNoCharts;
    const TTextLines& FImages99;
    const TTextLines& FImages999;
    TStartDrill FStartDrill;
    TLogReading FRead;
    // Cards due today and in the week after; none before the first answer.
    std::optional<TDueCounts> FDue;
    std::unique_ptr<TStatsView> FView;
    QString FReadError;
    // TTrainingLog::Received when the figures on screen were read.
    qint64 FReadAt = -1;
};

// Shows the statistics window, read afresh: one window for the whole program, made on the first call,
// brought to the front on later ones. It is a window of its own, with `parent` (the main window) as its
// owner. Returns it.
TStatsWindow* ShowStatsWindow(TTrainingLog& log, const TTextLines& images99, const TTextLines& images999,
                              QWidget* parent, TStartDrill startDrill);
