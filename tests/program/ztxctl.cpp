// ztxctl: the X client of the screenshot script.
//   ztxctl wait <title prefix> <timeout ms>   prints the window's title when it came
//   ztxctl close <title prefix>               asks the window to close
//   ztxctl fit <title prefix>                 gives a maximised or full-screen
//                                             window the screen (no window manager runs)
//   ztxctl shot <file.png>                    saves a picture of the screen
//   ztxctl answer <title prefix> <ms>         presses Return in the dialog once it
//                                             has come (its default button)
#include "xwindows.h"

#include <X11/keysym.h>
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: ztxctl wait <title> <ms> | close <title> | fit <title> | shot <file.png> | answer <title> <ms>\n");
        return 2;
    }
    zt::xtest::XClient x;
    if (!x.isOpen()) {
        std::fprintf(stderr, "ztxctl: cannot open the display\n");
        return 2;
    }
    const QByteArray command = argv[1];
    const QString argument = QString::fromLocal8Bit(argv[2]);
    if (command == "wait") {
        const int timeout = argc > 3 ? QByteArray(argv[3]).toInt() : 30000;
        const unsigned long window = x.waitForWindow(argument, timeout);
        if (!window)
            return 1;
        std::printf("%s\n", x.windowTitle(window).toUtf8().constData());
        return 0;
    }
    if (command == "answer") {
        const int timeout = argc > 3 ? QByteArray(argv[3]).toInt() : 10000;
        const unsigned long window = x.waitForWindow(argument, timeout);
        if (!window)
            return 1;
        zt::xtest::Keyboard keys;
        keys.press(window, XK_Return);
        return 0;
    }
    if (command == "close") {
        const QList<unsigned long> windows = x.findWindows(argument);
        if (windows.isEmpty())
            return 1;
        return x.requestClose(windows.first()) ? 0 : 1;
    }
    if (command == "fit") {
        const QList<unsigned long> windows = x.findWindows(argument);
        if (windows.isEmpty())
            return 1;
        x.fitToScreenAsAsked(windows.first());
        return 0;
    }
    if (command == "shot") {
        const QImage picture = x.grabScreen();
        return !picture.isNull() && picture.save(argument, "PNG") ? 0 : 1;
    }
    std::fprintf(stderr, "ztxctl: unknown command\n");
    return 2;
}
