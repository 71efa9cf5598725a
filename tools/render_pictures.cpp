// Renders one SVG file into a PNG with QtSvg, the same renderer the program uses, so that what the
// PNG shows is what the buttons and the record pages show.
//
//   render_pictures IN.svg OUT.png WIDTH HEIGHT [BACKGROUND [X Y W H]]
//
// BACKGROUND is a colour such as "#f3c695" or "none" (transparent, the default); X Y W H, when given,
// replace the drawing's viewBox, to frame the part of it that fills the picture. Any warning of QtSvg
// (an element or attribute it does not support) fails the run, so a drawing it half-renders is noticed.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>

namespace {

int warnings = 0;

void countWarnings(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtDebugMsg && type != QtInfoMsg) {
        ++warnings;
    }
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

int fail(const char* what) {
    std::fprintf(stderr, "render_pictures: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    qInstallMessageHandler(countWarnings);
    if (argc != 5 && argc != 6 && argc != 10) {
        return fail("usage: IN.svg OUT.png WIDTH HEIGHT [BACKGROUND [X Y W H]]");
    }
    const int width = std::atoi(argv[3]);
    const int height = std::atoi(argv[4]);
    if (width <= 0 || height <= 0) {
        return fail("the size must be positive");
    }
    QColor background(Qt::transparent);
    if (argc >= 6 && QString::fromUtf8(argv[5]) != QLatin1String("none")) {
        background = QColor(QString::fromUtf8(argv[5]));
        if (!background.isValid()) {
            return fail("the background is not a colour");
        }
    }

    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        return fail("QtSvg cannot read the drawing");
    }
    if (argc == 10) {
        renderer.setViewBox(
            QRectF(std::atof(argv[6]), std::atof(argv[7]), std::atof(argv[8]), std::atof(argv[9])));
    }

    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer.render(&painter, QRectF(0, 0, width, height));
    }
    if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        return fail("cannot write the PNG");
    }
    return warnings == 0 ? 0 : 1;
}
