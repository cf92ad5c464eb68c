/*
 * Edits a game in which a figure moves over a grid of path cards, and keeps the whole exercise in
 * six card grids and a few form widgets. There is no separate model: each card carries its kind,
 * sources, action and angle, configXml writes the file straight from the cells, and readElement
 * with readItemAttributes fills them again on the first show. A card's source is also its
 * identity, by which replaceSource finds the cards to change in other grids. Built-in pictures
 * stand in the cells under their resource names until saving, when storeBuiltInImages has to run
 * before the text is built.
 */
#include "templates/pathplan/tmpl22dialog.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/pathtests.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/importimage.h"
#include "templates/frame/configchooser.h"
#include "templates/frame/gameconfigxml.h"
#include "templates/header/gameheaderdialog.h"
#include "templates/pathplan/tmpl22dialoggrid.h"
#include "templates/pathplan/tmpl22form.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTransform>
#include <QXmlStreamReader>

// The command pictures live in the program library's resources, which the
// linker keeps only when something asks for them.
static void tmpl22dialogRegisterPictures()
{
    Q_INIT_RESOURCE(tmpl22images);
}

namespace zt {

namespace {

const char *const kTmpl22Kind = "tmpl22";
const QString kTmpl22Normal = QStringLiteral("border: 1px solid black; background: white;");
const QString kTmpl22Selected = QStringLiteral("border: 2px solid red; background: white;");

// Bounds on what a file may ask for, applied before any card is made.
const int kTmpl22MaxSide = 50;
// Used for two different counts: readItemAttributes compares it with the filled cards of a bar,
// tmpl22GrowBar with all its cells, the free one included.
const int kTmpl22MaxBarCards = 500;
const int kTmpl22MaxListCards = 500;
// An ordinary file needs depth 3: the document is 0, the inside of game 1, of level 2 and of grid
// 3. Only game is accepted under any parent, so nested game elements are what could drive the
// recursion deeper.
const int kTmpl22MaxDepth = 16;

QString tmpl22Bool(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// A missing attribute and an empty one both give an empty string. Where the difference matters, as
// for cols, x or the figure's src, the caller asks tmpl22Has first.
QString tmpl22Attr(const QXmlStreamReader &reader, const char *name)
{
    return reader.attributes().value(QLatin1String(name)).toString();
}

bool tmpl22Has(const QXmlStreamReader &reader, const char *name)
{
    return reader.attributes().hasAttribute(QLatin1String(name));
}

int tmpl22Filled(const Tmpl22DialogGrid *grid, const QString &kind)
{
    // Counts cards by kind instead of taking the column count, because a bar also has a free cell:
    // after three commands are read into a new bar it has 1 + 3 = 4 columns.
    int count = 0;
    for (const Tmpl22DialogGridLabel *cell : grid->allCells())
        count += cell->kind() == kind ? 1 : 0;
    return count;
}

// A card dropped into a bar's last cell gives the bar one more cell, so a
// free cell always follows the last one filled.
void tmpl22GrowBar(Tmpl22DialogGrid *bar, const Tmpl22DialogGridLabel *target)
{
    // In a bar of five cells a drop into the fifth makes a sixth, while a drop into the third
    // changes nothing, as does a null target.
    if (target && target == bar->lastCell() && bar->columnCount() < kTmpl22MaxBarCards)
        bar->setColumnCount(bar->columnCount() + 1);
}

// A grid's size, cell aspect, horizontal placement (vertically centred),
// accepted kinds and the palette flag of its cells.
void tmpl22Setup(Tmpl22DialogGrid *grid, int columns, int rows, double aspect, qint8 hAlign,
                 const QStringList &kinds, bool palette)
{
    grid->setCellAspect(aspect);
    grid->setCellAlignment(hAlign, 0);
    for (const QString &kind : kinds)
        grid->addAcceptedKind(kind);
    grid->setColumnCount(columns, palette);
    grid->setRowCount(rows, palette);
}

} // namespace

// Runs parallel to builtInCommandImages: setupGrids pairs the two by index, so entry 2 here,
// turn_left, belongs to the left arrow there. A change to one list needs the same change in the
// other.
const QStringList &Tmpl22Dialog::builtInActions()
{
    static const QStringList actions{QStringLiteral("forward"), QStringLiteral("backward"), QStringLiteral("turn_left"),
                                     QStringLiteral("turn_right")};
    return actions;
}

const QStringList &Tmpl22Dialog::builtInCommandImages()
{
    static const QStringList images{
        QStringLiteral(":/configurator/tmpl22/resources/images/tmpl22/arrow_forward.png"),
        QStringLiteral(":/configurator/tmpl22/resources/images/tmpl22/arrow_backward.png"),
        QStringLiteral(":/configurator/tmpl22/resources/images/tmpl22/arrow_left.png"),
        QStringLiteral(":/configurator/tmpl22/resources/images/tmpl22/arrow_right.png")};
    return images;
}

QString Tmpl22Dialog::defaultFigureImage()
{
    return QStringLiteral(":/games/game1/resources/images/game1/worm_head.png");
}

QPixmap Tmpl22Dialog::defaultFigurePicture()
{
    // A negative angle turns counterclockwise in Qt, so the resource, which looks to the right,
    // comes out looking up. That is the picture for angle 0.
    return QPixmap(defaultFigureImage()).transformed(QTransform().rotate(-90));
}

Tmpl22Dialog::Tmpl22Dialog(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent)
    : ConfigDialogFrame(home, exerciseFolder, playerPage, QLatin1String(kTmpl22Kind),
                        QStringLiteral("tmpl22_config.xml"), QStringLiteral("pages/instmpl22cfg.html"), parent),
      ui(new Ui_Tmpl22Dialog), homeFolderFlag(home), relativeFolder(exerciseFolder)
{
    // The order counts: the resources have to be registered before setupGrids puts their pictures
    // into cells, and setupUi has to create the widgets that setBgColor and setupGrids use.
    tmpl22dialogRegisterPictures();
    ui->setupUi(this);
    setWriteFailureCritical();
    header = new GameHeaderDialog(exerciseDir(), this);
    setBgColor(QColor(QStringLiteral("#fff6c6")));
    setupGrids();
}

Tmpl22Dialog::~Tmpl22Dialog() = default;

void Tmpl22Dialog::setupGrids()
{
    Tmpl22DialogGrid *grids[] = {ui->gameArea, ui->itemList, ui->commandBar, ui->pathBar, ui->commandList,
                                 ui->playerList};
    for (Tmpl22DialogGrid *grid : grids)
        grid->setOwner(this);

    const QString path = QStringLiteral("path");
    const QString command = QStringLiteral("command");
    // The kinds keep the cards apart: the game area takes path cards and the figure, while each
    // bar takes one kind. 5 by 4 is the size of a new exercise; a file brings its own cols and
    // rows.
    tmpl22Setup(ui->gameArea, 5, 4, 1.0, 0, {path, QStringLiteral("player")}, false);
    tmpl22Setup(ui->itemList, 4, 1, 1.0, 0, {path}, true);
    ui->itemList->setGrowHeight(true);
    // The slot names of the grids do not follow Qt's pattern of object and signal name, so
    // connecting by name would not bind them. They need the explicit connects here and below.
    connect(ui->itemList, &Tmpl22DialogGrid::item_clicked, this, &Tmpl22Dialog::on_itemList_selected);
    tmpl22Setup(ui->commandBar, 1, 1, 2.14, -1, {command}, false);
    ui->commandBar->setGrowWidth(true);
    connect(ui->commandBar, &Tmpl22DialogGrid::item_dropped, this, &Tmpl22Dialog::on_commandBar_dropped);
    tmpl22Setup(ui->pathBar, 1, 1, 1.0, -1, {path}, false);
    ui->pathBar->setGrowWidth(true);
    connect(ui->pathBar, &Tmpl22DialogGrid::item_dropped, this, &Tmpl22Dialog::on_pathBar_dropped);
    connect(ui->gameArea, &Tmpl22DialogGrid::item_dropped, this, &Tmpl22Dialog::on_grid_dropped);
    tmpl22Setup(ui->commandList, 4, 1, 2.14, 0, {command}, false);
    // The built-in pictures are shown from the resources; they are copied into
    // the exercise folder only when the file is written, so a cancelled new
    // exercise leaves its folder empty.
    for (int i = 0; i < builtInActions().size(); ++i)
        ui->commandList->appendCommand(builtInCommandImages().at(i), QString(), QStringLiteral("command"),
                                       builtInActions().at(i), true, false);

    // One column shows the same figure at four angles, and no kind is accepted here. Cell (0, 0)
    // later speaks for the whole list: setPlayer and on_btnChgPlayer_clicked take the current
    // picture name from it, so the four cards must share one source.
    tmpl22Setup(ui->playerList, 1, 4, 1.0, 0, {}, false);
    for (int angle : {0, 90, 180, 270})
        ui->playerList->appendTurnedItem(defaultFigureImage(), QString(), angle, QStringLiteral("player"), true, false);
}

QPixmap Tmpl22Dialog::cardImage(const QString &source) const
{
    if (source.isEmpty())
        return QPixmap();
    // The built-in names have to be caught before the path is joined, since a resource name
    // appended to the exercise folder would lead to no picture. The figure is the only source that
    // is turned on loading.
    if (source == defaultFigureImage())
        return defaultFigurePicture();
    if (builtInCommandImages().contains(source))
        return QPixmap(source);
    // Any other source is relative to the exercise folder. The joined path has to lie inside the
    // media folder; if it does not, or there is no such folder, the result is a null pixmap, on
    // which callers keep the picture a card already has.
    const QString base = mediaBaseDir(homeFolderFlag);
    const QString path = normalizeSlashPath(exerciseDir().path() + QLatin1Char('/') + source);
    if (base.isEmpty() || !isInsideDir(path, QDir(base)))
        return QPixmap();
    return QPixmap(path);
}

QString Tmpl22Dialog::importCardImage(const QString &source) const
{
    return importImage(source, exerciseDir(), QSize(1600, 1200), Qt::KeepAspectRatio);
}

void Tmpl22Dialog::storeBuiltInImages()
{
    // Copies each built-in picture that some card still uses into the exercise folder and renames
    // those cards to the copy. After a successful run no card carries the resource name, so the
    // next save makes no second copy. Where a step fails, the cards keep the resource name and the
    // next save tries again.
    QStringList builtIn = builtInCommandImages();
    builtIn << defaultFigureImage();
    Tmpl22DialogGrid *grids[] = {ui->gameArea, ui->itemList, ui->commandBar, ui->pathBar, ui->commandList,
                                 ui->playerList};
    for (const QString &resource : builtIn) {
        bool used = false;
        for (Tmpl22DialogGrid *grid : grids) {
            for (const Tmpl22DialogGridLabel *cell : grid->allCells())
                used = used || cell->src() == resource;
        }
        if (!used || !QFile::exists(resource))
            continue;
        // The figure goes into the folder as the grids show it, looking up.
        QTemporaryDir turned;
        QString from = resource;
        // cardImage turns the figure only under its resource name and loads a copy as it is. The
        // copy must therefore be stored already turned, or the figure would jump by a quarter turn
        // after saving. The temporary folder lives to the end of this pass, long enough for the
        // import to read from it.
        if (resource == defaultFigureImage()) {
            from = turned.path() + QStringLiteral("/worm_head.png");
            if (!turned.isValid() || !defaultFigurePicture().save(from, "PNG"))
                continue;
        }
        const QString copy = importCardImage(from);
        if (copy.isEmpty())
            continue;
        for (Tmpl22DialogGrid *grid : grids)
            grid->replaceSource(copy, resource);
    }
}

bool Tmpl22Dialog::writeConfigFile()
{
    // configXml writes each card's source as it stands, so the cards must be renamed to their
    // copies first; otherwise resource names would end up in the file.
    storeBuiltInImages();
    return ConfigDialogFrame::writeConfigFile();
}

bool Tmpl22Dialog::buildConfigXml(QString &text)
{
    text = configXml();
    return true;
}

void Tmpl22Dialog::setBgColor(const QColor &colour)
{
    // A missing or unreadable background_color gives an invalid QColor, so a file without one
    // keeps the colour already set, at first the constructor's #fff6c6.
    if (!colour.isValid())
        return;
    bgColor = colour;
    // A border of its own makes the style sheet paint the flat swatch; with
    // the colour alone the style draws nothing and the swatch stays unseen.
    ui->btnBgColor->setStyleSheet(QStringLiteral("background-color: ") + colour.name()
                                  + QStringLiteral("; border: 1px solid #808080;"));
    ui->btnBgColor->setAutoFillBackground(true);
}

// Element and attribute names are shared with readElement and readItemAttributes, which recognise
// an element by its name and its parent; a change here needs the same change there. Nearly every
// part is taken from the cells in their present state, so the figure and the cards are filtered by
// kind and free cells leave no trace.
QString Tmpl22Dialog::configXml() const
{
    const QString itemTag = QStringLiteral("<item");
    const QString itemEnd = QStringLiteral("></item>\n");
    QString out = gameConfigOpening(11) + QStringLiteral("type=\"free\"")
                  + gameXmlAttribute(QStringLiteral("background_color"), bgColor.name())
                  + gameXmlAttribute(QStringLiteral("version"), QStringLiteral("1")) + QStringLiteral(">\n\n");
    if (ui->cbShowHeader->isChecked())
        out += header->headerWidgetXml();

    // The figure: the first player card of the grid, rows from the top.
    int px = 0, py = 0, angle = 0;
    // Without a figure on the grid the player element is still written, with x, y and angle 0 and
    // an empty source.
    QString src;
    bool found = false;
    for (int r = 0; r < ui->gameArea->rowCount() && !found; ++r) {
        for (int c = 0; c < ui->gameArea->columnCount() && !found; ++c) {
            const Tmpl22DialogGridLabel *cell = ui->gameArea->cellAt(c, r);
            if (cell && cell->kind() == QLatin1String("player")) {
                px = c;
                py = r;
                angle = cell->angle();
                src = cell->src();
                found = true;
            }
        }
    }
    out += QStringLiteral("<level><player") + gameXmlAttribute(QStringLiteral("x"), QString::number(px))
           + gameXmlAttribute(QStringLiteral("y"), QString::number(py))
           + gameXmlAttribute(QStringLiteral("angle"), QString::number(angle))
           + gameXmlAttribute(QStringLiteral("src"), src);
    if (!ui->pathSrc->text().isEmpty())
        out += gameXmlAttribute(QStringLiteral("path"), ui->pathSrc->text());
    out += QStringLiteral("></player>\n\n");

    out += QStringLiteral("<grid") + gameXmlAttribute(QStringLiteral("cols"), QString::number(ui->gameArea->columnCount()))
           + gameXmlAttribute(QStringLiteral("rows"), QString::number(ui->gameArea->rowCount()))
           + gameXmlAttribute(QStringLiteral("locked"), tmpl22Bool(ui->btnGridLock->isChecked())) + QStringLiteral(">\n");
    for (int r = 0; r < ui->gameArea->rowCount(); ++r) {
        for (int c = 0; c < ui->gameArea->columnCount(); ++c) {
            const Tmpl22DialogGridLabel *cell = ui->gameArea->cellAt(c, r);
            if (!cell || cell->kind() != QLatin1String("path"))
                continue;
            out += itemTag + gameXmlAttribute(QStringLiteral("src"), cell->src());
            // On the grid and in the path bar the alternative is written only for a card that
            // shows it. The palette further down writes it whenever there is one, so a card with
            // a.png and b.png keeps both there even while the main pictures are in use.
            if (cell->showsAlt())
                out += gameXmlAttribute(QStringLiteral("alt_src"), cell->altSrc());
            out += gameXmlAttribute(QStringLiteral("x"), QString::number(c))
                   + gameXmlAttribute(QStringLiteral("y"), QString::number(r)) + itemEnd;
        }
    }
    out += QStringLiteral("</grid>\n\n");

    out += QStringLiteral("<commandBar")
           + gameXmlAttribute(QStringLiteral("locked"), tmpl22Bool(ui->btnCommandBarLock->isChecked()))
           + gameXmlAttribute(QStringLiteral("slots"), QString::number(ui->sbCommandSlots->value()))
           + QStringLiteral(">\n");
    for (const Tmpl22DialogGridLabel *cell : ui->commandBar->allCells()) {
        if (cell->kind() == QLatin1String("command"))
            out += QStringLiteral("<command") + gameXmlAttribute(QStringLiteral("src"), cell->src())
                   + gameXmlAttribute(QStringLiteral("action"), cell->action()) + QStringLiteral("></command>\n");
    }
    out += QStringLiteral("</commandBar>\n\n");

    out += QStringLiteral("<pathBar")
           + gameXmlAttribute(QStringLiteral("locked"), tmpl22Bool(ui->btnPathBarLock->isChecked()))
           + gameXmlAttribute(QStringLiteral("slots"), QString::number(ui->sbPathSlots->value())) + QStringLiteral(">\n");
    for (const Tmpl22DialogGridLabel *cell : ui->pathBar->allCells()) {
        if (cell->kind() != QLatin1String("path"))
            continue;
        out += itemTag + gameXmlAttribute(QStringLiteral("src"), cell->src());
        if (cell->showsAlt())
            out += gameXmlAttribute(QStringLiteral("alt_src"), cell->altSrc());
        out += itemEnd;
    }
    out += QStringLiteral("</pathBar>\n\n");

    // Both palettes are written whatever the locks: the player offers none
    // of a locked bar, but the teacher's palettes come back on reopening.
    out += QStringLiteral("<items")
           + gameXmlAttribute(QStringLiteral("use_alt"), tmpl22Bool(ui->rbImgAlternative->isChecked()))
           + QStringLiteral(">\n");
    for (const Tmpl22DialogGridLabel *cell : ui->itemList->allCells()) {
        if (cell->kind() != QLatin1String("path"))
            continue;
        out += itemTag + gameXmlAttribute(QStringLiteral("src"), cell->src());
        if (!cell->altSrc().isEmpty())
            out += gameXmlAttribute(QStringLiteral("alt_src"), cell->altSrc());
        out += itemEnd;
    }
    out += QStringLiteral("</items>\n\n");
    out += QStringLiteral("<commands>\n");
    for (const Tmpl22DialogGridLabel *cell : ui->commandList->allCells()) {
        if (cell->kind() == QLatin1String("command"))
            out += QStringLiteral("<command") + gameXmlAttribute(QStringLiteral("src"), cell->src())
                   + gameXmlAttribute(QStringLiteral("action"), cell->action()) + QStringLiteral("></command>\n");
    }
    out += QStringLiteral("</commands>\n\n");
    out += QStringLiteral("</level></game>\n");
    return out;
}

void Tmpl22Dialog::showEvent(QShowEvent *event)
{
    // Only the widget's own show handling: the dialog's, which moves it over
    // its parent, is left out, so the window stands where it is placed.
    QWidget::showEvent(event);
    // A window can be shown more than once. Loading again would append the file's cards to those
    // already in the bars and palette and overwrite unsaved changes.
    if (loaded)
        return;
    // Set before reading, because loadConfig may open a message and a further show event must not
    // start a second load. A new exercise has no file yet and simply keeps the defaults from the
    // constructor.
    loaded = true;
    if (QFile::exists(configPath()))
        loadConfig();
}

void Tmpl22Dialog::loadConfig()
{
    QFile file(configPath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        modalInformation(nullptr, tr("Chyba"), tr("Konfiguraci se nepodařilo načí\u00ADst."));
        return;
    }
    QXmlStreamReader reader(&file);
    pendingPlayer = PendingPlayer();
    commandsReplaced = false;
    // No end tag has an empty name, so this outermost call runs until the document ends or an
    // error makes atEnd true. What was read up to then stays in the dialog.
    readElement(reader, QString(), 0);
    // use_alt is read before the items, when the palette is still without the file's cards, and
    // each card is read in showing its main picture. The switch to the alternatives therefore has
    // to be made once more when all are there.
    if (ui->rbImgAlternative->isChecked())
        on_rbImgDefault_toggled(false);
}

// Each call consumes one element: it starts after the opening tag of parent and returns at its end
// tag. Comparing the name is enough, because a nested element of the same name is consumed by its
// own call or by skipToEndElement.
void Tmpl22Dialog::readElement(QXmlStreamReader &reader, const QString &parent, int depth)
{
    if (depth > kTmpl22MaxDepth) {
        // The error makes atEnd true for the shared reader, so the loops of all outer calls end as
        // well.
        reader.raiseError(tr("Příliš hluboké vnoření."));
        return;
    }
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement && reader.name() == parent)
            return;
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QString name = reader.name().toString();
        if (name == QLatin1String("game")) {
            // Attributes are available only while the reader stands on the start tag, so in each
            // branch they are taken before the nested call moves on.
            setBgColor(QColor(tmpl22Attr(reader, "background_color")));
            readElement(reader, name, depth + 1);
        } else if (name == QLatin1String("header-widget") && parent == QLatin1String("game")) {
            // The presence of the element is itself the setting: configXml writes it only when the
            // box is ticked.
            ui->cbShowHeader->setChecked(true);
            header->readHeaderWidget(reader);
        } else if (name == QLatin1String("level") && parent == QLatin1String("game")) {
            pendingPlayer = PendingPlayer();
            readElement(reader, name, depth + 1);
            // The figure goes on the grid once the grid has its size.
            if (pendingPlayer.present && !pendingPlayer.src.isEmpty())
                setPlayer(pendingPlayer.x, pendingPlayer.y, pendingPlayer.angle, pendingPlayer.src);
            pendingPlayer = PendingPlayer();
        } else if (name == QLatin1String("player") && parent == QLatin1String("level")) {
            // configXml writes the player ahead of the grid, so at this point the area still has
            // its old size. A figure at x 9 in a file with ten columns would find no cell in the
            // initial five; its values wait here until the level has been read.
            pendingPlayer.present = true;
            pendingPlayer.x = gameXmlInt(tmpl22Attr(reader, "x"));
            pendingPlayer.y = gameXmlInt(tmpl22Attr(reader, "y"));
            pendingPlayer.angle = gameXmlInt(tmpl22Attr(reader, "angle"));
            // A player without a src attribute gets the figure on offer in the list, whereas an
            // empty src means that there is no figure and nothing is placed.
            const Tmpl22DialogGridLabel *first = ui->playerList->cellAt(0, 0);
            pendingPlayer.src = tmpl22Has(reader, "src") ? tmpl22Attr(reader, "src")
                                                         : (first ? first->src() : QString());
            ui->pathSrc->setText(tmpl22Attr(reader, "path"));
            readElement(reader, name, depth + 1);
        } else if (name == QLatin1String("grid") && parent == QLatin1String("level")) {
            // A missing size leaves the present one. Others are forced into 1 to 50: 0 becomes 1
            // and 200 becomes 50.
            if (tmpl22Has(reader, "cols"))
                ui->gameArea->setColumnCount(qBound(1, gameXmlInt(tmpl22Attr(reader, "cols")), kTmpl22MaxSide));
            if (tmpl22Has(reader, "rows"))
                ui->gameArea->setRowCount(qBound(1, gameXmlInt(tmpl22Attr(reader, "rows")), kTmpl22MaxSide));
            ui->btnGridLock->setChecked(tmpl22Attr(reader, "locked") == QLatin1String("true"));
            readElement(reader, name, depth + 1);
        } else if (name == QLatin1String("commandBar") && parent == QLatin1String("level")) {
            ui->btnCommandBarLock->setChecked(tmpl22Attr(reader, "locked") == QLatin1String("true"));
            ui->sbCommandSlots->setValue(gameXmlInt(tmpl22Attr(reader, "slots")));
            readElement(reader, name, depth + 1);
        } else if (name == QLatin1String("pathBar") && parent == QLatin1String("level")) {
            ui->btnPathBarLock->setChecked(tmpl22Attr(reader, "locked") == QLatin1String("true"));
            ui->sbPathSlots->setValue(gameXmlInt(tmpl22Attr(reader, "slots")));
            readElement(reader, name, depth + 1);
        } else if (name == QLatin1String("items") && parent == QLatin1String("level")) {
            if (tmpl22Attr(reader, "use_alt") == QLatin1String("true"))
                ui->rbImgAlternative->setChecked(true);
            readElement(reader, name, depth + 1);
        } else if (name == QLatin1String("commands")
                   && (parent == QLatin1String("level") || parent == QLatin1String("game"))) {
            // The file's commands replace the built-in ones (once per file).
            if (!commandsReplaced) {
                // Without a commands element the built-in commands stay. The list is emptied to 0
                // columns and gains one per command read, so four commands give four columns; a
                // second commands element adds to the first.
                commandsReplaced = true;
                ui->commandList->setColumnCount(0);
                ui->commandList->setRowCount(1);
            }
            readElement(reader, name, depth + 1);
        } else if ((name == QLatin1String("item")
                    && (parent == QLatin1String("grid") || parent == QLatin1String("pathBar")
                        || parent == QLatin1String("items")))
                   || (name == QLatin1String("command")
                       && (parent == QLatin1String("commandBar") || parent == QLatin1String("commands")))) {
            // The attributes have to be read before skipping, which leaves the start tag. Unknown
            // elements are skipped with all they contain, so an item inside one is not picked up.
            readItemAttributes(reader, parent);
            if (!skipToEndElement(reader, name))
                return;
        } else if (!skipToEndElement(reader, name)) {
            return;
        }
    }
}

