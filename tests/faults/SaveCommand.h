// The one save a fault test breaks, shared by the driver process and the tests' own retries.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Runs one save command (see savedriver.cpp for the forms) in the current folder. Returns 0 after a
// save ("saved"), 1 after a refused or failed one ("failed: <message>"), 2 for a malformed command; the
// report is the line the driver prints. With `marks`, the thread is renamed to "velmo-save" right before
// the save and to "velmo-done" right after it, so that a trace shows which calls belong to the save.
// `beforeRead` runs once the command is understood and before it first touches a file: the moment a test
// that races the command against another writer starts its clock.
int RunSaveCommand(const QStringList& args, bool marks, QString& report,
                   const std::function<void()>& beforeRead = {});
