#include "Filler.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr TColor kDarkest = 1052688; // red, green and blue 16: what black is turned into
constexpr TColor kLogoTop = 12632256;
constexpr TColor kLogoBottom = 8421504;

// Direct access to the pixels of the off-screen image: one fill per block, clipped to the image.
// A 1-pixel block size on a large screen means millions of blocks, far too many for QPainter calls.
class TCanvas {
public:
    explicit TCanvas(QImage& image)
        : FBits(reinterpret_cast<QRgb*>(image.bits())), FStride(image.bytesPerLine() / 4),
          FWidth(image.width()), FHeight(image.height()) {}

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

    // Right and bottom edges are exclusive; an empty or inverted rectangle paints nothing.
    void FillBlock(TColor colour, int left, int top, int right, int bottom) {
        left = std::max(left, 0);
        top = std::max(top, 0);
        right = std::min(right, FWidth);
        bottom = std::min(bottom, FHeight);
        if (left >= right || top >= bottom) return;
        const QRgb px = ToQRgb(colour);
        for (int y = top; y < bottom; ++y) {
            QRgb* line = FBits + static_cast<qsizetype>(y) * FStride;
            std::fill(line + left, line + right, px);
        }
    }

    void Pixel(TColor colour, int x, int y) { FillBlock(colour, x, y, x + 1, y + 1); }

    // A row of count square blocks of side s from (left, top), block i in colours[i]; clipped. The first
    // pixel row is built block by block and the rest of the block row copies it.
    void FillBlockRow(const QRgb* colours, long long count, long long left, long long top, int s) {
        const long long first = std::max(top, 0LL);
        const long long last = std::min(top + s, static_cast<long long>(FHeight));
        if (first >= last) return;
        QRgb* firstLine = FBits + static_cast<qsizetype>(first) * FStride;
        const long long l = std::max(left, 0LL);
        const long long r = std::min(left + count * s, static_cast<long long>(FWidth));
        if (l >= r) return;
        if (s == 1) {
            // One pixel per block: the row is the colour table itself, shifted by the diagonal.
            std::copy(colours + (l - left), colours + (r - left), firstLine + l);
            return;
        }
        for (long long i = 0; i < count; ++i) {
            const long long from = std::max(left + i * s, 0LL);
            const long long to = std::min(left + (i + 1) * s, static_cast<long long>(FWidth));
            if (from >= FWidth) break;
            for (long long x = from; x < to; ++x)
                firstLine[x] = colours[i];
        }
        for (long long y = first + 1; y < last; ++y)
            std::copy(firstLine + l, firstLine + r, FBits + static_cast<qsizetype>(y) * FStride + l);
    }

private:
    QRgb* FBits;
    qsizetype FStride;
    int FWidth;
    int FHeight;
};

// The colours of one run of the gradient. The quotients are taken in long double (the 80-bit extended
// type on x86-64) and kept as doubles, and k * d is formed in long double again: a band whose k * d
// lies close to a half must round the same way on every build, or neighbouring pictures would differ
// by one level here and there.
class TSteps {
public:
    TSteps(TColor a, TColor b, double n) {
        const std::array<int, 3> from{RedOf(a), GreenOf(a), BlueOf(a)};
        const std::array<int, 3> to{RedOf(b), GreenOf(b), BlueOf(b)};
        for (int i = 0; i < 3; ++i) {
            FBase[i] = from[i];
            const long double q = static_cast<long double>(to[i] - from[i]) / static_cast<long double>(n);
            const double d = static_cast<double>(q);
            FIncrement[i] = std::isfinite(d) ? d : 0.0;
        }
    }