void Tmpl22Dialog::readItemAttributes(QXmlStreamReader &reader, const QString &parent)
{
    const QString src = tmpl22Attr(reader, "src");
    const QString alt = tmpl22Attr(reader, "alt_src");
    const QString action = tmpl22Attr(reader, "action");
    const QString path = QStringLiteral("path");
    const QString command = QStringLiteral("command");
    if (parent == QLatin1String("grid")) {
        // -1 marks a missing coordinate, so a card without a full position is left out instead of
        // landing in row or column 0.
        const int x = tmpl22Has(reader, "x") ? gameXmlInt(tmpl22Attr(reader, "x")) : -1;
        const int y = tmpl22Has(reader, "y") ? gameXmlInt(tmpl22Attr(reader, "y")) : -1;
        if (x >= 0 && y >= 0 && !src.isEmpty())
            ui->gameArea->placeItem(x, y, src, alt, 0, path, false, false);
    } else if (parent == QLatin1String("pathBar")) {
        if (src.isEmpty() || tmpl22Filled(ui->pathBar, path) >= kTmpl22MaxBarCards)
            return;
        // A column is added for each card on top of the one the bar starts with, which leaves a
        // free cell at the end for the next drop. Cards over the limit are passed over without a
        // message.
        ui->pathBar->setColumnCount(ui->pathBar->columnCount() + 1);
        ui->pathBar->appendItem(src, alt, path, false, false);
    } else if (parent == QLatin1String("items")) {
        if (src.isEmpty() || tmpl22Filled(ui->itemList, path) >= kTmpl22MaxListCards)
            return;
        Tmpl22DialogGridLabel *cell = ui->itemList->appendItem(src, alt, path, true, false);
        // A palette card starts with its main picture; loadConfig switches the whole palette at
        // the end if the file asks for the alternatives.
        cell->setShowsAlt(false);
    } else if (parent == QLatin1String("commandBar")) {
        if (src.isEmpty() || action.isEmpty() || tmpl22Filled(ui->commandBar, command) >= kTmpl22MaxBarCards)
            return;
        ui->commandBar->setColumnCount(ui->commandBar->columnCount() + 1);
        ui->commandBar->appendCommand(src, QString(), command, action, false, false);
    } else if (parent == QLatin1String("commands")) {
        if (src.isEmpty() || action.isEmpty() || tmpl22Filled(ui->commandList, command) >= kTmpl22MaxListCards)
            return;
        ui->commandList->setColumnCount(ui->commandList->columnCount() + 1);
        ui->commandList->appendCommand(src, QString(), command, action, true, false);
    }
}

