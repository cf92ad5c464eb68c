/*
 * Shows chosen pictures with captions on a white page, lets the user arrange them and stores them
 * as rows of the document. Each picture is also a layout entry, so ImageSetLayout writes places
 * and sizes straight into the scene's pictures, and refresh then redraws them. On the automatic
 * tab every change runs upd, which lays out the whole set anew; on the other tab the position and
 * size fields change just the selected picture. Selection changes arrive through
 * pictureSelectionChanged, which keeps the caption line, the fields and the frame in step.
 * Pressing OK runs storeSet on the places as they then stand.
 */
#include "mainwindow/insert/insimgset.h"

#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/imagesize.h"
#include "common/pictures/importimage.h"
#include "dialogs/dialogwindowhost.h"
#include "dialogs/fontdialog.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "mainwindow/insert/imagesetlayout.h"
#include "mainwindow/insert/insimgsetpic.h"
#include "mainwindow/mainwindowinstance.h"
#include "mainwindow/panelhost.h"
#include "scene/items/itemimages.h"
#include "scene/selection/itemtransformframe.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopWidget>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsWebView>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace zt {

namespace {

QSpinBox *insimgsetSpinBox(QWidget *parent, const char *name, int minimum, int maximum, int value)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    // The range comes before the value, because a new spin box ends at 99 and would cut a value
    // such as 200 down to that.
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

// A spin box with its label to its right, as one row of a form.
void insimgsetAddRow(QFormLayout *form, QSpinBox *box, const QString &text, int labelWidth)
{
    auto *label = new QLabel(text, box->parentWidget());
    label->setMaximumWidth(labelWidth);
    form->addRow(box, label);
}

} // namespace

