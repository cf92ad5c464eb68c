// File references in HTML and XML from outside (imported pages, exercise
// configurations): every range lies inside the text and no path is absolute.

#include "fuzzsupport.h"

#include "common/parsing/filereferences.h"
#include "common/files/pathtests.h"

#include <QDir>

namespace {

void fuzzReferencesCheck(const QList<zt::FileReference> &refs, int size)
{
    for (const zt::FileReference &ref : refs) {
        if (QDir::isAbsolutePath(ref.path) || zt::isWindowsAbsolutePath(ref.path))
            zt::fuzz::fail("an absolute path was returned");
        for (const QPair<int, int> &range : ref.ranges) {
            if (range.first < 0 || range.second < 0 || range.first + range.second > size)
                zt::fuzz::fail("a reference range lies outside the text");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    zt::fuzz::prepare(argc, argv, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the kind of file; the rest is its text.
    static const char *const names[] = {"page.html", "game4_config.xml", "picture.svg", "config.xml"};
    const QString fileName = QLatin1String(names[data[0] % 4]);
    const QByteArray text(reinterpret_cast<const char *>(data) + 1, int(size - 1));

    QList<zt::FileReference> refs;
    QStringList xmlRefs;
    zt::findRefFileComments(refs, xmlRefs, text, 1, 2);
    fuzzReferencesCheck(refs, text.size());
    for (const QString &path : xmlRefs) {
        if (QDir::isAbsolutePath(path) || zt::isWindowsAbsolutePath(path))
            zt::fuzz::fail("an absolute xml_ref_file path was returned");
    }

    QList<zt::FileReference> found;
    zt::scanMarkupReferences(found, QDir(zt::fuzz::workDir()), text, fileName, false, 1);
    fuzzReferencesCheck(found, text.size());
    return 0;
}
