// game4_config.xml: the writer and the reader of the reading game's configurator.
#include "games/reading/game4dialog.h"

#include "templates/frame/gameconfigxml.h"
#include "templates/header/gameheaderdialog.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QXmlStreamReader>

namespace zt {

namespace {

// Elements nested deeper than this end the reading as a malformed file.
const int kGame4MaxDepth = 16;

} // namespace

QString Game4Dialog::headerXml() const
{
    return m_ui->cbShowHeader->isChecked() ? m_header->headerWidgetXml() : QString();
}

QString Game4Dialog::configXml() const
{
    QString out = gameConfigOpening(4) + QStringLiteral("font=\"") + gameXmlAttr(m_wordFont) + QLatin1Char('"')
                  + gameXmlAttribute(QStringLiteral("header_font"), m_headerFont.family());
    for (int i = 0; i < 5; ++i)
        out += gameXmlAttribute(QStringLiteral("speed%1").arg(i + 1), QString::number(m_speeds[i]));
    out += gameXmlAttribute(QStringLiteral("alpha"), QString::number(m_alpha))
           + gameXmlAttribute(QStringLiteral("shuffle"),
                              m_ui->cbShuffle->isChecked() ? QStringLiteral("true") : QStringLiteral("false"))
           + QStringLiteral(">\n\n");
    out += headerXml();
    out += QStringLiteral("<source>") + gameXmlText(m_ui->text->toPlainText()) + QStringLiteral("</source>\n\n</game>");
    return out;
}

void Game4Dialog::readConfigElement(QXmlStreamReader &reader, const QString &endName)
{
    readElements(reader, endName, 0);
}

void Game4Dialog::readElements(QXmlStreamReader &reader, const QString &endName, int depth)
{
    if (depth > kGame4MaxDepth) {
        reader.raiseError(tr("Příliš hluboké vnoření."));
        return;
    }
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndDocument || reader.hasError())
            return;
        if (token == QXmlStreamReader::EndElement && reader.name() == endName)
            return;
        if (token != QXmlStreamReader::StartElement)
            continue;
        // The elements are known by their names wherever they stand.
        const QString name = reader.name().toString();
        if (name == QLatin1String("game")) {
            readRootAttributes(reader);
            readElements(reader, QStringLiteral("game"), depth + 1);
        } else if (name == QLatin1String("source")) {
            // An element inside the text is a reader error and ends the reading.
            const QString text = reader.readElementText();
            if (reader.hasError())
                return;
            m_ui->text->setPlainText(text);
        } else if (name == QLatin1String("header-widget")) {
            m_ui->cbShowHeader->setChecked(true);
            m_header->readHeaderWidget(reader);
        } else if (!skipToEndElement(reader, name)) {
            return;
        }
    }
}

void Game4Dialog::readRootAttributes(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes a = reader.attributes();
    // A font the file does not name stays unnamed (the game then uses its
    // default font), and is written back so.
    m_wordFont = a.value(QLatin1String("font")).toString();
    m_headerFont.setFamily(a.value(QLatin1String("header_font")).toString());
    // Only a time above zero replaces one: the game divides by it.
    for (int i = 0; i < 5; ++i) {
        const int time = gameXmlInt(a.value(QStringLiteral("speed%1").arg(i + 1)).toString());
        if (time > 0)
            m_speeds[i] = time;
    }
    if (a.hasAttribute(QLatin1String("alpha")))
        setAlpha(gameXmlInt(a.value(QLatin1String("alpha")).toString()));
    if (a.hasAttribute(QLatin1String("shuffle")))
        m_ui->cbShuffle->setChecked(a.value(QLatin1String("shuffle")) == QLatin1String("true"));
}

} // namespace zt
