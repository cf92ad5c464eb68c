#include "scene/items/text/textitem.h"
#include "scene/items/itemmenu.h"

#include "common/webviews/pagesockets.h"
#include "scene/items/text/textpagepool.h"
#include "scene/items/text/textpictures.h"

#include "common/dialogs/messageboxwithcheckbox.h"
#include "common/dialogs/modaldialogs.h"
#include "common/parsing/richtextmarkup.h"
#include "common/parsing/texthelpers.h"
#include "common/parsing/xmldepth.h"
#include "common/webviews/fontaliases.h"
#include "common/webviews/nonetworkaccessmanager.h"
#include "config/prefs.h"
#include "document/scrivofile.h"
#include "scene/itemdialogs.h"
#include "scene/itemgeometry.h"
#include "scene/items/itemgroup.h"
#include "scene/items/rowcolumns.h"
#include "scene/scenehost.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMenu>
#include <QPalette>
#include <QUrl>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <cmath>

namespace zt {

namespace {

// Preference flag: splitting into words asks no more.
constexpr int textitemNoSplitQuestionFlag = 21;

bool textitemIsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

bool textitemIsClassChar(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '-';
}

// The class name of a selector that is nothing but ".name" with blanks; empty
// for every other selector.
QString textitemPlainClass(const QString &selector)
{
    int i = 0;
    while (i < selector.size() && textitemIsBlank(selector.at(i)))
        ++i;
    if (i >= selector.size() || selector.at(i) != QLatin1Char('.'))
        return QString();
    ++i;
    const int start = i;
    while (i < selector.size() && textitemIsClassChar(selector.at(i)))
        ++i;
    const QString name = selector.mid(start, i - start);
    if (name.isEmpty())
        return QString();
    for (; i < selector.size(); ++i) {
        const QChar c = selector.at(i);
        if (!textitemIsBlank(c) && !textitemIsClassChar(c))
            return QString();
    }
    return name;
}

// What a text the engine could not lay out in reasonable time (thousands of
// nested elements, or far too long) shows instead: the program's message and
// the text without its markup, at most 100,000 characters of it. The row keeps
// the text as it is.
QString textitemPlainFallback(const QString &markup)
{
    constexpr int kShown = 100000;
    // No "<" is left; entities stay and read as text.
    QString plain = textWithoutTags(markup);
    if (plain.size() > kShown) {
        plain.truncate(kShown);
        plain += QChar(0x2026);
    }
    return QStringLiteral("<html><head></head><body><p style=\"color:#a00000\">")
        + TextItem::refusedTextMessage().toHtmlEscaped()
        + QStringLiteral("</p><div style=\"white-space:pre-wrap\">") + plain + QStringLiteral("</div></body></html>");
}

int textitemRound(double v)
{
    return int(std::lround(v));
}

// Whether the HTML can hold an element the display fixes change: a MATH
// element, or a span inside a U element. The page runs no script, so its
// elements are those that the HTML's own tags make, and a search of the page
// for them (most texts have neither) is left out when no such tag is written.
bool textitemMayNeedDisplayFixes(const QString &html)
{
    return html.contains(QLatin1String("<math"), Qt::CaseInsensitive)
        || html.contains(QLatin1String("<u"), Qt::CaseInsensitive);
}

// Whether the HTML, put in place of the content of the root element of a
// document that a load of such HTML made, makes the document that a load of
// it makes. The HTML parser builds the same elements either way, except where
// the HTML names a document type (which sets the document's mode), gives its
// root tag attributes (they go only onto a root the parser makes), or holds a
// frameset. Anything that reads from outside (a source, a style sheet, a
// background, a frame, an object, a base, a refresh) or a form (which can
// navigate the frame) is left to a load as well: a load ends once it has
// come, content put in place would be drawn before.
bool textitemParsesInPlace(const QString &html)
{
    const QString lower = html.toLower();
    static const char *const outside[] = {"<!doctype", "<frame", "<iframe", "<object", "<embed", "<applet",
                                          "<link", "<base", "<form", "src", "url(", "@import", "refresh",
                                          "poster", "xlink:", "<image", "<use", "<feimage"};
    for (const char *word : outside) {
        if (lower.contains(QLatin1String(word)))
            return false;
    }
    for (int at = lower.indexOf(QLatin1String("background")); at >= 0;
         at = lower.indexOf(QLatin1String("background"), at)) {
        at += 10;
        while (at < lower.size() && lower.at(at).isSpace())
            ++at;
        if (at < lower.size() && lower.at(at) == QLatin1Char('='))
            return false;
    }
    for (int at = lower.indexOf(QLatin1String("<html")); at >= 0; at = lower.indexOf(QLatin1String("<html"), at)) {
        at += 5;
        if (at >= lower.size() || lower.at(at) != QLatin1Char('>'))
            return false;
    }
    return true;
}

// The page property that tells that a text item made the page's settings
// (they are the same for every text item).
const char textitemSettingsMadeProperty[] = "zt_textSettingsMade";
// The page property holding the style sheet URL a text item gave the page.
const char textitemStyleSheetProperty[] = "zt_textStyleSheet";

// The style sheet URL of a text of the document: its rules that the HTML can
// use, after the font alias rules. The texts of a page mostly keep the same
// rules, so the URL made last is kept.
QString textitemStyleSheetUrl(const QString &html)
{
    ScrivoFile *doc = currentDocument();
    const QString styles = doc ? doc->titleStyles() : QString();
    static QString lastCss;
    static QString lastUrl;
    const QString css = TextItem::filterStyleSheet(styles, html);
    if (lastUrl.isEmpty() || css != lastCss) {
        lastUrl = TextItem::styleSheetDataUrl(css);
        lastCss = css;
    }
    return lastUrl;
}

// Runs one of the item's own scripts on an off-screen page whose content was
// loaded with JavaScript off, so that the content's scripts never run.
QVariant textitemRunOwnScript(QWebPage *page, const QString &script)
{
    QWebSettings *settings = page->settings();
    settings->setAttribute(QWebSettings::JavascriptEnabled, true);
    const QVariant result = page->mainFrame()->evaluateJavaScript(script);
    settings->setAttribute(QWebSettings::JavascriptEnabled, false);
    return result;
}

// The first text node with non-blank content, or the first MATH element, in
// document order (a formula counts as one word and is not entered).
const char *const textitemFindWord =
    "function ztFindWord(n){for(var c=n.firstChild;c;c=c.nextSibling){"
    "if(c.nodeType==3){if(/\\S/.test(c.nodeValue))return c;}"
    "else if(c.nodeType==1){if(c.nodeName.toUpperCase()=='MATH')return c;var r=ztFindWord(c);if(r)return r;}}"
    "return null;}";

const char *const textitemFirstWordScript =
    "(function(){var b=document.body;if(!b)return false;var t=ztFindWord(b);if(!t)return false;"
    "for(var n=t;n&&n!=b;n=n.parentNode){while(n.nextSibling)n.parentNode.removeChild(n.nextSibling);}"
    "if(t.nodeType==3){var s=t.nodeValue.replace(/^\\s+/,'');var m=s.search(/\\s/);"
    "if(m>=0)s=s.substring(0,m);t.nodeValue=s;}return true;})()";

const char *const textitemDropWordScript =
    "(function(){var b=document.body;if(!b)return false;var t=ztFindWord(b);if(!t)return false;"
    "if(t.nodeType==1){t.parentNode.removeChild(t);return true;}"
    "t.nodeValue=t.nodeValue.replace(/^\\s*\\S+/,'');return true;})()";

// Removes, bottom-up, every blank text node and every element without children.
const char *const textitemCleanUpScript =
    "(function(){function cl(n){for(var c=n.firstChild;c;c=c.nextSibling)cl(c);"
    "var again=true;while(again){again=false;for(var c=n.lastChild;c;c=c.previousSibling){"
    "if((c.nodeType==3&&!/\\S/.test(c.nodeValue))||(c.nodeType==1&&!c.hasChildNodes())){"
    "n.removeChild(c);again=true;break;}}}}if(document.body)cl(document.body);return true;})()";

} // namespace

void applyTextDisplayFixes(QWebFrame *frame)
{
    if (!frame)
        return;
    const QWebElementCollection formulas = frame->findAllElements(QStringLiteral("math"));
    for (QWebElement math : formulas) {
        if (math.styleProperty(QStringLiteral("font-family"), QWebElement::InlineStyle).isEmpty())
            math.setStyleProperty(QStringLiteral("font-family"), QStringLiteral("inherit"));
    }
    const QWebElementCollection spans = frame->findAllElements(QStringLiteral("u span"));
    for (QWebElement span : spans) {
        const QString style =
            span.styleProperty(QStringLiteral("-webkit-text-decoration-style"), QWebElement::InlineStyle);
        if (style.toLower() != QLatin1String("wavy"))
            continue;
        if (span.styleProperty(QStringLiteral("text-decoration"), QWebElement::InlineStyle)
            != QLatin1String("underline"))
            span.setStyleProperty(QStringLiteral("text-decoration"), QStringLiteral("underline"));
    }
}

int wordFontSize(const QString &wordHtml)
{
    const QString mark = QStringLiteral("pt;");
    const int last = wordHtml.lastIndexOf(mark);
    if (last < 0)
        return 0;
    const int before = last > 0 ? wordHtml.lastIndexOf(mark, last - 1) : -1;
    const int start = before < 0 ? 0 : before + mark.size();
    QString piece = wordHtml.mid(start, last - start);
    int blank = -1;
    for (int i = piece.size() - 1; i >= 0; --i) {
        if (piece.at(i).isSpace()) {
            blank = i;
            break;
        }
    }
    if (blank >= 0)
        piece = piece.mid(blank + 1);
    bool ok = false;
    const int size = piece.toInt(&ok);
    return ok ? size : 0;
}

QString TextItem::filterStyleSheet(const QString &styles, const QString &html)
{
    QString out;
    int depth = 0;
    int ruleStart = 0;
    int selectorEnd = -1;
    for (int i = 0; i < styles.size(); ++i) {
        const QChar c = styles.at(i);
        if (c == QLatin1Char('{')) {
            if (depth == 0)
                selectorEnd = i;
            ++depth;
        } else if (c == QLatin1Char('}')) {
            if (depth == 0)
                return styles;
            --depth;
            if (depth == 0) {
                const QString rule = styles.mid(ruleStart, i + 1 - ruleStart);
                const QString name = textitemPlainClass(styles.mid(ruleStart, selectorEnd - ruleStart));
                if (name.isEmpty() || html.contains(name))
                    out += rule;
                ruleStart = i + 1;
            }
        }
    }
    out += styles.mid(ruleStart);
    return out;
}

QString TextItem::refusedTextMessage()
{
    return tr("Text je příliš hluboko vnořený nebo příliš dlouhý, proto je zobrazen bez formátování.");
}

QString TextItem::styleSheetDataUrl(const QString &css)
{
    const QString sheet = fontAliasRules() + css;
    return QStringLiteral("data:text/css;charset=utf-8;base64,") + QString::fromLatin1(sheet.toUtf8().toBase64());
}

// The web page is one that a text item gone left, when one is kept: every
// setting of the page below is made anew for this item.
TextItem::TextItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent)
    : GraphicsWebViewFileItem(view, row, true, parent, TextPagePool::take())
{
    FileItem::type = QStringLiteral("text");
    // A page a text item gave back has these settings already (each setting
    // made applies all of them to the engine again).
    if (!page()->property(textitemSettingsMadeProperty).toBool()) {
        QWebSettings *settings = page()->settings();
        settings->setAttribute(QWebSettings::JavascriptEnabled, false);
        settings->setAttribute(QWebSettings::PluginsEnabled, false);
        page()->setProperty(textitemSettingsMadeProperty, true);
    }
    page()->setPreferredContentsSize(QSize(width, 1));
    const QString html = htmlToShow();
    if (!showKeptPicture(html)) {
        setResizesToContents(true);
        setHtmlWithStyles(html);
    }
    page()->setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
    connect(page(), &QWebPage::linkClicked, this, &TextItem::slot_linkClicked);
    // The view's geometry goes with its position: a load that ends later (a
    // text with a picture) sizes the view from the corner of its geometry,
    // which a position set before the view sends geometry changes left at
    // the scene's origin, and the text moved there.
    setGeometry(QRectF(QPointF(left, top), size()));
    setZValue(layer);
    updateToolTip();
    setFlag(QGraphicsItem::ItemIsMovable, true);
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setFlag(QGraphicsItem::ItemIsFocusable, false);
    setAcceptHoverEvents(true);
    QPalette pal = palette();
    pal.setBrush(QPalette::Base, QColor(0, 0, 0, 0));
    setPalette(pal);
    page()->setPalette(pal);
}