    TColor At(int k) const {
        std::array<int, 3> c{};
        for (int i = 0; i < 3; ++i) {
            // Rounds to nearest with halves to even under the default floating-point environment.
            const long double v =
                std::nearbyint(static_cast<long double>(k) * static_cast<long double>(FIncrement[i])) +
                FBase[i];
            c[i] = static_cast<int>(std::clamp(v, 0.0L, 255.0L));
        }
        return RGBToColor(c[0], c[1], c[2]);
    }

private:
    std::array<int, 3> FBase{};
    std::array<double, 3> FIncrement{};
};

double Quotient(long long numerator, int denominator) {
    return static_cast<double>(static_cast<long double>(numerator) / static_cast<long double>(denominator));
}

struct TGradient {
    TFillMode Mode;
    int Center;
    int S;
};

// Colour a toward colour b over the rectangle (x1, y1, x2, y2). The sizes are one more than the
// rectangle's, so the last band or diagonal lands near b but in general not on it; the clamp in
// TSteps::At catches the overshoot that this can cause.
void FillGradient(TCanvas& canvas, const TGradient& g, TColor a, TColor b, int x1, int y1, int x2, int y2) {
    const int s = g.S;
    long long w = static_cast<long long>(x2) - x1 + 1;
    long long h = static_cast<long long>(y2) - y1 + 1;
    const long long nx = w / s + 1;
    const long long ny = h / s + 1;
    const bool turn = g.Mode == fmDiag && g.Center == -1;
    if (turn) {
        w /= 2;
        h /= 2;
    }

    switch (g.Mode) {
    case fmHorz: {
        const TSteps steps(a, b, Quotient(h, s));
        int k = 1;
        for (long long y = y1; y <= y2; y += s, ++k)
            canvas.FillBlock(steps.At(k), x1, static_cast<int>(y), x2,
                             static_cast<int>(std::min<long long>(y + s, y2)));
        break;
    }
    case fmVert: {
        const TSteps steps(a, b, Quotient(w, s));
        int k = 1;
        for (long long x = x1; x <= x2; x += s, ++k)
            canvas.FillBlock(steps.At(k), static_cast<int>(x), y1,
                             static_cast<int>(std::min<long long>(x + s, x2)), y2);
        break;
    }
    case fmDiag: {
        const double n = Quotient(w + h - 1, s);
        TSteps steps(a, b, n);
        const long long diagonals = nx + ny - 1;
        const long long turnAt = diagonals / 2;
        std::vector<QRgb> colours(static_cast<size_t>(diagonals));
        int k = 1;
        for (long long t = 1; t <= diagonals; ++t, ++k) {
            if (turn && t == turnAt) {
                steps = TSteps(b, a, n);
                k = 2;
            }
            colours[static_cast<size_t>(t - 1)] = ToQRgb(steps.At(k));
        }
        // Blocks never overlap, so the order of their fills does not show; going row by row instead of
        // diagonal by diagonal keeps the memory access linear, which matters with 1-pixel blocks.
        for (long long j = 0; j < ny && y1 + j * s < canvas.Height(); ++j)
            canvas.FillBlockRow(colours.data() + j, nx, x1, y1 + j * s, s);
        break;
    }
    }
}

// The emblem: "0-9" in silver above "VELMO" in grey, 8 pixels high, glyphs one pixel apart.
struct TGlyph {
    char Letter;
    int Width;
    std::array<const char*, 8> Rows; // '#' marks a lit pixel
};

