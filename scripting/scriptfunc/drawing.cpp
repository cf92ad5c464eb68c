// What page scripts put on the page besides document items: lines,
// rectangles and ellipses, printed texts, the answers of the page's image
// maps, the sliding shield and picture buttons. Nothing here is written.

#include "scripting/scriptfunc.h"

#include "common/parsing/texthelpers.h"
#include "common/webviews/fontaliases.h"
#include "common/widgets/custombutton.h"
#include "common/widgets/shield.h"
#include "document/scrivofile.h"
#include "scene/freehand/answeroverlay.h"
#include "scene/freehand/freehandscene.h"
#include "scene/items/graphicswebviewopt.h"
#include "scripting/scriptfunc/lookup.h"
#include "scripting/scripthost.h"

#include <QGraphicsView>
#include <QLocale>
#include <QPalette>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

namespace zt {

using namespace scriptfunc;

namespace {

// The page scene, or the scene of the detail window opened last (null when
// none is open).
FreeHandScene *drawingTargetScene(bool detWin)
{
    ScriptHost *host = scriptHost();
    if (!host)
        return nullptr;
    return detWin ? host->detailScene() : host->pageScene();
}

// The alpha as a fraction of 1 in its shortest decimal form.
QString drawingAlphaText(int alpha)
{
    // QString::number ignores the user's locale, so the decimal mark is a point, as CSS needs. An
    // alpha of 255 gives "1", 0 gives "0" and 51 gives "0.2".
    return QString::number(alpha / 255.0, 'g', QLocale::FloatingPointShortest);
}

} // namespace

QGraphicsLineItem *ScriptFunc::drawLine(int left, int top, int width, int height, QString color, int penWidth,
                                        bool detWin)
{
    FreeHandScene *scene = drawingTargetScene(detWin);
    // The scene takes two end points, not a size: left 10 with width 100 ends at x 110. The
    // rectangle and the ellipse end one unit earlier.
    return scene ? scene->drawLine(left, top, left + width, top + height, color, penWidth) : nullptr;
}

QGraphicsPixmapItem *ScriptFunc::drawRect(int left, int top, int width, int height, QString penColor,
                                          QString fillColor, int cornerRadius, int penWidth, bool detWin)
{
    FreeHandScene *scene = drawingTargetScene(detWin);
    // The right and bottom edges passed on are the last units covered, hence the minus 1: left 10
    // with width 100 runs from 10 to 109.
    return scene ? scene->drawRect(left, top, left + width - 1, top + height - 1, penColor, penWidth, fillColor,
                                   cornerRadius)
                 : nullptr;
}

QGraphicsEllipseItem *ScriptFunc::drawEllipse(int left, int top, int width, int height, QString penColor,
                                              QString fillColor, int penWidth, bool detWin)
{
    FreeHandScene *scene = drawingTargetScene(detWin);
    return scene ? scene->drawEllipse(left, top, left + width - 1, top + height - 1, penColor, penWidth, fillColor)
                 : nullptr;
}

GraphicsWebViewOpt *ScriptFunc::printText(int left, int top, int width, QString plainText, QString color,
                                          int fontSize, QString fontFamily, bool detWin, bool alignToCenter)
{
    FreeHandScene *scene = drawingTargetScene(detWin);
    // The web view is built with the scene's view as an argument, so exactly one view has to be
    // showing the scene; with none or several, nothing is printed and the caller gets null.
    if (!scene || scene->views().size() != 1)
        return nullptr;
    auto *view = new GraphicsWebViewOpt(scene->views().first(), false);
    // The width is fixed and the height starts at 1. With resizing to contents switched on, the
    // text wraps at the given width and the item grows downwards as far as the text needs.
    view->page()->setPreferredContentsSize(QSize(width, 1));
    view->setResizesToContents(true);
    // The program's font rules first, so that a family the page names ("Arial",
    // "Sans Serif") is drawn in the face it stands for, as in text items.
    const QString styles =
        fontAliasRules() + (currentDocument() ? currentDocument()->titleStyles() : QString());
    // The style sheet travels inside the URL itself. Base64 keeps characters such as # and % in
    // the rules from being read as parts of the URL.
    view->settings()->setUserStyleSheetUrl(QUrl(QStringLiteral("data:text/css;charset=utf-8;base64,")
                                                + QString::fromLatin1(styles.toUtf8().toBase64())));
    const QColor c = textToColor(color);
    QString html = QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                                  "charset=UTF-8\"></head><body><div");
    if (alignToCenter)
        html += QStringLiteral(" style=\"text-align:center\"");
    // The style attribute stands in double quotes, so a quote left in the family name would end it
    // early. The arg() calls bind to the colour literal alone, before the text is joined on, so a
    // "%1" in the printed text stays as it is. The text is escaped, so "<b>" appears as typed
    // instead of turning bold.
    html += QStringLiteral("><span style=\"font-family:") + fontFamily.remove(QLatin1Char('"'))
            + QStringLiteral("; font-size:") + QString::number(fontSize)
            + QStringLiteral("pt; color:rgba(%1,%2,%3,%4);")
                  .arg(c.red())
                  .arg(c.green())
                  .arg(c.blue())
                  .arg(drawingAlphaText(c.alpha()))
            + QStringLiteral(";\">") + plainText.toHtmlEscaped() + QStringLiteral("</span></div></body></html>");
    view->setHtml(html, QUrl());
    view->setPos(left - 4, top - 1);
    view->setZValue(907);
    view->setFlag(QGraphicsItem::ItemIsMovable, false);
    view->setFlag(QGraphicsItem::ItemIsFocusable, false);
    view->setFlag(QGraphicsItem::ItemSendsGeometryChanges, false);
    view->setAcceptHoverEvents(false);
    QPalette palette = view->palette();
    // With a transparent base brush the page shows through behind the letters instead of a filled
    // box.
    palette.setBrush(QPalette::Base, Qt::transparent);
    view->setPalette(palette);
    scene->addItem(view);
    // Texts of the page and of the detail window go into the same list, so one call of
    // hidePrintedText() reaches both.
    state().printedTexts.append(view);
    return view;
}

