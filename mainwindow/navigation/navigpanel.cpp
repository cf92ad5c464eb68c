// Construction and layout of the navigation panel, and the rules that adapt
// it to the window's width, to a floated tool bar and to a turned screen.

#include "mainwindow/navigation/navigpanel.h"

#include "dialogs/lists/showcatlist.h"
#include "dialogs/lists/showchaplist.h"
#include "dialogs/lists/showexclist.h"
#include "dialogs/lists/showmedialist.h"
#include "mainwindow/navigation/mediaquicksel.h"

#include "common/dialogs/fonthelpers.h"
#include "common/paths/documentpaths.h"
#include "common/widgets/mypushbutton.h"
#include "common/widgets/qlabeldotdotdot.h"
#include "config/debuglog.h"
#include "config/prefs.h"
#include "document/scrivofile.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/navigation/screenrule.h"
#include "mainwindow/navigation/strips/pagescroll.h"
#include "mainwindow/navigation/strips/pagescrollsidpage.h"

#include <QAction>
#include <QApplication>
#include <QDesktopWidget>
#include <QDialog>
#include <QFile>
#include <QGraphicsView>
#include <QScrollBar>
#include <QHBoxLayout>
#include <QIcon>
#include <QMainWindow>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>

namespace zt {

namespace {

// Each declaration ends with a semicolon, so build() can append further declarations to this text
// as they stand.
const char navigpanelListStyle[] = "background-color: #6CB538; font-weight: bold;";

} // namespace

// Delegates with the mode taken from the host. Without a host the condition short-circuits to
// false, so a panel built alone behaves as in a title's window and hasHandOverMemory() is not
// called on null.
NavigPanel::NavigPanel(QToolBar *navigBar, QToolBar *quickBar, QObject *parent)
    : NavigPanel(navigBar, quickBar, parent, panelHost() && panelHost()->hasHandOverMemory())
{
}

// The host pointer may be null. The panel is then still built in full, but the code that needs the
// window checks m_window first, and the two document switch buttons stay disabled.
NavigPanel::NavigPanel(QToolBar *navigBar, QToolBar *quickBar, QObject *parent, bool separateInstance)
    : QObject(parent), m_navigBar(navigBar), m_quickBar(quickBar), m_window(panelHost()),
      m_separateInstance(separateInstance)
{
    // These three values must be set before build(), because it and the methods it calls choose
    // sizes, labels, visibility and layout by them.
    m_tabletMode = prefs().flag(PrefTabletOpt);
    m_tabletToolsSize = prefs().tabletToolsSize;
    m_closeButton = prefs().flag(PrefCloseWinBut);
    build();
}

// The pointers are guarded ones, so a tool bar or action that its Qt parent has already destroyed
// reads as null here and the delete does nothing. This matters for the zoom panel, which is a
// child of the main window and can go before this object.
NavigPanel::~NavigPanel()
{
    delete m_mediaPopup.data();
    closeLists();
    // The tool bar's action holds the panel widget, which deletes its
    // buttons, label, places and layouts with it.
    delete m_panelAction.data();
    delete m_zoomPanel.data();
}

// The new button is a child of m_panel, so m_panel must exist before the first call. The object
// name is also the key under which probeText() reports the button.
QPushButton *NavigPanel::makeButton(const char *name, const QString &toolTip)
{
    auto *button = new QPushButton(m_panel);
    button->setObjectName(QLatin1String(name));
    button->setContentsMargins(0, 0, 0, 0);
    button->setToolTip(toolTip);
    return button;
}

// Builds everything in a fixed order: sizes, the panel widget, its buttons and strips, the initial
// visibility, the layouts, the zoom panel and last the connections. The lambdas and helper methods
// rely on m_side, m_icon and m_panel being set by then.
void NavigPanel::build()
{
    // Button side and icon side.
    if (m_tabletMode && m_tabletToolsSize > 127) {
        // The icon size first: setting it lets the tool bar size itself again.
        m_navigBar->setIconSize(QSize(104, 104));
        // Leaves 15 pixels beyond the 112-pixel buttons.
        m_navigBar->setFixedHeight(127);
        // A tools size of 128 or more gives 112-pixel buttons with 104-pixel icons, while 127 or
        // less gives 48 and 40 in the branch below. Both leave 4 pixels around the icon. Outside
        // tablet mode neither branch runs and the members keep their initial values.
        m_side = 112;
        m_icon = 104;
    } else if (m_tabletMode) {
        m_side = 48;
        m_icon = 40;
    }

    m_panel = new QWidget(m_navigBar);
    m_panel->setObjectName(QStringLiteral("navigPanelWidget"));
    // The layouts start without a parent. fillLayouts() nests four of them under m_root, and
    // setLayout() then hands the whole tree to the panel widget, which owns it from there on.
    m_root = new QHBoxLayout;
    m_leftColumn = new QVBoxLayout;
    m_rightColumn = new QVBoxLayout;
    m_topRow = new QHBoxLayout;
    m_bottomRow = new QHBoxLayout;
    // The casts give the braced list a single element type. Without them the loop does not
    // compile, because the list mixes two layout classes.
    for (QBoxLayout *layout : {static_cast<QBoxLayout *>(m_root), static_cast<QBoxLayout *>(m_leftColumn),
                               static_cast<QBoxLayout *>(m_rightColumn), static_cast<QBoxLayout *>(m_topRow),
                               static_cast<QBoxLayout *>(m_bottomRow)}) {
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }

    m_chapterLabel = new QLabelDotDotDot(m_panel);
    m_chapterLabel->setObjectName(QStringLiteral("chapterLabel"));
    m_chapterLabel->setAlignment(Qt::AlignTop);
    m_chapterLabel->setMargin(1);
    // Rich text is required because setChapterName() puts an HTML non-breaking space before the
    // name. As plain text the entity would be shown literally.
    m_chapterLabel->setTextFormat(Qt::RichText);
    // Chapter names are the document's text.
    m_chapterLabel->setDocumentText(true);
    QFont labelFont;
    applySansSerifFallback(labelFont);
    // A size in pixels keeps the label in proportion to the row, whose button sizes are in pixels
    // too, whatever the screen's dots per inch.
    labelFont.setPixelSize(18);
    m_chapterLabel->setFont(labelFont);

    const QString listStyle = QLatin1String(navigpanelListStyle)
                              + (m_tabletMode ? QStringLiteral("font-size: 18pt;") : QString());
    // Makes a square icon button. An empty icon path leaves the icon unset, which the title list
    // button uses because updateTitleListIcon() chooses its picture.
    const auto flat = [this](QPushButton *button, int side, const QString &icon, int iconSide) {
        button->setFlat(true);
        button->setFixedSize(side, side);
        if (!icon.isEmpty())
            button->setIcon(QIcon(icon));
        button->setIconSize(QSize(iconSide, iconSide));
    };
    // Makes a text button. Only the height is fixed, so the width follows the text and can change
    // when slot_windowResized() exchanges the label.
    const auto list = [&](QPushButton *button, int height, const QString &text) {
        button->setStyleSheet(listStyle);
        button->setFixedHeight(height);
        button->setText(text);
    };

    m_titleList = makeButton("titleList", tr("Seznam titulů"));
    flat(m_titleList, m_side, QString(), m_icon);
    // Needs m_titleList, so it can only run after the button has been made.
    updateTitleListIcon();
    m_resetActPageBtn = makeButton("resetActPageBtn", tr("Reset - zahození neuložených změn"));
    flat(m_resetActPageBtn, m_side, QStringLiteral(":/panel/resources/images/reset.png"), m_icon);
    m_undoBtn = makeButton("undoBtn", tr("Krok zpět"));
    flat(m_undoBtn, m_side, QStringLiteral(":/panel/resources/images/undo.png"), m_icon);
    m_redoBtn = makeButton("redoBtn", tr("Znovu"));
    flat(m_redoBtn, m_side, QStringLiteral(":/panel/resources/images/redo.png"), m_icon);
    m_showZoomPanel = makeButton("showZoomPanel", tr("Panel zvětšování"));
    // This button and the full-screen one keep 30 and 24 pixels in either mode, as
    // optimizeForTablet() hides both and the larger tablet sizes never matter for them.
    flat(m_showZoomPanel, 30, QStringLiteral(":/panel/resources/images/zoom.png"), 24);
    m_fullScreenBtn = makeButton("fullScreenBtn", tr("Na celou obrazovku"));
    flat(m_fullScreenBtn, 30, QStringLiteral(":/panel/resources/images/fullscreen.png"), 24);
    m_helpBtn = makeButton("helpBtn", tr("Nápověda"));
    flat(m_helpBtn, m_side, QStringLiteral(":/panel/resources/images/help.png"), m_icon);
    m_quitApp = makeButton("quitApp", tr("Ukončit aplikaci"));
    flat(m_quitApp, m_side, QStringLiteral(":/panel/resources/images/quit_app.png"), m_icon);
    m_quitApp->setStyleSheet(QStringLiteral("background-color: #ffbfbf;"));
    m_minimizeApp = makeButton("minimizeApp", tr("Minimalizovat aplikaci"));
    flat(m_minimizeApp, m_side, QStringLiteral(":/panel/resources/images/minimize.png"), m_icon);
    m_showMainMenu = makeButton("showMainMenu", tr("Zobrazit/skrýt hlavní menu"));
    flat(m_showMainMenu, m_side, QStringLiteral(":/panel/resources/images/menu.png"), m_icon);
    m_showMainMenu->setCheckable(true);
    m_showGrTools = makeButton("showGrTools", tr("Zobrazit/skrýt grafické nástroje"));
    flat(m_showGrTools, m_side, QStringLiteral(":/panel/resources/images/left_tb.png"), m_icon);
    m_showPreviews = makeButton("showPreviews", tr("Zobrazit/skrýt náhledy stran, ..."));
    flat(m_showPreviews, m_side, QStringLiteral(":/panel/resources/images/right_tb.png"), m_icon);

    m_chapListBtn = makeButton("chapListBtn", tr("Seznam kapitol"));
    list(m_chapListBtn, 30, tr("Kapitoly"));
    m_excListBtn = makeButton("excListBtn", tr("Seznam interaktivních cvičení a testů"));
    list(m_excListBtn, 30, tr("Cvičení"));
    // Does the same as makeButton(), but creates a MyPushButton. The three buttons made here still
    // pass through list(), which takes the base class.
    const auto mediaButton = [this](const char *name, const QString &toolTip) {
        auto *button = new MyPushButton(m_panel);
        button->setObjectName(QLatin1String(name));
        button->setContentsMargins(0, 0, 0, 0);
        button->setToolTip(toolTip);
        return button;
    };
    m_videoListBtn = mediaButton("videoListBtn", tr("Seznam videí"));
    list(m_videoListBtn, 30, tr("Video"));
    m_imageListBtn = mediaButton("imageListBtn", tr("Seznam obrázků"));
    list(m_imageListBtn, 30, tr("Obrázky"));
    m_mediaListBtn = mediaButton("mediaListBtn", tr("Ostatní (MPV, zajímavosti, odkazy, zvuky, texty, animace, ...)"));
    // Of the text list buttons this is the one that stays visible in tablet mode, so it alone
    // takes the tablet side as its height. Its tablet label is the same one that
    // slot_windowResized() uses for a narrow window, where the menu stands in for the hidden list
    // buttons.
    list(m_mediaListBtn, m_side, m_tabletMode ? tr(" Seznamy ^") : tr("Ostatní  ^"));
    m_cat1ListBtn = makeButton("cat1ListBtn", tr("Seznam stránek označených jako zajímavost"));
    list(m_cat1ListBtn, 30, tr("Zajímavosti"));
    m_cat2ListBtn = makeButton("cat2ListBtn", tr("Seznam stránek označených jako MPV (mezipředmětové vztahy)"));
    list(m_cat2ListBtn, 30, tr("MPV"));

    // The later background-color overrides the green one in listStyle, since the last declaration
    // of a property wins. The bold type and the tablet font size are kept.
    const QString switchStyle = listStyle + QStringLiteral("; background-color: #FF9B0F;");
    m_switchZTFileBtn = makeButton("switchZTFileBtn", QString());
    m_switchZTFileBtn2 = makeButton("switchZTFileBtn2", QString());
    for (QPushButton *button : {m_switchZTFileBtn, m_switchZTFileBtn2}) {
        button->setStyleSheet(switchStyle);
        button->setFixedSize(m_tabletMode ? m_side : 40, m_side);
        // Without a host no click handler is connected below, so the buttons are disabled to
        // match.
        button->setEnabled(m_window != nullptr);
    }
    // The first button shows a workbook (in a workbook window: hands back to
    // the title's window); the second picks another workbook of the title.
    if (m_window) {
        // The local copy lets the handlers capture the host pointer by value instead of this
        // panel. The main window is the context object, so Qt drops the connections when either it
        // or the button is destroyed.
        PanelHost *window = m_window;
        connect(m_switchZTFileBtn, &QPushButton::clicked, window->mainWindow(),
                [window] { window->slot_switchZTFileBtn_clicked(); });
        connect(m_switchZTFileBtn2, &QPushButton::clicked, window->mainWindow(),
                [window] { window->slot_switchZTFileBtn2_clicked(); });
    }
    updateDocumentSwitchButton();
    // The second button carries the opposite label of the first. In a title's window the first
    // reads PS and the second UČ; in a separate instance they read UČ and PS.
    m_switchZTFileBtn2->setText(m_separateInstance ? tr("PS") : tr("UČ"));
    m_switchZTFileBtn2->setToolTip(m_separateInstance ? tr("Pracovní sešit") : tr("Učebnice"));

    m_addSubPageBtn = makeButton("addSubPageBtn", tr("Nová doplňková stránka"));
    flat(m_addSubPageBtn, 30, QStringLiteral(":/panel/resources/images/add_page.png"), 30);

    // The page strips: of the open document, of the current page's sub-pages
    // (following the first) and of the associated document.
    const auto strip = [this](PageScroll *made, const char *name, const QString &toolTip) {
        made->setObjectName(QLatin1String(name));
        made->setContentsMargins(0, 0, 0, 0);
        // A horizontal scroll bar would take its height out of the strip's fixed 30 pixels.
        made->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        made->setFixedHeight(30);
        made->setToolTip(toolTip);
        return made;
    };
    // A background colour joins the strip's own rule for its cells.
    const auto colour = [](PageScroll *made, const char *background) {
        // setStyleSheet() replaces the whole sheet, so the strip's present rules are read first
        // and put behind the new one.
        made->setStyleSheet(QStringLiteral("QTableView {background-color: %1;} ").arg(QLatin1String(background))
                            + made->styleSheet());
    };
    // Must be made before the sub-page strip, which receives it as the strip to follow.
    m_pageScroll = strip(new PageScroll(nullptr, false, m_panel), "pageScroll", tr("Procházení stránek"));
    m_pageScroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_subPageScroll = strip(new PageScroll(m_pageScroll, false, m_panel), "subPageScroll",
                            tr("Procházení doplňkových podstránek"));
    m_subPageScroll->setMaximumWidth(150);
    m_subPageScroll->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    colour(m_subPageScroll, "#aaffaa");
    m_assocPageScroll = strip(new PageScroll(nullptr, true, m_panel), "assocPageScroll",
                              m_separateInstance ? tr("Procházení stránek Č") : tr("Procházení stránek PS"));
    m_assocPageScroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    colour(m_assocPageScroll, "#cccccc");
    // The strip of the associated document is shown at all times in a separate instance, but in a
    // title's window only if the document names an associated file. updatePageScrollVisibility()
    // applies the same rule later.
    if (!m_separateInstance && !hasAssociatedDocument())
        m_assocPageScroll->hide();

    // Takes no room at this size. It has no owner until fillLayouts() adds it to the bottom row,
    // which then deletes it.
    m_slideSpacer = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_closeSlideShowBtn = makeButton("closeSlideShowBtn", tr("Opustit režim slideshow"));
    flat(m_closeSlideShowBtn, m_side, QStringLiteral(":/panel/resources/images/close2.png"), m_icon);
    const int slideIcon = m_tabletMode ? m_icon : 30;
    m_prevSlideBtn = makeButton("prevSlideBtn", tr("Předchozí"));
    flat(m_prevSlideBtn, m_side, QStringLiteral(":/panel/resources/images/pg_down.png"), slideIcon);
    m_playSlideShowBtn = makeButton("playSlideShowBtn", tr("Spustit slideshow"));
    flat(m_playSlideShowBtn, m_side, QStringLiteral(":/exc/resources/images/play.png"), slideIcon);
    m_nextSlideBtn = makeButton("nextSlideBtn", tr("Následující"));
    flat(m_nextSlideBtn, m_side, QStringLiteral(":/panel/resources/images/pg_up.png"), slideIcon);

    // Visibility at construction.
    for (QPushButton *button : {m_switchZTFileBtn, m_switchZTFileBtn2, m_cat1ListBtn, m_cat2ListBtn,
                                m_closeSlideShowBtn, m_prevSlideBtn, m_playSlideShowBtn, m_nextSlideBtn})
        button->hide();
    // An explicit hide() outlasts the showing of the panel, so these buttons stay hidden until
    // something shows them by name. The quit button is the exception among them: outside tablet
    // mode it depends on the preference read in the constructor.
    if (!m_tabletMode) {
        for (QPushButton *button : {m_titleList, m_minimizeApp, m_showMainMenu, m_showGrTools, m_showPreviews})
            button->hide();
        if (!m_closeButton)
            m_quitApp->hide();
    }

    if (m_tabletMode)
        optimizeForTablet();

    fillLayouts();
    m_panel->setContentsMargins(0, 0, 0, 0);
    m_panel->setLayout(m_root);
    // The tool bar wraps the widget in an action that becomes its owner. The action is kept
    // because the destructor has to delete it, not m_panel, to remove the panel from the bar.
    m_panelAction = m_navigBar->addWidget(m_panel);

    // Must come before connectButtons(), which copies the zoom buttons' pointers into its table.
    // In the reverse order it would copy pointers that have not been set yet.
    buildZoomPanel();
    connectButtons();
}

// Gives null once the main window has destroyed the tool bar.
QToolBar *NavigPanel::zoomPanel() const
{
    return m_zoomPanel;
}

// Hides what the single tablet row has no room for. The chapter label, the zoom button and the
// full-screen button are also in no layout in this mode, so showing one of them would leave it
// lying unplaced over the panel.
void NavigPanel::optimizeForTablet()
{
    debugLog(QStringLiteral("optimizing navigpanel for tablet"));
    for (QWidget *widget : {static_cast<QWidget *>(m_chapterLabel), static_cast<QWidget *>(m_showZoomPanel),
                            static_cast<QWidget *>(m_fullScreenBtn), static_cast<QWidget *>(m_chapListBtn),
                            static_cast<QWidget *>(m_excListBtn), static_cast<QWidget *>(m_imageListBtn),
                            static_cast<QWidget *>(m_videoListBtn), static_cast<QWidget *>(m_addSubPageBtn),
                            static_cast<QWidget *>(m_subPageScroll), static_cast<QWidget *>(m_pageScroll),
                            static_cast<QWidget *>(m_assocPageScroll)})
        widget->hide();
}

// The left column holds two rows of buttons and the right column holds two page strips. In tablet
// mode the top row stays empty and its buttons move into the bottom row, so the panel is one line
// high.
void NavigPanel::fillLayouts()
{
    m_root->addLayout(m_leftColumn);
    m_root->addLayout(m_rightColumn);
    m_root->addStretch(2);
    m_leftColumn->addLayout(m_topRow);
    m_leftColumn->addLayout(m_bottomRow);

    m_rightColumn->addStretch(0);
    // The workbook's strip is above the title's in either window. In a workbook window its own
    // pages come first and the associated title's below, while a title's window puts the
    // associated workbook's strip above its own.
    if (m_separateInstance) {
        m_rightColumn->addWidget(m_pageScroll);
        m_rightColumn->addWidget(m_assocPageScroll);
    } else {
        m_rightColumn->addWidget(m_assocPageScroll);
        m_rightColumn->addWidget(m_pageScroll);
    }

    // Keeps the PS button on top and the UČ button below, in line with the order of the strips. A
    // title's window labels the first button PS, so that one goes on top; a separate instance
    // labels the second one PS, so the two change places.
    QPushButton *topSwitch = m_separateInstance ? m_switchZTFileBtn2 : m_switchZTFileBtn;
    QPushButton *bottomSwitch = m_separateInstance ? m_switchZTFileBtn : m_switchZTFileBtn2;
    if (!m_tabletMode) {
        m_topRow->addWidget(m_chapterLabel);
        m_topRow->addWidget(m_resetActPageBtn);
        m_topRow->addWidget(m_undoBtn);
        m_topRow->addWidget(m_redoBtn);
        m_topRow->addSpacing(16);
        m_topRow->addWidget(m_showZoomPanel);
        m_topRow->addWidget(m_fullScreenBtn);
        m_topRow->addSpacing(8);
        for (QPushButton *button : {m_helpBtn, m_showGrTools, m_showMainMenu, m_showPreviews, m_minimizeApp,
                                    m_quitApp, topSwitch})
            m_topRow->addWidget(button);
    }

    // The list holds several widget classes, so each is cast to the common base. The sub-page
    // strip follows directly after the button that adds a sub-page.
    for (QWidget *widget :
         {static_cast<QWidget *>(m_titleList), static_cast<QWidget *>(m_chapListBtn),
          static_cast<QWidget *>(m_excListBtn), static_cast<QWidget *>(m_imageListBtn),
          static_cast<QWidget *>(m_videoListBtn), static_cast<QWidget *>(m_mediaListBtn),
          static_cast<QWidget *>(m_addSubPageBtn), static_cast<QWidget *>(m_subPageScroll),
          static_cast<QWidget *>(bottomSwitch)})
        m_bottomRow->addWidget(widget);
    // The buttons that the top row holds on a desktop follow here, without the label, zoom and
    // full-screen widgets hidden by optimizeForTablet(). The PS switch button then stands right
    // after the UČ one.
    if (m_tabletMode) {
        for (QPushButton *button : {topSwitch, m_helpBtn, m_resetActPageBtn, m_undoBtn, m_redoBtn, m_showGrTools,
                                    m_showMainMenu, m_showPreviews, m_minimizeApp, m_quitApp})
            m_bottomRow->addWidget(button);
    }
    // The slide show controls come last in the row, after the spacer. All four start hidden, so
    // normally they take no width.
    m_bottomRow->addSpacerItem(m_slideSpacer);
    for (QPushButton *button : {m_closeSlideShowBtn, m_prevSlideBtn, m_playSlideShowBtn, m_nextSlideBtn})
        m_bottomRow->addWidget(button);
    m_bottomRow->addStretch(0);
}

// Creates the zoom tool bar hidden and outside the navigation bar. It belongs to the main window
// if there is one; without a host it has no parent and only the destructor frees it.
void NavigPanel::buildZoomPanel()
{
    m_zoomPanel = new QToolBar(m_window ? m_window->mainWindow() : nullptr);
    m_zoomPanel->setObjectName(QStringLiteral("zoomPanel"));
    m_zoomPanel->setAutoFillBackground(true);
    m_zoomPanel->setStyleSheet(QStringLiteral("QToolBar { background: lightgray; }"));
    m_zoomPanel->setFloatable(true);
    m_zoomPanel->setMovable(true);
    m_zoomPanel->hide();

    // Unlike makeButton(), this makes children of the zoom tool bar with a fixed size in both
    // modes. probeText() therefore has to search the two parents separately.
    const auto zoomButton = [this](const char *name, const QString &icon, const QString &toolTip, bool checkable) {
        auto *button = new QPushButton(m_zoomPanel);
        button->setObjectName(QLatin1String(name));
        button->setFlat(true);
        button->setContentsMargins(0, 0, 0, 0);
        button->setFixedSize(30, 30);
        button->setIcon(QIcon(icon));
        button->setIconSize(QSize(24, 24));
        button->setToolTip(toolTip);
        button->setCheckable(checkable);
        return button;
    };
    m_zoomOutBtn = zoomButton("zoomOutBtn", QStringLiteral(":/panel/resources/images/zoom_out.png"), tr("Oddálit"),
                              false);
    m_zoomInBtn = zoomButton("zoomInBtn", QStringLiteral(":/panel/resources/images/zoom_in.png"), tr("Přiblížit"),
                             false);
    m_maximizeBtn = zoomButton("maximizeBtn", QStringLiteral(":/panel/resources/images/maximize.png"),
                               tr("Přizpůsobit oknu"), false);
    // This button, m_zoomByRect and m_zoom2Win are checkable, so they show a lasting mode, while
    // the other zoom buttons act once for each press.
    m_switchPanVis = zoomButton("switchPanVis", QStringLiteral(":/panel/resources/images/pan_off.png"),
                                tr("Přepínač režimu bez panelů"), true);
    m_toolArrow = zoomButton("toolArrow", QStringLiteral(":/graphicstoolbox/resources/images/arrow.png"),
                             tr("Nástroj výběr") + QLatin1Char('\n') + tr("klávesa Esc"), false);
    m_handDrag = zoomButton("handDrag", QStringLiteral(":/graphicstoolbox/resources/images/hand.png"),
                            tr("Nástroj ruka") + QLatin1Char('\n') + tr("klávesa mezerník"), false);
    m_zoomByRect = zoomButton("zoomByRect", QStringLiteral(":/panel/resources/images/zoom_rect.png"),
                              tr("Přizpůsobit vybranému výřezu"), true);
    m_zoom2Win = zoomButton("zoom2Win", QStringLiteral(":/panel/resources/images/zoom2win.png"),
                            tr("Vybraný výřez do okna"), true);
    m_hideZoomPanel = new QPushButton(tr("Zavřít"), m_zoomPanel);
    m_hideZoomPanel->setObjectName(QStringLiteral("hideZoomPanel"));
    m_hideZoomPanel->setFlat(true);
    m_hideZoomPanel->setToolTip(tr("Zavřít"));

    m_zoomPanel->addWidget(m_toolArrow);
    m_zoomPanel->addWidget(m_handDrag);
    m_zoomPanel->addSeparator();
    for (QPushButton *button : {m_zoomOutBtn, m_zoomInBtn, m_zoomByRect, m_zoom2Win, m_maximizeBtn, m_switchPanVis,
                                m_hideZoomPanel})
        m_zoomPanel->addWidget(button);
    // Has to follow the last addWidget(), because the size is computed from the buttons present at
    // this moment.
    m_zoomPanel->adjustSize();
}

// Connects the buttons through one table. Slots are named as text, so a renamed or misspelt slot
// still compiles and shows up only as a failed connection with a warning at run time.
void NavigPanel::connectButtons()
{
    connect(m_navigBar, &QToolBar::topLevelChanged, this, &NavigPanel::slot_topLevelChanged);
    const struct {
        QPushButton *button;
        // True connects pressed(), which comes as soon as the mouse goes down; false connects
        // clicked(), which needs a release over the button. A checkable button changes its state
        // on release, so the slots of m_switchPanVis, m_zoomByRect and m_zoom2Win still see the
        // old state, while on_showMainMenu_clicked() sees the new one.
        bool pressed;
        const char *slot;
    } wiring[] = {
        {m_titleList, false, SLOT(on_titleList_clicked())},
        {m_resetActPageBtn, false, SLOT(on_resetActPageBtn_clicked())},
        {m_undoBtn, true, SLOT(on_undoBtn_pressed())},
        {m_redoBtn, true, SLOT(on_redoBtn_pressed())},
        {m_showZoomPanel, true, SLOT(on_showZoomPanel_pressed())},
        {m_fullScreenBtn, true, SLOT(on_fullScreenBtn_pressed())},
        {m_helpBtn, false, SLOT(on_helpBtn_clicked())},
        {m_quitApp, false, SLOT(on_quitApp_clicked())},
        {m_minimizeApp, false, SLOT(on_minimizeApp_clicked())},
        {m_showMainMenu, false, SLOT(on_showMainMenu_clicked())},
        {m_showGrTools, false, SLOT(on_showGrTools_clicked())},
        {m_showPreviews, false, SLOT(on_showPreviews_clicked())},
        {m_chapListBtn, false, SLOT(on_chapListBtn_clicked())},
        {m_excListBtn, false, SLOT(on_excListBtn_clicked())},
        {m_videoListBtn, false, SLOT(on_videoListBtn_clicked())},
        {m_imageListBtn, false, SLOT(on_imageListBtn_clicked())},
        {m_mediaListBtn, true, SLOT(on_mediaListBtn_pressed())},
        {m_cat1ListBtn, false, SLOT(on_cat1ListBtn_clicked())},
        {m_cat2ListBtn, false, SLOT(on_cat2ListBtn_clicked())},
        {m_addSubPageBtn, false, SLOT(on_addSubPageBtn_clicked())},
        {m_closeSlideShowBtn, false, SLOT(on_closeSlideShowBtn_clicked())},
        {m_playSlideShowBtn, false, SLOT(on_playSlideShowBtn_clicked())},
        {m_prevSlideBtn, false, SLOT(on_prevSlideBtn_clicked())},
        {m_nextSlideBtn, false, SLOT(on_nextSlideBtn_clicked())},
        {m_zoomOutBtn, true, SLOT(on_zoomOutBtn_pressed())},
        {m_zoomInBtn, true, SLOT(on_zoomInBtn_pressed())},
        {m_maximizeBtn, true, SLOT(on_maximizeBtn_pressed())},
        {m_switchPanVis, true, SLOT(on_switchPanVis_pressed())},
        {m_toolArrow, true, SLOT(on_toolArrow_pressed())},
        {m_handDrag, true, SLOT(on_handDrag_pressed())},
        {m_zoomByRect, true, SLOT(on_zoomByRect_pressed())},
        {m_zoom2Win, true, SLOT(on_zoom2Win_pressed())},
        {m_hideZoomPanel, true, SLOT(on_hideZoomPanel_pressed())},
    };
    for (const auto &entry : wiring)
        connect(entry.button, entry.pressed ? SIGNAL(pressed()) : SIGNAL(clicked()), this, entry.slot);

    // Only tablet mode reacts to a turned screen. The queued connection lets the desktop finish
    // sending its signal before the panel looks at any geometry.
    if (m_tabletMode)
        connect(QApplication::desktop(), SIGNAL(resized(int)), this, SLOT(slot_screenResized0(int)),
                Qt::QueuedConnection);
}

void NavigPanel::setChapterName(const QString &name)
{
    m_chapterLabel->setText(QStringLiteral("&nbsp;") + name);
}

// Also false when no document is current, so callers need no check of their own.
bool NavigPanel::hasAssociatedDocument() const
{
    const ScrivoFile *document = currentDocument();
    return document && !document->document().assocZtFile.isEmpty();
}

// Both branches mark a page in the associated document's strip. A separate instance marks it as a
// partner page, a title's window as the strip's current page.
void NavigPanel::setPartnerPage(int number)
{
    if (m_separateInstance)
        m_assocPageScroll->markPartnerPage(number, true);
    else
        setAssocDocumentPage(number);
}

// In tablet mode the visibility is left alone, since optimizeForTablet() has hidden the strip. The
// refresh still runs, because the strip is asked for its file name and marked with pages whether
// or not it is shown.
void NavigPanel::updatePageScrollVisibility()
{
    if (!m_tabletMode)
        m_assocPageScroll->setVisible(m_separateInstance || hasAssociatedDocument());
    m_assocPageScroll->refresh();
}

void NavigPanel::refreshPageScrolls()
{
    m_pageScroll->relayout(false);
    m_subPageScroll->relayout(false);
}

// The list windows exist only while they are open, so each pointer is tested before use. Entries
// of m_catLists whose window is gone stay in the container as null and are skipped.
void NavigPanel::refreshLists()
{
    m_pageScroll->refresh();
    if (m_mediaList)
        m_mediaList->markDeletedItems();
    if (m_excList)
        m_excList->refreshRows();
    for (const QPointer<ShowCatList> &list : qAsConst(m_catLists))
        if (list)
            list->refresh();
}

void NavigPanel::setAssocDocumentPage(int pageId)
{
    m_assocPageScroll->markActPage(pageId);
}

QString NavigPanel::assocDocumentFileName() const
{
    return m_assocPageScroll->documentFileName();
}

// Asks the strip for its highlighted page if it has ever been shown, and otherwise works the page
// out from the document. The result is -1 if that second way finds no open document.
int NavigPanel::currentPageStripPage() const
{
    if (m_pageScroll->hasBeenShown())
        return m_pageScroll->highlightedPageId();
    // A strip never shown (tablet mode, a hidden panel) marks nothing: the
    // page it would mark is the current page's master page.
    const ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen())
        return -1;
    const int current = document->actPageId();
    const int master = document->actPageMasterId();
    // The condition groups as (no sub-page mark, or no master) ? current : master. Page 12 with an
    // empty mark gives 12; page 12 with a mark and master 10 gives 10; with a mark but master 0 it
    // gives 12 again.
    return document->pageSub(current).isEmpty() || master <= 0 ? current : master;
}

