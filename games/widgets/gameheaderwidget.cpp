/*
 * Fills a strip of two lines, heading and task, from the header-widget element of a game's XML and
 * plays their sounds on a click. The constructor builds both rows with hidden labels and buttons.
 * readHeaderWidget then checks the element and sets the bottom margin, readLines walks through the
 * child elements, and readLine gives one label and button their look, text and sound. A click
 * handler later uses the sound name stored by readLine, which the item plays. The functions share
 * one stream reader, so each must leave it at the place the next one expects.
 */
#include "games/widgets/gameheaderwidget.h"

#include "common/richtext/documentrichtext.h"
#include "templates/frame/gameconfigxml.h"
#include "games/items/gameitem.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QXmlStreamReader>

namespace zt {

namespace {

// The button starts hidden and is shown by readLine only for a line that names a sound. The icon
// set here stays unless the line brings a sound-icon of its own.
QPushButton *gameheaderSoundButton(QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setFlat(true);
    button->setIcon(QIcon(QStringLiteral(":/general/resources/images/audio.png")));
    button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    button->hide();
    return button;
}

QLabel *gameheaderLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setWordWrap(true);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    label->hide();
    return label;
}

} // namespace

GameHeaderWidget::GameHeaderWidget(GameItem *item, QWidget *parent)
    : QWidget(parent), m_item(item), m_headerLabel(gameheaderLabel(this)), m_taskLabel(gameheaderLabel(this)),
      m_headerSoundButton(gameheaderSoundButton(this)), m_taskSoundButton(gameheaderSoundButton(this))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    setBackgroundColor(Qt::white);
    auto *layout = new QVBoxLayout(this);
    auto *headerRow = new QHBoxLayout;
    headerRow->addWidget(m_headerSoundButton);
    headerRow->addWidget(m_headerLabel);
    auto *taskRow = new QHBoxLayout;
    taskRow->addWidget(m_taskSoundButton);
    taskRow->addWidget(m_taskLabel);
    layout->addLayout(headerRow);
    layout->addLayout(taskRow);
    connect(m_headerSoundButton, &QPushButton::clicked, this, &GameHeaderWidget::slot_headerSound_clicked);
    connect(m_taskSoundButton, &QPushButton::clicked, this, &GameHeaderWidget::slot_todoSound_clicked);
}

GameHeaderWidget::~GameHeaderWidget() = default;

void GameHeaderWidget::setBackgroundColor(const QColor &colour)
{
    m_backgroundColor = colour;
    QPalette pal = palette();
    pal.setBrush(QPalette::Window, QBrush(colour, Qt::SolidPattern));
    setPalette(pal);
}

bool GameHeaderWidget::readHeaderWidget(QXmlStreamReader &reader)
{
    // False is also the answer for a reader on another element, so a caller cannot tell that case
    // from a failed reading by the result alone.
    if (!reader.isStartElement() || reader.name() != QLatin1String("header-widget"))
        return false;
    const QXmlStreamAttributes attributes = reader.attributes();
    if (attributes.hasAttribute(QLatin1String("margin-bottom"))) {
        const int margin = gameXmlInt(attributes.value(QLatin1String("margin-bottom")).toString());
        // The spacer is made once and resized on a later reading; adding a new one each time would
        // add up the margins.
        if (m_bottomSpacer) {
            m_bottomSpacer->changeSize(0, margin, QSizePolicy::Fixed, QSizePolicy::Fixed);
            // A layout does not notice changeSize() on a spacer it already holds until it is
            // invalidated.
            layout()->invalidate();
        } else {
            m_bottomSpacer = new QSpacerItem(0, margin, QSizePolicy::Fixed, QSizePolicy::Fixed);
            // The layout takes ownership of the spacer, and m_bottomSpacer is kept only to resize
            // it later.
            static_cast<QVBoxLayout *>(layout())->addItem(m_bottomSpacer);
        }
    }
    // Both labels are hidden before reading, so a line that is absent or empty this time does not
    // leave its former text on view.
    m_headerLabel->hide();
    m_taskLabel->hide();
    return readLines(reader, QStringLiteral("header-widget"));
}

