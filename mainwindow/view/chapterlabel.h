#pragma once
// The name of the current chapter: in the navigation panel on every page, and
// in tablet mode also floating above the panel (DockedChapLabel) for
// documents with chapters when "Plovoucí název kapitoly" is on. The window
// owns one; it reaches the navigation panel through PanelHost.

class QToolBar;

namespace zt {

class DockedChapLabel;
class PanelHost;

class ChapterLabel {
public:
    // The floating label follows the navigation panel's tool bar, panelBar.
    ChapterLabel(PanelHost *host, QToolBar *panelBar);
    ~ChapterLabel();
    ChapterLabel(const ChapterLabel &) = delete;
    ChapterLabel &operator=(const ChapterLabel &) = delete;

    // The navigation panel and the floating label show the current chapter's
    // name; nothing changes while the document names none.
    void update();
    void createDocked();
    void deleteDocked();
    // Tablet mode, "Plovoucí název kapitoly" and a document with chapters:
    // the label exists (not on a page of category 3, where a page shown
    // deletes it); otherwise it is deleted.
    void applyDocked(bool pageShown);
    DockedChapLabel *docked() const { return m_docked; }

private:
    PanelHost *m_host;
    QToolBar *m_panelBar;
    DockedChapLabel *m_docked = nullptr;
};

} // namespace zt
