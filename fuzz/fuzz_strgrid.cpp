// The string grid under any sequence of row-text, cell, clear and resize operations, checked against a
// plain model of the grid after every step: rows read back as their cells each followed by a TAB, and
// out-of-range requests change nothing.
#include "FuzzCheck.h"
#include "Strgrids.h"

#include <QApplication>

#include <algorithm>

namespace {

// The grid is a widget: one application for the whole run, on the platform that needs no display.
void EnsureApplication() {
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz_strgrid";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)app;
}

struct TModel {
    int Cols = 1;
    QList<QStringList> Rows{QStringList(1)};

    void Resize(int cols, int rows) {
        Cols = std::max(cols, 1);
        Rows.resize(std::max(rows, 1));
        for (QStringList& row : Rows)
            row.resize(Cols);
    }
    QString RowText(int row) const {
        if (row < 0 || row >= Rows.size()) return QString();
        QString text;
        for (const QString& cell : Rows[row])
            text += cell + u'\t';
        return text;
    }
};

class TInput {
public:
    TInput(const std::uint8_t* data, std::size_t size) : FData(data), FSize(size) {}
    bool AtEnd() const { return FPos >= FSize; }
    int Byte() { return FPos < FSize ? FData[FPos++] : 0; }
    // Mostly near the grid's edges, sometimes far outside it.
    int Index() {
        const int b = Byte();
        return b < 240 ? (b % 24) - 2 : (b & 1 ? 1 << 30 : -(1 << 30));
    }
    QString Text() {
        const std::size_t length =
            std::min<std::size_t>(std::size_t(Byte()) % 48, FSize - std::min(FPos, FSize));
        QString text = FileText(FData + FPos, length);
        FPos += length;
        // TAB is what the grid splits at; make it common.
        for (QChar& c : text)
            if (c.unicode() % 5 == 0) c = u'\t';
        return text;
    }

private:
    const std::uint8_t* FData;
    std::size_t FSize;
    std::size_t FPos = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    EnsureApplication();
    TStrGrid grid;
    TModel model;
    model.Resize(grid.ColCount(), grid.RowCount());
    TInput in(data, size);
    for (int step = 0; step < 64 && !in.AtEnd(); ++step) {
        switch (in.Byte() % 5) {
        case 0: {
            const QString text = in.Text();
            const int row = in.Index();
            grid.SetRowText(text, row);
            if (row < 0 || row > model.Rows.size()) break;
            if (row == model.Rows.size()) model.Resize(model.Cols, int(model.Rows.size()) + 1);
            QStringList cells(model.Cols);
            qsizetype pos = 0;
            for (int col = 0; col < model.Cols; ++col) {
                const qsizetype tab = text.indexOf(u'\t', pos);
                if (tab < 0) break;
                cells[col] = text.sliced(pos, tab - pos);
                pos = tab + 1;
            }
            model.Rows[row] = cells;
            break;
        }
        case 1: {
            const int col = in.Index(), row = in.Index();
            const QString text = in.Text();
            grid.SetCells(col, row, text);
            if (col >= 0 && col < model.Cols && row >= 0 && row < model.Rows.size())
                model.Rows[row][col] = text;
            break;
        }
        case 2: {
            const int first = in.Index(), count = in.Index();
            const bool applies = first >= 0 && count >= 1 && first <= model.Rows.size();
            const qint64 end = qint64(first) + count;
            // A billion new rows is a request the grid would honour; it is not what this test is about.
            if (applies && end > 4096) break;
            grid.ClearRows(first, count);
            if (!applies) break;
            if (end > model.Rows.size()) model.Resize(model.Cols, int(end));
            for (qint64 row = first; row < end; ++row)
                model.Rows[row] = QStringList(model.Cols);
            break;
        }
        case 3: {
            const int rows = std::clamp(in.Index(), -1, 30);
            grid.SetRowCount(rows);
            model.Resize(model.Cols, rows);
            break;
        }
        case 4: {
            const int cols = std::clamp(in.Index(), -1, 8);
            grid.SetColCount(cols);
            model.Resize(cols, int(model.Rows.size()));
            break;
        }
        }
        FUZZ_CHECK(grid.ColCount() == model.Cols);
        FUZZ_CHECK(grid.RowCount() == model.Rows.size());
        for (int row = -1; row <= grid.RowCount(); ++row)
            FUZZ_CHECK(grid.GetRowText(row) == model.RowText(row));
    }
    return 0;
}