// Moves or replaces the figure. A negative x, y or angle and an empty source mean "as the present
// figure has it": with a figure at (2, 1), the values -1, -1, 90 and an empty source turn it on
// the spot. The old figure is cleared before the new one is placed, so one remains.
void Tmpl22Dialog::setPlayer(int x, int y, int angle, const QString &source)
{
    QString src = source;
    for (int r = 0; r < ui->gameArea->rowCount(); ++r) {
        bool done = false;
        for (int c = 0; c < ui->gameArea->columnCount(); ++c) {
            Tmpl22DialogGridLabel *cell = ui->gameArea->cellAt(c, r);
            if (!cell || cell->kind() != QLatin1String("player"))
                continue;
            if (x < 0)
                x = c;
            if (y < 0)
                y = r;
            if (angle < 0)
                angle = cell->angle();
            if (src.isEmpty())
                src = cell->src();
            ui->gameArea->emptyCell(c, r);
            done = true;
            break;
        }
        if (done)
            break;
    }
    const Tmpl22DialogGridLabel *first = ui->playerList->cellAt(0, 0);
    // Without a figure and without a picture the offered figure is placed;
    // an empty source would rename the figures of the list to nothing.
    if (src.isEmpty() && first)
        src = first->src();
    if (src.isEmpty())
        return;
    // The list takes over the picture of the placed figure, so that a figure dragged from it later
    // looks the same and on_btnChgPlayer_clicked finds both under one name.
    if (first && first->src() != src)
        ui->playerList->replaceSource(src, first->src());
    ui->gameArea->placeItem(x, y, src, QString(), angle, QStringLiteral("player"), false, false);
}