// The order matters: the form first, then the page and the pictures, then the first sizes, and the
// connections last. The closing upd needs all of them.
InsImgSet::InsImgSet(QWidget *parent, const QList<OpenedUserFile> &files)
    : QDialog(parent), m_help(QStringLiteral("pages/insimg.html#imgset"))
{
    m_window = existingPanelHost();
    m_scene = new QGraphicsScene(this);
    // Without a panel host the primary screen gives the area used for centring and for the first
    // size.
    if (QScreen *screen = m_window ? m_window->mainWindow()->screen() : QGuiApplication::primaryScreen())
        m_available = screen->availableGeometry();
    buildForm();
    if (DialogWindowHost *host = dialogWindowHost()) {
        if (!host->setupFloatKeybButton(keybButton, false))
            keybButton->hide();
    } else {
        keybButton->hide();
    }
    m_captionFont.setFamily(QStringLiteral("Arial"));

    // Without a document the page keeps the size its members started with.
    if (const ScrivoFile *document = currentDocument()) {
        m_pageWidth = document->actPageWidth();
        m_pageHeight = document->actPageHeight();
    }
    m_scene->setBackgroundBrush(palette().brush(QPalette::Current, QPalette::Window));
    auto *page = m_scene->addRect(0, 0, m_pageWidth, m_pageHeight, Qt::NoPen, QBrush(Qt::white));
    // Behind the pictures, which would otherwise share its level.
    page->setZValue(-1);
    m_scene->setSceneRect(0, 0, m_pageWidth, m_pageHeight);
    graphicsView->setScene(m_scene);
    graphicsView->setSceneRect(0, 0, m_pageWidth, m_pageHeight);

    int failures = 0;
    double ratioSum = 0;
    for (const OpenedUserFile &file : files) {
        auto *picture = new InsImgSetPic(this, file);
        // A picture that fails is deleted before it reaches a list or the scene, so the code below
        // meets loaded pictures only.
        if (!picture->load()) {
            delete picture;
            ++failures;
            continue;
        }
        m_layoutOrder.append(picture);
        // Two lists of the same pictures: the layout order is sorted again after manual work,
        // while this one keeps the order of the files and decides the order in which rows are
        // stored.
        m_selectionOrder.append(picture);
        picture->setFlags(QGraphicsItem::ItemIsSelectable);
        m_scene->addItem(picture);
        // The caption is added to the scene as an item of its own beside its picture.
        m_scene->addItem(picture->captionView());
        ratioSum += double(picture->naturalWidth) / picture->naturalHeight;
        m_largestWidth = qMax(m_largestWidth, picture->naturalWidth);
        m_largestHeight = qMax(m_largestHeight, picture->naturalHeight);
    }
    Q_UNUSED(ratioSum);
    const int count = m_layoutOrder.size();
    if (count == 1)
        labelObrCnt->setText(tr("1 obrázek"));
    else if (count >= 2 && count <= 4)
        labelObrCnt->setText(tr("%1 obrázky").arg(count));
    else
        labelObrCnt->setText(tr("%1 obrázků").arg(count));
    if (failures > 0)
        modalWarning(this, tr("Chyba čtení obrázku"), tr("%1 obrázků se nepodařilo načíst.").arg(failures),
                     QMessageBox::Ok);

    if (count > 0) {
        QList<ImageSetEntry *> entries;
        for (InsImgSetPic *picture : qAsConst(m_layoutOrder))
            entries << picture;
        const ImageSetLayout layout(m_pageWidth, m_pageHeight, [this](const ImageSetEntry &entry, int width) {
            // The cast holds because the entries given to the layout all come from m_layoutOrder,
            // whose elements are InsImgSetPic.
            return captionHeightFor(static_cast<const InsImgSetPic &>(entry).caption, width);
        });
        const ImageSetSizes sizes = layout.initialSizes(entries);
        // Set before the signals are connected; otherwise each of the six values would start a
        // layout with the others still old, and the handlers that tie maximum to request could
        // change values already set.
        spinBoxRidSir->setValue(sizes.requestedWidth);
        spinBoxRidVys->setValue(sizes.requestedHeight);
        spinBoxMaxSir->setValue(sizes.maximalWidth);
        spinBoxMaxVys->setValue(sizes.maximalHeight);
        spinBoxSpaceHor->setValue(sizes.spaceHor);
        spinBoxSpaceVert->setValue(sizes.spaceVert);
    }

    connect(spinBoxRidSir, QOverload<int>::of(&QSpinBox::valueChanged), this, &InsImgSet::updRidSir);
    connect(spinBoxRidVys, QOverload<int>::of(&QSpinBox::valueChanged), this, &InsImgSet::updRidVys);
    connect(spinBoxMaxSir, QOverload<int>::of(&QSpinBox::valueChanged), this, &InsImgSet::updMaxSir);
    connect(spinBoxMaxVys, QOverload<int>::of(&QSpinBox::valueChanged), this, &InsImgSet::updMaxVys);
    connect(spinBoxSpaceHor, QOverload<int>::of(&QSpinBox::valueChanged), this, [this] { upd(); });
    connect(spinBoxSpaceVert, QOverload<int>::of(&QSpinBox::valueChanged), this, [this] { upd(); });
    connect(fast, &QCheckBox::stateChanged, this, [this] { upd(); });
    // The search left the pictures as its last trial placed them, so one pass with the chosen
    // sizes is needed before anything is shown.
    upd();
    legend->installEventFilter(this);
}

InsImgSet::~InsImgSet()
{
    // The frame was made on the selected picture, so it goes before the pictures do.
    deleteSelectionFrame();
    // The pictures go before the scene that shows them.
    const QList<InsImgSetPic *> pictures = m_layoutOrder;
    // The lists and the selection are emptied before the deletions, so that a selection call
    // arriving meanwhile finds no picture that is already gone.
    m_layoutOrder.clear();
    m_selectionOrder.clear();
    m_selected = nullptr;
    qDeleteAll(pictures);
    // A scene deletes the items still in it, so deleting the pictures after the scene would free
    // them twice.
    delete m_scene;
    m_scene = nullptr;
}

