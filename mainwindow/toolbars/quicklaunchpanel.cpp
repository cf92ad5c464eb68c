#include "mainwindow/toolbars/quicklaunchpanel.h"

#include "config/prefs.h"
#include "config/scrivosettings.h"
#include "config/userpreffunctions.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/toolbars/actionjump.h"
#include "common/widgets/scrollbox.h"

#include <QAction>
#include <QHBoxLayout>
#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QStyle>
#include <QStyleOptionToolBar>
#include <algorithm>

namespace zt {

namespace {

// -1: downloadPending() asks the window.
int g_downloadPendingForTest = -1;

QToolButton *quicklaunchpanelButton(QAction *action, const QSize &size, const QSize &iconSize)
{
    auto *button = new QToolButton;
    // Found by name by the window's probes and the program tests.
    if (!action->objectName().isEmpty())
        button->setObjectName(QStringLiteral("quickLaunch_") + action->objectName());
    button->setContentsMargins(0, 0, 0, 0);
    if (size.width() > 0)
        button->setFixedSize(size);
    else
        button->setFixedHeight(size.height());
    button->setIconSize(iconSize);
    button->setAutoRaise(true);
    button->setDefaultAction(action);
    return button;
}

} // namespace

void setDownloadPendingOverrideForTest(int pending)
{
    g_downloadPendingForTest = pending;
}

QuickLaunchPanel::QuickLaunchPanel(QToolBar *toolBar, QAction *deleteAction, QAction *updateAction,
                                   QAction *downloadAction, QAction *calc, QAction *clock, QAction *floatKeyb,
                                   QAction *roulette, QAction *mapCR, QAction *timeLine4, QAction *timeLine5,
                                   QAction *marker, QAction *ruler, QAction *trigRuler, QAction *protractor,
                                   QAction *colPal, QAction *searchWWW, QAction *geomMode, QAction *prefAction)
    : m_toolBar(toolBar), m_deleteAction(deleteAction), m_updateAction(updateAction),
      m_downloadAction(downloadAction),
      m_launchers({calc, clock, floatKeyb, roulette, mapCR, timeLine4, timeLine5, marker, ruler, trigRuler,
                   protractor, colPal, searchWWW, geomMode}),
      m_prefAction(prefAction)
{
    const QPixmap normal = deleteAction->icon().pixmap(60, 60);
    m_normalDeleteIcon = QIcon(normal);
    // Alpha and red kept, green and blue gone: the same picture in red.
    QImage hot = normal.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < hot.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(hot.scanLine(y));
        for (int x = 0; x < hot.width(); ++x)
            line[x] &= 0xFFFF0000u;
    }
    m_hotDeleteIcon = QIcon(QPixmap::fromImage(hot));
    m_deleteButton = trashButton();
}

QuickLaunchPanel::~QuickLaunchPanel()
{
    removeButtons();
    // The line this panel left joins again: the next panel decides anew.
    if (m_ownLine)
        if (auto *window = qobject_cast<QMainWindow *>(m_toolBar->parentWidget()))
            window->removeToolBarBreak(m_toolBar);
    // The trash tool bar's button outlives the panel: its own icon back.
    if (m_hotShown && m_deleteButton)
        m_deleteButton->setIcon(m_deleteAction->icon());
}

const QStringList &QuickLaunchPanel::keys()
{
    static const QStringList list{
        QStringLiteral("qpCalc"),      QStringLiteral("qpClock"),     QStringLiteral("qpFloatKeyb"),
        QStringLiteral("qpRoulette"),  QStringLiteral("qpMapCR"),     QStringLiteral("qpTimeLine4"),
        QStringLiteral("qpTimeLine5"), QStringLiteral("qpMarker"),    QStringLiteral("qpRuler"),
        QStringLiteral("qpTrigRuler"), QStringLiteral("qpProtractor"), QStringLiteral("qpColPal"),
        QStringLiteral("qpSearchWWW"), QStringLiteral("qpGeomMode")};
    return list;
}

QAbstractButton *QuickLaunchPanel::trashButton() const
{
    QToolButton *found = nullptr;
    for (QWidget *widget : m_deleteAction->associatedWidgets())
        if (auto *button = qobject_cast<QToolButton *>(widget))
            if (!qobject_cast<ScrollBoxBut *>(button))
                found = button;
    return found;
}

