/*
 * Turns the text items named in five rows into a drop exercise on the current page. Showing the
 * dialog loads the page's texts and checks the rows against them; each edit checks its row again,
 * and the generate button follows the states of all rows. A run then builds things in the order in
 * which they need each other's ids: the box picture, the coloured copies, the script naming both,
 * and the region that starts the script. The row states and their indexes into m_pageTexts are
 * shared by these steps, so the list must not be replaced without checking the rows again.
 */
#include "scripting/generators/dropfield.h"

#include "common/files/folders.h"
#include "common/parsing/texthelpers.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/imagehelpers.h"
#include "common/pictures/importimage.h"
#include "common/webviews/nonetworkaccessmanager.h"
#include "common/webviews/pagesockets.h"
#include "document/regions/imagemapregion.h"
#include "document/scrivofile.h"
#include "scene/items/graphicsfileitem.h"
#include "scripting/generators/generatorrun.h"
#include "scripting/generators/generatorwindowhost.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <algorithm>

namespace zt {

namespace {

// The indentation of the generated script: no-break space, space, twice.
const QString &dropfieldIndent()
{
    static const QString indent = QString(QChar(0x00A0)) + QLatin1Char(' ') + QChar(0x00A0) + QLatin1Char(' ');
    return indent;
}

} // namespace

// Moves the box only when it is not already below the lowest answer. Answers on layers 5 and 3
// with the box on 200 give 2; with the box on 1 it stays on 1. An equal layer counts as too high:
// 4 and 4 give 3. The result is held at 0, so a lowest answer on 0 shares that layer with the box.
int DropField::layerBelowAnswers(const QList<int> &answerLayers, int boxLayer)
{
    if (answerLayers.isEmpty())
        return boxLayer;
    const int lowest = *std::min_element(answerLayers.begin(), answerLayers.end());
    return lowest > boxLayer ? boxLayer : std::max(0, lowest - 1);
}

// Expects an array of five rows, checked against this very list: found is a valid index only while
// the state is 1.
int DropField::boxLayerFor(const Row *rows, const QList<FileItem> &texts, int boxLayer)
{
    QList<int> layers;
    for (int i = 0; i < 5; ++i) {
        if (rows[i].state == 1)
            layers.append(texts.at(rows[i].found).layer);
    }
    return layerBelowAnswers(layers, boxLayer);
}

DropField::DropField(QWidget *parent)
    : QDialog(parent), helpPage(QStringLiteral("pages/insgen.html#dropfield"))
{
    buildForm();
    // The page only turns item HTML into plain text and recolours it: no
    // scripts, no requests.
    m_page = new QWebPage(this);
    closePageSockets(m_page);
    m_page->setNetworkAccessManager(new NoNetworkAccessManager(m_page));
    m_page->settings()->setAttribute(QWebSettings::JavascriptEnabled, false);
    m_page->settings()->setAttribute(QWebSettings::AutoLoadImages, false);
    // Taken before a row is first checked, because validateRow recolours the id fields and this is
    // the colour it returns to.
    m_normalColour = m_rows[0].id->palette().color(QPalette::Current, QPalette::Text);
    for (int i = 0; i < 5; ++i) {
        // onIdTextChanged reads this number back from its sender to learn which row was edited, so
        // one slot serves all five fields.
        m_rows[i].id->setProperty("i", i);
        connect(m_rows[i].radio, &QRadioButton::toggled, this, &DropField::slot_enableButGen);
        connect(m_rows[i].id, &QLineEdit::textChanged, this, &DropField::onIdTextChanged);
    }
    setupGeneratorKeybButton(m_keybButton);
    // Finds the slots of the two buttons by the object names given in buildForm, which therefore
    // has to run first.
    QMetaObject::connectSlotsByName(this);
}

DropField::~DropField() = default;

void DropField::buildForm()
{
    setWindowTitle(tr("Drop pole"));
    resize(260, 248);
    auto *grid = new QGridLayout(this);
    auto *idHeading = new QLabel(tr("Id"), this);
    idHeading->setObjectName(QStringLiteral("label"));
    idHeading->setAlignment(Qt::AlignCenter);
    auto *previewHeading = new QLabel(tr("Náhled"), this);
    previewHeading->setObjectName(QStringLiteral("label_2"));
    grid->addWidget(idHeading, 0, 1);
    grid->addWidget(previewHeading, 0, 2);
    for (int i = 0; i < 5; ++i) {
        Row &row = m_rows[i];
        const QString n = QString::number(i + 1);
        // The radio buttons share one parent and are auto-exclusive by default, so at most one row
        // can be marked as correct.
        row.radio = new QRadioButton(this);
        row.radio->setObjectName(QStringLiteral("rb") + n);
        row.radio->setFixedWidth(15);
        row.id = new QLineEdit(this);
        row.id->setObjectName(QStringLiteral("id") + n);
        row.id->setMinimumWidth(100);
        row.preview = new QLabel(this);
        row.preview->setObjectName(QStringLiteral("txt") + n);
        grid->addWidget(row.radio, i + 1, 0);
        grid->addWidget(row.id, i + 1, 1);
        grid->addWidget(row.preview, i + 1, 2);
    }
    auto *buttons = new QHBoxLayout;
    m_keybButton = new QToolButton(this);
    m_keybButton->setObjectName(QStringLiteral("keybButton"));
    m_butCancel = new QPushButton(tr("Zrušit"), this);
    m_butCancel->setObjectName(QStringLiteral("butCancel"));
    m_butGen = new QPushButton(tr("Generuj"), this);
    m_butGen->setObjectName(QStringLiteral("butGen"));
    m_butGen->setEnabled(false);
    buttons->addWidget(m_keybButton);
    buttons->addStretch();
    buttons->addWidget(m_butCancel);
    buttons->addWidget(m_butGen);
    grid->addLayout(buttons, 6, 0, 1, 3);
}

void DropField::showEvent(QShowEvent *)
{
    const ScrivoFile *document = currentDocument();
    // Read afresh at every showing, since the page or its texts may have changed while the dialog
    // was hidden. Without a document the list is empty and every filled row becomes invalid.
    m_pageTexts = document ? ScrivoFile::findItems(-1, document->actPageId(), QStringLiteral("text"), QString(),
                                                   QString())
                           : QList<FileItem>();
    // The indexes kept in the rows belong to the previous list, so all rows are checked again
    // before the button is set.
    for (int i = 4; i >= 0; --i) {
        m_rows[i].preview->setMaximumHeight(m_rows[i].id->height());
        validateRow(i);
    }
    slot_enableButGen();
}

bool DropField::event(QEvent *event)
{
    helpPage.handleEvent(event);
    return QDialog::event(event);
}

// Loads the HTML into the one page shared with withBodyColour, replacing what was there; the
// result must be taken before the next call.
QString DropField::plainTextOf(const QString &html)
{
    m_page->mainFrame()->setHtml(html, QUrl());
    return m_page->mainFrame()->toPlainText();
}

// Returns the whole document as the page writes it out, not the text that was passed in with one
// attribute added.
QString DropField::withBodyColour(const QString &html, const QString &colour)
{
    m_page->mainFrame()->setHtml(html, QUrl());
    QWebElement body = m_page->mainFrame()->findFirstElement(QStringLiteral("body"));
    if (!body.isNull())
        body.setAttribute(QStringLiteral("bgcolor"), colour);
    return m_page->mainFrame()->toHtml();
}

// Sets state, found, colour and preview together. Red marks text that is not a positive number,
// such as "abc" or "0"; blue marks a number that names no text item of the page. Both have state
// -1, so only the colour tells them apart.
void DropField::validateRow(int i)
{
    Row &row = m_rows[i];
    row.preview->clear();
    const QString text = row.id->text();
    QColor colour = m_normalColour;
    if (text.isEmpty()) {
        row.state = 0;
    } else {
        colour = Qt::red;
        row.state = -1;
        // The decimal reading skips white space around the number.
        bool ok = false;
        const int id = text.trimmed().toInt(&ok);
        if (ok && id > 0) {
            colour = Qt::blue;
            for (int k = m_pageTexts.size() - 1; k >= 0; --k) {
                if (m_pageTexts.at(k).id != id)
                    continue;
                colour = m_normalColour;
                row.state = 1;
                row.found = k;
                row.preview->setText(plainTextOf(m_pageTexts.at(k).src));
                break;
            }
        }
    }
    // Keeps an index from an earlier check from outliving the state it belonged to.
    if (row.state != 1)
        row.found = -1;
    setWidgetTextColor(row.id, colour);
}

// One invalid row blocks the run even if it is not the marked one, while empty rows are passed
// over. The marked row must itself name a text: a mark on an empty row does not count.
void DropField::slot_enableButGen()
{
    bool possible = false;
    for (int i = 4; i >= 0; --i) {
        const Row &row = m_rows[i];
        if (row.state == 0)
            continue;
        if (row.state == -1) {
            m_butGen->setEnabled(false);
            return;
        }
        if (row.radio->isChecked())
            possible = true;
    }
    m_butGen->setEnabled(possible);
}

void DropField::onIdTextChanged()
{
    const int i = sender() ? sender()->property("i").toInt() : -1;
    if (i < 0 || i > 4)
        return;
    validateRow(i);
    slot_enableButGen();
}

void DropField::on_butCancel_clicked()
{
    close();
}

void DropField::showError(const QString &text)
{
    QMessageBox::critical(this, tr("Chyba"), text, QMessageBox::Ok);
}

// Builds one if/else chain with a branch per answer. With item 10 copied as 21, item 11 as 22, box
// 20 and correct index 0, the branch for 10 shows 21, hides 22, puts 21 on the box and sends 10
// back; the branch for 11 does the reverse and also hides 22 after 2000 ms. The list must not be
// empty, because the brace after the loop closes the last branch.
QString DropField::scriptText(const QList<Answer> &answers, int dropFieldId, int correctIndex)
{
    const QString &ind = dropfieldIndent();
    const QString d = QString::number(dropFieldId);
    QString text;
    for (int k = 0; k < answers.size(); ++k) {
        const Answer &a = answers.at(k);
        if (k > 0)
            text += QLatin1String("} else ");
        text += QStringLiteral("if (q.isLastDropId(%1)) {\n").arg(a.itemId);
        for (int j = 0; j < answers.size(); ++j)
            text += ind + (j == k ? QLatin1String("q.show(") : QLatin1String("q.hide("))
                    + QString::number(answers.at(j).copyId) + QLatin1String(");\n");
        // The copy goes to where the box is when the script runs, whereas the dropped item returns
        // to the place written into the script at generation.
        text += ind + QStringLiteral("q.pos(%1, q.getX(%2), q.getY(%2));\n").arg(QString::number(a.copyId), d);
        text += ind + QStringLiteral("q.pos(%1, %2, %3);\n").arg(a.itemId).arg(a.position.x()).arg(a.position.y());
        if (k != correctIndex)
            text += ind + QStringLiteral("setTimeout(\"f_reset_wrong(%1)\", 2000);\n").arg(a.copyId);
    }
    text += QLatin1String("}\n\n\nfunction f_reset_wrong(i)\n{\nq.hide(i);\n}\n");
    return text;
}

void DropField::on_butGen_clicked()
{
    int w = 0, h = 0;
    for (const Row &row : m_rows) {
        if (row.state != 1)
            continue;
        // Width and height are taken separately: texts of 100x20 and 60x40 give a box of 100x40,
        // so each of them fits.
        w = std::max(w, m_pageTexts.at(row.found).width);
        h = std::max(h, m_pageTexts.at(row.found).height);
    }
    if (w == 0 || h == 0) {
        showError(tr("Textové položky nemají platný rozměr."));
        return;
    }
    GeneratorWindowHost *host = generatorWindowHost();
    ScrivoFile *document = currentDocument();
    if (!host || !document)
        return;
    const QString folder = mediaBaseDir(homeFolderMode() != 0) + QLatin1String("images/user_images");
    if (!makePathOrWarn(folder))
        return;
    // The picture is stretched to exactly this size but never beyond the page: a 900 wide text on
    // an 800 wide page gives a box 800 wide.
    const QImage box = scaledImage(QImage(QStringLiteral(":/general/resources/images/empty_box.png")),
                                   std::min(document->actPageWidth(), w), std::min(document->actPageHeight(), h),
                                   Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QString saved = saveImageCopyAsPng(QStringLiteral("drop_field.png"), box, QDir(folder));
    if (saved.isEmpty()) {
        showError(tr("Nepodařilo se vytvořit soubor ve složce %1.").arg(QDir::toNativeSeparators(folder)));
        return;
    }

    // Everything below lands together: a failure takes back what came before.
    GeneratorRun run;
    if (!run.isOpen()) {
        showError(tr("Dokument nelze změnit."));
        return;
    }
    // The item stores a path relative to the media base folder, so this prefix must match the
    // folder used above. The file name is taken from the path that saving returned, not assumed.
    QGraphicsItem *boxItem = host->insertImageItemAtCenter(
        this, 1, box, QLatin1String("images/user_images/") + QFileInfo(saved).fileName(), QString(), QString());
    auto *boxFileItem = dynamic_cast<GraphicsFileItem *>(boxItem);
    if (!boxFileItem) {
        showError(tr("Nepodařilo se vytvořit obrázkovou položku."));
        return;
    }
    const int dropId = boxFileItem->id;
    const int dx = boxFileItem->left;
    const int dy = boxFileItem->top;
    // The box lies under the answers, so that a text dragged onto it stays in
    // sight and its coloured copy (on the answer's layer) shows over the box.
    const int boxLayer = boxLayerFor(m_rows, m_pageTexts, boxFileItem->layer);
    // The layer is kept in three places: the document, the item's own record and its z value. The
    // document comes first, so a refused change leaves the other two untouched.
    if (boxLayer != boxFileItem->layer) {
        if (!document->setItemLayer(dropId, boxLayer)) {
            showError(tr("Nepodařilo se vytvořit obrázkovou položku."));
            return;
        }
        boxFileItem->layer = boxLayer;
        boxItem->setZValue(boxLayer);
    }

    QList<Answer> answers;
    int correct = -1;
    for (const Row &row : m_rows) {
        if (row.state != 1)
            continue;
        const FileItem &answer = m_pageTexts.at(row.found);
        const bool checked = row.radio->isChecked();
        FileItem copy = answer;
        // The copy keeps the answer's size and layer but lies at the box's corner, hidden until
        // the script shows it.
        copy.id = -1;
        copy.left = dx;
        copy.top = dy;
        copy.visible = false;
        copy.syncId.clear();
        copy.src = withBodyColour(answer.src, checked ? QStringLiteral("#00FF00") : QStringLiteral("#FF0000"));
        const int copyId = document->insertItem(copy, -1);
        if (copyId < 1) {
            showError(tr("Nepodařilo se vytvořit textovou položku."));
            return;
        }
        // Must precede the append: the size is the index this answer is about to get. Empty rows
        // are not counted, so with rows 1 and 3 filled and row 3 marked, the index is 1.
        if (checked)
            correct = answers.size();
        answers.append({answer.id, QPoint(answer.left, answer.top), copyId});
    }

    // Comes after the loop because every branch of the script names the copies of all answers.
    const int scriptId = host->insertScriptItem(scriptText(answers, dropId, correct), false);
    if (scriptId < 1) {
        showError(tr("Nepodařilo se vytvořit skriptovou položku."));
        return;
    }
    Region region;
    // The corners are relative to the box picture and use its final size, which can be smaller
    // than w and h when the page limited it.
    region.cycles.append(Cycle(-1, -1, {QPoint(0, 0), QPoint(box.width(), 0), QPoint(box.width(), box.height()),
                                        QPoint(0, box.height())}));
    region.actionType = 1;
    region.ord = 0;
    region.actions.append({scriptId, 0});
    if (document->insertImageMapRegion(dropId, region) < 1) {
        showError(tr("Nepodařilo se vytvořit obrázkovou mapu."));
        return;
    }
    // Until this succeeds nothing is final, so the item on screen gets its region, and the dialog
    // is accepted, only afterwards.
    if (!run.finish()) {
        showError(tr("Změny dokumentu se nepodařilo uložit."));
        return;
    }
    // The box works at once, without the page being loaded again.
    boxFileItem->setImageMaps(ScrivoFile::imageMapsOfImage(dropId));
    accept();
}

} // namespace zt
