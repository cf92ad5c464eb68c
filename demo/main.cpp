// The demo school of scripts/start.sh:
//
//   ztdemo <stage> <school> [program arguments...]
//
// brings the school up (demoschool.h), prints its account, runs the staged
// program in it and stops the school when the program ends, with the
// program's exit code. SIGINT, SIGTERM and SIGHUP end the program first.

#include "demoschool.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int ztdemoSignalPipe[2] = {-1, -1};

void ztdemoOnSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(ztdemoSignalPipe[1], &byte, 1);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: ztdemo <stage> <school> [program arguments...]\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    const QStringList all = app.arguments();
    zt::demo::DemoSchool school(all.at(1), all.at(2));
    QString error;
    if (!school.start(&error)) {
        std::fprintf(stderr, "Ukázková škola se nespustila: %s\n", error.toUtf8().constData());
        return 1;
    }
    std::fputs(school.announcement().toUtf8().constData(), stdout);
    std::fflush(stdout);

    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ztdemoSignalPipe) != 0) {
        std::fputs("Ukázková škola se nespustila: nelze zachytit signály.\n", stderr);
        return 1;
    }
    QSocketNotifier notifier(ztdemoSignalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &school, [&] {
        char byte;
        [[maybe_unused]] const ssize_t got = ::read(ztdemoSignalPipe[0], &byte, 1);
        school.endProgram();
    });
    struct sigaction action = {};
    action.sa_handler = ztdemoOnSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(signal, &action, nullptr);

    QObject::connect(&school, &zt::demo::DemoSchool::finished, &app, [](int code) { QCoreApplication::exit(code); });
    if (!school.runProgram(all.mid(3), &error)) {
        std::fprintf(stderr, "Ukázková škola se nespustila: %s\n", error.toUtf8().constData());
        return 1;
    }
    return app.exec();
}
