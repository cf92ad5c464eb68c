/*
 * Edits one page's cached record in a modal dialog and writes back the values the user changed.
 * The constructor connects the slots first and fills the widgets afterwards, so filling a field
 * can run the same handlers as a user's edit, and the order of filling matters. The edits then
 * live in the widgets alone, while defaultWidth and defaultHeight remember sizes borrowed from the
 * document. on_butOK_clicked reads the record again, refuses impossible sizes before the first
 * write, and then calls one setter for each changed group.
 */
#include "dialogs/pages/pageprop.h"

#include "common/dialogs/modaldialogs.h"
#include "common/parsing/texthelpers.h"
#include "common/widgets/namedwidget.h"
#include "config/scaletext.h"
#include "dialogs/dialogwindowhost.h"
#include "dialogs/lists/showexclist.h"
#include "dialogs/pages/pageprophost.h"
#include "dialogs/pages/pagepropsetscale.h"
#include "dialogs/pages/showexclistseltype.h"
#include "document/records/pagecacherecord.h"
#include "document/records/pagevalues.h"
#include "document/scrivofile.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace zt {

namespace {

// Looks the text up in the "PageProp" context; without an installed translation the Czech source
// text itself is returned.
QString pagepropTr(const char *text)
{
    return QCoreApplication::translate("PageProp", text);
}

// The range is set before the value because setValue clamps to the current range. The parent owns
// the box.
QSpinBox *pagepropSpin(QWidget *parent, const char *name, int minimum, int maximum, int value)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

// The grid kinds as the window's grid menu names them, its four background
// colours left out; the usual names without a window.
QStringList pagepropGridNames()
{
    // The position of a name in the list serves as the grid kind: the constructor selects the
    // entry by kind and on_butOK_clicked writes the index back. Skipping the separators and the
    // colour actions keeps 0, 1 and 2 in step with plain, lines and squares, provided that the
    // menu lists them in that order.
    PagePropHost *host = pagePropHost();
    if (!host)
        return {pagepropTr("Čistý"), pagepropTr("Linky"), pagepropTr("Čtverečky")};
    QStringList names;
    for (QAction *action : host->gridMenuActions()) {
        if (!action || action->isSeparator() || action->objectName().startsWith(QLatin1String("actionGridBgCol")))
            continue;
        names << action->text();
    }
    return names;
}

// The step offered for a kind that has one: 40 for lines (1), 10 for squares (2). Any other kind
// gives 0, which stands for no step.
int pagepropDefaultGridSize(int kind)
{
    return kind == 1 ? 40 : kind == 2 ? 10 : 0;
}

// The smallest page a page of its own size may have, as for a document's size.
constexpr int kPagepropMinWidth = 640;
constexpr int kPagepropMinHeight = 480;

// Why the size the dialog would write cannot be a page's (empty when it can).
// 0 keeps the document's size (for the fit height: the page's height). Only a
// value the user changed is checked, so that a page stored otherwise keeps
// its size through another change. pageHeight is the height the page gets.
QString pagepropSizeRefusal(int width, int height, int fitHeight, int storedWidth, int storedHeight,
                            int storedFit, int pageHeight)
{
    // A page stored 500 wide passes while it stays at 500, but changing it to 600 is refused, and
    // 640 or 0 is accepted.
    if (width != storedWidth && width != 0 && width < kPagepropMinWidth)
        return pagepropTr("Šířka stránky musí být 0 (šířka dokumentu) nebo alespoň %1.").arg(kPagepropMinWidth);
    if (height != storedHeight && height != 0 && height < kPagepropMinHeight)
        return pagepropTr("Výška stránky musí být 0 (výška dokumentu) nebo alespoň %1.").arg(kPagepropMinHeight);
    // The fit height is checked again when only the page height changes, because a lower page can
    // leave the kept value above its limit. With a fit height of 800, lowering the page from 900
    // to 700 is refused, as 800 exceeds 700.
    if ((fitHeight != storedFit || height != storedHeight) && fitHeight != 0
        && (fitHeight < kPagepropMinHeight || fitHeight > pageHeight))
        return pagepropTr("Výška reset musí být 0 (výška stránky) nebo od %1 do výšky stránky (%2).")
            .arg(kPagepropMinHeight)
            .arg(pageHeight);
    return QString();
}

} // namespace

