/*
 * Lists the document's test pages in a table and runs the creation of a new one. refresh()
 * rebuilds the rows from the page cache, and the model reads them through pointers to this
 * widget's members. A new test goes through a chain of modal dialogs that work on the document's
 * current page, and ends with another refresh().
 */
#include "assessment/testpages/titletestmanwidget.h"

#include "assessment/submit/submittest.h"
#include "assessment/testpages/questman.h"
#include "assessment/testpages/testpagedialog.h"
#include "assessment/testpages/testswindowhost.h"
#include "assessment/testpages/titletestdetail.h"
#include "assessment/testpages/titletestman.h"
#include "common/dialogs/modaldialogs.h"
#include "common/widgets/datatable.h"
#include "common/widgets/datatablemodel.h"
#include "dialogs/accounts/loginmsg.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"

#include <QHBoxLayout>
#include <QMap>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

namespace zt {

TitleTestManWidget::TitleTestManWidget(TitleTestMan *owner)
    : QWidget(owner), m_owner(owner)
{
    setObjectName(QStringLiteral("TitleTestManWidget"));
    resize(800, 515);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto *scrollArea = new QScrollArea;
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setWidgetResizable(true);
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    auto *butTestMan = new QPushButton(tr("Zadané testy"));
    butTestMan->setObjectName(QStringLiteral("butTestMan"));
    auto *butNewTest = new QPushButton(tr("Nový test"));
    butNewTest->setObjectName(QStringLiteral("butNewTest"));
    horizontalLayout->addWidget(butTestMan);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout->addWidget(butNewTest);
    verticalLayout->addWidget(scrollArea);
    verticalLayout->addLayout(horizontalLayout);

    m_headers << QString() << tr("Id") << tr("Strana") << tr("Název") << tr("Kapitola") << QString();
    // The owner is the parent, so opening a test from the detail can close the whole manager.
    m_detail = new TitleTestDetail(owner);
    m_model = new DataTableModel(&m_headers, &m_rows, 20, 4, 1, this);
    m_table = new DataTable(m_model, m_detail);
    m_table->setObjectName(QStringLiteral("testTable"));
    scrollArea->setWidget(m_table);
    // Column 1 is the page id, kept in the table but not shown.
    m_table->setColumnHidden(1, true);
    refresh();
    connect(m_table, &DataTable::detailIdSet, m_detail, &TitleTestDetail::detailExec);
    QMetaObject::connectSlotsByName(this);
}

TitleTestManWidget::~TitleTestManWidget()
{
    // The table and its model read the rows and labels this widget owns.
    delete m_table;
    delete m_model;
    // The owner may already have deleted its child; the QPointer is then null and this does
    // nothing.
    delete m_detail;
}

void TitleTestManWidget::refresh()
{
    m_rows.clear();
    const ScrivoFile *document = currentDocument();
    if (document) {
        const QHash<int, PageCacheRecord *> &pages = document->pageCache();
        // The page cache is a hash without a useful order, so the ids are collected under a
        // sortable text key.
        QMap<QString, int> order;
        for (auto it = pages.cbegin(); it != pages.cend(); ++it) {
            const PageCacheRecord *page = it.value();
            if (!page || page->catId != 6)
                continue;
            int ord = page->ord;
            if (page->masterId > 0) {
                // A sub-page sorts by its master; one whose master is not
                // known sorts by its own ord.
                const PageCacheRecord *master = pages.value(page->masterId, nullptr);
                if (master)
                    ord = master->ord;
            }
            // Zero padding to ten digits makes text order match number order. A page with ord 12
            // gets "0000000012", its sub-page with sub "a" gets "0000000012a", and both come
            // before "0000000013". Unpadded, "12" would sort before "2".
            const QString key = QStringLiteral("%1").arg(ord, 10, 10, QLatin1Char('0'))
                + (page->masterId > 0 ? page->sub : QString());
            order.insert(key, it.key());
        }
        for (int id : qAsConst(order)) {
            const QPair<QString, QString> name = splitTestPageName(document->pageName(id));
            m_rows << QStringList{QString::number(id), document->pageNumberLabel(id), name.first, name.second};
        }
    }
    // Reached without a document as well, so the table then follows the emptied rows.
    m_model->resetFilter();
}

void TitleTestManWidget::on_butTestMan_clicked()
{
    // Without a teacher's login nothing is queued and the manager stays open.
    if (!LoginMsg::ensureLoggedIn(tr("Je třeba se přihlásit"), LoginMsg::Teacher, true))
        return;
    if (TestsWindowHost *host = testsWindowHost())
        host->queuePublishedTests();
    if (m_owner)
        m_owner->close();
}

void TitleTestManWidget::on_butNewTest_clicked()
{
    std::unique_ptr<QuestMan> generator(new QuestMan(this));
    if (!generator->hasQuestions()) {
        // The generator is destroyed before the message and the tab switch, as it is not needed
        // without questions.
        generator.reset();
        modalInformation(this, tr("Nejsou testovací otázky"),
                         tr("Titul zatím neobsahuje testovací otázky,\nnení možné generovat testy.\n"
                            "Budete přepnuti do oblasti pro definování otázek."));
        if (m_owner)
            m_owner->tabs()->setCurrentIndex(1);
        return;
    }
    // The sub-page has to exist before the generator runs, since the questions are laid out on the
    // current page. When there is no host or no page is made, the generator is freed unused.
    TestsWindowHost *host = testsWindowHost();
    if (!host || !host->insertSubPage())
        return;
    const bool laidOut = execModalDialog(generator.get()) == QDialog::Accepted;
    // Copied out while the generator still exists; the naming dialog needs it after the reset.
    const QString chapter = generator->chosenChapter();
    generator.reset();
    // A cancelled run leaves the sub-page with what was put on it.
    ScrivoFile *document = currentDocument();
    if (!laidOut || !document)
        return;
    // insertSubPage() made the new page the current one, so its id is read from the document.
    const int page = document->actPageId();
    // Category 6 is what refresh() selects by. It is set only after an accepted run, so a
    // cancelled one does not turn its sub-page into a listed test.
    document->setPageCategory(page, 6);
    {
        TestPageDialog naming(document->pageName(page), chapter, document, this);
        // Cancelling leaves the page's name as it was; the page remains a test and the send button
        // step still follows.
        if (execModalDialog(&naming) == QDialog::Accepted)
            document->setPageName(page, naming.composedName());
    }
    {
        SubmitTest sendButton(true);
        execModalDialog(&sendButton);
    }
    // Comes last, so that the row is built from the new category and the final name.
    refresh();
}

} // namespace zt
