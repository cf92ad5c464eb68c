// Page and item scripts scanned for comments, string literals and separators.
// Blanking keeps every position; every range lies inside the script.

#include "fuzzsupport.h"

#include "common/parsing/scriptscan.h"

#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    zt::fuzz::prepare(argc, argv, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const int from = in.ConsumeIntegralInRange(0, 4096);
    const QString script = QString::fromStdString(in.ConsumeRemainingBytesAsString());

    const QMap<int, int> literals = zt::findScriptComments(script);
    for (auto it = literals.cbegin(); it != literals.cend(); ++it) {
        if (it.key() < 0 || it.value() < 0 || it.key() + it.value() > script.size())
            zt::fuzz::fail("findScriptComments gave a range outside the script");
    }
    QString blanked = script;
    zt::blankOutComments(blanked, literals);
    if (blanked.size() != script.size())
        zt::fuzz::fail("blankOutComments changed the length");
    for (const QString &text : {script, blanked}) {
        const int at = zt::findTopLevelSeparator(text, from);
        if (at != -1 && (at < from || at >= text.size()))
            zt::fuzz::fail("findTopLevelSeparator gave a position outside the search");
    }
    return 0;
}
