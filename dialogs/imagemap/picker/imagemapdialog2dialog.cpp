/*
 * Lets the user pick the page items, groups or cut-outs that a region acts on, and writes the
 * choice into the caller's target list on OK. The constructor turns page items or preset lists
 * into candidates, these into rows, and the rows into table lines with pictures and buttons. Row k
 * of m_rows is table row 2 * k, with a narrow spacer at 2 * k - 1 above it. The checked flags of
 * the rows hold the choice; buttons are only set from them. The pixmap lists of the delegates run
 * parallel to m_rows and must grow with it.
 */
#include "dialogs/imagemap/picker/imagemapdialog2dialog.h"

#include "common/dialogs/expectedframe.h"
#include "common/files/filenames.h"
#include "common/paths/documentpaths.h"
#include "common/parsing/texthelpers.h"
#include "common/pictures/imagehelpers.h"
#include "common/widgets/centerwidget.h"
#include "dialogs/imagemap/picker/imagemapdialog2model.h"
#include "dialogs/imagemap/picker/imagemapdialog2row.h"
#include "dialogs/imagemap/picker/imagemapdialog2sidpixmap.h"
#include "document/content/svgtextsymbols.h"
#include "document/content/webitemfiles.h"
#include "document/records/embeddedsource.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "scene/items/itemimages.h"
#include "scene/items/itempixmapbyid.h"
#include "scene/items/media/codeqritem.h"
#include "scene/items/media/mathmlitem.h"
#include "scene/loading/previewitemfactory.h"
#include "scene/scenehost.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDesktopWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionGraphicsItem>
#include <QTableView>
#include <QVBoxLayout>
#include <QVector>
#include <QWindow>

#include <climits>
#include <cmath>

