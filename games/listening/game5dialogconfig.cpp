// game5_config.xml: the writer and the reader of the listening game's
// configurator.
#include "games/listening/game5dialog.h"

#include "games/listening/game5dialogmodel.h"
#include "templates/frame/gameconfigxml.h"
#include "templates/header/gameheaderdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QXmlStreamReader>

namespace zt {

namespace {

// Elements nested deeper than this end the reading as a malformed file.
const int kGame5MaxDepth = 16;

// The position of a word is the row of its combo box, so "right" stands for row 2. The same lists
// serve the writer and the reader; changing the order of one means changing the rows of its box
// too. The first word is also what game5configWord falls back to.
const char *const kGame5Horizontal[] = {"left", "center", "right"};
const char *const kGame5Vertical[] = {"top", "center", "bottom"};
const char *const kGame5IconAligns[] = {"top", "bottom", "left", "right"};
// Row 1, "horizontal", is tested by number in graphicsXml to pick the words of the alignment, so
// it must keep its place.
const char *const kGame5Styles[] = {"vertical", "horizontal", "rectangle"};

QString game5configFlag(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

// A combo box without a selection reports -1, and that as well as an index past the end gives the
// first word, so the attribute gets a word the reader knows. The count must match the length of
// the list passed.
QString game5configWord(const char *const words[], int count, int index)
{
    return QLatin1String(words[index >= 0 && index < count ? index : 0]);
}

// The index of the word in the list; -1 for any other value.
int game5configIndex(const char *const words[], int count, const QStringRef &value)
{
    // The comparison is exact and minds the case: "Left" or a missing attribute gives -1, which
    // game5configChoose then ignores.
    for (int i = 0; i < count; ++i) {
        if (value == QLatin1String(words[i]))
            return i;
    }
    return -1;
}

// An index outside the box, also the -1 of an unknown word, leaves the current row alone. A file
// that lacks the attribute thus keeps the selection the dialog already has.
void game5configChoose(QComboBox *box, int index)
{
    if (index >= 0 && index < box->count())
        box->setCurrentIndex(index);
}

// A number of the file within the spin box's range; a missing or unreadable
// one reads as 0 (and so as the range's least value).
void game5configNumber(QSpinBox *box, const QXmlStreamAttributes &attributes, const char *name)
{
    box->setValue(gameXmlInt(attributes.value(QLatin1String(name)).toString()));
}

QString game5configNumberText(const QSpinBox *box)
{
    // Built from the value and not from the box's text, which could carry a suffix or the digit
    // grouping of the locale.
    return QString::number(box->value());
}

// A colour of the file; invalid when it names none.
QColor game5configColour(const QXmlStreamAttributes &attributes, const char *name)
{
    const QString text = attributes.value(QLatin1String(name)).toString();
    // Colour names such as "red" are accepted besides the # forms. The invalid colour returned for
    // anything else lets callers tell "none given" from black.
    return QColor::isValidColor(text) ? QColor(text) : QColor();
}

QString game5configArgb(const QColor &colour)
{
    // The alpha comes first: red at half opacity is written as "#80ff0000". An invalid colour
    // becomes an empty text, which game5configColour reads back as invalid, so "no colour"
    // survives saving and loading.
    return colour.isValid() ? colour.name(QColor::HexArgb) : QString();
}

// <name a="v" ... /> after two blanks, on a line of its own.
QString game5configEmpty(const char *name, const QList<QPair<const char *, QString>> &attributes)
{
    QString out = QStringLiteral("  <") + QLatin1String(name);
    for (const auto &attribute : attributes)
        out += gameXmlAttribute(QLatin1String(attribute.first), attribute.second);
    return out + QStringLiteral(" />\n");
}

} // namespace

QString Game5Dialog::headerXmlIfShown() const
{
    return m_ui->cbShowHeader->isChecked() ? m_header->headerWidgetXml() : QString();
}

QString Game5Dialog::configXml() const
{
    const Ui_Game5Dialog &ui = *m_ui;
    // The opening leaves the game tag unclosed; the attributes are added to it up to the ">"
    // below. The background colour keeps its alpha and may be empty, whereas the font colour is
    // written without alpha and falls back to black.
    QString out = gameConfigOpening(5) + QStringLiteral("type=\"")
                  + (ui.rbSelect->isChecked() ? QStringLiteral("select") : QStringLiteral("memory"))
                  + QLatin1Char('"') + gameXmlAttribute(QStringLiteral("random"), game5configFlag(ui.cbRandom->isChecked()))
                  + gameXmlAttribute(QStringLiteral("keep_cards"), game5configFlag(ui.cbKeepCards->isChecked()))
                  + gameXmlAttribute(QStringLiteral("min_answers"), game5configNumberText(ui.sbMinAnswers))
                  + gameXmlAttribute(QStringLiteral("background"), ui.bg->text())
                  + gameXmlAttribute(QStringLiteral("background_color"), game5configArgb(m_backgroundColor))
                  + gameXmlAttribute(QStringLiteral("font"), ui.font->currentText())
                  + gameXmlAttribute(QStringLiteral("font_color"),
                                     m_fontColor.isValid() ? m_fontColor.name() : QStringLiteral("#000000"))
                  + QStringLiteral(">\n\n");
    // No flag for the header is stored: the reader checks "Zobrazit záhlaví" when it meets a
    // header-widget element, so leaving the block out is what records the unchecked state.
    out += headerXmlIfShown();
    out += graphicsXml();
    out += QStringLiteral("\n<choices>\n") + levelsXml() + QStringLiteral("</choices>\n</game>");
    return out;
}

QString Game5Dialog::graphicsXml() const
{
    const Ui_Game5Dialog &ui = *m_ui;
    // The alignment box means different things by arrangement. With row 2 chosen there, a
    // horizontal style writes align="bottom", the other two styles write align="right".
    const bool horizontal = ui.cbStyle->currentIndex() == 1;
    QString out = QStringLiteral("<graphics")
                  + gameXmlAttribute(QStringLiteral("icon_size"), game5configNumberText(ui.sbIconSize))
                  + gameXmlAttribute(QStringLiteral("icon_align"),
                                     game5configWord(kGame5IconAligns, 4, ui.cbIconAlign->currentIndex()))
                  + gameXmlAttribute(QStringLiteral("style"), game5configWord(kGame5Styles, 3, ui.cbStyle->currentIndex()))
                  + gameXmlAttribute(QStringLiteral("align"),
                                     game5configWord(horizontal ? kGame5Vertical : kGame5Horizontal, 3,
                                                     ui.cbAlignment->currentIndex()))
                  + gameXmlAttribute(QStringLiteral("final_image"), ui.finalImage->text())
                  + gameXmlAttribute(QStringLiteral("show_icons"), game5configFlag(ui.cbShowIcons->isChecked()))
                  + QStringLiteral(">\n");
    out += game5configEmpty("speaker", {{"src", ui.speaker->text()},
                                        {"halign", game5configWord(kGame5Horizontal, 3, ui.cbSpeakerHalign->currentIndex())},
                                        {"valign", game5configWord(kGame5Vertical, 3, ui.cbSpeakerValign->currentIndex())},
                                        {"width", game5configNumberText(ui.sbSpeakerWidth)},
                                        {"height", game5configNumberText(ui.sbSpeakerHeight)}});
    out += game5configEmpty("response", {{"correct", ui.correct->text()},
                                         {"wrong", ui.wrong->text()},
                                         {"halign", game5configWord(kGame5Horizontal, 3, ui.cbRespHalign->currentIndex())},
                                         {"valign", game5configWord(kGame5Vertical, 3, ui.cbRespValign->currentIndex())},
                                         {"width", game5configNumberText(ui.sbRespWidth)},
                                         {"height", game5configNumberText(ui.sbRespHeight)}});
    // Without a picture the whole element is left out, its width and height included; reading such
    // a file leaves the fields of the "next" button as they are.
    if (!ui.btnNext->text().isEmpty())
        out += game5configEmpty("continue", {{"src", ui.btnNext->text()},
                                             {"width", game5configNumberText(ui.sbBtnNextWidth)},
                                             {"height", game5configNumberText(ui.sbBtnNextHeight)}});
    // A box carries no number in the file. Its position among the box elements is its identity,
    // and readBox appends in the same order.
    for (const Game5DialogBox &box : currentBoxes())
        out += game5configEmpty("box", {{"color", game5configArgb(box.colour)},
                                        {"icon", box.icon},
                                        {"background", box.background}});
    return out + QStringLiteral("</graphics>\n");
}

QString Game5Dialog::levelsXml() const
{
    QString out;
    // Levels and their cards are written in list order, which the reader restores by appending. A
    // level without cards still gets its choice element.
    for (const Game5DialogLevel &level : m_levels) {
        out += QStringLiteral("<choice") + gameXmlAttribute(QStringLiteral("type"), level.type)
               + gameXmlAttribute(QStringLiteral("text"), level.text)
               + gameXmlAttribute(QStringLiteral("hint_type"), level.hintType) + QStringLiteral(">\n");
        for (const Game5DialogCard &card : level.cards)
            out += game5configEmpty("item", {{"src", card.source},
                                             {"hint", card.hint},
                                             {"text", card.hintText},
                                             {"correct", game5configFlag(card.correct)}});
        out += QStringLiteral("</choice>\n");
    }
    return out;
}

// --- Reading --------------------------------------------------------------

void Game5Dialog::readConfigElement(QXmlStreamReader &reader, const QString &endName)
{
    // The file's boxes replace those of a new game; at least four are shown.
    if (endName.isEmpty())
        m_boxes.clear();
    // An empty endName stands for reading the whole file. Only then are the boxes emptied before
    // and filled up after; a call for the inside of a single element leaves the other boxes as
    // they were.
    readElements(reader, endName, 0);
    if (endName.isEmpty()) {
        // Filling up comes before showing: a file with two box elements needs two more entries
        // before the four rows of fields are set.
        ensureFourBoxes();
        showBoxes();
    }
}

// Walks the children of the element endName, which also serves as the context: "speaker" counts
// only inside "graphics", and the same name elsewhere is skipped. Each branch has to use up its
// element to the end tag, either by recursing, by a reader that does so, or through passOver. A
// new branch that does neither would have the element's children taken for its siblings.
void Game5Dialog::readElements(QXmlStreamReader &reader, const QString &endName, int depth)
{
    // An ordinary file goes no deeper than 3: game is met at depth 0, choices at 1, choice at 2
    // and item at 3. Since "game" is accepted under any parent, nested game elements could
    // otherwise recurse without end. The raised error also stops the outer loops from reading
    // further elements.
    if (depth > kGame5MaxDepth) {
        reader.raiseError(tr("Příliš hluboké vnoření."));
        return;
    }
    while (nextChildElement(reader, endName)) {
        // Copied into a string because the reader's own name refers to its buffer and changes as
        // soon as it moves on, while this one is needed again for the recursion and the skipping.
        const QString name = reader.name().toString();
        bool passOver = false;
        if (name == QLatin1String("game")) {
            // The attributes belong to the current start tag, so they are read before the
            // recursion moves the reader to the children.
            readRoot(reader);
            readElements(reader, name, depth + 1);
        } else if (endName == QLatin1String("game") && name == QLatin1String("header-widget")) {
            m_ui->cbShowHeader->setChecked(true);
            // passOver stays false here: the header dialog is relied on to read up to the end of
            // its own element.
            m_header->readHeaderWidget(reader);
        } else if (endName == QLatin1String("game") && name == QLatin1String("graphics")) {
            readGraphics(reader);
            readElements(reader, name, depth + 1);
        } else if (endName == QLatin1String("graphics") && name == QLatin1String("speaker")) {
            QLineEdit *const paths[] = {m_ui->speaker};
            const char *const names[] = {"src"};
            readPlace(reader, paths, names, 1, m_ui->cbSpeakerHalign, m_ui->cbSpeakerValign, m_ui->sbSpeakerWidth,
                      m_ui->sbSpeakerHeight);
            passOver = true;
        } else if (endName == QLatin1String("graphics") && name == QLatin1String("response")) {
            QLineEdit *const paths[] = {m_ui->correct, m_ui->wrong};
            const char *const names[] = {"correct", "wrong"};
            readPlace(reader, paths, names, 2, m_ui->cbRespHalign, m_ui->cbRespValign, m_ui->sbRespWidth,
                      m_ui->sbRespHeight);
            passOver = true;
        } else if (endName == QLatin1String("graphics") && name == QLatin1String("continue")) {
            QLineEdit *const paths[] = {m_ui->btnNext};
            const char *const names[] = {"src"};
            readPlace(reader, paths, names, 1, nullptr, nullptr, m_ui->sbBtnNextWidth, m_ui->sbBtnNextHeight);
            passOver = true;
        } else if (endName == QLatin1String("graphics") && name == QLatin1String("box")) {
            readBox(reader);
            passOver = true;
        } else if (endName == QLatin1String("game") && name == QLatin1String("choices")) {
            readElements(reader, name, depth + 1);
        } else if (endName == QLatin1String("choices") && name == QLatin1String("choice")) {
            // The depth is passed on unchanged, as readLevel adds the one step itself when it
            // recurses for the cards.
            readLevel(reader, depth);
        } else if (endName == QLatin1String("choice") && name == QLatin1String("item")) {
            readCard(reader);
            passOver = true;
        } else {
            passOver = true;
        }
        if (passOver && !skipToEndElement(reader, name))
            return;
    }
}

void Game5Dialog::readRoot(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes a = reader.attributes();
    // Any type other than "select", a missing one included, is taken as the memory game. The
    // wanted button is checked instead of the other being unchecked, since an exclusive radio
    // button gives way only to another one.
    if (a.value(QLatin1String("type")) == QLatin1String("select"))
        m_ui->rbSelect->setChecked(true);
    else
        m_ui->rbMemory->setChecked(true);
    m_ui->bg->setText(a.value(QLatin1String("background")).toString());
    // Colours are taken only when they parse.
    const QColor background = game5configColour(a, "background_color");
    // The member and the button's style change together, so the button shows the colour that
    // configXml will write. A missing or unreadable colour keeps both.
    if (background.isValid()) {
        m_backgroundColor = background;
        m_ui->btnBgColor->setStyleSheet(colourButtonStyle(background));
    }
    m_ui->font->setCurrentText(a.value(QLatin1String("font")).toString());
    const QColor font = game5configColour(a, "font_color");
    if (font.isValid()) {
        m_fontColor = font;
        m_ui->btnFontColor->setStyleSheet(colourButtonStyle(font));
    }
    // Only the exact word "true" checks a box; "1", "TRUE" or a missing attribute unchecks it.
    m_ui->cbRandom->setChecked(a.value(QLatin1String("random")) == QLatin1String("true"));
    m_ui->cbKeepCards->setChecked(a.value(QLatin1String("keep_cards")) == QLatin1String("true"));
    game5configNumber(m_ui->sbMinAnswers, a, "min_answers");
}

void Game5Dialog::readGraphics(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes a = reader.attributes();
    game5configNumber(m_ui->sbIconSize, a, "icon_size");
    m_ui->cbShowIcons->setChecked(a.value(QLatin1String("show_icons")) == QLatin1String("true"));
    // The arrangement first: a new one refills the alignments.
    game5configChoose(m_ui->cbStyle, game5configIndex(kGame5Styles, 3, a.value(QLatin1String("style"))));
    const QStringRef align = a.value(QLatin1String("align"));
    // Both word lists are tried, whatever the style. "bottom" is not in the horizontal one and is
    // found in the vertical one at 2; "center" is at 1 in both, so it does not matter which list
    // answers.
    int alignment = game5configIndex(kGame5Horizontal, 3, align);
    if (alignment < 0)
        alignment = game5configIndex(kGame5Vertical, 3, align);
    game5configChoose(m_ui->cbAlignment, alignment);
    game5configChoose(m_ui->cbIconAlign, game5configIndex(kGame5IconAligns, 4, a.value(QLatin1String("icon_align"))));
    m_ui->finalImage->setText(a.value(QLatin1String("final_image")).toString());
}

// Shared by speaker, response and continue. names[i] is the attribute for the field paths[i], and
// count is the length of both arrays. The two alignment boxes may be null, as for the "next"
// button, but the two spin boxes may not.
void Game5Dialog::readPlace(QXmlStreamReader &reader, QLineEdit *const paths[], const char *const names[], int count,
                            QComboBox *halign, QComboBox *valign, QSpinBox *width, QSpinBox *height)
{
    const QXmlStreamAttributes a = reader.attributes();
    // A missing path empties its field, unlike a missing alignment, which keeps the row already
    // chosen.
    for (int i = 0; i < count; ++i)
        paths[i]->setText(a.value(QLatin1String(names[i])).toString());
    if (halign)
        game5configChoose(halign, game5configIndex(kGame5Horizontal, 3, a.value(QLatin1String("halign"))));
    if (valign)
        game5configChoose(valign, game5configIndex(kGame5Vertical, 3, a.value(QLatin1String("valign"))));
    game5configNumber(width, a, "width");
    game5configNumber(height, a, "height");
}

void Game5Dialog::readBox(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes a = reader.attributes();
    Game5DialogBox box;
    box.icon = a.value(QLatin1String("icon")).toString();
    box.background = a.value(QLatin1String("background")).toString();
    box.colour = game5configColour(a, "color");
    m_boxes << box;
}

void Game5Dialog::readLevel(QXmlStreamReader &reader, int depth)
{
    const QXmlStreamAttributes a = reader.attributes();
    Game5DialogLevel level;
    level.type = a.value(QLatin1String("type")).toString();
    level.hintType = a.value(QLatin1String("hint_type")).toString();
    level.text = a.value(QLatin1String("text")).toString();
    // The level joins the list before its cards are read, because readCard adds each card to the
    // last level. The table row follows only after the cards, when the level is complete.
    m_levels << level;
    readElements(reader, QStringLiteral("choice"), depth + 1);
    appendTableRow();
}

void Game5Dialog::readCard(QXmlStreamReader &reader)
{
    // Taking the last entry of an empty list is not allowed. An item is normally met inside a
    // choice whose level is already listed, but a reading started with endName "choice" could get
    // here with none.
    if (m_levels.isEmpty())
        return;
    const QXmlStreamAttributes a = reader.attributes();
    Game5DialogCard card;
    card.source = a.value(QLatin1String("src")).toString();
    card.hint = a.value(QLatin1String("hint")).toString();
    card.hintText = a.value(QLatin1String("text")).toString();
    card.correct = a.value(QLatin1String("correct")) == QLatin1String("true");
    m_levels.last().cards << card;
}

} // namespace zt