const std::array<TGlyph, 8> kGlyphs{{
    {'0', 4, {".##.", "#..#", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."}},
    {'-', 4, {"....", "....", "....", "####", "....", "....", "....", "...."}},
    {'9', 4, {".##.", "#..#", "#..#", ".###", "...#", "...#", "#..#", ".##."}},
    {'V', 3, {"#.#", "#.#", "#.#", "#.#", "#.#", "#.#", ".#.", ".#."}},
    {'E', 3, {"###", "#..", "#..", "###", "#..", "#..", "#..", "###"}},
    {'L', 3, {"#..", "#..", "#..", "#..", "#..", "#..", "#..", "###"}},
    {'M', 5, {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#", "#...#"}},
    {'O', 4, {".##.", "#..#", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."}},
}};

struct TLogoLine {
    TColor Colour;
    int Left;
    int Top;
    const char* Text;
};

// Line one spans columns 8..21 and rows 9..16 from the origin, line two columns 3..24 and rows 19..26.
constexpr std::array<TLogoLine, 2> kLogo{{{kLogoTop, 8, 9, "0-9"}, {kLogoBottom, 3, 19, "VELMO"}}};

void DrawLogo(TCanvas& canvas, int x, int y) {
    for (const TLogoLine& line : kLogo) {
        int left = x + line.Left;
        for (const char* p = line.Text; *p != '\0'; ++p) {
            const auto glyph =
                std::find_if(kGlyphs.begin(), kGlyphs.end(), [&](const TGlyph& g) { return g.Letter == *p; });
            for (int row = 0; row < 8; ++row)
                for (int col = 0; col < glyph->Width; ++col)
                    if (glyph->Rows[row][col] == '#')
                        canvas.Pixel(line.Colour, left + col, y + line.Top + row);
            left += glyph->Width + 1;
        }
    }
}

} // namespace

TFiller::TFiller(QWidget* parent) : TClickable(parent) {
    // Every pixel is painted from the off-screen image, so Qt need not clear the area first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetColorBegin(0);
    SetColorEnd(clWhite);
    SetCenter(0);
    SetFillBlockSize(1);
    SetLogo(false);
    SetFillMode(fmHorz);
}

void TFiller::SetFillMode(TFillMode value) {
    FFillMode = value;
    update();
}

void TFiller::SetColorBegin(TColor value) {
    FColorBegin = value == 0 ? kDarkest : value;
    update();
}

void TFiller::SetColorEnd(TColor value) {
    FColorEnd = value == 0 ? kDarkest : value;
    update();
}

void TFiller::SetCenter(int value) {
    FCenterLimit = FFillMode == fmHorz ? height() : width();
    FCenter = (value < -1 || value > FCenterLimit) ? 0 : value;
    update();
}

void TFiller::SetFillBlockSize(int value) {
    FFillBlockSize = std::clamp(value, 1, 50);
    update();
}

void TFiller::SetLogo(bool value) {
    FLogo = value;
    update();
}

TColor TFiller::StepColor(TColor a, TColor b, double n, int k) {
    return TSteps(a, b, n).At(k);
}

QImage TFiller::Render() const {
    const int w = width();
    const int h = height();
    if (w <= 0 || h <= 0) return QImage();

    QImage image(w, h, QImage::Format_RGB32);
    // Equal colours need nothing more than this fill. Otherwise every mode covers the whole area anyway,
    // and the fill only makes sure that no uninitialised memory could ever reach the screen.
    image.fill(ToQRgb(FColorBegin));
    TCanvas canvas(image);

    if (FColorBegin != FColorEnd) {
        const TGradient g{FFillMode, FCenter, FFillBlockSize};
        const int c = FCenter == -1 ? (FFillMode == fmHorz ? h : w) / 2 : FCenter;
        switch (FFillMode) {
        case fmHorz:
            FillGradient(canvas, g, FColorBegin, FColorEnd, 0, 0, w, c);
            FillGradient(canvas, g, FColorEnd, FColorBegin, 0, c - 1, w, h);
            break;
        case fmVert:
            FillGradient(canvas, g, FColorBegin, FColorEnd, 0, 0, c, h);
            FillGradient(canvas, g, FColorEnd, FColorBegin, c - 1, 0, w, h);
            break;
        case fmDiag:
            FillGradient(canvas, g, FColorBegin, FColorEnd, 0, 0, w, h);
            break;
        }
    }
    if (FLogo) DrawLogo(canvas, w - 40, h - 40);
    return image;
}

void TFiller::paintEvent(QPaintEvent*) {
    const QImage image = Render();
    if (image.isNull()) return;
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}
