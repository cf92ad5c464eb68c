#include "common/parsing/configxml.h"

#include "common/files/savefile.h"

#include <QFile>

namespace zt {

QString configXmlText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        default: out += c;
        }
    }
    return out;
}

QString configXmlColor(const QColor &colour)
{
    return colour.name(QColor::HexRgb).toLower();
}

bool writeConfigXmlFile(const QString &path, const QString &text, QString *error)
{
    return saveFileWhole(path, text.toUtf8(), error);
}

bool ConfigXmlReader::open(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 limit = 32 * 1024 * 1024;
    if (file.size() > limit)
        return false;
    setData(file.readAll());
    return true;
}

void ConfigXmlReader::setData(const QByteArray &data)
{
    m_data = data;
    m_xml.clear();
    m_xml.addData(m_data);
    m_ended = false;
}

bool ConfigXmlReader::next()
{
    if (m_ended)
        return false;
    m_xml.readNext();
    if (m_xml.tokenType() == QXmlStreamReader::DTD || m_xml.atEnd() || m_xml.hasError()) {
        m_ended = true;
        return false;
    }
    return true;
}

bool ConfigXmlReader::toStart(const QString &name)
{
    while (next()) {
        if (m_xml.isStartElement() && m_xml.name() == name)
            return true;
    }
    return false;
}

QString ConfigXmlReader::toStartOf(const QStringList &names)
{
    while (next()) {
        if (m_xml.isStartElement()) {
            const QString found = m_xml.name().toString();
            if (names.contains(found))
                return found;
        }
    }
    return QString();
}

QString ConfigXmlReader::attribute(const QString &name) const
{
    return m_xml.attributes().value(name).toString();
}

void ConfigXmlReader::readColourAndFont(QColor &colour, QFont &font) const
{
    const QColor read(attribute(QStringLiteral("color")));
    if (read.isValid())
        colour = read;
    bool ok = false;
    const int size = attribute(QStringLiteral("size")).toInt(&ok);
    if (ok && size > 0)
        font.setPointSize(size);
    font.setFamily(attribute(QStringLiteral("font")));
}

QString ConfigXmlReader::elementText(bool *ok)
{
    QString text;
    bool good = !m_ended && m_xml.isStartElement();
    while (good) {
        m_xml.readNext();
        if (m_xml.isEndElement())
            break;
        if (m_xml.isCharacters() || m_xml.isEntityReference()) {
            text += m_xml.text();
        } else if (m_xml.isStartElement() || m_xml.atEnd() || m_xml.hasError()
                   || m_xml.tokenType() == QXmlStreamReader::DTD) {
            good = false;
        }
    }
    if (!good)
        m_ended = true;
    if (ok)
        *ok = good;
    return text;
}

} // namespace zt
