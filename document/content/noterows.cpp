/*
 * Turns stored web service notes into item rows for a page. noteOwnerKey gives the key the notes
 * are looked up by, and noteRowsOfPage filters and converts them, letting applyNoteStyleSize
 * replace the default size.
 */
#include "document/content/noterows.h"

#include "document/records/documentrecords.h"
#include "document/content/servernotes.h"

#include <QLocale>
#include <cmath>

namespace zt {

int noteOwnerKey(const UserRecord &user)
{
    // The anonymous login is matched in any letter case and gets 0 whatever id its record holds.
    if (user.login.isEmpty() || user.login.toLower() == QLatin1String("anonymous"))
        return 0;
    return user.id;
}

// Changes a size only for a usable value, so the caller sets the defaults first: "width: 250.6px;
// height: 0" turns 32 x 32 into 251 x 32. If a property is repeated, the last usable value wins.
void applyNoteStyleSize(const QString &style, int &width, int &height)
{
    const QStringList parts = style.split(QLatin1Char(';'));
    for (const QString &part : parts) {
        const QString declaration = part.trimmed().toLower();
        if (declaration.isEmpty())
            continue;
        int *target = nullptr;
        QString value;
        if (declaration.startsWith(QLatin1String("width:"))) {
            target = &width;
            value = declaration.mid(6);
        } else if (declaration.startsWith(QLatin1String("height:"))) {
            target = &height;
            value = declaration.mid(7);
        } else {
            continue;
        }
        value = value.trimmed();
        if (value.endsWith(QLatin1String("px")))
            value.chop(2);
        bool ok = false;
        // The C locale keeps the dot as decimal sign on every system. Other units, as in "50%" or
        // "2em", fail to parse and are skipped.
        const double number = QLocale::c().toDouble(value.trimmed(), &ok);
        if (!ok || !std::isfinite(number))
            continue;
        const double rounded = std::round(number);
        // The range is tested before the cast, because converting a double outside the int range
        // is undefined.
        if (rounded >= 1 && rounded <= 2147483647.0)
            *target = int(rounded);
    }
}

QList<FileItem> noteRowsOfPage(const RecordTables &notes, int userKey, int pageId, bool allOwners,
                               const QStringList &shownAuthors)
{
    QList<FileItem> rows;
    const QList<ServerNote *> list = notes.notesForPage(userKey, pageId);
    for (const ServerNote *note : list) {
        // Row ids are negated note ids: a note with id -5 would become row 5 and break the rule
        // that note rows have no positive id.
        if (note->id < 0 || (!allOwners && !shownAuthors.contains(note->authorLogin)))
            continue;
        FileItem row;
        row.type = note->kind;
        row.width = 32;
        row.height = 32;
        if (note->kind == QLatin1String("text")) {
            row.type = QStringLiteral("note");
            row.prevImg = QStringLiteral("N");
            row.penColor = note->style;
        } else if (note->kind == QLatin1String("note") || note->kind == QLatin1String("link")) {
            row.prevImg = note->preview;
            applyNoteStyleSize(note->style, row.width, row.height);
        } else {
            continue;
        }
        row.id = -note->id;
        row.pgId = pageId;
        row.left = note->left;
        row.top = note->top;
        row.src = note->source;
        row.name = note->name;
        row.layer = 60;
        row.visible = true;
        row.locked = true;
        rows.append(row);
    }
    return rows;
}

} // namespace zt
