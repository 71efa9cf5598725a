// Icons read on demand draw exactly as the file's own icon; dialog pictures arrive with the first paint.
#include "Kit.h"

#include <QDirIterator>
#include <QImage>
#include <QLabel>
#include <QTest>

namespace {

QImage Image(const QPixmap& pixmap) {
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestKit : public QObject {
    Q_OBJECT
private slots:
    void lazyIconDrawsAsTheFileIcon_data() {
        QTest::addColumn<QString>("file");
        QDirIterator it(":/", {"*.svg"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            QTest::newRow(qPrintable(file)) << file;
        }
    }

    void lazyIconDrawsAsTheFileIcon() {
        QFETCH(QString, file);
        const QIcon lazy = LazyIcon(file);
        const QIcon eager(file);
        QVERIFY(!lazy.isNull());
        for (const QSize size : {QSize(16, 16), QSize(32, 32), QSize(100, 80)}) {
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
                QCOMPARE(lazy.actualSize(size, mode), eager.actualSize(size, mode));
                QCOMPARE(Image(lazy.pixmap(size, mode)), Image(eager.pixmap(size, mode)));
            }
            // A high-density screen asks for twice the pixels.
            QCOMPARE(Image(lazy.pixmap(size, 2.0)), Image(eager.pixmap(size, 2.0)));
        }
    }

    void lazyIconOfAMissingFileIsNull() {
        QVERIFY(LazyIcon(":/glyphs/no-such-glyph.svg").isNull());
        QVERIFY(LazyIcon(QString()).isNull());
    }

    // A button shows the glyph only once it is painted, and then the file's own pixels.
    void flatButtonGlyph() {
        QWidget parent;
        QToolButton* button =
            MakeFlatButton(&parent, "Button", QStringLiteral("ОК"), ":/glyphs/tick.svg", QRect(0, 0, 75, 22));
        QVERIFY(!button->icon().isNull());
        QCOMPARE(Image(button->icon().pixmap(16, 16)), Image(QIcon(":/glyphs/tick.svg").pixmap(16, 16)));
        QCOMPARE(button->icon().availableSizes(), QIcon(":/glyphs/tick.svg").availableSizes());
    }

    void pixmapArrivesWithTheFirstPaint() {
        QLabel label;
        label.resize(32, 32);
        SetPixmapOnFirstPaint(&label, ":/icons/info.svg", QSize(32, 32));
        QVERIFY(label.pixmap().isNull());
        label.grab(); // painting into a grab counts as the first paint
        QCOMPARE(Image(label.pixmap()), Image(QIcon(":/icons/info.svg").pixmap(32, 32)));
    }
};

QTEST_MAIN(TestKit)
#include "tst_kit.moc"
