#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// The list-name dialog: asks for the name of a new list, or a new name for the chosen one. The file
// work belongs to the main window, which hands it in as FOnAccept; when that fails (it throws) the
// dialog stays open with the typed name.
class TFormLst : public QDialog {
    Q_OBJECT
public:
    explicit TFormLst(QWidget* parent = nullptr);

    void BtnOKClick();
    void BtnCloseClick();

    bool FRenameMode = false;
    // Does the creating or renaming; returns false to keep the dialog open.
    std::function<bool(const QString& typedName, bool renameMode)> FOnAccept;

    QLabel* Label1;
    QLineEdit* EditName;
    QPushButton* BtnOK;
    QPushButton* BtnClose;

    // Test seam, as for the message window: while set, exec() hands the prepared dialog to it.
    using TResponder = std::function<void(TFormLst&)>;
    static void SetResponder(TResponder responder);
    int exec() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool FFaceSet = false;
};

extern TFormLst* FormLst;
