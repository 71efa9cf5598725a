#include "Startup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Without any display the toolkit would abort with a long plugin trace; one clear line serves better.
bool DisplayReachable() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform && std::strncmp(platform, "xcb", 3) != 0 &&
        std::strncmp(platform, "wayland", 7) != 0)
        return true;
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

} // namespace

int main(int argc, char** argv) {
    if (!DisplayReachable()) {
        std::fputs("velmo: нет экрана для окна программы (не задан DISPLAY или WAYLAND_DISPLAY).\n", stderr);
        return 1;
    }
    TVelmoApplication app(argc, argv);
    return RunVelmo();
}
