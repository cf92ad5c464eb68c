// The name of the current chapter: in the navigation panel on every page, and
// in tablet mode also floating above the panel (DockedChapLabel) for
// documents with chapters when "Plovoucí název kapitoly" is on.
#include "mainwindow/view/chapterlabel.h"

#include "config/prefs.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"
#include "mainwindow/mainwindowinstance.h"
#include "mainwindow/navigation/dockedchaplabel.h"
#include "mainwindow/navigation/navigpanel.h"
#include "mainwindow/panelhost.h"

#include <QColor>
#include <QFont>

namespace zt {

ChapterLabel::ChapterLabel(PanelHost *host, QToolBar *panelBar) : m_host(host), m_panelBar(panelBar) {}

ChapterLabel::~ChapterLabel() = default;

void ChapterLabel::update()
{
    const ScrivoFile *document = currentDocument();
    QString name;
    if (!document || !document->currentChapterLabel(name))
        return;
    if (NavigPanel *panel = m_host->navigPanel())
        panel->setChapterName(name);
    if (m_docked)
        m_docked->setText(QStringLiteral("&nbsp;&nbsp;") + name);
}

void ChapterLabel::createDocked()
{
    if (m_docked)
        return;
    m_docked = new DockedChapLabel(m_panelBar, QColor(255, 255, 255, 192), QColor(Qt::black),
                                   QFont(QStringLiteral("Arial"), 14), 427, 24);
}

void ChapterLabel::deleteDocked()
{
    delete m_docked;
    m_docked = nullptr;
}

void ChapterLabel::applyDocked(bool pageShown)
{
    const ScrivoFile *document = currentDocument();
    const bool chapters = document && !document->chapterCache().isEmpty();
    if (!isTabletOpt() || !prefs().flag(PrefShowDockedChapLabel) || !chapters) {
        deleteDocked();
        return;
    }
    const PageCacheRecord *page = document->pageRecord(document->actPageId());
    if (page && page->catId == 3) {
        // A page of category 3 has no label; the panels' pass leaves one alone.
        if (pageShown)
            deleteDocked();
        return;
    }
    if (m_docked)
        return;
    createDocked();
    update();
    m_docked->show();
}

} // namespace zt
