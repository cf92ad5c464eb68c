// Writes the program's guide title at build time:
//
//   ztguidegen <folder>
//   ztguidegen --templates <program folder>
//   ztguidegen --school <folder>
//
// The folder (usually <stage>/documents/pub_guide) receives pub_guide.zt, its
// pictures and its title-index icon. With --templates the program folder
// (usually <stage>/zt3) receives the empty page-template document the program
// makes at its first start, so that the staged tree is complete as installed
// and a start from it writes nothing there. With --school the folder receives
// what the demo school of scripts/start.sh serves: "www/" with the guide and
// the sample title below "documents/" (each with the ".files" list a download
// reads: every file of the title with its size and MD5) and the product web
// site's page, and "catalogue.txt", the title list the school's web service
// answers. The run keeps away from the user's own
// settings: home, settings and program folder lie in a throw-away folder.

#include "guidetitle.h"

#include "config/prefs.h"
#include "config/programpaths.h"
#include "config/resourceinit.h"
#include "document/files/templatesdocument.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>

namespace {

void ztguidegenRedirect(const QString &scratch)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString home = scratch + QStringLiteral("/home");
    QDir().mkpath(home + QStringLiteral("/.config"));
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/.config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + QStringLiteral("/.local/share")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home + QStringLiteral("/.cache")));
    const QString settings = scratch + QStringLiteral("/settings");
    QDir().mkpath(settings);
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, settings);
        QSettings::setPath(format, QSettings::SystemScope, settings + QStringLiteral("/system"));
    }
}

bool ztguidegenWrite(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size())
        return true;
    std::fprintf(stderr, "ztguidegen: cannot write %s\n", qPrintable(path));
    return false;
}

// The ".files" list of the title in its folder: the title file with its size,
// then every other file of the folder (its icon "index.png" too, not the list)
// with its size and MD5, in name order.
bool ztguidegenFilesList(const QString &folder, const QString &titleFile)
{
    const QString name = QFileInfo(folder).fileName();
    QByteArray body = (name + QLatin1Char('/') + titleFile).toUtf8() + " 1/"
                      + QByteArray::number(QFileInfo(folder + QLatin1Char('/') + titleFile).size()) + '\n';
    const QString list = QFileInfo(titleFile).completeBaseName() + QStringLiteral(".files");
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = QDir(folder).relativeFilePath(it.next());
        if (relative != titleFile && relative != list)
            files << relative;
    }
    files.sort();
    for (const QString &relative : files) {
        QFile file(folder + QLatin1Char('/') + relative);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray bytes = file.readAll();
        body += relative.toUtf8() + ' ' + QByteArray::number(bytes.size()) + ' '
                + QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex() + '\n';
    }
    return ztguidegenWrite(folder + QLatin1Char('/') + list, body);
}

// One record of the web service's title list: path, name, description (its
// grade and subject in the leading comment), date, flag 1 (offered), the promo
// text, the key words and the counters, "|" between the fields.
QByteArray ztguidegenRecord(const QString &path, const QString &name, const QString &description)
{
    return QStringList{path, name, description, QStringLiteral("20240902"), QStringLiteral("1"), QString(),
                       QString(), name.left(3) + QStringLiteral(",ukazka"), QString(), QString(), QString(),
                       QStringLiteral("0:0:0:0:0"), QString()}
        .join(QLatin1Char('|'))
        .toUtf8();
}

bool ztguidegenSchool(const QString &folder)
{
    const QString documents = folder + QStringLiteral("/www/documents/");
    const QString guide = documents + ztguide::guideFolderName();
    const QString sample = documents + QStringLiteral("ukazka");
    if (!ztguide::writeGuideTitle(guide) || !ztguidegenFilesList(guide, ztguide::guideFileName())
        || !ztguide::writeSampleTitle(sample, QStringLiteral("ukazka.zt"))
        || !ztguidegenFilesList(sample, QStringLiteral("ukazka.zt")))
        return false;
    const QByteArray catalogue =
        ztguidegenRecord(ztguide::guideFolderName() + QStringLiteral("/pub_guide.txt"),
                         QStringLiteral("Průvodce programem Quorvane"),
                         QStringLiteral("<!-- -1:Nápověda -->Jak se s programem pracuje"))
        + '#'
        + ztguidegenRecord(QStringLiteral("ukazka/ukazka.txt"), ztguide::sampleTitleName(),
                           QStringLiteral("<!-- 1:Matematika -->Sčítání jablek a tvary"))
        + '#';
    const QByteArray site = "<!DOCTYPE html>\n<html lang=\"cs\"><head><meta charset=\"utf-8\">"
                            "<title>Quorvane</title></head>\n<body><h1>Quorvane</h1>\n"
                            "<p>Ukázková škola na tomto počítači: webová služba, server titulů a tyto stránky.</p>"
                            "\n</body></html>\n";
    return ztguidegenWrite(folder + QStringLiteral("/catalogue.txt"), catalogue)
           && ztguidegenWrite(folder + QStringLiteral("/www/index.html"), site);
}

} // namespace

int main(int argc, char **argv)
{
    const bool templates = argc == 3 && QByteArray(argv[1]) == "--templates";
    const bool school = argc == 3 && QByteArray(argv[1]) == "--school";
    if (argc != 2 && !templates && !school) {
        std::fprintf(stderr, "usage: ztguidegen <folder> | ztguidegen --templates <program folder> | "
                             "ztguidegen --school <folder>\n");
        return 2;
    }
    const QString folder = QDir::current().absoluteFilePath(QFile::decodeName(argv[argc - 1]));
    QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/ztguidegen-XXXXXX"));
    if (!scratch.isValid()) {
        std::fprintf(stderr, "ztguidegen: no scratch folder\n");
        return 1;
    }
    ztguidegenRedirect(scratch.path());
    const QString programDir = scratch.path() + QStringLiteral("/root/zt3");
    QDir().mkpath(programDir);
    QApplication app(argc, argv);
    zt::ensureResources();
    if (templates) {
        zt::setProgramFolder(folder);
        // The build makes the output's folder before the run: empty, it is not
        // the program's yet.
        QDir().rmdir(folder + QStringLiteral("/templates"));
        zt::ensureTemplatesDocument();
        if (!QFileInfo::exists(zt::templatesDocumentPath())) {
            std::fprintf(stderr, "ztguidegen: no template document in %s\n", qPrintable(folder));
            return 1;
        }
        return 0;
    }
    zt::setProgramFolder(programDir);
    zt::prefs().load();
    // No save may start by itself while the guide is being written.
    zt::prefs().autoSavePeriod = 0;
    if (school)
        return ztguidegenSchool(folder) ? 0 : 1;
    return ztguide::writeGuideTitle(folder) ? 0 : 1;
}
