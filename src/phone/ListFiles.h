#pragma once

#include <QString>
#include <QStringList>

// Phone-list files in the working folder. A typed list name becomes the file name plus ".lst", used
// exactly as typed (not trimmed, an extension typed by the user is kept), and can never reach a file
// outside the working folder.

QString ListPath(const QString& workDir, const QString& fileName);

// File names with extension, regular files only, hidden ones left out, in order without letter case.
// Throws TVelmoError when the working folder cannot be read.
QStringList ListListFiles(const QString& workDir);

// Throws TVelmoError with a message for the user when the typed name cannot become a list file that
// the list chooser will show.
void CheckListName(const QString& typedName);

enum class TCreateList { Created, AlreadyExists };
// An existing file of that name keeps its records: nothing is written to it.
TCreateList CreateList(const QString& workDir, const QString& typedName);

// False, silently, when the new name is taken or the list is already gone; an unusable new name throws
// before anything is tried, and a rename the file system refuses throws with its reason.
[[nodiscard]] bool RenameList(const QString& workDir, const QString& oldFileName,
                              const QString& typedNewName);

// False, silently, when the list is already gone; a deletion the file system refuses throws with its
// reason.
[[nodiscard]] bool DeleteList(const QString& workDir, const QString& fileName);
