#pragma once
// The buttons of the quick-launch tool bar at the bottom of the window: the
// classroom tools the user (or the document) chose, the preferences button,
// a jump button for every page of category 5 that has a preview, and the
// title-update and download buttons while they apply. It also lights the
// delete button red while page items are dragged over it.
//
// Desktop layout: small buttons in two rows (an odd first one in the top row),
// followed by the update and download buttons. Tablet mode: one ScrollBox of
// large buttons that starts with the delete action. A plain object owned by the
// main window, which rebuilds it whenever what it shows may have changed.

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QAction;
class QHBoxLayout;
class QPoint;
class QToolBar;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace zt {

class ActionJump;
class ScrivoFile;

// Test seam: forces the answer of whether a download is pending, which shows
// the download arrow (-1 restores asking the window).
void setDownloadPendingOverrideForTest(int pending);

class QuickLaunchPanel {
public:
    // The launcher actions in the order of keys().
    QuickLaunchPanel(QToolBar *toolBar, QAction *deleteAction, QAction *updateAction, QAction *downloadAction,
                     QAction *calc, QAction *clock, QAction *floatKeyb, QAction *roulette, QAction *mapCR,
                     QAction *timeLine4, QAction *timeLine5, QAction *marker, QAction *ruler, QAction *trigRuler,
                     QAction *protractor, QAction *colPal, QAction *searchWWW, QAction *geomMode,
                     QAction *prefAction);
    ~QuickLaunchPanel();
    QuickLaunchPanel(const QuickLaunchPanel &) = delete;
    QuickLaunchPanel &operator=(const QuickLaunchPanel &) = delete;

    // The quick-launch keys of userpref, in the order their buttons are built.
    static const QStringList &keys();

    // All buttons anew for the document (null: none open).
    void rebuild(ScrivoFile *document);
    // The title-update and the download button follow their conditions.
    void updateDocumentActions();
    // Whether the title-update action is offered (its button shown, or the
    // action in the scroll box).
    bool updateActionShown() const;
    void updateDownloadAction();
    // Whether the panel starts a line of its own in the tool-bar area: while
    // the update button or the download arrow is shown and the line it shares
    // would cut the tool bars before it, or whenever that line could not give
    // a tool bar even the least its widgets need (a page strip both its
    // arrows); the line joins again once neither holds. Run again after the
    // window's width changed.
    void fitLine();
    // Whether the screen point lies on the delete button; the button shows its
    // red icon exactly while it does.
    bool isOverDeleteButton(const QPoint &globalPos);

    // What the last build placed, for the window's probes and the tests.
    QWidget *container() const { return m_container; }
    QHBoxLayout *topRow() const { return m_topRow; }
    QHBoxLayout *bottomRow() const { return m_bottomRow; }
    QToolButton *updateButton() const { return m_updateButton; }
    QToolButton *downloadButton() const { return m_downloadButton; }
    QAbstractButton *deleteButton() const { return m_deleteButton; }
    bool isHotShown() const { return m_hotShown; }
    const QList<ActionJump *> &jumpActions() const { return m_jumpActions; }
    // The actions of the last build in their order (tools, preferences, pages).
    const QList<QAction *> &placedActions() const { return m_placed; }
    // Probe lines: "quickLaunch=" the placed texts ("page" for a page button)
    // joined by "|", where the delete button lies, and whether it is red.
    QString probeText() const;

private:
    void removeButtons();
    QAbstractButton *trashButton() const;
    bool titleUpdatePending() const;
    bool downloadPending() const;

    QToolBar *m_toolBar;
    QAction *m_deleteAction;
    QAction *m_updateAction;
    QAction *m_downloadAction;
    QList<QAction *> m_launchers;
    QAction *m_prefAction;
    QWidget *m_container = nullptr;
    QHBoxLayout *m_mainRow = nullptr;
    QVBoxLayout *m_column = nullptr;
    QHBoxLayout *m_topRow = nullptr;
    QHBoxLayout *m_bottomRow = nullptr;
    QToolButton *m_updateButton = nullptr;
    QToolButton *m_downloadButton = nullptr;
    QAbstractButton *m_deleteButton = nullptr;
    QIcon m_normalDeleteIcon;
    QIcon m_hotDeleteIcon;
    bool m_hotShown = false;
    // The break before the tool bar is this panel's.
    bool m_ownLine = false;
    // The tool bars that stayed on the line the panel left.
    QList<QPointer<QToolBar>> m_leftBehind;
    QList<ActionJump *> m_jumpActions;
    QList<QAction *> m_placed;
};

} // namespace zt
