// The source check of web, game and exercise-link rows and the web_files table
// built from it. A row whose source lies in an exercise folder of the media
// folder is read whole, and every file its page or configuration names is looked
// for; the names found make the row's web_files record.
//
// Documents made on Windows store their paths in another letter case than the
// files may have on disk, so every file is looked up through the case-insensitive
// resolver below the media folder.

#include "document/scrivofile.h"

#include "common/parsing/configfilerefs.h"
#include "common/paths/documentpaths.h"
#include "common/parsing/filereferences.h"
#include "common/dialogs/modaldialogs.h"
#include "common/files/pathcase.h"
#include "common/files/pathtests.h"
#include "document/content/exercisetemplates.h"
#include "document/database/documentschema.h"
#include "document/database/sqlsavepoint.h"
#include "document/content/svgtextsymbols.h"
#include "document/content/webitemtemplatepage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace zt {

namespace {

// The file that a path relative to the media folder names: the exact path, else
// the path found ignoring letter case and separator form. A path that climbs out
// of the media folder (possible only with extra depth) is taken exactly as it
// stands. Empty when nothing is there.
QString scrivofilesourcecheckFind(const QString &mediaDir, const QString &relative)
{
    const QString cleaned = QDir::cleanPath(normalizeSlashPath(relative));
    if (cleaned == QLatin1String("..") || cleaned.startsWith(QLatin1String("../"))) {
        const QString outside = QDir::cleanPath(mediaDir + cleaned);
        return QFileInfo::exists(outside) ? outside : QString();
    }
    return resolveStoredPath(mediaDir, cleaned);
}

// The folder part of a relative path, ending in "/" (empty for a file directly
// in the media folder).
QString scrivofilesourcecheckFolderOf(const QString &relative)
{
    const int slash = relative.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : relative.left(slash + 1);
}

QString scrivofilesourcecheckJoined(const QSet<QString> &names)
{
    QStringList sorted = names.values();
    std::sort(sorted.begin(), sorted.end());
    return sorted.join(QLatin1Char(':'));
}

} // namespace

