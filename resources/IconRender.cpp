// Draws an SVG picture into PNG files, one for each size named, as square pictures of that many pixels:
//   velmo_iconrender <picture.svg> <folder> <size>...   writes <folder>/<name>-<size>.png
// The build draws the windows' icon this way, so that the running program sets it from pictures and
// draws no SVG for it.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fputs("usage: velmo_iconrender <picture.svg> <folder> <size>...\n", stderr);
        return 2;
    }
    QSvgRenderer picture(args[1]);
    if (!picture.isValid()) {
        std::fprintf(stderr, "velmo_iconrender: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    const QDir folder(args[2]);
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "velmo_iconrender: cannot make %s\n", qPrintable(args[2]));
        return 1;
    }
    const QString name = QFileInfo(args[1]).completeBaseName();
    for (qsizetype i = 3; i < args.size(); ++i) {
        bool ok = false;
        const int size = args[i].toInt(&ok);
        if (!ok || size <= 0) {
            std::fprintf(stderr, "velmo_iconrender: not a size: %s\n", qPrintable(args[i]));
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        picture.render(&painter);
        painter.end();
        const QString path = folder.filePath(QStringLiteral("%1-%2.png").arg(name).arg(size));
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "velmo_iconrender: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
