#include "dialogs/batchpageedit.h"

#include "common/dialogs/modaldialogs.h"
#include "document/records/pagecacherecord.h"
#include "document/records/pagevalues.h"
#include "dialogs/pages/pageprophost.h"
#include "document/scrivofile.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/itemgroup.h"
#include "scene/loading/pageloader.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zt {

void Ui_BatchPageEdit::setupUi(QDialog *dialog)
{
    dialog->resize(673, 352);
    dialog->setWindowTitle(QCoreApplication::translate("BatchPageEdit", "Hromadné operace nad stránkami"));
    auto *main = new QHBoxLayout(dialog);
    auto *left = new QVBoxLayout;
    main->addLayout(left);
    auto *selection = new QHBoxLayout;
    left->addLayout(selection);
    butSelectAll = new QPushButton(QCoreApplication::translate("BatchPageEdit", "Vybrat vše"), dialog);
    butSelectAll->setObjectName(QStringLiteral("butSelectAll"));
    butDeselectAll = new QPushButton(QCoreApplication::translate("BatchPageEdit", "Odznačit vše"), dialog);
    butDeselectAll->setObjectName(QStringLiteral("butDeselectAll"));
    selection->addWidget(butSelectAll);
    selection->addWidget(butDeselectAll);
    listWidgetSrc = new QListWidget(dialog);
    listWidgetSrc->setObjectName(QStringLiteral("listWidgetSrc"));
    listWidgetSrc->setSelectionMode(QAbstractItemView::ExtendedSelection);
    left->addWidget(listWidgetSrc);

    auto *right = new QVBoxLayout;
    main->addLayout(right);
    comboBoxGridType = new QComboBox(dialog);
    comboBoxGridType->setObjectName(QStringLiteral("comboBoxGridType"));
    for (const char *text : {"Čistý", "Linky", "Čtverečky", "Barva 1", "Barva 2", "Barva 3", "Barva 4"})
        comboBoxGridType->addItem(QCoreApplication::translate("BatchPageEdit", text));
    spinBoxGridSize = new QSpinBox(dialog);
    spinBoxGridSize->setObjectName(QStringLiteral("spinBoxGridSize"));
    spinBoxGridSize->setRange(5, 255);
    spinBoxGridSize->setValue(5);
    spinBoxGridSize->setEnabled(false);
    butApplyBackground = new QPushButton(QCoreApplication::translate("BatchPageEdit", "Aplikovat pozadí"), dialog);
    butApplyBackground->setObjectName(QStringLiteral("butApplyBackground"));
    butCopyObjects =
        new QPushButton(QCoreApplication::translate("BatchPageEdit", "Nakopírovat označené objekty"), dialog);
    butCopyObjects->setObjectName(QStringLiteral("butCopyObjects"));
    butDone = new QPushButton(QCoreApplication::translate("BatchPageEdit", "Hotovo"), dialog);
    butDone->setObjectName(QStringLiteral("butDone"));
    right->addWidget(comboBoxGridType);
    right->addWidget(spinBoxGridSize);
    right->addWidget(butApplyBackground);
    right->addSpacing(20);
    right->addWidget(butCopyObjects);
    right->addStretch();
    right->addWidget(butDone);
    QMetaObject::connectSlotsByName(dialog);
}

BatchPageEdit::BatchPageEdit(QGraphicsScene *scene, QWidget *parent)
    : QDialog(parent), ui(new Ui_BatchPageEdit), m_document(currentDocument())
{
    ui->setupUi(this);
    setWindowTitle(tr("Hromadné operace"));
    connect(ui->butSelectAll, &QPushButton::clicked, ui->listWidgetSrc, &QListWidget::selectAll);
    connect(ui->butDeselectAll, &QPushButton::clicked, ui->listWidgetSrc, &QListWidget::clearSelection);

    if (scene) {
        for (QGraphicsItem *item : scene->selectedItems()) {
            if (dynamic_cast<ItemGroup *>(item))
                m_objects += item->childItems();
            else
                m_objects.append(item);
        }
    }
    ui->butCopyObjects->setEnabled(!m_objects.isEmpty());

    if (m_document) {
        QMap<int, int> byOrd;
        for (auto it = m_document->pageCache().constBegin(); it != m_document->pageCache().constEnd(); ++it)
            if (it.value()->sub.isEmpty())
                byOrd.insert(it.value()->ord, it.key());
        const DocumentRecord record = m_document->document();
        for (auto it = byOrd.constBegin(); it != byOrd.constEnd(); ++it) {
            m_pages.append(it.value());
            const int ord = it.key();
            if (record.dblPg) {
                const int first = record.startPage + 2 * (ord - 1);
                ui->listWidgetSrc->addItem(tr("Strany %1, %2").arg(first).arg(first + 1));
            } else {
                ui->listWidgetSrc->addItem(tr("Strana %1").arg(record.startPage + ord - 1));
            }
        }
    }
    if (m_pages.isEmpty())
        modalInformation(this, tr("Chyba"), tr("Stávající dokument nemá žádnou stranu."), QMessageBox::Ok);
}

