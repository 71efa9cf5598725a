#include "UnitLst.h"

#include "Kit.h"

#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormLst* FormLst = nullptr;

namespace {

TFormLst::TResponder& ListResponder() {
    static TFormLst::TResponder responder;
    return responder;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QString& glyph,
                        const QRect& geometry) {
    auto* button = new QPushButton(LazyIcon(glyph), caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    // Neither button answers Enter; Tab and Space still reach them, for a learner without a mouse.
    button->setFocusPolicy(Qt::TabFocus);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

void TFormLst::SetResponder(TResponder responder) {
    ListResponder() = std::move(responder);
}

TFormLst::TFormLst(QWidget* parent) : QDialog(parent) {
    setObjectName("FormLst");
    setWindowTitle(QString());
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setModal(true);
    setFixedSize(285, 96);
    // The dialog's face, Courier New 12 pixels, is given when it is first shown (showEvent): an edit lays
    // out its text as soon as it exists, and in this face that would load a font for the main window's
    // first frame that the frame never shows.

    Label1 = new QLabel(QStringLiteral("Введите название списка"), this);
    Label1->setObjectName("Label1");
    // As wide as the edit below it: the caption fits without being measured, which would load the
    // dialog's font as the program starts, long before the dialog is opened.
    Label1->setGeometry(8, 8, 269, 15);

    EditName = new QLineEdit(this);
    EditName->setObjectName("EditName");
    EditName->setGeometry(8, 28, 269, 23);
    EditName->setFrame(false);
    QPalette palette = EditName->palette();
    palette.setColor(QPalette::Text, ToQColor(clNavy));
    EditName->setPalette(palette);
    EditName->setAccessibleName(Label1->text());
    // Names are file names, not file contents: any character the file system takes may be typed; the
    // main window refuses the few names that could address something other than a list file.

    BtnOK = MakeButton(this, "BtnOK", QStringLiteral("ОК"), ":/glyphs/tick.svg", QRect(38, 64, 101, 23));
    BtnClose =
        MakeButton(this, "BtnClose", QStringLiteral("Отмена"), ":/glyphs/cross.svg", QRect(146, 64, 101, 23));
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnClose, &QPushButton::clicked, this, [this] { BtnCloseClick(); });
}

int TFormLst::exec() {
    EditName->setFocus();
    if (ListResponder()) {
        setResult(Rejected); // as a real modal run starts: no answer carried over from the last one
        ListResponder()(*this);
        return result();
    }
    return QDialog::exec();
}

void TFormLst::showEvent(QShowEvent* event) {
    if (!FFaceSet) {
        FFaceSet = true;
        setFont(PixelFont("Courier New", 12));
    }
    QDialog::showEvent(event);
}

void TFormLst::BtnOKClick() {
    if (FOnAccept && !FOnAccept(EditName->text(), FRenameMode)) return;
    done(Accepted);
}

void TFormLst::BtnCloseClick() {
    done(Rejected);
}

void TFormLst::keyPressEvent(QKeyEvent* event) {
    // Neither Enter nor Escape answers this dialog: only its buttons and its close box do.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