void QuickLaunchPanel::rebuild(ScrivoFile *document)
{
    removeButtons();
    const QString text = QLatin1Char('#')
        + (settings() ? settings()->value(QStringLiteral("userpref")).toString() : QString()) + QLatin1Char('#');
    const bool tablet = prefs().flag(PrefTabletOpt);

    QList<QAction *> actions;
    for (int i = 0; i < keys().size(); ++i) {
        const QString &key = keys().at(i);
        const bool byDocument = document && document->preference(key) == QLatin1String("1");
        if (byDocument || text.contains(QLatin1Char('#') + key + QLatin1Char('#')))
            actions << m_launchers.at(i);
    }
    if (showPrefDlgInQuickLaunch(text))
        actions << m_prefAction;

    if (document) {
        // Page order rather than the cache's hash order, so the buttons keep
        // their places from one build to the next.
        QList<const PageCacheRecord *> pages;
        QList<int> ids;
        for (auto it = document->pageCache().cbegin(); it != document->pageCache().cend(); ++it)
            if (it.value() && it.value()->catId == 5)
                ids << it.key();
        std::sort(ids.begin(), ids.end(), [document](int a, int b) {
            const PageCacheRecord *pa = document->pageCache().value(a);
            const PageCacheRecord *pb = document->pageCache().value(b);
            return std::make_pair(pa->ord, pa->sub) < std::make_pair(pb->ord, pb->sub);
        });
        for (int id : qAsConst(ids)) {
            const QImage preview = ScrivoFile::pagePreview(id);
            if (preview.isNull())
                continue;
            auto *jump = new ActionJump(id, QPixmap::fromImage(preview));
            m_jumpActions << jump;
            actions << jump;
        }
    }
    m_placed = actions;

    if (tablet) {
        const int s = qMax(32, prefs().tabletToolsSize);
        auto *box = new ScrollBox(m_toolBar, QSize(s - 8, s - 8), QSize(s, s), false);
        m_container = box;
        box->addAction(m_deleteAction);
        for (QAction *action : qAsConst(actions))
            box->addAction(action);
        if (titleUpdatePending())
            box->addAction(m_updateAction);
        if (downloadPending())
            box->addAction(m_downloadAction);
        box->init();
        fitLine();
        m_deleteButton = box->buttonForAction(m_deleteAction);
        m_hotShown = false;
        return;
    }

    m_deleteButton = trashButton();
    m_container = new QWidget;
    m_mainRow = new QHBoxLayout(m_container);
    m_mainRow->setContentsMargins(0, 0, 0, 0);
    m_mainRow->setSpacing(0);
    if (actions.isEmpty()) {
        m_mainRow->addStretch();
    } else {
        m_column = new QVBoxLayout;
        m_topRow = new QHBoxLayout;
        m_bottomRow = new QHBoxLayout;
        for (QBoxLayout *layout : {static_cast<QBoxLayout *>(m_column), static_cast<QBoxLayout *>(m_topRow),
                                   static_cast<QBoxLayout *>(m_bottomRow)}) {
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(0);
        }
        m_column->addLayout(m_topRow);
        m_column->addLayout(m_bottomRow);
        m_mainRow->addLayout(m_column);
        m_topRow->addStretch();
        m_bottomRow->addStretch();
        const int n = actions.size();
        if (n % 2 == 1)
            m_topRow->addWidget(quicklaunchpanelButton(actions.at(0), QSize(30, 30), QSize(24, 24)));
        for (int i = n % 2; i < n; ++i) {
            QHBoxLayout *row = (i - n % 2) % 2 == 0 ? m_topRow : m_bottomRow;
            row->addWidget(quicklaunchpanelButton(actions.at(i), QSize(30, 30), QSize(24, 24)));
        }
    }
    m_updateButton = quicklaunchpanelButton(m_updateAction, QSize(0, 60), QSize(158, 48));
    m_mainRow->addWidget(m_updateButton);
    m_downloadButton = quicklaunchpanelButton(m_downloadAction, QSize(60, 60), QSize(48, 48));
    // Hidden until updateDownloadAction shows it, so the line is not fitted
    // to an arrow that no download asked for.
    m_downloadButton->hide();
    m_mainRow->addWidget(m_downloadButton);
    m_toolBar->addWidget(m_container);
    updateDocumentActions();
    updateDownloadAction();
}

bool QuickLaunchPanel::titleUpdatePending() const
{
    ScrivoFile *document = currentDocument();
    return document && document->isOpen() && document->titleUpdateState != 0;
}