void InsImgSet::buildForm()
{
    setObjectName(QStringLiteral("InsImgSet"));
    setWindowTitle(tr("Sbírka s popisky"));
    resize(300, 377);
    auto *top = new QHBoxLayout(this);
    top->setSpacing(0);
    top->setContentsMargins(0, 0, 0, 0);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(6, 6, 6, 6);
    top->addLayout(column);

    labelObrCnt = new QLabel(this);
    labelObrCnt->setObjectName(QStringLiteral("labelObrCnt"));
    labelObrCnt->setMaximumWidth(160);
    labelObrCnt->setMargin(1);
    column->addWidget(labelObrCnt);
    labelNevejdeSe = new QLabel(this);
    labelNevejdeSe->setObjectName(QStringLiteral("labelNevejdeSe"));
    QFont bold = labelNevejdeSe->font();
    bold.setWeight(75);
    labelNevejdeSe->setFont(bold);
    labelNevejdeSe->setStyleSheet(QStringLiteral("color: red"));
    labelNevejdeSe->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    labelNevejdeSe->setMaximumWidth(160);
    labelNevejdeSe->setMargin(1);
    column->addWidget(labelNevejdeSe);

    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    tabWidget->setMaximumWidth(208);
    auto *tabAuto = new QWidget;
    tabAuto->setObjectName(QStringLiteral("tabAuto"));
    auto *autoForm = new QFormLayout(tabAuto);
    spinBoxRidVys = insimgsetSpinBox(tabAuto, "spinBoxRidVys", 1, 9999, 100);
    spinBoxRidSir = insimgsetSpinBox(tabAuto, "spinBoxRidSir", 1, 9999, 100);
    spinBoxMaxVys = insimgsetSpinBox(tabAuto, "spinBoxMaxVys", 1, 9999, 200);
    spinBoxMaxSir = insimgsetSpinBox(tabAuto, "spinBoxMaxSir", 1, 9999, 200);
    // The gaps may be 0 but not negative, which the row filling in ImageSetLayout::pass relies on.
    spinBoxSpaceVert = insimgsetSpinBox(tabAuto, "spinBoxSpaceVert", 0, 9999, 5);
    spinBoxSpaceHor = insimgsetSpinBox(tabAuto, "spinBoxSpaceHor", 0, 9999, 5);
    insimgsetAddRow(autoForm, spinBoxRidVys, tr("Požadovaná výška"), 160);
    insimgsetAddRow(autoForm, spinBoxRidSir, tr("Požadovaná šířka"), 160);
    insimgsetAddRow(autoForm, spinBoxMaxVys, tr("Maximální výška"), 160);
    insimgsetAddRow(autoForm, spinBoxMaxSir, tr("Maximální šířka"), 160);
    insimgsetAddRow(autoForm, spinBoxSpaceVert, tr("Vertikální mezera"), 160);
    insimgsetAddRow(autoForm, spinBoxSpaceHor, tr("Horizontální mezera"), 160);
    fast = new QCheckBox(tr("Rychlejší překreslování"), tabAuto);
    fast->setObjectName(QStringLiteral("fast"));
    autoForm->addRow(fast);
    tabWidget->addTab(tabAuto, tr("Automaticky"));

    auto *tabManual = new QWidget;
    tabManual->setObjectName(QStringLiteral("tabManual"));
    auto *manualForm = new QFormLayout(tabManual);
    // Negative positions are allowed, so a picture can be placed partly beyond the left or top
    // edge.
    spinBoxPosX = insimgsetSpinBox(tabManual, "spinBoxPosX", -9999, 9999, 0);
    spinBoxPosY = insimgsetSpinBox(tabManual, "spinBoxPosY", -9999, 9999, 0);
    // The 0 is there for the state with nothing selected; the slots turn it into 1 for a selected
    // picture.
    spinBoxWidth = insimgsetSpinBox(tabManual, "spinBoxWidth", 0, 9999, 0);
    spinBoxHeight = insimgsetSpinBox(tabManual, "spinBoxHeight", 0, 9999, 0);
    insimgsetAddRow(manualForm, spinBoxPosX, tr("Pozice X"), 150);
    insimgsetAddRow(manualForm, spinBoxPosY, tr("Pozice Y"), 150);
    insimgsetAddRow(manualForm, spinBoxWidth, tr("Šířka"), 150);
    insimgsetAddRow(manualForm, spinBoxHeight, tr("Výška"), 150);
    for (QSpinBox *box : {spinBoxPosX, spinBoxPosY, spinBoxWidth, spinBoxHeight})
        box->setEnabled(false);
    tabWidget->addTab(tabManual, tr("Ručně"));
    tabWidget->setCurrentIndex(0);
    column->addWidget(tabWidget);

    auto *captionRow = new QHBoxLayout;
    auto *captionLabel = new QLabel(tr("Popisek: "), this);
    captionLabel->setObjectName(QStringLiteral("label_7"));
    captionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    captionLabel->setMaximumWidth(70);
    captionRow->addWidget(captionLabel);
    legend = new QLineEdit(this);
    legend->setObjectName(QStringLiteral("legend"));
    legend->setEnabled(false);
    legend->setFixedWidth(160);
    captionRow->addWidget(legend);
    column->addLayout(captionRow);
    selFont = new QPushButton(tr("Písmo"), this);
    selFont->setObjectName(QStringLiteral("selFont"));
    selFont->setFixedWidth(160);
    column->addWidget(selFont, 0, Qt::AlignRight);
    keybButton = new QToolButton(this);
    keybButton->setObjectName(QStringLiteral("keybButton"));
    column->addWidget(keybButton);
    column->addStretch(1);
    auto *buttons = new QHBoxLayout;
    butOK = new QPushButton(tr("OK"), this);
    butOK->setObjectName(QStringLiteral("butOK"));
    butOK->setMaximumWidth(80);
    butOK->setDefault(true);
    butCancel = new QPushButton(tr("Zrušit"), this);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    butCancel->setMaximumWidth(80);
    buttons->addWidget(butOK);
    buttons->addWidget(butCancel);
    column->addLayout(buttons);

    graphicsView = new QGraphicsView(this);
    graphicsView->setObjectName(QStringLiteral("graphicsView"));
    // No scroll bars are needed, as scaleGV fits the whole page into the view.
    graphicsView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    graphicsView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    top->addWidget(graphicsView, 1);

    // Connects the on_..._... slots by object name, so the named widgets must exist by now. Being
    // last, it also keeps the tab change sent while the tabs are added from reaching a slot that
    // uses widgets not yet made.
    QMetaObject::connectSlotsByName(this);
}

