#pragma once

#include <QFunctionPointer>
#include <QString>

// The program's modules: private shared libraries that carry what only one feature needs (a phone number
// library, a voice, a sound output) and are opened the first time the learner asks for that feature, so
// that none of what they bring is loaded before the program's first frame. They live in the folder
// "modules" beside the program, in the build tree as in the installed package; VELMO_MODULE_DIR names
// another folder (the tests, whose programs live elsewhere, use it).

// The folder the modules are looked for in.
QString ModuleFolder();

// The function `function` of the module `module` ("velmo-voice" is the file libvelmo-voice.so), the module
// opened on the first call and kept open. Thread-safe. Throws TVelmoError with a message for the learner
// that names the file when the module or its function cannot be found.
QFunctionPointer ModuleFunction(const char* module, const char* function);

// The same, typed: ModuleFunction<int (*)(int)>("velmo-x", "VelmoX").
template <class F> F ModuleFunction(const char* module, const char* function) {
    return reinterpret_cast<F>(ModuleFunction(module, function));
}
