#include "UnitMess.h"

#include "Kit.h"
#include "UnitTT.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QtMath>

TFormAlarm* FormAlarm = nullptr;

namespace {

// The window's own size and the text's place in it; a message that needs more room grows downwards.
constexpr int kFormWidth = 341;
constexpr int kFormHeight = 111;
constexpr int kMemoHeight = 69;
constexpr int kButtonsTop = 81;

TFormAlarm::TResponder& AlarmResponder() {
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
    AlarmResponder() = std::move(responder);
}

TFormAlarm::TFormAlarm(QWidget* parent) : QDialog(parent) {
    setObjectName("FormAlarm");
    setWindowTitle("Information");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setModal(true);
    setFixedSize(kFormWidth, kFormHeight);
    setFont(PixelFont("MS Sans Serif", 11));
    const QColor infoBk = QApplication::palette().color(QPalette::ToolTipBase);

    Shape = new TShape(this, "Shape", TShape::stRoundRect, FromQColor(infoBk),
                       QRect(0, 0, kFormWidth, kFormHeight));

    MemoOut = new QTextEdit(this);
    MemoOut->setObjectName("MemoOut");
    MemoOut->setGeometry(44, 8, 289, 69);
    MemoOut->setReadOnly(true);
    MemoOut->setFrameShape(QFrame::NoFrame);
    MemoOut->setFocusPolicy(Qt::NoFocus);
    MemoOut->setFont(PixelFont("Arial", 12));
    MemoOut->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoOut->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A long path has no blank to break at: it breaks anywhere rather than run off the window's edge.
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    MemoOut->document()->setDefaultTextOption(option);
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

namespace {

// A file name in «» is read as one word: a line may not break at its hyphens («velmo-log-2.sqlite» would
// end a line with "velmo-"). A word joiner after each hyphen keeps the name whole while it fits a line; one
// longer than a line still breaks where it must.
QString JoinQuotedNames(const QString& text) {
    QString joined;
    joined.reserve(text.size());
    bool quoted = false;
    for (const QChar c : text) {
        joined += c;
        if (c == u'«') quoted = true;
        if (c == u'»') quoted = false;
        if (quoted && c == u'-') joined += QChar(0x2060);
    }
    return joined;
}

} // namespace

void TFormAlarm::Prepare(const QString& text, bool question) {
    FText = text;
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
    MemoOut->setPlainText(JoinQuotedNames(text));
    FitText();
    BtnYes->setVisible(question);
    BtnNO->setVisible(question);
    BtnCancel->hide();
    BtnOK->setVisible(!question);
}

void TFormAlarm::FitText() {
    // A message that fits keeps the window's own size; a longer one (a save error with a deep folder's
    // path) makes the window taller, so that its last line is never cut off. Only a text taller than the
    // screen scrolls.
    const int width = MemoOut->width() - 2 * MemoOut->frameWidth();
    QTextDocument* document = MemoOut->document();
    document->setTextWidth(width);
    const int needed = qCeil(document->size().height()) + 2 * MemoOut->frameWidth();
    int memo = qMax(kMemoHeight, needed);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int room = screen ? screen->availableGeometry().height() - (kFormHeight - kMemoHeight) : memo;
    const bool scrolls = memo > room && room >= kMemoHeight;
    if (scrolls) memo = room;
    MemoOut->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    MemoOut->resize(MemoOut->width(), memo);
    const int height = kFormHeight + memo - kMemoHeight;
    setFixedSize(kFormWidth, height);
    Shape->setGeometry(0, 0, kFormWidth, height);
    for (QToolButton* b : {BtnYes, BtnNO, BtnOK, BtnCancel})
        b->move(b->x(), kButtonsTop + memo - kMemoHeight);
}

void TFormAlarm::ShowModal() {
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (AlarmResponder()) {
        AlarmResponder()(*this);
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
