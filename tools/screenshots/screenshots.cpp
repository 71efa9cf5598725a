// Saves a picture of every page and both dialogs into a folder, with the program in the state a
// learner would see them. Runs in a scratch working folder seeded with the default tables.
//   velmo_screenshots <data folder> <output folder> [--only-title]
// --only-title saves just the title page: the scaled (HiDPI) shot needs no more, and the other pages
// would only repeat what the normal set shows.
#include "Controls.h"
#include "Cp1251.h"
#include "ErrorBox.h"
#include "FileChooser.h"
#include "Filler.h"
#include "HelpWindow.h"
#include "ListCombo.h"
#include "PrintDialog.h"
#include "Random.h"
#include "Settings.h"
#include "Startup.h"
#include "UnitAbout.h"
#include "UnitLst.h"
#include "UnitMain.h"
#include "UnitMess.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <cstring>

namespace {

QString gOut;

// A window cut to a shape (the message window) shows only that shape on screen; a grab knows nothing of
// the cut, so the corners outside it are cleared here instead of showing as a grey frame.
QImage CutToMask(const QWidget* widget, const QPixmap& grab) {
    QImage image = grab.toImage();
    if (widget->mask().isEmpty()) return image;
    image = image.convertToFormat(QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.setClipRegion(QRegion(widget->rect()).subtracted(widget->mask()));
    painter.fillRect(widget->rect(), Qt::transparent);
    return image;
}

void Save(QWidget* widget, const QString& name) {
    widget->repaint();
    QApplication::processEvents();
    const QString path = QDir(gOut).filePath(name + ".png");
    // Quality 0 is the strongest PNG compression: the pictures are committed, so every kilobyte stays.
    if (!CutToMask(widget, widget->grab()).save(path, "PNG", 0))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// The whole main window, menu bar included.
void SavePage(const QString& name) {
    Save(FormMain, name);
}

} // namespace

int main(int argc, char** argv) {
    TVelmoApplication app(argc, argv);
    const bool onlyTitle = argc == 4 && std::strcmp(argv[3], "--only-title") == 0;
    if (argc < 3 || (argc > 3 && !onlyTitle)) {
        std::fprintf(stderr, "usage: velmo_screenshots <data folder> <output folder> [--only-title]\n");
        return 2;
    }
    const QString data = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    gOut = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    QDir().mkpath(gOut);
    QTemporaryDir work;
    for (const char* table : {"99.txt", "999.txt"})
        QFile::copy(data + '/' + table, work.filePath(table));
    QFile list(work.filePath(QStringLiteral("Друзья.lst")));
    if (list.open(QIODevice::WriteOnly))
        list.write(EncodeCp1251(
            u"Сосед\t(495) 123-45-67\tкухня\tчайник\r\nВрач\t8-912-345-67-89\tприхожая\tзонт\r\n"));
    list.close();
    QDir::setCurrent(work.path());
    // The pictures show the program as it first starts, whatever the runner's own settings are.
    SetSettingsFile(work.filePath(QStringLiteral(".velmo.ini")));
    SetErrorBoxHook([](const QString& text) { std::fprintf(stderr, "error: %s\n", qPrintable(text)); });
    TFormAlarm::SetResponder([](TFormAlarm& form) { form.MemoOutKeyDown(Qt::Key_Return); });

    // The pointer of a fresh X server rests mid-screen, where a centred dialog would show its button
    // under a hovering mouse; a corner is where no window of the program lands.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        QCursor::setPos(screen, screen->geometry().bottomRight());

    CreateForms();
    // The same questions on every run, so that pictures redrawn from unchanged windows stay unchanged
    // files.
    AppRandom().Seed(2026);
    FormMain->show();
    QApplication::processEvents();
    SavePage("01-title");
    if (onlyTitle) {
        DestroyForms();
        return 0;
    }
    Ctl<QAction>(FormMain, "iSimple")->trigger();
    SavePage("02-letter-digit-drill");
    Ctl<QAction>(FormMain, "iEdit99")->trigger();
    SavePage("03-table-editor");
    Ctl<QAction>(FormMain, "i999")->trigger();
    SavePage("04-number-image-drill");
    Ctl<QAction>(FormMain, "iPhoneCode")->trigger();
    // The chooser as the learner uses it: dropped down (which fills it), the first list picked.
    auto* chooser = Ctl<QComboBox>(FormMain, "CBLst");
    chooser->showPopup();
    chooser->hidePopup();
    chooser->setCurrentIndex(0);
    emit chooser->activated(0);
    SavePage("05-phone-lists");
    Ctl<QToolButton>(FormMain, "BtnPhoneList")->click();
    SavePage("06-record-view");
    Ctl<QToolButton>(FormMain, "BtnViewEdit")->click();
    SavePage("07-record-edit");

    TFormAlarm::SetResponder([](TFormAlarm& form) {
        form.show();
        Save(&form, "08-message");
        form.hide();
    });
    FormAlarm->Ask(QStringLiteral("Удалить запись?"));
    TFormLst::SetResponder([](TFormLst& form) {
        form.EditName->setText(QStringLiteral("Работа"));
        form.show();
        Save(&form, "09-list-name-dialog");
        form.hide();
    });
    Ctl<QToolButton>(FormMain, "BtnLstAdd")->click();
    FormAbout->show();
    Save(FormAbout, "10-about");
    FormAbout->hide();
    // The help beside the main window, as it first opens: the screen around both.
    if (QScreen* screen = FormMain->screen()) {
        FormMain->move(24, 24);
        QApplication::processEvents();
        Ctl<QAction>(FormMain, "N3")->trigger();
        if (auto* help = FormMain->findChild<THelpWindow*>()) {
            for (int i = 0; i < 20; ++i) {
                QApplication::processEvents();
                QThread::msleep(10);
            }
            const QRect both =
                FormMain->frameGeometry().united(help->frameGeometry()).adjusted(-16, -16, 16, 16);
            const QString path = QDir(gOut).filePath(QStringLiteral("23-help-beside.png"));
            if (!screen->grabWindow(0, both.x(), both.y(), both.width(), both.height()).save(path, "PNG", 0))
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            help->close();
        }
    }
    // The help as it opens, at the contents list.
    Ctl<QAction>(FormMain, "N3")->trigger();
    if (auto* help = FormMain->findChild<THelpWindow*>()) {
        help->resize(640, 560);
        // The page is laid out again at the new width a piece at a time, on a timer; until it is done, the
        // scroll bars still measure the old layout.
        for (int i = 0; i < 20; ++i) {
            QApplication::processEvents();
            QThread::msleep(10);
        }
        Save(help, "17-help");
        help->close();
    }
    // Qt's own file dialog, in Russian as the program is, opening in the working folder.
    {
        QFile contacts(work.filePath(QStringLiteral("контакты.vcf")));
        if (contacts.open(QIODevice::WriteOnly))
            contacts.write("BEGIN:VCARD\r\nVERSION:3.0\r\nEND:VCARD\r\n");
        contacts.close();
        QFileDialog dialog(FormMain, QStringLiteral("Импорт контактов"), work.path(),
                           QStringLiteral("Контакты (*.vcf *.csv)"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.resize(640, 420);
        dialog.show();
        // The folder is listed on a thread of its own.
        for (int i = 0; i < 50; ++i) {
            QApplication::processEvents();
            QThread::msleep(10);
        }
        Save(&dialog, "22-file-dialog");
    }
    // A printed sheet: the 00–99 table saved as PDF through the print dialog, which scripts/screenshots.sh
    // turns into a picture of its page.
    SetFileChooser(
        [](const TFileAsk&) { return QDir(gOut).filePath(QStringLiteral("18-printed-table.pdf")); });
    TPrintDialog::SetResponder([](TPrintDialog& dialog) {
        dialog.CBSheet->setCurrentIndex(TPrintDialog::shTable99);
        dialog.BtnPdf->click();
    });
    Ctl<QAction>(FormMain, "iPrint")->trigger();
    TPrintDialog::SetResponder({});
    SetFileChooser({});
    DestroyForms();
    return 0;
}
