#pragma once
// What showing a page needs of the window above the scene: its page scene, the
// state of its layer, aid and guide-line actions, and the steps it takes around
// a shown page. The main window implements it and installs itself; tests install
// a recorder. With none installed there is no page scene to show pages on,
// every action reads unchecked and the calls are skipped, so off-screen loads
// still work.

#include "document/records/pageitemquery.h"

class QGraphicsScene;
class QWidget;

namespace zt {

class ContentBlocks;
class ScrivoScene;

// The check actions of the drawing aids, the palette and the shade.
enum class PageAidAction { Marker, Ruler, TrigRuler, Protractor, Compass, ColorPalette, UseShade };

class PageShowHost {
public:
    virtual ~PageShowHost();

    // The scene of the window's page view; null when it has none.
    virtual ScrivoScene *pageScene() = 0;
    // The layer actions: "page screens", the anonymous layer, the checked users.
    virtual PageLayerChoice layerChoice() = 0;
    // The guide-line action ("Zobrazit vodítka") is checked.
    virtual bool guideLinesShown() = 0;
    // The action of the aid ("Záložka", "Rovné pravítko", "Trojúhelník",
    // "Úhloměr", "Kružítko", "Paleta barev", "Používat stínítko") is checked.
    virtual bool aidActionChecked(PageAidAction action) = 0;
    // The window the compass belongs to, and its height in pixels.
    virtual QWidget *window() = 0;

    // The window forgets what it kept for the page it showed.
    virtual void resetPageState() = 0;
    // Every page show, also of the page shown again, starts here: page
    // scripts forget their animations run once per show and the texts they
    // printed, so the page's scripts play as on a first show.
    virtual void pageShowStarts() {}
    // The grid actions show the page's grid type (nothing is stored).
    virtual void showGridType(int gridType) = 0;
    // The hidden-items action goes off.
    virtual void uncheckShowHiddenItems() = 0;
    // The preview dock shows the media of the page.
    virtual void refreshMediaPreview() = 0;
    // The page is fitted into the view.
    virtual void fitPageInView() = 0;
    // The content blocks the window keeps: each page the loader puts on a
    // scene gets them over its items. Null when the window keeps none.
    virtual const ContentBlocks *contentBlocks() { return nullptr; }
};

PageShowHost *pageShowHost();
// Installs the host (null removes it). Not owning.
void setPageShowHost(PageShowHost *host);

} // namespace zt
