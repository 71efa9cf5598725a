#include "UnitMess.h"

#include "Kit.h"
#include "UnitTT.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <QTextEdit>
#include <QToolButton>

TFormAlarm* FormAlarm = nullptr;

namespace {

TFormAlarm::TResponder& Responder() {
    static TFormAlarm::TResponder responder;
    return responder;
}

QLabel* MakeIcon(QWidget* parent, const char* name, const QString& file) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(8, 8, 32, 32);
    SetPixmapOnFirstPaint(label, file, QSize(32, 32));
    label->hide();
    return label;
}

} // namespace

void TFormAlarm::SetResponder(TResponder responder) {
    Responder() = std::move(responder);
}

TFormAlarm::TFormAlarm(QWidget* parent) : QDialog(parent) {
    setObjectName("FormAlarm");
    setWindowTitle("Information");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setModal(true);
    setFixedSize(341, 111);
    setFont(PixelFont("MS Sans Serif", 11));
    const QColor infoBk = QApplication::palette().color(QPalette::ToolTipBase);

    Shape = new TShape(this, "Shape", TShape::stRoundRect, FromQColor(infoBk), QRect(0, 0, 341, 111));

    MemoOut = new QTextEdit(this);
    MemoOut->setObjectName("MemoOut");
    MemoOut->setGeometry(44, 8, 289, 69);
    MemoOut->setReadOnly(true);
    MemoOut->setFrameShape(QFrame::NoFrame);
    MemoOut->setFocusPolicy(Qt::NoFocus);
    MemoOut->setFont(PixelFont("Arial", 12));
    MemoOut->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoOut->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoOut->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    QPalette memoPalette = MemoOut->palette();
    memoPalette.setColor(QPalette::Base, infoBk);
    MemoOut->setPalette(memoPalette);

    ImageAlarm = MakeIcon(this, "ImageAlarm", ":/icons/info.svg");
    ImageQuest = MakeIcon(this, "ImageQuest", ":/icons/question.svg");
    ImageAlert = MakeIcon(this, "ImageAlert", ":/icons/stop.svg");

    BtnYes = MakeFlatButton(this, "BtnYes", "Да", ":/glyphs/tick.svg", QRect(44, 81, 75, 22));
    BtnNO = MakeFlatButton(this, "BtnNO", "Нет", ":/glyphs/no.svg", QRect(124, 81, 75, 22));
    BtnOK = MakeFlatButton(this, "BtnOK", "ОК", ":/glyphs/tick.svg", QRect(133, 81, 75, 22));
    BtnCancel = MakeFlatButton(this, "BtnCancel", "Отмена", ":/glyphs/cross.svg", QRect(258, 81, 75, 22));
    for (QToolButton* b : {BtnYes, BtnNO, BtnOK, BtnCancel}) {
        // Enter and Escape answer the message; the buttons themselves never hold the focus.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, b] { BtnOKClick(b); });
    }

    FormCreate();
}

void TFormAlarm::FormCreate() {
    if (WindowsMajorVersion() < 5) Shape->SetShape(TShape::stRectangle);
}

void TFormAlarm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Only the shape is visible: the window is cut to it, so the corners are right without a compositor.
    QPainterPath path;
    const qreal radius = qMin(width(), height()) / 4.0;
    path.addRoundedRect(QRectF(rect()), radius, radius);
    setMask(WindowsMajorVersion() < 5 ? QRegion(rect()) : QRegion(path.toFillPolygon().toPolygon()));
}

void TFormAlarm::Prepare(const QString& text, bool question) {
    FConfirmed = false;
    FCancelled = false;
    ImageAlarm->setVisible(!question);
    ImageQuest->setVisible(question);
    ImageAlert->hide();
    MemoOut->clear();
    // The text colour belongs to the window, not to the text, so each message starts from plain Arial.
    QPalette palette = MemoOut->palette();
    palette.setColor(QPalette::Text, ToQColor(question ? clNavy : clMaroon));
    MemoOut->setPalette(palette);
    QFont font = MemoOut->font();
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    MemoOut->setFont(font);
    MemoOut->setPlainText(text);
    BtnYes->setVisible(question);
    BtnNO->setVisible(question);
    BtnCancel->hide();
    BtnOK->setVisible(!question);
}

void TFormAlarm::ShowModal() {
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (Responder()) {
        Responder()(*this);
        return;
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    exec();
}

void TFormAlarm::ShowInfo(const QString& text) {
    Prepare(text, false);
    ShowModal();
}

void TFormAlarm::Ask(const QString& text) {
    Prepare(text, true);
    ShowModal();
}

void TFormAlarm::BtnOKClick(QToolButton* sender) {
    FConfirmed = sender == BtnYes || sender == BtnOK;
    FCancelled = sender == BtnCancel;
    if (isVisible()) done(FConfirmed ? Accepted : Rejected);
}

void TFormAlarm::MemoOutKeyDown(int key) {
    QToolButton* chosen = nullptr;
    // isVisibleTo: the choice depends on which buttons this message shows, also before the window is up.
    const auto shown = [this](QToolButton* b) { return b->isVisibleTo(this); };
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (shown(BtnOK))
            chosen = BtnOK;
        else if (shown(BtnYes))
            chosen = BtnYes;
    } else if (key == Qt::Key_Escape) {
        if (shown(BtnCancel))
            chosen = BtnCancel;
        else if (shown(BtnNO))
            chosen = BtnNO;
        else if (shown(BtnOK))
            chosen = BtnOK;
    }
    if (chosen) BtnOKClick(chosen);
}

void TFormAlarm::keyPressEvent(QKeyEvent* event) {
    // All keys go to the handler: QDialog's own Escape (reject) would bypass the flags.
    FormKeyDown(event->key());
}
