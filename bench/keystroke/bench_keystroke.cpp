// What the learner waits for on every keystroke and on every record: the answer checks of both drills,
// the phone-number conversion, and the table editor's load of a table into its grid. Each runs on the
// real tables that ship with the program (1000 and 100 lines) and on generated tables of 100 000 lines
// whose last lines are the real ones, so that the line searched for is found only at the very end.
//
// Usage: bench_keystroke [Google Benchmark options]   (the grid needs a platform; offscreen is the default)
// The tables are read from VELMO_SOURCE_DIR/data when that is set, else from the source tree it was
// built from.

#include "AnsiText.h"
#include "CodeTable.h"
#include "ImageDrill.h"
#include "ImageSession.h"
#include "PhoneCode.h"
#include "Strgrids.h"
#include "TextLines.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kLargeLines = 100000;

QString DataDir() {
    const QByteArray source = qgetenv("VELMO_SOURCE_DIR");
    if (!source.isEmpty()) return QString::fromLocal8Bit(source) + QStringLiteral("/data");
    return QStringLiteral(VELMO_DATA_DIR);
}

TTextLines LoadOrDie(const QString& path) {
    TTextLines table;
    try {
        table.LoadFromFile(path);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_keystroke: %s: %s\n", qPrintable(path), error.what());
        std::exit(2);
    }
    return table;
}

// lines - real.Count() lines of five-digit keys, which no two- or three-digit question or phone group can
// match, with images taken in turn from the real table and made unique by their line number, so that no
// image question matches them either; then the real table itself. Written to disk and read back, so that
// the lines are exactly what the program would hold after loading such a file.
TTextLines MakeLargeTable(const TTextLines& real, int lines, const QString& folder, const QString& name) {
    TTextLines large;
    const int filler = lines - real.Count();
    for (int i = 0; i < filler; ++i) {
        const QString image = real.Get(i % real.Count()).section(u'\t', 1, 1);
        large.Append(QStringLiteral("%1\t%2 %3\t").arg(i, 5, 10, QLatin1Char('0')).arg(image).arg(i));
    }
    for (const QString& line : real.Lines())
        large.Append(line);
    const QString path = folder + u'/' + name;
    large.SaveToFile(path);
    return LoadOrDie(path);
}

struct TTables {
    TTextLines Real99;
    TTextLines Real999;
    TTextLines Large99;
    TTextLines Large999;
    QString Real999Path;
    QString Large999Path;
};

// The application object the grid needs, made before the first benchmark runs; headless unless the
// caller chose a platform.
void EnsureApplication() {
    static int argc = 1;
    static char name[] = "bench_keystroke";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    (void)app;
}

// Read and generated once, on first use, in a folder that goes when the program ends.
const TTables& Tables() {
    static QTemporaryDir scratch;
    static const TTables tables = [] {
        EnsureApplication();
        if (!scratch.isValid()) {
            std::fputs("bench_keystroke: no temporary folder\n", stderr);
            std::exit(2);
        }
        const QString data = DataDir();
        TTables t;
        t.Real99 = LoadOrDie(data + QStringLiteral("/99.txt"));
        t.Real999Path = data + QStringLiteral("/999.txt");
        t.Real999 = LoadOrDie(t.Real999Path);
        t.Large99 = MakeLargeTable(t.Real99, kLargeLines, scratch.path(), QStringLiteral("large99.txt"));
        t.Large999 = MakeLargeTable(t.Real999, kLargeLines, scratch.path(), QStringLiteral("large999.txt"));
        t.Large999Path = scratch.path() + QStringLiteral("/large999.txt");
        return t;
    }();
    return tables;
}

const TTextLines& Table999(int lines) {
    return lines == kLargeLines ? Tables().Large999 : Tables().Real999;
}
const TTextLines& Table99(int lines) {
    return lines == kLargeLines ? Tables().Large99 : Tables().Real99;
}

void SetLines(benchmark::State& state, int lines) {
    state.counters["lines"] = lines;
}

// ------------------------------------------------------------ number–image drill

// The question is the last line's key: every line is looked at before the expected image is found,
// which is also the cost of a question whose line is missing. The answer is half typed, so the check
// fails, as it does on all keystrokes but the last.
void BM_ImageAnswer_Number(benchmark::State& state) {
    const TTextLines& table = Table999(static_cast<int>(state.range(0)));
    const QString question = QStringLiteral("999");
    const QString answer = QStringLiteral("ЦАРИ");
    for (auto _ : state)
        benchmark::DoNotOptimize(IsImageAnswerRight(table, question, false, answer));
    SetLines(state, table.Count());
}

// The same with the complete answer: the keystroke that is right.
void BM_ImageAnswer_NumberRight(benchmark::State& state) {
    const TTextLines& table = Table999(static_cast<int>(state.range(0)));
    const QString question = QStringLiteral("999");
    const QString answer = QStringLiteral("ЦАРИЦА");
    bool right = false;
    for (auto _ : state) {
        right = IsImageAnswerRight(table, question, false, answer);
        benchmark::DoNotOptimize(right);
    }
    if (!right) state.SkipWithError("the last line's image was not accepted");
    SetLines(state, table.Count());
}

// An image question (shown in capitals) answered with its number.
void BM_ImageAnswer_Image(benchmark::State& state) {
    const TTextLines& table = Table999(static_cast<int>(state.range(0)));
    const QString question = QStringLiteral("ЦАРИЦА");
    const QString answer = QStringLiteral("99");
    for (auto _ : state)
        benchmark::DoNotOptimize(IsImageAnswerRight(table, question, true, answer));
    SetLines(state, table.Count());
}

