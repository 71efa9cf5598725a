// Paint time of the gradient filler: the title page as the program shows it, and a full-HD filler with
// 1-pixel blocks, the worst case the block-size setter allows (about two million block fills).
//
// Usage: bench_filler [runs]   (default 51). Prints one line per case: name, median, unit.

#include "Filler.h"
#include "ZulLabel.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// Keeps the optimiser from dropping a render whose result nobody reads.
volatile quint32 gSink = 0;

void Report(const char* name, int runs, const std::function<void()>& body) {
    body(); // warm-up: fonts, caches, first allocation
    std::vector<double> times;
    times.reserve(static_cast<size_t>(runs));
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        body();
        const auto stop = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    std::printf("%s %.1f us\n", name, times[static_cast<size_t>(runs / 2)]);
}

void SetUpTitle(TFiller& filler) {
    filler.resize(404, 248);
    filler.SetFillMode(fmDiag);
    filler.SetColorBegin(9815795);
    filler.SetColorEnd(1052688);
    filler.SetFillBlockSize(10);
    filler.SetLogo(true);
    filler.SetCenter(0);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 51;

    TFiller title;
    SetUpTitle(title);
    Report("title_render_404x248_block10", runs, [&] { gSink = gSink + title.Render().pixel(0, 0); });

    // The whole paint path as the page shows it: the filler's paint with the outlined title on top.
    TFiller page;
    SetUpTitle(page);
    TZulLabel label(QStringLiteral("М Н Е М О Т Е Х Н И К А"), &page);
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(27);
    font.setBold(true);
    label.setFont(font);
    label.SetLStyle(lsRound);
    label.move(17, 77);
    QImage target(page.size(), QImage::Format_ARGB32_Premultiplied);
    Report("title_page_paint_with_label", runs, [&] {
        page.render(&target);
        gSink = gSink + target.pixel(0, 0);
    });

    TFiller large;
    large.resize(1920, 1080);
    large.SetFillMode(fmDiag);
    large.SetColorBegin(9815795);
    large.SetColorEnd(1052688);
    large.SetFillBlockSize(1);
    Report("fullhd_render_1920x1080_block1_diag", runs, [&] { gSink = gSink + large.Render().pixel(0, 0); });
    large.SetFillMode(fmHorz);
    large.SetCenter(-1);
    Report("fullhd_render_1920x1080_block1_horz", runs, [&] { gSink = gSink + large.Render().pixel(0, 0); });
    return 0;
}
