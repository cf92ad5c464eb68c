/*
 * Lets a test drive and inspect the running program through a text file. A timer reads the lines
 * added to the command file since the last poll. Commands that look at the windows write their
 * answer at once to the file named in the command, while most of those that act are put off to the
 * event loop. A finished action raises m_run and emits commandRun; m_lines counts the lines taken
 * and m_stalls the polls that came after heavy work on the thread.
 */
#include "mainwindow/setup/testcommandchannel.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/savefile.h"
#include "games/items/gameitem.h"
#include "scene/items/media/silentaudioplayer.h"

#include <QAbstractButton>
#include <QAction>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDialog>
#include <QGraphicsItem>
#include <QGraphicsObject>
#include <QGraphicsProxyWidget>
#include <QGraphicsSceneDragDropEvent>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <QGraphicsWebView>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QFile>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QLineF>
#include <QRect>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QSpinBox>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

#include <ctime>

namespace zt {

namespace {

// A player that plays nothing: each sound it is asked to open is appended to
// the test's file.
class TestRecordingPlayer : public SilentAudioPlayer {
public:
    explicit TestRecordingPlayer(const QString &path) : m_path(path) {}
    void open(bool, const QString &src, const QString &) override
    {
        // The file is opened for appending and closed again for each sound, so the players of
        // several games can share one path and a test can read it between sounds. A file that
        // cannot be opened loses the sound quietly.
        QFile file(m_path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            file.write(src.toUtf8() + '\n');
    }

private:
    QString m_path;
};

// The shown graphics views of the program's windows.
QList<QGraphicsView *> testchannelShownViews()
{
    QList<QGraphicsView *> views;
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *view = qobject_cast<QGraphicsView *>(widget);
        // Views without a scene are left out here, so callers use view->scene() without a test of
        // their own.
        if (view && view->isVisible() && view->scene())
            views << view;
    }
    return views;
}

// The processor time the calling thread has used, in milliseconds.
qint64 testchannelThreadTimeMs()
{
    // Processor time stands still while the thread waits for events, so an idle program or an open
    // dialog adds next to nothing. 2 s and 345678901 ns give 2345.
    timespec t{};
    if (::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0)
        return 0;
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

} // namespace

TestCommandChannel::TestCommandChannel(QObject *target, const QString &path)
    : QObject(target), m_target(target), m_path(path), m_timer(new QTimer(this))
{
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, &TestCommandChannel::poll);
    m_timer->start();
    // The first poll measures from here; without this start value the work done before the channel
    // existed could count as a stall.
    m_lastPoll = testchannelThreadTimeMs();
}

TestCommandChannel *TestCommandChannel::fromEnvironment(QObject *target)
{
    const QString path = qEnvironmentVariable("ZT_TEST_COMMANDS");
    // Without the variable no channel and no timer exist. Otherwise the new object is a child of
    // the target and is deleted with it.
    if (path.isEmpty())
        return nullptr;
    return new TestCommandChannel(target, path);
}

// The window in front: the running modal dialog, else an active window of
// its own beside the main window (a non-modal dialog such as the code editor).
QWidget *TestCommandChannel::frontWindow() const
{
    // The modal dialog comes first because it blocks input to the other windows, whatever else is
    // active.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    QWidget *active = QApplication::activeWindow();
    // The cast also gives null when no window of the program is active, and the search goes on to
    // the list panels. A target that is itself a dialog does not count as being in front of
    // itself.
    if (qobject_cast<QDialog *>(active) && active != m_target)
        return active;
    // A shown list panel, whether or not it has the keyboard.
    for (QWidget *panel : qAsConst(OpenListPanels))
        if (panel->isVisible())
            return panel;
    return nullptr;
}

void TestCommandChannel::describeModal(const QString &path)
{
    // The first line tells what is in front: "popup" for an open menu, "-" for nothing, else the
    // window's title. The lines after a title follow a fixed order of widget kinds, and most carry
    // the widget's object name, so a widget without a name is mostly passed over.
    QWidget *modal = frontWindow();
    QStringList lines;
    // The text is taken by value because remove and replace change it in place. "&Open" becomes
    // "Open", and "Save && Close" becomes "Save  Close" with two spaces, as every ampersand goes.
    // Line breaks turn into spaces so that one entry stays one line.
    const auto plain = [](QString text) { return text.remove(QLatin1Char('&')).replace(QLatin1Char('\n'), QLatin1Char(' ')); };
    QWidget *popup = QApplication::activePopupWidget();
    // A context menu over a dialog is in front of it.
    if (qobject_cast<QMenu *>(popup) && modal && popup->window() != modal)
        modal = nullptr;
    if (!modal && popup) {
        // An open menu: "popup" and its entries.
        lines << QStringLiteral("popup");
        for (const QAction *action : popup->actions()) {
            // Entries a user cannot see are left out, and one that cannot be chosen is marked:
            // "Paste (disabled)".
            if (action->isVisible() && !action->isSeparator())
                lines << plain(action->text()) + (action->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
        }
    } else if (!modal) {
        lines << QStringLiteral("-");
    } else {
        lines << plain(modal->windowTitle());
        // The open list of a combo box over it.
        if (popup && popup != modal)
            lines << QStringLiteral("list-open");
        // Its named tables of picture cells: "table:<name>=<rows>x<columns>
        // pictures=<cells showing a picture>".
        for (const QAbstractItemView *table : modal->findChildren<QAbstractItemView *>()) {
            // The class is tested by name, which takes in QTableWidget as a subclass. isVisibleTo
            // asks about visibility within the dialog, so widgets on a tab page that is not in
            // front are left out.
            if (!table->inherits("QTableView") || table->objectName().isEmpty() || !table->isVisibleTo(modal)
                || !table->model())
                continue;
            const QAbstractItemModel *model = table->model();
            int pictures = 0;
            for (int row = 0; row < model->rowCount(); ++row) {
                for (int column = 0; column < model->columnCount(); ++column) {
                    // A picture counts when the cell holds a label widget with a non-null pixmap;
                    // pictures the model supplies are not counted. Three rows of two columns with
                    // four such labels give "3x2 pictures=4".
                    const auto *cell = qobject_cast<const QLabel *>(table->indexWidget(model->index(row, column)));
                    if (cell && cell->pixmap() && !cell->pixmap()->isNull())
                        ++pictures;
                }
            }
            lines << QStringLiteral("table:%1=%2x%3 pictures=%4")
                         .arg(table->objectName())
                         .arg(model->rowCount())
                         .arg(model->columnCount())
                         .arg(pictures);
        }
        // The texts its named table views show from their models, row by row
        // (at most 50): "rows:<name>=<cell>;<cell>|<cell>;<cell>".
        for (const QAbstractItemView *table : modal->findChildren<QAbstractItemView *>()) {
            // Item tables are left out here because the "cells:" lines below give their texts.
            if (!table->inherits("QTableView") || table->inherits("QTableWidget") || table->objectName().isEmpty()
                || !table->isVisibleTo(modal) || !table->model())
                continue;
            const QAbstractItemModel *model = table->model();
            QStringList rows;
            // The limit keeps the line short for long models, while the "table:" line still tells
            // the full row count. Two rows of two cells read "a;b|c;d".
            for (int row = 0; row < model->rowCount() && row < 50; ++row) {
                QStringList cells;
                for (int column = 0; column < model->columnCount(); ++column)
                    cells << plain(model->index(row, column).data(Qt::DisplayRole).toString());
                rows << cells.join(QLatin1Char(';'));
            }
            lines << QStringLiteral("rows:") + table->objectName() + QLatin1Char('=') + rows.join(QLatin1Char('|'));
        }
        // The texts of its named item tables, row by row:
        // "cells:<name>=<cell>;<cell>|<cell>;<cell>".
        for (const QTableWidget *table : modal->findChildren<QTableWidget *>()) {
            if (table->objectName().isEmpty() || !table->isVisibleTo(modal))
                continue;
            QStringList rows;
            for (int row = 0; row < table->rowCount(); ++row) {
                QStringList cells;
                for (int column = 0; column < table->columnCount(); ++column) {
                    // A cell that was never filled has no item. It adds an empty text so that
                    // later columns keep their place: "a;;c".
                    const QTableWidgetItem *item = table->item(row, column);
                    cells << (item ? plain(item->text()) : QString());
                }
                rows << cells.join(QLatin1Char(';'));
            }
            lines << QStringLiteral("cells:") + table->objectName() + QLatin1Char('=') + rows.join(QLatin1Char('|'));
        }
        for (const QLabel *label : modal->findChildren<QLabel *>()) {
            if (label->isVisibleTo(modal) && !label->text().isEmpty())
                lines << plain(label->text());
        }
        for (const QAbstractButton *button : modal->findChildren<QAbstractButton *>()) {
            if (button->isVisibleTo(modal) && !button->text().isEmpty())
                lines << plain(button->text());
        }
        // Its named buttons that are checked, held down or show an icon:
        // "checked:<name>", "down:<name>", "icon:<name>".
        for (const QAbstractButton *button : modal->findChildren<QAbstractButton *>()) {
            if (button->objectName().isEmpty() || !button->isVisibleTo(modal))
                continue;
            if (button->isChecked())
                lines << QStringLiteral("checked:") + button->objectName();
            if (button->isDown())
                lines << QStringLiteral("down:") + button->objectName();
            if (!button->icon().isNull())
                lines << QStringLiteral("icon:") + button->objectName();
        }
        // The text its named web views show: "web:<name>=<text>".
        for (QWebView *view : modal->findChildren<QWebView *>()) {
            if (!view->objectName().isEmpty() && view->isVisibleTo(modal))
                lines << QStringLiteral("web:") + view->objectName() + QLatin1Char('=')
                             + view->page()->mainFrame()->toPlainText().simplified();
        }
        // The rows of its named lists and the choices of its named combo
        // boxes: "list:<name>=<row>|<row>", "combo:<name>=<text>".
        for (const QListWidget *list : modal->findChildren<QListWidget *>()) {
            if (list->objectName().isEmpty() || !list->isVisibleTo(modal))
                continue;
            QStringList rows;
            for (int row = 0; row < list->count(); ++row)
                rows << list->item(row)->text();
            lines << QStringLiteral("list:") + list->objectName() + QLatin1Char('=') + rows.join(QLatin1Char('|'));
        }
        for (const QComboBox *box : modal->findChildren<QComboBox *>()) {
            if (!box->objectName().isEmpty() && box->isVisibleTo(modal))
                lines << QStringLiteral("combo:") + box->objectName() + QLatin1Char('=') + box->currentText();
        }
        // The page in front of its named tab widgets: "tab:<name>=<tab text>",
        // and all their tab texts in order: "tabs:<name>=<text>|<text>".
        for (const QTabWidget *tabs : modal->findChildren<QTabWidget *>()) {
            if (tabs->objectName().isEmpty() || !tabs->isVisibleTo(modal))
                continue;
            // A tab widget without pages has the current index -1; it gets no "tab:" line, and its
            // "tabs:" line has nothing after the equals sign.
            if (tabs->currentIndex() >= 0)
                lines << QStringLiteral("tab:") + tabs->objectName() + QLatin1Char('=')
                             + plain(tabs->tabText(tabs->currentIndex()));
            QStringList texts;
            for (int i = 0; i < tabs->count(); ++i)
                texts << plain(tabs->tabText(i));
            lines << QStringLiteral("tabs:") + tabs->objectName() + QLatin1Char('=') + texts.join(QLatin1Char('|'));
        }
        // The values of its named spin boxes: "spin:<name>=<value>".
        for (const QSpinBox *spin : modal->findChildren<QSpinBox *>()) {
            if (!spin->objectName().isEmpty() && spin->isVisibleTo(modal))
                lines << QStringLiteral("spin:") + spin->objectName() + QLatin1Char('=') + QString::number(spin->value());
        }
        // Its named rich-text editors: "rich:<name>=<text>" (line breaks as
        // "\\n") and "links:<name>=<href>|<href>", the links in text order.
        for (const QTextEdit *rich : modal->findChildren<QTextEdit *>()) {
            if (rich->objectName().isEmpty() || !rich->isVisibleTo(modal))
                continue;
            QStringList links;
            for (QTextBlock block = rich->document()->begin(); block.isValid(); block = block.next()) {
                // A link whose formatting changes midway is made of several fragments with one
                // href, and neighbours with the same href count once. The fragments x, x, plain
                // text, x give "x|x". The memory starts anew with each block, so a link that runs
                // over two paragraphs is listed twice.
                QString last;
                for (auto it = block.begin(); !it.atEnd(); ++it) {
                    const QString href = it.fragment().charFormat().anchorHref();
                    if (!href.isEmpty() && href != last)
                        links << href;
                    last = href;
                }
            }
            lines << QStringLiteral("rich:") + rich->objectName() + QLatin1Char('=')
                         + rich->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\\n"));
            lines << QStringLiteral("links:") + rich->objectName() + QLatin1Char('=') + links.join(QLatin1Char('|'));
        }
        // The texts of its named one-line fields: "edit:<name>=<text>".
        for (const QLineEdit *edit : modal->findChildren<QLineEdit *>()) {
            // Qt gives the edit fields inside its own widgets names that start with "qt_", such as
            // the one in a spin box. They are left out, as the spin box has its own line.
            if (!edit->objectName().isEmpty() && !edit->objectName().startsWith(QLatin1String("qt_"))
                && edit->isVisibleTo(modal))
                lines << QStringLiteral("edit:") + edit->objectName() + QLatin1Char('=') + plain(edit->text());
        }
        // The values of its named spin boxes: "spin:<name>=<text>".
        for (const QAbstractSpinBox *box : modal->findChildren<QAbstractSpinBox *>()) {
            // This text includes prefix and suffix, and the loop also takes in date and decimal
            // fields. A QSpinBox therefore has two lines: with the value 5 and the suffix " pt"
            // they end in "=5" and "=5 pt".
            if (!box->objectName().isEmpty() && box->isVisibleTo(modal))
                lines << QStringLiteral("spin:") + box->objectName() + QLatin1Char('=') + box->text();
        }
        // The widget that takes typed keys, by its object name; a code
        // field also with its text, line breaks written as "\\n".
        if (const QWidget *focus = modal->focusWidget()) {
            lines << QStringLiteral("focus=") + focus->objectName();
            if (const auto *code = qobject_cast<const QPlainTextEdit *>(focus))
                lines << QStringLiteral("code=") + code->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\\n"));
        }
    }
    saveFileWhole(path, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

void TestCommandChannel::locate(const QString &path, const QString &name)
{
    // The answer is "x y width height" in screen coordinates, or "-" when nothing shown fits. The
    // forms of a name are tried in turn, and each later form looks only while this rectangle is
    // still empty, so the first find stands.
    QRect rect;
    // While a menu is open, object names and tabs of the windows behind it are not searched, but
    // the "cell:" and "action:" forms further down still are.
    if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
        for (QAction *action : menu->actions()) {
            if (action->isVisible() && QString(action->text()).remove(QLatin1Char('&')) == name) {
                // The geometry is relative to the menu, so only its corner needs mapping to the
                // screen; the size stays the same.
                const QRect local = menu->actionGeometry(action);
                rect = QRect(menu->mapToGlobal(local.topLeft()), local.size());
                break;
            }
        }
        // A named widget the menu holds (a chooser in a widget action).
        if (rect.isEmpty()) {
            for (QWidget *widget : menu->findChildren<QWidget *>(name)) {
                if (widget->isVisible()) {
                    rect = QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
                    break;
                }
            }
        }
    } else {
        // The first shown widget of the name: the pages of a tab widget, say,
        // hold widgets of one name of which only the current page's show.
        const auto shownNamed = [](QWidget *parent, const QString &objectName) -> QWidget * {
            for (QWidget *widget : parent->findChildren<QWidget *>(objectName)) {
                if (widget->isVisible())
                    return widget;
            }
            return nullptr;
        };
        // "parent/child": the child of that name inside the shown parent, for
        // widgets whose names repeat in each box (the cells of a grid).
        const auto shown = [&shownNamed](QWidget *parent, const QString &objectName) -> QWidget * {
            // The name is cut at the first slash: "row3/name" looks for "name" inside the shown
            // "row3", and "a/b/c" looks for "b/c" inside "a". Only the first shown box of the name
            // is searched, so box names should be unique where this form is used.
            const int slash = objectName.indexOf(QLatin1Char('/'));
            if (slash < 0)
                return shownNamed(parent, objectName);
            QWidget *box = shownNamed(parent, objectName.left(slash));
            return box ? shownNamed(box, objectName.mid(slash + 1)) : nullptr;
        };
        // The window in front first, then the main window with its docks and
        // the dialogs it owns (a tool window in front holds few names).
        QWidget *widget = nullptr;
        // A name found in the front window hides the same name in the main window. The main window
        // is tried even behind a modal dialog, so a found rectangle does not prove that a click
        // would reach the widget.
        if (QWidget *front = frontWindow())
            widget = shown(front, name);
        if (!widget) {
            if (auto *window = qobject_cast<QWidget *>(m_target))
                widget = shown(window, name);
        }
        if (widget)
            rect = QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        // "tab:<text>": the tab of that text on a shown tab bar of the window
        // in front; "tabclose:<text>": the close button of that tab.
        QWidget *front = frontWindow();
        const bool closeButton = name.startsWith(QLatin1String("tabclose:"));
        if ((closeButton || name.startsWith(QLatin1String("tab:"))) && front) {
            // Everything after the first colon is the tab's text, colons included: "tab:a:b" looks
            // for "a:b". The comparison drops the ampersands of the tab's own text, so the command
            // gives the text without them.
            const QString text = name.mid(name.indexOf(QLatin1Char(':')) + 1);
            for (const QTabBar *bar : front->findChildren<QTabBar *>()) {
                if (!bar->isVisible())
                    continue;
                for (int i = 0; i < bar->count() && rect.isEmpty(); ++i) {
                    if (QString(bar->tabText(i)).remove(QLatin1Char('&')) != text)
                        continue;
                    if (!closeButton) {
                        rect = QRect(bar->mapToGlobal(bar->tabRect(i).topLeft()), bar->tabRect(i).size());
                    } else {
                        // The style decides on which side of a tab the close button sits, so the
                        // side must be asked for before the button. A tab without a shown button
                        // there leaves the rectangle empty, and the search goes on to the next tab
                        // with that text.
                        const QTabBar::ButtonPosition side = QTabBar::ButtonPosition(
                            bar->style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, bar));
                        const QWidget *button = bar->tabButton(i, side);
                        if (button && button->isVisible())
                            rect = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
                    }
                }
            }
        }
    }
    // "cell:<view>:<text>": the first shown cell that reads text in the
    // shown item view of that name (a caption of a list's header table).
    if (rect.isEmpty() && name.startsWith(QLatin1String("cell:"))) {
        // The view name ends at the second colon and the rest is the text: "cell:list:10:30" looks
        // in "list" for "10:30".
        const QString viewName = name.section(QLatin1Char(':'), 1, 1);
        const QString cellText = name.section(QLatin1Char(':'), 2);
        // Either entry can be null, when no window is in front or the target is no widget; the
        // loop skips those. The front window is searched before the target.
        QList<QWidget *> windows{frontWindow(), qobject_cast<QWidget *>(m_target)};
        for (QWidget *window : qAsConst(windows)) {
            if (!window || !rect.isEmpty())
                continue;
            for (QAbstractItemView *view : window->findChildren<QAbstractItemView *>(viewName)) {
                const QAbstractItemModel *model = view->model();
                if (!view->isVisible() || !model)
                    continue;
                // Rows are counted without a parent index, so in a tree view only the top level is
                // searched.
                for (int row = 0; row < model->rowCount() && rect.isEmpty(); ++row) {
                    for (int column = 0; column < model->columnCount() && rect.isEmpty(); ++column) {
                        const QModelIndex index = model->index(row, column);
                        // The cell's rectangle is relative to the viewport, not to the view with
                        // its frame and headers, hence the viewport's mapping below. A hidden cell
                        // has an empty rectangle and is passed over, even if its text fits.
                        const QRect cell = view->visualRect(index);
                        if (model->data(index).toString() == cellText && !cell.isEmpty())
                            rect = QRect(view->viewport()->mapToGlobal(cell.topLeft()), cell.size());
                    }
                }
                if (!rect.isEmpty())
                    break;
            }
        }
    }
    // "action:<name>": the shown button of the window's action of that name
    // on one of its tool bars (the user button of the navigation panel).
    if (rect.isEmpty() && name.startsWith(QLatin1String("action:"))) {
        if (auto *action = m_target->findChild<QAction *>(name.mid(7))) {
            // An action can sit in menus as well as on tool bars. The cast leaves just the tool
            // bars, and a bar that has no room for the button hides it, so the next bar is tried.
            for (QWidget *host : action->associatedWidgets()) {
                auto *bar = qobject_cast<QToolBar *>(host);
                QWidget *button = bar ? bar->widgetForAction(action) : nullptr;
                if (button && button->isVisible()) {
                    rect = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
                    break;
                }
            }
        }
    }
    const QString text = rect.isEmpty() ? QStringLiteral("-")
                                        : QStringLiteral("%1 %2 %3 %4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
    saveFileWhole(path, (text + QLatin1Char('\n')).toUtf8());
}

void TestCommandChannel::evalPages(const QString &path, const QString &script)
{
    QStringList lines;
    const auto run = [&lines, &script](QWebFrame *frame, const QPointF &topLeft, double scale) {
        // A result that turns into an empty string adds no line, so a script can stay silent on
        // pages it is not meant for. Line breaks are written as a backslash and an "n" to keep one
        // page to one line, after its position, scale and a tab.
        const QString result = frame->evaluateJavaScript(script).toString();
        if (!result.isEmpty())
            lines << QStringLiteral("%1 %2 %3\t").arg(qRound(topLeft.x())).arg(qRound(topLeft.y())).arg(scale, 0, 'f', 4)
                         + QString(result).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    };
    for (QWidget *widget : QApplication::allWidgets()) {
        if (!widget->isVisible())
            continue;
        if (auto *web = qobject_cast<QWebView *>(widget)) {
            run(web->page()->mainFrame(), web->mapToGlobal(QPoint(0, 0)), 1.0);
            continue;
        }
        // The page items of a shown graphics view, with the zoom of the item
        // and the view.
        auto *view = qobject_cast<QGraphicsView *>(widget);
        if (!view || !view->scene())
            continue;
        for (QGraphicsItem *item : view->scene()->items()) {
            // A plain item gives a null object here, which the cast passes on as null, so items of
            // other kinds drop out in one test.
            auto *web = qobject_cast<QGraphicsWebView *>(item->toGraphicsObject());
            if (!web || !web->isVisible())
                continue;
            // The left factor applies first: from the page item to the scene, then from the scene
            // to viewport pixels.
            const QTransform toView = web->sceneTransform() * view->viewportTransform();
            const QPointF origin = toView.map(QPointF(0, 0));
            // The scale is the length on the screen of 1000 item units. An item scaled by 2 in a
            // view zoomed by 1.5 maps them to 3000 pixels, which gives 3.0000. Taking the length
            // of the line keeps this right for a rotated item too.
            run(web->page()->mainFrame(), view->viewport()->mapToGlobal(QPoint(0, 0)) + origin,
                QLineF(origin, toView.map(QPointF(1000, 0))).length() / 1000.0);
        }
    }
    if (lines.isEmpty())
        lines << QStringLiteral("-");
    saveFileWhole(path, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

void TestCommandChannel::describeGames(const QString &path)
{
    QStringList lines;
    for (QGraphicsView *view : testchannelShownViews()) {
        for (QGraphicsItem *item : view->scene()->items()) {
            // A game drawn by its page item alone (the search game's icon)
            // describes itself through the item.
            if (QGraphicsObject *object = item->toGraphicsObject()) {
                QString description;
                // The method must be known to the meta-object system and return a QString, or the
                // call fails and the item goes on to the proxy test. The direct call has filled
                // the description by the time it returns.
                if (object->isVisible() && object->metaObject()->indexOfMethod("describe()") >= 0
                    && QMetaObject::invokeMethod(object, "describe", Qt::DirectConnection,
                                                 Q_RETURN_ARG(QString, description))) {
                    // Mapping to the view gives a polygon, and its bounding rectangle encloses the
                    // item even when it is rotated.
                    const QRect shown = view->mapFromScene(object->sceneBoundingRect()).boundingRect();
                    const QPoint at = view->viewport()->mapToGlobal(shown.topLeft());
                    lines << QStringLiteral("%1 %2 %3 %4\t").arg(at.x()).arg(at.y()).arg(shown.width()).arg(shown.height())
                                 + description;
                    // Without this, a proxy item that describes itself could be listed a second
                    // time through its widget.
                    continue;
                }
            }
            auto *proxy = dynamic_cast<QGraphicsProxyWidget *>(item);
            if (!proxy || !proxy->isVisible() || !proxy->widget())
                continue;
            // The embedded widget itself is tried before its descendants, as the game may lie
            // anywhere below it. Each widget that has the method gets a line of its own.
            QList<QWidget *> candidates{proxy->widget()};
            candidates += proxy->widget()->findChildren<QWidget *>();
            for (QWidget *game : qAsConst(candidates)) {
                if (game->metaObject()->indexOfMethod("describe()") < 0)
                    continue;
                QString description;
                if (!QMetaObject::invokeMethod(game, "describe", Qt::DirectConnection,
                                               Q_RETURN_ARG(QString, description)))
                    continue;
                // A rectangle of the game widget as it lies on the screen.
                const auto onScreen = [view, proxy, game](const QRect &local) {
                    // The path goes from the game to the embedded widget, the scene, the viewport
                    // and the screen. Both corners are mapped and the size is taken from their
                    // distance, so the zoom is included: 100 units at a zoom of 1.5 are 150 pixels
                    // wide.
                    const QPoint inProxy = game->mapTo(proxy->widget(), local.topLeft());
                    const QPointF topLeft = proxy->mapToScene(QPointF(inProxy));
                    const QPointF bottomRight = proxy->mapToScene(QPointF(inProxy + QPoint(local.width(), local.height())));
                    const QPoint a = view->viewport()->mapToGlobal(view->mapFromScene(topLeft));
                    const QPoint b = view->viewport()->mapToGlobal(view->mapFromScene(bottomRight));
                    return QStringLiteral("%1,%2,%3,%4").arg(a.x()).arg(a.y()).arg(b.x() - a.x()).arg(b.y() - a.y());
                };
                // The leading rectangle is parted by spaces, those of the buttons by commas, and
                // the fields by tabs: "10 20 300 200", the description, then "OK=15,180,80,24".
                QString line = onScreen(game->rect()).replace(QLatin1Char(','), QLatin1Char(' ')) + QLatin1Char('\t')
                               + description;
                for (QAbstractButton *button : game->findChildren<QAbstractButton *>()) {
                    if (button->isVisible())
                        line += QLatin1Char('\t') + QString(button->text()).remove(QLatin1Char('&')) + QLatin1Char('=')
                                + onScreen(QRect(button->mapTo(game, QPoint(0, 0)), button->size()));
                }
                lines << line;
            }
        }
    }
    if (lines.isEmpty())
        lines << QStringLiteral("-");
    saveFileWhole(path, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

void TestCommandChannel::recordGameSounds(const QString &path)
{
    for (QGraphicsView *view : testchannelShownViews()) {
        for (QGraphicsItem *item : view->scene()->items()) {
            // Games that exist in a shown view at this moment get a player of their own, all
            // writing to one path. A game created later is not reached until the command is given
            // again.
            if (auto *game = dynamic_cast<GameItem *>(item))
                game->setAudioPlayer(new TestRecordingPlayer(path));
        }
    }
}

void TestCommandChannel::poll()
{
    const qint64 now = testchannelThreadTimeMs();
    // The timer fires every 100 ms, so 1000 ms or more of the thread's own processor time between
    // two polls means the event loop was held up by work. Going from 4200 to 5300 adds one stall;
    // a long wait adds none.
    if (now - m_lastPoll >= 1000)
        ++m_stalls;
    m_lastPoll = now;
    QFile file(m_path);
    // The offset counts bytes already taken, so the command file must grow by appending. A file
    // replaced by a shorter one stays unread until it is longer than the offset. A missing file
    // just means no commands yet.
    if (!file.open(QIODevice::ReadOnly) || file.size() <= m_offset || !file.seek(m_offset))
        return;
    const QByteArray data = file.readAll();
    // A line still being written waits for its end.
    const int end = data.lastIndexOf('\n');
    if (end < 0)
        return;
    // With "a\nbc" the offset moves by 2, and "bc" is read again once its line is ended. It moves
    // before any command runs, so a poll entered from within a command does not take the same
    // lines twice.
    m_offset += end + 1;
    for (const QByteArray &line : data.left(end).split('\n')) {
        // Each line counts, blank and unknown ones too, so m_lines tells how far the file has been
        // read, not how many commands worked.
        ++m_lines;
        const QByteArray text = line.trimmed();
        // The path is the whole rest of the line and may contain spaces. Commands that answer into
        // a file do not raise m_run; the written file is the sign that they are done.
        if (text.startsWith("describe-modal ")) {
            describeModal(QString::fromUtf8(text.mid(15).trimmed()));
            continue;
        }
        if (text.startsWith("locate ")) {
            const QList<QByteArray> words = text.mid(7).split(' ');
            // Here the path ends at the first space and the name takes the rest with its spaces:
            // "locate out.txt Save as" looks for "Save as".
            if (words.size() >= 2)
                locate(QString::fromUtf8(words.first()), QString::fromUtf8(text.mid(7 + words.first().size() + 1)));
            continue;
        }
        if (text.startsWith("eval-pages ")) {
            const QByteArray rest = text.mid(11).trimmed();
            const int space = rest.indexOf(' ');
            if (space > 0)
                evalPages(QString::fromUtf8(rest.left(space)), QString::fromUtf8(rest.mid(space + 1)));
            continue;
        }
        if (text.startsWith("describe-games ")) {
            describeGames(QString::fromUtf8(text.mid(15).trimmed()));
            continue;
        }
        if (text.startsWith("record-game-sounds ")) {
            // Counted as run, so that a test knows the players are in place.
            recordGameSounds(QString::fromUtf8(text.mid(19).trimmed()));
            ++m_run;
            emit commandRun();
            continue;
        }
        if (text.startsWith("trigger ")) {
            // An action of the window by its object name, triggered as a click
            // on its menu entry or button would (a checkable one toggles).
            const QString name = QString::fromUtf8(text.mid(8).trimmed());
            // Run from the event loop, an action that opens a modal dialog does not hold up this
            // poll, and later polls can describe the dialog while it is open. A name that finds no
            // action still counts as run.
            QTimer::singleShot(0, this, [this, name] {
                if (auto *action = m_target->findChild<QAction *>(name))
                    action->trigger();
                ++m_run;
                emit commandRun();
            });
            continue;
        }
        if (text.startsWith("drop-files ") || text.startsWith("drop-image ")) {
            // Both command words are 11 characters long with their space. Runs of blanks are
            // folded and split, so a dropped file's path cannot contain spaces. "drop-image 100 50
            // 40 30 red" drops at 100, 50 and passes on "40 30 red".
            const QList<QByteArray> words = text.mid(11).simplified().split(' ');
            if (words.size() >= 3)
                dropLater(QPointF(words[0].toDouble(), words[1].toDouble()), words.mid(2),
                          text.startsWith("drop-image "));
            continue;
        }
        if (text.startsWith("invoke-item ")) {
            const QList<QByteArray> words = text.mid(12).simplified().split(' ');
            if (words.size() == 3)
                invokeItemLater(QPointF(words[0].toDouble(), words[1].toDouble()), words[2]);
            continue;
        }
        if (text.startsWith("invoke-text ")) {
            // "invoke-text <slot> <text>": a slot taking one text.
            const QByteArray rest = text.mid(12).trimmed();
            const int space = rest.indexOf(' ');
            if (space > 0)
                invokeWithTextLater(rest.left(space), QString::fromUtf8(rest.mid(space + 1)));
            continue;
        }
        if (!text.startsWith("invoke "))
            continue;
        const QList<QByteArray> words = text.mid(7).simplified().split(' ');
        const QMetaObject *meta = m_target->metaObject();
        if (words.size() == 2) {
            bool isNumber = false;
            const int argument = words[1].toInt(&isNumber);
            // The signature is part of the lookup: "invoke show 3" needs a slot show(int), and
            // "invoke show" needs show(). A second word that is no number, or a slot that is not
            // found, drops the line without raising m_run.
            const int index = isNumber ? meta->indexOfSlot(words[0] + "(int)") : -1;
            if (index >= 0)
                runLater(index, argument, true);
            continue;
        }
        const int index = words.size() == 1 ? meta->indexOfSlot(words[0] + "()") : -1;
        if (index < 0)
            continue;
        runLater(index, 0, false);
    }
}

void TestCommandChannel::dropLater(const QPointF &scenePoint, const QList<QByteArray> &words, bool image)
{
    // Point and words are copied into the function object, as it runs after the poll's own data is
    // gone.
    QTimer::singleShot(0, this, [this, scenePoint, words, image] {
        QGraphicsScene *scene = nullptr;
        for (QGraphicsView *view : m_target->findChildren<QGraphicsView *>())
            if (view->isVisible() && view->scene() && view->scene()->inherits("zt::ScrivoScene"))
                scene = view->scene();
        if (scene) {
            QMimeData mime;
            if (image && words.size() >= 3) {
                // The words are width, height and colour: "40 30 red" makes a plain red picture of
                // 40 by 30 pixels.
                QImage bitmap(words[0].toInt(), words[1].toInt(), QImage::Format_ARGB32);
                bitmap.fill(QColor(QString::fromLatin1(words[2])));
                mime.setImageData(bitmap);
            } else {
                QList<QUrl> urls;
                for (const QByteArray &word : words)
                    urls << QUrl::fromLocalFile(QString::fromUtf8(word));
                mime.setUrls(urls);
            }
            QGraphicsSceneDragDropEvent event(QEvent::GraphicsSceneDrop);
            event.setScenePos(scenePoint);
            event.setMimeData(&mime);
            event.setPossibleActions(Qt::CopyAction);
            event.setProposedAction(Qt::CopyAction);
            // The event is handled before sendEvent returns, so the event and its data can live on
            // the stack.
            QCoreApplication::sendEvent(scene, &event);
        }
        // The count goes up even when no scene was found, so a waiting test goes on and has to
        // check the effect itself.
        ++m_run;
        emit commandRun();
    });
}

void TestCommandChannel::invokeItemLater(const QPointF &scenePoint, const QByteArray &slot)
{
    QTimer::singleShot(0, this, [this, scenePoint, slot] {
        // The topmost item under the point, in the window's views, that has the slot.
        for (QGraphicsView *view : m_target->findChildren<QGraphicsView *>()) {
            if (!view->scene())
                continue;
            // The scene lists the items under a point from the top down, so the first one with the
            // slot is the topmost. The point is in scene coordinates and is tried in the scene of
            // each view in turn.
            for (QGraphicsItem *item : view->scene()->items(scenePoint)) {
                QGraphicsObject *object = item->toGraphicsObject();
                if (!object || object->metaObject()->indexOfSlot(slot + "()") < 0)
                    continue;
                QMetaObject::invokeMethod(object, slot.constData(), Qt::DirectConnection);
                ++m_run;
                emit commandRun();
                // Returning here keeps the slot to one call, even if another view shows the same
                // scene. When no item has the slot, the function ends without raising m_run,
                // unlike a drop without a scene.
                return;
            }
        }
    });
}

void TestCommandChannel::invokeWithTextLater(const QByteArray &slot, const QString &argument)
{
    // Qt normalizes signatures, so a slot declared with "const QString &" is found under
    // "(QString)" as well. An unknown slot is dropped before anything is queued.
    const int index = m_target->metaObject()->indexOfSlot(slot + "(QString)");
    if (index < 0)
        return;
    QTimer::singleShot(0, this, [this, index, argument] {
        m_target->metaObject()->method(index).invoke(m_target, Qt::DirectConnection, Q_ARG(QString, argument));
        ++m_run;
        emit commandRun();
    });
}

void TestCommandChannel::runLater(int index, int argument, bool withArgument)
{
    // The slot runs from the event loop, as a queued call would; the count goes
    // up once it has returned (after any modal window it opened has closed).
    QTimer::singleShot(0, this, [this, index, argument, withArgument] {
        // The index counts from the topmost base class, as indexOfSlot returns it and method()
        // expects it. The argument is used just when withArgument is set; the 0 passed for a slot
        // without parameters goes nowhere.
        const QMetaMethod method = m_target->metaObject()->method(index);
        if (withArgument)
            method.invoke(m_target, Qt::DirectConnection, Q_ARG(int, argument));
        else
            method.invoke(m_target, Qt::DirectConnection);
        ++m_run;
        emit commandRun();
    });
}

} // namespace zt
