#pragma once

#include "Colors.h"
#include "TextCoding.h"

#include <QFont>
#include <QPoint>
#include <QRect>

#include <functional>

class QCheckBox;
class QEvent;
class QObject;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TImageTables;
class TZulLabel;

// Builders for the controls the pages are made of, so that each page reads as its list of controls.

// An outlined heading or question: ring style, Step 1.
TZulLabel* MakeZulLabel(QWidget* parent, const char* name, const QString& caption, const QFont& font,
                        TColor color, QPoint at, TColor ringColor = clBlack);
// The same as a page's heading, which a screen reader lets the learner jump to.
TZulLabel* MakeHeading(QWidget* parent, const char* name, const QString& caption, const QFont& font,
                       TColor color, QPoint at);

// A plain label. `background` < 0 leaves the page showing through.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, const QFont& font,
                  const QColor& color, const QRect& geometry, qint64 background = -1);
// A label sized to its text at `at`.
QLabel* MakeAutoLabel(QWidget* parent, const char* name, const QString& caption, const QFont& font,
                      const QColor& color, QPoint at, qint64 background = -1);

// A single-line edit without border (the original's tiled bevel); typed text is held to what the
// program's files can store.
QLineEdit* MakeEdit(QWidget* parent, const char* name, const QFont& font, const QRect& geometry,
                    const QColor& background = Qt::white, const QColor& text = Qt::black);

// A push button of the windows and dialogs beside the main one, with the icon of `glyph` if given. Enter
// in a field of the window does not press it.
QPushButton* MakePushButton(QWidget* parent, const char* name, const QString& caption,
                            const QString& glyph = {});

// "Подождите": the wait cursor while it lives, the normal cursor again whatever way the command ends.
struct TWaitCursor {
    TWaitCursor();
    ~TWaitCursor();
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& caption, const QFont& font,
                        const QRect& geometry, TColor background);

// A page filled with one colour (the original's panels).
void PaintPage(QWidget* page, TColor color);

// Holds the text typed into `edit` to what a file in `encoding` (asked at each keystroke; code page 1251
// when not given) can store, in place of the validator the edit had.
void HoldToFileText(QLineEdit* edit, std::function<TTextEncoding()> encoding, bool upperCase = false);
// Makes every letter typed into `edit` a capital, as the answer boxes of the drills do.
void ForceUpperCase(QLineEdit* edit, std::function<TTextEncoding()> encoding = {});

// The answer box of a drill: capitals as typed, no border. An image answer may hold whatever the table's
// file does (`encoding`; code page 1251 when not given).
QLineEdit* MakeAnswerEdit(QWidget* page, const char* name, const QRect& geometry,
                          std::function<TTextEncoding()> encoding = {});
// A caption in a drill's green frame, drawn without a background of its own so that the rounded frame it
// sits on shows whole.
QLabel* MakeGreenLabel(QWidget* page, const char* name, const QString& caption, QPoint at);

QColor WindowTextColor();
QColor InfoBkColor();

// What the pages of memorisation attempts (long numbers, binary digits, dates) share.
//
// Reads both image tables before an attempt: one the program has not read yet is read now, one another
// program changed is read again, as the drills do. A table that cannot be read is reported, and the
// attempt goes on without its images.
void ReadTablesForAttempt(TImageTables& tables);
// The event filter of such a page: a key pressed in a watched control goes to `takeKey` (its failures
// shown), which says whether it took it; leaving the page while `running` gives the attempt up through
// `giveUp` (a minimised window hides the page too, but the learner has not left). True when the key was
// taken.
bool FilterAttemptPage(QWidget& page, QObject* watched, QEvent* event, bool running,
                       const std::function<bool(int key)>& takeKey, const std::function<void()>& giveUp);
