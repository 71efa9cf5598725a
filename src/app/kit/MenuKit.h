#pragma once

#include <QString>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;

// Builders for the menu bar, so that the window's menu reads as its list of commands. Every menu and
// command has an object name, by which tests and tools find it.

// A drop-down menu of `bar`: the menu is named `<name>Menu`, its entry on the bar `<name>`.
QMenu* AddSubMenu(QMenuBar* bar, const char* name, const QString& caption);
// A command of `menu`, or of the bar itself where `menu` is null, that runs `run` with its failures shown
// to the learner (Guarded).
QAction* AddCommand(QMenuBar* bar, QMenu* menu, const char* name, const QString& caption,
                    std::function<void()> run);
// The caption with its keyboard mnemonic on the first `letter`: the menu underlines that letter and
// shows the caption otherwise unchanged, and a screen reader reads it without the mark.
QString Mnemonic(const QString& caption, const QString& letter);
