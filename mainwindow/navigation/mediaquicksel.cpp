/*
 * Builds a popup menu from a table of icons, texts and slots. Most slots call the navigation
 * panel's list commands; the albums entry goes to the preview dock. The panel runs the menu with
 * exec and afterwards reads pressPosition to learn whether the last press landed on the button
 * that opened the menu.
 */
#include "mainwindow/navigation/mediaquicksel.h"

#include "common/pictures/imagehelpers.h"
#include "config/prefs.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/navigation/navigpanel.h"
#include "mainwindow/previews/previewdock.h"

#include <QIcon>
#include <QMouseEvent>

namespace zt {

// The slots call through the stored panel pointer unchecked, so the panel must outlive the menu's
// use.
MediaQuickSel::MediaQuickSel(NavigPanel *navigPanel) : QMenu(nullptr), navigPanel(navigPanel)
{
    setObjectName(QStringLiteral("mediaQuickSel"));
    // One row per menu entry. The member pointer ties the text to its handler, and the order of
    // the rows is the order in the menu.
    struct Entry {
        QIcon icon;
        QString text;
        void (MediaQuickSel::*slot)();
    };
    const Entry entries[] = {
        {QIcon(QStringLiteral(":/htmledit/resources/images/dot_list.png")), tr("Kapitoly"),
         &MediaQuickSel::slot_mediaListMenuChap},
        {QIcon(*exerciseIconPixmap()), tr("Cvičení"), &MediaQuickSel::slot_mediaListMenuExc},
        {QIcon(*imageIconPixmap()), tr("Obrázky"), &MediaQuickSel::slot_mediaListMenuImage},
        {QIcon(QStringLiteral(":/general/resources/images/video.png")), tr("Videa"),
         &MediaQuickSel::slot_mediaListMenuVideo},
        {QIcon(QStringLiteral(":/general/resources/images/jump_mpv.png")), tr("MPV"),
         &MediaQuickSel::slot_mediaListMenuCat2},
        {QIcon(QStringLiteral(":/general/resources/images/jump_zajimavosti.png")), tr("Zajímavosti"),
         &MediaQuickSel::slot_mediaListMenuCat1},
        {QIcon(QStringLiteral(":/general/resources/images/weblink_gray.png")), tr("WWW"),
         &MediaQuickSel::slot_mediaListMenuLink},
        {QIcon(*audioIconPixmap()), tr("Audio"), &MediaQuickSel::slot_mediaListMenuAudio},
        {QIcon(*textIconPixmap()), tr("Texty"), &MediaQuickSel::slot_mediaListMenuText},
        {QIcon(*animationIconPixmap()), tr("Animace"), &MediaQuickSel::slot_mediaListMenuFlash},
        {QIcon(QStringLiteral(":/general/resources/images/album.png")), tr("Alba"),
         &MediaQuickSel::slot_mediaListMenuPhotoalbums},
    };
    for (const Entry &entry : entries)
        addAction(entry.icon, entry.text, this, entry.slot);
    QString style = QStringLiteral("background-color: #6CB538; font-weight: bold;");
    if (navigPanel && navigPanel->isTabletMode())
        style += QStringLiteral("font-size: 18pt;");
    setStyleSheet(style);
    if (prefs().flag(PrefTabletOpt)) {
        QFont font;
        // Integer division makes 0 of sizes below 8, and a font needs a point size above zero, so
        // 1 is the floor; a size of 100 gives 12.
        font.setPointSize(qMax(1, prefs().tabletToolsSize / 8));
        setFont(font);
    }
}

void MediaQuickSel::mousePressEvent(QMouseEvent *event)
{
    // An open popup also receives presses outside its own area, so the position is kept in screen
    // coordinates, which the panel can map to its button. It is recorded first because the base
    // class may close the menu on this press.
    pressPosition = event->globalPos();
    QMenu::mousePressEvent(event);
}

void MediaQuickSel::slot_mediaListMenuChap()
{
    navigPanel->on_chapListBtn_clicked();
}

void MediaQuickSel::slot_mediaListMenuExc()
{
    navigPanel->on_excListBtn_clicked();
}

void MediaQuickSel::slot_mediaListMenuImage()
{
    navigPanel->on_imageListBtn_clicked();
}

void MediaQuickSel::slot_mediaListMenuVideo()
{
    navigPanel->on_videoListBtn_clicked();
}

void MediaQuickSel::slot_mediaListMenuCat2()
{
    // Outside tablet mode the panel keeps one window per category number, so this list and that of
    // category 1 can be open together.
    navigPanel->showCategoryList(2);
}

void MediaQuickSel::slot_mediaListMenuCat1()
{
    navigPanel->showCategoryList(1);
}

void MediaQuickSel::slot_mediaListMenuLink()
{
    // Outside tablet mode the link, audio, text, flash, image and video entries share one kept
    // list window; choosing another entry switches the type it shows.
    navigPanel->showMediaList(QStringLiteral("link"));
}

void MediaQuickSel::slot_mediaListMenuAudio()
{
    navigPanel->showMediaList(QStringLiteral("audio"));
}

void MediaQuickSel::slot_mediaListMenuText()
{
    navigPanel->showMediaList(QStringLiteral("text"));
}

void MediaQuickSel::slot_mediaListMenuFlash()
{
    navigPanel->showMediaList(QStringLiteral("flash"));
}

void MediaQuickSel::slot_mediaListMenuPhotoalbums()
{
    // Albums bypass the panel's lists and need the main window, so without a panel host the entry
    // does nothing.
    if (PanelHost *host = panelHost())
        PreviewDock::showAlbums(host->mainWindow());
}

} // namespace zt
