// The fields of the map exercise: one tab per field, made from the regions of
// the picture's image map, from a stored configuration or by copying a field,
// and numbered by the regions they stand for.

#include "dialogs/exercises/mapdnddialog.h"

#include "dialogs/exercises/exerciseselection.h"
#include "document/regions/imagemapregion.h"
#include "document/scrivofile.h"
#include "scene/items/graphicsfileitem.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace zt {

namespace {

// This QRect constructor takes the bottom right corner as part of the rectangle, hence the -1.
// Left 10 with width 100 gives a right edge of 109 and a width() of 100 again.
QRect mapdndfieldsGeometry(const FileItem &row)
{
    return QRect(QPoint(row.left, row.top), QPoint(row.left + row.width - 1, row.top + row.height - 1));
}

} // namespace

// The box is made without a parent. It gets an owner only when buildFieldPage puts it into a page,
// so each caller must pass the field on to that method.
QSpinBox *DragAndDropDialog2::newAnswerFieldSpin()
{
    auto *spin = new QSpinBox;
    spin->setRange(0, 999999);
    spin->setValue(0);
    spin->setDisabled(cbAutoMakeFields->isChecked());
    return spin;
}

// The field needs its answerFieldSpin set before the call, as the page adopts it. The caller still
// has to add the returned page to twLevels.
QWidget *DragAndDropDialog2::buildFieldPage(DragAndDropMapField *field, bool preview, bool spinDisabled)
{
    auto *page = new QWidget;
    auto *outer = new QHBoxLayout(page);
    auto *previewLabel = new QLabel(page);
    previewLabel->setObjectName(QStringLiteral("lbPreview"));
    if (preview) {
        const FileItem row = ScrivoFile::selectItemsById(field->sourceId);
        if (field->sourceId < 1 || row.id != field->sourceId)
            previewLabel->setText(tr("Náhled nenalezen."));
        else
            previewLabel->setPixmap(QPixmap::fromImage(rowPicture(row))
                                        .scaled(300, 300, Qt::KeepAspectRatio, Qt::FastTransformation));
    }
    outer->addWidget(previewLabel);
    auto *column = new QVBoxLayout;
    column->addWidget(new QLabel(tr("Id položky:"), page));
    auto *idRow = new QHBoxLayout;
    auto *idSpin = new QSpinBox(page);
    idSpin->setObjectName(QStringLiteral("sbSourceId"));
    idSpin->setRange(0, 999999);
    // A field without an item holds -1, which lies below the spin box's range and is shown as 0.
    idSpin->setValue(std::max(0, field->sourceId));
    idSpin->setDisabled(spinDisabled);
    idRow->addWidget(idSpin);
    auto *clone = new QPushButton(tr("Přidat pole"), page);
    clone->setObjectName(QStringLiteral("btnCloneField"));
    clone->setAutoDefault(false);
    connect(clone, &QPushButton::clicked, this, &DragAndDropDialog2::slot_cloneTab);
    idRow->addWidget(clone);
    auto *show = new QPushButton(tr("Zobrazit"), page);
    show->setObjectName(QStringLiteral("btnShowField"));
    show->setAutoDefault(false);
    connect(show, &QPushButton::clicked, this, &DragAndDropDialog2::slot_showField);
    idRow->addWidget(show);
    column->addLayout(idRow);
    column->addWidget(new QLabel(tr("Pole pro odpověď:"), page));
    auto *fieldRow = new QHBoxLayout;
    // Adopting the box also takes it out of any earlier page, which lets a rebuild carry the
    // entered value over to a new page.
    field->answerFieldSpin->setParent(page);
    field->answerFieldSpin->setObjectName(QStringLiteral("answerFieldSpin"));
    field->answerFieldSpin->setDisabled(cbAutoMakeFields->isChecked());
    // setParent hides a widget, so a box that was visible in its former page has to be shown
    // again.
    field->answerFieldSpin->show();
    fieldRow->addWidget(field->answerFieldSpin);
    auto *select = new QPushButton(tr("Vybrat"), page);
    select->setObjectName(QStringLiteral("btnFieldSelect"));
    select->setAutoDefault(false);
    select->setDisabled(cbAutoMakeFields->isChecked());
    connect(select, &QPushButton::clicked, this, &DragAndDropDialog2::slot_resultFieldSelect_clicked);
    // Each select button follows the checkbox by its own connection, which Qt drops when the
    // button is deleted with its tab.
    connect(cbAutoMakeFields, &QCheckBox::toggled, select, &QWidget::setDisabled);
    fieldRow->addWidget(select);
    column->addLayout(fieldRow);
    column->addStretch();
    outer->addLayout(column);
    return page;
}

// The flag tells whether id is an image map id or an item id. An id below 1 gives an empty tab
// with an editable item id; a valid id without a row gives a tab with the "not found" text and
// sourceId -1.
void DragAndDropDialog2::addFieldTab(int id, bool imageMapId)
{
    auto *field = new DragAndDropMapField;
    bool preview = false;
    if (id >= 1) {
        preview = true;
        const FileItem row = imageMapId ? ScrivoFile::selectItemByImId(id) : ScrivoFile::selectItemsById(id);
        if (row.id >= 1) {
            field->sourceId = row.id;
            field->highlight = mapdndfieldsGeometry(row);
        }
    }
    field->answerFieldSpin = newAnswerFieldSpin();
    QWidget *page = buildFieldPage(field, preview, id > 0);
    // The record must be in the list first: adding the first tab makes it current, and
    // on_twLevels_currentChanged then looks the field up at once.
    fields.append(field);
    twLevels->addTab(page, QString::number(fields.size()));
}

