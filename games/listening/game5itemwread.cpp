// The listening game's widget: reading game5_config.xml.

#include "common/dialogs/modaldialogs.h"
#include "common/parsing/xmldepth.h"
#include "games/config/gameconfigdialog.h"
#include "games/listening/game5item.h"
#include "games/listening/game5itemw.h"
#include "templates/frame/gameconfigxml.h"

#include <QFile>
#include <QXmlStreamReader>

namespace zt {

namespace {

// An absent attribute comes back as an empty string, the same as an empty one; where the
// difference matters, game5HasAttribute() is asked first.
QString game5Attribute(const QXmlStreamReader &reader, const char *name)
{
    return reader.attributes().value(QLatin1String(name)).toString();
}

bool game5HasAttribute(const QXmlStreamReader &reader, const char *name)
{
    return reader.attributes().hasAttribute(QLatin1String(name));
}

} // namespace

QString Game5ItemW::gameFile(const QString &relativePath) const
{
    return m_item ? m_item->gameFilePath(relativePath) : QString();
}

QPixmap Game5ItemW::gamePicture(const QString &relativePath) const
{
    const QString path = gameFile(relativePath);
    return path.isEmpty() ? QPixmap() : QPixmap(path);
}

// Replaces the levels and card looks by those of the file and sets no level as current. Alignments
// and keep_cards are overwritten only by a file that names them, so they outlive a second load.
void Game5ItemW::loadConfig()
{
    QFile file(m_configPath);
    if (m_configPath.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text)
        || file.size() > GameConfigDialog::maxConfigSize) {
        modalInformation(nullptr, tr("Chyba"), tr("Konfiguraci se nepodařilo načí\u00adst."));
        // Read again at a restart, a file that is gone leaves no level of
        // the former one, no speaker and no continue button: no round starts.
        m_choices.clear();
        m_currentChoice = Game5Choice();
        m_speaker.pixmap = QPixmap();
        m_speaker.rect = QRect();
        m_continueImage = QPixmap();
        m_continueRect = QRect();
        m_finished = false;
        return;
    }
    // readElement() only appends to both lists, so without this a restart would add the levels to
    // those of the former reading.
    m_choices.clear();
    m_boxStyles.clear();
    QXmlStreamReader reader(&file);
    m_readDepth = 0;
    m_maxReadDepth = xmlMaxDepth();
    // The outermost call has no parent name. No end tag matches it, so it runs until the reader is
    // at its end, which a malformed file reaches early: what was read up to the error stays.
    readElement(reader, QString());
    // Needs the complete list, as cards of later levels may fill earlier ones.
    fillChoices();
    m_currentChoice = Game5Choice();
    m_currentChoice.type = QStringLiteral("text");
    m_answered = true;
    m_finished = false;
}