// Both buttons start hidden in build(), so they appear only after a call with true.
void NavigPanel::setDocumentSwitchVisible(bool visible)
{
    m_switchZTFileBtn->setVisible(visible);
    m_switchZTFileBtn2->setVisible(visible);
}

void NavigPanel::updateDocumentSwitchButton()
{
    m_switchZTFileBtn->setText(m_separateInstance ? tr("UČ") : tr("PS"));
    m_switchZTFileBtn->setToolTip(m_separateInstance ? tr("Učebnice") : tr("Pracovní sešit"));
}

void NavigPanel::updateTitleListIcon()
{
    // With no document directory the path stays empty and mediaBaseDir() is not asked. The file
    // name is appended without a separator, so the directory has to end with one.
    const QString own = currentDocumentDir().isEmpty() ? QString() : mediaBaseDir(false) + QStringLiteral("index.png");
    QPixmap picture;
    if (!own.isEmpty() && QFile::exists(own))
        picture.load(own);
    // The pixmap is null if there is no own picture, and equally if the file exists but cannot be
    // loaded. Either way the built-in icon is used.
    m_titleList->setIcon(picture.isNull() ? QIcon(QStringLiteral(":/panel/resources/images/zt_titles.png"))
                                          : QIcon(picture));
}

// The icon stands for the state a press would lead to: the windowed picture while in full screen,
// the full-screen picture otherwise.
void NavigPanel::setFullScreenIcon(bool fullScreen)
{
    m_fullScreenBtn->setIcon(QIcon(fullScreen ? QStringLiteral(":/panel/resources/images/windowed.png")
                                              : QStringLiteral(":/panel/resources/images/fullscreen.png")));
}