// The drill page's own check of a keystroke: the rule above plus the session's record. A wrong letter
// typed and then erased is the costliest pair, since the erase also looks for a line whose image the
// wrong answer is; here no line's image is, so both keystrokes read the whole table.
void BM_ImageSession_WrongLetterErased(benchmark::State& state) {
    const TTextLines& table = Table999(static_cast<int>(state.range(0)));
    TRandom random;
    random.Seed(1);
    const TFakeClock clock;
    TImageSession session(random, clock);
    session.UseTable(table, false);
    session.Next({0, 999}, true, false);
    const QString typed = QStringLiteral("ЦАРИЦА Ъ");
    const QString erased = QStringLiteral("ЦАРИЦА ");
    for (auto _ : state) {
        benchmark::DoNotOptimize(session.Check(typed));
        benchmark::DoNotOptimize(session.Check(erased));
    }
    SetLines(state, table.Count());
}

// ------------------------------------------------------------ letter–digit drill (no table involved)

void BM_CodeAnswer_Letter(benchmark::State& state) {
    const TCodePairs& pairs = DefaultCodePairs();
    const QString question = QStringLiteral("Ц");
    const QString answer = QStringLiteral("9");
    for (auto _ : state)
        benchmark::DoNotOptimize(IsCodeAnswerRight(pairs, true, question, answer));
}

void BM_CodeAnswer_Number(benchmark::State& state) {
    const TCodePairs& pairs = DefaultCodePairs();
    const QString question = QStringLiteral("998");
    const QString answer = QStringLiteral("РЦРЦВ");
    for (auto _ : state)
        benchmark::DoNotOptimize(IsCodeAnswerRight(pairs, false, question, answer));
}

// ------------------------------------------------------------ phone records

// A Russian mobile number: "7" widened to "07", the area code in parentheses skipped, then three groups.
void BM_PhoneToImages_Mobile(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const TTextLines& t99 = Table99(lines);
    const TTextLines& t999 = Table999(lines);
    const QString number = QStringLiteral("+7 (912) 345-67-89");
    for (auto _ : state)
        benchmark::DoNotOptimize(PhoneToImages(number, t99, t999));
    SetLines(state, t999.Count());
}

// Four three-digit groups whose lines close the table: the longest search a record can cause.
void BM_PhoneToImages_LastLines(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const TTextLines& t99 = Table99(lines);
    const TTextLines& t999 = Table999(lines);
    const QString number = QStringLiteral("999-998-997-996");
    for (auto _ : state)
        benchmark::DoNotOptimize(PhoneToImages(number, t99, t999));
    SetLines(state, t999.Count());
}

// ------------------------------------------------------------ the table editor

// The editor's grid as its page builds it: two columns, fixed widths and row height, on a page that is
// not shown.
struct TEditorPage {
    QWidget Page;
    TStrGrid* Grid;
    // Callers fetch their table first, which makes the application object the widgets need.
    TEditorPage() : Grid(new TStrGrid(&Page)) {
        Page.resize(404, 248);
        Grid->setGeometry(8, 44, 293, 194);
        QFont font(QStringLiteral("Courier New"));
        font.setPixelSize(16);
        Grid->setFont(font);
        Grid->SetColCount(2);
        Grid->SetColWidth(0, 35);
        Grid->SetColWidth(1, 239);
        Grid->SetDefaultRowHeight(23);
    }
};

// The window's table load, line for line: blank the rows, size the grid, write every row.
void FillGrid(TStrGrid& grid, const TTextLines& table) {
    grid.ClearRows(0, grid.RowCount());
    const int count = table.Count();
    grid.SetRowCount(qMax(1, count));
    const QStringList& lines = table.Lines();
    for (int i = 0; i < count; ++i)
        grid.SetRowText(lines[i] + u'\t', i);
}

// The first load into a new grid: what the first activation of the main window does at start-up.
void BM_GridLoad_First(benchmark::State& state) {
    const TTextLines& table = Table999(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto page = std::make_unique<TEditorPage>();
        state.ResumeTiming();
        FillGrid(*page->Grid, table);
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
    SetLines(state, table.Count());
}

// A load into a grid that already holds the table, on a page on screen: the editor opened again from
// the menu.
void BM_GridLoad_Again(benchmark::State& state) {
    const TTextLines& table = Table999(static_cast<int>(state.range(0)));
    TEditorPage page;
    page.Page.show();
    FillGrid(*page.Grid, table);
    QApplication::processEvents();
    for (auto _ : state)
        FillGrid(*page.Grid, table);
    SetLines(state, table.Count());
}

// Reading and decoding the table file: the other half of every table load.
void BM_TableFileLoad(benchmark::State& state) {
    const QString path = state.range(0) == kLargeLines ? Tables().Large999Path : Tables().Real999Path;
    TTextLines table;
    for (auto _ : state) {
        table.LoadFromFile(path);
        benchmark::DoNotOptimize(table.Count());
    }
    SetLines(state, table.Count());
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(kLargeLines)->ArgName("lines");
}

} // namespace

BENCHMARK(BM_ImageAnswer_Number)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ImageAnswer_NumberRight)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ImageAnswer_Image)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ImageSession_WrongLetterErased)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CodeAnswer_Letter)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CodeAnswer_Number)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhoneToImages_Mobile)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhoneToImages_LastLines)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridLoad_First)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridLoad_Again)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TableFileLoad)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
