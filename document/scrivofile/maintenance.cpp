// Small statements and rules of the document store that several callers share:
// clean-ups, the preference row insert, the audited tables, exercise sources,
// the body rule of the style sheet and page order reads.
// None of them checks an owner or marks the document changed.

#include "document/scrivofile.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariant>

namespace zt {

namespace {

// The declarations every document's body rule holds, in this order.
const char *const scrivofilemaintenanceBodyDeclarations[] = {"cursor:default", "-webkit-user-select:none",
                                                             "tab-size:1"};

// Makes sure content (the inside of a body rule) holds the declaration; whether
// it changed.
bool scrivofilemaintenanceEnsureDeclaration(QString &content, const QString &declaration)
{
    const int colon = declaration.indexOf(QLatin1Char(':'));
    const QString name = (colon < 0 ? declaration : declaration.left(colon)).trimmed();
    const QString value = colon < 0 ? QString() : declaration.mid(colon + 1);
    int start = 0;
    while (start <= content.size()) {
        int end = content.indexOf(QLatin1Char(';'), start);
        if (end < 0)
            end = content.size();
        const QString part = content.mid(start, end - start);
        const int partColon = part.indexOf(QLatin1Char(':'));
        if (partColon >= 0) {
            if (part.left(partColon).trimmed() == name) {
                const QString after = part.mid(partColon + 1);
                const QString oldValue = after.trimmed();
                if (oldValue == value.trimmed())
                    return false;
                // The old value runs from the colon to the end of its trimmed text;
                // blanks after it stay.
                int valueEnd = after.size();
                while (valueEnd > 0 && after.at(valueEnd - 1).isSpace())
                    --valueEnd;
                content.replace(start + partColon + 1, valueEnd, value);
                return true;
            }
        } else if (part.trimmed() == name) {
            const int nameEnd = start + part.indexOf(name) + name.size();
            content.insert(nameEnd, QLatin1Char(':') + value);
            return true;
        }
        start = end + 1;
    }
    content.prepend(QLatin1Char('\n') + declaration + QLatin1Char(';'));
    return true;
}

} // namespace

void ScrivoFile::deletePageScreenItems()
{
    QSqlQuery q(database);
    execDocumentWrite(q, QStringLiteral("delete from items where created_by = 'page_screens';"));
}

void ScrivoFile::clearDanglingImageMapRefs(QSqlDatabase *connection)
{
    QSqlQuery q(defaultConnectionOr(connection));
    execDocumentWrite(q, QStringLiteral("UPDATE items SET im_id = NULL WHERE LENGTH(im_id) > 0 AND CASE WHEN "
                          "INSTR(im_id,'#') > 1 THEN SUBSTR(im_id, 1, INSTR(im_id,'#') - 1) ELSE "
                          "im_id END NOT IN (SELECT id FROM image_maps)"));
}

bool ScrivoFile::insertPreference(const QString &key, const QString &value, const QString &owner,
                                  QSqlDatabase *connection)
{
    QSqlQuery q(defaultConnectionOr(connection));
    q.prepare(QStringLiteral("insert into preferences(key, val, created_by) values(:key,:val,:owner);"));
    q.bindValue(QStringLiteral(":key"), textParam(key));
    q.bindValue(QStringLiteral(":val"), textParam(value));
    q.bindValue(QStringLiteral(":owner"), textParam(owner));
    return execDocumentWrite(q);
}

const QStringList &ScrivoFile::auditedTables()
{
    static const QStringList tables = {
        QStringLiteral("items"),        QStringLiteral("item_groups"), QStringLiteral("documents"),
        QStringLiteral("pages"),        QStringLiteral("photo_albums"), QStringLiteral("image_maps"),
        QStringLiteral("questions"),    QStringLiteral("answers")};
    return tables;
}

bool ScrivoFile::isUserExerciseSource(const QString &path)
{
    static const QRegularExpression exerciseFile(
        QStringLiteral("^swf[/\\\\]+(?:|user_swf[/\\\\]+)exc[^/\\\\]{4,}[/\\\\]+[^/\\\\]"),
        QRegularExpression::CaseInsensitiveOption);
    return exerciseFile.match(path).hasMatch();
}

bool ScrivoFile::ensureBodyStyle(QString &styles)
{
    static const QRegularExpression bodyRule(QStringLiteral("[\n\r]body\\s*[{]([^}]*)[}]"));
    const QRegularExpressionMatch match = bodyRule.match(QLatin1Char('\n') + styles);
    if (!match.hasMatch()) {
        QString rule = QStringLiteral("body {\n");
        for (const char *declaration : scrivofilemaintenanceBodyDeclarations)
            rule += QLatin1String(declaration) + QLatin1String(";\n");
        styles.prepend(rule + QLatin1String("}\n"));
        return true;
    }
    // Positions in the searched text are one ahead of the style sheet's.
    const int contentStart = match.capturedStart(1) - 1;
    const int contentLength = match.capturedLength(1);
    QString content = match.captured(1);
    bool changed = false;
    const int count = int(sizeof scrivofilemaintenanceBodyDeclarations / sizeof *scrivofilemaintenanceBodyDeclarations);
    for (int i = count - 1; i >= 0; --i)
        changed |= scrivofilemaintenanceEnsureDeclaration(
            content, QLatin1String(scrivofilemaintenanceBodyDeclarations[i]));
    if (changed)
        styles.replace(contentStart, contentLength, content);
    return changed;
}

int ScrivoFile::maxPageOrd(QSqlDatabase *connection, int documentId)
{
    QSqlQuery q(defaultConnectionOr(connection));
    q.prepare(QStringLiteral("select max(ord) from pages where doc_id = :docId;"));
    q.bindValue(QStringLiteral(":docId"), documentId);
    if (!q.exec() || !q.next())
        return 0;
    return q.value(0).toInt();
}

int ScrivoFile::pageIdAtOrd(int ord, QSqlDatabase *connection)
{
    QSqlQuery q(defaultConnectionOr(connection));
    q.prepare(QStringLiteral("select id from pages\nwhere ord = :ord;"));
    q.bindValue(QStringLiteral(":ord"), ord);
    if (!q.exec() || !q.next())
        return -1;
    return q.value(0).toInt();
}

QString ScrivoFile::nextSubPageName(int masterId, QSqlDatabase *connection, int documentId)
{
    QSqlQuery q(defaultConnectionOr(connection));
    q.prepare(QStringLiteral("select max(sub) from pages\n"
                             "where doc_id = :docId\n"
                             "and master_id = :masterId\n"
                             "and sub is not null and sub <> '';\n"));
    q.bindValue(QStringLiteral(":docId"), documentId);
    q.bindValue(QStringLiteral(":masterId"), masterId);
    if (!q.exec() || !q.next())
        return QStringLiteral("a");
    const QString highest = q.value(0).toString();
    if (highest.isEmpty())
        return QStringLiteral("a");
    // Only the first letter of the highest name counts.
    const int code = highest.at(0).unicode();
    return QString(QChar(ushort(code >= 256 ? 1 : (code + 1) % 256)));
}

} // namespace zt