TextItem::~TextItem()
{
    releaseItemMenu(m_menu);
    lockAction = unlockAction = ignoreMoveAction = nullptr;
    // The page serves a later text item (the pool stops and empties it).
    TextPagePool::give(releasePage());
}

QString TextItem::htmlToShow() const
{
    SceneHost *host = sceneHost();
    if (host && host->isAbsPosText() && !src2.isEmpty())
        return src2;
    return src;
}

void TextItem::setHtml(const QString &given)
{
    // Checked before the engine parses it: a text too deep or too long shows as
    // plain text with the program's message instead of freezing the window.
    const QString html = richTextWithinLimits(given) ? given : textitemPlainFallback(given);
    // Whatever was put off, this is the content now.
    m_waitingHtml = QString();
    if (!resizesToContents())
        setResizesToContents(true);
    m_shownHtml = html;
    const bool parsesInPlace = textitemParsesInPlace(html);
    if (!parsesInPlace || !replaceContentInPlace(html)) {
        QGraphicsWebView::setHtml(html, QUrl());
        TextPagePool::setReplaceableInPlace(page(), parsesInPlace);
    }
    if (textitemMayNeedDisplayFixes(html))
        applyTextDisplayFixes(page()->mainFrame());
    markContentChanged();
}

// A load makes a new document, with its view and loader, for every text: on a
// page of texts that took most of the time the page was built in. The HTML
// is parsed into the document the page shows instead, where that makes the
// same document (textitemParsesInPlace, which the caller asked), and laid
// out at once, as at the end of a load.
bool TextItem::replaceContentInPlace(const QString &html)
{
    QWebPage *shown = page();
    if (!TextPagePool::isReplaceableInPlace(shown) || isLoading())
        return false;
    QWebFrame *frame = shown->mainFrame();
    QWebElement root = frame->documentElement();
    if (root.isNull() || root.tagName().compare(QLatin1String("html"), Qt::CaseInsensitive) != 0
        || !root.attributeNames().isEmpty() || !frame->childFrames().isEmpty())
        return false;
    root.setInnerXml(html);
    frame->setScrollPosition(QPoint(0, 0));
    // Reading the text lays the document out (the item takes its height from
    // it now, as after a load).
    root.toPlainText();
    // The view takes the size of the text even when the document had that
    // size already (a new document starts from none, so a load always tells it).
    if (resizesToContents()) {
        const QSizeF contents(frame->contentsSize());
        if (geometry().size() != contents)
            setGeometry(QRectF(geometry().topLeft(), contents));
    }
    return true;
}

