#include "dialogs/codeedit/codeedit.h"

#include "common/dialogs/modaldialogs.h"
#include "common/widgets/codetextedit.h"
#include "dialogs/codeedit/codeedithighlighter.h"
#include "dialogs/codeedit/scripttext.h"
#include "dialogs/dialogwindowhost.h"
#include "dialogs/stylepreview/showstyles.h"
#include "dialogs/widgets/droppers.h"
#include "dialogs/widgets/editorstatus.h"
#include "document/scrivofile.h"
#include "scene/items/action/scriptitem.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/itemgroup.h"
#include "scene/pageshowhost.h"
#include "scene/scrivoscene.h"

#include <QAction>
#include <QCloseEvent>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zt {

namespace {

constexpr int codeeditIndent = 4;

} // namespace

CodeEdit::CodeEdit(QWidget *parent, const QString &text, int target, int itemId, bool home, int kind, bool group)
    : CommonEdit(parent), kind(kind), itemId(itemId), home(home), target(target), group(group),
      helpFilter(QStringLiteral("pages/instxt.html#code"))
{
    buildForm();
    setupDialogKeybButton(keybButton, false);
    m_codeWidget->installEventFilter(this);

    butSave->setVisible(itemId != -1);
    butCancelFound->hide();
    // Tab belongs to the code: no widget of the dialog takes the focus by it.
    for (QWidget *child : findChildren<QWidget *>())
        child->setFocusPolicy(Qt::ClickFocus);

    buildToolBar();

    if (kind == CodeEditMathML)
        m_codeWidget->setPlainText(text);
    else
        m_codeWidget->setPlainText(indentByBraces(flattenScriptLines(text)));
    switch (kind) {
    case CodeEditJavaScript:
        m_codeWidget->setBraces(QStringLiteral("{(["), QStringLiteral("})]"));
        break;
    case CodeEditCss:
        m_codeWidget->setBraces(QStringLiteral("{"), QStringLiteral("}"));
        break;
    default:
        m_codeWidget->setBraces(QStringLiteral("<"), QStringLiteral(">"));
        break;
    }
    butPrev->setVisible(kind == CodeEditCss);

    m_highlighter = new CodeEditHighlighter(m_codeWidget->document(), kind);
    connect(m_codeWidget, SIGNAL(highlightRequest(int, int)), m_highlighter, SLOT(slot_highlightRequest(int, int)));
    connect(m_codeWidget, SIGNAL(resetAllHighlights()), m_highlighter, SLOT(slot_resetAllHighlights()));
    connect(m_codeWidget, SIGNAL(resetBraceHighlights()), m_highlighter, SLOT(slot_resetBraceHighlights()));

    connect(butCancel, SIGNAL(clicked()), this, SLOT(reject()));
    connect(butCancelFound, SIGNAL(clicked()), this, SLOT(slot_resetDialogState()));
    connect(m_codeWidget->document(), SIGNAL(contentsChanged()), this, SLOT(slot_resetDialogState()));
    connect(m_codeWidget, SIGNAL(cursorPositionChanged()), this, SLOT(slot_cursorPositionChanged()));
    connect(butShowToolBar, SIGNAL(clicked()), this, SLOT(slot_showToolBar()));
    butShowToolBar->hide();
}

CodeEdit::~CodeEdit()
{
    delete toolBar;
}

