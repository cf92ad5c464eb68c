/*
 * Lets the user pick pages of an already opened source database and, in mode 1, the pages they
 * replace, then runs the import from the OK slot. The constructor fills the lists so that a row
 * number is also an index into m_sources or m_targets, and OK turns the selected rows back into
 * pages that way. The result travels in status: "-" after construction means the dialog can be
 * shown, any other text is an error to report. The database and the target keys belong to the
 * caller and must outlive the dialog.
 */
#include "dialogs/transfer/importztpages.h"

#include "common/dialogs/messageboxwithcheckbox.h"
#include "common/dialogs/modaldialogs.h"
#include "dialogs/transfer/pageimport.h"
#include "document/records/scrivofilecache.h"
#include "document/scrivofile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QVBoxLayout>

#include <algorithm>

namespace zt {

ImportZTPages::ImportZTPages(int placementMode, QSqlDatabase *importDb, const QVector<BalancedSortTreePage *> &targets,
                             const QString &sourceFolder, QList<int> *replacedIds, QWidget *parent)
    : QDialog(parent)
    , status(QStringLiteral("-"))
    , m_helpPage(QStringLiteral("pages/filemenu.html#import"))
    , m_mode(placementMode)
    , m_importDb(importDb)
    , m_targets(targets)
    , m_sourceFolder(sourceFolder)
    , m_replacedIds(replacedIds)
{
    setObjectName(QStringLiteral("ImportZTPages"));
    setWindowTitle(tr("Výběr importovaných stran"));
    resize(484, 421);
    auto *layout = new QVBoxLayout(this);
    auto *columns = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *selectRow = new QHBoxLayout;
    m_selectAll = new QPushButton(tr("Vybrat vše"), this);
    m_selectAll->setObjectName(QStringLiteral("butSelectAll"));
    auto *deselectAll = new QPushButton(tr("Odznačit vše"), this);
    deselectAll->setObjectName(QStringLiteral("butDeselectAll"));
    selectRow->addWidget(m_selectAll);
    selectRow->addWidget(deselectAll);
    selectRow->addStretch();
    m_sourceList = new QListWidget(this);
    m_sourceList->setObjectName(QStringLiteral("listWidgetSrc"));
    m_sourceList->setSelectionMode(QAbstractItemView::MultiSelection);
    left->addLayout(selectRow);
    left->addWidget(m_sourceList);
    auto *right = new QVBoxLayout;
    m_targetLabel = new QLabel(tr("Do těchto stran stávajícího dokumentu:"), this);
    m_targetLabel->setObjectName(QStringLiteral("labelDest"));
    m_targetList = new QListWidget(this);
    m_targetList->setObjectName(QStringLiteral("listWidgetDest"));
    m_targetList->setSelectionMode(QAbstractItemView::MultiSelection);
    right->addWidget(m_targetLabel);
    right->addWidget(m_targetList);
    columns->addLayout(left);
    columns->addLayout(right);
    layout->addLayout(columns);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *back = new QPushButton(tr("Zpět"), this);
    back->setObjectName(QStringLiteral("butBack"));
    auto *cancel = new QPushButton(tr("Zrušit"), this);
    cancel->setObjectName(QStringLiteral("butCancel"));
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName(QStringLiteral("butOK"));
    buttons->addWidget(back);
    buttons->addWidget(cancel);
    buttons->addWidget(m_ok);
    layout->addLayout(buttons);
    QMetaObject::connectSlotsByName(this);
    // Both buttons act on both lists, also when the target list is hidden; OK reads the target
    // list in mode 1 only.
    connect(m_selectAll, &QPushButton::clicked, m_sourceList, &QListWidget::selectAll);
    connect(m_selectAll, &QPushButton::clicked, m_targetList, &QListWidget::selectAll);
    connect(deselectAll, &QPushButton::clicked, m_sourceList, &QListWidget::clearSelection);
    connect(deselectAll, &QPushButton::clicked, m_targetList, &QListWidget::clearSelection);

    // All widgets exist by now, so leaving early still gives an object that can be deleted
    // normally. The changed status keeps runImportZTPages from showing it.
    if (m_targets.isEmpty()) {
        status = tr("Stávající dokument nemá žádnou stranu.");
        return;
    }
    ScrivoFile *document = currentDocument();
    const DocumentRecord own = document ? document->document() : DocumentRecord();
    m_ownStyles = own.styles;
    // Items are added in the order of m_targets, because on_butOK_clicked looks up the target by
    // row number.
    if (m_mode == 1) {
        for (const BalancedSortTreePage *key : m_targets)
            m_targetList->addItem(importPageLabel(own, key->ord));
    } else {
        // The other modes create their own target pages, so only the source column stays and the
        // width shrinks, here from 484 to 338.
        m_targetLabel->hide();
        m_targetList->hide();
        resize(int(width() * 0.7), height());
    }

    // Takes the document id from the last master page read. The starting value is never used for
    // reading, since a source without master pages returns before that.
    int documentId = 1;
    for (const PageRow &row : ScrivoFile::allPages(m_importDb)) {
        // Subpages are not offered for choice; importChosenPages brings them along with their
        // master page.
        if (!row.sub.isEmpty())
            continue;
        m_sourceKeys << new ImportZTBalancedSortTreePage(row);
        documentId = row.docId;
    }
    if (m_sourceKeys.isEmpty()) {
        status = tr("Importovaný dokument nemá žádnou stranu.");
        return;
    }
    // A sorted view of the same pointers; m_sourceKeys remains their owner.
    m_sources = sortPagesByOrd(m_sourceKeys);
    const DocumentRecord imported = readDocumentRecord(*m_importDb, documentId);
    m_importedStyles = imported.styles;
    for (int i = 0; i < m_sources.size(); ++i) {
        m_sourceList->addItem(importPageLabel(imported, m_sources.at(i)->ord));
        // Outside replace mode every page starts selected, so pressing OK at once imports them
        // all.
        if (m_mode != 1) {
            m_sourceList->item(i)->setSelected(true);
            continue;
        }
        // Preselects pairs with the same ord in both lists. The binary search relies on m_targets
        // being sorted by ord. With source ords 1, 2, 3 and target ords 2, 3, 4, pages 2 and 3
        // start selected on both sides.
        const auto it = std::lower_bound(m_targets.cbegin(), m_targets.cend(), m_sources.at(i)->ord,
                                         [](const BalancedSortTreePage *k, int ord) { return k->ord < ord; });
        if (it != m_targets.cend() && (*it)->ord == m_sources.at(i)->ord) {
            m_sourceList->item(i)->setSelected(true);
            m_targetList->item(int(it - m_targets.cbegin()))->setSelected(true);
        }
    }
}

ImportZTPages::~ImportZTPages()
{
    // m_sources holds the same pointers and must not be deleted as well.
    qDeleteAll(m_sourceKeys);
}

void ImportZTPages::on_butBack_clicked()
{
    // status stays "-"; the flag alone tells runImportZTPages to open the first dialog again
    // instead of ending.
    backRequested = true;
    close();
}

void ImportZTPages::on_butCancel_clicked()
{
    close();
}

void ImportZTPages::on_butOK_clicked()
{
    // Going through the rows in order yields the chosen pages in ord order, whatever order they
    // were clicked in.
    QList<int> sourceRows;
    for (int i = 0; i < m_sourceList->count(); ++i)
        if (m_sourceList->item(i)->isSelected())
            sourceRows << i;
    const int n = sourceRows.size();
    if (n == 0) {
        modalCritical(this, tr("Nelze provést import"), tr("Nejsou vybrány žádné strany k importu."));
        return;
    }
    QList<BalancedSortTreePage *> replaceTargets;
    // Replacement is one for one by position, so the counts must agree but the ords need not.
    // Sources 1 and 5 with targets 3 and 4 put page 1 into 3 and page 5 into 4.
    if (m_mode == 1) {
        for (int i = 0; i < m_targetList->count(); ++i)
            if (m_targetList->item(i)->isSelected())
                replaceTargets << m_targets.at(i);
        if (replaceTargets.size() != n) {
            modalCritical(this, tr("Nelze provést import"),
                          tr("Počet importovaných stran (%1) nesouhlasí s počtem stran nahrazovaných (%2).")
                              .arg(n)
                              .arg(replaceTargets.size()));
            return;
        }
    }
    // The merge is only computed here. Nothing has been written yet, so refusing the warning below
    // returns to the open dialog with its selections intact.
    QStringList kept;
    const QString merged = mergeImportedStyles(m_ownStyles, m_importedStyles, kept);
    if (!kept.isEmpty()) {
        const int answer =
            MessageBoxWithSB::warning(this, tr("Sloučení stylů"),
                                      tr("Takto pojmenované styly už existují a zůstanou zachovány:")
                                          + QStringLiteral("\n") + kept.join(QLatin1Char('\n')),
                                      QMessageBox::Ok | QMessageBox::Cancel);
        if (answer != QMessageBox::Ok)
            return;
    }
    QList<ImportZTBalancedSortTreePage *> chosen;
    for (int row : sourceRows)
        chosen << m_sources.at(row);
    ScrivoFile *document = currentDocument();
    // The dialog closes with the error in status, which the caller reads after it.
    if (!document) {
        status = tr("Není otevřen žádný dokument.");
        accept();
        return;
    }
    LeftOutItems leftOut;
    // A null style pointer means the merge added nothing and the document's style sheet is left
    // alone. Success and failure both end in accept(), so the caller has to look at status, not at
    // the dialog's result.
    status = importChosenPages(*document, *m_importDb, m_sourceFolder, m_mode, chosen, replaceTargets,
                               merged != m_ownStyles ? &merged : nullptr, m_replacedIds, &leftOut);
    leftOutNotice = leftOut.text();
    accept();
}

bool ImportZTPages::event(QEvent *event)
{
    m_helpPage.handleEvent(event);
    return QDialog::event(event);
}

void ImportZTPages::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The rest runs on the first resize only. The flag is set before the minimum heights change,
    // because that can bring another resize event.
    if (m_resized)
        return;
    m_resized = true;
    m_ok->setFocus();
    // Gives the button row and the label above the two lists the same minimum height, so the lists
    // start level. With hints of 26 and 16 the label is raised to 26.
    const int a = m_selectAll->sizeHint().height();
    const int b = m_targetLabel->sizeHint().height();
    if (a > b)
        m_targetLabel->setMinimumHeight(a);
    else
        m_selectAll->setMinimumHeight(b);
}

} // namespace zt
