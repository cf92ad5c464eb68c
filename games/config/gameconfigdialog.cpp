/*
 * Moves a game's configuration between its XML file and the dialog, while the subclass does the
 * translation in readConfigElement and configXml. loadConfig leaves in m_readInPart whether a file
 * on disk was not taken in whole, and storeAndAccept looks at that flag before it lets saveConfig
 * replace the file. saveConfig also carries the stored geometry element over into the new text.
 */
#include "games/config/gameconfigdialog.h"

#include "common/dialogs/modaldialogs.h"
#include "templates/frame/gameconfigxml.h"

#include <QApplication>
#include <QFile>
#include <QSaveFile>
#include <QTabWidget>
#include <QToolButton>
#include <QXmlStreamReader>

namespace zt {

namespace {

// The geometry element under the root of a configuration ("Změnit na symbol"
// keeps the game's place on the page there) written as one element of its
// numeric attributes; empty when there is none.
QString gameconfigdialogGeometry(QXmlStreamReader &reader)
{
    // The root raises depth to 1, so its direct children are met at 2 and a geometry nested deeper
    // is passed over. An element without content still gives both a start and an end token, which
    // keeps the count even.
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
        } else if (token == QXmlStreamReader::StartElement && ++depth == 2
                   && reader.name() == QLatin1String("geometry")) {
            QString element = QStringLiteral("<geometry");
            for (const char *name : {"width", "height", "left", "top"}) {
                bool number = false;
                const int value = reader.attributes().value(QLatin1String(name)).toInt(&number);
                // An attribute that is missing or no whole number is left out: with width 300 and
                // left "x" only the width is written.
                if (number)
                    element += QStringLiteral(" %1=\"%2\"").arg(QLatin1String(name)).arg(value);
            }
            return element + QStringLiteral("/>");
        }
    }
    return QString();
}

} // namespace

QString gameConfigLoadMessage()
{
    return GameConfigDialog::tr("Konfiguraci se nepodařilo načí\u00adst.");
}

// The click handler keeps its own copy of add and has tabs as its context, so it ends with the tab
// widget; what add captures must live as long as tabs does.
QToolButton *addNewTabButton(QTabWidget *tabs, const QString &toolTip, const std::function<void()> &add,
                             Qt::Corner corner)
{
    auto *button = new QToolButton(tabs);
    button->setObjectName(QStringLiteral("btnTabAdd"));
    button->setText(QStringLiteral("+"));
    button->setToolTip(toolTip);
    button->setAutoRaise(true);
    button->setCursor(Qt::ArrowCursor);
    button->setMinimumSize(26, 26);
    // The new tab waits behind the one shown, and the keys stay where they were.
    QObject::connect(button, &QToolButton::clicked, tabs, [add]() { add(); });
    tabs->setCornerWidget(button, corner);
    return button;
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
    // A missing file leaves m_readInPart false, so OK can create it without a question.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text) || file.size() > maxConfigSize) {
        // A file that is there but not read would be lost to OK.
        m_readInPart = file.exists();
        modalInformation(nullptr, tr("Chyba"), gameConfigLoadMessage());
        return false;
    }
    QXmlStreamReader reader(&file);
    // The count is compared before and after the reading: if it moved, the user has already been
    // told and the message below stays away, but the file still counts as read in part.
    const int skipped = skipMessagesShown();
    readConfigElement(reader, QString());
    m_readInPart = reader.hasError() || skipMessagesShown() != skipped;
    if (reader.hasError() && skipMessagesShown() == skipped) {
        modalInformation(nullptr, tr("Chyba"),
                         tr("Konfigurace byla načtena jen zčásti: chyba na řádku %1, sloupci %2.")
                             .arg(reader.lineNumber())
                             .arg(reader.columnNumber()));
    }
    return !m_readInPart;
}

bool GameConfigDialog::saveConfig()
{
    // QSaveFile replaces the target only in commit. When the write falls short commit is not
    // called, and the old file stays as it was.
    QSaveFile file(m_path);
    bool written = false;
    if (file.open(QIODevice::WriteOnly)) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QString xml = configXml();
        // The configurator knows nothing of the game's kept place: it goes
        // into the new text unless the game writes a geometry of its own.
        QXmlStreamReader newText(xml);
        QFile old(m_path);
        if (gameconfigdialogGeometry(newText).isEmpty() && old.open(QIODevice::ReadOnly)
            && old.size() <= maxConfigSize) {
            QXmlStreamReader stored(&old);
            const QString kept = gameconfigdialogGeometry(stored);
            // The last closing tag is the root's, so the kept element becomes its last child. A
            // root written as one empty tag has none: rootEnd is -1 and nothing is inserted.
            const int rootEnd = xml.lastIndexOf(QLatin1String("</"));
            if (!kept.isEmpty() && rootEnd >= 0)
                xml.insert(rootEnd, kept + QLatin1Char('\n'));
        }
        const QByteArray bytes = xml.toUtf8();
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
    if (m_readInPart
        && modalQuestion(this, windowTitle(), tr("Přepsat konfiguraci?"), QMessageBox::Yes | QMessageBox::No)
               != QMessageBox::Yes)
        return;
    if (saveConfig())
        accept();
}

bool GameConfigDialog::event(QEvent *event)
{
    m_help.handleEvent(event);
    return QDialog::event(event);
}

} // namespace zt