void CodeEdit::buildForm()
{
    setObjectName(QStringLiteral("CodeEdit"));
    setWindowTitle(tr("Editor kódu"));
    resize(843, 534);
    setAutoFillBackground(true);
    auto *main = new QVBoxLayout(this);
    toolBarLayout = new QHBoxLayout;
    toolBarLayout->setObjectName(QStringLiteral("toolBarLayout"));
    butShowToolBar = new QPushButton(this);
    butShowToolBar->setObjectName(QStringLiteral("butShowToolBar"));
    butShowToolBar->setIcon(QIcon(QStringLiteral(":/panel/resources/images/down_arrow.png")));
    butShowToolBar->setIconSize(QSize(12, 12));
    butShowToolBar->setMaximumHeight(16);
    toolBarLayout->addWidget(butShowToolBar);
    main->addLayout(toolBarLayout);

    m_codeWidget = new CodeTextEdit(this);
    m_codeWidget->setObjectName(QStringLiteral("codeWidget"));
    main->addWidget(m_codeWidget, 1);

    auto *bottom = new QHBoxLayout;
    bottom->setObjectName(QStringLiteral("horizontalLayout"));
    addEditorStatusLabels(this, bottom, posLabel, statusLabel, 0);
    posLabel->setMinimumWidth(50);
    bottom->addStretch();
    const auto button = [this, bottom](const char *name, const QString &label) {
        auto *b = new QPushButton(label, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        bottom->addWidget(b);
        return b;
    };
    butPrev = button("butPrev", tr("Náhled"));
    butCancelFound = button("butCancelFound", tr("Zrušit označení"));
    butCancelFound->setIcon(QIcon(QStringLiteral(":/ui/images/app_close.png")));
    butCancelFound->setIconSize(QSize(8, 8));
    keybButton = new QToolButton(this);
    keybButton->setObjectName(QStringLiteral("keybButton"));
    bottom->addWidget(keybButton);
    butSave = button("butSave", tr("Uložit"));
    butOK = button("butOK", tr("OK"));
    butCancel = button("butCancel", tr("Zrušit"));
    main->addLayout(bottom);

    QMetaObject::connectSlotsByName(this);
}

void CodeEdit::buildToolBar()
{
    toolBar = new QToolBar;
    toolBar->setObjectName(QStringLiteral("codeToolBar"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar->setIconSize(QSize(16, 16));
    toolBar->setOrientation(Qt::Horizontal);

    QAction *findAction = toolBar->addAction(QIcon(QStringLiteral(":/panel/resources/images/zoom.png")), tr("Najít"));
    findAction->setObjectName(QStringLiteral("actionFind"));
    connect(findAction, SIGNAL(triggered()), this, SLOT(slot_findTriggered()));

    showIdsButton = new QToolButton;
    showIdsButton->setObjectName(QStringLiteral("butShowIds"));
    showIdsButton->setText(tr("Ukázat ID"));
    showIdsButton->setIcon(QIcon(QStringLiteral(":/general/resources/images/visible.png")));
    showIdsButton->setCheckable(true);
    showIdsButton->setPopupMode(QToolButton::MenuButtonPopup);
    showIdsButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto *idsMenu = new QMenu(showIdsButton);
    QAction *hiddenToo = idsMenu->addAction(tr("Včetně skrytých"));
    hiddenToo->setObjectName(QStringLiteral("actionIdsWithHidden"));
    connect(hiddenToo, SIGNAL(triggered()), this, SLOT(slot_showAllIds()));
    visibleOnlyAction = idsMenu->addAction(tr("Jen viditelné"));
    visibleOnlyAction->setObjectName(QStringLiteral("actionIdsVisibleOnly"));
    visibleOnlyAction->setCheckable(true);
    connect(visibleOnlyAction, SIGNAL(toggled(bool)), this, SLOT(slot_toggleIdsVisibility(bool)));
    showIdsButton->setMenu(idsMenu);
    connect(showIdsButton, SIGNAL(clicked()), this, SLOT(slot_showAllIds()));
    toolBar->addWidget(showIdsButton);

    QGraphicsView *view = nullptr;
    if (ScrivoScene *page = scene())
        view = page->views().value(0);
    auto *dropper = new SceneIdDropper(view);
    dropper->setObjectName(QStringLiteral("butPickId"));
    dropper->setText(tr("Vložit ID"));
    dropper->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    dropper->setAutoRaise(true);
    connect(dropper, SIGNAL(idDropped(QString)), this, SLOT(slot_idPicked(QString)));
    toolBar->addWidget(dropper);

    QAction *hide = toolBar->addAction(QIcon(QStringLiteral(":/panel/resources/images/up_arrow.png")), tr("Skrýt"));
    hide->setObjectName(QStringLiteral("actionHideToolBar"));
    connect(hide, SIGNAL(triggered()), this, SLOT(slot_hideToolBar()));

    // The tools leave the keyboard with the code.
    for (QWidget *child : toolBar->findChildren<QWidget *>())
        child->setFocusPolicy(Qt::NoFocus);
    toolBarLayout->addWidget(toolBar, 1);
}

ScrivoScene *CodeEdit::scene() const
{
    PageShowHost *host = pageShowHost();
    return host ? host->pageScene() : nullptr;
}

QString CodeEdit::editedText() const
{
    const QString text = m_codeWidget->document()->toPlainText();
    return kind == CodeEditMathML ? text : flattenScriptLines(text);
}

bool CodeEdit::store(const QString &text)
{
    ScrivoFile *document = currentDocument();
    if (group) {
        if (!document || !document->setGroupScript(itemId, text))
            return false;
        if (ScrivoScene *page = scene())
            if (ItemGroup *shown = page->groupById(itemId))
                shown->setScript(text);
        return true;
    }
    if (itemId == -2)
        return document && document->updateDocumentStyles(text);
    if (itemId < 0)
        return true;
    if (!document)
        return false;
    GraphicsFileItem *item = scene() ? scene()->fileItemById(itemId) : nullptr;
    if (target == CodeEditSource) {
        QString source = text;
        if (!document->setItemSource(itemId, home, source))
            return false;
        if (item)
            item->src = source;
    } else if (target == CodeEditScript) {
        if (!document->setItemScript(itemId, text))
            return false;
        if (item)
            item->setScript(text);
    }
    if (newItem) {
        newItem = false;
        if (auto *script = dynamic_cast<ScriptItem *>(item))
            script->setScriptEditor(this);
    }
    return true;
}

void CodeEdit::on_butSave_clicked()
{
    // A refused save (another user's row) was reported by the store; the
    // editor then counts nothing as saved.
    if (store(editedText()))
        saved = true;
}

void CodeEdit::on_butOK_clicked()
{
    // A save the store refused keeps the editor open, so nothing typed is lost.
    if (itemId != -1) {
        if (!store(editedText()))
            return;
        saved = true;
    }
    accept();
}

void CodeEdit::reject()
{
    if (newItem && !saved) {
        newItem = false;
        const int id = itemId;
        if (ScrivoScene *page = scene())
            if (GraphicsFileItem *item = page->fileItemById(id))
                delete item->graphicsItem();
        if (ScrivoFile *document = currentDocument())
            document->deleteItem(id);
        deleteLater();
    }
    CommonEdit::reject();
}

void CodeEdit::on_butPrev_clicked()
{
    if (kind != CodeEditCss)
        return;
    ShowStyles preview(editedText(), nullptr);
    execDialogOnStack(&preview);
}

void CodeEdit::selectRange(int start, int end)
{
    QTextCursor cursor = m_codeWidget->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    m_codeWidget->setTextCursor(cursor);
}

void CodeEdit::find()
{
    search.needle = modalGetText(this, tr("Najít"), tr("Prohledat kód"), QLineEdit::Normal, search.needle);
    slot_resetDialogState();
    if (search.needle.isEmpty()) {
        statusLabel->setText(tr("Nezadáno nic k vyhledání."));
        return;
    }
    search.text = m_codeWidget->document()->toPlainText();
    search.from = m_codeWidget->textCursor().position();
    search.caseSensitivity = Qt::CaseInsensitive;
    search.backward = false;
    int first = CodeSearch::findNext(search);
    CodeSearch::findAll(search);
    if (search.positions.isEmpty()) {
        statusLabel->setText(tr("Text \"%1\" nenalezen.").arg(search.needle));
        return;
    }
    if (first < 0)
        first = search.positions.first();
    m_codeWidget->highlightAll(search);
    butCancelFound->show();
    statusLabel->setText(tr("Text \"%1\" nalezen %2 krát.").arg(search.needle).arg(search.positions.size()));
    // Selecting changes no content, so the marks stay.
    selectRange(first, first + search.needle.size());
    dialogState = 1;
}

void CodeEdit::findNext(bool backwards)
{
    const QList<int> &hits = search.positions;
    if (dialogState != 1 || hits.isEmpty())
        return;
    const QTextCursor cursor = m_codeWidget->textCursor();
    const int p = backwards ? cursor.anchor() - 1 : cursor.position();
    int taken = -1;
    if (backwards && p < hits.first()) {
        taken = hits.size() - 1;
    } else if (hits.size() == 1) {
        taken = 0;
    } else if (!backwards && hits.last() < p) {
        taken = 0;
    } else {
        for (int i = 0; i + 1 < hits.size(); ++i) {
            if (hits.at(i) < p && p < hits.at(i + 1)) {
                taken = backwards ? i : i + 1;
                break;
            }
        }
    }
    // No pair of hits encloses the position: nothing moves.
    if (taken < 0)
        return;
    selectRange(hits.at(taken), hits.at(taken) + search.needle.size());
    statusLabel->setText(tr("%1. výskyt z %2").arg(taken + 1).arg(hits.size()));
}

void CodeEdit::slot_findTriggered()
{
    if (dialogState == 1)
        findNext(false);
    else
        find();
}

void CodeEdit::slot_hideToolBar()
{
    toolBar->hide();
    butShowToolBar->show();
}

void CodeEdit::slot_showToolBar()
{
    toolBar->show();
    butShowToolBar->hide();
}

void CodeEdit::repaintPageView()
{
    if (ScrivoScene *page = scene())
        for (QGraphicsView *view : page->views())
            view->viewport()->update();
}

void CodeEdit::slot_showAllIds()
{
    if (dialogState == 3) {
        slot_resetDialogState();
        return;
    }
    if (ScrivoScene *page = scene())
        page->showAllToolTips();
    showIdsButton->setChecked(false);
}

void CodeEdit::slot_toggleIdsVisibility(bool checked)
{
    slot_resetDialogState();
    if (checked) {
        if (ScrivoScene *page = scene())
            page->setToolTipOverlay(1);
        showIdsButton->setChecked(true);
        dialogState = 3;
    }
    repaintPageView();
}

void CodeEdit::slot_idPicked(QString id)
{
    QTextCursor cursor = m_codeWidget->textCursor();
    const int start = cursor.selectionStart();
    cursor.insertText(id);
    cursor.setPosition(start);
    cursor.setPosition(start + id.size(), QTextCursor::KeepAnchor);
    m_codeWidget->setTextCursor(cursor);
    // The click on the page may have activated the main window: typing goes
    // on in the code.
    activateWindow();
    m_codeWidget->setFocus();
}

void CodeEdit::slot_cursorPositionChanged()
{
    const QTextCursor cursor = m_codeWidget->textCursor();
    posLabel->setText(QStringLiteral("%1, %2").arg(cursor.blockNumber()).arg(cursor.columnNumber()));
}

bool CodeEdit::slot_resetDialogState()
{
    if (dialogState == 1) {
        search.positions.clear();
        emit m_codeWidget->resetAllHighlights();
        statusLabel->clear();
        butCancelFound->hide();
        dialogState = 0;
        return true;
    }
    if (dialogState == 3) {
        // Back to 0 first, so that unchecking the entry finds nothing to reset.
        dialogState = 0;
        showIdsButton->setChecked(false);
        visibleOnlyAction->setChecked(false);
        if (ScrivoScene *page = scene())
            page->setToolTipOverlay(0);
        repaintPageView();
        return true;
    }
    return false;
}

void CodeEdit::insertTabSpaces()
{
    QTextCursor cursor = m_codeWidget->textCursor();
    QTextCursor end = cursor;
    end.setPosition(cursor.selectionEnd());
    const int column = end.positionInBlock();
    cursor.insertText(QString(codeeditIndent - column % codeeditIndent, QLatin1Char(' ')));
    m_codeWidget->setTextCursor(cursor);
}

void CodeEdit::unindentBackward()
{
    QTextCursor cursor = m_codeWidget->textCursor();
    const int column = cursor.positionInBlock();
    const QString before = cursor.block().text().left(column);
    int n = 0;
    while (n < before.size() && before.at(before.size() - 1 - n).isSpace())
        ++n;
    const int r = column % codeeditIndent;
    const int count = qMin(n, r > 0 ? r : codeeditIndent);
    if (count <= 0)
        return;
    // Deleted behind the cursor; a selection keeps its anchor.
    const int anchor = cursor.anchor();
    const int position = cursor.position();
    QTextCursor remover(m_codeWidget->document());
    remover.setPosition(position - count);
    remover.setPosition(position, QTextCursor::KeepAnchor);
    remover.removeSelectedText();
    QTextCursor after = m_codeWidget->textCursor();
    const int newAnchor = anchor > position ? anchor - count : (anchor > position - count ? position - count : anchor);
    after.setPosition(newAnchor);
    after.setPosition(position - count, QTextCursor::KeepAnchor);
    m_codeWidget->setTextCursor(after);
}

void CodeEdit::smartHome(bool keepAnchor)
{
    QTextCursor cursor = m_codeWidget->textCursor();
    const int leading = leadingWhitespaceCount(cursor.block().text());
    const int column = cursor.positionInBlock();
    const int goal = cursor.block().position() + (column == leading ? 0 : leading);
    cursor.setPosition(goal, keepAnchor ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    m_codeWidget->setTextCursor(cursor);
}

void CodeEdit::newLineAdded_invokable(int leadingSpaces)
{
    QTextCursor cursor = m_codeWidget->textCursor();
    const int k = leadingSpaces - leadingWhitespaceCount(cursor.block().text());
    if (k <= 0)
        return;
    cursor.setPosition(cursor.block().position());
    cursor.insertText(QString(k, QLatin1Char(' ')));
    m_codeWidget->setTextCursor(cursor);
}

bool CodeEdit::event(QEvent *event)
{
    helpFilter.handleEvent(event);
    return CommonEdit::event(event);
}

bool CodeEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_codeWidget || event->type() != QEvent::KeyPress)
        return CommonEdit::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const int leading = leadingWhitespaceCount(m_codeWidget->textCursor().block().text());
    switch (key->key()) {
    case Qt::Key_F:
        if (key->modifiers() & Qt::ControlModifier)
            find();
        return false;
    case Qt::Key_Escape:
        return slot_resetDialogState();
    case Qt::Key_Tab:
        insertTabSpaces();
        return true;
    case Qt::Key_Backtab:
        unindentBackward();
        return true;
    case Qt::Key_Return:
        QMetaObject::invokeMethod(this, "newLineAdded_invokable", Qt::QueuedConnection, Q_ARG(int, leading));
        return false;
    case Qt::Key_Home:
        smartHome(key->modifiers() & Qt::ShiftModifier);
        return true;
    case Qt::Key_F3:
        findNext(key->modifiers() & Qt::ShiftModifier);
        return false;
    default:
        return false;
    }
}

void CodeEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return) {
        event->accept();
        QMetaObject::invokeMethod(this, "on_butOK_clicked", Qt::QueuedConnection);
        return;
    }
    CommonEdit::keyPressEvent(event);
}

void CodeEdit::closeEvent(QCloseEvent *event)
{
    CommonEdit::closeEvent(event);
    slot_resetDialogState();
    reject();
}

void CodeEdit::showEvent(QShowEvent *event)
{
    CommonEdit::showEvent(event);
    slot_cursorPositionChanged();
    m_codeWidget->setFocus();
}

} // namespace zt