bool ScrivoFile::checkItemSources(QString &errorText, WebFilesRecord &record, const FileItem &row,
                                  const QString &mediaDir, QSqlDatabase *connection, bool includeUserExercises,
                                  bool omitMissing, int extraDepth)
{
    record = WebFilesRecord();
    if (row.home)
        return true;
    if (sourceKind(row.type, row.src) != -2)
        return true;

    QString source = row.src;
    source.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString lower = source.toLower();
    static const QRegularExpression exerciseFolder(QStringLiteral("\\Aswf/exc[^/]+/[^/]+\\z"));
    static const QRegularExpression userExerciseFolder(QStringLiteral("\\Aswf/user_swf/exc[^/]+/[^/]+\\z"));
    int depth = 0;
    if (exerciseFolder.match(lower).hasMatch()) {
        depth = 2 + extraDepth;
    } else {
        if (!includeUserExercises)
            return true;
        if (!userExerciseFolder.match(lower).hasMatch())
            return true;
        depth = 3 + extraDepth;
    }

    const QString pageLabel =
        pageNumberTextOfPage(row.pgId, connection ? *connection : QSqlDatabase());
    const QString idText = QString::number(row.id);
    const QString found = scrivofilesourcecheckFind(mediaDir, source);
    const QString sourcePath = found.isEmpty() ? mediaDir + source : found;
    const QString shownSource = QDir::toNativeSeparators(sourcePath);
    // The folder of the source as stored, relative to the media folder, and as
    // found on disk.
    const QString relativeFolder = scrivofilesourcecheckFolderOf(source);
    const QString folder = QFileInfo(sourcePath).absolutePath();
    // A message about the row: %1 id, %2 page, %3 type, %4 source and %5 the
    // file it names, put in at once so that a "%" in a path stays as it is.
    auto rowMessage = [&](const QString &text) {
        return text.arg(idText, pageLabel, row.type, shownSource);
    };
    auto fileMessage = [&](const QString &text, const QString &path) {
        return text.arg(idText, pageLabel, row.type, shownSource, path);
    };

    QFile file(sourcePath);
    if (found.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        errorText = found.isEmpty()
            ? rowMessage(tr("Neexistuje zdrojový soubor \"%4\" položky typu %3 mající id %1 a nacházející "
                            "se na straně %2."))
            : rowMessage(tr("Nepodařilo se otevřít zdrojový soubor \"%4\" položky typu %3 mající id %1 a "
                            "nacházející se na straně %2."));
        return false;
    }
    const QByteArray content = file.readAll();
    if (content.size() != file.size()) {
        errorText = rowMessage(tr("Nepodařilo se načíst obsah zdrojového souboru \"%4\" položky typu %3 mající "
                                  "id %1 a nacházející se na straně %2."));
        return false;
    }
    file.close();

    bool result = true;
    QSet<QString> files;
    QSet<QString> xmlFiles;
    QString templateName;
    auto collect = [&](const QString &configPath) {
        QStringList refs;
        if (!collectConfigFileRefs(refs, folder, configPath, omitMissing, depth))
            return false;
        for (const QString &ref : qAsConst(refs))
            files.insert(ref);
        return true;
    };

    const QString sourceName = source.mid(source.lastIndexOf(QLatin1Char('/')) + 1);
    if (row.type == QLatin1String("game")) {
        // The source is the game's configuration file; it was read above.
        if (!collect(sourcePath)) {
            errorText = tr("Konfigurační soubor \"%3\" pro hru mající id %1 a nacházející se na straně %2 "
                           "není platný.")
                            .arg(idText, pageLabel, shownSource);
            result = false;
        }
        xmlFiles.insert(sourceName);
        static const QRegularExpression gameConfig(QStringLiteral("\\Agame[0-9]+_config.xml\\z"));
        if (gameConfig.match(sourceName.toLower()).hasMatch())
            templateName = sourceName.left(sourceName.indexOf(QLatin1Char('_')));
    } else if (row.type == QLatin1String("web") || row.type == QLatin1String("link")) {
        const QString page = webItemTemplatePage(sourcePath, 0);
        if (!page.isEmpty()) {
            const QList<ExerciseTemplate> &templates = exerciseTemplates();
            for (int i = templates.size() - 1; i >= 0; --i) {
                const ExerciseTemplate &entry = templates.at(i);
                if (entry.name != page)
                    continue;
                QString configName = QString::fromLatin1(entry.configFile);
                QString configPath = scrivofilesourcecheckFind(mediaDir, relativeFolder + configName);
                if (configPath.isEmpty() && entry.fallbackConfigFile) {
                    const QString fallback = QString::fromLatin1(entry.fallbackConfigFile);
                    const QString fallbackPath = scrivofilesourcecheckFind(mediaDir, relativeFolder + fallback);
                    if (!fallbackPath.isEmpty()) {
                        configName = fallback;
                        configPath = fallbackPath;
                    }
                }
                const QString shownConfig = QDir::toNativeSeparators(
                    configPath.isEmpty() ? folder + QLatin1Char('/') + configName : configPath);
                if (!configPath.isEmpty()) {
                    if (!collect(configPath)) {
                        errorText = tr("Konfigurační soubor \"%4\" pro cvičení typu \"%3\" mající id %1 a "
                                       "nacházející se na straně %2 není platný.")
                                        .arg(idText, pageLabel, entry.displayName, shownConfig);
                        result = false;
                    }
                } else {
                    errorText = tr("Neexistuje konfigurační soubor \"%4\" pro cvičení typu \"%3\" mající id %1 "
                                   "a nacházející se na straně %2.")
                                    .arg(idText, pageLabel, entry.displayName, shownConfig);
                    result = false;
                }
                templateName = page;
                if (!configPath.isEmpty() || !omitMissing)
                    xmlFiles.insert(configName);
                break;
            }
        } else if (row.type == QLatin1String("web")) {
            // Pages drawn as SVG glyph text keep their drawing beside them.
            const SvgTextBuilder &build = svgTextBuilder();
            const QString svgTextName = QStringLiteral("SVGTEXT");
            if (!readSvgTextSymbols(sourcePath).isEmpty()) {
                files.insert(svgTextName);
                if (build) {
                    QString buildError;
                    QByteArray drawing;
                    const int code = build(buildError, drawing, content, QString());
                    if (code != 0) {
                        errorText = tr("Byl nalezen soubor SVGTEXT, přitom jej ale z příslušného souboru "
                                       "\"%1\" vyrobit nelze: ")
                                        .arg(shownSource)
                            + (code == -1 ? tr("Nepodařilo se zjistit rozměry symbolu \"%1\".").arg(buildError)
                                          : tr("Chyba %1.").arg(buildError));
                        result = false;
                    }
                }
            } else if (build) {
                const QString svgTextPath = folder + QLatin1Char('/') + svgTextName;
                QString buildError;
                QByteArray drawing;
                const int code = build(buildError, drawing, content, svgTextPath);
                if (code == 0) {
                    files.insert(svgTextName);
                } else if (code == -2) {
                    errorText = tr("Nepodařilo se zapsat soubor \"%1\".").arg(QDir::toNativeSeparators(svgTextPath));
                    result = false;
                }
            }
        }
    }

    // The reference comments of the source: media files may climb to the media
    // folder, configuration files not at all.
    QList<FileReference> fileRefs;
    QStringList xmlRefs;
    findRefFileComments(fileRefs, xmlRefs, content, depth, 0);
    for (const FileReference &ref : qAsConst(fileRefs)) {
        const QString &name = ref.path;
        if (files.contains(name))
            continue;
        if (!scrivofilesourcecheckFind(mediaDir, relativeFolder + name).isEmpty()) {
            files.insert(name);
            continue;
        }
        if (result) {
            errorText = fileMessage(tr("Neexistuje soubor \"%5\", který je uveden ve zdrojovém souboru \"%4\" "
                                       "položky typu %3 mající id %1 a nacházející se na straně %2."),
                                    QDir::toNativeSeparators(folder + QLatin1Char('/') + name));
        }
        result = false;
        if (!omitMissing)
            files.insert(name);
    }
    for (const QString &name : qAsConst(xmlRefs)) {
        if (xmlFiles.contains(name))
            continue;
        const QString configPath = scrivofilesourcecheckFind(mediaDir, relativeFolder + name);
        const QString shownConfig =
            QDir::toNativeSeparators(configPath.isEmpty() ? folder + QLatin1Char('/') + name : configPath);
        if (!configPath.isEmpty()) {
            if (!collect(configPath) && result) {
                errorText = fileMessage(tr("Konfigurační soubor \"%5\", který je uveden ve zdrojovém souboru "
                                           "\"%4\" položky typu %3 mající id %1 a nacházející se na straně %2, "
                                           "není platný."),
                                        shownConfig);
                result = false;
            }
            xmlFiles.insert(name);
            continue;
        }
        if (result) {
            errorText = fileMessage(tr("Neexistuje konfigurační soubor \"%5\", který je uveden ve zdrojovém "
                                       "souboru \"%4\" položky typu %3 mající id %1 a nacházející se na "
                                       "straně %2."),
                                    shownConfig);
        }
        result = false;
        if (!omitMissing)
            xmlFiles.insert(name);
    }

    if (!files.isEmpty() || !xmlFiles.isEmpty()) {
        record.id = row.id;
        record.tmpl = templateName;
        record.files = scrivofilesourcecheckJoined(files);
        record.xml = scrivofilesourcecheckJoined(xmlFiles);
    }
    return result;
}

