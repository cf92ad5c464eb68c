// Stands in for zt3 when the updater service's tests let it start one: it
// carries the updater token and the marker as zt3 does, records how it was
// started into "standin-record.txt" of its working folder (one line per
// argument, "arg=...", then "env=..." per variable and "pid=..."), and does what
// "standin.txt" there says:
//   exit                        end at once with 0 (also without the file)
//   hang                        wait until ended
//   download <ms>               append to "zt3.new" every <ms> milliseconds
//   replace <after ms> <ms>     the same, and after <after ms> replace "zt3"
#include "buildlabel.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

extern "C" {
__attribute__((used)) const char standinToken[] = ZT_UPDATER_MODE_TOKEN;
__attribute__((used)) const char standinMarker[] = ZT_UPDATER_MARKER;
}
extern char **environ;

static long long standinNowMs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

int main(int argc, char **argv)
{
    const char *const volatile keep[] = {standinToken, standinMarker};
    (void)keep;
    {
        std::ofstream record("standin-record.txt.tmp");
        for (int i = 0; i < argc; ++i)
            record << "arg=" << argv[i] << '\n';
        for (char **e = environ; *e; ++e)
            record << "env=" << *e << '\n';
        record << "pid=" << getpid() << '\n';
    }
    std::rename("standin-record.txt.tmp", "standin-record.txt");

    std::string mode = "exit";
    long long first = 0, second = 0;
    {
        std::ifstream command("standin.txt");
        std::string line;
        if (std::getline(command, line)) {
            std::istringstream words(line);
            words >> mode >> first >> second;
        }
    }
    if (mode == "exit")
        return 0;
    if (mode == "hang") {
        for (;;)
            pause();
    }
    const long long start = standinNowMs();
    const long long interval = mode == "replace" ? second : first;
    bool replaced = false;
    for (long long count = 1;; ++count) {
        {
            std::ofstream download("zt3.new", std::ios::app);
            download << count << '\n';
        }
        if (mode == "replace" && !replaced && standinNowMs() - start >= first) {
            {
                std::ofstream other("zt3.replacement");
                other << "another program file\n";
            }
            std::rename("zt3.replacement", "zt3");
            replaced = true;
        }
        usleep(useconds_t(interval > 0 ? interval : 100) * 1000);
    }
}
