/*
 * Draws one picture with its caption and keeps the two together while the layout or the user moves
 * and resizes them. Changes arrive in two ways: the geometry and caption fields are set and
 * refresh() applies what differs from the m_last values, or a drag reaches itemChange(), which
 * writes the geometry back into the fields and tells the dialog. m_changeGuard keeps the first way
 * from setting off the second. load() must succeed before refresh() runs on a placed picture,
 * since that reads m_preview.
 */
#include "mainwindow/insert/insimgsetpic.h"

#include "common/parsing/scriptstrings.h"
#include "common/pictures/imagehelpers.h"
#include "common/pictures/importimage.h"
#include "common/webviews/fontaliases.h"
#include "common/webviews/nonetworkaccessmanager.h"
#include "common/webviews/pagesockets.h"
#include "common/webviews/webselectionstyle.h"
#include "mainwindow/insert/insimgset.h"

#include <QAction>
#include <QGraphicsScene>
#include <QGraphicsWebView>
#include <QPainter>
#include <QPixmap>
#include <QUrl>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <cmath>

namespace zt {

namespace {

// The empty div is the slot renderCaption() looks up and fills with the caption text.
const char *const insimgsetpicTemplate =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"></head>"
    "<body><div></div></body></html>";

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int insimgsetpicRound(double value)
{
    return int(std::round(value));
}

} // namespace

InsImgSetPic::InsImgSetPic(InsImgSet *dialog, const OpenedUserFile &file) : m_dialog(dialog), m_file(file)
{
    m_captionView = new QGraphicsWebView;
    // The view grows with its page, so the caption's height follows from its text at the width set
    // by setPreferredContentsSize().
    m_captionView->setResizesToContents(true);
    m_captionPage = m_captionView->page();
    closePageSockets(m_captionPage);
    // The caption loads nothing: every request is refused.
    m_captionPage->setNetworkAccessManager(new NoNetworkAccessManager(m_captionPage));
    QWebSettings *settings = m_captionPage->settings();
    // Script stays on because renderCaption() formats the text through evaluateJavaScript().
    settings->setAttribute(QWebSettings::JavascriptEnabled, true);
    settings->setAttribute(QWebSettings::PluginsEnabled, false);
    settings->setAttribute(QWebSettings::JavaEnabled, false);
    settings->setAttribute(QWebSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebSettings::LocalContentCanAccessFileUrls, false);
    // "Arial" drawn with the face the system's fonts give the name, as on the page.
    const QString aliases = fontAliasRules();
    // Base64 keeps characters such as # or % in the rules from being read as URL syntax.
    if (!aliases.isEmpty())
        settings->setUserStyleSheetUrl(QUrl(QStringLiteral("data:text/css;charset=utf-8;base64,")
                                            + QString::fromLatin1(aliases.toUtf8().toBase64())));
    m_captionFrame = m_captionPage->mainFrame();
    m_captionFrame->setScrollBarPolicy(Qt::Horizontal, Qt::ScrollBarAlwaysOff);
    m_captionFrame->setScrollBarPolicy(Qt::Vertical, Qt::ScrollBarAlwaysOff);
    m_selectAll = m_captionPage->action(QWebPage::SelectAll);
    m_captionView->hide();
}

InsImgSetPic::~InsImgSetPic()
{
    // The caption view is a separate item, not a child of the picture, so it is deleted here; its
    // page goes with it.
    delete m_captionView;
    delete m_preview;
}

bool InsImgSetPic::load()
{
    QPixmap source = QPixmap::fromImage(readUserImage(m_file));
    if (source.isNull())
        return false;
    // The natural size is taken before scaling: a 1200 x 600 file keeps those numbers while its
    // preview becomes 300 x 150. Smaller pictures are not enlarged.
    naturalWidth = source.width();
    naturalHeight = source.height();
    if (source.width() > 300 || source.height() > 300)
        source = source.scaled(300, 300, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_preview = new QPixmap(source.size());
    // Transparent parts of the picture show white.
    m_preview->fill(Qt::white);
    QPainter painter(m_preview);
    painter.drawPixmap(0, 0, source);
    return true;
}

QString InsImgSetPic::captionHtml() const
{
    return m_captionFrame->toHtml();
}

// Parses the frame's own HTML anew, which drops the selection; everything is selected again so
// that the next editing command has text to work on.
void InsImgSetPic::reloadCaption()
{
    m_captionFrame->setHtml(m_captionFrame->toHtml(), QUrl());
    m_selectAll->trigger();
}

// Builds the caption from scratch: plain text into the template, then one editing command after
// another on the selected text. The page is editable just for that time, as execCommand works on
// editable content.
void InsImgSetPic::renderCaption()
{
    m_captionView->show();
    m_captionPage->setContentEditable(true);
    m_captionFrame->setHtml(QString::fromLatin1(insimgsetpicTemplate), QUrl());
    QWebElement div = m_captionFrame->findFirstElement(QStringLiteral("div"));
    // Set as plain text, so a caption like "<b>" shows those characters instead of becoming
    // markup.
    div.setPlainText(caption);
    m_selectAll->trigger();
    const QFont font = m_dialog->captionFont();
    // The family goes in as a string literal: a quote in it stays text.
    m_captionFrame->evaluateJavaScript(
        QStringLiteral("document.execCommand('justifyCenter',false,null);document.execCommand('fontName',false,")
        + quoteJsString(font.family()) + QStringLiteral(");"));
    reloadCaption();
    auto command = [this](const char *name) {
        m_captionFrame->evaluateJavaScript(QStringLiteral("document.execCommand('%1',false,null);")
                                               .arg(QLatin1String(name)));
        reloadCaption();
    };
    if (font.strikeOut())
        command("strikeThrough");
    // On Qt's 0 to 99 weight scale Medium (57) stays regular and DemiBold (63) becomes bold.
    if (font.weight() > 57)
        command("bold");
    if (font.style() != QFont::StyleNormal)
        command("italic");
    if (font.underline())
        command("underline");
    setSelectionFontSize(m_captionFrame, font.pointSize());
    // A last reload without selecting again, so the caption is not left highlighted.
    m_captionFrame->setHtml(m_captionFrame->toHtml(), QUrl());
    m_captionPage->setContentEditable(false);
}

void InsImgSetPic::refresh()
{
    if (!isPlaced()) {
        hide();
        m_captionView->hide();
        // Remembering the unplaced left value makes a later placement with another left take the
        // move branch below, where show() is called.
        if (left != m_lastX) {
            m_lastX = left;
            // Placed again, the caption is rendered again.
            m_captionShown = false;
        }
        return;
    }
    if (left != m_lastX || top != m_lastY) {
        m_lastX = left;
        m_lastY = top;
        // setPos() reports a position change to itemChange(); unguarded, it would be passed to the
        // dialog as a drag by the user.
        m_changeGuard = true;
        setPos(left, top);
        show();
        m_changeGuard = false;
        m_captionView->setPos(left, top + height);
    }
    if (width != m_lastWidth || height != m_lastHeight) {
        m_lastWidth = width;
        m_lastHeight = height;
        m_changeGuard = true;
        // Scaled from the preview each time, not from the pixmap on show, so repeated resizing
        // does not add up losses.
        setPixmap(scaledPixmap(*m_preview, width, height, Qt::IgnoreAspectRatio,
                               m_dialog->isFastRedraw() ? Qt::FastTransformation : Qt::SmoothTransformation));
        m_changeGuard = false;
        // The width fixes where the caption wraps; the height of 1 is a minimum that the text then
        // exceeds.
        m_captionPage->setPreferredContentsSize(QSize(width, 1));
        m_captionView->setPos(left, top + height);
    }
    const QFont font = m_dialog->captionFont();
    if (!m_captionShown || caption != m_lastCaption || font != m_lastFont) {
        m_captionShown = true;
        m_lastCaption = caption;
        m_lastFont = font;
        if (caption.isEmpty())
            m_captionView->hide();
        else
            renderCaption();
    }
}

// During the drag the size exists as a scale on the old pixmap. The scale is dropped and refresh()
// makes a pixmap of the final size: 200 wide at 1.5 became width 300, which differs from
// m_lastWidth 200, so it is redrawn at 300.
void InsImgSetPic::resizeFinished()
{
    m_changeGuard = true;
    setTransform(QTransform());
    m_changeGuard = false;
    refresh();
    m_dialog->positionSelectionFrame();
}

QVariant InsImgSetPic::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemSelectedHasChanged) {
        m_dialog->pictureSelectionChanged(this, value.toBool());
    } else if ((change == ItemPositionHasChanged || change == ItemTransformHasChanged) && !m_changeGuard
               && isVisible()) {
        m_dialog->positionSelectionFrame();
        left = insimgsetpicRound(pos().x());
        top = insimgsetpicRound(pos().y());
        const QTransform t = transform();
        // The size on show is the pixmap's size times the scale: 200 x 100 at 1.5 both ways gives
        // 300 x 150.
        width = insimgsetpicRound(pixmap().width() * t.m11());
        height = insimgsetpicRound(pixmap().height() * t.m22());
        // Just the position is marked as applied. m_lastWidth and m_lastHeight keep the old
        // pixmap's size, so that refresh() still sees the resize and redraws.
        m_lastX = left;
        m_lastY = top;
        m_dialog->pictureChangedByUser(this);
        m_captionPage->setPreferredContentsSize(QSize(width, 1));
        m_captionView->setPos(left, top + height);
    }
    return QGraphicsPixmapItem::itemChange(change, value);
}

} // namespace zt
