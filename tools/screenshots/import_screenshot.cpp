// Saves docs/screenshots/16-import-preview.png: the import of contacts from a phone's vCard file into a
// phone list as the learner previews it, one of the numbers already in the list. Runs the real window in a
// scratch working folder, the file dialog answered through its seam.
//   velmo_import_screenshot <data folder> <output folder>
#include "Controls.h"
#include "Cp1251.h"
#include "ErrorBox.h"
#include "FileChooser.h"
#include "ImportDialog.h"
#include "Settings.h"
#include "Startup.h"
#include "UnitMain.h"
#include "UnitMess.h"

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>

#include <cstdio>

namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

const char kCards[] = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Анна Ахматова\r\nTEL;TYPE=CELL:+79215550102\r\n"
                      "TEL;TYPE=HOME:8 (812) 555-01-03\r\nEND:VCARD\r\n"
                      "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Борис Пастернак\r\nTEL;TYPE=CELL:89160001122\r\n"
                      "END:VCARD\r\n"
                      "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Сосед\r\nTEL;TYPE=CELL:+74951234567\r\nEND:VCARD\r\n"
                      "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Марина Цветаева\r\nTEL;TYPE=WORK:+74957654321\r\n"
                      "TEL;TYPE=CELL:+79162223344\r\nEND:VCARD\r\n"
                      "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Поликлиника №3\r\nTEL;TYPE=WORK:8-812-555-00-00\r\n"
                      "END:VCARD\r\n";

} // namespace

int main(int argc, char** argv) {
    TVelmoApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: velmo_import_screenshot <data folder> <output folder>\n");
        return 2;
    }
    const QString data = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QString out = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    QDir().mkpath(out);
    QTemporaryDir work;
    for (const char* table : {"99.txt", "999.txt"})
        QFile::copy(data + '/' + table, work.filePath(table));
    WriteFile(
        work.filePath(QStringLiteral("Друзья.lst")),
        EncodeCp1251(u"Сосед\t(495) 123-45-67\tкухня\tчайник\r\nВрач\t8-912-345-67-89\tприхожая\tзонт\r\n"));
    WriteFile(work.filePath(QStringLiteral("contacts.vcf")), kCards);
    QDir::setCurrent(work.path());
    // The pictures show the program as it first starts, whatever the runner's own settings are.
    SetSettingsFile(work.filePath(QStringLiteral(".velmo.ini")));
    SetErrorBoxHook([](const QString& text) { std::fprintf(stderr, "error: %s\n", qPrintable(text)); });
    TFormAlarm::SetResponder([](TFormAlarm& form) {
        std::fprintf(stderr, "message: %s\n", qPrintable(form.MemoOut->toPlainText()));
        form.MemoOutKeyDown(Qt::Key_Return);
    });
    SetFileChooser([&work](const TFileAsk&) { return work.filePath(QStringLiteral("contacts.vcf")); });
    if (QScreen* screen = QGuiApplication::primaryScreen())
        QCursor::setPos(screen, screen->geometry().bottomRight());

    bool saved = false;
    TImportDialog::SetResponder([&](TImportDialog& dialog) {
        dialog.show();
        // The learner leaves out the clinic's number.
        auto* grid = Ctl<QTableWidget>(&dialog, "GridContacts");
        grid->item(grid->rowCount() - 1, 0)->setCheckState(Qt::Unchecked);
        grid->setCurrentCell(1, 1);
        dialog.repaint();
        QApplication::processEvents();
        const QString path = QDir(out).filePath(QStringLiteral("16-import-preview.png"));
        saved = dialog.grab().toImage().save(path, "PNG", 0);
        if (!saved) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        Ctl<QPushButton>(&dialog, "BtnCancel")->click();
    });

    CreateForms();
    FormMain->show();
    QApplication::processEvents();
    Ctl<QAction>(FormMain, "iImport")->trigger();
    DestroyForms();
    return saved ? 0 : 1;
}
