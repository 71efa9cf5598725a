#pragma once

#include <QApplication>
#include <QIcon>

// The application object: its event dispatch is the last line of defence that turns an escaped
// exception into an error box instead of an ended program.
//
// The windows get the program's icon as soon as the first of them has been painted (WindowIcon): the
// first frame does not wait for it.
class TVelmoApplication : public QApplication {
public:
    TVelmoApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    bool FIconPending = true;
};

// The windows' icon: the emblem at each size an X window manager is handed, from pictures drawn as the
// program was built, so that setting it draws no SVG (its code and buffers would weigh a megabyte).
QIcon WindowIcon();

// Loads Qt's own Russian texts for its dialogs and standard buttons; false when they are not installed,
// and the dialogs then speak the toolkit's English.
bool InstallQtTranslations(QCoreApplication& app);

// Both image tables must be in the current folder before the program starts.
bool TablesPresent();

// Creates the four windows, refuses to run without the tables, and runs the message loop until the main
// window closes. Returns the exit code.
int RunVelmo();

// Creates the four windows (main, About, list name, message) in the start-up order; and frees them.
void CreateForms();
void DestroyForms();