bool ScrivoFile::buildWebFilesTable()
{
    // The open work goes in with a normal save first; the table is then written
    // as one unit, so that a failure leaves the document as it was saved.
    if (!commit())
        return false;
    const QString title = tr("Chyba");
    SqlSavepoint savepoint(database, "web_files_build");
    QSqlQuery q(database);
    const bool created = savepoint.isOpen() && recreateWebFilesTable(database);
    if (!created) {
        modalCritical(dialogParentWindow(), title, tr("Nepodařilo se založit tabulku web_files."),
                      QMessageBox::Ok);
        return false;
    }

    const QString mediaDir = currentDocumentDir() + QLatin1Char('/');
    const QList<FileItem> rows = findItems(-1, -1, QString(), QString(), QString());
    for (const FileItem &row : rows) {
        QString errorText;
        WebFilesRecord record;
        if (!checkItemSources(errorText, record, row, mediaDir, nullptr, false, true, 0)) {
            modalCritical(dialogParentWindow(), title, errorText, QMessageBox::Ok);
            return false;
        }
        if (record.id == 0)
            continue;
        q.prepare(QStringLiteral("INSERT INTO web_files(id, files, tmpl, xml) VALUES (:id, :files, :tmpl, :xml);"));
        q.bindValue(QStringLiteral(":id"), record.id);
        q.bindValue(QStringLiteral(":files"), textParam(record.files));
        q.bindValue(QStringLiteral(":tmpl"), textParam(record.tmpl));
        q.bindValue(QStringLiteral(":xml"), textParam(record.xml));
        if (!q.exec()) {
            modalCritical(dialogParentWindow(), title,
                          tr("Pro položku mající id %1 a nacházející se na straně %2 se nepodařilo zapsat údaje "
                             "do tabulky web_files.")
                              .arg(QString::number(row.id), pageNumberText(pageOrd(row.pgId))),
                          QMessageBox::Ok);
            return false;
        }
    }
    if (!savepoint.release())
        return false;
    return commit();
}

} // namespace zt
