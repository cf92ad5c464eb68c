// The document opener on files from outside: the input is written as a .zt file
// and opened read-only and read-write as the program opens documents. Messages
// the opener shows are answered at once.

#include "fuzzsupport.h"

#include "document/scrivofile.h"

#include <QCoreApplication>
#include <QEvent>
#include <cstdlib>

namespace {

void fuzzOpenerOpen(const uint8_t *data, size_t size, bool readOnly)
{
    const QString path = zt::fuzz::writeInput(QStringLiteral("doc.zt"), data, size);
    {
        zt::ScrivoFile document(path, readOnly);
        document.pageCount();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    zt::fuzz::prepare(argc, argv, true);
    // Asked for a seed: a new document of the current layout at that path.
    const QString seed = qEnvironmentVariable("ZT_FUZZ_NEW_DOCUMENT");
    if (!seed.isEmpty()) {
        zt::DocumentRecord record;
        record.name = QStringLiteral("Seed");
        {
            zt::ScrivoFile document(seed, record);
        }
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzOpenerOpen(data, size, true);
    fuzzOpenerOpen(data, size, false);
    return 0;
}