void InsImgSet::setCaptionFont(const QFont &font)
{
    m_captionFont = font;
    upd();
}

bool InsImgSet::isManualMode() const
{
    return tabWidget->currentIndex() != 0;
}

bool InsImgSet::isFastRedraw() const
{
    return tabWidget->currentIndex() == 0 && fast->isChecked();
}

// Used for the layout and again for the stored caption row, so that both reserve the same height
// for the same text, width and font.
int InsImgSet::captionHeightFor(const QString &caption, int width) const
{
    if (caption.isEmpty())
        return 0;
    return QFontMetrics(m_captionFont)
        .boundingRect(QRect(0, 0, width, 2000000000), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, caption)
        .height();
}

ImageSetSizes InsImgSet::automaticSizes() const
{
    ImageSetSizes sizes;
    sizes.requestedWidth = spinBoxRidSir->value();
    sizes.requestedHeight = spinBoxRidVys->value();
    sizes.maximalWidth = spinBoxMaxSir->value();
    sizes.maximalHeight = spinBoxMaxVys->value();
    sizes.spaceHor = spinBoxSpaceHor->value();
    sizes.spaceVert = spinBoxSpaceVert->value();
    return sizes;
}

// Keeps the maximum at or above the request. With a maximum of 200, a request of 250 raises it to
// 250.
void InsImgSet::updRidSir(int value)
{
    if (spinBoxMaxSir->value() < value) {
        // Blocked, as the change would otherwise run updMaxSir and lay everything out twice.
        const QSignalBlocker block(spinBoxMaxSir);
        spinBoxMaxSir->setValue(value);
    }
    upd();
}

