#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QTextEdit;
class QToolButton;
class TShape;

// The program's one message window: borderless, rounded, always on top and modal. ShowInfo tells,
// Ask asks yes or no; the caller reads FConfirmed and FCancelled after the call returns.
class TFormAlarm : public QDialog {
    Q_OBJECT
public:
    explicit TFormAlarm(QWidget* parent = nullptr);

    void ShowInfo(const QString& text);
    void Ask(const QString& text);

    void BtnOKClick(QToolButton* sender);
    void MemoOutKeyDown(int key);

    // The message as it was given; the window may join parts of it that must not break across lines.
    const QString& Text() const { return FText; }

    bool FConfirmed = false;
    bool FCancelled = false;

    TShape* Shape;
    QTextEdit* MemoOut;
    QLabel* ImageAlarm;
    QLabel* ImageQuest;
    QLabel* ImageAlert;
    QToolButton* BtnYes;
    QToolButton* BtnNO;
    QToolButton* BtnOK;
    QToolButton* BtnCancel;

    // Test seam: while set, ShowInfo and Ask hand the prepared window to the responder instead of
    // running the modal loop; the responder answers it (a key or a button) as a user would.
    using TResponder = std::function<void(TFormAlarm&)>;
    static void SetResponder(TResponder responder);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormCreate();
    void Prepare(const QString& text, bool question);
    void FitText();
    void ShowModal();
    void FormKeyDown(int key) { MemoOutKeyDown(key); }

    QString FText;
};

extern TFormAlarm* FormAlarm;
