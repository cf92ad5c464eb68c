#include "common/files/inifileeditor.h"

#include "common/files/savefile.h"

#include "config/programpaths.h"
#include "common/dialogs/modaldialogs.h"

#include <QRegExp>

namespace zt {

IniFileEditor::IniFileEditor() = default;

IniFileEditor::~IniFileEditor() = default;

qint8 IniFileEditor::setValue(const QString &comment, const QString &key, bool silent)
{
    setFileName(iniFilePath());
    if (!exists()) {
        modalCritical(dialogParentWindow(), tr("Otevření souboru zt.ini"),
                      tr("Soubor %1 neexistuje.").arg(iniFilePath()));
        return 1;
    }
    if (!open(QIODevice::ReadWrite)) {
        if (silent)
            return -1;
        modalCritical(dialogParentWindow(), tr("Otevření souboru zt.ini"),
                      tr("Soubor %1 se nepodařilo otevřít. Chyba:\n").arg(iniFilePath()) + errorString());
        return 1;
    }

    QByteArray bytes = readAll();
    int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    // Lines are handled with line feeds only, whatever the file ends them with.
    bytes.replace("\r\n", "\n");
    text = QString::fromUtf8(bytes);

    // The key's line: after a line break, up to the next line break. A key on
    // the first line or on a last line without a line break is not found; it
    // is then added once more at the end, and readers take the later line.
    QRegExp rx(QStringLiteral("[\\n\\r]") + QRegExp::escape(key) + QStringLiteral("=([^\\n\\r]*)[\\n\\r]"),
               Qt::CaseSensitive, QRegExp::RegExp);
    int found = rx.indexIn(text, 0);
    if (found >= 0) {
        // Skip the line break before the key, the key and "=".
        valuePos = found + key.length() + 2;
        valueLength = rx.matchedLength() - (key.length() + 2) - 1;
    } else {
        if (!comment.isEmpty())
            text += QStringLiteral("\n; ") + comment;
        text += QLatin1Char('\n') + key + QStringLiteral("=\n");
        valuePos = text.length() - 1;
        valueLength = 0;
    }

    if (!seek(0)) {
        QString error = errorString();
        close();
        if (silent)
            return -1;
        modalCritical(dialogParentWindow(), tr("Soubor zt.ini"),
                      tr("Soubor %1 se nepodařilo připravit pro zápis. Chyba:\n").arg(iniFilePath()) + error);
        return 1;
    }
    return 0;
}

bool IniFileEditor::writeValue(const QString &value, bool silent)
{
    if (!isOpen()) {
        // setValue failed or was not called: there is no loaded text to write,
        // and writing one would empty the file.
        if (!silent)
            modalCritical(dialogParentWindow(), tr("Zápis do souboru zt.ini"),
                          tr("Chyba při zápisu do souboru zt.ini:\n%1").arg(errorString()));
        return false;
    }
    if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r'))) {
        // A line break would end the line early and turn the rest into a line of its own.
        close();
        if (!silent)
            modalCritical(dialogParentWindow(), tr("Zápis do souboru zt.ini"),
                          tr("Hodnota pro soubor zt.ini nesmí obsahovat konec řádku."));
        return false;
    }

    QString v = value;
    v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(valuePos, valueLength, v);
    valueLength = v.length();
    QByteArray bytes = text.toUtf8();
    bytes.replace("\n", "\r\n");

    QString error;
    const bool ok = saveFileWhole(fileName(), bytes, &error);
    close();
    if (!ok && !silent)
        modalCritical(dialogParentWindow(), tr("Zápis do souboru zt.ini"),
                      tr("Chyba při zápisu do souboru zt.ini:\n%1").arg(error));
    return ok;
}

} // namespace zt
