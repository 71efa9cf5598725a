// The application object itself: the last line of defence against an escaped exception, and the
// window icon that follows the first painted frame.
#include "AppStyle.h"
#include "ErrorBox.h"
#include "Startup.h"
#include "VelmoError.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QSvgRenderer>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace {

// A window whose key handler fails the way a handler outside Guarded() would.
class TThrowingWindow : public QWidget {
protected:
    void keyPressEvent(QKeyEvent*) override { throw TVelmoError(QStringLiteral("Сбой обработчика")); }
};

// Notes whether the application had its icon when the window was first painted.
class TPaintWatch : public QObject {
public:
    bool Painted = false;
    QIcon IconAtFirstPaint;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !Painted) {
            Painted = true;
            IconAtFirstPaint = qApp->windowIcon();
        }
        return false;
    }
};

} // namespace

class TestApplication : public QObject {
    Q_OBJECT
private slots:
    void iconArrivesWithTheFirstFrame() {
        QVERIFY(qApp->windowIcon().isNull());
        QWidget window;
        window.resize(200, 100);
        TPaintWatch watch;
        window.installEventFilter(&watch);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(!qApp->windowIcon().isNull());
        QVERIFY(watch.Painted);
        QVERIFY(watch.IconAtFirstPaint.isNull()); // the first frame did not wait for the icon
        QVERIFY(!window.windowIcon().isNull());
        QCOMPARE(qApp->windowIcon().pixmap(32, 32).size(), QSize(32, 32));
    }

    // The icon is the emblem drawn at each size a window manager is handed, from pictures the build
    // drew: each matches the emblem drawn there and then.
    void iconIsTheEmblemAtEverySize() {
        const QIcon icon = WindowIcon();
        QList<QSize> sizes = icon.availableSizes();
        std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
        QCOMPARE(sizes, (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}}));
        QSvgRenderer emblem(QStringLiteral(":/icons/velmo.svg"));
        for (const QSize& size : sizes) {
            QImage drawn(size, QImage::Format_ARGB32_Premultiplied);
            drawn.fill(Qt::transparent);
            QPainter painter(&drawn);
            emblem.render(&painter);
            painter.end();
            QCOMPARE(icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), drawn);
        }
    }

    // The program's style hands out the menu bar's extension icons unmade; drawn, they are the base
    // style's own, and every other icon is the base style's at once.
    void extensionIconsAreTheBaseStylesWhenDrawn() {
        auto style = std::make_unique<TAppStyle>(QStyleFactory::create(QStringLiteral("Fusion")));
        const auto image = [](const QIcon& icon) { return icon.pixmap(QSize(16, 16)).toImage(); };
        for (const auto icon : {QStyle::SP_ToolBarHorizontalExtensionButton,
                                QStyle::SP_ToolBarVerticalExtensionButton, QStyle::SP_DialogOkButton}) {
            const QIcon made = style->standardIcon(icon);
            QVERIFY(!made.isNull());
            QCOMPARE(image(made), image(style->baseStyle()->standardIcon(icon)));
        }
        // An icon that outlives its style is an empty one, not a crash.
        const QIcon orphan = style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
        style.reset();
        QVERIFY(orphan.pixmap(QSize(16, 16)).isNull());
    }

    // Qt's own buttons and dialogs speak the program's language, whatever the desktop's is (the test
    // runs under whatever locale CI has, usually C).
    void qtsOwnDialogsSpeakRussian() {
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), u"Отмена"_qs);
        QCOMPARE(buttons.button(QDialogButtonBox::Save)->text(), u"Сохранить"_qs);
        QFileDialog files(nullptr, u"Сохранить PDF"_qs);
        files.setOption(QFileDialog::DontUseNativeDialog);
        files.setAcceptMode(QFileDialog::AcceptSave);
        auto* box = files.findChild<QDialogButtonBox*>();
        QVERIFY(box);
        QCOMPARE(box->button(QDialogButtonBox::Cancel)->text(), u"Отмена"_qs);
        QCOMPARE(files.labelText(QFileDialog::FileType), u"Типы файлов:"_qs);
    }

    void anEscapedExceptionShowsItsMessageAndTheLoopGoesOn() {
        QStringList errors;
        SetErrorBoxHook([&](const QString& text) { errors << text; });
        TThrowingWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::keyClick(&window, Qt::Key_A);
        QTest::keyClick(&window, Qt::Key_B);
        SetErrorBoxHook({});
        QCOMPARE(errors,
                 (QStringList{QStringLiteral("Сбой обработчика"), QStringLiteral("Сбой обработчика")}));
        QVERIFY(window.isVisible());
    }
};

int main(int argc, char** argv) {
    TVelmoApplication app(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