void InsImgSet::updRidVys(int value)
{
    if (spinBoxMaxVys->value() < value) {
        const QSignalBlocker block(spinBoxMaxVys);
        spinBoxMaxVys->setValue(value);
    }
    upd();
}

// The same rule from the other side: a maximum lowered to 80 takes a request of 100 down with it.
void InsImgSet::updMaxSir(int value)
{
    if (spinBoxRidSir->value() > value) {
        const QSignalBlocker block(spinBoxRidSir);
        spinBoxRidSir->setValue(value);
    }
    upd();
}

void InsImgSet::updMaxVys(int value)
{
    if (spinBoxRidVys->value() > value) {
        const QSignalBlocker block(spinBoxRidVys);
        spinBoxRidVys->setValue(value);
    }
    upd();
}

// Lays out the whole set from the six automatic values, overwriting every place and size the
// pictures had. Anything that changes a caption height or the order has to come through here on
// the automatic tab.
void InsImgSet::upd()
{
    QList<ImageSetEntry *> entries;
    for (InsImgSetPic *picture : qAsConst(m_layoutOrder))
        entries << picture;
    const ImageSetLayout layout(m_pageWidth, m_pageHeight, [this](const ImageSetEntry &entry, int width) {
        return captionHeightFor(static_cast<const InsImgSetPic &>(entry).caption, width);
    });
    const bool fits = layout.pass(entries, automaticSizes());
    // The left of such a picture is the marker for not placed, which is no position the manual
    // fields could show.
    if (m_selected && !m_selected->isPlaced())
        m_selected->setSelected(false);
    labelNevejdeSe->setText(fits ? QString() : tr("NEVEJDE SE"));
    // Storing takes the places as they are, so OK is closed while some picture has none.
    butOK->setEnabled(fits);
    for (InsImgSetPic *picture : qAsConst(m_layoutOrder))
        picture->refresh();
    fillManualFields();
}

void InsImgSet::fillManualFields()
{
    // Filling the boxes sends valueChanged to the manual slots. The guard stops them from writing
    // back into the picture, where a new width would also recompute the height.
    m_fieldsGuard = true;
    const bool on = m_selected != nullptr;
    spinBoxPosX->setValue(on ? m_selected->left : 0);
    spinBoxPosY->setValue(on ? m_selected->top : 0);
    spinBoxWidth->setValue(on ? m_selected->width : 0);
    spinBoxHeight->setValue(on ? m_selected->height : 0);
    for (QSpinBox *box : {spinBoxPosX, spinBoxPosY, spinBoxWidth, spinBoxHeight})
        box->setEnabled(on);
    m_fieldsGuard = false;
}

void InsImgSet::buildSelectionFrame()
{
    deleteSelectionFrame();
    // The frame exists only while a picture is selected on the manual tab; the old one is gone by
    // now, so two never stand together.
    if (m_selected && isManualMode())
        m_frame = new ItemTransformFrame(m_selected, true, true, false, QColor(0, 0, 0), false, QColor(), nullptr);
}

void InsImgSet::deleteSelectionFrame()
{
    delete m_frame;
    m_frame = nullptr;
}

void InsImgSet::positionSelectionFrame()
{
    if (m_frame)
        m_frame->update(false);
}

