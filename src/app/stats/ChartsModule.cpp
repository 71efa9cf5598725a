// velmo-charts: the statistics window's charts, in a module of their own so that Qt Charts, with Qt OpenGL
// and OpenGL Widgets, is loaded only when the learner first opens the window (ChartsApi.h).
#include "AttemptsChart.h"
#include "DaysChart.h"

extern "C" {

__attribute__((visibility("default"))) IDaysChart* VelmoMakeDaysChart(QWidget* parent, const char* name) {
    return new TDaysChart(parent, name);
}

__attribute__((visibility("default"))) IAttemptsChart*
VelmoMakeAttemptsChart(QWidget* parent, const char* name, const TChartWords& words) {
    return new TAttemptsChart(parent, name, words);
}

} // extern "C"