bool GameHeaderWidget::readLines(QXmlStreamReader &reader, const QString &endName)
{
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement && reader.name() == endName)
            return true;
        if (token != QXmlStreamReader::StartElement)
            continue;
        // readLine consumes its element up to the end tag, so the next token read here already
        // lies behind that line. An unknown element is skipped whole, which keeps a header nested
        // inside it from being taken for a line of this widget.
        if (reader.name() == QLatin1String("header"))
            readLine(reader, m_headerLabel, m_headerSoundButton, m_headerSound);
        else if (reader.name() == QLatin1String("todo"))
            readLine(reader, m_taskLabel, m_taskSoundButton, m_taskSound);
        else if (!skipToEndElement(reader, reader.name().toString()))
            return false;
    }
    // Reached when the reader stops before the end tag. An XML error raised in readLine, for
    // instance by a child element inside the text, makes atEnd() true, ends the loop and gives
    // false here.
    return !reader.hasError();
}

void GameHeaderWidget::readLine(QXmlStreamReader &reader, QLabel *label, QPushButton *button, QString &sound)
{
    // The attributes have to be fetched before readElementText below, which moves the reader on to
    // the end tag.
    const QXmlStreamAttributes attributes = reader.attributes();
    const QString font = attributes.value(QLatin1String("font")).toString();
    const int fontSize = gameXmlInt(attributes.value(QLatin1String("font-size")).toString());
    const QString colour = attributes.value(QLatin1String("color")).toString();
    sound = attributes.value(QLatin1String("sound")).toString();
    const QString soundIcon = attributes.value(QLatin1String("sound-icon")).toString();
    if (!soundIcon.isEmpty() && m_item)
        button->setIcon(QIcon(m_item->gameFilePath(soundIcon)));
    const int w = gameXmlInt(attributes.value(QLatin1String("sound-width")).toString());
    const int h = gameXmlInt(attributes.value(QLatin1String("sound-height")).toString());
    button->setFixedSize(w, h);
    // The icon takes nine tenths of the button: a sound-width of 40 gives an icon 36 pixels wide.
    button->setIconSize(QSize(int(w * 0.9), int(h * 0.9)));
    if (!sound.isEmpty())
        button->show();
    const QString text = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    // The style sheet holds checked values only: a family of the font list, a
    // number and a parsed colour (attribute text could name pictures).
    const QString family = DocumentRichText::checkedFontFamily(font);
    const QString colourName = DocumentRichText::checkedColourName(colour);
    // A family or colour that comes back empty from its check is left out of the sheet, so the
    // label keeps its inherited one; the size is written in every case.
    label->setStyleSheet((family.isEmpty() ? QString() : QStringLiteral("font-family:\"") + family + QStringLiteral("\";"))
                         + QStringLiteral("font-size:") + QString::number(fontSize) + QStringLiteral("px;")
                         + (colourName.isEmpty() ? QString() : QStringLiteral("color:") + colourName + QLatin1Char(';')));
    // Pictures of the text come from the game's own folder only.
    const QString gameFolder = m_item ? m_item->absoluteFilePath() : QString();
    // Without an item the folder is empty, and the list of folders is then empty too instead of
    // holding an empty path.
    showDocumentText(label, text, gameFolder, gameFolder.isEmpty() ? QStringList() : QStringList{gameFolder});
    if (!text.isEmpty())
        label->show();
}

void GameHeaderWidget::paintEvent(QPaintEvent *event)
{
    // A plain child widget does not fill itself from its palette unless autoFillBackground is set,
    // so the colour is painted here.
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(m_backgroundColor, Qt::SolidPattern));
    painter.drawRect(rect());
    painter.end();
    QWidget::paintEvent(event);
}

void GameHeaderWidget::slot_headerSound_clicked()
{
    if (!m_headerSound.isEmpty() && m_item)
        m_item->playSound(m_headerSound, true);
}

void GameHeaderWidget::slot_todoSound_clicked()
{
    if (!m_taskSound.isEmpty() && m_item)
        m_item->playSound(m_taskSound, true);
}

} // namespace zt