void TextItem::setHtmlWithStyles(const QString &html)
{
    // A page that has the URL already is not given it again (a URL set
    // applies every setting to the engine again).
    const QString url = textitemStyleSheetUrl(html);
    if (page()->property(textitemStyleSheetProperty).toString() != url) {
        page()->settings()->setUserStyleSheetUrl(QUrl(url));
        page()->setProperty(textitemStyleSheetProperty, url);
    }
    setHtml(html);
}

bool TextItem::showKeptPicture(const QString &html)
{
    if (!textitemParsesInPlace(html))
        return false;
    const TextPicture *kept = TextPictures::find(TextPictures::key(html, textitemStyleSheetUrl(html), width));
    if (!kept)
        return false;
    m_waitingHtml = html;
    resize(kept->contentsSize);
    adoptPicture(kept->picture, kept->scale, kept->hints);
    return true;
}

void TextItem::prepareContent()
{
    if (m_waitingHtml.isNull())
        return;
    const QString html = m_waitingHtml;
    const QSizeF shown = size();
    const bool picture = hasCachedImage();
    setHtmlWithStyles(html);
    // The page now draws what the picture shows (the same HTML, style sheet
    // and width): it stays the picture drawn from.
    if (picture && !isLoading() && size() == shown)
        keepPicture();
}