// Takes over an existing record unchanged, so its chosen answers and script ids are kept.
void DragAndDropDialog2::addFieldTabFromRecord(DragAndDropMapField *field)
{
    QWidget *page = buildFieldPage(field, true, true);
    fields.append(field);
    twLevels->addTab(page, QString::number(fields.size()));
}

void DragAndDropDialog2::slot_cloneTab()
{
    const int i = twLevels->currentIndex();
    if (i < 0 || i >= fields.size())
        return;
    // The copy shares only the region with the original. Answers, marks and scripts start empty,
    // so the two fields do not claim the same generated items.
    auto *copy = new DragAndDropMapField;
    copy->sourceId = fields.at(i)->sourceId;
    copy->highlight = fields.at(i)->highlight;
    copy->answerFieldSpin = newAnswerFieldSpin();
    addFieldTabFromRecord(copy);
    // The record and the tab make the same move. With three fields and the first one cloned, the
    // copy goes from index 3 to index 1 in both; removeTab keeps the page alive for the insertion.
    fields.move(fields.size() - 1, i + 1);
    QWidget *page = twLevels->widget(twLevels->count() - 1);
    const QString text = twLevels->tabText(i);
    twLevels->removeTab(twLevels->count() - 1);
    twLevels->insertTab(i + 1, page, text);
    renumberFieldTabs();
}

void DragAndDropDialog2::renumberFieldTabs()
{
    int number = 0;
    for (int start = 0; start < fields.size();) {
        int end = start + 1;
        // Only neighbours with the same source form a group, which is why a clone is put right
        // behind its original. Sources 7, 7, 9 become 1a, 1b, 2.
        while (end < fields.size() && fields.at(end)->sourceId == fields.at(start)->sourceId)
            ++end;
        ++number;
        for (int k = start; k < end && k < twLevels->count(); ++k) {
            QString text = QString::number(number);
            if (end - start > 1)
                text += QChar(QLatin1Char('a').unicode() + (k - start));
            twLevels->setTabText(k, text);
        }
        start = end;
    }
}

void DragAndDropDialog2::on_btnSelImageMap_clicked()
{
    GraphicsFileItem *item = firstSelectedStoredItem();
    if (!item)
        return;
    const FileItem row = ScrivoFile::selectItemsById(item->id);
    // The stored row is preferred, and the scene item's script serves when the lookup fails. If a
    // configuration is read, the tabs come from it and the image map is not used here.
    if (readConfiguration(row.id == item->id ? row.script : item->script))
        return;
    imageItemId = item->id;
    // Layer 3 gives a base of 15, while layer 40 stays 40.
    baseLayer = std::max(15, item->layer);
    // A region that does not hold exactly one id still gets a tab, but an empty one, since -1 is
    // passed.
    for (const Region &region : ScrivoFile::imageMapsOfImage(item->id))
        addFieldTab(region.ids.size() == 1 ? *region.ids.begin() : -1, true);
}

void DragAndDropDialog2::rebuildFieldTabsFromImageMap()
{
    QList<Region> regions = ScrivoFile::imageMapsOfImage(imageItemId);
    // From here the old records are reachable only through this list until they are put back into
    // fields.
    QList<DragAndDropMapField *> old = fields;
    fields.clear();
    // The old pages go only once every field's spin box sits in its new page.
    QList<QWidget *> oldPages;
    for (int i = 0; i < twLevels->count(); ++i)
        oldPages << twLevels->widget(i);
    // clear() takes the pages out without deleting them, so they had to be collected beforehand.
    // Since fields is already empty, the tab change signals find nothing to show.
    twLevels->clear();
    // The stable sort leaves regions with equal ord in the order they were read.
    std::stable_sort(regions.begin(), regions.end(),
                     [](const Region &a, const Region &b) { return a.ord < b.ord; });
    for (const Region &region : qAsConst(regions)) {
        if (region.ids.size() != 1)
            continue;
        const FileItem detail = ScrivoFile::selectItemByImId(*region.ids.begin());
        if (detail.id < 1)
            continue;
        if (old.isEmpty()) {
            addFieldTab(detail.id, false);
            continue;
        }
        bool matched = false;
        // Takes every old field of this region, so clones end up side by side. The index stays put
        // after a removal because the next entry slides into its place: for sources 7, 9, 7 and
        // region 7, both 7s go and 9 remains.
        for (int k = 0; k < old.size();) {
            if (old.at(k)->sourceId == detail.id) {
                addFieldTabFromRecord(old.takeAt(k));
                matched = true;
            } else {
                ++k;
            }
        }
        if (!matched)
            addFieldTab(detail.id, false);
    }
    // Fields whose region was not found are kept behind the others, with their answers.
    for (DragAndDropMapField *field : qAsConst(old))
        addFieldTabFromRecord(field);
    qDeleteAll(oldPages);
}

} // namespace zt
