#include "net/resources/playercatalogue.h"

#include "common/resources/resourcestamp.h"
#include "document/content/webitemtemplatepage.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QStringList>

static void playercatalogueRegisterResources()
{
    Q_INIT_RESOURCE(players);
}

namespace zt {

namespace {

const QString &playercatalogueRoot()
{
    static const QString root = QStringLiteral(":/players/");
    return root;
}

// Every catalogued path, in path order, with the resource file it names.
const QMap<QString, QString> &playercatalogueEntries()
{
    static const QMap<QString, QString> entries = [] {
        playercatalogueRegisterResources();
        QMap<QString, QString> map;
        const QString root = playercatalogueRoot();
        QDirIterator it(root + QStringLiteral("web"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            map.insert(file.mid(root.size()), file);
        }
        return map;
    }();
    return entries;
}

// The number of "tmplN" when N is a decimal number above 0, else 0.
int playercatalogueTemplateNumber(const QString &name)
{
    if (!name.startsWith(QLatin1String("tmpl")) || name.size() < 5)
        return 0;
    const QString digits = name.mid(4);
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    bool ok = false;
    const int n = digits.toInt(&ok);
    return ok && n > 0 ? n : 0;
}

QList<TemplateFile> playercatalogueBuildListing(const QString &name)
{
    const QMap<QString, QString> &entries = playercatalogueEntries();
    QList<TemplateFile> listing;
    const auto has = [&listing](const QString &fileName) {
        for (const TemplateFile &f : listing)
            if (f.name == fileName)
                return true;
        return false;
    };
    const QString folder = QStringLiteral("web/html5/exc/") + name + QLatin1Char('/');
    QString commonList;
    for (auto it = entries.lowerBound(folder); it != entries.end() && it.key().startsWith(folder); ++it) {
        const QString rest = it.key().mid(folder.size());
        if (rest == QLatin1String("+files_common"))
            commonList = it.key();
        else
            listing.append({rest, it.key()});
    }
    if (!commonList.isEmpty()) {
        QFile file(entries.value(commonList));
        if (file.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> lines = file.readAll().split('\n');
            for (const QByteArray &line : lines) {
                const QString text = QString::fromUtf8(line.trimmed()).trimmed();
                if (text.isEmpty())
                    continue;
                const int colon = text.indexOf(QLatin1Char(':'));
                const QString fileName = colon < 0 ? text : text.left(colon).trimmed();
                const QString common = colon < 0 ? text : text.mid(colon + 1).trimmed();
                if (fileName.isEmpty() || common.isEmpty() || has(fileName))
                    continue;
                const QString path = QStringLiteral("web/html5/exc/tmpl_common/") + common;
                if (entries.contains(path))
                    listing.append({fileName, path});
            }
        }
    }
    const QString jquery = QStringLiteral("web/html5/exc/jquery.js");
    if (!has(QStringLiteral("jquery.js")) && entries.contains(jquery))
        listing.append({QStringLiteral("jquery.js"), jquery});
    const QString anim = QStringLiteral("web/html5/anim/");
    for (auto it = entries.lowerBound(anim); it != entries.end() && it.key().startsWith(anim); ++it) {
        const QString rest = it.key().mid(anim.size());
        if (rest.size() > 3 && rest.endsWith(QLatin1String(".js")) && !has(rest))
            listing.append({rest, it.key()});
    }
    return listing;
}

std::unique_ptr<QFile> playercatalogueOpen(const QString &path)
{
    const QMap<QString, QString> &entries = playercatalogueEntries();
    const auto it = entries.constFind(path);
    if (it == entries.constEnd())
        return nullptr;
    auto file = std::make_unique<QFile>(it.value());
    if (!file->open(QIODevice::ReadOnly))
        return nullptr;
    return file;
}

} // namespace

QByteArray mapResourcePath(const QString &templateName)
{
    if (playercatalogueTemplateNumber(templateName) == 0)
        return QByteArray();
    const std::unique_ptr<QFile> file =
        playercatalogueOpen(QStringLiteral("web/html5/exc/") + templateName + QLatin1Char('/') + templateName
                            + QStringLiteral(".html"));
    return file ? file->readAll() : QByteArray();
}

const QList<TemplateFile> *templateFileListing(const QString &templateName)
{
    const int number = playercatalogueTemplateNumber(templateName);
    if (number == 0)
        return nullptr;
    static QHash<int, QList<TemplateFile>> cache;
    const auto cached = cache.constFind(number);
    if (cached != cache.constEnd())
        return &cached.value();
    if (!QString::fromLatin1(WebTemplatePageList).contains(QLatin1Char(':') + templateName + QStringLiteral(".html:")))
        return nullptr;
    QList<TemplateFile> listing = playercatalogueBuildListing(templateName);
    // Listings that would be empty are not kept.
    if (listing.isEmpty())
        return nullptr;
    return &cache.insert(number, listing).value();
}

bool templateFilesContain(const QList<TemplateFile> *listing, const QString &name)
{
    if (!listing)
        return false;
    for (const TemplateFile &f : *listing)
        if (f.name == name)
            return true;
    return false;
}

std::unique_ptr<QFile> serveResourceFile(const QString &templateName, const QString &fileName)
{
    const QList<TemplateFile> *listing = templateFileListing(templateName);
    if (!listing)
        return nullptr;
    for (int i = listing->size() - 1; i >= 0; --i)
        if (listing->at(i).name == fileName)
            return playercatalogueOpen(listing->at(i).path);
    return nullptr;
}

std::unique_ptr<QFile> resourceFileExists(const QString &path)
{
    return playercatalogueOpen(path);
}

void installPlayerCatalogue()
{
    ResourceCatalogueHooks hooks;
    hooks.templateFiles = [](const QString &templateName) -> std::optional<QStringList> {
        const QList<TemplateFile> *listing = templateFileListing(templateName);
        if (!listing)
            return std::nullopt;
        QStringList names;
        for (const TemplateFile &f : *listing)
            names << f.name;
        return names;
    };
    setResourceCatalogueHooks(hooks);
}

} // namespace zt