QString Tmpl22Dialog::chooseOneImage()
{
    const QString chosen = chooseConfigFile(this, tr("Zvol obrázek"), lastImageFolder(), tr("Obrázky (*.png *.PNG *.jpg *.JPG)"));
    // An empty result stands for a cancelled choice as well as a failed import; callers then
    // change nothing.
    return chosen.isEmpty() ? QString() : importCardImage(chosen);
}

void Tmpl22Dialog::on_btnAddItems_clicked()
{
    const QStringList chosen =
        chooseConfigFiles(this, tr("Zvol obrázek"), lastImageFolder(), tr("Obrázky (*.png *.PNG *.jpg *.JPG)"));
    for (const QString &file : chosen) {
        // A file that cannot be imported is left out and the rest are still added. New cards have
        // no alternative; on_btnChangeItem_clicked gives them one while the alternative pictures
        // are selected.
        const QString src = importCardImage(file);
        if (!src.isEmpty())
            ui->itemList->appendItem(src, QString(), QStringLiteral("path"), true, false);
    }
}

void Tmpl22Dialog::on_grid_dropped(Tmpl22DialogGridLabel *target)
{
    if (!target || target->kind() != QLatin1String("player"))
        return;
    // The exercise has one figure and configXml writes just the first it finds, so a newly dropped
    // figure displaces the others. The target is spared by comparing pointers; dropped path cards
    // do not get this far.
    for (Tmpl22DialogGridLabel *cell : ui->gameArea->allCells()) {
        if (cell != target && cell->kind() == QLatin1String("player"))
            cell->setImage(QPixmap());
    }
}