namespace zt {

// Pickers enter in the constructor and leave in the destructor, so the static functions at the end
// of the file reach only living dialogs.
QList<ImageMapDialog2Dialog *> ImageMapDialog2Dialog::s_openPickers;
// Geometry of the picker destroyed last, kept for the run of the program and restored by the next
// picker at its first resize.
QByteArray ImageMapDialog2Dialog::s_savedGeometry;

namespace {

QString imagemapdialog2Tr(const char *text)
{
    return QCoreApplication::translate("ImageMapDialog2Dialog", text);
}

// The group member of a target tells what its id means here: 0 a single item, 1 a group of items,
// 2 a sound that accompanies the choice.
QList<int> imagemapdialog2Ids(const QList<RegionAction> &targets, int group)
{
    QList<int> ids;
    for (const RegionAction &a : targets)
        if (a.group == group)
            ids << a.targetId;
    return ids;
}

// The result points into the given list and is valid only as long as that list is neither changed
// nor destroyed.
const FileItem *imagemapdialog2Find(const QList<FileItem> &items, int id)
{
    for (const FileItem &item : items)
        if (item.id == id)
            return &item;
    return nullptr;
}

// Covering at least 1 x 32 with the aspect ratio kept.
QPixmap imagemapdialog2High(const QPixmap &pixmap, int height = 32)
{
    if (pixmap.isNull())
        return QPixmap();
    // The width of 1 lets the height decide: 100 x 50 becomes 64 x 32. Only a picture that would
    // get narrower than one pixel ends up taller than asked.
    return pixmap.scaled(1, height, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
}

QPixmap imagemapdialog2Icon(const QPixmap *icon)
{
    return icon ? imagemapdialog2High(*icon) : QPixmap();
}

// Turns the stored page number into the printed one. With a start page of 5, page 3 reads 3 + 5 -
// 1 = 7. In a document of double pages starting at 1, page 3 covers 2 * 3 + 1 - 2 = 5 and 6. A
// source that is no number gives the bare word.
QString imagemapdialog2JumpText(const QString &source)
{
    bool ok = false;
    const int n = source.toInt(&ok, 10);
    if (!ok)
        return imagemapdialog2Tr("Skok");
    if (n == -1)
        return imagemapdialog2Tr("Skok na předchozí stranu");
    ScrivoFile *document = currentDocument();
    const DocumentRecord record = document ? document->document() : DocumentRecord();
    if (record.dblPg)
        return imagemapdialog2Tr("Skok na stranu %1, %2")
            .arg(2 * n + record.startPage - 2)
            .arg(2 * n + record.startPage - 1);
    return imagemapdialog2Tr("Skok na stranu %1").arg(n + record.startPage - 1);
}

// The members drawn together into a scene; the bounding rectangle of its items.
QRectF imagemapdialog2Members(QGraphicsView &view, QGraphicsScene &scene, const ImageMapDialog2Row &row)
{
    // The view and the scene belong to the caller, who declares the scene first so that the view
    // is destroyed before it. The last argument is true only for cut-out rows.
    view.setScene(&scene);
    buildPreviewItems(row.memberIds, true, &view, &scene, nullptr, row.type == QLatin1String("cut"));
    return scene.itemsBoundingRect();
}

} // namespace

// targets may be null; otherwise it must outlive the dialog, for it gives the preselection here
// and receives the result on OK. Preset lists replace the search of the page and turn off
// inserting. The steps depend on each other: widgets, rows, model, delegates, pictures, then
// buttons.
ImageMapDialog2Dialog::ImageMapDialog2Dialog(QList<RegionAction> *targets,
                                             const QList<QList<RegionAction>> &presetTargets, int cycleCount,
                                             bool offerMakeIndependent, bool soundOnly, bool offerCutOuts,
                                             int excludedItemId, QWidget *parent)
    : QDialog(parent), m_helpPage(QStringLiteral("pages/imgmap.html#selit")), m_targets(targets),
      m_presetMode(!presetTargets.isEmpty()), m_soundOnly(soundOnly), m_offerCutOuts(offerCutOuts),
      m_excludedItemId(excludedItemId), m_presetTargets(presetTargets)
{
    setupForm();
    // Entries without an icon get a transparent one of 32 x 32, so that their texts line up with
    // the others.
    const QPixmap blank = [] {
        QPixmap p(32, 32);
        p.fill(Qt::transparent);
        return p;
    }();
    // The data strings are the row types that slot_showHideRows() compares. The first entry has no
    // data and so shows every row. Cut-out rows have no entry of their own and appear only under
    // it.
    const struct {
        const char *text;
        const QPixmap *icon;
        const char *data;
    } types[] = {{"Vše", nullptr, nullptr},
                 {"Obrázek", imageIconPixmap(), "image"},
                 {"3D model", nullptr, "model3d"},
                 {"Audio", audioIconPixmap(), "audio"},
                 {"Video", videoIconPixmap(), "video"},
                 {"Animace", animationIconPixmap(), "flash"},
                 {"Text", textIconPixmap(), "text"},
                 {"Poznámka", noteIconPixmap(), "note"},
                 {"Skript", scriptIconPixmap(), "script"},
                 {"Skok", jumpIconPixmap(), "jump"},
                 {"Mat. výraz", mathIconPixmap(), "mathml"},
                 {"QR kód", nullptr, "qr"},
                 {"Skupina", nullptr, "group"}};
    for (const auto &t : types)
        m_cbType->addItem(QIcon(t.icon ? *t.icon : blank), imagemapdialog2Tr(t.text),
                          t.data ? QVariant(QString::fromLatin1(t.data)) : QVariant());
    m_butOK->setFocus();
    s_openPickers.append(this);

    ScrivoFile *document = currentDocument();
    const int pageId = document ? document->actPageId() : -1;
    const QList<FileItem> pageItems =
        ScrivoFile::findItems(-1, pageId, soundOnly ? QStringLiteral("audio") : QString(), QString(), QString());
    const QList<Candidate> list = candidates(pageItems);
    // When only sounds are offered, an empty row comes first and is checked below if no sound was
    // preselected.
    if (m_soundOnly)
        m_rows.append(new ImageMapDialog2Row());
    int checkedRow = -1;
    for (const Candidate &candidate : list) {
        // addRow() must stand first, since it has to run for each candidate. Only when it returns
        // true is m_rows.last() the row of this candidate. Several cut-outs may be preselected;
        // the first one is scrolled to.
        if (addRow(candidate, pageItems) && candidate.preselected) {
            m_rows.last()->checked = true;
            if (checkedRow < 0)
                checkedRow = m_rows.size() - 1;
        }
    }
    if (m_soundOnly && checkedRow < 0) {
        m_rows.first()->checked = true;
        checkedRow = 0;
    }
    // The model gets the address of m_rows and not a copy, so a later change of the list has to be
    // wrapped in a model reset, as insertItem() does.
    m_model = new ImageMapDialog2Model(&m_rows, this);
    m_tableView->setModel(m_model);
    m_tableView->setSelectionMode(QAbstractItemView::NoSelection);
    resetColumnWidths();
    // A scroll bar that comes or goes changes the width left for the columns without a resize of
    // the window.
    connect(m_tableView->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &ImageMapDialog2Dialog::slot_vsbRangeChanged);
    // The order icon, preview, sound must agree with the pictures array in updateRowPictures() and
    // with delegate().
    const int columns[3] = {2, 3, 5};
    for (int i = 0; i < 3; ++i) {
        m_delegates[i] = new ImageMapDialog2SIDPixmap(this);
        m_tableView->setItemDelegateForColumn(columns[i], m_delegates[i]);
    }
    // The order must be ascending here, because the first call for a row appends to the delegates'
    // lists.
    for (int k = 0; k < m_rows.size(); ++k)
        updateRowPictures(k);
    updateRowButtons();
    if (checkedRow >= 0)
        m_tableView->scrollTo(m_model->index(2 * checkedRow, 0), QAbstractItemView::EnsureVisible);
    // Preset choices are fixed, so no menu is made for them and m_menu stays as it was;
    // contextMenuEvent() tests it.
    if (!m_presetMode) {
        m_menu = new QMenu(this);
        if (!m_soundOnly)
            m_menu->addAction(imagemapdialog2Icon(imageIconPixmap()), imagemapdialog2Tr("Vložit a vybrat obrázek"), this,
                              &ImageMapDialog2Dialog::insImageItem);
        m_menu->addAction(imagemapdialog2Icon(audioIconPixmap()), imagemapdialog2Tr("Vložit a vybrat zvuk"), this,
                          &ImageMapDialog2Dialog::insAudioItem);
        if (!m_soundOnly) {
            m_menu->addAction(imagemapdialog2Icon(videoIconPixmap()), imagemapdialog2Tr("Vložit a vybrat video"), this,
                              &ImageMapDialog2Dialog::insVideoItem);
            m_menu->addAction(imagemapdialog2Icon(mathIconPixmap()),
                              imagemapdialog2Tr("Vložit a vybrat matematický výraz"), this,
                              &ImageMapDialog2Dialog::insMathMLItem);
        }
    }
    m_label->setText(cycleCountText(cycleCount));
    m_cbMakeIndependent->setVisible(offerMakeIndependent);
    // Sounds need neither the type filter nor the preview and sound columns. With column 3 hidden,
    // fitStretchColumns() gives all free width to the text.
    if (m_soundOnly) {
        m_cbType->hide();
        m_tableView->setColumnHidden(3, true);
        m_tableView->setColumnHidden(5, true);
    } else {
        connect(m_cbType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &ImageMapDialog2Dialog::slot_showHideRows);
    }
    // Closing rejects the dialog and leaves the caller's target list untouched.
    connect(m_butCancel, &QPushButton::clicked, this, &QDialog::close);
}

// The model goes before the rows, because it refers to m_rows. The rows are plain objects owned by
// this dialog, not children that Qt would delete.
ImageMapDialog2Dialog::~ImageMapDialog2Dialog()
{
    s_savedGeometry = saveGeometry();
    s_openPickers.removeAll(this);
    for (ImageMapDialog2SIDPixmap *d : m_delegates)
        delete d;
    delete m_menu;
    delete m_model;
    qDeleteAll(m_rows);
}

void ImageMapDialog2Dialog::setupForm()
{
    setObjectName(QStringLiteral("ImageMapDialog2Dialog"));
    resize(800, 600);
    setWindowTitle(imagemapdialog2Tr("Výběr položky"));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto *top = new QHBoxLayout();
    top->setObjectName(QStringLiteral("horizontalLayout_2"));
    top->setSpacing(0);
    m_cbType = new QComboBox(this);
    m_cbType->setObjectName(QStringLiteral("cbType"));
    m_cbType->setMaxVisibleItems(20);
    top->addWidget(m_cbType);
    top->addStretch();
    verticalLayout->addLayout(top);
    m_tableView = new QTableView(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_tableView->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_tableView->setShowGrid(false);
    // Qt's default minimum section size could exceed the 10 pixels of a spacer row, so the lower
    // limit is removed. Heights and widths are set explicitly later.
    for (QHeaderView *header : {m_tableView->horizontalHeader(), m_tableView->verticalHeader()}) {
        header->setMinimumSectionSize(0);
        header->setDefaultSectionSize(0);
    }
    m_tableView->verticalHeader()->hide();
    verticalLayout->addWidget(m_tableView);
    auto *bottom = new QHBoxLayout();
    bottom->setObjectName(QStringLiteral("horizontalLayout"));
    auto *left = new QVBoxLayout();
    left->setObjectName(QStringLiteral("verticalLayout_3"));
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    left->addWidget(m_label);
    m_cbMakeIndependent = new QCheckBox(imagemapdialog2Tr("Osamostatnit tento cyklus"), this);
    m_cbMakeIndependent->setObjectName(QStringLiteral("cbMakeIndependent"));
    m_cbMakeIndependent->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    left->addWidget(m_cbMakeIndependent);
    bottom->addLayout(left);
    m_butCancel = new QPushButton(imagemapdialog2Tr("Storno"), this);
    m_butCancel->setObjectName(QStringLiteral("butCancel"));
    bottom->addWidget(m_butCancel);
    m_butOK = new QPushButton(imagemapdialog2Tr("OK"), this);
    m_butOK->setObjectName(QStringLiteral("butOK"));
    m_butOK->setDefault(true);
    bottom->addWidget(m_butOK);
    verticalLayout->addLayout(bottom);
    // Connects on_tableView_clicked() and on_butOK_clicked() by the object names "tableView" and
    // "butOK". It must come after those children exist, and renaming one breaks its link without a
    // compile error. butCancel is connected by hand in the constructor.
    QMetaObject::connectSlotsByName(this);
}

// Three Czech forms are needed, for 1, for 2 to 4 and for 5 or more; a count below 1 leaves the
// label empty.
QString ImageMapDialog2Dialog::cycleCountText(int count)
{
    if (count < 1)
        return QString();
    if (count == 1)
        return imagemapdialog2Tr("Oblast sestává z 1 cyklu.");
    if (count <= 4)
        return imagemapdialog2Tr("Oblast sestává ze %1 cyklů.").arg(count);
    return imagemapdialog2Tr("Oblast sestává z %1 cyklů.").arg(count);
}

bool ImageMapDialog2Dialog::makeIndependentChecked() const
{
    return m_cbMakeIndependent->isChecked();
}

// Maps a table column to its delegate with the same columns 2, 3 and 5 as in the constructor;
// other columns have none.
ImageMapDialog2SIDPixmap *ImageMapDialog2Dialog::delegate(int column) const
{
    return column == 2 ? m_delegates[0] : column == 3 ? m_delegates[1] : column == 5 ? m_delegates[2] : nullptr;
}

// Lists what can be chosen, in table order: single items, groups, cut-out pairs and finally the
// caller's own combination if nothing else represents it. A candidate is marked preselected when
// it matches the targets that the caller passed in.
QList<ImageMapDialog2Dialog::Candidate> ImageMapDialog2Dialog::candidates(const QList<FileItem> &pageItems) const
{
    QList<Candidate> out;
    const QList<RegionAction> caller = m_targets ? *m_targets : QList<RegionAction>();
    // The comparison is one of whole lists, so a preset with the same targets in another order is
    // not preselected.
    if (m_presetMode) {
        for (const QList<RegionAction> &list : m_presetTargets)
            out.append({list, list == caller});
        return out;
    }
    const QList<int> items = imagemapdialog2Ids(caller, 0);
    const QList<int> groups = imagemapdialog2Ids(caller, 1);
    const QList<int> sounds = imagemapdialog2Ids(caller, 2);
    // Each positive group id is listed once, in the order in which the page items mention it; 0
    // and below mean no group.
    QList<int> groupIds;
    for (const FileItem &item : pageItems)
        if (item.groupId > 0 && !groupIds.contains(item.groupId))
            groupIds << item.groupId;
    for (const FileItem &item : pageItems) {
        // A web item is not offered alone, only as the upper half of a cut-out pair.
        if (item.type == QLatin1String("web"))
            continue;
        Candidate c{{{item.id, 0}}, false};
        // The caller's sound travels with the preselected row, so that confirming without a change
        // writes it back.
        if (items.size() == 1 && items.first() == item.id) {
            c.preselected = true;
            if (!sounds.isEmpty())
                c.targets.append({sounds.first(), 2});
        }
        out.append(c);
    }
    QList<QPair<int, int>> cutPairs;
    if (m_offerCutOuts) {
        for (const FileItem &web : pageItems) {
            if (web.type != QLatin1String("web") || web.id == m_excludedItemId)
                continue;
            // Finds the topmost picture below the web item with exactly the same rectangle; in
            // equal layers the higher id wins. Without one the web item makes no pair.
            const FileItem *under = nullptr;
            for (int i = pageItems.size() - 1; i >= 0; --i) {
                const FileItem &c = pageItems.at(i);
                if (c.type != QLatin1String("image") || c.left != web.left || c.top != web.top
                    || c.width != web.width || c.height != web.height || c.layer >= web.layer)
                    continue;
                if (!under || c.layer > under->layer || (c.layer == under->layer && c.id > under->id))
                    under = &c;
            }
            if (!under)
                continue;
            QString source = web.src;
            const bool home = web.home ? true : webItemFilesPresent(source, true, web.createdBy, web.id);
            const QString path = mediaBaseDir(home) + toPlatformSeparators(web.src);
            // Only a web item whose file yields text symbols counts as a cut-out; other web items
            // over a picture are passed over.
            if (!readSvgTextSymbols(path).isEmpty())
                cutPairs.append({under->id, web.id});
        }
    }
    // Groups and cut-outs are not offered for a choice of sounds.
    if (m_soundOnly)
        return out;
    // A group is preselected only if it is the caller's sole group and no single items are set
    // beside it.
    for (int g : groupIds)
        out.append({{{g, 1}}, items.isEmpty() && groups.size() == 1 && groups.first() == g});
    if (m_offerCutOuts) {
        // Marks which of the caller's items some pair accounts for. With items 5, 9, 12 and the
        // pair (5, 9), the flags end as true, true, false.
        QVector<bool> covered(items.size(), false);
        for (const QPair<int, int> &pair : cutPairs) {
            Candidate c{{{pair.first, 0}, {pair.second, 0}}, false};
            const int a = items.indexOf(pair.first);
            const int b = items.indexOf(pair.second);
            if (a >= 0 && b >= 0) {
                c.preselected = true;
                if (!sounds.isEmpty())
                    c.targets.append({sounds.first(), 2});
                covered[a] = true;
                covered[b] = true;
            }
            out.append(c);
        }
        // Item 12 of that example belongs to no pair whose halves are both chosen, so the caller's
        // whole list becomes a row of its own. Otherwise confirming the dialog would lose it. The
        // pair stays checked too, and on_butOK_clicked() drops the double ids.
        if (items.size() >= 2 && covered.contains(false))
            out.append({caller, true});
    }
    return out;
}

// The number of plain items decides the kind of row: none makes a group row, one a row of the
// item's type, two or more a cut-out row. On false nothing was appended, and the caller must not
// touch m_rows.last().
bool ImageMapDialog2Dialog::addRow(const Candidate &candidate, const QList<FileItem> &pageItems)
{
    const QList<int> items = imagemapdialog2Ids(candidate.targets, 0);
    if (items.isEmpty()) {
        const QList<int> groups = imagemapdialog2Ids(candidate.targets, 1);
        if (groups.isEmpty())
            return false;
        auto *row = new ImageMapDialog2Row(QString(), QStringLiteral("group"), QString(), QString(), QString(),
                                           groups.first(), QString(), QString(), false, QString(), QString(), 0,
                                           QString(), QString());
        // The members are looked up once, when the row is made, and serve the preview as well as
        // refreshItem().
        row->memberIds = ScrivoFile::itemIdsOfGroup(groups.first());
        m_rows.append(row);
        return true;
    }
    int soundId = 0;
    QString soundType;
    QString soundPath;
    const QList<int> sounds = imagemapdialog2Ids(candidate.targets, 2);
    // The sound is kept only if it is among the given items and really is audio; otherwise the row
    // carries sound id 0, which OK leaves out.
    if (!sounds.isEmpty()) {
        const FileItem *sound = imagemapdialog2Find(pageItems, sounds.first());
        if (sound && sound->type == QLatin1String("audio")) {
            soundId = sound->id;
            soundType = sound->type;
            soundPath = sound->src;
        }
    }
    if (items.size() >= 2) {
        auto *row = new ImageMapDialog2Row(QString(), QStringLiteral("cut"), QString(), QString(), QString(), 0,
                                           QString(), QString(), false, QString(), QString(), soundId, soundType,
                                           soundPath);
        // A cut-out row has no id of its own; its members are what OK writes and what the preview
        // draws.
        row->memberIds = items;
        m_rows.append(row);
        return true;
    }
    const FileItem *item = imagemapdialog2Find(pageItems, items.first());
    if (!item)
        return false;
    const QString &type = item->type;
    QString rowType = type;
    QString text;
    QString path = item->src;
    QString highRes;
    QString previewSource;
    QString brush;
    QString pen;
    QString properties;
    // Media without a name get a general Czech word, so that the text column isn't blank.
    const auto named = [&](const char *fallback) {
        return item->name.isEmpty() ? imagemapdialog2Tr(fallback) : item->name;
    };
    // The caption always appears, after the name if there is one. An item named "A" that jumps to
    // page 7 reads "A - Skok na stranu 7".
    const auto captioned = [&](const QString &caption) {
        return (item->name.isEmpty() ? QString() : item->name + QStringLiteral(" - ")) + caption;
    };
    if (type == QLatin1String("image")) {
        highRes = item->highresImg;
    } else if (type == QLatin1String("model3d")) {
        highRes = item->highresImg;
        previewSource = item->prevImg;
    } else if (type == QLatin1String("audio")) {
        text = named("Zvuk");
    } else if (type.left(5) == QLatin1String("video")) {
        // Every type that begins with "video" is folded into one, because the filter and the icon
        // choice compare with exactly "video".
        rowType = QStringLiteral("video");
        text = named("Video");
    } else if (type == QLatin1String("flash")) {
        text = named("Animace");
    } else if (type == QLatin1String("text") || type == QLatin1String("note")) {
        // A text or note is shown either by its preview picture or by its plain text. The path is
        // cleared in the second case, since updateRowPictures() and showRowDetail() take a path as
        // the sign of a picture.
        if (!item->prevImg.isEmpty()) {
            path = item->prevImg;
        } else {
            text = plainTextOf(item->src);
            path.clear();
        }
    } else if (type == QLatin1String("script")) {
        text = captioned(imagemapdialog2Tr("Skript"));
    } else if (type == QLatin1String("jump")) {
        text = captioned(imagemapdialog2JumpText(item->src));
    } else if (type == QLatin1String("mathml")) {
        brush = item->brushColor;
        pen = item->penColor;
    } else if (type == QLatin1String("qr")) {
        brush = item->brushColor;
        pen = item->penColor;
        properties = item->prop;
    } else {
        // Types without a representation here, "web" among them, get no row.
        return false;
    }
    m_rows.append(new ImageMapDialog2Row(text, rowType, path, highRes, previewSource, item->id, brush, pen,
                                         item->home, item->createdBy, properties, soundId, soundType, soundPath));
    return true;
}

// Sets the heights of row k, works out its icon, preview and sound picture, and stores them in the
// delegates. It serves both for a new row and to refresh an old one; the caller has to notify the
// view of a refresh.
void ImageMapDialog2Dialog::updateRowPictures(int k)
{
    // Row 2, for example, gets 32 pixels at table row 4 and its spacer 10 pixels at table row 3.
    // The first row has no spacer above it.
    m_tableView->setRowHeight(2 * k, 32);
    if (k > 0)
        m_tableView->setRowHeight(2 * k - 1, 10);
    const ImageMapDialog2Row &row = *m_rows.at(k);
    ScrivoFile *document = currentDocument();
    const int pageId = document ? document->actPageId() : -1;
    bool pending = false;
    QPixmap icon;
    QPixmap preview;
    const auto picture = [&] {
        signed char level = 0;
        const QImage image = itemImageById(&pending, &level, pageId, 1, 32, false, row.id, row.home, row.path,
                                           row.highResPath, row.author);
        return image.isNull() ? QPixmap() : imagemapdialog2High(QPixmap::fromImage(image));
    };
    const QString &type = row.type;
    if (type == QLatin1String("image")) {
        icon = imagemapdialog2Icon(imageIconPixmap());
        preview = picture();
    } else if (type == QLatin1String("model3d")) {
        const QImage embedded = imageFromEmbeddedSource(row.previewSource);
        // Pictures higher than 32 are scaled down, while smaller ones keep their size instead of
        // being blown up.
        if (!embedded.isNull())
            preview = embedded.height() >= 33 ? imagemapdialog2High(QPixmap::fromImage(embedded))
                                              : QPixmap::fromImage(embedded);
    } else if (type == QLatin1String("audio")) {
        icon = imagemapdialog2Icon(audioIconPixmap());
    } else if (type == QLatin1String("video")) {
        icon = imagemapdialog2Icon(videoIconPixmap());
    } else if (type == QLatin1String("flash")) {
        icon = imagemapdialog2Icon(animationIconPixmap());
    } else if (type == QLatin1String("text")) {
        icon = imagemapdialog2Icon(textIconPixmap());
        if (!row.path.isEmpty())
            preview = picture();
    } else if (type == QLatin1String("note")) {
        icon = imagemapdialog2Icon(noteIconPixmap());
        if (!row.path.isEmpty()) {
            // A note is fetched through its own function, which yields a finished pixmap of any
            // height, so it is scaled here.
            const QPixmap note = itemPixmapById(&pending, row.id, row.home, row.path, row.author);
            if (!note.isNull())
                preview = imagemapdialog2High(note);
        }
    } else if (type == QLatin1String("qr")) {
        preview = qrPreview(row);
    } else if (type == QLatin1String("script")) {
        icon = imagemapdialog2Icon(scriptIconPixmap());
    } else if (type == QLatin1String("jump")) {
        icon = imagemapdialog2Icon(jumpIconPixmap());
    } else if (type == QLatin1String("mathml")) {
        icon = imagemapdialog2Icon(mathIconPixmap());
        QPixmap formula;
        mathMLItemPixmap(formula, row.id, row.path, row.brushColor, row.penColor, 0);
        preview = imagemapdialog2High(formula);
    } else if (type == QLatin1String("group") || type == QLatin1String("cut")) {
        QGraphicsScene scene;
        QGraphicsView view;
        const QRectF bounds = imagemapdialog2Members(view, scene, row);
        // An empty group has no area; the test avoids a division by zero and leaves the preview
        // null.
        if (bounds.width() > 0 && bounds.height() > 0) {
            // The width follows the aspect ratio: members spanning 300 x 100 give 96 x 32.
            // Rounding up keeps a very narrow group at least one pixel wide.
            const double w = 32 * bounds.width() / bounds.height();
            preview = QPixmap(int(std::ceil(w)), 32);
            preview.fill(Qt::white);
            QPainter painter(&preview);
            scene.render(&painter, QRectF(0, 0, w, 32), bounds, Qt::KeepAspectRatio);
        }
    }
    // The checkerboard stands in while the picture is still on its way; refreshItem() can replace
    // it later.
    if (preview.isNull() && pending)
        preview = checkerboardPixmap(48, 32);
    const QPixmap sound =
        row.soundType == QLatin1String("audio") && audioIconPixmap() ? imagemapdialog2High(*audioIconPixmap(), 16)
                                                                      : QPixmap();
    const QPixmap pictures[3] = {icon, preview, sound};
    for (int i = 0; i < 3; ++i) {
        // The index k may exceed the last entry by one at most, since an append puts the pictures
        // at the end whatever k is.
        QList<QPixmap> &list = m_delegates[i]->pixmaps;
        if (k >= list.size())
            list.append(pictures[i]);
        else
            list[k] = pictures[i];
    }
}

// Gives each row its button if the table has none there yet, then copies the checked flag into it.
// After a model reset the same call creates all buttons again.
void ImageMapDialog2Dialog::updateRowButtons()
{
    for (int k = m_rows.size() - 1; k >= 0; --k) {
        const QModelIndex cell = m_model->index(2 * k, 0);
        auto *holder = qobject_cast<CenterWidget *>(m_tableView->indexWidget(cell));
        if (!holder) {
            QAbstractButton *button = nullptr;
            // Check boxes show that several cut-outs can be chosen together; in preset mode the
            // lists exclude each other, so all rows get radio buttons.
            if (m_rows.at(k)->type == QLatin1String("cut") && !m_presetMode)
                button = new QCheckBox();
            else
                button = new QRadioButton();
            button->setAcceptDrops(false);
            button->setFocusPolicy(Qt::NoFocus);
            // on_tableView_clicked() alone decides which rows exclude each other, so Qt's own
            // grouping of radio buttons is turned off.
            button->setAutoExclusive(false);
            // The filter swallows mouse events for the button and marks them ignored, which makes
            // Qt offer them to the parent widget. So a click on the button counts as a click on
            // the table cell.
            button->installEventFilter(this);
            holder = new CenterWidget(button, 0);
            holder->setObjectName(QStringLiteral("selectRow%1").arg(k));
            m_tableView->setIndexWidget(cell, holder);
        }
        if (auto *button = qobject_cast<QAbstractButton *>(holder->widget()))
            button->setChecked(m_rows.at(k)->checked);
    }
}

// Column 0 changes the choice and column 3 opens the large picture; other columns and the spacer
// rows do nothing.
void ImageMapDialog2Dialog::on_tableView_clicked(const QModelIndex &index)
{
    if (!index.isValid() || index.row() % 2 == 1)
        return;
    const int r = index.row() / 2;
    if (r < 0 || r >= m_rows.size())
        return;
    if (index.column() == 3) {
        showRowDetail(r);
        return;
    }
    if (index.column() != 0)
        return;
    ImageMapDialog2Row *row = m_rows.at(r);
    // Ordinary rows are exclusive, and a checked one can't be cleared by clicking it again, so a
    // choice always remains.
    if (row->type != QLatin1String("cut") || m_presetMode) {
        if (row->checked)
            return;
        for (ImageMapDialog2Row *other : m_rows)
            other->checked = false;
        row->checked = true;
    } else {
        // One other checked row is enough to look at, because outside preset mode only cut-outs
        // are ever checked together. Its type therefore speaks for all other checked rows.
        ImageMapDialog2Row *other = nullptr;
        for (int i = m_rows.size() - 1; i >= 0; --i) {
            if (i != r && m_rows.at(i)->checked) {
                other = m_rows.at(i);
                break;
            }
        }
        // The only checked cut-out stays checked. With A and B checked, a click on B clears it,
        // but a further click on A has no effect.
        if (!other) {
            row->checked = true;
        } else if (other->type == QLatin1String("cut")) {
            // Beside another cut-out this one toggles freely; beside an ordinary row, the branch
            // below takes over the choice instead.
            row->checked = !row->checked;
        } else if (!row->checked) {
            other->checked = false;
            row->checked = true;
        }
    }
    updateRowButtons();
}

// Rebuilds the caller's list from the checked rows in table order. Without a target list the
// dialog is merely accepted.
void ImageMapDialog2Dialog::on_butOK_clicked()
{
    if (m_targets) {
        QList<RegionAction> &out = *m_targets;
        out.clear();
        for (const ImageMapDialog2Row *row : m_rows) {
            if (!row->checked)
                continue;
            if (row->type == QLatin1String("cut")) {
                // Checked cut-outs may share members, for instance a pair and the caller's whole
                // combination, so each id is written once.
                for (int id : row->memberIds)
                    if (!out.contains(RegionAction{id, 0}))
                        out.append({id, 0});
            } else if (row->id < 1) {
                // A row without a valid id adds nothing, not even a sound; choosing only such a
                // row returns an empty list.
                continue;
            } else {
                out.append({row->id, row->type == QLatin1String("group") ? 1 : 0});
            }
            // Several cut-out rows can carry the same sound, which must appear only once.
            if (row->soundId >= 1 && !out.contains(RegionAction{row->soundId, 2}))
                out.append({row->soundId, 2});
        }
    }
    accept();
}

// The spacer above a row is hidden along with it, otherwise the hidden rows would leave gaps of 10
// pixels each.
void ImageMapDialog2Dialog::slot_showHideRows()
{
    const QString type = m_cbType->currentData().toString();
    for (int k = m_rows.size() - 1; k >= 0; --k) {
        const bool shown = type.isEmpty() || m_rows.at(k)->type == type;
        m_tableView->setRowHidden(2 * k, !shown);
        if (k > 0)
            m_tableView->setRowHidden(2 * k - 1, !shown);
    }
}

void ImageMapDialog2Dialog::slot_vsbRangeChanged(int, int)
{
    fitStretchColumns();
}

// Sets the fixed columns and records all widths in m_setWidths as the state that the dialog itself
// has set. For columns 3 and 4 the present width is recorded, so the next fitStretchColumns() is
// free to change them.
void ImageMapDialog2Dialog::resetColumnWidths()
{
    const int fixed[4][2] = {{0, 32}, {1, 48}, {2, 64}, {5, 32}};
    for (const auto &f : fixed) {
        m_tableView->setColumnWidth(f[0], f[1]);
        m_setWidths[f[0]] = f[1];
    }
    m_setWidths[3] = m_tableView->columnWidth(3);
    m_setWidths[4] = m_tableView->columnWidth(4);
}

void ImageMapDialog2Dialog::fitStretchColumns()
{
    // A visible column that differs from its recorded width was dragged by the user, and the
    // layout is then left alone. It is fitted again only after resetColumnWidths() has run, which
    // a new window width causes.
    for (int c = 5; c >= 0; --c)
        if (!m_tableView->isColumnHidden(c) && m_tableView->columnWidth(c) != m_setWidths[c])
            return;
    int a = m_tableView->contentsRect().width() - m_tableView->columnWidth(0) - m_tableView->columnWidth(1)
            - m_tableView->columnWidth(2);
    if (!m_tableView->isColumnHidden(5))
        a -= m_tableView->columnWidth(5);
    QScrollBar *bar = m_tableView->verticalScrollBar();
    // A maximum other than 0 means that the content doesn't fit and the vertical bar takes up
    // width.
    if (bar->maximum() != 0)
        a -= bar->sizeHint().width();
    // Keeps the columns from vanishing or going negative in a very narrow window.
    a = qMax(a, 10);
    if (m_tableView->isColumnHidden(3)) {
        m_tableView->setColumnWidth(4, a);
    } else {
        // The preview gets the odd pixel. With 800 pixels inside, no bar and columns 0, 1, 2 and 5
        // taking 176, the remaining 624 split into 312 and 312; 625 would give 313 and 312.
        m_tableView->setColumnWidth(3, a - a / 2);
        m_tableView->setColumnWidth(4, a / 2);
    }
    m_setWidths[3] = m_tableView->columnWidth(3);
    m_setWidths[4] = m_tableView->columnWidth(4);
}

// The help page is asked first, and an event it handles doesn't reach QDialog.
bool ImageMapDialog2Dialog::event(QEvent *event)
{
    if (m_helpPage.handleEvent(event))
        return true;
    return QDialog::event(event);
}

bool ImageMapDialog2Dialog::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // Not for the button: the table's click decides.
        event->ignore();
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

void ImageMapDialog2Dialog::resizeEvent(QResizeEvent *event)
{
    const int oldWidth = event->oldSize().width();
    QDialog::resizeEvent(event);
    if (m_firstResize) {
        // Cleared before the geometry is changed, since restoring or resizing can bring a further
        // resize event into this function.
        m_firstResize = false;
        // Without a usable saved geometry the picker grows to the height of the screen's free
        // area.
        if (s_savedGeometry.isEmpty() || !restoreGeometry(s_savedGeometry)) {
            QScreen *screen = windowHandle() ? windowHandle()->screen() : QGuiApplication::primaryScreen();
            if (screen) {
                const int available = screen->availableGeometry().height();
                // At this first resize the window manager has not framed the picker yet.
                const int frame = expectedFrameGeometry(this).height();
                // The difference covers the frame: with 1040 pixels available, a height of 600 and
                // an expected frame of 640, the new height is 600 + 1040 - 640 = 1000.
                if (available != frame)
                    resize(width(), height() + available - frame);
            }
        }
    }
    // Only a change of width gives up column widths set by the user; a change of height keeps
    // them.
    if (event->size().width() != oldWidth)
        resetColumnWidths();
    fitStretchColumns();
}

void ImageMapDialog2Dialog::contextMenuEvent(QContextMenuEvent *event)
{
    if (m_menu)
        m_menu->popup(event->globalPos());
    // Accepted even without a menu, so that the event isn't passed on to the parent.
    event->accept();
}

void ImageMapDialog2Dialog::insImageItem()
{
    insertItem(0);
}

void ImageMapDialog2Dialog::insAudioItem()
{
    insertItem(1);
}

void ImageMapDialog2Dialog::insVideoItem()
{
    insertItem(2);
}

void ImageMapDialog2Dialog::insMathMLItem()
{
    insertItem(3);
}

// kind is 0 for a picture, 1 for audio, 2 for video and 3 for a formula. The item is inserted by
// the scene host, then read back, added as the last row and made the sole choice. A host or
// document that is null, or an id below 1, ends the call with the rows unchanged.
void ImageMapDialog2Dialog::insertItem(int kind)
{
    SceneHost *host = sceneHost();
    ScrivoFile *document = currentDocument();
    if (!host || !document)
        return;
    const int id = host->insertItemForPicker(kind, this);
    if (id < 1)
        return;
    // The new item is chosen here and stays hidden on the page.
    document->setItemHidden(id, false);
    host->scriptHide(id);
    // The row is read back from the document; an id that doesn't match means it wasn't found, and
    // nothing is added.
    const FileItem row = ScrivoFile::selectItemsById(id);
    if (row.id != id)
        return;
    // addRow() changes the list that the model reads, so it runs inside the reset. The reset is
    // closed before the result is tested, so that it also ends when no row was added.
    m_model->beginReset();
    const bool added = addRow({{{id, 0}}, false}, {row});
    m_model->endReset();
    if (!added)
        return;
    // Applies the current type filter to the rows again after the reset, the new one included.
    slot_showHideRows();
    const int k = m_rows.size() - 1;
    // The reset dropped the heights and the buttons of every row.
    for (int i = 0; i < m_rows.size(); ++i) {
        m_tableView->setRowHeight(2 * i, 32);
        if (i > 0)
            m_tableView->setRowHeight(2 * i - 1, 10);
    }
    // The new row is the last, so its pictures are appended and the lists stay parallel; the
    // pictures of the other rows survive the reset.
    updateRowPictures(k);
    m_tableView->scrollToBottom();
    // The new item replaces the earlier choice, checked cut-outs included.
    for (ImageMapDialog2Row *other : m_rows)
        other->checked = false;
    m_rows.last()->checked = true;
    updateRowButtons();
}

// Brings the longer side into the range from 2000 to 5000 and keeps the ratio: 400 x 100 becomes
// 2000 x 500, 6000 x 3000 becomes 5000 x 2500, and 3000 x 900 stays. The result is empty for a
// side that is not positive.
QSize ImageMapDialog2Dialog::largeGroupSize(double w, double h)
{
    // Written as a negated comparison so that NaN is refused too.
    if (!(w > 0) || !(h > 0))
        return QSize();
    const double longer = h > w ? h : w;
    const double factor = longer < 2000 ? 2000 / longer : longer > 5000 ? 5000 / longer : 1;
    int width = int(std::round(w * factor));
    int height = int(std::round(h * factor));
    // The shorter side may round to 0, as for 30000 x 1, and is raised to 1 so that the pixmap
    // isn't null.
    if (h > w)
        width = qMax(width, 1);
    else
        height = qMax(height, 1);
    return QSize(width, height);
}

// Draws the code with a temporary scene item built from the row's data, at a nominal 32 x 32, and
// returns a null pixmap if the item has no size.
QPixmap ImageMapDialog2Dialog::qrPreview(const ImageMapDialog2Row &row)
{
    FileItem record;
    record.id = row.id;
    record.type = row.type;
    record.src = row.path;
    record.name = row.text;
    record.brushColor = row.brushColor;
    record.penColor = row.penColor;
    record.left = 0;
    record.top = 0;
    record.width = 32;
    record.height = 32;
    record.penWidth = 1;
    record.prop = row.properties;
    QGraphicsScene scene;
    QGraphicsView view(&scene);
    auto *item = new CodeQRItem(&view, record);
    scene.addItem(item);
    const int w = int(std::lround(item->size().width()));
    const int h = int(std::lround(item->size().height()));
    QPixmap pixmap;
    if (w >= 1 && h >= 1) {
        // The height is fixed at 32 and the width follows: an item of 64 x 64 is painted at scale
        // 0.5 into 32 x 32.
        pixmap = QPixmap(qMax(1, int(std::lround(32.0 * w / h))), 32);
        pixmap.fill(Qt::white);
        QPainter painter(&pixmap);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform
                               | QPainter::HighQualityAntialiasing);
        painter.scale(32.0 / h, 32.0 / h);
        // The item is painted directly, without the view, so the exposed area that the view would
        // supply has to be filled in here.
        QStyleOptionGraphicsItem option;
        option.exposedRect = QRectF(0, 0, w, h);
        option.rect = QRect(0, 0, w, h);
        static_cast<QGraphicsItem *>(item)->paint(&painter, &option, nullptr);
    }
    // Taking the item out of the scene passes its ownership back to this function, which must then
    // delete it. It goes before the view that it was given.
    scene.removeItem(item);
    delete item;
    return pixmap;
}

// Shows the picture of a row at large size. Rows of a type not handled below, such as sounds or
// jumps, leave the picture null and open nothing.
void ImageMapDialog2Dialog::showRowDetail(int k)
{
    const ImageMapDialog2Row &row = *m_rows.at(k);
    ScrivoFile *document = currentDocument();
    const int pageId = document ? document->actPageId() : -1;
    QPixmap picture;
    const QString &type = row.type;
    if (type == QLatin1String("note") && !row.path.isEmpty()) {
        bool pending = false;
        picture = itemPixmapById(&pending, row.id, row.home, row.path, row.author);
    } else if ((type == QLatin1String("image") || type == QLatin1String("text")) && !row.path.isEmpty()) {
        bool pending = false;
        signed char level = 0;
        // INT_MAX for both sides takes the place of the 1 x 32 that the table asks for. No
        // placeholder is shown here: if no image comes back, no detail opens.
        const QImage image = itemImageById(&pending, &level, pageId, INT_MAX, INT_MAX, false, row.id, row.home,
                                           row.path, row.highResPath, row.author);
        picture = QPixmap::fromImage(image);
    } else if (type == QLatin1String("mathml")) {
        mathMLItemPixmap(picture, row.id, row.path, row.brushColor, row.penColor, 0);
    } else if (type == QLatin1String("group") || type == QLatin1String("cut")) {
        QGraphicsScene scene;
        QGraphicsView view;
        const QRectF bounds = imagemapdialog2Members(view, scene, row);
        // The table's 32 pixels would be too coarse, so the members are rendered anew at a size of
        // their own.
        const QSize size = largeGroupSize(bounds.width(), bounds.height());
        if (!size.isEmpty()) {
            picture = QPixmap(size);
            picture.fill(Qt::white);
            QPainter painter(&picture);
            scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)), bounds, Qt::KeepAspectRatio);
        }
    }
    if (!picture.isNull())
        if (SceneHost *host = sceneHost())
            host->showTitledPixmapDetail(picture, imagemapdialog2Tr("Detail"));
}

