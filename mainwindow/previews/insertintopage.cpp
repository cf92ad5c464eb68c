/*
 * Asks for a page and puts new item rows on it. The dialog yields a page id; the two insertion
 * functions store rows in the current document and, when the target is its current page, also
 * build the scene items. Both take their place from insertionCentre() or the page size, pass over
 * rows the document answers with -1, and return the ids of those stored. A rejected dialog gives
 * -2, which keeps it apart from the -1 of an accepted one without a page.
 */
#include "mainwindow/previews/insertintopage.h"

#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "dialogs/fillpagecombobox.h"
#include "document/files/mediarelocation.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/previews/slideshow/instance.h"
#include "scene/loading/pageitemfactory.h"
#include "scene/scrivoscene.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

namespace zt {

InsIntoPageDialog::InsIntoPageDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("InsIntoPageDialog"));
    resize(380, 83);
    setWindowTitle(tr("Quorvane - Vložení na stránku"));
    auto *layoutWidget = new QWidget(this);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    layoutWidget->setGeometry(11, 11, 371, 72);
    auto *verticalLayout = new QVBoxLayout(layoutWidget);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    auto *formLayout = new QFormLayout();
    formLayout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    auto *horizontalLayout = new QHBoxLayout();
    auto *label = new QLabel(tr("Vložit na stranu"), layoutWidget);
    m_rbCurrentPg = new QRadioButton(tr("aktuální"), layoutWidget);
    m_rbCurrentPg->setObjectName(QStringLiteral("rbCurrentPg"));
    m_rbCurrentPg->setChecked(true);
    m_rbPgOrd = new QRadioButton(tr("číslo"), layoutWidget);
    m_rbPgOrd->setObjectName(QStringLiteral("rbPgOrd"));
    m_comboBoxPgOrd = new QComboBox(layoutWidget);
    m_comboBoxPgOrd->setObjectName(QStringLiteral("comboBoxPgOrd"));
    // Set by hand to match the checked "current" button, because the toggled signal that later
    // drives this state is not connected yet.
    m_comboBoxPgOrd->setEnabled(false);
    for (QWidget *widget : {static_cast<QWidget *>(m_rbCurrentPg), static_cast<QWidget *>(m_rbPgOrd),
                            static_cast<QWidget *>(m_comboBoxPgOrd)})
        widget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    horizontalLayout->addWidget(label);
    horizontalLayout->addWidget(m_rbCurrentPg);
    horizontalLayout->addWidget(m_rbPgOrd);
    horizontalLayout->addWidget(m_comboBoxPgOrd);
    formLayout->setLayout(0, QFormLayout::SpanningRole, horizontalLayout);
    verticalLayout->addLayout(formLayout);
    auto *buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, layoutWidget);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    verticalLayout->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_rbPgOrd, &QRadioButton::toggled, this, &InsIntoPageDialog::on_rbPgOrd_toggled);
    // The ids run parallel to the box's entries, and pageId() uses the chosen index to look one
    // up. Sorting or adding entries afterwards would break that match.
    m_pageIds = fillPageComboBox(m_comboBoxPgOrd);
}

int InsIntoPageDialog::pageId() const
{
    if (m_rbCurrentPg->isChecked()) {
        const ScrivoFile *document = currentDocument();
        return document ? document->actPageId() : -1;
    }
    const int index = m_comboBoxPgOrd->currentIndex();
    return index >= 0 && index < m_pageIds.size() ? m_pageIds.at(index) : -1;
}

void InsIntoPageDialog::on_rbPgOrd_toggled(bool checked)
{
    m_comboBoxPgOrd->setEnabled(checked);
}

int askInsertionPage()
{
    InsIntoPageDialog dialog(dialogParentWindow());
    if (execModalDialog(&dialog) != QDialog::Accepted)
        return -2;
    return dialog.pageId();
}

