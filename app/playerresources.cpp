#include "app/playerresources.h"

#include "net/resources/playercatalogue.h"
#include "scene/items/media/webitem.h"

#include <QFile>

namespace zt {

void installProgramPlayers()
{
    installPlayerCatalogue();
    WebItem::setTemplatePageReader(mapResourcePath);
    WebItem::setTemplateFileReader([](const QString &templateName, const QString &fileName) {
        const std::unique_ptr<QFile> file = serveResourceFile(templateName, fileName);
        return file ? file->readAll() : QByteArray();
    });
    WebItem::setResourceFileReader([](const QString &path) {
        const std::unique_ptr<QFile> file = resourceFileExists(path);
        return file ? file->readAll() : QByteArray();
    });
}

} // namespace zt
