/*
 * Builders that give the pages' widgets their names, fonts, colours and geometry, together with
 * the helpers the attempt pages share. The simpler builders serve the fuller ones: a heading
 * starts as a ZUL label, an auto label as a fixed one, and an answer box as a plain edit whose
 * validator is then exchanged. The attempt helpers catch exceptions and report them, so a failed
 * table read or key handler does not escape into the caller.
 */
#include "PageKit.h"

#include "ErrorBox.h"
#include "ImageTables.h"
#include "Kit.h"
#include "ZulLabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

namespace {

// A negative background means none: the widget's window colour and fill setting stay untouched.
// The text colour goes into two roles, since widgets differ in which one they draw with.
void SetColors(QWidget* widget, const QColor& text, qint64 background) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    if (background >= 0) {
        palette.setColor(QPalette::Window, ToQColor(TColor(background)));
        widget->setAutoFillBackground(true);
    }
    widget->setPalette(palette);
}

} // namespace

TZulLabel* MakeZulLabel(QWidget* parent, const char* name, const QString& caption, const QFont& font,
                        TColor color, QPoint at, TColor ringColor) {
    auto* label = new TZulLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    SetColors(label, ToQColor(color), -1);
    label->SetLStyle(lsRound);
    label->SetColorBottom(ringColor);
    label->SetCaption(caption);
    label->move(at);
    return label;
}

TZulLabel* MakeHeading(QWidget* parent, const char* name, const QString& caption, const QFont& font,
                       TColor color, QPoint at) {
    TZulLabel* label = MakeZulLabel(parent, name, caption, font, color, at);
    label->SetHeading(true);
    return label;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, const QFont& font,
                  const QColor& color, const QRect& geometry, qint64 background) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    // Without this a caption that looks like markup would be shown as rich text instead of as
    // written.
    label->setTextFormat(Qt::PlainText);
    SetColors(label, color, background);
    label->setGeometry(geometry);
    return label;
}

QLabel* MakeAutoLabel(QWidget* parent, const char* name, const QString& caption, const QFont& font,
                      const QColor& color, QPoint at, qint64 background) {
    // The 1 by 1 size is a placeholder; adjustSize then fits the label to its caption and font,
    // keeping the top left corner. It is done once, so a caption set later needs its own
    // adjustSize.
    QLabel* label = MakeLabel(parent, name, caption, font, color, QRect(at, QSize(1, 1)), background);
    label->adjustSize();
    return label;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, const QFont& font, const QRect& geometry,
                    const QColor& background, const QColor& text) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFont(font);
    edit->setFrame(false);
    edit->setGeometry(geometry);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, text);
    edit->setPalette(palette);
    // The validator belongs to the edit. HoldToFileText may later replace it with one that knows
    // the encoding.
    edit->setValidator(new TFileTextValidator(edit));
    return edit;
}

QPushButton* MakePushButton(QWidget* parent, const char* name, const QString& caption, const QString& glyph) {
    auto* button = glyph.isEmpty() ? new QPushButton(caption, parent)
                                   : new QPushButton(LazyIcon(glyph), caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // In a dialog a push button is otherwise auto-default, and Enter could press it.
    button->setAutoDefault(false);
    return button;
}

TWaitCursor::TWaitCursor() {
    // Qt keeps override cursors on a stack, so each push needs its pop. The destructor supplies it
    // even when an exception leaves the scope, and nested objects unwind in order.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

TWaitCursor::~TWaitCursor() {
    QApplication::restoreOverrideCursor();
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& caption, const QFont& font,
                        const QRect& geometry, TColor background) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setFont(font);
    box->setGeometry(geometry);
    SetColors(box, WindowTextColor(), background);
    // A check box fills its background from the button colour, not the window colour.
    box->setBackgroundRole(QPalette::Window);
    return box;
}

void PaintPage(QWidget* page, TColor color) {
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    page->setPalette(palette);
    page->setAutoFillBackground(true);
}

// Swaps the edit's validator for one bound to an encoding. QLineEdit does not delete a validator
// it is given, so the old one is deleted here, after the new one is in place; without that, each
// call would leave another child on the edit. The old validator must therefore not be shared with
// another edit.
void HoldToFileText(QLineEdit* edit, std::function<TTextEncoding()> encoding, bool upperCase) {
    const QValidator* old = edit->validator();
    edit->setValidator(new TFileTextValidator(edit, upperCase, std::move(encoding)));
    delete old;
}

void ForceUpperCase(QLineEdit* edit, std::function<TTextEncoding()> encoding) {
    HoldToFileText(edit, std::move(encoding), true);
}

QLineEdit* MakeAnswerEdit(QWidget* page, const char* name, const QRect& geometry,
                          std::function<TTextEncoding()> encoding) {
    QLineEdit* edit = MakeEdit(page, name, PixelFont("Courier New", 19), geometry);
    ForceUpperCase(edit, std::move(encoding));
    return edit;
}

QLabel* MakeGreenLabel(QWidget* page, const char* name, const QString& caption, QPoint at) {
    return MakeAutoLabel(page, name, caption, PixelFont("Courier New", 16, true), WindowTextColor(), at);
}

QColor WindowTextColor() {
    // Read from the application palette at each call, but a widget already built keeps the colour
    // it was given.
    return QApplication::palette().color(QPalette::WindowText);
}
QColor InfoBkColor() {
    return QApplication::palette().color(QPalette::ToolTipBase);
}

// Unread tables are loaded before changed ones are reread, and a failure in the first step skips
// the second. The error is shown and the function returns normally, so the caller goes on with
// whatever the tables then hold.
void ReadTablesForAttempt(TImageTables& tables) {
    try {
        tables.LoadUnread();
        tables.ReloadChanged();
    } catch (const std::exception& error) {
        ReportException(error);
    }
}

// Meant to be called from an event filter, whose result it supplies: true stops a key from
// reaching the watched widget. Keys are offered to takeKey whether or not an attempt is running,
// so takeKey has to check that itself.
bool FilterAttemptPage(QWidget& page, QObject* watched, QEvent* event, bool running,
                       const std::function<bool(int key)>& takeKey, const std::function<void()>& giveUp) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        bool taken = false;
        // If takeKey throws, the error is reported and taken stays false, so the key goes on to
        // the widget.
        Guarded([&] { taken = takeKey(key); })();
        return taken;
    }
    // Only the page's own hiding by the program gives the attempt up. A spontaneous hide comes
    // from the window system, as when the window is minimised, and leaves the attempt running; so
    // does the hiding of a child widget.
    if (watched == &page && event->type() == QEvent::Hide && !event->spontaneous() && running)
        Guarded(giveUp)();
    return false;
}