// Adds to the set without clearing it. Group and cut-out rows contribute their members, since
// those are the items whose pictures they show.
void ImageMapDialog2Dialog::collectShownItemIds(QSet<int> &ids)
{
    for (const ImageMapDialog2Dialog *picker : s_openPickers) {
        for (const ImageMapDialog2Row *row : picker->m_rows) {
            if (row->type == QLatin1String("group") || row->type == QLatin1String("cut")) {
                for (int id : row->memberIds)
                    ids.insert(id);
            } else {
                ids.insert(row->id);
            }
        }
    }
}

// Redraws the rows that show the item, in each open picker. A group or cut-out is drawn anew as
// soon as one of its members is the item.
void ImageMapDialog2Dialog::refreshItem(int itemId)
{
    for (ImageMapDialog2Dialog *picker : s_openPickers) {
        for (int k = picker->m_rows.size() - 1; k >= 0; --k) {
            const ImageMapDialog2Row *row = picker->m_rows.at(k);
            const bool grouped = row->type == QLatin1String("group") || row->type == QLatin1String("cut");
            if (grouped ? row->memberIds.contains(itemId) : row->id == itemId) {
                picker->updateRowPictures(k);
                // The pictures are replaced in the delegate behind the model's back, so the
                // preview cell must be announced as changed to be repainted.
                picker->m_model->notifyCellChanged(2 * k, 3);
            }
        }
    }
}

} // namespace zt