void InsImgSet::pictureSelectionChanged(InsImgSetPic *picture, bool selected)
{
    if (selected) {
        if (m_selected == picture)
            return;
        // Set before the others are deselected. Their calls back into this method then find a
        // different selected picture and return, instead of clearing the caption line just filled.
        m_selected = picture;
        legend->setEnabled(true);
        // Enabled first, since a disabled widget cannot take the focus.
        legend->setFocus();
        // Setting the text from code does not send textEdited, so the caption is not written back
        // and no layout runs.
        legend->setText(picture->caption);
        for (InsImgSetPic *other : qAsConst(m_layoutOrder))
            if (other != picture)
                other->setSelected(false);
        buildSelectionFrame();
    } else if (m_selected == picture) {
        m_selected = nullptr;
        legend->setEnabled(false);
        legend->clear();
        deleteSelectionFrame();
    } else {
        return;
    }
    fillManualFields();
}

void InsImgSet::pictureChangedByUser(InsImgSetPic *picture)
{
    // Changes to a picture other than the selected one do not concern the fields.
    if (picture == m_selected)
        fillManualFields();
}

void InsImgSet::on_spinBoxPosX_valueChanged(int value)
{
    if (m_fieldsGuard || !m_selected)
        return;
    // Written straight into the entry without a layout pass, so the other pictures stay where they
    // are and overlaps are possible.
    m_selected->left = value;
    m_selected->refresh();
    positionSelectionFrame();
}

void InsImgSet::on_spinBoxPosY_valueChanged(int value)
{
    if (m_fieldsGuard || !m_selected)
        return;
    m_selected->top = value;
    m_selected->refresh();
    positionSelectionFrame();
}

void InsImgSet::on_spinBoxWidth_valueChanged(int value)
{
    if (m_fieldsGuard || !m_selected)
        return;
    // The guard keeps the height box from recomputing the width out of a rounded height. A natural
    // size of 1000 x 10 at width 149 gives height 1, and from that the width would fall back to
    // 100.
    m_fieldsGuard = true;
    if (value == 0) {
        spinBoxWidth->setValue(1);
        value = 1;
    }
    m_selected->width = value;
    // The height follows the natural proportions, rounded and at least 1: for 400 x 300, a width
    // of 200 gives 150.
    m_selected->height = qMax(1, int(double(value) * m_selected->naturalHeight / m_selected->naturalWidth + 0.5));
    spinBoxHeight->setValue(m_selected->height);
    m_fieldsGuard = false;
    m_selected->refresh();
    positionSelectionFrame();
}

void InsImgSet::on_spinBoxHeight_valueChanged(int value)
{
    if (m_fieldsGuard || !m_selected)
        return;
    m_fieldsGuard = true;
    if (value == 0) {
        spinBoxHeight->setValue(1);
        value = 1;
    }
    m_selected->height = value;
    // The mirror of the width slot: for 400 x 300, a height of 90 gives a width of 120.
    m_selected->width = qMax(1, int(double(value) * m_selected->naturalWidth / m_selected->naturalHeight + 0.5));
    spinBoxWidth->setValue(m_selected->width);
    m_fieldsGuard = false;
    m_selected->refresh();
    positionSelectionFrame();
}

void InsImgSet::on_selFont_clicked()
{
    bool ok = false;
    const QFont font = FontDialog::getFont(&ok, m_captionFont, this, tr("Zvol font"), true, true, true, true);
    // A cancelled font dialog leaves the font and the layout alone.
    if (ok)
        setCaptionFont(font);
}

void InsImgSet::on_legend_textEdited(const QString &text)
{
    if (!m_selected)
        return;
    m_selected->caption = text;
    // On the manual tab just this picture is redrawn, so that places made by hand survive typing.
    // On the automatic tab a caption that wraps to another line moves the rows below it, so the
    // whole set is laid out.
    if (isManualMode())
        m_selected->refresh();
    else
        upd();
}

