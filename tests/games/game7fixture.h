#pragma once
// The word-assembling game's configurator tests: a document made current, so
// that pictures are imported into its media, and fresh game folders inside it
// as the insertion makes them.

#include "common/paths/documentpaths.h"
#include "document/scrivofile.h"
#include "support/testenv.h"

#include <QDir>
#include <memory>

namespace game7fixture {

class Document {
public:
    Document()
    {
        zt::DocumentRecord record;
        record.width = 1024;
        record.height = 768;
        const QString folder = zt::test::TestEnv::freshDir(QStringLiteral("doc"));
        m_document.reset(new zt::ScrivoFile(folder + QStringLiteral("/a.zt"), record));
        zt::setCurrentDocument(m_document.get());
        zt::setCurrentDocumentDir(folder, 0);
    }
    ~Document()
    {
        zt::setCurrentDocumentDir(QString(), 0);
        zt::setCurrentDocument(nullptr);
    }

    // A new exercise folder below "swf/user_swf" of the document's media.
    QDir gameFolder()
    {
        const QDir folder(zt::mediaBaseDir(false)
                          + QStringLiteral("swf/user_swf/exc%1").arg(++m_folders, 4, 10, QLatin1Char('0')));
        folder.mkpath(QStringLiteral("."));
        return folder;
    }

private:
    std::unique_ptr<zt::ScrivoFile> m_document;
    int m_folders = 0;
};

} // namespace game7fixture