void Tmpl22Dialog::on_commandBar_dropped(Tmpl22DialogGridLabel *target)
{
    tmpl22GrowBar(ui->commandBar, target);
}

void Tmpl22Dialog::on_pathBar_dropped(Tmpl22DialogGridLabel *target)
{
    tmpl22GrowBar(ui->pathBar, target);
}

void Tmpl22Dialog::on_itemList_selected(Tmpl22DialogGridLabel *target)
{
    // The frame of the previous card has to be reset while its pointer is still at hand. Nothing
    // is selected at first, hence the test.
    if (selected)
        selected->setStyleSheet(kTmpl22Normal);
    selected = target;
    if (selected)
        selected->setStyleSheet(kTmpl22Selected);
    ui->btnChangeItem->setEnabled(true);
    ui->btnRemoveItem->setEnabled(true);
}

void Tmpl22Dialog::on_btnHeader_clicked()
{
    // The box is ticked before the dialog opens and stays ticked however it is closed, so the
    // header goes into the file.
    ui->cbShowHeader->setChecked(true);
    execModalDialog(header);
}

void Tmpl22Dialog::on_btnBgColor_clicked()
{
    setBgColor(modalGetColor(bgColor, this, tr("Zvol barvu pozadí"), QColorDialog::ShowAlphaChannel));
}