// Entered with the reader on the start tag of parentName and left on its end tag. Apart from the
// header, which the item reads, children are consumed by a further call or by skipElement(), so
// the first end tag of that name met here is the parent's own, even with game inside game.
void Game5ItemW::readElement(QXmlStreamReader &reader, const QString &parentName)
{
    // "game" and "choices" nest in any place: a file of thousands of them
    // would otherwise take one call each. Deeper ones are passed over.
    ++m_readDepth;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == parentName) {
            --m_readDepth;
            return;
        }
        if (!reader.isStartElement())
            continue;
        const QString name = reader.name().toString();
        // The names whose branches below call this method again. A new branch that recurses
        // belongs here too, or the depth limit misses it.
        const bool nests = name == QLatin1String("game") || name == QLatin1String("choices")
                           || name == QLatin1String("graphics") || name == QLatin1String("choice");
        // The outermost call counts as 1. With a limit of 3, game runs at 2 and choices at 3, and
        // a choice inside it is skipped with its cards.
        if (nests && m_readDepth >= m_maxReadDepth) {
            skipElement(reader, name);
            continue;
        }
        if (name == QLatin1String("game")) {
            // The attributes belong to the current start tag, so they are read before the nested
            // call moves the reader on.
            readGameAttributes(reader);
            readElement(reader, name);
        } else if (name == QLatin1String("header-widget") && parentName == QLatin1String("game")) {
            if (m_item)
                m_item->readHeaderWidget(reader);
            else
                skipElement(reader, name);
        } else if (name == QLatin1String("graphics") && parentName == QLatin1String("game")) {
            readGraphicsAttributes(reader);
            readElement(reader, name);
        } else if (name == QLatin1String("speaker") && parentName == QLatin1String("graphics")) {
            readSpeaker(reader);
            // readSpeaker() has just sized the speaker; this moves it to its alignment and takes
            // its strip from the play area.
            layoutArea();
            skipElement(reader, name);
        } else if (name == QLatin1String("response") && parentName == QLatin1String("graphics")) {
            readResponse(reader);
            skipElement(reader, name);
        } else if (name == QLatin1String("continue") && parentName == QLatin1String("graphics")) {
            m_continueImage = gamePicture(game5Attribute(reader, "src"));
            m_continueWidth = gameXmlInt(game5Attribute(reader, "width"));
            m_continueHeight = gameXmlInt(game5Attribute(reader, "height"));
            skipElement(reader, name);
        } else if (name == QLatin1String("box") && parentName == QLatin1String("graphics")) {
            Game5BoxStyle style;
            style.icon = game5Attribute(reader, "icon");
            style.background = game5Attribute(reader, "background");
            style.color = QColor(game5Attribute(reader, "color"));
            // Only paths are stored, addBox() loads the pictures for each card. Document order is
            // the order in which the looks take turns.
            m_boxStyles << style;
            skipElement(reader, name);
        } else if (name == QLatin1String("choices")) {
            readElement(reader, name);
        } else if (name == QLatin1String("choice") && parentName == QLatin1String("choices")) {
            Game5Choice choice;
            choice.type = game5Attribute(reader, "type");
            choice.hintType = game5Attribute(reader, "hint_type");
            choice.text = game5Attribute(reader, "text");
            // Appended before its children are read, because the item branch adds each card to the
            // last level in the list.
            m_choices << choice;
            readElement(reader, name);
        } else if (name == QLatin1String("item") && parentName == QLatin1String("choice") && !m_choices.isEmpty()) {
            Game5ChoiceItem item;
            item.src = game5Attribute(reader, "src");
            item.hint = game5Attribute(reader, "hint");
            item.text = game5Attribute(reader, "text");
            item.correct = game5Attribute(reader, "correct") == QLatin1String("true");
            Game5Choice &last = m_choices.last();
            last.items << item;
            // One correct card is enough to keep game5FillChoices() from marking a random one.
            if (item.correct)
                last.noCorrect = false;
            skipElement(reader, name);
        } else {
            // Unknown elements, and known ones under the wrong parent, go with all their content,
            // so their children are not taken for children of this parent.
            skipElement(reader, name);
        }
    }
    // Reached when the document ends or breaks off. Both exits lower the depth, so the count stays
    // balanced.
    --m_readDepth;
}

void Game5ItemW::skipElement(QXmlStreamReader &reader, const QString &name)
{
    skipToEndElement(reader, name);
}

// A game inside a game comes through here again, and its attributes then overwrite those of the
// outer one.
void Game5ItemW::readGameAttributes(QXmlStreamReader &reader)
{
    m_gameType = game5Attribute(reader, "type");
    if (m_item)
        m_item->setBackground(game5Attribute(reader, "background_color"), game5Attribute(reader, "background"));
    m_font.setFamily(game5Attribute(reader, "font"));
    shareFont();
    const QString fontColor = game5Attribute(reader, "font_color");
    m_fontColor = fontColor.isEmpty() ? QColor() : QColor(fontColor);
    m_random = game5Attribute(reader, "random") == QLatin1String("true");
    // A value other than "true" switches it off, while an absent attribute keeps the setting from
    // before.
    if (game5HasAttribute(reader, "keep_cards"))
        m_keepCards = game5Attribute(reader, "keep_cards") == QLatin1String("true");
    m_minAnswers = gameXmlInt(game5Attribute(reader, "min_answers"));
}

