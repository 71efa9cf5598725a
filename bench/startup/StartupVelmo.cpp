// Start-up of the real program, ended at its first complete frame of the title page.
//
// Runs what main() runs, in the same order and through the same functions: the application object,
// then RunVelmo() (the four windows, the check for both tables, the main window shown, its first
// activation with the page "Title" and the load of 999.txt into the editor's grid, the message loop).
// The only additions are the watch that leaves the loop once the gradient filler of the title page has
// reached the screen, and a deadline. Both tables must be in the current folder, as for the program.
//
// Exit code: the program's own (0), 2 without the tables, 3 when no frame came before the deadline.

#include "FirstFrame.h"
#include "Startup.h"

#include <cstdio>

int main(int argc, char** argv) {
    TracePoint("main entered");
    // Without the tables the program opens a modal message and waits for a click; a measured run must
    // not wait for anyone.
    if (!TablesPresent()) {
        std::fputs("startup_velmo: 99.txt and 999.txt must be in the current folder\n", stderr);
        return 2;
    }
    TVelmoApplication app(argc, argv);
    TracePoint("application object ready");
    TFirstFrameWatch watch(QStringLiteral("Filler1"), QStringLiteral("FormMain"));
    app.installEventFilter(&watch);
    TFirstFrameWatch::ArmDeadline(30000);
    const int code = RunVelmo();
    TracePoint("windows freed");
    return code;
}
