#pragma once

// Finds a control of a window by its object name, as a user finds it by its caption: tests and tools
// reach controls this way, never through a window's members. A missing control, or one of another
// kind, fails the test at once with the name it looked for (Qt Test reports the exception), instead of
// crashing on a null pointer further on.
#include <QObject>
#include <QString>

#include <stdexcept>
#include <typeinfo>

template <class T> T* Ctl(const QObject* root, const char* name) {
    if (!root) throw std::runtime_error(std::string("no window to look for «") + name + "» in");
    T* found = root->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        throw std::runtime_error(std::string("no ") + T::staticMetaObject.className() + " «" + name +
                                 "» in " + root->objectName().toStdString());
    return found;
}
