/*
 * Opens a file the user names and words the reason when that fails. openUserFileOrWarn goes
 * through openUserFile, then reads the state of the result to decide whether a warning is due and
 * which sentence userFileRefusal puts in it.
 */
#include "common/files/userfiles.h"

#include "common/dialogs/modaldialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace zt {

namespace {

QString userfilesTr(const char *text)
{
    return QCoreApplication::translate("QObject", text);
}

} // namespace

QString userFileRefusal(const OpenedUserFile &file)
{
    const QString shown = QDir::toNativeSeparators(file.path());
    // The switch has no default; NoFile leaves it for the sentence at the end, which also gives
    // any other value a text.
    switch (file.state()) {
    case OpenedUserFile::Opened:
        return QString();
    case OpenedUserFile::Link:
        return userfilesTr("\"%1\" je odkaz na jiný soubor. Vložit lze jen soubor sám, ne odkaz na něj.").arg(shown);
    case OpenedUserFile::NotRegular:
        return userfilesTr("\"%1\" není obyčejný soubor (je to roura, zařízení nebo složka).").arg(shown);
    case OpenedUserFile::Unreadable:
        return userfilesTr("Nelze otevřít soubor \"%1\".").arg(shown);
    case OpenedUserFile::NoFile:
        break;
    }
    return userfilesTr("Soubor \"%1\" neexistuje.").arg(shown);
}

QString userFileRefusalTitle()
{
    return userfilesTr("Soubor nelze vložit");
}

OpenedUserFile openUserFile(const QString &path)
{
    // A leading colon marks a Qt resource path, which has no entry in the file system and is
    // therefore read through QFile.
    if (!path.startsWith(QLatin1Char(':')))
        return OpenedUserFile::open(path);
    QFile resource(path);
    if (!resource.open(QIODevice::ReadOnly))
        return OpenedUserFile();
    return OpenedUserFile::fromBytes(resource.readAll(), path);
}

OpenedUserFile openUserFileOrWarn(const QString &path)
{
    OpenedUserFile file = openUserFile(path);
    // The names are the file system's: shown as they are, never as markup. A
    // name that names nothing is left to the caller, as before.
    if (!file.isOpen() && file.state() != OpenedUserFile::NoFile)
        modalServerText(dialogParentWindow(), userFileRefusalTitle(), userFileRefusal(file), QMessageBox::Warning);
    // Returned even after a warning, so the caller still has to check isOpen before using it.
    return file;
}

} // namespace zt
