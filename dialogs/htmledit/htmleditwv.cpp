/*
 * Stands in front of the web engine's editing: event() sends key presses, drops and context menus
 * to their handlers, which refuse an edit, pass it to the engine or insert plain text through
 * insertPlainText. The owner holds the shared state: the frame, the script bridge theobj, the
 * current selection and notifyChanges, which paste, drop and formula deletion hold at false while
 * they work. Reloading the frame with setHtml loses the selection, so a caret or selection is set
 * again after each reload. The body's inline style may be taken off before an engine edit and is
 * put back right after it.
 */
#include "dialogs/htmledit/htmleditwv.h"

#include "common/parsing/richtextmarkup.h"
#include "common/webviews/nonetworkaccessmanager.h"
#include "common/webviews/pagesockets.h"
#include "dialogs/htmledit/htmledit.h"
#include "dialogs/htmledit/pagescripts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QScopedPointer>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

namespace zt {

using namespace htmleditscripts;

// HTML wins over plain text when the data offers both. Null data gives an empty string, which the
// callers take as nothing to insert.
QString plainTextFromMime(const QMimeData *data)
{
    QString text;
    if (!data)
        return text;
    if (data->hasHtml()) {
        // Rendered in a page of its own that runs no script and loads nothing.
        QWebPage page;
        closePageSockets(&page);
        QWebSettings *settings = page.settings();
        // These settings have to be in place before setHtml below, because loading the foreign
        // markup already acts on scripts, plugins and images.
        settings->setAttribute(QWebSettings::JavascriptEnabled, false);
        settings->setAttribute(QWebSettings::PluginsEnabled, false);
        settings->setAttribute(QWebSettings::AutoLoadImages, false);
        settings->setAttribute(QWebSettings::LocalContentCanAccessRemoteUrls, false);
        settings->setAttribute(QWebSettings::LocalContentCanAccessFileUrls, false);
        page.setNetworkAccessManager(new NoNetworkAccessManager(&page));
        page.mainFrame()->setHtml(data->html());
        text = page.mainFrame()->toPlainText();
    } else if (data->hasText()) {
        text = data->text();
    }
    // The pair goes first: replacing the single carriage return before it would turn one CRLF into
    // two line feeds, and so into an extra empty paragraph.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    if (text.isEmpty())
        return text;
    const QChar nb(0xa0);
    // Without an ordinary space in the text, one no-break space at the start, or else one at the
    // end, becomes an ordinary space. A text that is just one no-break space therefore comes out
    // as a single space.
    if (!text.contains(QLatin1Char(' '))) {
        if (text.startsWith(nb))
            text[0] = QLatin1Char(' ');
        else if (text.endsWith(nb))
            text[text.size() - 1] = QLatin1Char(' ');
        return text;
    }
    // Two spaces before a no-break space become no-break, space, no-break. The next line alone
    // would give space, no-break, no-break. It turns the remaining pairs into space and no-break,
    // so four spaces come out as two such pairs.
    text.replace(QStringLiteral("  ") + nb, QString(nb) + QLatin1Char(' ') + nb);
    text.replace(QStringLiteral("  "), QStringLiteral(" ") + nb);
    return text;
}

// Joins three script pieces into one program: the beginning defines the helper and reads the
// selection, the middle opens an if with the test for this key, and the end closes that if. The
// value of the script's last statement is the removed style, or an empty string when the test
// failed or the body had no style.
QString detachBodyStyle(QWebFrame *frame, int key)
{
    const char *middle = guardOther;
    if (key == Qt::Key_Backspace)
        middle = guardBackspace;
    else if (key == Qt::Key_Delete)
        middle = guardDelete;
    return frame
        ->evaluateJavaScript(QString::fromUtf8(guardBegin) + QLatin1Char('\n') + QString::fromUtf8(middle)
                             + QString::fromUtf8(guardEnd))
        .toString();
}

HtmlEditWV::HtmlEditWV(HtmlEdit *owner, bool replaceOnPaste)
    : QWebView(nullptr), owner(owner), replaceOnPaste(replaceOnPaste)
{
    closePageSockets(page());
    // Link clicks are reported by a signal instead of loading the target, which would replace the
    // edited text.
    page()->setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
    page()->setContentEditable(true);
    // Both actions belong to the current page, so replacing the page with setPage would call for
    // fetching them again.
    cutAction = page()->action(QWebPage::Cut);
    paragraphAction = page()->action(QWebPage::InsertParagraphSeparator);
}

HtmlEditWV::~HtmlEditWV() = default;

namespace {

// An empty string means that nothing was taken off, and the attribute is left as it is. The body
// is looked up anew because a setHtml since the removal would have replaced the element.
void htmleditwvRestoreStyle(QWebFrame *frame, const QString &css)
{
    if (!css.isEmpty())
        frame->findFirstElement(QStringLiteral("body")).setAttribute(QStringLiteral("style"), css);
}

} // namespace

// Empty lines add a paragraph break and no text: "a", an empty line and "b" give insert, break,
// break, insert. The insertLine script needs a selection range in the page, so the caret has to be
// set before the call.
void HtmlEditWV::insertPlainText(const QString &text)
{
    QWebFrame *frame = owner->editFrame;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            paragraphAction->trigger();
        if (lines.at(i).isEmpty())
            continue;
        const QPoint position = frame->scrollPosition();
        // The text travels over the bridge and not inside the script source, so quotes and
        // backslashes in it need no escaping.
        owner->theobj.setStringVariable(lines.at(i));
        const int offset = frame->evaluateJavaScript(QString::fromUtf8(insertLine)).toInt();
        // Reloading the page from its own markup replaces all its nodes. The caret can then be
        // found again only by the character offset that the script returned, and the scroll
        // position by the saved point.
        frame->setHtml(frame->toHtml());
        setCaretAtChar(frame, offset);
        frame->setScrollPosition(position);
    }
}