// The object names are part of the wiring: connectSlotsByName pairs "cbGrid" with
// on_cbGrid_currentIndexChanged, so changing a name here without its slot leaves that slot
// uncalled. The widgets belong to the dialog's object tree; the form holds plain pointers to them.
void PagePropForm::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("PageProp"));
    dialog->setWindowTitle(pagepropTr("Vlastnosti stránky"));
    dialog->resize(283, 524);
    auto *main = new QVBoxLayout(dialog);
    auto *fields = new QFormLayout;
    main->addLayout(fields);

    auto *nameRow = new QHBoxLayout;
    name = new QLineEdit(dialog);
    name->setObjectName(QStringLiteral("name"));
    nameRow->addWidget(name);
    auto *idLabel = new QLabel(pagepropTr(" ID:"), dialog);
    idLabel->setObjectName(QStringLiteral("label_id"));
    nameRow->addWidget(idLabel);
    pgId = new QLineEdit(dialog);
    pgId->setObjectName(QStringLiteral("pgId"));
    pgId->setReadOnly(true);
    pgId->setMaximumWidth(40);
    nameRow->addWidget(pgId);
    fields->addRow(pagepropTr("Název:"), nameRow);

    auto *excRow = new QHBoxLayout;
    excType = new QLineEdit(dialog);
    excType->setObjectName(QStringLiteral("excType"));
    excType->setEnabled(false);
    excRow->addWidget(excType);
    butExcType = makeNamedButton(dialog, "butExcType", pagepropTr("Upravit"));
    butExcType->setEnabled(false);
    excRow->addWidget(butExcType);
    fields->addRow(pagepropTr("Typ cvičení:"), excRow);

    labCat = new QLabel(pagepropTr("Kategorie:"), dialog);
    labCat->setObjectName(QStringLiteral("labCat"));
    cbCat = new QComboBox(dialog);
    cbCat->setObjectName(QStringLiteral("cbCat"));
    cbCat->setMaximumWidth(140);
    cbCat->setEnabled(false);
    fields->addRow(labCat, cbCat);

    auto *gridRow = new QHBoxLayout;
    cbGrid = new QComboBox(dialog);
    cbGrid->setObjectName(QStringLiteral("cbGrid"));
    cbGrid->setMaximumWidth(140);
    gridRow->addWidget(cbGrid);
    // The lower limit of 5 also applies to values set by code, so setting 0 for a kind without a
    // step shows 5.
    sbGrid = pagepropSpin(dialog, "sbGrid", 5, 255, 5);
    sbGrid->setToolTip(pagepropTr("Rozpal mezi linkami / velikost čtverečků"));
    gridRow->addWidget(sbGrid);
    fields->addRow(pagepropTr("Podklad:"), gridRow);

    auto *iconRow = new QHBoxLayout;
    frameIcon = new QFrame(dialog);
    frameIcon->setObjectName(QStringLiteral("frameIcon"));
    frameIcon->setFixedSize(66, 66);
    frameIcon->setFrameShape(QFrame::NoFrame);
    labelIcon = new QLabel(frameIcon);
    labelIcon->setObjectName(QStringLiteral("labelIcon"));
    // The 64 x 64 label leaves a margin of one pixel inside the 66 x 66 frame and matches the size
    // iconPixmap64 returns.
    labelIcon->setGeometry(1, 1, 64, 64);
    iconRow->addWidget(frameIcon);
    butSelectIcon = makeNamedButton(dialog, "butSelectIcon", pagepropTr("Vyber"));
    butSelectIcon->setEnabled(false);
    iconRow->addWidget(butSelectIcon);
    iconRow->addStretch();
    fields->addRow(pagepropTr("Ikona:"), iconRow);

    auto *scaleRow = new QHBoxLayout;
    scale = new QLineEdit(dialog);
    scale->setObjectName(QStringLiteral("scale"));
    scaleRow->addWidget(scale);
    butSetScale = makeNamedButton(dialog, "butSetScale", pagepropTr("Nastavit"));
    scaleRow->addWidget(butSetScale);
    fields->addRow(pagepropTr("Měřítko:"), scaleRow);

    unit = new QLineEdit(dialog);
    unit->setObjectName(QStringLiteral("unit"));
    fields->addRow(pagepropTr("Jednotka:"), unit);
    prec = pagepropSpin(dialog, "prec", 0, 3, 1);
    fields->addRow(pagepropTr("Des. místa:"), prec);
    width = pagepropSpin(dialog, "width", 0, 9999, 0);
    fields->addRow(pagepropTr("Šířka:"), width);
    height = pagepropSpin(dialog, "height", 0, 9999, 0);
    fields->addRow(pagepropTr("Výška:"), height);
    fitHeight = pagepropSpin(dialog, "fitHeight", 0, 9999, 0);
    fields->addRow(pagepropTr("Výška reset:"), fitHeight);
    labelDblPage = new QLabel(pagepropTr("Rozložení:"), dialog);
    labelDblPage->setObjectName(QStringLiteral("labelDblPage"));
    dblPage = new QComboBox(dialog);
    dblPage->setObjectName(QStringLiteral("dblPage"));
    dblPage->addItems({pagepropTr("Automaticky"), pagepropTr("Jedna strana"), pagepropTr("Dvě strany")});
    fields->addRow(labelDblPage, dblPage);

    auto *flags = new QHBoxLayout;
    main->addLayout(flags);
    exc = new QCheckBox(pagepropTr("Cvičení   "), dialog);
    exc->setObjectName(QStringLiteral("exc"));
    flags->addWidget(exc);
    hidden = new QCheckBox(pagepropTr("Skrytá"), dialog);
    hidden->setObjectName(QStringLiteral("hidden"));
    flags->addWidget(hidden);
    flags->addStretch();

    main->addStretch();
    auto *buttons = new QHBoxLayout;
    main->addLayout(buttons);
    buttons->addStretch();
    keybButton = makeNamedWidget<QToolButton>(dialog, "keybButton");
    buttons->addWidget(keybButton);
    butCancel = makeNamedButton(dialog, "butCancel", pagepropTr("Storno"));
    buttons->addWidget(butCancel);
    butOK = makeNamedButton(dialog, "butOK", pagepropTr("OK"), true);
    buttons->addWidget(butOK);
}

