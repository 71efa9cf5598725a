#pragma once

#include "Colors.h"
#include "TextCoding.h"

#include <QFont>
#include <QLabel>
#include <QToolButton>
#include <QValidator>
#include <QWidget>

#include <functional>

// Small building blocks that every window of the program uses: fonts given in pixels, the flat button
// with a glyph, the filled shape, and the validator that keeps typed text writable to the program's files.

QFont PixelFont(const QString& family, int pixels, bool bold = false);

// A file may hold a field of any length. These keep what a label or tooltip lays out bounded, whatever
// the text: `ElidedLine` is the text's first line cut with "…" where it would pass `width` pixels;
// `TipText` is the whole text up to a screenful, cut with "…" beyond it.
QString ElidedLine(const QString& text, const QFont& font, int width);
QString TipText(const QString& text);

// The icon of an SVG (or any) file, read the first time it is drawn or measured instead of now. Qt's own
// file icon parses an SVG file twice as soon as it is made; for the buttons of pages and dialogs that
// are not on screen yet that work would only slow the start-up. Draws exactly as QIcon(file).
QIcon LazyIcon(const QString& file);
// The same for an icon that `make` makes, the first time it is needed; until then it counts as an icon.
QIcon LazyIcon(std::function<QIcon()> make);

// Gives the label the picture of an icon file at that size just before the label is first painted, on
// screen or into a grab: a dialog that is built at start-up and may never open does not render its
// pictures at start-up. (Polishing is too early for that: Qt polishes every new widget in the first pass
// of the event loop, shown or not.)
void SetPixmapOnFirstPaint(QLabel* label, const QString& file, const QSize& size);

// A flat button with a 16 × 16 glyph left of its caption. A click never takes the keyboard focus from the
// edit the learner is typing in, yet Tab reaches the button and Space presses it, so every command can
// be given from the keyboard.
QToolButton* MakeFlatButton(QWidget* parent, const char* name, const QString& caption, const QString& glyph,
                            const QRect& geometry);

// A filled rectangle or rounded rectangle with a one-pixel outline, drawn behind other controls.
class TShape : public QWidget {
    Q_OBJECT
public:
    enum TShapeType { stRectangle, stRoundRect };
    TShape(QWidget* parent, const char* name, TShapeType type, TColor fill, const QRect& geometry);
    void SetShape(TShapeType type);
    void SetBrushColor(const QColor& color);
    void SetPenVisible(bool visible);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    TShapeType FShape;
    QColor FFill;
    bool FPen = true;
};

// Refuses text that the file it goes to cannot hold: characters outside code page 1251 (or, for a UTF-8
// file, half of a surrogate pair), TAB, CR and LF, which would break a file's line and field structure in
// either encoding, and a leading U+FEFF, which would be taken for a UTF-8 file's byte-order mark. A paste
// that holds such characters is refused whole, so nothing is ever silently changed. With `upperCase`, typed
// letters become capitals before the edit takes them, so the edit's text changes once, already in capitals.
// `encoding` names the encoding of the file the text goes to at the moment it is typed (the file's own, once
// read); without it the text must fit code page 1251.
class TFileTextValidator : public QValidator {
    Q_OBJECT
public:
    using TEncodingOf = std::function<TTextEncoding()>;
    explicit TFileTextValidator(QObject* parent, bool upperCase = false, TEncodingOf encoding = {});
    State validate(QString& input, int& pos) const override;
    static bool IsAcceptable(const QString& text, TTextEncoding encoding = TTextEncoding::Cp1251);

private:
    bool FUpperCase;
    TEncodingOf FEncoding;
};