// With key 0 the style comes off only if the selection spans two paragraphs. It has to be off
// before the trigger, since the cut runs inside that call.
void HtmlEditWV::slot_cut()
{
    const QString css = detachBodyStyle(owner->editFrame, 0);
    cutAction->trigger();
    htmleditwvRestoreStyle(owner->editFrame, css);
}

void HtmlEditWV::slot_paste()
{
    QClipboard *clipboard = QApplication::clipboard();
    // The text is read first because the cut further down overwrites the clipboard.
    const QString text = plainTextFromMime(clipboard->mimeData());
    if (text.isEmpty())
        return;
    QWebFrame *frame = owner->editFrame;
    SelectionRecord record;
    if (replaceOnPaste) {
        QMessageBox box(QMessageBox::Warning, tr("Náhrada textu"),
                        tr("Stávající obsah editoru bude vymazán.") + QLatin1Char('\n') + tr("Provést náhradu?"),
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setDefaultButton(QMessageBox::NoButton);
        if (box.exec() != QMessageBox::Yes)
            return;
        owner->notifyChanges = false;
        owner->setContent(QString(), true);
        if (owner->bgColor.isValid())
            frame->findFirstElement(QStringLiteral("body")).setAttribute(QStringLiteral("bgcolor"), owner->bgColor.name());
        setFocus();
        // Puts a collapsed caret at the start of the first DIV in document order, so that the
        // capture below and the later insertion have a place to work on.
        frame->evaluateJavaScript(QStringLiteral(
            "var a=document.getElementsByTagName('*');for(var i=0; i<a.length; i++) "
            "if(a[i].nodeName.toUpperCase()=='DIV') { var r=document.createRange(); r.setStart(a[i],0); "
            "r.setEnd(a[i],0); var s=window.getSelection(); s.removeAllRanges(); s.addRange(r); break; }"));
        owner->theobj.captureSelection(record, frame);
    } else {
        owner->theobj.captureSelection(record, frame);
        // Nothing is pasted into or across a formula.
        if (record.startsEndsInMathJax & 0x7)
            return;
        owner->notifyChanges = false;
    }
    const QPoint position = frame->scrollPosition();
    frame->setHtml(frame->toHtml());
    selectByNodes(frame, record);
    frame->setScrollPosition(position);
    // The length alone is not enough: a selection can hold no characters and still start and end
    // in different nodes.
    if (record.length != 0 || record.startNode != record.endNode) {
        // The engine's cut would leave the selection on the clipboard; the
        // user's own clipboard content is put back afterwards.
        const QString css = detachBodyStyle(frame, 0);
        // A copy of each format is needed because the clipboard owns its data and the cut replaces
        // it. setMimeData takes ownership of the copy, so it is not deleted here.
        QMimeData *copy = new QMimeData;
        if (const QMimeData *data = clipboard->mimeData()) {
            for (const QString &format : data->formats())
                copy->setData(format, data->data(format));
        }
        cutAction->trigger();
        clipboard->clear();
        clipboard->setMimeData(copy);
        owner->normalizeTopLevelDivs();
        htmleditwvRestoreStyle(frame, css);
    }
    insertPlainText(text);
    owner->normalizeAfterChange();
    owner->updateFromSelection();
    owner->updatePreview();
    owner->notifyChanges = true;
}

// The number counts from 1 and removeFormula from 0, so number 3 removes index 2. A number of 0 or
// less removes nothing, but the result is still true and the key counts as handled.
bool HtmlEditWV::deleteFormula(int number)
{
    if (number - 1 < 0)
        return true;
    QWebFrame *frame = owner->editFrame;
    owner->notifyChanges = false;
    const QPoint position = frame->scrollPosition();
    owner->removeFormula(number - 1);
    setCaretAtChar(frame, owner->currentSelection.start);
    frame->setScrollPosition(position);
    owner->updateFromSelection();
    owner->updatePreview();
    owner->notifyChanges = true;
    return true;
}

// The order of the tests matters. Navigation keys go to the engine first, so the caret can leave a
// formula; paste and the no-break space come next, and slot_paste makes its own formula check. The
// formula rules follow, and what remains is an ordinary edit with the body style guarded.
bool HtmlEditWV::keyPress(QKeyEvent *event)
{
    const int key = event->key();
    switch (key) {
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return QWebView::event(event);
    default:
        break;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier)) {
        if (key == Qt::Key_V && (modifiers & Qt::ControlModifier)) {
            slot_paste();
            event->accept();
            return true;
        }
        if (key == Qt::Key_Insert && (modifiers & Qt::ShiftModifier)) {
            slot_paste();
            event->accept();
            return true;
        }
        if (key == Qt::Key_Space && (modifiers & Qt::ShiftModifier) && (modifiers & Qt::ControlModifier)) {
            owner->insertNbsp();
            event->accept();
            return true;
        }
    }
    const SelectionRecord &selection = owner->currentSelection;
    const int flags = selection.startsEndsInMathJax;
    if (flags != 0) {
        if ((modifiers & Qt::ControlModifier) && (key == Qt::Key_A || key == Qt::Key_C))
            return QWebView::event(event);
        // Tested before 0x3, so flags of 0x5 refuse even Delete, while 0x1 alone lets Backspace or
        // Delete remove the whole formula and swallows the other keys.
        if (flags & 0x4) {
            event->accept();
            return true;
        }
        if (flags & 0x3) {
            event->accept();
            if (key == Qt::Key_Backspace || key == Qt::Key_Delete)
                return deleteFormula(selection.mathExpr);
            return true;
        }
        // With a bare caret, 0x10 makes Backspace remove mathExprBefore and 0x20 makes Delete
        // remove mathExprAfter. Other keys fall through to normal editing, as they do when a
        // selection is present.
        if (selection.length == 0) {
            if (key == Qt::Key_Backspace && (flags & 0x10)) {
                event->accept();
                return deleteFormula(selection.mathExprBefore);
            }
            if (key == Qt::Key_Delete && (flags & 0x20)) {
                event->accept();
                return deleteFormula(selection.mathExprAfter);
            }
        }
    }
    // Shift and Control arrive as key presses of their own and edit nothing, so the style need not
    // be touched for them.
    if (key == Qt::Key_Shift || key == Qt::Key_Control)
        return QWebView::event(event);
    const QString css = detachBodyStyle(owner->editFrame, key);
    const bool result = QWebView::event(event);
    htmleditwvRestoreStyle(owner->editFrame, css);
    return result;
}