void TextItem::pictureMade(const QImage &picture, double scale, QPainter::RenderHints hints)
{
    if (!m_waitingHtml.isNull() || m_shownHtml.isNull() || isLoading() || !textitemParsesInPlace(m_shownHtml))
        return;
    const QSize contents = page()->mainFrame()->contentsSize();
    if (QSizeF(contents) != size())
        return;
    TextPictures::keep(TextPictures::key(m_shownHtml, page()->property(textitemStyleSheetProperty).toString(),
                                         page()->preferredContentsSize().width()),
                       TextPicture{contents, picture, scale, hints});
}

bool TextItem::sceneEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::GraphicsSceneMousePress:
    case QEvent::GraphicsSceneMouseRelease:
    case QEvent::GraphicsSceneMouseMove:
    case QEvent::GraphicsSceneMouseDoubleClick:
    case QEvent::GraphicsSceneHoverEnter:
    case QEvent::GraphicsSceneHoverMove:
    case QEvent::GraphicsSceneContextMenu:
    case QEvent::GraphicsSceneWheel:
    case QEvent::GraphicsSceneDragEnter:
    case QEvent::GraphicsSceneDragMove:
    case QEvent::GraphicsSceneDrop:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::FocusIn:
    case QEvent::InputMethod:
        prepareContent();
        break;
    default:
        break;
    }
    return GraphicsWebViewFileItem::sceneEvent(event);
}