void NavigPanel::slot_windowResized(int newWidth)
{
    if (m_tabletMode)
        return;
    // The limit belongs to the wide side: 900 shows the four list buttons, 899 hides them. Their
    // lists remain reachable through the media menu, which has an entry for each, and the label
    // changes to say so.
    const bool wide = newWidth >= 900;
    for (QPushButton *button : {static_cast<QPushButton *>(m_chapListBtn), static_cast<QPushButton *>(m_excListBtn),
                                static_cast<QPushButton *>(m_videoListBtn), static_cast<QPushButton *>(m_imageListBtn)})
        button->setVisible(wide);
    m_mediaListBtn->setText(wide ? tr("Ostatní  ^") : tr(" Seznamy ^"));
}

void NavigPanel::slot_topLevelChanged(bool topLevel)
{
    // The strips expand as far as they are allowed, so a floating tool bar is held to 300 pixels
    // for each. Once docked, 65000 is far beyond any window and amounts to no limit.
    const int width = topLevel ? 300 : 65000;
    m_pageScroll->setMaximumWidth(width);
    m_assocPageScroll->setMaximumWidth(width);
}

void NavigPanel::slot_screenResized0(int screen)
{
    // Queues the work a second time, so that events already waiting, such as resizes caused by the
    // turn, are handled before slot_screenResized() reads the geometry. The slot is called by name
    // and must stay known to the meta-object system.
    QMetaObject::invokeMethod(this, "slot_screenResized", Qt::QueuedConnection, Q_ARG(int, screen));
}