// Fills the form from the page cache. The name has to be set before the exercise flag:
// on_name_textChanged strips "#" once the flag is checked, so in the opposite order the type would
// run into the name before on_exc_toggled could split it off.
PageProp::PageProp(int pageId)
    : QDialog(nullptr), ui(new PagePropForm), helpFilter(QStringLiteral("pages/prop.html#pageprop"))
{
    ui->setupUi(this);
    QMetaObject::connectSlotsByName(this);
    ui->labelDblPage->hide();
    ui->dblPage->hide();
    ui->pgId->setText(QString::number(pageId));
    setupDialogKeybButton(ui->keybButton, false);
    // Taken before the first slot_enabButOK call, which may turn the text red; it is the colour
    // restored once the scale is valid again.
    scaleTextColor = ui->scale->palette().color(QPalette::Text);

    ScrivoFile *document = currentDocument();
    PageCacheRecord *page = document ? document->pageRecord(pageId) : nullptr;
    if (!page) {
        for (QWidget *w : std::initializer_list<QWidget *>{ui->name, ui->cbCat, ui->cbGrid, ui->butSelectIcon,
                                                          ui->scale, ui->unit, ui->prec, ui->width, ui->height,
                                                          ui->fitHeight, ui->exc, ui->hidden})
            w->setEnabled(false);
        // With -1 stored as the page id, slot_enabButOK keeps OK disabled however valid the scale
        // text is.
        pageId = -1;
    } else {
        QString label;
        // A masterId below 1 marks a page that stands by itself. A sub-page is titled by its
        // master's number and its own sub text, for example "12 b" for number text "12" and sub
        // "b", and does not show the category and the two flags.
        if (page->masterId < 1) {
            label = document->pageNumberText(page->ord);
        } else {
            // A sub-page whose master is gone still opens, under its own place.
            const PageCacheRecord *master = document->pageRecord(page->masterId);
            label = document->pageNumberText(master ? master->ord : page->ord) + QLatin1Char(' ') + page->sub;
            for (QWidget *w : std::initializer_list<QWidget *>{ui->labCat, ui->cbCat, ui->exc, ui->hidden})
                w->hide();
        }
        setWindowTitle(windowTitle() + QLatin1Char(' ') + label);
        ui->name->setText(page->name);
        ui->cbCat->addItems(ScrivoFile::categoryNames());
        ui->cbCat->setCurrentIndex(page->catId);
        ui->cbGrid->addItems(pagepropGridNames());

        const int kind = page->gridKind();
        int size = page->gridStep();
        int index = kind;
        // Kinds 3 to 6 are the background colours, which pagepropGridNames leaves out, so they
        // have no entry at their own index. The entry added below carries true as its item data,
        // and on_butOK_clicked skips the grid write when it finds that mark.
        if (kind >= 3 && kind <= 6) {
            if (!page->sub.isEmpty()) {
                index = 0;
            } else {
                // The stored background colour: an entry of its own, never written.
                ui->cbGrid->addItem(QString(), true);
                index = ui->cbGrid->count() - 1;
            }
        }
        // A page without a step of its own gets the default of its kind. For a kind whose default
        // is 0 too, the box falls to its minimum of 5, which does no harm because on_butOK_clicked
        // reads the size for kinds 1 and 2 only.
        if (size == 0)
            size = pagepropDefaultGridSize(kind);
        ui->sbGrid->setEnabled(false);
        // The index goes first: changing it runs on_cbGrid_currentIndexChanged, which enables the
        // box for kinds 1 and 2 and puts the default size in it. The stored size set afterwards
        // replaces that default; in the opposite order a stored step of 25 would turn into 40 or
        // 10.
        ui->cbGrid->setCurrentIndex(index);
        ui->sbGrid->setValue(size);

        ui->labelIcon->setPixmap(iconPixmap64(page->iconPixmap()));
        ui->scale->setText(page->scaleText());
        ui->unit->setText(page->unit);
        ui->prec->setValue(page->scaleDecimals());
        // A width below 1 means that the page follows the document. The field then shows the
        // document's width, and defaultWidth remembers it so that on_butOK_clicked can turn the
        // same number back into 0. The height below works alike.
        if (page->width < 1) {
            defaultWidth = document->actPageWidth();
            ui->width->setValue(defaultWidth);
        } else {
            ui->width->setValue(page->width);
        }
        if (page->height < 1) {
            defaultHeight = document->actPageHeight();
            ui->height->setValue(defaultHeight);
        } else {
            ui->height->setValue(page->height);
        }
        ui->fitHeight->setValue(page->fitHeight);
        // Checking the box emits toggled, and on_exc_toggled moves the type from the name field
        // into excType.
        ui->exc->setChecked(page->exc);
        ui->hidden->setChecked(page->hidden);
        // Disabled only after filling; setChecked and setCurrentIndex work on disabled widgets
        // too, but the user can no longer change these values.
        for (QWidget *w : std::initializer_list<QWidget *>{ui->cbCat, ui->butSelectIcon, ui->exc, ui->hidden})
            w->setEnabled(false);
    }
    // Has to be set before slot_enabButOK, which tests it for -1.
    m_pageId = pageId;
    slot_enabButOK();
    ui->butOK->setFocus();
    // textEdited reports the user's typing but not setText, so code that sets the scale must call
    // slot_enabButOK itself, as on_butSetScale_clicked does.
    connect(ui->scale, &QLineEdit::textEdited, this, &PageProp::slot_enabButOK);
}

