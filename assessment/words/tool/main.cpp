// Build step: writes the corpus word table source from the corpus list.
// Usage: zt_wordtable <corpus list> <output folder>
#include "assessment/words/wordtablegenerator.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: zt_wordtable <corpus list> <output folder>\n");
        return 64;
    }
    const int code = zt::generateWordTableSource(args.at(1), args.at(2));
    if (code != 0)
        std::fprintf(stderr, "zt_wordtable: failed with code %d, see showwordslistsrc.log\n", code);
    return code;
}