void NavigPanel::slot_screenResized(int screen)
{
    if (!m_window)
        return;
    // Changes on a screen other than the one holding the main window do not concern this panel.
    if (QApplication::desktop()->screenNumber(m_window->mainWindow()) != screen)
        return;
    // The desktop's screen number serves as an index into this list. The range check covers a
    // screen that was removed while the call waited in the queue.
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screen < 0 || screen >= screens.size())
        return;

    // Collects the geometry and flags as plain values, so that decideNavigScreen() can reach its
    // decision without touching a widget. All changes to the window are made below, from the
    // returned decision.
    NavigScreenState state;
    state.available = screens.at(screen)->availableGeometry();
    state.navigBar = m_navigBar->geometry();
    state.navigHintWidth = m_navigBar->sizeHint().width();
    state.quickBar = m_quickBar->geometry();
    state.navigFloating = m_navigBar->isFloating();
    state.quickFloating = m_quickBar->isFloating();
    state.previewDockShown = m_window->isPreviewDockShown();
    state.dockHiddenForPortrait = m_dockHiddenForPortrait;
    state.movedForPortrait = m_movedForPortrait;
    const NavigScreenDecision decision = decideNavigScreen(state);
    // The two flags go into the decision and come back from it. They are the only memory between
    // calls of what was changed for portrait, so they must be stored even if nothing is to be
    // moved now.
    m_dockHiddenForPortrait = decision.dockHiddenForPortrait;
    m_movedForPortrait = decision.movedForPortrait;

    // Any other value of decision.dock leaves the preview dock as it is.
    if (decision.dock == NavigScreenDecision::HideDock)
        m_window->setPreviewDockShown(false);
    else if (decision.dock == NavigScreenDecision::ShowDock)
        m_window->setPreviewDockShown(true);

    // The tool bar gets a line of its own directly above the quick-launch
    // tool bar, or joins that line again.
    if (decision.move == NavigScreenDecision::ToOwnLine)
        m_window->placeNavigBarOnOwnLine(true);
    else if (decision.move == NavigScreenDecision::BackToQuickLine)
        m_window->placeNavigBarOnOwnLine(false);
}