void InsImgSet::on_tabWidget_currentChanged(int index)
{
    if (index != 0) {
        for (InsImgSetPic *picture : qAsConst(m_layoutOrder)) {
            picture->setFlag(QGraphicsItem::ItemIsMovable, true);
            picture->setFlag(QGraphicsItem::ItemSendsScenePositionChanges, true);
            picture->setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
            // A picture the last pass could not place gets the top left corner; otherwise its left
            // would still be the marker, far outside the page.
            if (!picture->isPlaced()) {
                picture->left = 0;
                picture->top = 0;
                picture->refresh();
            }
        }
        // Every picture has a place now, so OK opens even if the automatic layout did not fit.
        butOK->setEnabled(true);
        buildSelectionFrame();
        return;
    }
    // Back on the automatic tab the places made by hand serve only to derive a new order; upd then
    // replaces them along with the sizes.
    deleteSelectionFrame();
    for (InsImgSetPic *picture : qAsConst(m_layoutOrder))
        picture->setFlag(QGraphicsItem::ItemIsMovable, false);
    // The reading order of the hand-made places: rows first, then columns; of
    // two at one place the later one in the old order comes first.
    QList<InsImgSetPic *> order = m_layoutOrder;
    std::reverse(order.begin(), order.end());
    // Tops are compared to the pixel: a picture at top 99 and left 400 comes before one at top 100
    // and left 0. Stable sorting keeps the reversed order for equal places.
    std::stable_sort(order.begin(), order.end(), [](const InsImgSetPic *a, const InsImgSetPic *b) {
        if (a->top != b->top)
            return a->top < b->top;
        return a->left < b->left;
    });
    m_layoutOrder = order;
    upd();
}

void InsImgSet::scaleGV()
{
    // Also guards the divisions by the page sides below.
    if (m_pageWidth <= 0 || m_pageHeight <= 0)
        return;
    const QRect contents = graphicsView->contentsRect();
    // The smaller factor shows the whole page: 800 x 600 in a view of 400 x 400 gives 0.5 and
    // about 0.67, so 0.5 is used.
    const double factor =
        qMin(double(contents.width()) / m_pageWidth, double(contents.height()) / m_pageHeight);
    // Scaling multiplies the present transform, so without the reset repeated calls would add up.
    graphicsView->resetTransform();
    if (factor > 0)
        graphicsView->scale(factor, factor);
    if (m_frame)
        m_frame->update(true);
}

bool InsImgSet::event(QEvent *event)
{
    if (m_help.handleEvent(event))
        return true;
    return QDialog::event(event);
}

bool InsImgSet::eventFilter(QObject *watched, QEvent *event)
{
    // A disabled line edit does not act on a press itself, but the filter sees it first. Selecting
    // the first picture enables the line, so clicking it is a way to start writing captions.
    if (watched == legend && event->type() == QEvent::MouseButtonPress && !legend->isEnabled()
        && !m_layoutOrder.isEmpty())
        m_layoutOrder.first()->setSelected(true);
    return QDialog::eventFilter(watched, event);
}

void InsImgSet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_available.isValid()) {
        const QRect frame = frameGeometry();
        // Centres the dialog including its window frame within the available area of the screen.
        move(m_available.left() + ((m_available.width() - frame.width()) >> 1),
             m_available.top() + ((m_available.height() - frame.height()) >> 1));
    }
    // Queued, so the scale is taken once the pending layout of the shown dialog has settled.
    QMetaObject::invokeMethod(this, "scaleGV", Qt::QueuedConnection);
}