QMenu *TextItem::contextMenu()
{
    if (!m_menu)
        buildContextMenu();
    return m_menu;
}

QAction *TextItem::deactivateAction()
{
    contextMenu();
    return m_deactivateAction;
}

void TextItem::buildContextMenu()
{
    ItemMenuParts parts = itemMenuParts();
    parts.deactivate = &m_deactivateAction;
    m_menu = buildItemMenu(this, parts);
    m_menu->addSeparator();
    m_menu->addAction(tr("Kopírovat text"), this, SLOT(copyPlainText()));
    SceneHost *host = sceneHost();
    QAction *edit = m_menu->addAction(tr("Upravit text..."), this, SLOT(editHtml()));
    edit->setEnabled(host && host->hasRichTextEditor());
    m_menu->addAction(tr("Rozdělit na slova"), this, SLOT(splitWords()));
    QAction *script = m_menu->addAction(tr("JavaScript..."), this, SLOT(editScript()));
    script->setEnabled(isCreatedByCurrentUser() && host && host->hasScriptEditor());
    addItemPropertiesEntry(m_menu, this, hasItemDialogs());
}

void TextItem::showContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    selectForItemMenu(this);
    QMenu *menu = contextMenu();
    m_deactivateAction->setChecked(deactivated);
    menu->exec(event->screenPos());
    event->accept();
}

void TextItem::updateToolTip()
{
    setToolTip(name);
}

void TextItem::doAction(bool force)
{
    if (deactivated && !force)
        return;
    SceneHost *host = sceneHost();
    if (host && !host->itemActionsSuppressed())
        host->showItemDetail(id);
}

