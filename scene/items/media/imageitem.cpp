#include "scene/items/media/imageitem.h"

#include "common/imagehelpers.h"
#include "scene/items/itemimages.h"
#include "scene/items/itempostprocessing.h"
#include "scene/scenehost.h"

#include <QAction>
#include <QMenu>

namespace zt {

namespace {

QImage imageitemRed;
QImage imageitemGreen;
QImage imageitemBlue;
bool imageitemSymbolsMade = false;

} // namespace

void ImageItem::initSymbolImages()
{
    if (imageitemSymbolsMade)
        return;
    imageitemSymbolsMade = true;
    loadImageWithTints(QStringLiteral(":/general/resources/images/image.png"), &imageitemRed, &imageitemGreen,
                       &imageitemBlue);
}

ImageItem::ImageItem(QGraphicsView *view, const FileItem &row) : GraphicsFileProxyImageItem(view, row, false)
{
    if (prevImg == QLatin1String("Y")) {
        adaptToZoom();
        return;
    }
    SceneHost *host = sceneHost();
    if (!highresImg.isEmpty()) {
        QSize natural(-1, -1);
        const QImage filled = host ? host->filledImage(id, home, highresImg, &natural) : QImage();
        if (!filled.isNull()) {
            m_picture = filled;
            m_level = 1;
            m_naturalWidth = natural.width();
            m_naturalHeight = natural.height();
            adaptToZoom();
            return;
        }
    } else {
        const QImage filled = host ? host->filledImage(id, home, src, nullptr) : QImage();
        if (!filled.isNull()) {
            m_picture = filled;
            m_level = 0;
            m_naturalWidth = filled.width();
            m_naturalHeight = filled.height();
            adaptToZoom();
            return;
        }
    }
    // The file is read later, at the size the view needs.
    queuePostprocessing(this);
}

ImageItem::ImageItem(QGraphicsView *view, const FileItem &row, const QImage &image, signed char level)
    : GraphicsFileProxyImageItem(view, row, false)
{
    m_picture = image;
    m_level = level;
    if (level == 0) {
        m_naturalWidth = image.width();
        m_naturalHeight = image.height();
    }
    adaptToZoom();
}

QString ImageItem::pictureSource() const
{
    if (FileItem::type == QLatin1String("image")) {
        if (prevImg == QLatin1String("Y"))
            return QString();
        return highresImg.isEmpty() ? src : highresImg;
    }
    return prevImg.isEmpty() ? QString() : prevImg;
}

QImage ImageItem::defaultImage() const
{
    initSymbolImages();
    switch (ownerTint(createdBy)) {
    case OwnerTint::Blue:
        return imageitemBlue;
    case OwnerTint::None:
        return imageIconPixmap()->toImage();
    case OwnerTint::Green:
        return imageitemGreen;
    case OwnerTint::Red:
        break;
    }
    return imageitemRed;
}

void ImageItem::updateTypeMenuEntries()
{
    if (m_typeEntriesAppended || !m_menu)
        return;
    m_typeEntriesAppended = true;
    SceneHost *host = sceneHost();
    const bool isImage = FileItem::type == QLatin1String("image");
    const bool symbol = prevImg == QLatin1String("Y");
    // Entries whose commands are not part of the program yet are shown
    // disabled and connected to nothing.
    auto later = [this](const QString &text) {
        QAction *a = m_menu->addAction(text);
        a->setEnabled(false);
        return a;
    };
    if (FileItem::type == QLatin1String("text"))
        later(tr("Upravit text..."));
    later(tr("Upravit obrázek..."));
    QAction *maps = m_menu->addAction(tr("Obrázková mapa..."), this, SLOT(editImageMaps()));
    maps->setEnabled(host && host->hasImageMapEditor());
    QAction *js = m_menu->addAction(tr("JavaScript..."), this, SLOT(editScript()));
    js->setEnabled(isCreatedByCurrentUser() && host && host->hasScriptEditor());
    m_menu->addAction(tr("WWW odkaz..."), this, SLOT(editHref()));
    if (isImage) {
        later(tr("Převést na text s náhledem"));
        later(tr("Převést na posuvný obrázek"));
        later(tr("Převést na skript s náhledem"));
        if (id > 0)
            later(tr("Vytvořit fotoalbum..."));
        m_switchSymbolAction = later(symbol ? tr("Změnit na obrázek") : tr("Změnit na symbol"));
        if (!symbol)
            later(tr("Nastavit průhlednost..."));
    }
    m_menu->addSeparator();
    later(tr("Vlastnosti..."));
}

} // namespace zt