void Tmpl22Dialog::on_btnOk_clicked()
{
    save();
}

void Tmpl22Dialog::on_btnCancel_clicked()
{
    reject();
}

void Tmpl22Dialog::on_rbImgDefault_toggled(bool checked)
{
    for (Tmpl22DialogGridLabel *cell : ui->itemList->allCells()) {
        if (!cell->isFilled())
            continue;
        // A card without an alternative goes on showing its main picture in either mode: with only
        // a.png it stays on a.png, while one that also has b.png changes to it when checked is
        // false.
        const bool alt = !checked && !cell->altSrc().isEmpty();
        const QPixmap image = cardImage(alt ? cell->altSrc() : cell->src());
        if (!image.isNull())
            cell->setImage(image);
        cell->setShowsAlt(alt);
    }
}

void Tmpl22Dialog::on_btnChangeItem_clicked()
{
    if (!selected || !selected->isFilled())
        return;
    const QString newSrc = chooseOneImage();
    // Choosing a file lets other events run, so the selection is tested once more before it is
    // used.
    if (newSrc.isEmpty() || !selected)
        return;
    // The main source links a palette card with its copies on the grid and in the path bar, and in
    // both modes they are looked up by it. It has to be saved before setSrc changes it.
    const QString oldSrc = selected->src();
    if (ui->rbImgDefault->isChecked()) {
        ui->pathBar->replaceSource(newSrc, oldSrc);
        ui->gameArea->replaceSource(newSrc, oldSrc);
        selected->setSrc(newSrc);
    } else {
        ui->pathBar->replaceAltSource(newSrc, oldSrc);
        ui->gameArea->replaceAltSource(newSrc, oldSrc);
        selected->setAltSrc(newSrc);
    }
    const QPixmap image = cardImage(newSrc);
    if (!image.isNull())
        selected->setImage(image);
}