void Game5ItemW::readGraphicsAttributes(QXmlStreamReader &reader)
{
    m_iconSize = gameXmlInt(game5Attribute(reader, "icon_size"));
    m_iconAlign = game5Attribute(reader, "icon_align");
    m_showIcons = game5Attribute(reader, "show_icons") == QLatin1String("true");
    m_boxStyle = game5Attribute(reader, "style");
    // Used twice: layoutBoxes() shifts a short last row by it, and contentRect() places the card
    // within its cell.
    m_boxAlign = game5Attribute(reader, "align");
    m_finalImage = gamePicture(game5Attribute(reader, "final_image"));
}

void Game5ItemW::readSpeaker(QXmlStreamReader &reader)
{
    QPixmap picture = gamePicture(game5Attribute(reader, "src"));
    if (picture.isNull())
        picture = QPixmap(QStringLiteral(":/general/resources/images/audio.png"));
    if (game5HasAttribute(reader, "halign"))
        m_speaker.halign = game5Attribute(reader, "halign");
    if (game5HasAttribute(reader, "valign"))
        m_speaker.valign = game5Attribute(reader, "valign");
    m_speaker.pixmap = picture;
    m_speakerSize = QSize(gameXmlInt(game5Attribute(reader, "width")), gameXmlInt(game5Attribute(reader, "height")));
    placeSpeaker();
}

// Width and height fall back separately. On a widget of 1000 by 600 without a configured size the
// speaker gets 100 by 540, starting at (50, 30).
void Game5ItemW::placeSpeaker()
{
    const int w = width();
    const int h = height();
    // A size of 0 (what a new configuration writes) reads as none: the
    // speaker gets the strip at the side instead of vanishing.
    const int speakerWidth = m_speakerSize.width() > 0 ? m_speakerSize.width() : int(w * 0.1);
    const int speakerHeight = m_speakerSize.height() > 0 ? m_speakerSize.height() : int(h * 0.9);
    const int left = int(w * 0.05);
    const int top = int(h * 0.05);
    m_speaker.setRect(left, top, left + speakerWidth - 1, top + speakerHeight - 1);
}

void Game5ItemW::readResponse(QXmlStreamReader &reader)
{
    // Must be loaded before placeResponse() runs, which measures this picture and does nothing
    // while it is null. The wrong picture has no say in the size.
    m_correctImage = gamePicture(game5Attribute(reader, "correct"));
    if (m_correctImage.isNull())
        m_correctImage = QPixmap(QStringLiteral(":/test/resources/images/right2.png"));
    m_wrongImage = gamePicture(game5Attribute(reader, "wrong"));
    if (m_wrongImage.isNull())
        m_wrongImage = QPixmap(QStringLiteral(":/test/resources/images/wrong.png"));
    if (game5HasAttribute(reader, "halign"))
        m_responseHAlign = game5Attribute(reader, "halign");
    if (game5HasAttribute(reader, "valign"))
        m_responseVAlign = game5Attribute(reader, "valign");
    m_responseSize = QSize(gameXmlInt(game5Attribute(reader, "width")), gameXmlInt(game5Attribute(reader, "height")));
    placeResponse();
}

void Game5ItemW::placeResponse()
{
    // Before a file gave the pictures there is nothing to place.
    if (m_correctImage.isNull())
        return;
    const int left = int(width() * 0.05);
    const int top = int(height() * 0.05);
    int responseWidth = m_responseSize.width();
    int responseHeight = m_responseSize.height();
    // One missing value is enough to come here. With width 300 and height 0 on a widget 600 high
    // the box is 300 by 540, and the fitted size replaces both values.
    if (responseWidth <= 0 || responseHeight <= 0) {
        // Without a size (a new configuration writes 0) the pictures would
        // never be seen: they get the right picture's own size, made smaller
        // to fit the speaker's strip where the size is not given.
        const int boxWidth = responseWidth > 0 ? responseWidth : int(width() * 0.1);
        const int boxHeight = responseHeight > 0 ? responseHeight : int(height() * 0.9);
        const QSize size =
            GameItem::fitSize(m_correctImage.width(), m_correctImage.height(), boxWidth, boxHeight, false);
        responseWidth = size.width();
        responseHeight = size.height();
    }
    m_responseRect = QRect(QPoint(left, top), QPoint(left + responseWidth - 1, top + responseHeight - 1));
}

void Game5ItemW::fillChoices()
{
    game5FillChoices(m_choices, m_minAnswers, m_keepCards);
}

} // namespace zt