// Describes the visible state as text, one "name=value" line at a time. Button and strip positions
// are in screen coordinates.
QString NavigPanel::probeText() const
{
    QStringList shown;
    const QList<QPushButton *> buttons =
        m_panel->findChildren<QPushButton *>() + m_zoomPanel->findChildren<QPushButton *>();
    for (const QPushButton *button : buttons) {
        // isVisible() is also false if a parent is hidden, so a closed zoom panel contributes no
        // buttons.
        if (!button->isVisible())
            continue;
        const QPoint corner = button->mapToGlobal(QPoint(0, 0));
        // A 48-pixel help button at 10,20 becomes "helpBtn:10,20,48,48".
        shown << QStringLiteral("%1:%2,%3,%4,%5")
                     .arg(button->objectName())
                     .arg(corner.x())
                     .arg(corner.y())
                     .arg(button->width())
                     .arg(button->height());
    }
    QString text = QStringLiteral("navigButtons=") + shown.join(QLatin1Char(';')) + QLatin1Char('\n');
    text += QStringLiteral("zoomPanel=%1\n").arg(m_zoomPanel->isVisible() ? 1 : 0);
    if (m_excList)
        text += m_excList->probeText();
    text += QStringLiteral("switchPanVis=%1\n").arg(m_switchPanVis->isChecked() ? 1 : 0);
    text += QStringLiteral("zoomByRect=%1\n").arg(m_zoomByRect->isChecked() ? 1 : 0);
    // Each shown strip: its cells as "label@x,y,w,h" on the screen, the
    // highlighted one marked "*"; the cells of no width are left out.
    for (const PageScroll *strip : {m_pageScroll, m_subPageScroll, m_assocPageScroll}) {
        QStringList cells;
        // A hidden strip still gets its line, with nothing after the equals sign, so the set of
        // strip lines is constant.
        if (strip->isVisible()) {
            for (int i = 0; i < strip->pageCellCount(); ++i) {
                // Page cells sit in the even columns from 2 on: cell 0 is column 2, cell 1 is
                // column 4, cell 2 is column 6. Column 0 and the last column hold the arrows.
                const QRect cell = strip->visualRect(strip->model()->index(0, 2 * (i + 1)));
                if (cell.width() <= 0)
                    continue;
                // visualRect() is relative to the viewport, not to the strip's frame, so the
                // viewport has to do the mapping.
                const QPoint corner = strip->viewport()->mapToGlobal(cell.topLeft());
                // The cell index is relative to the first page shown, so firstIndex() is added
                // before comparing. With a first index of 5 and a highlighted index of 7, cell 2
                // gets the asterisk.
                cells << QStringLiteral("%1%2@%3,%4,%5,%6")
                             .arg(strip->firstIndex() + i == strip->highlightedIndex() ? QStringLiteral("*")
                                                                                       : QString())
                             .arg(strip->pageCell(i)->text())
                             .arg(corner.x())
                             .arg(corner.y())
                             .arg(cell.width())
                             .arg(cell.height());
            }
        }
        text += strip->objectName() + QLatin1Char('=') + cells.join(QLatin1Char(';')) + QLatin1Char('\n');
        // Its two arrows as "x,y,w,h" on the screen, each cut to the part of
        // the strip that is shown (empty when nothing of it is).
        QStringList arrows;
        // An empty model would make the last column -1, so it is left out. A hidden strip gives an
        // empty arrow line as well.
        if (strip->isVisible() && strip->model()->columnCount() > 0) {
            const QRegion shown = strip->viewport()->visibleRegion();
            for (int column : {0, strip->model()->columnCount() - 1}) {
                // An arrow 30 pixels wide of which 12 are visible is reported with width 12. One
                // wholly out of sight gives an empty entry, so the first and second arrow keep
                // their places around the semicolon.
                const QRect arrow = shown.intersected(strip->visualRect(strip->model()->index(0, column))).boundingRect();
                const QPoint corner = strip->viewport()->mapToGlobal(arrow.topLeft());
                arrows << (arrow.isEmpty() ? QString()
                                           : QStringLiteral("%1,%2,%3,%4")
                                                 .arg(corner.x())
                                                 .arg(corner.y())
                                                 .arg(arrow.width())
                                                 .arg(arrow.height()));
            }
        }
        text += strip->objectName() + QStringLiteral("Arrows=") + arrows.join(QLatin1Char(';')) + QLatin1Char('\n');
    }
    if (m_chapList)
        text += m_chapList->probeText();
    for (const QPointer<ShowCatList> &list : m_catLists)
        if (list)
            text += list->probeText();
    if (m_window) {
        text += QStringLiteral("menuBar=%1\n").arg(m_window->isMenuBarShown() ? 1 : 0);
        // The cast gives null for any other kind of view or for none, and the scale and scroll
        // lines are then absent.
        if (const auto *view = qobject_cast<const QGraphicsView *>(m_window->view())) {
            // m11 is the horizontal scale factor, written with four decimals: 1.5 appears as
            // 1.5000.
            text += QStringLiteral("viewScale=") + QString::number(view->transform().m11(), 'f', 4)
                    + QLatin1Char('\n');
            // The page view's scroll bars: value, maximum and whether shown,
            // horizontal then vertical.
            const QScrollBar *h = view->horizontalScrollBar();
            const QScrollBar *v = view->verticalScrollBar();
            // For example, "viewScroll=0,0,0,120,800,1" is a view with no horizontal range and a
            // visible vertical bar at 120 of 800.
            text += QStringLiteral("viewScroll=%1,%2,%3,%4,%5,%6\n")
                        .arg(h->value())
                        .arg(h->maximum())
                        .arg(h->isVisible() ? 1 : 0)
                        .arg(v->value())
                        .arg(v->maximum())
                        .arg(v->isVisible() ? 1 : 0);
        }
    }
    return text;
}

} // namespace zt