bool TextItem::handScrolling() const
{
    return m_view && m_view->dragMode() == QGraphicsView::ScrollHandDrag;
}

void TextItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (handScrolling()) {
        event->ignore();
        return;
    }
    rememberSelection();
    GraphicsWebViewOpt::mousePressEvent(event);
    event->accept();
    if (pressSelect(event)) {
        if (!script.isEmpty())
            runScript(script);
        else
            pendingClick = 1;
    }
}

void TextItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (handScrolling()) {
        event->ignore();
        return;
    }
    if (passDragThreshold(event))
        moveByMouse(event);
}

void TextItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (handScrolling()) {
        event->ignore();
        return;
    }
    GraphicsWebViewOpt::mouseReleaseEvent(event);
    handleMouseRelease(event);
}

void TextItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
}

void TextItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsItem::hoverEnterEvent(event);
    hoverMove(event->pos());
}

void TextItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    GraphicsWebViewOpt::hoverLeaveEvent(event);
    hoverLeave();
}

QVariant TextItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // A text selected may be resized or aligned through its page.
    if (change == ItemSelectedHasChanged && value.toBool())
        prepareContent();
    handleItemChange(change, value);
    return GraphicsWebViewOpt::itemChange(change, value);
}

void TextItem::slot_linkClicked(const QUrl &url)
{
    if (SceneHost *host = sceneHost())
        host->openLink(url);
}

bool TextItem::rewrapWordPositions(int newWidth)
{
    ScrivoFile *doc = currentDocument();
    if (!doc || src2.isEmpty())
        return false;
    const QString positioned = doc->htmlWithWordPositions(newWidth, src);
    if (positioned == src2)
        return false;
    src2 = positioned;
    SceneHost *host = sceneHost();
    if (host && host->isAbsPosText()) {
        setHtml(htmlToShow());
        QMetaObject::invokeMethod(this, "slot_update", Qt::QueuedConnection);
    }
    return true;
}

void TextItem::applyRow(const FileItem &row, bool write)
{
    applyRowTo(row, this, write);
}

void TextItem::applyRowTo(const FileItem &edited, TextItem *item, bool write)
{
    const FileItem row = write ? storedRowAsShown(edited) : edited;
    if (item)
        item->prepareContent();
    ScrivoFile *doc = currentDocument();
    const FileItem old = doc ? ScrivoFile::selectItemsById(row.id) : row;
    QGraphicsItemGroup *group = nullptr;
    bool sourcesChanged = false;
    QString newSrc2 = old.src2;
    int height = row.height;
    if (item) {
        group = item->group();
        if (group) {
            group->removeFromGroup(item);
            setTransformOriginKeepingPos(item, item->boundingRect().center());
        }
        item->prepareGeometryChange();
        item->page()->setPreferredContentsSize(QSize(row.width, 1));
        if (row.width != old.width && !old.src2.isEmpty() && doc) {
            item->src2 = old.src2;
            if (item->rewrapWordPositions(row.width)) {
                newSrc2 = item->src2;
                sourcesChanged = true;
            }
        }
        if (!item->ignoreMove)
            item->setPos(row.left, row.top);
        height = textitemRound(item->boundingRect().height());
    } else if (!write) {
        return;
    }
    if ((!item || write) && doc && old.id == row.id) {
        if (!old.ignoreMove && (row.left != old.left || row.top != old.top))
            doc->setItemPos(row.id, row.left, row.top);
        if (row.width != old.width || height != old.height) {
            if (sourcesChanged) {
                QString source = old.src;
                doc->setItemSourceAndSize(row.id, old.home, source, newSrc2, row.width, height);
            } else {
                doc->setItemSize(row.id, row.width, height);
            }
        }
        if (row.angle != old.angle)
            doc->setItemAngle(row.id, row.angle);
        if (row.layer != old.layer)
            doc->setItemLayer(row.id, row.layer);
    }
    if (!item)
        return;
    // Each write passes the owner rule on its own; the item takes the new
    // values whatever the writes report.
    const FileItem &shown = row;
    if (!item->ignoreMove) {
        item->left = shown.left;
        item->top = shown.top;
        item->setPos(shown.left, shown.top);
    }
    item->width = shown.width;
    item->height = height;
    item->angle = shown.angle;
    item->refPoint = shown.refPoint;
    rotateItemAround(item, item, -shown.angle, shown.refPoint);
    item->layer = shown.layer;
    item->setZValue(shown.layer);
    item->updateToolTip();
    if (group) {
        setTransformOriginKeepingPos(item, QPointF(0, 0));
        group->addToGroup(item);
        if (auto *itemGroup = dynamic_cast<ItemGroup *>(group))
            itemGroup->updateTransformFrame();
    } else {
        item->updateTransformFrame();
    }
}

