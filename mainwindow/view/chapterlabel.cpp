// The name of the current chapter: in the navigation panel on every page, and
// in tablet mode also floating above the panel (DockedChapLabel) for
// documents with chapters when "Plovoucí název kapitoly" is on.
#include "config/prefs.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/navigation/dockedchaplabel.h"
#include "mainwindow/navigation/navigpanel.h"

#include <QColor>
#include <QFont>

namespace zt {

void MainWindow::updateChapterLabel()
{
    const ScrivoFile *document = currentDocument();
    QString name;
    if (!document || !document->currentChapterLabel(name))
        return;
    if (navigPanelController)
        navigPanelController->setChapterName(name);
    if (m_dockedChapLabel)
        m_dockedChapLabel->setText(QStringLiteral("&nbsp;&nbsp;") + name);
}

void MainWindow::createDockedChapLabel()
{
    if (m_dockedChapLabel)
        return;
    m_dockedChapLabel = new DockedChapLabel(m_form->navigPanel, QColor(255, 255, 255, 192), QColor(Qt::black),
                                            QFont(QStringLiteral("Arial"), 14), 427, 24);
}

void MainWindow::deleteDockedChapLabel()
{
    delete m_dockedChapLabel;
    m_dockedChapLabel = nullptr;
}

void MainWindow::applyDockedChapLabel(bool pageShown)
{
    const ScrivoFile *document = currentDocument();
    const bool chapters = document && !document->chapterCache().isEmpty();
    if (!isTabletOpt() || !prefs().flag(PrefShowDockedChapLabel) || !chapters) {
        deleteDockedChapLabel();
        return;
    }
    const PageCacheRecord *page = document->pageRecord(document->actPageId());
    if (page && page->catId == 3) {
        // A page of category 3 has no label; the panels' pass leaves one alone.
        if (pageShown)
            deleteDockedChapLabel();
        return;
    }
    if (m_dockedChapLabel)
        return;
    createDockedChapLabel();
    updateChapterLabel();
    m_dockedChapLabel->show();
}

} // namespace zt
