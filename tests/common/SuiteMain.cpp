// The main() of a folder's test program: runs the test class named by the program's own name (a link
// named after the test) or by its first argument, with the rest of the arguments, as Qt Test's own
// main() would.
#include "SuiteMain.h"

#include <QByteArray>
#include <QFileInfo>

#include <cstdio>
#include <map>
#include <string>

namespace {

std::map<std::string, int (*)(int, char**)>& Registry() {
    static std::map<std::string, int (*)(int, char**)> registry;
    return registry;
}

std::string Stem(const char* path) {
    return QFileInfo(QString::fromLocal8Bit(path)).completeBaseName().toStdString();
}

} // namespace

bool RegisterTestClass(const char* file, int (*run)(int argc, char** argv)) {
    Registry()[Stem(file)] = run;
    return true;
}

int main(int argc, char** argv) {
    const auto& registry = Registry();
    if (auto test = registry.find(Stem(argv[0])); test != registry.end()) return test->second(argc, argv);
    if (argc > 1)
        if (auto test = registry.find(argv[1]); test != registry.end())
            return test->second(argc - 1, argv + 1);
    std::fprintf(stderr, "Usage: %s <test> [Qt Test arguments]; the tests here:\n", argv[0]);
    for (const auto& [name, run] : registry)
        std::fprintf(stderr, "  %s\n", name.c_str());
    return 2;
}