// The engine itself finds the drop point: it is given a short marker in place of the real data,
// the dropMarker script then swaps the marker for a caret, and insertPlainText puts the text
// there.
bool HtmlEditWV::drop(QDropEvent *event)
{
    const QString text = plainTextFromMime(event->mimeData());
    if (text.isEmpty()) {
        event->accept();
        return true;
    }
    QWebFrame *frame = owner->editFrame;
    owner->notifyChanges = false;
    QWebElement body = frame->findFirstElement(QStringLiteral("body"));
    const QString css = body.attribute(QStringLiteral("style"));
    // Unlike in detachBodyStyle, the style comes off without a test of the selection. The snapshot
    // taken below therefore lacks it, and the restore after both branches puts it back.
    if (!css.isEmpty())
        body.setAttribute(QStringLiteral("style"), QString());
    const QPoint position = frame->scrollPosition();
    SelectionRecord before;
    owner->theobj.captureSelection(before, frame);
    const QString html = frame->toHtml();
    const QString marker = uniqueMarker(html);

    QMimeData *substitute = new QMimeData;
    substitute->setText(marker);
    // The drop event does not own its data, so the scoped pointer deletes it. Being declared
    // before markerDrop, it outlives that event.
    QScopedPointer<QMimeData> substituteOwner(substitute);
    QDropEvent markerDrop(event->posF(), Qt::MoveAction, substitute, event->mouseButtons(),
                          event->keyboardModifiers());
    const bool result = QWebView::event(&markerDrop);
    event->setAccepted(markerDrop.isAccepted());
    if (result && markerDrop.isAccepted()) {
        const bool found = frame->evaluateJavaScript(QStringLiteral("var u=\"%1\";\n").arg(marker)
                                                     + QString::fromUtf8(dropMarker))
                               .toBool();
        if (found) {
            SelectionRecord at;
            owner->theobj.captureSelection(at, frame);
            frame->setHtml(frame->toHtml());
            selectByNodes(frame, at);
            insertPlainText(text);
        } else {
            // The marker was not found, so the page goes back to the snapshot taken before the
            // drop, with the old selection and scroll position.
            frame->setHtml(html);
            selectByNodes(frame, before);
            frame->setScrollPosition(position);
        }
    }
    htmleditwvRestoreStyle(frame, css);
    owner->normalizeAfterChange();
    owner->updateFromSelection();
    owner->updatePreview();
    owner->notifyChanges = true;
    return result;
}