bool QuickLaunchPanel::downloadPending() const
{
    // The program's update package downloads (or waits for its retry), or a
    // newer version of the open title does.
    if (g_downloadPendingForTest >= 0)
        return g_downloadPendingForTest != 0;
    PanelHost *window = existingPanelHost();
    return window && (window->isDownloadRunning() || window->titleUpdateDownloadRunning());
}

void QuickLaunchPanel::updateDocumentActions()
{
    const bool on = titleUpdatePending();
    if (!m_container)
        return;
    if (auto *box = qobject_cast<ScrollBox *>(m_container)) {
        const bool has = box->actions().contains(m_updateAction);
        if (on && !has) {
            box->addAction(m_updateAction);
            box->init();
        } else if (!on && has) {
            box->removeAction(m_updateAction);
            box->init();
        }
        return;
    }
    if (m_updateButton && m_updateButton->isVisibleTo(m_container) != on) {
        m_updateButton->setVisible(on);
        // The panel grows or shrinks with the button: the tool bar lays its
        // widgets out again, else the button would stay in its overflow.
        m_container->adjustSize();
        if (m_toolBar->layout())
            m_toolBar->layout()->invalidate();
        m_toolBar->updateGeometry();
    }
    fitLine();
}

namespace {

// The width a docked tool bar needs to show its widgets at their least
// width. The tool bar's own layout hides what does not fit into its extension
// menu, so what it reports depends on the line it got; this counts every
// action shown, a widget that may shrink at its least width and any other at
// its wished width, with the style's frame, handle and spacing.
int quicklaunchpanelLeastWidth(const QToolBar *bar)
{
    QStyleOptionToolBar option;
    option.initFrom(bar);
    const QStyle *style = bar->style();
    const int spacing = style->pixelMetric(QStyle::PM_ToolBarItemSpacing, &option, bar);
    int width = 2 * (style->pixelMetric(QStyle::PM_ToolBarFrameWidth, &option, bar)
                     + style->pixelMetric(QStyle::PM_ToolBarItemMargin, &option, bar));
    if (bar->isMovable())
        width += style->pixelMetric(QStyle::PM_ToolBarHandleExtent, &option, bar) + spacing;
    int count = 0;
    for (QAction *action : bar->actions()) {
        QWidget *widget = bar->widgetForAction(action);
        if (!widget || !action->isVisible())
            continue;
        const bool shrinks = widget->sizePolicy().horizontalPolicy() & QSizePolicy::ShrinkFlag;
        width += shrinks ? std::max(widget->minimumSizeHint().width(), widget->minimumWidth())
                         : std::max(widget->sizeHint().width(), widget->minimumWidth());
        ++count;
    }
    return width + spacing * std::max(0, count - 1);
}

} // namespace

void QuickLaunchPanel::fitLine()
{
    auto *window = qobject_cast<QMainWindow *>(m_toolBar->parentWidget());
    if (!window)
        return;
    const Qt::ToolBarArea area = window->toolBarArea(m_toolBar);
    const bool wide = (m_updateButton && !m_updateButton->isHidden())
        || (m_downloadButton && !m_downloadButton->isHidden());
    // The tool bars of one line share the window's width; the first ones get
    // their full width and the last ones what is left. The wide update button
    // or the download arrow would take its room from the navigation panel's
    // page strip before it, and at a narrow window the panel's buttons leave
    // the strip less than its two arrows: rather than that, this panel moves
    // onto a line of its own. The line counted is the one the panel is on, or
    // the one it left.
    // The tool bars before the panel stay on the line when it breaks; those
    // after it go along onto the new line.
    bool own = false;
    if (!m_toolBar->isFloating() && (area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea)) {
        int full = 0;
        int least = 0;
        int stayLeast = 0;
        QList<QPointer<QToolBar>> stay;
        for (QToolBar *bar : window->findChildren<QToolBar *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (bar->isFloating() || !bar->isVisibleTo(window) || window->toolBarArea(bar) != area)
                continue;
            const bool before = window->isRightToLeft() ? bar->x() > m_toolBar->x() : bar->x() < m_toolBar->x();
            const bool staying = m_ownLine ? m_leftBehind.contains(bar) : bar->y() == m_toolBar->y() && before;
            const bool along = bar == m_toolBar || bar->y() == m_toolBar->y();
            if (!staying && !along)
                continue;
            full += bar->sizeHint().width();
            if (bar == m_toolBar) {
                least += bar->sizeHint().width();
                continue;
            }
            const int barLeast = quicklaunchpanelLeastWidth(bar);
            least += barLeast;
            if (staying) {
                stay << bar;
                stayLeast += barLeast;
            }
        }
        // A line of its own helps only where the tool bars left behind then
        // fit at their least width; in a window narrower still they fold into
        // their extension menus either way, and the line stays shared.
        own = !stay.isEmpty()
            && ((wide && full > window->width()) || (least > window->width() && stayLeast <= window->width()));
        if (own && !m_ownLine)
            m_leftBehind = stay;
    }
    if (own == m_ownLine)
        return;
    if (own)
        window->insertToolBarBreak(m_toolBar);
    else
        window->removeToolBarBreak(m_toolBar);
    m_ownLine = own;
    if (!own)
        m_leftBehind.clear();
    // The window's areas take their new sizes now, not at the next turn of
    // the event loop: whoever measures the page view next sees the line as it is.
    if (window->layout())
        window->layout()->activate();
}

