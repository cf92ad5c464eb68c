#include "games/config/gameconfigdialog.h"

#include "common/dialogs/modaldialogs.h"
#include "templates/frame/gameconfigxml.h"

#include <QApplication>
#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>

namespace zt {

QString gameConfigLoadMessage()
{
    return GameConfigDialog::tr("Konfiguraci se nepodařilo načí\u00adst.");
}

GameConfigDialog::GameConfigDialog(int game, const QDir &gameFolder, QWidget *parent)
    : QDialog(parent), m_game(game),
      m_help(QStringLiteral("pages/insgame%1cfg.html").arg(game)),
      m_path(gameFolder.filePath(QStringLiteral("game%1_config.xml").arg(game)))
{
}

bool GameConfigDialog::loadConfig()
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text) || file.size() > maxConfigSize) {
        modalInformation(nullptr, tr("Chyba"), gameConfigLoadMessage());
        return false;
    }
    QXmlStreamReader reader(&file);
    const int skipped = skipMessagesShown();
    readConfigElement(reader, QString());
    if (reader.hasError() && skipMessagesShown() == skipped) {
        modalInformation(nullptr, tr("Chyba"),
                         tr("Konfigurace byla načtena jen zčásti: chyba na řádku %1, sloupci %2.")
                             .arg(reader.lineNumber())
                             .arg(reader.columnNumber()));
        return false;
    }
    return skipMessagesShown() == skipped;
}

bool GameConfigDialog::saveConfig()
{
    QSaveFile file(m_path);
    bool written = false;
    if (file.open(QIODevice::WriteOnly)) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const QByteArray bytes = configXml().toUtf8();
        written = file.write(bytes) == bytes.size() && file.commit();
        QApplication::restoreOverrideCursor();
    }
    if (!written) {
        modalCritical(this, tr("Zápis konf. souboru"),
                      tr("Nelze zapsat soubor %1:\n%2.").arg(QDir::toNativeSeparators(m_path), file.errorString()));
        return false;
    }
    return true;
}

void GameConfigDialog::storeAndAccept()
{
    if (saveConfig())
        accept();
}

bool GameConfigDialog::event(QEvent *event)
{
    m_help.handleEvent(event);
    return QDialog::event(event);
}

} // namespace zt
