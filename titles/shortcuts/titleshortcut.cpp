#include "titles/shortcuts/titleshortcut.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/confinedpath.h"
#include "common/files/folders.h"
#include "common/files/safefilename.h"
#include "common/files/savefile.h"
#include "config/programpaths.h"
#include "platform/shelllink.h"
#include "titles/index/showdocindex.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QStandardPaths>

namespace zt {

namespace {

QString shortcutTr(const char *text)
{
    return QCoreApplication::translate("zt::TitleShortcut", text);
}

QString slashPath(const QString &path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

// The argument of a shortcut: trimmed, without an enclosing pair of quotes,
// "\" read as "/".
QString shortcutArgumentPath(const QString &arguments)
{
    QString a = arguments.trimmed();
    if (a.size() >= 2 && a.startsWith(QLatin1Char('"')) && a.endsWith(QLatin1Char('"')))
        a = a.mid(1, a.size() - 2);
    return slashPath(a);
}

bool targetsStartScript(const ShellLink &link)
{
    QString target;
    if (link.path(target, false) && sameFilePath(target, ztBatPath()))
        return true;
    return link.path(target, true) && sameFilePath(target, ztBatPath());
}

} // namespace

bool sameFilePath(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo fa(slashPath(a));
    const QFileInfo fb(slashPath(b));
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

QString ztBatPath()
{
    return QDir::cleanPath(programFolder() + QStringLiteral("/..")) + QStringLiteral("/zt");
}

QString pickFolderIcon(const QString &folder)
{
    const QStringList names =
        QDir(folder).entryList(QStringList(QStringLiteral("*.ico")), QDir::Files | QDir::Readable, QDir::Unsorted);
    // Only a picture that really lies in the title's folder: a link that leads
    // out of it counts as no icon.
    const auto loads = [&folder](const QString &name) {
        const QString path = confinedRegularFile(folder + QLatin1Char('/') + name, folder);
        return !path.isEmpty() && !QImage(path).isNull();
    };
    QString best;
    for (const QString &name : names) {
        if (name.compare(QLatin1String("index.ico"), Qt::CaseInsensitive) == 0) {
            if (loads(name))
                return name;
            continue;
        }
        if (!best.isEmpty() && !(name < best))
            continue;
        if (loads(name))
            best = name;
    }
    return best;
}

bool ensureTitleIconFile(ShellLink &link, const QString &titleFolder, const QString &currentIcon)
{
    QString iconPath;
    const QString name = pickFolderIcon(titleFolder);
    if (!name.isEmpty()) {
        iconPath = titleFolder + QLatin1Char('/') + name;
    } else {
        QString iconName;
        const QPixmap icon = loadTitleIcon(iconName, QDir(titleFolder));
        if (!icon.isNull()) {
            // Written beside the title without following a link at its name:
            // an "index.ico" that leads elsewhere is refused, never overwritten.
            iconPath = titleFolder + QStringLiteral("/index.ico");
            QByteArray bytes;
            QBuffer buffer(&bytes);
            if (!buffer.open(QIODevice::WriteOnly) || !icon.toImage().save(&buffer, "ICO")
                || !saveFileInsideFolder(titleFolder, iconPath, bytes))
                iconPath.clear();
            else
                grantUsersAccessIfElevated(iconPath);
        }
    }
    if (currentIcon.isEmpty()) {
        link.setIconLocation(iconPath, 0);
        return true;
    }
    if (!iconPath.isEmpty() && !sameFilePath(iconPath, currentIcon)) {
        link.setIconLocation(iconPath, 0);
        return true;
    }
    return false;
}

QString loadableIconOf(const ShellLink &link)
{
    QString icon;
    int index = 0;
    if (!link.iconLocation(icon, index) || icon.isEmpty())
        return QString();
    return QImage(icon).isNull() ? QString() : icon;
}

bool findTitleShortcut(const QString &titlePath, const QString &desktopFolder)
{
    const QFileInfo title(slashPath(titlePath));
    const QString fileName = title.fileName().toLower();
    const QString folderName = title.dir().dirName().toLower();
    if (fileName.isEmpty() || folderName.isEmpty())
        return false;
    const QStringList entries = QDir(desktopFolder).entryList(QStringList(QStringLiteral("*.desktop")),
                                                              QDir::Files | QDir::Hidden, QDir::Unsorted);
    bool found = false;
    for (const QString &entry : entries) {
        const QString file = desktopFolder + QLatin1Char('/') + entry;
        ShellLink link;
        if (!link.load(file) || !targetsStartScript(link))
            continue;
        QString arguments;
        if (!link.arguments(arguments))
            continue;
        const QString argPath = shortcutArgumentPath(arguments);
        const QFileInfo arg(argPath);
        const QDir argFolder = arg.dir();
        if (arg.fileName().toLower() != fileName || argFolder.dirName().toLower() != folderName)
            continue;
        if (QFileInfo(argFolder.absolutePath()).dir().dirName() != QLatin1String("documents"))
            continue;
        const QString icon = loadableIconOf(link);
        if (sameFilePath(argPath, titlePath)) {
            found = true;
            if (icon.isEmpty()) {
                ensureTitleIconFile(link, title.absolutePath(), QString());
                link.save(file);
            }
            continue;
        }
        if (!link.setArguments(QLatin1Char('"') + titlePath + QLatin1Char('"')))
            continue;
        if (icon.isEmpty())
            ensureTitleIconFile(link, title.absolutePath(), QString());
        if (link.save(file))
            found = true;
    }
    return found;
}

void createTitleShortcut(const QString &titlePath, const QString &desktopFolder, QWidget *parent)
{
    if (findTitleShortcut(titlePath, desktopFolder))
        return;
    const QFileInfo title(slashPath(titlePath));
    const QString folderName = title.dir().dirName();
    ShellLink link;
    const QString target = ztBatPath();
    if (!link.setPath(target) || !link.setWorkingDirectory(QFileInfo(target).absolutePath())
        || !link.setArguments(QLatin1Char('"') + titlePath + QLatin1Char('"'))) {
        modalCritical(parent, shortcutTr("Chyba"), shortcutTr("Nepodařilo se zkonstruovat zástupce na titul."));
        return;
    }
    ensureTitleIconFile(link, title.absolutePath(), QString());
    link.setDescription(shortcutTr("ZT titul %1").arg(folderName));
    link.setShowCmd(3);
    link.setName(folderName);
    const QString file = withSafeFileName(desktopFolder + QLatin1Char('/') + folderName + QStringLiteral(".desktop"));
    // A fresh account has no desktop folder yet: it is made, as a desktop
    // environment makes it.
    if (!QDir().mkpath(desktopFolder) || !link.save(file))
        modalCritical(parent, shortcutTr("Chyba"), shortcutTr("Nepodařilo se vytvořit zástupce na titul."));
}

QString userDesktopFolder()
{
    // The user's XDG desktop directory (user-dirs.dirs), ~/Desktop when it
    // names none; it need not exist yet.
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

void offerTitleShortcut(const QString &titlePath, QWidget *parent)
{
    const QString desktop = userDesktopFolder();
    if (desktop.isEmpty())
        return;
    if (findTitleShortcut(titlePath, desktop))
        return;
    if (modalQuestion(parent, shortcutTr("Zástupce"), shortcutTr("Přejete si na ploše vytvořit zástupce na titul?"),
                      QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes)
        createTitleShortcut(titlePath, desktop, parent);
}

} // namespace zt