void HtmlEditWV::showContextMenu(QContextMenuEvent *event)
{
    // Built at the first use and kept as a child of the view. The enabled states are set again
    // each time it opens.
    if (!contextMenu) {
        contextMenu = new QMenu(this);
        menuCut = contextMenu->addAction(tr("Vyjmout"), this, SLOT(slot_cut()));
        menuCopy = contextMenu->addAction(tr("Kopírovat"), page()->action(QWebPage::Copy), SLOT(trigger()));
        menuPaste = contextMenu->addAction(tr("Vložit"), this, SLOT(slot_paste()));
        contextMenu->addAction(tr("Označit vše"), page()->action(QWebPage::SelectAll), SLOT(trigger()));
    }
    const SelectionRecord &selection = owner->currentSelection;
    menuCut->setEnabled(selection.length != 0);
    menuCopy->setEnabled(selection.length != 0);
    // Mirrors slot_paste: a selection touching a formula blocks pasting, except in replace mode,
    // where the old content goes away anyway. Otherwise the entry depends on whether the clipboard
    // yields any text.
    if ((selection.startsEndsInMathJax & 0x7) && !replaceOnPaste)
        menuPaste->setEnabled(false);
    else
        menuPaste->setEnabled(!plainTextFromMime(QApplication::clipboard()->mimeData()).isEmpty());
    contextMenu->exec(event->globalPos());
    event->accept();
}

// The handlers pass events on with QWebView::event by its full name. A plain call of event() would
// come back here and recurse.
bool HtmlEditWV::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPress(static_cast<QKeyEvent *>(event));
    case QEvent::Drop:
        return drop(static_cast<QDropEvent *>(event));
    case QEvent::ContextMenu:
        showContextMenu(static_cast<QContextMenuEvent *>(event));
        return true;
    default:
        return QWebView::event(event);
    }
}

} // namespace zt
