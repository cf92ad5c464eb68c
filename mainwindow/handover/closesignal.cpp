#include "mainwindow/handover/closesignal.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace zt {

namespace {

int signalPipe[2] = {-1, -1};
QPointer<QWidget> closedWindow;
bool windowStarted = false;
bool closeHeld = false;

void closeWindowSoon()
{
    QTimer::singleShot(0, closedWindow.data(), [] {
        if (closedWindow)
            closedWindow->close();
    });
}

void onTerminate(int)
{
    const char byte = 1;
    // Only an async-signal-safe write here; the window closes on the GUI thread.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
}

} // namespace

void installCloseOnTerminate(QWidget *window)
{
    closedWindow = window;
    if (signalPipe[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) {
        signalPipe[0] = signalPipe[1] = -1;
        return;
    }
    // Kept by the application, so that a signal after the window has gone
    // still ends the process.
    auto *notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t taken = ::read(signalPipe[1], &byte, 1);
        if (!closedWindow) {
            // No window left to close: the signal ends the process as usual.
            std::signal(SIGTERM, SIG_DFL);
            std::raise(SIGTERM);
            return;
        }
        if (!windowStarted) {
            closeHeld = true;
            return;
        }
        closeWindowSoon();
    });
    struct sigaction action {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

void closeOnTerminateReady()
{
    windowStarted = true;
    if (!closeHeld)
        return;
    closeHeld = false;
    if (closedWindow)
        closeWindowSoon();
}

} // namespace zt