void InsImgSet::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    scaleGV();
    if (m_firstResizeDone || !m_available.isValid() || m_pageWidth <= 0 || m_pageHeight <= 0)
        return;
    // Set before the resize at the end, which can bring control back here; the enlargement is done
    // once, and later sizes are left to the user.
    m_firstResizeDone = true;
    const QRect frame = frameGeometry();
    // Aims at two thirds of the available area, 1280 x 720 on 1920 x 1080, and adds nothing where
    // the dialog is already larger.
    const int extraWidth = qMax(0, (2 * m_available.width()) / 3 - frame.width());
    const int extraHeight = qMax(0, (2 * m_available.height()) / 3 - frame.height());
    const QSize contents = graphicsView->contentsRect().size();
    int w = contents.width() + extraWidth;
    int h = contents.height() + extraHeight;
    // Cut down to the page's proportions.
    const double ratio = double(m_pageWidth) / m_pageHeight;
    // The side that is too long for the page is cut: for a page of 800 x 600, a view of 1000 x 600
    // becomes 800 x 600.
    if (w > h * ratio)
        w = int(std::round(h * ratio));
    else
        h = int(std::round(w / ratio));
    // The dialog changes by the difference for the view, so the space around it stays the same.
    resize(width() + (w - contents.width()), height() + (h - contents.height()));
}

void InsImgSet::on_butCancel_clicked()
{
    reject();
}

void InsImgSet::on_butOK_clicked()
{
    // Stored before accepting, because insertImageSet shows the page again as soon as the dialog
    // has returned.
    storeSet();
    accept();
}

bool InsImgSet::storeSet()
{
    ScrivoFile *document = currentDocument();
    if (!document || !isDocumentEditable())
        return false;
    // Read once, so that the folder the pictures are read from and the flag in all the rows agree.
    const bool home = homeFolderMode() != 0;
    const QSize page = document->pageSize(document->actPageId());
    int failed = 0;
    for (InsImgSetPic *picture : qAsConst(m_selectionOrder)) {
        const QString name = storeImageInUserImages(picture->file(), maxImageSize(), Qt::KeepAspectRatio);
        if (name.isEmpty())
            continue;
        const QString relative = QStringLiteral("images/") + name;
        // Read from the copy in the media folder, the one the row will refer to.
        const QImage image(mediaBaseDir(home) + relative);
        if (image.isNull())
            continue;
        FileItem row = FileItem::newRow(QStringLiteral("image"),
                                        QRect(picture->left, picture->top, picture->width, picture->height));
        row.home = home;
        row.prevImg = QStringLiteral("N");
        QString src, fullSize;
        scaledImageCopy(&src, &fullSize, page, home, relative, image);
        row.src = src;
        row.highresImg = fullSize;
        const int imageId = document->insertItem(row, -1);
        // Without its picture row the caption is not stored either, as it would have nothing to be
        // grouped with.
        if (imageId <= 0) {
            ++failed;
            continue;
        }
        if (picture->caption.isEmpty())
            continue;
        // The caption as tall as the room the layout kept for it under the picture.
        FileItem text = FileItem::newRow(QStringLiteral("text"),
                                         QRect(picture->left, picture->top + picture->height, picture->width,
                                               qMax(1, captionHeightFor(picture->caption, picture->width))));
        text.home = home;
        text.src = picture->captionHtml();
        const int textId = document->insertItem(text, -1);
        if (textId <= 0) {
            ++failed;
            continue;
        }
        // Picture and caption become one group. If grouping fails, both rows stay on the page and
        // the failure is counted.
        if (document->createGroup({imageId, textId}, 112, false, false, QString(), QString()) <= 0)
            ++failed;
    }
    if (failed > 0) {
        const QStringList unstored = document->unstoredChanges();
        // Each picture adds at most one to the count, for its own row, its caption or the group,
        // since the first two leave the loop early.
        QString text = tr("Obrázky nebo popisky, které se nepodařilo uložit do dokumentu: %1.").arg(failed);
        if (!unstored.isEmpty())
            text += QLatin1Char('\n') + unstored.join(QLatin1Char('\n'));
        modalCritical(this, tr("Chyba"), text, QMessageBox::Ok);
    }
    return failed == 0;
}

} // namespace zt