void TextItem::editProperties(const FileItem &row, TextItem *item)
{
    if (ItemDialogs *dialogs = itemDialogs())
        dialogs->editTextProperties(row, item);
}

void TextItem::editHtml()
{
    SceneHost *host = sceneHost();
    ScrivoFile *doc = currentDocument();
    if (!host || !doc || !host->hasRichTextEditor())
        return;
    // The editor parses the text as the page does: not one too deep or too long.
    if (!richTextWithinLimits(src)) {
        modalWarning(dialogParentWindow(), tr("Upravit text"),
                     tr("Text je příliš hluboko vnořený nebo příliš dlouhý, nelze ho upravit."));
        return;
    }
    QString html = src;
    if (!host->editRichText(html, isPlainText(src)))
        return;
    const int newWidth = page()->preferredContentsSize().width();
    const QString positioned = doc->htmlWithWordPositions(newWidth, html);
    const QPointF keep = pos();
    prepareGeometryChange();
    setHtmlWithStyles(positioned.isEmpty() || !host->isAbsPosText() ? html : positioned);
    setPos(keep);
    const int newHeight = textitemRound(boundingRect().height());
    QString stored = html;
    doc->setItemSourceAndSize(id, home, stored, positioned, newWidth, newHeight);
    // The item shows what its row keeps: a refused write (another user's
    // text) leaves the old text on the page.
    const FileItem row = ScrivoFile::selectItemsById(id);
    if (row.id != id || row.src != stored) {
        setHtmlWithStyles(htmlToShow());
        setPos(keep);
    } else {
        src = row.src;
        src2 = row.src2;
        width = newWidth;
        height = newHeight;
    }
    updateTransformFrame();
    QMetaObject::invokeMethod(this, "slot_update", Qt::QueuedConnection);
}

void TextItem::editScript()
{
    openScriptEditor();
}

void TextItem::editProp()
{
    editProperties(ScrivoFile::selectItemsById(id), this);
}

void TextItem::setIsDeact()
{
    writeDeactivated(m_deactivateAction && m_deactivateAction->isChecked());
}

void TextItem::setIgnoreMoveSlot()
{
    doSetIgnoreMove();
}

void TextItem::hideSlot()
{
    setItemVisible(false);
}

void TextItem::unhideSlot()
{
    setItemVisible(true);
}

void TextItem::copyPlainText()
{
    prepareContent();
    QApplication::clipboard()->setText(page()->mainFrame()->toPlainText());
}

void TextItem::clearSrc2()
{
    if (src2.isEmpty())
        return;
    ScrivoFile *doc = currentDocument();
    if (doc) {
        doc->clearItemSrc2(id);
        // A refused write leaves the row's src2, and so the item's.
        const FileItem stored = ScrivoFile::selectItemsById(id);
        if (stored.id == id && !stored.src2.isEmpty())
            return;
    }
    src2.clear();
    SceneHost *host = sceneHost();
    if (host && host->isAbsPosText()) {
        const QPointF keep = pos();
        setHtml(src);
        setPos(keep);
        updateTransformFrame();
        QMetaObject::invokeMethod(this, "slot_update", Qt::QueuedConnection);
    }
}