PageProp::~PageProp()
{
    // Frees the struct of pointers only; the widgets are deleted by QDialog as its children.
    delete ui;
}

bool PageProp::event(QEvent *event)
{
    // The help filter sees each event first, and the base class handles it afterwards whatever the
    // filter did.
    helpFilter.handleEvent(event);
    return QDialog::event(event);
}

// Decides two things from one test: the scale's text colour and whether OK can be pressed. Blanks
// around the scale do not make it invalid.
void PageProp::slot_enabButOK()
{
    const bool valid = isValidScale(ui->scale->text().trimmed());
    setWidgetTextColor(ui->scale, valid ? scaleTextColor : QColor(Qt::red));
    ui->butOK->setEnabled(m_pageId != -1 && valid);
}

// In an exercise page "#" separates the name from the type, so it may not be typed or pasted into
// the name. setText emits textChanged again, but the cleaned text has no "#" left and the second
// call does nothing. Other pages may keep "#" in their names.
void PageProp::on_name_textChanged(const QString &text)
{
    if (ui->exc->isChecked() && text.contains(QLatin1Char('#'))) {
        QString cleaned = text;
        cleaned.remove(QLatin1Char('#'));
        ui->name->setText(cleaned);
    }
}

void PageProp::on_exc_toggled(bool checked)
{
    if (!checked)
        return;
    ui->excType->setEnabled(true);
    ui->butExcType->setEnabled(true);
    const QString text = ui->name->text();
    // Splits at the first "#": "Test#a#b" becomes the name "Test" and the type "a#b", and
    // on_butOK_clicked joins them to the same text again. A name without "#" leaves the type
    // empty.
    const int hash = text.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return;
    ui->excType->setText(text.mid(hash + 1));
    ui->name->setText(text.left(hash));
}

