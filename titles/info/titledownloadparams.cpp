/*
 * Keeps a text and a size record per title in one store for the whole process. Registering parses
 * the counters and files the result, and the lookups return copies, or an empty value for an
 * unknown title. Storing and looking up both turn the title to lower case, so its spelling may
 * differ in case.
 */
#include "titles/info/titledownloadparams.h"

#include <QHash>

namespace zt {

namespace {

struct TitleDownloadRegistry {
    QHash<QString, QString> texts;
    QHash<QString, TitleDownloadParams> params;
};

TitleDownloadRegistry &titledownloadparamsStore()
{
    // Created at the first call, so it is ready whenever it is first needed.
    static TitleDownloadRegistry registry;
    return registry;
}

} // namespace

void parseColonSeparatedCounters(TitleDownloadParams &params, const QString &counters, const QString &workbooks)
{
    const QStringList parts = counters.split(QLatin1Char(':'));
    if (parts.size() < 5) {
        params.databaseSize = 0;
        return;
    }
    // Part i + 1 goes to rest[i], and the first part is read last, because a positive databaseSize
    // marks the record as usable. "10:2:30:40:5" gives list 2, base 30, full 40, video 5 and then
    // database 10.
    qint64 *const rest[4] = {&params.filesListSize, &params.baseBytes, &params.fullBytes, &params.videoBytes};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const qint64 v = parts.at(i + 1).toLongLong(&ok);
        if (!ok || v < 0) {
            params.databaseSize = 0;
            return;
        }
        *rest[i] = v;
    }
    bool ok = false;
    const qint64 first = parts.at(0).toLongLong(&ok);
    if (!ok) {
        params.databaseSize = 0;
        return;
    }
    // A negative first number gets this far; registerTitleDownloadParams drops such a record.
    params.databaseSize = first;
    params.workbooks = workbooks;
}

QStringList parseWorkbookPathList(const QString &list)
{
    static const QString prefix = QStringLiteral("documents/");
    QStringList result;
    const QStringList parts = list.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (QString part : parts) {
        part.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!part.startsWith(prefix) || !part.endsWith(QLatin1String(".zt"), Qt::CaseInsensitive))
            continue;
        const QString kept = part.mid(prefix.size());
        const int slash = kept.indexOf(QLatin1Char('/'));
        // Exactly one slash is allowed, with a folder before it and at least one character before
        // ".zt". "wb/a.zt" has its slash at 2, below 7 - 4 = 3, and stays; "wb/.zt" has 2 against
        // 6 - 4 = 2 and is dropped.
        if (slash <= 0 || kept.count(QLatin1Char('/')) != 1 || slash >= kept.size() - 4)
            continue;
        result << kept;
    }
    return result;
}

void registerTitleDownloadParams(const QString &title, const QString &text, const QString &counters,
                                 const QString &workbooks)
{
    TitleDownloadRegistry &registry = titledownloadparamsStore();
    const QString key = title.toLower();
    // Text and counters are stored independently: an empty text or unusable counters leave the
    // earlier entry in place.
    if (!text.isEmpty())
        registry.texts.insert(key, text);
    TitleDownloadParams params;
    parseColonSeparatedCounters(params, counters, workbooks);
    if (params.databaseSize > 0)
        registry.params.insert(key, params);
}

TitleDownloadParams titleDownloadParams(const QString &title)
{
    return titledownloadparamsStore().params.value(title.toLower());
}

QString titleDownloadText(const QString &title)
{
    return titledownloadparamsStore().texts.value(title.toLower());
}

} // namespace zt
