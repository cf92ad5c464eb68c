#include "common/accounts/adminentryremover.h"

#include "common/files/savefile.h"

#include "config/iniconfig.h"
#include "config/programpaths.h"
#include "common/tables/constanttables.h"
#include "common/dialogs/modaldialogs.h"
#include "platform/elevation.h"

#include <QDir>

#include <memory>

namespace zt {

namespace {

// Lower case of the ASCII letters only, so that byte positions and the bytes of
// UTF-8 sequences stay as they are.
QByteArray adminentryremoverAsciiLower(const QByteArray &bytes)
{
    QByteArray out = bytes;
    for (char &c : out) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return out;
}

bool adminentryremoverIsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool adminentryremoverIsLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

int adminentryremoverLineEnd(const QByteArray &bytes, int from)
{
    int i = from;
    while (i < bytes.size() && !adminentryremoverIsLineBreak(bytes.at(i)))
        ++i;
    return i;
}

// Position just after "word", blanks, "=" and blanks for an occurrence of word
// at the start of a line (not on the first line of the file), else -1.
int adminentryremoverValueStart(const QByteArray &lower, int at, const QByteArray &word)
{
    if (at <= 0 || !adminentryremoverIsLineBreak(lower.at(at - 1)))
        return -1;
    int i = at + word.size();
    while (i < lower.size() && adminentryremoverIsBlank(lower.at(i)))
        ++i;
    if (i >= lower.size() || lower.at(i) != '=')
        return -1;
    ++i;
    while (i < lower.size() && adminentryremoverIsBlank(lower.at(i)))
        ++i;
    return i;
}

} // namespace

AdminEntryRemover::AdminEntryRemover(const QString &path, const QString &login)
    : QFile(path)
{
    if (!open(QIODevice::ReadWrite))
        return;
    qint64 fileSize = size();
    if (fileSize > maxFileSize) {
        close();
        return;
    }
    QByteArray content = read(fileSize);
    if (content.size() < fileSize) {
        close();
        return;
    }

    // The entry's value must begin with "<login>:", letter case ignored.
    const QString prefix = login + QLatin1Char(':');
    const QByteArray adminWord("admin");
    QByteArray lower = adminentryremoverAsciiLower(content);
    bool matched = false;
    for (int at = lower.indexOf(adminWord); at >= 0; at = lower.indexOf(adminWord, at + 1)) {
        int value = adminentryremoverValueStart(lower, at, adminWord);
        if (value < 0)
            continue;
        int end = adminentryremoverLineEnd(content, value);
        QString rest = QString::fromUtf8(content.constData() + value, end - value);
        if (!rest.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        content.remove(at, end - at);
        cutPos = at;
        matched = true;
        break;
    }
    if (!matched) {
        close();
        return;
    }

    const QByteArray loginWord("admin_login");
    lower = adminentryremoverAsciiLower(content);
    for (int at = lower.indexOf(loginWord); at >= 0; at = lower.indexOf(loginWord, at + 1)) {
        if (adminentryremoverValueStart(lower, at, loginWord) < 0)
            continue;
        int end = adminentryremoverLineEnd(content, at);
        content.remove(at, end - at);
        withLoginName = true;
        if (at < cutPos)
            cutPos = at;
        break;
    }
    text = content;
}

AdminEntryRemover::~AdminEntryRemover() = default;

bool AdminEntryRemover::removeEntries(QWidget *parent)
{
    if (!isOpen())
        return false;
    // The whole new content goes through a temporary file that replaces the old
    // one, so a failed write leaves the file as it was. The bytes before cutPos
    // are the file's own.
    const QString shown = QDir::toNativeSeparators(fileName());
    const bool ok = saveFileWhole(fileName(), text);
    close();
    if (!ok) {
        modalCritical(parent, tr("Chyba"), tr("Při zápisu do souboru %1 došlo k chybě.").arg(shown));
        return false;
    }
    return true;
}

QString runAsAdministratorHelpUrl()
{
    return adminHelpAddress();
}

void reportNotAdministrator(QWidget *parent, const QString &login, const QString &displayName)
{
    QString text = QObject::tr("Uživatel %1 není administrátor.")
                       .arg(displayName.isEmpty() ? login : displayName);
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    std::unique_ptr<AdminEntryRemover> remover;
    QString adminLogin;

    QString entry = iniValue(QStringLiteral("admin")).trimmed();
    int colon = entry.indexOf(QLatin1Char(':'));
    if (colon >= 1) {
        adminLogin = entry.left(colon);
        if (adminLogin.compare(login, Qt::CaseInsensitive) == 0) {
            text = QObject::tr("V konfiguračním souboru zt.ini uvedený admin není administrátor.<br><br>");
            if (isProcessElevated()) {
                remover = std::make_unique<AdminEntryRemover>(iniFilePath(), adminLogin);
                if (remover->isOpen()) {
                    if (remover->removesLoginName())
                        text += QObject::tr("Z konfiguračního souboru zt.ini budou odstraněny záznamy "
                                            "admin=%1:... a admin_login=...")
                                    .arg(adminLogin);
                    else
                        text += QObject::tr("Z konfiguračního souboru zt.ini bude odstraněn záznam admin=%1:...")
                                    .arg(adminLogin);
                    buttons = QMessageBox::Ok | QMessageBox::Cancel;
                } else {
                    remover.reset();
                    text += QObject::tr("Odstraňte z konfiguračního souboru zt.ini záznam admin=%1:... "
                                        "a spusťte aplikaci znovu.")
                                .arg(adminLogin);
                }
            } else {
                text += QObject::tr("<a href=\"%1\">Spusťte aplikaci jako správce</a> a akci zopakujte.")
                            .arg(runAsAdministratorHelpUrl());
            }
        }
    }

    QMessageBox::StandardButton answer = modalCritical(parent, QObject::tr("Neplatný admin"), text, buttons);
    if (answer == QMessageBox::Ok && remover && remover->isOpen()) {
        bool withLoginName = remover->removesLoginName();
        if (remover->removeEntries(parent)) {
            QString done = withLoginName
                ? QObject::tr("Záznamy admin=%1:... a admin_login=... byly z konfiguračního souboru zt.ini "
                              "odstraněny.\n\nSpusťte, prosím, aplikaci znovu.")
                : QObject::tr("Záznam admin=%1:... byl z konfiguračního souboru zt.ini odstraněn.\n\n"
                              "Spusťte, prosím, aplikaci znovu.");
            modalInformation(parent, QObject::tr("Konfigurační soubor změněn"), done.arg(adminLogin));
        }
    }
}

} // namespace zt
