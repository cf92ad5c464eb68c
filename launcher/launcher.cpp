#include "launcher/launcher.h"

#include <unistd.h>
#include <vector>

namespace zt {

int runLauncher(int argc, char **argv)
{
    if (chdir("zt3") != 0)
        return -1;

    // execv keeps the boundaries of the arguments, so they pass exactly as given:
    // no quoting is needed (or wanted) around blanks, empty texts or quotes.
    std::vector<char *> args;
    args.reserve(static_cast<size_t>(argc > 0 ? argc : 1) + 1);
    static char programName[] = "zt3";
    args.push_back(programName);
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);

    return execv("zt3", args.data());
}

} // namespace zt
