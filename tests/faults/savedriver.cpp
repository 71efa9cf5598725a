// One real save through the program's own code, in a process of its own that the fault tests can kill,
// starve or refuse at will. Prints "saved" or "failed: <message>" and exits 0 or 1; any other ending (a
// signal, a crash, a sanitizer report) is the fault the tests were after.
//
//   velmo_savedriver table   <folder> 99|999 <row> <text>
//   velmo_savedriver tablechecked <folder> 99|999 <row> <text>   (refuses a table changed since the load)
//   velmo_savedriver store   <list file> <index|new> <subscriber> <number> <loci> <symbol>
//   velmo_savedriver delete  <list file> <index>
//   velmo_savedriver freeall <list file>
//   velmo_savedriver rename  <folder> <list file name> <new typed name>   ("saved": renamed)
//   velmo_savedriver dellist <folder> <list file name>                  ("saved": deleted)
//   velmo_savedriver lists   <folder>                  (the chooser's names, or "failed: <reason>")
//
// A text argument "@path" stands for the UTF-8 content of that file, for texts longer than a command
// line may be. The save is bracketed by two renames of the thread, "velmo-save" and "velmo-done", so that
// a trace of the process shows exactly which system calls belong to it.
#include "ListFiles.h"
#include "SaveCommand.h"
#include "VelmoError.h"

#include <cstdio>

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    if (args.size() == 2 && args[0] == u"lists") {
        try {
            for (const QString& name : ListListFiles(args[1]))
                std::printf("%s\n", name.toLocal8Bit().constData());
            return 0;
        } catch (const TVelmoError& e) {
            std::printf("failed: %s\n", e.Message().toLocal8Bit().constData());
            return 1;
        }
    }
    QString report;
    const int result = RunSaveCommand(args, true, report);
    std::fprintf(result == 2 ? stderr : stdout, "%s\n", report.toLocal8Bit().constData());
    return result;
}