BatchPageEdit::~BatchPageEdit()
{
    delete ui;
}

int BatchPageEdit::gridTypeFor(int index, int size)
{
    return index == 1 || index == 2 ? makeGridType(index, size) : index;
}

void BatchPageEdit::on_comboBoxGridType_currentIndexChanged(int index)
{
    ui->spinBoxGridSize->setEnabled(index == 1 || index == 2);
}

QList<int> BatchPageEdit::selectedPageIds() const
{
    QList<int> ids;
    for (QListWidgetItem *row : ui->listWidgetSrc->selectedItems()) {
        const int r = ui->listWidgetSrc->row(row);
        if (r >= 0 && r < m_pages.size())
            ids.append(m_pages.at(r));
    }
    return ids;
}

void BatchPageEdit::on_butApplyBackground_clicked()
{
    if (!m_document)
        return;
    const int value = gridTypeFor(ui->comboBoxGridType->currentIndex(), ui->spinBoxGridSize->value());
    bool currentShown = false;
    int refused = 0;
    const QList<int> pages = selectedPageIds();
    for (int pageId : pages) {
        if (pageId == m_document->actPageId())
            m_document->setActPageGridType(value);
        else
            m_document->setPageGridType(pageId, value);
        // Only a page whose row now holds the value counts as changed.
        if (ScrivoFile::pageById(pageId).gridType != value) {
            ++refused;
            continue;
        }
        if (pageId == m_document->actPageId())
            currentShown = true;
    }
    // The window shows its page again and brings its panels along.
    if (currentShown) {
        if (PagePropHost *host = pagePropHost())
            host->showCurrentPage();
        else
            showActPage();
    }
    if (refused == 0)
        modalInformation(this, tr("Hotovo"), tr("Nastavení pozadí proběhlo úspěšně."), QMessageBox::Ok);
    else
        modalInformation(this, tr("Hotovo"),
                         tr("Pozadí bylo nastaveno u %1 z %2 stran; %3 stran se změnit nepodařilo.")
                             .arg(pages.size() - refused)
                             .arg(pages.size())
                             .arg(refused),
                         QMessageBox::Ok);
}

void BatchPageEdit::on_butCopyObjects_clicked()
{
    if (!m_document)
        return;
    const QList<int> pages = selectedPageIds();
    QMultiMap<int, int> copiesByGroup;
    QList<int> groupOrder;
    int stored = 0;
    int failed = 0;
    for (QGraphicsItem *object : qAsConst(m_objects)) {
        auto *file = dynamic_cast<GraphicsFileItem *>(object);
        if (!file)
            continue;
        const FileItem row = ScrivoFile::selectItemsById(file->id);
        for (int pageId : pages) {
            const int newId = row.id == file->id ? m_document->insertItem(row, pageId) : -1;
            if (newId <= 0) {
                ++failed;
                continue;
            }
            ++stored;
            m_document->copyImageMaps(row.id, newId);
            if (row.groupId > 0) {
                copiesByGroup.insert(row.groupId, newId);
                if (!groupOrder.contains(row.groupId))
                    groupOrder.append(row.groupId);
            }
        }
    }
    for (int groupId : qAsConst(groupOrder))
        m_document->createGroup(copiesByGroup.values(groupId), 112, ScrivoFile::groupDeactivated(groupId),
                                ScrivoFile::groupIgnoreMove(groupId), ScrivoFile::groupName(groupId),
                                ScrivoFile::groupScript(groupId));
    if (failed == 0)
        modalInformation(this, tr("Hotovo"), tr("Kopírování objektů proběhlo úspěšně."), QMessageBox::Ok);
    else
        modalInformation(this, tr("Hotovo"),
                         tr("Nakopírováno bylo %1 objektů; %2 kopií se vložit nepodařilo.").arg(stored).arg(failed),
                         QMessageBox::Ok);
    ui->butCopyObjects->setEnabled(false);
}

void BatchPageEdit::on_butDone_clicked()
{
    accept();
}

} // namespace zt
