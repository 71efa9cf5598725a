// The yardstick for the program's start-up: a bare Qt window with the same client area (404 × 248) under
// a menu bar of the same five top-level commands, shown and ended exactly as the program's harness ends
// it, at the first complete frame. Nothing else: no fonts chosen, no icons, no pages, no files.

#include "FirstFrame.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

int main(int argc, char** argv) {
    TracePoint("main entered");
    QApplication app(argc, argv);
    TracePoint("application object ready");
    TFirstFrameWatch watch(QStringLiteral("Client"), QStringLiteral("BareMain"));
    app.installEventFilter(&watch);
    TFirstFrameWatch::ArmDeadline(30000);

    int code = 0;
    {
        QMainWindow window;
        window.setObjectName(QStringLiteral("BareMain"));
        window.setWindowTitle(QStringLiteral("Учебная программа \"Velmo\""));
        QMenuBar* bar = window.menuBar();
        bar->addAction(QStringLiteral("Кодировщик телефонов"));
        QMenu* tests = bar->addMenu(QStringLiteral("Тесты"));
        tests->addAction(QStringLiteral("Буквенно-цифровой код"));
        tests->addAction(QStringLiteral("Цифры и образы 00-99"));
        tests->addAction(QStringLiteral("Цифры и образы 000-999"));
        QMenu* settings = bar->addMenu(QStringLiteral("Настройки"));
        settings->addAction(QStringLiteral("00-99"));
        settings->addAction(QStringLiteral("000-999"));
        QMenu* help = bar->addMenu(QStringLiteral("Справка"));
        help->addAction(QStringLiteral("О программе"));
        help->addAction(QStringLiteral("Описание"));
        bar->addAction(QStringLiteral("Выход"));

        auto* client = new QWidget(&window);
        client->setObjectName(QStringLiteral("Client"));
        client->setFixedSize(404, 248);
        window.setCentralWidget(client);
        window.setFixedSize(404, 248 + bar->sizeHint().height());
        window.show();
        code = QApplication::exec();
    }
    TracePoint("windows freed");
    return code;
}