namespace {

bool insertintopageOnView(int targetPageId)
{
    const ScrivoFile *document = currentDocument();
    return document && targetPageId == document->actPageId() && !SlideShowInstance::exists();
}

// Shows the stored row on the window's page.
void insertintopageShow(int newId)
{
    // The row is read back by its id, so the scene item is built from what the document stored.
    // Without a window or a page scene the row stays stored and nothing is drawn.
    PanelHost *window = panelHost();
    ScrivoScene *scene = window ? window->pageScene() : nullptr;
    if (scene)
        createSceneItem(scene, ScrivoFile::selectItemsById(newId));
}

} // namespace

QPointF insertionCentre(int targetPageId)
{
    if (insertintopageOnView(targetPageId)) {
        PanelHost *window = panelHost();
        return window ? window->viewCenterInScene() : QPointF();
    }
    const ScrivoFile *document = currentDocument();
    const QSize size = document ? document->pageSize(targetPageId) : QSize();
    // Dividing as double keeps the half of an odd size: a page 1023 wide has its centre at 511.5.
    return QPointF(size.width() / 2.0, size.height() / 2.0);
}

QList<int> insertItemCopies(const QList<int> &itemIds, int targetPageId)
{
    QList<int> made;
    ScrivoFile *document = currentDocument();
    // The store would put rows for an unknown page on the current one.
    if (!document || !document->pageRecord(targetPageId))
        return made;
    const bool onView = insertintopageOnView(targetPageId);
    const QPointF centre = insertionCentre(targetPageId);
    const QSize pageSize = document->pageSize(targetPageId);
    // Not the same as onView: during a slide show the current page is not centred by the view, yet
    // its new items still go into the scene.
    const bool current = targetPageId == document->actPageId();
    for (int id : itemIds) {
        FileItem copy = ScrivoFile::selectItemsById(id);
        copy.groupId = 0;
        copy.albumId = 0;
        copy.visible = true;
        copy.layer = 112;
        if (onView) {
            // With the centre at 500 and a width of 301, 349.5 rounds to 350.
            copy.left = int(std::round(centre.x() - copy.width * 0.5));
            copy.top = int(std::round(centre.y() - copy.height * 0.5));
        } else {
            // Whole-number halving rounds down instead: a page of 1000 and a width of 301 give 699
            // >> 1 = 349. A copy wider than the page gets a negative left and overhangs on both
            // sides.
            copy.left = (pageSize.width() - copy.width) >> 1;
            copy.top = (pageSize.height() - copy.height) >> 1;
        }
        // Runs before the insertion, so that any change it makes to the row is stored with it.
        MirrorUtils::relocateItemMedia(copy);
        const int newId = document->insertItem(copy, targetPageId);
        if (newId == -1)
            continue;
        // The maps need the new id, so they follow the insertion, and they come before the scene
        // item is built.
        document->copyImageMaps(id, newId);
        if (current)
            insertintopageShow(newId);
        made << newId;
    }
    return made;
}

QList<int> insertAlbumIcons(const QList<int> &albumIds, int targetPageId)
{
    QList<int> made;
    ScrivoFile *document = currentDocument();
    // The store would put rows for an unknown page on the current one.
    if (!document || !document->pageRecord(targetPageId))
        return made;
    const QPointF centre = insertionCentre(targetPageId);
    // Half of the 32-pixel icon is taken off, which centres the first one. A centre of (400, 300)
    // puts it at (384, 284) and the third at (394, 294). The step counts albums, not stored rows,
    // so a refused one leaves its place in the cascade empty.
    const int x0 = int(std::round(centre.x() - 16));
    const int y0 = int(std::round(centre.y() - 16));
    const bool current = targetPageId == document->actPageId();
    for (int k = 0; k < albumIds.size(); ++k) {
        FileItem row = FileItem::newRow(QStringLiteral("album"), QRect(x0 + 5 * k, y0 + 5 * k, 32, 32));
        row.visible = true;
        row.home = homeFolderMode() != 0;
        row.albumId = albumIds.at(k);
        const int newId = document->insertItem(row, targetPageId);
        if (newId == -1)
            continue;
        if (current)
            insertintopageShow(newId);
        made << newId;
    }
    return made;
}

} // namespace zt