// Changes the type field only; the page's name is put together and written on OK. Cancelling the
// chooser leaves the field as it was.
void PageProp::on_butExcType_clicked()
{
    const ScrivoFile *document = currentDocument();
    if (!document)
        return;
    ShowExcListSelType chooser(ui->excType->text(), ShowExcList::exercisePageTypes(*document), this);
    if (execModalDialog(&chooser) == QDialog::Accepted)
        ui->excType->setText(chooser.pageType());
}

// Switching the kind discards the size in the box: going from lines with 25 to squares gives 10.
// The other kinds, and -1 for no selection, have no size to edit.
void PageProp::on_cbGrid_currentIndexChanged(int index)
{
    if (index == 1 || index == 2) {
        ui->sbGrid->setEnabled(true);
        ui->sbGrid->setValue(pagepropDefaultGridSize(index));
    } else {
        ui->sbGrid->setEnabled(false);
    }
}

void PageProp::on_butSetScale_clicked()
{
    PagePropSetScale dialog(this);
    if (execModalDialog(&dialog) != QDialog::Accepted)
        return;
    ui->scale->setText(dialog.scaleText());
    slot_enabButOK();
}

// Compares the widgets with the stored record and writes the groups that differ. If the document
// or the page has gone since the dialog opened, it closes without writing.
void PageProp::on_butOK_clicked()
{
    ScrivoFile *document = currentDocument();
    const PageCacheRecord *page = document ? document->pageRecord(m_pageId) : nullptr;
    if (!page) {
        accept();
        return;
    }
    // The stored values before any write: each write updates the cache.
    const QString storedName = page->name;
    const int storedGrid = page->gridType;
    const QString storedScale = page->scaleText();
    const int storedDecimals = page->scaleDecimals();
    const QString storedUnit = page->unit;
    // A negative stored size counts as 0, just as the spin boxes show it or the defaults replace
    // it, so it does not look like a change.
    const int storedWidth = qMax(0, page->width);
    const int storedHeight = qMax(0, page->height);
    const int storedFit = qMax(0, page->fitHeight);
    // A value equal to the one borrowed from the document is stored as 0, so the page keeps
    // following it: with a document width of 1280 and a stored 0, the field shows 1280, w is 0 and
    // nothing differs. If the page has its own width, defaultWidth is still -1, which the spin box
    // cannot hold.
    const int w = ui->width->value() == defaultWidth ? 0 : ui->width->value();
    const int h = ui->height->value() == defaultHeight ? 0 : ui->height->value();
    // A page id that names no page gives the document's own size.
    const int pageHeight = h > 0 ? h : document->pageSize(-1).height();
    const QString refusal =
        pagepropSizeRefusal(w, h, ui->fitHeight->value(), storedWidth, storedHeight, storedFit, pageHeight);
    if (!refusal.isEmpty()) {
        // Nothing is written; the dialog stays open for another value.
        modalCritical(this, pagepropTr("Chyba"), refusal);
        return;
    }
    bool changed = false;

    QString name = ui->name->text();
    // Rebuilds the stored form, "Test" and "abc" giving "Test#abc". With an empty type no "#" is
    // added, so a page that is no exercise is compared by its plain name.
    if (!ui->excType->text().isEmpty())
        name += QLatin1Char('#') + ui->excType->text();
    if (name != storedName) {
        document->setPageName(m_pageId, name);
        changed = true;
    }

    const int index = ui->cbGrid->currentIndex();
    const int size = ui->sbGrid->value();
    const int grid = index == 1 || index == 2 ? makeGridType(index, size) : index;
    // A page may store the bare number 1 or 2, for which the dialog can show the default size. If
    // kind and size still stand at 1 with 40 or 2 with 10, the stored number is kept instead of
    // being replaced by the makeGridType value.
    const bool unchangedDefault = storedGrid >= 0 && storedGrid <= 255 && storedGrid == index
        && (index == 1 || index == 2) && size == pagepropDefaultGridSize(index);
    // An index of -1 means that no entry is selected; the stored grid is then left alone.
    if (!unchangedDefault && index >= 0 && grid != storedGrid && !ui->cbGrid->itemData(index).toBool()) {
        document->setPageGridType(m_pageId, grid);
        changed = true;
    }

    // Scale, decimals and unit go through one setter, so a change in one of them writes all three.
    if (ui->scale->text() != storedScale || ui->prec->value() != storedDecimals || ui->unit->text() != storedUnit) {
        QString scale = ui->scale->text();
        // The decimals travel behind a "#" in the scale text, and 1 is the default that goes
        // unwritten: "1:100" with 2 decimals is passed as "1:100#2", with 1 decimal as "1:100".
        if (ui->prec->value() != 1)
            scale += QLatin1Char('#') + QString::number(ui->prec->value());
        document->setPageScale(m_pageId, scale, ui->unit->text());
        changed = true;
    }

    if (w != storedWidth || h != storedHeight || ui->fitHeight->value() != storedFit) {
        document->setPageSize(m_pageId, w, h, ui->fitHeight->value());
        changed = true;
    }

    // A changed page that is not the current one needs no redraw, and neither does an OK without
    // changes.
    if (changed && m_pageId == document->actPageId()) {
        if (PagePropHost *host = pagePropHost())
            host->showCurrentPage();
    }
    accept();
}

void PageProp::on_butCancel_clicked()
{
    reject();
}

QPixmap iconPixmap64(const QPixmap &pixmap)
{
    QPixmap scaled;
    // A 128 x 64 pixmap is scaled to 64 x 32 and drawn at (0, 16), which leaves 16 transparent
    // rows above and below. The fill is needed because a new QPixmap starts with undefined
    // contents.
    if (!pixmap.isNull())
        scaled = pixmap.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (scaled.isNull()) {
        QPixmap empty(64, 64);
        empty.fill(Qt::transparent);
        return empty;
    }
    if (scaled.size() == QSize(64, 64))
        return scaled;
    QPixmap icon(64, 64);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.drawPixmap((64 - scaled.width()) / 2, (64 - scaled.height()) / 2, scaled);
    return icon;
}

void runPageProp(int pageId)
{
    // The dialog does its own writing on OK, so the result of the modal run is not needed here.
    PageProp dialog(pageId);
    execModalDialog(&dialog);
}

} // namespace zt
