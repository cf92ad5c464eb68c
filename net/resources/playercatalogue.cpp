#include "net/resources/playercatalogue.h"

#include "common/tables/constanttables.h"
#include "common/resources/resourcestamp.h"
#include "document/content/webitemtemplatepage.h"
#include "net/resources/resourcesstate.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QThread>

static void playercatalogueRegisterResources()
{
    Q_INIT_RESOURCE(players);
}

namespace zt {

namespace {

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

// Asks the catalogue; a question that finds a catalogued file changed reloads
// and asks again. Once the built-in set is in place its answer is final.
template <typename Answer>
Answer playercatalogueAsk(const std::function<bool(ResourcesState &, Answer &)> &question)
{
    if (resourceStateNeedsReload())
        reloadResourceState(false);
    for (int attempt = 0;; ++attempt) {
        ResourcesState *state = resourcesState();
        if (!state)
            return Answer();
        Answer answer{};
        if (question(*state, answer))
            return answer;
        if (state->stamp.kind == 1)
            return Answer();
        if (attempt > 0)
            QThread::msleep(500);
        reloadResourceState(attempt == 7);
    }
}

// The listing's answer: true when answered (null included), false when a
// catalogued file changed.
bool playercatalogueListing(ResourcesState &state, const QString &name, const QList<TemplateFile> *&out)
{
    out = nullptr;
    if (playercatalogueTemplateNumber(name) == 0)
        return true;
    const auto cached = state.templateListings.constFind(name);
    if (cached != state.templateListings.constEnd()) {
        out = &cached.value();
        return true;
    }
    if (!templatePageList.contains(QLatin1Char(':') + name + QStringLiteral(".html:")))
        return true;
    const QMap<QString, ResourceFileEntry> &entries = state.entries;
    QList<TemplateFile> listing;
    const auto has = [&listing](const QString &fileName) {
        for (const TemplateFile &f : listing)
            if (f.name == fileName)
                return true;
        return false;
    };
    const QString folder = QStringLiteral("web/html5/exc/") + name + QLatin1Char('/');
    const ResourceFileEntry *commonList = nullptr;
    for (auto it = entries.lowerBound(folder); it != entries.end() && it.key().startsWith(folder); ++it) {
        const QString rest = it.key().mid(folder.size());
        if (rest == QLatin1String("+files_common"))
            commonList = &it.value();
        else
            listing.append({rest, it.key()});
    }
    if (commonList) {
        const std::unique_ptr<QFile> file = commonList->open();
        const QByteArray bytes = file ? file->readAll() : QByteArray();
        if (!file || bytes.size() != commonList->size)
            return false;
        for (const QByteArray &line : bytes.split('\n')) {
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
    const QString jquery = QStringLiteral("web/html5/exc/jquery.js");
    if (!has(QStringLiteral("jquery.js")) && entries.contains(jquery))
        listing.append({QStringLiteral("jquery.js"), jquery});
    const QString anim = QStringLiteral("web/html5/anim/");
    for (auto it = entries.lowerBound(anim); it != entries.end() && it.key().startsWith(anim); ++it) {
        const QString rest = it.key().mid(anim.size());
        if (rest.size() > 3 && rest.endsWith(QLatin1String(".js")) && !has(rest))
            listing.append({rest, it.key()});
    }
    // Listings that would be empty are not kept.
    if (!listing.isEmpty())
        out = &state.templateListings.insert(name, listing).value();
    return true;
}

} // namespace

void ensurePlayerResources()
{
    static const bool registered = [] {
        playercatalogueRegisterResources();
        return true;
    }();
    Q_UNUSED(registered);
}

QByteArray mapResourcePath(const QString &templateName)
{
    if (playercatalogueTemplateNumber(templateName) == 0)
        return QByteArray();
    const QString path = QStringLiteral("web/html5/exc/") + templateName + QLatin1Char('/') + templateName
                         + QStringLiteral(".html");
    return playercatalogueAsk<QByteArray>([&path](ResourcesState &state, QByteArray &out) {
        const auto it = state.entries.constFind(path);
        if (it == state.entries.constEnd())
            return true;
        const std::unique_ptr<QFile> file = it.value().open();
        if (!file)
            return false;
        out = file->readAll();
        return out.size() == it->size;
    });
}

const QList<TemplateFile> *templateFileListing(const QString &templateName)
{
    if (playercatalogueTemplateNumber(templateName) == 0)
        return nullptr;
    return playercatalogueAsk<const QList<TemplateFile> *>(
        [&templateName](ResourcesState &state, const QList<TemplateFile> *&out) {
            return playercatalogueListing(state, templateName, out);
        });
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
    if (playercatalogueTemplateNumber(templateName) == 0)
        return nullptr;
    return playercatalogueAsk<std::unique_ptr<QFile>>(
        [&](ResourcesState &state, std::unique_ptr<QFile> &out) {
            const QList<TemplateFile> *listing = nullptr;
            if (!playercatalogueListing(state, templateName, listing))
                return false;
            if (!listing)
                return true;
            for (int i = listing->size() - 1; i >= 0; --i) {
                if (listing->at(i).name != fileName)
                    continue;
                const auto entry = state.entries.constFind(listing->at(i).path);
                if (entry == state.entries.constEnd())
                    return true;
                out = entry.value().open();
                return out != nullptr;
            }
            return true;
        });
}

std::unique_ptr<QFile> resourceFileExists(const QString &path)
{
    return playercatalogueAsk<std::unique_ptr<QFile>>([&path](ResourcesState &state, std::unique_ptr<QFile> &out) {
        const auto entry = state.entries.constFind(path);
        if (entry == state.entries.constEnd())
            return true;
        out = entry.value().open();
        return out != nullptr;
    });
}

void installPlayerCatalogue()
{
    ensurePlayerResources();
    ResourceCatalogueHooks hooks;
    hooks.currentStamp = [] {
        const ResourcesState *state = resourcesState();
        return state ? state->stamp : ResourceStamp();
    };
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