void Tmpl22Dialog::on_btnRemoveItem_clicked()
{
    if (selected) {
        // The frame is reset and the pointer dropped before compact rearranges the cells, so no
        // selection is left on a cell that may then hold another card. Only the palette changes;
        // cards already placed on the grid or in the path bar stay.
        selected->setImage(QPixmap());
        selected->setStyleSheet(kTmpl22Normal);
        selected = nullptr;
        ui->itemList->compact(true);
    }
    ui->btnChangeItem->setEnabled(false);
    ui->btnRemoveItem->setEnabled(false);
}

void Tmpl22Dialog::on_btnChgPlayer_clicked()
{
    const QString newSrc = chooseOneImage();
    const Tmpl22DialogGridLabel *first = ui->playerList->cellAt(0, 0);
    if (newSrc.isEmpty() || !first)
        return;
    // Kept as a copy, because the replacement in the list changes the source of this very cell.
    // Grid and list are renamed together so that they go on sharing one name; an empty old name
    // identifies no figure, so nothing is replaced.
    const QString oldSrc = first->src();
    if (oldSrc.isEmpty())
        return;
    ui->gameArea->replaceSource(newSrc, oldSrc);
    ui->playerList->replaceSource(newSrc, oldSrc);
}

void Tmpl22Dialog::on_btnPath_clicked()
{
    const QString src = chooseOneImage();
    if (!src.isEmpty())
        ui->pathSrc->setText(src);
}

void Tmpl22Dialog::on_btnPathDel_clicked()
{
    // With the field empty, configXml leaves the path attribute out of the player element, and
    // reading such a file clears the field again.
    ui->pathSrc->clear();
}

} // namespace zt
