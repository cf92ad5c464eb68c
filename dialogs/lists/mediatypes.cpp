/*
 * Builds the type table of a media-list mode in two steps. The mode first yields a plain list of
 * types, then each type is filed under its translated name at its sorted place, and the groups are
 * numbered from 1. Types that share a name share one group, so the number belongs to the name and
 * not to the type.
 */
#include "dialogs/lists/mediatypes.h"

#include "common/parsing/texthelpers.h"

#include <QCoreApplication>
#include <QHash>
#include <algorithm>

namespace zt {

QString mediaTypeName(const QString &type)
{
    // Built once, at the first call. It keeps the untranslated literals, so the translation is
    // looked up anew at every call.
    static const QHash<QString, const char *> names{
        {QStringLiteral("image"), QT_TRANSLATE_NOOP("QObject", "Obrázek")},
        {QStringLiteral("model3d"), QT_TRANSLATE_NOOP("QObject", "3D model")},
        {QStringLiteral("audio"), QT_TRANSLATE_NOOP("QObject", "Audio")},
        {QStringLiteral("video"), QT_TRANSLATE_NOOP("QObject", "Video")},
        {QStringLiteral("flash"), QT_TRANSLATE_NOOP("QObject", "Animace")},
        {QStringLiteral("link"), QT_TRANSLATE_NOOP("QObject", "Odkaz")},
        {QStringLiteral("text"), QT_TRANSLATE_NOOP("QObject", "Text")},
        {QStringLiteral("note"), QT_TRANSLATE_NOOP("QObject", "Text")},
        {QStringLiteral("web"), QT_TRANSLATE_NOOP("QObject", "Web")},
        {QStringLiteral("svg"), QT_TRANSLATE_NOOP("QObject", "SVG")},
        {QStringLiteral("script"), QT_TRANSLATE_NOOP("QObject", "Skript")},
        {QStringLiteral("jump"), QT_TRANSLATE_NOOP("QObject", "Skok")},
        {QStringLiteral("line"), QT_TRANSLATE_NOOP("QObject", "Čára")},
        {QStringLiteral("point"), QT_TRANSLATE_NOOP("QObject", "Bod")},
        {QStringLiteral("rect"), QT_TRANSLATE_NOOP("QObject", "Obdélník")},
        {QStringLiteral("poly"), QT_TRANSLATE_NOOP("QObject", "Polygon")},
        {QStringLiteral("polyline"), QT_TRANSLATE_NOOP("QObject", "Lomená čára")},
        {QStringLiteral("arc"), QT_TRANSLATE_NOOP("QObject", "Oblouk")},
        {QStringLiteral("ellipse"), QT_TRANSLATE_NOOP("QObject", "Elipsa")},
        {QStringLiteral("game"), QT_TRANSLATE_NOOP("QObject", "Hra")},
    };
    const auto it = names.constFind(type);
    return it == names.constEnd() ? QString() : QCoreApplication::translate("QObject", it.value());
}

QStringList mediaTypesForMode(int mode)
{
    // Modes 2, 3 and 4 have short lists of their own; every other number, known or not, falls
    // through to the general list below.
    switch (mode) {
    case 4:
        return {QStringLiteral("image")};
    case 3:
        return {QStringLiteral("model3d")};
    case 2:
        return {QStringLiteral("video"), QStringLiteral("jump")};
    default:
        break;
    }
    QStringList types{QStringLiteral("video"), QStringLiteral("jump"), QStringLiteral("image"),
                      QStringLiteral("model3d"), QStringLiteral("audio"), QStringLiteral("flash"),
                      QStringLiteral("link"), QStringLiteral("text"), QStringLiteral("note"),
                      QStringLiteral("web"), QStringLiteral("svg")};
    // Mode 6 adds just the script type, while mode 1 adds it and then the drawing shapes and the
    // game as well.
    if (mode == 6 || mode == 1)
        types << QStringLiteral("script");
    if (mode == 1)
        types << QStringLiteral("line") << QStringLiteral("point") << QStringLiteral("rect") << QStringLiteral("poly")
              << QStringLiteral("polyline") << QStringLiteral("arc") << QStringLiteral("ellipse")
              << QStringLiteral("game");
    return types;
}

// Types are filed under their names in Czech order; a type whose name is
// already there goes before the types filed under it before.
QList<TypeEntry> mediaTypeEntries(int mode)
{
    QList<QPair<QString, QStringList>> byName;
    for (const QString &type : mediaTypesForMode(mode)) {
        const QString name = mediaTypeName(type);
        // Finds the first group whose name does not sort before this one. That keeps byName sorted
        // after each insertion, which the next binary search relies on.
        auto at = std::lower_bound(byName.begin(), byName.end(), name,
                                   [](const QPair<QString, QStringList> &entry, const QString &key) {
                                       return czechCompare(entry.first, key) < 0;
                                   });
        // An equal name joins the group at its front: "text" comes before "note" in the mode's
        // list, so the shared group "Text" ends up as note, text.
        if (at != byName.end() && czechCompare(at->first, name) == 0)
            at->second.prepend(type);
        else
            byName.insert(at, qMakePair(name, QStringList{type}));
    }
    QList<TypeEntry> entries;
    // Flattens the groups. Mode 2 gives jump ("Skok") with number 1 and video ("Video") with
    // number 2.
    for (int i = 0; i < byName.size(); ++i)
        for (const QString &type : qAsConst(byName.at(i).second))
            entries.append({type, byName.at(i).first, i + 1});
    return entries;
}

// The result points into the caller's list, so it is valid only while that list lives unchanged.
const TypeEntry *mediaTypeEntryOf(const QList<TypeEntry> &entries, const QString &type)
{
    for (const TypeEntry &entry : entries)
        if (entry.type == type)
            return &entry;
    return nullptr;
}

} // namespace zt
