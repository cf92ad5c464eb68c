/*
 * Hosts the title index in a window and stands between it and its surroundings. makeIndex builds
 * the index, both at the start and when slot_recreateSDI replaces it, and passes its changed
 * signal on as indexChanged. The docIndex pointer is the shared state and can be null, so the
 * slots and the closing handlers test it first. Closing the window or pressing Escape asks the
 * index for consent.
 */
#include "titles/index/showtabindex.h"

#include "titles/catalogue/titlecatalog.h"

#include "common/dialogs/modaldialogs.h"
#include "common/widgets/previewdockcontainer.h"
#include "titles/index/showdocindex.h"
#include "titles/titleindexhost.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace zt {

ShowTabIndex::ShowTabIndex(bool startFlag)
    : QDialog(dialogParentWindow(), Qt::Window), startFlag(startFlag),
      helpFilter(QStringLiteral("pages/filemenu.html#docindex"))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ShowTabIndex"));
    resize(1000, 450);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    setWindowTitle(QCoreApplication::translate("ShowTabIndex", "Quorvane - Dokumenty"));
    QMetaObject::connectSlotsByName(this);

    auto *container = new PreviewDockContainer(this);
    containerLayout = new QVBoxLayout(container);
    containerLayout->setContentsMargins(0, 0, 0, 0);
    containerLayout->setSpacing(0);
    verticalLayout->addWidget(container);
    makeIndex(QString());
}

ShowTabIndex::~ShowTabIndex()
{
    // Deleted by hand while this dialog's members still exist; Qt's own removal of child widgets
    // would come only after they are gone.
    delete docIndex;
    docIndex = nullptr;
}

void ShowTabIndex::makeIndex(const QString &downloadFolder)
{
    docIndex = new ShowDocIndex(startFlag, this, downloadFolder);
    connect(docIndex, &ShowDocIndex::changed, this, &ShowTabIndex::indexChanged);
    containerLayout->addWidget(docIndex);
}

void ShowTabIndex::slot_execTitleCatalog()
{
    if (!docIndex || docIndex->isDiscarded())
        return;
    QString path;
    // The address of docIndex is passed, and the pointer is tested again afterwards, because the
    // index may be replaced or discarded while the catalogue runs.
    execTitleCatalog(path, this, &docIndex);
    if (!path.isEmpty() && docIndex && !docIndex->isDiscarded())
        docIndex->openTitle(path, true);
}

void ShowTabIndex::slot_recreateSDI()
{
    // The folder must be read before the old index is deleted, since the new one takes it over.
    const QString folder = docIndex ? docIndex->downloadOnShowFolder() : QString();
    if (docIndex) {
        containerLayout->removeWidget(docIndex);
        delete docIndex;
        docIndex = nullptr;
    }
    makeIndex(folder);
    emit indexChanged();
}

bool ShowTabIndex::event(QEvent *event)
{
    helpFilter.handleEvent(event);
    return QDialog::event(event);
}

void ShowTabIndex::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        // Only the minimised bit counts, so maximising also reports true.
        if (TitleIndexHost *host = titleIndexHost())
            host->followDialogState(!(windowState() & Qt::WindowMinimized));
    }
}

void ShowTabIndex::closeEvent(QCloseEvent *event)
{
    if (docIndex && !docIndex->canClose(this)) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void ShowTabIndex::keyPressEvent(QKeyEvent *event)
{
    // QDialog answers Escape with reject(), so the index is asked before that can happen. On
    // refusal the event is accepted, which keeps it from reaching the parent.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && docIndex
        && !docIndex->canClose(this)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace zt