bool QuickLaunchPanel::updateActionShown() const
{
    if (auto *box = qobject_cast<ScrollBox *>(m_container))
        return box->actions().contains(m_updateAction);
    return m_updateButton && m_toolBar && m_updateButton->isVisibleTo(m_toolBar);
}

void QuickLaunchPanel::updateDownloadAction()
{
    const bool on = downloadPending();
    if (!m_container)
        return;
    if (auto *box = qobject_cast<ScrollBox *>(m_container)) {
        const bool has = box->actions().contains(m_downloadAction);
        if (on && !has) {
            box->addAction(m_downloadAction);
            box->init();
        } else if (!on && has) {
            box->removeAction(m_downloadAction);
            box->init();
        }
        return;
    }
    if (m_downloadButton && m_downloadButton->isVisibleTo(m_container) != on) {
        m_downloadButton->setVisible(on);
        // As for the update button: the tool bar lays its widgets out again,
        // else the arrow would stay outside the room the panel had.
        m_container->adjustSize();
        if (m_toolBar->layout())
            m_toolBar->layout()->invalidate();
        m_toolBar->updateGeometry();
    }
    fitLine();
}

QString QuickLaunchPanel::probeText() const
{
    QStringList texts;
    for (QAction *action : m_placed)
        texts << (action->text().isEmpty() ? QStringLiteral("page") : action->text());
    QString line = QStringLiteral("quickLaunch=") + texts.join(QLatin1Char('|')) + QLatin1Char('\n');
    if (m_deleteButton && m_deleteButton->isVisible()) {
        const QPoint at = m_deleteButton->mapToGlobal(QPoint(0, 0));
        line += QStringLiteral("deleteButton=%1,%2,%3,%4\n")
                    .arg(at.x())
                    .arg(at.y())
                    .arg(m_deleteButton->width())
                    .arg(m_deleteButton->height());
    }
    line += QStringLiteral("deleteButtonHot=") + QString::number(m_hotShown ? 1 : 0) + QLatin1Char('\n');
    return line;
}

bool QuickLaunchPanel::isOverDeleteButton(const QPoint &globalPos)
{
    if (!m_deleteButton)
        return false;
    const QPoint local = m_deleteButton->mapFromGlobal(globalPos);
    const bool over = m_deleteButton->isVisible() && local.x() >= 0 && local.x() <= m_deleteButton->width() - 1
        && local.y() >= 0 && local.y() <= m_deleteButton->height() - 1;
    if (over) {
        if (!m_hotShown) {
            m_deleteButton->setIcon(m_hotDeleteIcon);
            m_hotShown = true;
        }
        return true;
    }
    if (m_hotShown) {
        m_deleteButton->setIcon(m_normalDeleteIcon);
        m_hotShown = false;
    }
    return false;
}

void QuickLaunchPanel::removeButtons()
{
    qDeleteAll(m_jumpActions);
    m_jumpActions.clear();
    m_placed.clear();
    if (m_hotShown && m_deleteButton)
        m_deleteButton->setIcon(m_normalDeleteIcon);
    m_hotShown = false;
    m_updateButton = nullptr;
    m_downloadButton = nullptr;
    // The layouts belong to the container and go with it.
    m_bottomRow = nullptr;
    m_topRow = nullptr;
    m_column = nullptr;
    m_mainRow = nullptr;
    if (m_container && qobject_cast<ScrollBox *>(m_container))
        m_deleteButton = nullptr;
    delete m_container;
    m_container = nullptr;
}

} // namespace zt