void TextItem::slot_update()
{
    update();
}

void TextItem::splitWords()
{
    // Splitting parses the text again for every word: not for a text too deep
    // or too long to be parsed at all.
    if (!richTextWithinLimits(src)) {
        modalWarning(dialogParentWindow(), tr("Rozdělit na slova"),
                     tr("Text je příliš hluboko vnořený nebo příliš dlouhý, nelze ho rozdělit na slova."));
        return;
    }
    if (!prefs().flag(textitemNoSplitQuestionFlag)) {
        bool checked = false;
        const int answer = MessageBoxWithCheckBox::warning(
            &checked, tr("Toto potvrzení\u00AD už příště nezobrazovat"), dialogParentWindow(), tr("Potvrzení"),
            tr("Opravdu rozdělit na slova?"), QMessageBox::Yes | QMessageBox::No);
        if (checked)
            prefs().setFlag(textitemNoSplitQuestionFlag, true);
        if (answer != QMessageBox::Yes)
            return;
    }
    ScrivoFile *doc = currentDocument();
    QGraphicsScene *pageScene = scene();
    if (!doc || !pageScene)
        return;
    pageScene->clearSelection();
    SceneHost *host = sceneHost();
    FileItem tmpl = *static_cast<const FileItem *>(this);
    tmpl.src2.clear();
    tmpl.createdBy = host ? host->userLogin() : QString();
    const int middle = doc->actPageWidth() >> 1;
    tmpl.left = middle;
    tmpl.top = 0;

    QWebPage work;
    closePageSockets(&work);
    work.setNetworkAccessManager(new NoNetworkAccessManager(&work));
    work.settings()->setAttribute(QWebSettings::JavascriptEnabled, false);
    work.settings()->setAttribute(QWebSettings::PluginsEnabled, false);
    const QString finder = QLatin1String(textitemFindWord);
    QString rest = src;
    rest.replace(QLatin1String("<br>"), QLatin1String("%placeholder%"));
    const QString divMark = QStringLiteral("<div>");
    int paragraphs = rest.count(divMark);
    for (;;) {
        work.mainFrame()->setHtml(rest, QUrl());
        const int divs = rest.count(divMark);
        if (!textitemRunOwnScript(&work, finder + QLatin1String(textitemFirstWordScript)).toBool())
            break;
        textitemRunOwnScript(&work, QLatin1String(textitemCleanUpScript));
        const QString word = work.mainFrame()->toHtml();
        if (!word.contains(QLatin1String("%placeholder%"))) {
            const int fontSize = wordFontSize(word);
            tmpl.width = 1;
            if (paragraphs - divs > 0) {
                tmpl.top = int(tmpl.top + (paragraphs - divs) * 1.65 * fontSize);
                tmpl.left = middle;
                paragraphs = divs;
            }
            tmpl.src = word;
            {
                TextItem measure(m_view, tmpl);
                const QRectF r = measure.boundingRect();
                tmpl.width = textitemRound(r.width());
                tmpl.height = textitemRound(r.height());
            }
            const int newId = doc->insertItem(tmpl, tmpl.pgId > 0 ? tmpl.pgId : doc->actPageId());
            if (newId > 0) {
                tmpl.id = newId;
                auto *piece = new TextItem(m_view, tmpl);
                pageScene->addItem(piece);
                piece->setSelected(true);
            }
            tmpl.left = tmpl.left + tmpl.width - fontSize / 2;
        }
        work.mainFrame()->setHtml(rest, QUrl());
        textitemRunOwnScript(&work, finder + QLatin1String(textitemDropWordScript));
        textitemRunOwnScript(&work, QLatin1String(textitemCleanUpScript));
        const QString next = work.mainFrame()->toHtml();
        // A word that could not be taken away would be found again and again.
        if (next == rest)
            break;
        rest = next;
    }
}

} // namespace zt
