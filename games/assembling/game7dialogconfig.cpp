// game7_config.xml: the writer and the reader of the word-assembling game's
// configurator. Each level's two text fields become its item elements, and
// the items are joined back into the fields with ", " when a file is read,
// so a file written again from a read one holds the same pieces.
#include "games/assembling/game7dialog.h"

#include "common/files/importfiles.h"
#include "templates/frame/gameconfigxml.h"
#include "templates/header/gameheaderdialog.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QXmlStreamReader>
#include <cmath>

namespace zt {

namespace {

// The reader compares with exactly "true", so this spelling must stay.
QString game7Bool(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The parts of plain text between ";" and ",", empty ones dropped.
void game7SplitPlain(const QString &text, QStringList &out)
{
    QString part;
    for (const QChar c : text) {
        if (c == QLatin1Char(';') || c == QLatin1Char(',')) {
            if (!part.isEmpty())
                out << part;
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.isEmpty())
        out << part;
}

// The pieces a field's text gives, as the writer takes them.
QStringList game7FieldPieces(const QString &text)
{
    QStringList pieces;
    for (const QString &piece : Game7Dialog::splitPieces(text)) {
        // Simplified before the empty test: "ab, #c" splits into "ab" and " #c", and pieceXml sees
        // the "#" only once the leading space is gone. A part made of blanks alone, such as the
        // one between a comma and a tag, is dropped.
        const QString simple = piece.simplified();
        if (!simple.isEmpty())
            pieces << simple;
    }
    return pieces;
}

const char *const kGame7BuiltInNext = ":/exc/resources/images/next.png";

// Games nested in games are read no deeper than this; deeper ones are
// passed over, so that an odd file cannot exhaust the stack.
constexpr int kGame7DialogMaxDepth = 16;

} // namespace

// Goes from tag to tag, so that separators inside a path do not cut it. In "a;#<img x.png>,b" the
// tag is found at 3 and start steps back to 2 for the "#"; "a;" gives "a", the ">" at 13 ends the
// tag's piece, and ",b" gives "b". The result is "a", "#<img x.png>" and "b".
QStringList Game7Dialog::splitPieces(const QString &text)
{
    QStringList pieces;
    int position = 0;
    const QString tag = QStringLiteral("<img ");
    while (true) {
        int start = text.indexOf(tag, position);
        if (start < 0)
            break;
        // The first test keeps the look back off index -1 when the tag opens the text.
        if (start > position && text.at(start - 1) == QLatin1Char('#'))
            --start;
        game7SplitPlain(text.mid(position, start - position), pieces);
        const int close = text.indexOf(QLatin1Char('>'), start);
        // A tag without its ">" is treated as plain text up to the end of the field.
        if (close < 0) {
            game7SplitPlain(text.mid(start), pieces);
            return pieces;
        }
        pieces << text.mid(start, close - start + 1);
        position = close + 1;
    }
    game7SplitPlain(text.mid(position), pieces);
    return pieces;
}

QList<Game7Piece> Game7Dialog::levelPieces(int index) const
{
    QList<Game7Piece> pieces;
    const Game7Level *fields = level(index);
    if (!fields)
        return pieces;
    const auto add = [&pieces](const QString &text, bool correct) {
        for (const QString &piece : game7FieldPieces(text))
            pieces << Game7Piece{piece, correct};
    };
    // The answer's pieces go first, in field order. The reader appends items in file order, so the
    // order of the answer survives saving and loading.
    add(fields->correctEdit->text(), true);
    add(fields->additionalEdit->toPlainText(), false);
    return pieces;
}

// Takes the marks off in the reverse of the order in which readElements puts them on. "#<img
// images/a.png>" loses its "#", which leaves 18 characters; mid(5, 12) then gives images/a.png,
// and the item is written with static and image both "true".
QString Game7Dialog::pieceXml(const Game7Piece &piece)
{
    QString text = piece.text;
    const bool isStatic = text.startsWith(QLatin1Char('#'));
    if (isStatic)
        text.remove(0, 1);
    const bool image = text.startsWith(QLatin1String("<img ")) && text.endsWith(QLatin1Char('>'));
    if (image)
        text = text.mid(5, text.size() - 6);
    QString out = QStringLiteral("<item") + gameXmlAttribute(QStringLiteral("src"), text)
                  + gameXmlAttribute(QStringLiteral("correct"), game7Bool(piece.correct))
                  + gameXmlAttribute(QStringLiteral("static"), game7Bool(isStatic));
    if (image)
        out += gameXmlAttribute(QStringLiteral("image"), QStringLiteral("true"));
    return out + QStringLiteral(" />\n");
}

QString Game7Dialog::layoutValue() const
{
    return m_ui->rb_layoutVert->isChecked() ? QStringLiteral("vertical") : QStringLiteral("original");
}

QString Game7Dialog::headerXmlIfShown() const
{
    return m_ui->cbShowHeader->isChecked() ? m_header->headerWidgetXml() : QString();
}

QString Game7Dialog::continueXml() const
{
    QString source = m_ui->leNextBtn->text();
    // An empty field stands for the built-in picture. The path that comes back is written to the
    // file, so a reload puts that path into the field.
    if (source.isEmpty())
        source = importFileRelative(QLatin1String(kGame7BuiltInNext), m_folder, QStringLiteral("images"));
    return QStringLiteral("<graphics>\n  <continue") + gameXmlAttribute(QStringLiteral("src"), source)
           + gameXmlAttribute(QStringLiteral("width"), QString::number(m_ui->sbNextBtnWidth->value()))
           + gameXmlAttribute(QStringLiteral("height"), QString::number(m_ui->sbNextBtnHeight->value()))
           + QStringLiteral(" />\n</graphics>\n\n");
}

QString Game7Dialog::configXml() const
{
    QString out = gameConfigOpening(7);
    // The reader depends on this number: below 4 it ignores direction, below 2 it takes shuffle as
    // on. The start tag stays open until the ">" further down, so any new attribute belongs before
    // that.
    out += QStringLiteral("version=\"4\"");
    out += gameXmlAttribute(QStringLiteral("shuffle"), game7Bool(m_ui->cbShuffleCards->isChecked()));
    out += gameXmlAttribute(QStringLiteral("shuffle_levels"), game7Bool(m_ui->cbShuffleLevels->isChecked()));
    out += gameXmlAttribute(QStringLiteral("shuffle_keep_first"),
                            game7Bool(m_ui->cbShuffleLevelsKeepFirst->isChecked()));
    // The percentage is stored as a factor: 120 becomes "1.2". Six significant digits keep binary
    // rounding noise out, and QString::number writes a decimal point in every locale, where the
    // reader would pass over a comma.
    out += gameXmlAttribute(QStringLiteral("font_scale"),
                            QString::number(std::lround(m_ui->sbFontSize->value()) * 0.01, 'g', 6));
    out += gameXmlAttribute(QStringLiteral("final_image"), m_ui->leFinalImage->text());
    out += gameXmlAttribute(QStringLiteral("direction"),
                            m_ui->rbRight->isChecked() ? QStringLiteral("right") : QStringLiteral("left"));
    out += gameXmlAttribute(QStringLiteral("font"), m_font.family());
    out += gameXmlAttribute(QStringLiteral("layout"), layoutValue());
    out += gameXmlAttribute(QStringLiteral("image_height"),
                            QString::number(std::lround(m_ui->sbImageHeight->value())) + QLatin1Char('%'));
    out += QStringLiteral(">\n\n");
    out += headerXmlIfShown();
    out += continueXml();
    for (int i = 0; i < m_levels.size(); ++i) {
        const Game7Level *fields = m_levels.at(i);
        QString image = fields->imageEdit->text();
        // The bulk picture has no attribute of its own. It is written into each level whose field
        // is empty, and reading puts it into those levels' own fields.
        if (image.isEmpty())
            image = m_ui->leImageOvr->text();
        out += QStringLiteral("<level image=\"") + gameXmlAttr(image) + QStringLiteral("\"\n")
               + gameXmlAttribute(QStringLiteral("fill_bg"), game7Bool(fields->fillBgCheck->isChecked()))
               + gameXmlAttribute(QStringLiteral("sound"), fields->soundEdit->text());
        out += QStringLiteral(">\n");
        for (const Game7Piece &piece : levelPieces(i))
            out += pieceXml(piece);
        out += QStringLiteral("</level>\n\n");
    }
    out += QStringLiteral("</game>");
    return out;
}

bool Game7Dialog::loadConfig()
{
    // The constructor has already made one level and the reader only appends, so without this the
    // loaded levels would follow an empty one.
    clearLevels();
    const bool read = GameConfigDialog::loadConfig();
    // While the file is read, a changed answer relabels only the current tab, though the level
    // being filled is the last one. All titles are therefore set here, once the answers are
    // complete.
    relabelTabs();
    return read;
}

void Game7Dialog::readRootAttributes(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    const auto has = [&attributes](const char *name) { return attributes.hasAttribute(QLatin1String(name)); };
    const auto value = [&attributes](const char *name) { return attributes.value(QLatin1String(name)).toString(); };
    const auto isTrue = [&value](const char *name) { return value(name) == QLatin1String("true"); };

    const int version = gameXmlInt(value("version"));
    // Files below version 2 count as shuffled whatever they say; later ones need shuffle to be
    // "true".
    m_ui->cbShuffleCards->setChecked(version < 2 || isTrue("shuffle"));
    if (version > 3 && value("direction") == QLatin1String("right"))
        m_ui->rbRight->setChecked(true);
    else
        m_ui->rbLeft->setChecked(true);
    m_ui->leFinalImage->setText(value("final_image"));
    m_ui->cbShuffleLevels->setChecked(isTrue("shuffle_levels"));
    m_ui->cbShuffleLevelsKeepFirst->setChecked(isTrue("shuffle_keep_first"));
    // "1.2" gives 120. A missing value or one with a comma leaves the box as it is; other
    // unreadable text counts as 0, which setValue brings into the box's range.
    if (has("font_scale") && !value("font_scale").contains(QLatin1Char(','))) {
        bool ok = false;
        double scale = value("font_scale").toDouble(&ok);
        if (!ok)
            scale = 0;
        m_ui->sbFontSize->setValue(scale * 100);
    }
    if (has("font"))
        m_font.setFamily(value("font"));
    if (value("layout") == QLatin1String("vertical"))
        m_ui->rb_layoutVert->setChecked(true);
    else
        m_ui->rb_layoutOrig->setChecked(true);
    const QString height = value("image_height");
    // "150%" gives 150; a height without the "%" is ignored, which is why configXml adds it.
    if (has("image_height") && height.endsWith(QLatin1Char('%')))
        m_ui->sbImageHeight->setValue(gameXmlInt(height.left(height.size() - 1)));
}

void Game7Dialog::readConfigElement(QXmlStreamReader &reader, const QString &endName)
{
    readElements(reader, endName, 0);
}

// Reads the children of one element. endName is also the parent's name, and the branches use it to
// accept an element only where it belongs: continue under graphics, item under level. A game
// inside a game fills the same form: its attributes are set over the earlier ones and its levels
// are added behind.
void Game7Dialog::readElements(QXmlStreamReader &reader, const QString &endName, int depth)
{
    while (nextChildElement(reader, endName)) {
        const QString name = reader.name().toString();
        const QXmlStreamAttributes attributes = reader.attributes();
        const auto value = [&attributes](const char *key) { return attributes.value(QLatin1String(key)).toString(); };
        // At the limit this test fails and the game falls to the last branch, which skips it.
        // graphics and level raise the depth as well, but they need a game as parent, so limiting
        // games bounds the whole recursion.
        if (name == QLatin1String("game") && depth < kGame7DialogMaxDepth) {
            readRootAttributes(reader);
            readElements(reader, name, depth + 1);
        } else if (name == QLatin1String("header-widget") && endName == QLatin1String("game")) {
            m_ui->cbShowHeader->setChecked(true);
            m_header->readHeaderWidget(reader);
        } else if (name == QLatin1String("graphics") && endName == QLatin1String("game")) {
            readElements(reader, name, depth + 1);
        } else if (name == QLatin1String("continue") && endName == QLatin1String("graphics")) {
            m_ui->leNextBtn->setText(value("src"));
            m_ui->sbNextBtnWidth->setValue(gameXmlInt(value("width")));
            m_ui->sbNextBtnHeight->setValue(gameXmlInt(value("height")));
            skipToEndElement(reader, name);
        } else if (name == QLatin1String("level") && endName == QLatin1String("game")) {
            // Appends to m_levels, which is why last() is the new level here and in the item
            // branch.
            tabAdd();
            Game7Level *fields = m_levels.last();
            fields->imageEdit->setText(value("image"));
            fields->soundEdit->setText(value("sound"));
            fields->fillBgCheck->setChecked(value("fill_bg") == QLatin1String("true"));
            readElements(reader, name, depth + 1);
        } else if (name == QLatin1String("item") && endName == QLatin1String("level") && !m_levels.isEmpty()) {
            QString text = value("src");
            // The presence of image is enough, as pieceXml writes it only for pictures. The tag is
            // built before the "#" goes in front, giving "#<img a.png>", which splitPieces keeps
            // whole.
            if (attributes.hasAttribute(QLatin1String("image")))
                text = QStringLiteral("<img ") + text + QLatin1Char('>');
            if (value("static") == QLatin1String("true"))
                text.prepend(QLatin1Char('#'));
            Game7Level *fields = m_levels.last();
            if (value("correct") == QLatin1String("true")) {
                const QString old = fields->correctEdit->text();
                // The comma separates and the blank is stripped again by game7FieldPieces: "ab"
                // and "cd" become "ab, cd", which splits back into the same two pieces.
                fields->correctEdit->setText(old.isEmpty() ? text : old + QStringLiteral(", ") + text);
            } else {
                const QString old = fields->additionalEdit->toPlainText();
                fields->additionalEdit->setPlainText(old.isEmpty() ? text : old + QStringLiteral(", ") + text);
            }
            skipToEndElement(reader, name);
        } else {
            // Unknown elements, and known ones under another parent, are passed over whole, so
            // that their children are not taken for children of this element.
            skipToEndElement(reader, name);
        }
    }
}

} // namespace zt