void ScriptFunc::hidePrintedText()
{
    // The entries are guarded pointers that turn null when a view is destroyed. The texts are
    // hidden, not deleted, and once the list is cleared a later call deals only with texts printed
    // since.
    QList<QPointer<GraphicsWebViewOpt>> &texts = state().printedTexts;
    for (int i = texts.size() - 1; i >= 0; --i) {
        // A closed detail window took its texts with it.
        if (texts.at(i))
            texts.at(i)->hide();
    }
    texts.clear();
}

void ScriptFunc::showAnswers(QString color, int fontPixelSize, QString fontFamily)
{
    FreeHandScene *scene = pageScene();
    if (!scene)
        return;
    QColor colour;
    colour.setNamedColor(color);
    // The size here is in pixels, whereas printText() takes points. The colour is parsed by Qt's
    // own names and # forms; a name Qt doesn't know leaves it invalid.
    scene->setAnswerOverlay(new AnswerOverlay(colour, fontPixelSize, fontFamily));
    scene->update();
}

void ScriptFunc::hideAnswers()
{
    if (FreeHandScene *scene = pageScene()) {
        scene->setAnswerOverlay(nullptr);
        scene->update();
    }
}

void ScriptFunc::showShield(int left, int top, int width, int height, QString color)
{
    if (Shield *shield = Shield::instance())
        shield->showShield(left, top, width, height, color);
}

bool ScriptFunc::moveShield(int dx, int dy, int type, int duration, int disappearType, int disappearDuration)
{
    Shield *shield = Shield::instance();
    // False also when there is no shield to move.
    return shield && shield->moveShield(dx, dy, type, duration, disappearType, disappearDuration);
}

void ScriptFunc::hideShield()
{
    if (Shield *shield = Shield::instance())
        shield->hideShield();
}

int ScriptFunc::showCustomButton(int x, int y, int w, int h, QString src)
{
    auto *button = new CustomButton(x, y, w, h, src);
    // Without a page scene the button is still made and its id returned; showCustomButton(int) can
    // place it later by that id.
    if (FreeHandScene *scene = pageScene())
        scene->addItem(button);
    return button->id();
}

void ScriptFunc::showCustomButton(int id)
{
    CustomButton *button = CustomButton::buttonAt(id);
    FreeHandScene *scene = pageScene();
    // Adding an item to the scene it is already in makes Qt print a warning, so a button already
    // showing is left alone. One that sits in another scene is moved over by addItem.
    if (button && scene && button->scene() != scene)
        scene->addItem(button);
}

bool ScriptFunc::custButPressed(int id)
{
    CustomButton *button = CustomButton::buttonAt(id);
    return button && button->isPressed();
}

void ScriptFunc::hideCustomButton(int id)
{
    CustomButton *button = CustomButton::buttonAt(id);
    if (!button)
        return;
    // The press is forgotten first, so that a button shown again later doesn't report an old press
    // through custButPressed().
    button->clearPressed();
    if (button->scene())
        button->scene()->removeItem(button);
}

void ScriptFunc::deleteCustomButton(int id)
{
    CustomButton *button = CustomButton::buttonAt(id);
    if (!button)
        return;
    // Hiding only detaches the button, so the pointer fetched above is still good for the delete.
    hideCustomButton(id);
    delete button;
}

} // namespace zt
