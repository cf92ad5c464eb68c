#include "common/widgets/scrollbox.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimerEvent>
#include <QToolBar>

#include <cmath>

namespace zt {

namespace {

std::function<int()> &scrollboxToolSource()
{
    static std::function<int()> source;
    return source;
}

std::function<bool(const QPoint &)> &scrollboxTrashHover()
{
    static std::function<bool(const QPoint &)> hover;
    return hover;
}

int scrollboxToolOf(const QAction *action)
{
    bool ok = false;
    const int tool = action->property("t").toInt(&ok);
    return ok ? tool : -1;
}

QPoint scrollboxRounded(const QPointF &p)
{
    return QPoint(int(std::lround(p.x())), int(std::lround(p.y())));
}

// The icon with every pixel's alpha halved.
QPixmap scrollboxHalfTransparent(const QPixmap &pixmap)
{
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), qAlpha(line[x]) / 2);
    }
    return QPixmap::fromImage(image);
}

} // namespace

// ---- ScrollBox ----

void ScrollBox::setCurrentToolSource(std::function<int()> source)
{
    scrollboxToolSource() = std::move(source);
}

void ScrollBox::setTrashHover(std::function<bool(const QPoint &)> hover)
{
    scrollboxTrashHover() = std::move(hover);
}

int ScrollBox::currentTool()
{
    const std::function<int()> &source = scrollboxToolSource();
    return source ? source() : 0;
}

bool ScrollBox::hoverTrash(const QPoint &globalPos)
{
    const std::function<bool(const QPoint &)> &hover = scrollboxTrashHover();
    return hover && hover(globalPos);
}

ScrollBox::ScrollBox(QToolBar *bar, const QSize &iconSize, const QSize &buttonSize, bool sync)
    : QTableWidget(nullptr), toolBar(bar), syncChecked(sync), scroller(bar->orientation(), nullptr)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    QPalette pal = palette();
    pal.setColor(QPalette::Button, Qt::white);
    setPalette(pal);
    setSizes(iconSize, buttonSize);
    toolBar->addWidget(this);
    scroller.attachTo(this);
    connect(toolBar, &QToolBar::orientationChanged, this, &ScrollBox::init);
    connect(toolBar, &QToolBar::orientationChanged, &scroller, &QsKineticScroller::onOrientationChanged);
    connect(this, &QTableWidget::currentCellChanged, this, &ScrollBox::slot_currentCellChanged);
}

ScrollBox::~ScrollBox()
{
    qDeleteAll(floats);
    floats.clear();
}

bool ScrollBox::isVertical() const
{
    return toolBar->orientation() == Qt::Vertical;
}

Qt::Orientation ScrollBox::toolBarOrientation() const
{
    return toolBar->orientation();
}

int ScrollBox::actionCellCount() const
{
    return isVertical() ? qMax(0, rowCount() - 1) : columnCount();
}

void ScrollBox::setSizes(const QSize &iconSize, const QSize &buttonSize)
{
    if (iconSize == m_iconSize && buttonSize == m_buttonSize)
        return;
    m_iconSize = iconSize;
    m_buttonSize = buttonSize;
    init();
}

void ScrollBox::init()
{
    const QList<QAction *> list = actions();
    const int n = list.size();
    const int frameW = width() - contentsRect().width();
    const int frameH = height() - contentsRect().height();
    if (!isVertical()) {
        setRowCount(1);
        setColumnCount(n);
        for (int c = 0; c < n; ++c)
            setColumnWidth(c, m_buttonSize.width());
        setRowHeight(0, m_buttonSize.height());
        setMinimumHeight(m_buttonSize.height() + frameH);
        setMaximumHeight(m_buttonSize.height() + frameH);
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
        toolBar->resize(toolBar->width(), m_buttonSize.height() + frameH);
    } else {
        setColumnCount(1);
        setRowCount(n + 1);
        for (int r = 0; r <= n; ++r)
            setRowHeight(r, m_buttonSize.height());
        setColumnWidth(0, m_buttonSize.width());
        setMinimumWidth(m_buttonSize.width() + frameW);
        setMaximumWidth(m_buttonSize.width() + frameW);
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
        toolBar->resize(m_buttonSize.width() + frameW, toolBar->height());
        buildArrowRow();
    }
    layoutButtons(list, 0);
    if (syncChecked) {
        for (QAction *action : list) {
            if (action->isCheckable())
                connect(action, &QAction::toggled, this, &ScrollBox::slot_actionToggled, Qt::UniqueConnection);
        }
    }
}

void ScrollBox::layoutButtons(const QList<QAction *> &list, int start)
{
    const int current = ScrollBox::currentTool();
    for (int i = list.size() - 1; i >= 0; --i) {
        QAction *action = list.at(i);
        const int cell = start + i;
        const int tool = scrollboxToolOf(action);
        auto *button = new ScrollBoxBut(cell, tool, this);
        // Named after its action, so that the program's test channel finds it.
        button->setObjectName(action->objectName());
        button->setContentsMargins(0, 0, 0, 0);
        button->setFixedSize(m_buttonSize);
        button->setIconSize(m_iconSize);
        button->setAutoRaise(true);
        QAction *shown = action;
        if (tool < 0) {
            if (syncChecked && action->isChecked())
                button->setHighlighted(true);
        } else {
            if (tool < ToolIdCount) {
                toolButtons[tool] = button;
                if (tool == current) {
                    button->setHighlighted(true);
                    m_highlightedTool = tool;
                }
            }
            if (action->isCheckable()) {
                // The box shows the current tool by its highlight, not by a
                // checked state: the button gets a plain copy of the action.
                shown = new QAction(action->icon(), action->toolTip(), this);
                shown->setToolTip(action->toolTip());
                shown->setProperty("t", action->property("t"));
                shown->setProperty("h", action->property("h"));
                shown->setProperty("scrollBoxSource", QVariant::fromValue(static_cast<QObject *>(action)));
                connect(shown, &QAction::triggered, action, &QAction::trigger);
            }
        }
        button->setDefaultAction(shown);
        // The plain copy the replaced button showed goes with it.
        auto *old = qobject_cast<ScrollBoxBut *>(isVertical() ? cellWidget(cell, 0) : cellWidget(0, cell));
        if (old && old->defaultAction() && old->defaultAction()->parent() == this
            && old->defaultAction()->property("scrollBoxSource").isValid())
            old->defaultAction()->deleteLater();
        if (isVertical()) {
            setCellWidget(cell, 0, button);
            if (m_expandState != 0)
                showRow(cell);
            else
                setRowHidden(cell, action->property("h").toBool());
        } else {
            setCellWidget(0, cell, button);
        }
    }
}

void ScrollBox::buildArrowRow()
{
    const int row = rowCount() - 1;
    if (row < 0)
        return;
    if (m_expandState == -1) {
        hideRow(row);
        return;
    }
    showRow(row);
    auto *arrow = new QToolButton;
    arrow->setContentsMargins(0, 0, 0, 0);
    arrow->setFixedSize(m_buttonSize);
    arrow->setIconSize(m_iconSize);
    arrow->setAutoRaise(true);
    arrow->setIcon(QIcon(m_expandState == 1 ? QStringLiteral(":/panel/resources/images/up_arrow.png")
                                            : QStringLiteral(":/panel/resources/images/down_arrow.png")));
    connect(arrow, &QToolButton::clicked, this, &ScrollBox::slot_arrowClicked);
    setCellWidget(row, 0, arrow);
}

QToolButton *ScrollBox::arrowButton() const
{
    if (!isVertical() || rowCount() == 0)
        return nullptr;
    return qobject_cast<QToolButton *>(cellWidget(rowCount() - 1, 0));
}

void ScrollBox::setExpanded(int state)
{
    if (!isVertical())
        return;
    m_expandState = state;
    buildArrowRow();
    for (int row = actionCellCount() - 1; row >= 0; --row) {
        QAction *action = actionAt(row);
        if (action && action->property("h").toBool())
            setRowHidden(row, state == 0);
    }
}

void ScrollBox::slot_arrowClicked()
{
    setExpanded(m_expandState == 0 ? 1 : 0);
}

void ScrollBox::highlightTool(int tool)
{
    if (tool < 0 || tool >= ToolIdCount)
        return;
    if (m_highlightedTool >= 0 && m_highlightedTool < ToolIdCount && toolButtons[m_highlightedTool])
        toolButtons[m_highlightedTool]->setHighlighted(false);
    if (ScrollBoxBut *button = toolButtons[tool]) {
        button->setHighlighted(true);
        m_highlightedTool = tool;
    }
}

ScrollBoxBut *ScrollBox::buttonAt(int index) const
{
    if (index < 0)
        return nullptr;
    if (isVertical())
        return index < actionCellCount() ? qobject_cast<ScrollBoxBut *>(cellWidget(index, 0)) : nullptr;
    return index < columnCount() ? qobject_cast<ScrollBoxBut *>(cellWidget(0, index)) : nullptr;
}

QAction *ScrollBox::actionAt(int index) const
{
    ScrollBoxBut *button = buttonAt(index);
    if (!button || !button->defaultAction())
        return nullptr;
    QAction *action = button->defaultAction();
    // A plain copy stands for the box's own checkable action.
    if (QObject *source = action->property("scrollBoxSource").value<QObject *>())
        return qobject_cast<QAction *>(source);
    return action;
}

ScrollBoxBut *ScrollBox::buttonForAction(QAction *action) const
{
    if (!action)
        return nullptr;
    for (int c = columnCount() - 1; c >= 0; --c) {
        for (int r = rowCount() - 1; r >= 0; --r) {
            auto *button = qobject_cast<ScrollBoxBut *>(cellWidget(r, c));
            if (!button || !button->defaultAction())
                continue;
            QAction *shown = button->defaultAction();
            if (shown == action || shown->property("scrollBoxSource").value<QObject *>() == action)
                return button;
        }
    }
    return nullptr;
}

ScrollBoxBut *ScrollBox::toolButton(int tool) const
{
    return tool >= 0 && tool < ToolIdCount ? toolButtons[tool] : nullptr;
}

QPoint ScrollBox::buttonCenterGlobal(QAction *action) const
{
    ScrollBoxBut *button = buttonForAction(action);
    if (!button)
        return QPoint(0, 0);
    return button->mapToGlobal(QPoint(button->width(), button->height() / 2));
}

void ScrollBox::slot_currentCellChanged(int currentRow, int currentColumn)
{
    if (currentRow >= 0 && currentColumn >= 0)
        setCurrentCell(-1, -1);
}

void ScrollBox::slot_actionToggled(bool checked)
{
    if (auto *action = qobject_cast<QAction *>(sender())) {
        if (ScrollBoxBut *button = buttonForAction(action))
            button->setHighlighted(checked);
    }
}

void ScrollBox::buttonRelease(int buttonIndex, QPoint releaseGlobalPos)
{
    const QPoint inBox = mapFromGlobal(releaseGlobalPos);
    const QRect contents = contentsRect();
    if (contents.contains(inBox)) {
        moveButton(buttonIndex, inBox - contents.topLeft());
        return;
    }
    QAction *action = actionAt(buttonIndex);
    if (!action)
        return;
    ScrollBoxFloat *copy = floats.value(action);
    if (!copy) {
        copy = new ScrollBoxFloat(this);
        copy->setDefaultAction(action);
        copy->setFixedSize(m_buttonSize);
        copy->setIconSize(m_iconSize);
        floats.insert(action, copy);
        copy->show();
    }
    copy->move(releaseGlobalPos - QPoint(m_buttonSize.width() / 2, m_buttonSize.height() / 2));
}

void ScrollBox::moveButton(int from, const QPoint &contentsPoint)
{
    const int count = actionCellCount();
    if (from < 0 || from >= count)
        return;
    int target = isVertical() ? rowAt(contentsPoint.y()) : columnAt(contentsPoint.x());
    if (target < 0 || target >= count) {
        target = count - 1;
        if (isVertical() && m_expandState == 0) {
            while (target > 0 && actionAt(target) && actionAt(target)->property("h").toBool())
                --target;
        }
    }
    if (target == from)
        return;
    QList<QAction *> list;
    int start;
    if (target < from) {
        start = target;
        list << actionAt(from);
        for (int i = target; i < from; ++i)
            list << actionAt(i);
    } else {
        start = from;
        for (int i = from + 1; i <= target; ++i)
            list << actionAt(i);
        list << actionAt(from);
    }
    if (list.contains(nullptr))
        return;
    layoutButtons(list, start);
}

void ScrollBox::removeFloat(ScrollBoxFloat *copy)
{
    floats.remove(floats.key(copy));
    copy->deleteLater();
}

void ScrollBox::dropFloatBack(ScrollBoxFloat *copy)
{
    const QPoint centre = mapFromGlobal(copy->mapToGlobal(QPoint(copy->width() / 2, copy->height() / 2)));
    const QRect contents = contentsRect();
    if (!contents.contains(centre))
        return;
    QAction *action = copy->defaultAction();
    for (int i = actionCellCount() - 1; i >= 0; --i) {
        if (actionAt(i) == action) {
            moveButton(i, centre - contents.topLeft());
            removeFloat(copy);
            return;
        }
    }
}

// ---- ScrollBoxBut ----

ScrollBoxBut::ScrollBoxBut(int cell, int toolNumber, ScrollBox *owner)
    : QToolButton(nullptr), index(cell), tool(toolNumber), box(owner)
{
    setAutoFillBackground(true);
    clickTimer.setSingleShot(true);
    clickTimer.setInterval(500);
    connect(&clickTimer, &QTimer::timeout, this, &QToolButton::click);
    connect(box->horizontalScrollBar(), &QScrollBar::valueChanged, this, &ScrollBoxBut::slot_sbValueChanged);
    connect(box->verticalScrollBar(), &QScrollBar::valueChanged, this, &ScrollBoxBut::slot_sbValueChanged);
}

ScrollBoxBut::~ScrollBoxBut()
{
    delete dragLabel;
    if (tool >= 0 && tool < ToolIdCount && box->toolButtons[tool] == this)
        box->toolButtons[tool] = nullptr;
}

void ScrollBoxBut::setHighlighted(bool on)
{
    if (highlighted == on)
        return;
    highlighted = on;
    update();
}

void ScrollBoxBut::slot_sbValueChanged()
{
    clickTimer.stop();
}

bool ScrollBoxBut::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        auto *me = static_cast<QMouseEvent *>(e);
        dragState = -1;
        const QPoint p = scrollboxRounded(me->localPos());
        pressX = p.x();
        pressY = p.y();
        box->scroller.holdDrag = true;
        clickTimer.start();
        // The box's scroller takes the press.
        e->ignore();
        return false;
    }
    case QEvent::MouseMove: {
        auto *me = static_cast<QMouseEvent *>(e);
        if (dragState == -1) {
            const QPoint p = scrollboxRounded(me->localPos());
            const int dx = p.x() - pressX;
            const int dy = p.y() - pressY;
            if (dx * dx + dy * dy < 100)
                return false;
            const bool vertical = box->isVertical();
            const bool scroll = vertical ? std::abs(dy) >= std::abs(dx) : std::abs(dx) >= std::abs(dy);
            if (scroll) {
                dragState = 1;
                box->scroller.holdDrag = false;
                e->ignore();
                return false;
            }
            dragState = 0;
            clickTimer.stop();
            const QPixmap pixmap = scrollboxHalfTransparent(icon().pixmap(iconSize(), QIcon::Normal, QIcon::Off));
            if (!dragLabel) {
                dragLabel = new QLabel(nullptr, Qt::Tool | Qt::FramelessWindowHint);
                dragLabel->setAttribute(Qt::WA_TranslucentBackground);
                dragLabel->setPixmap(pixmap);
                dragLabel->resize(pixmap.size());
            }
            dragOffsetX = (width() - pixmap.width()) / 2 - pressX;
            dragOffsetY = (height() - pixmap.height()) / 2 - pressY;
            dragLabel->move(scrollboxRounded(me->screenPos()) + QPoint(dragOffsetX, dragOffsetY));
            dragLabel->show();
            e->accept();
            return true;
        }
        if (dragState == 0) {
            if (dragLabel)
                dragLabel->move(scrollboxRounded(me->screenPos()) + QPoint(dragOffsetX, dragOffsetY));
            e->accept();
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto *me = static_cast<QMouseEvent *>(e);
        const bool wasRunning = clickTimer.isActive();
        clickTimer.stop();
        box->scroller.holdDrag = false;
        if (dragState == 0) {
            QPoint centre = scrollboxRounded(me->screenPos()) + QPoint(dragOffsetX, dragOffsetY);
            if (dragLabel) {
                dragLabel->hide();
                centre += QPoint(dragLabel->width() / 2, dragLabel->height() / 2);
            }
            dragState = -1;
            QMetaObject::invokeMethod(box, "buttonRelease", Qt::QueuedConnection, Q_ARG(int, index),
                                      Q_ARG(QPoint, centre));
            e->accept();
            return true;
        }
        if (wasRunning)
            QMetaObject::invokeMethod(this, "click", Qt::QueuedConnection);
        dragState = -1;
        // The box's scroller ends its press or drag (and coasts after a drag).
        e->ignore();
        return false;
    }
    default:
        return QToolButton::event(e);
    }
}

void ScrollBoxBut::paintEvent(QPaintEvent *e)
{
    if (highlighted) {
        QPainter painter(this);
        painter.setPen(QPen(Qt::yellow, 3));
        QColor fill(Qt::yellow);
        fill.setAlpha(60);
        painter.setBrush(fill);
        painter.drawRect(QRect(QPoint(1, 1), QPoint(width() - 3, height() - 3)));
    }
    QToolButton::paintEvent(e);
}

// ---- ScrollBoxFloat ----

ScrollBoxFloat::ScrollBoxFloat(ScrollBox *owner) : QToolButton(nullptr), box(owner)
{
    setContentsMargins(0, 0, 0, 0);
    setAutoRaise(true);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

bool ScrollBoxFloat::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        auto *me = static_cast<QMouseEvent *>(e);
        moved = false;
        const QPoint p = scrollboxRounded(me->localPos());
        pressX = p.x();
        pressY = p.y();
        e->accept();
        return true;
    }
    case QEvent::MouseMove: {
        auto *me = static_cast<QMouseEvent *>(e);
        moved = true;
        const QPoint p = scrollboxRounded(me->localPos());
        move(pos() + p - QPoint(pressX, pressY));
        ScrollBox::hoverTrash(scrollboxRounded(me->screenPos()));
        e->accept();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *me = static_cast<QMouseEvent *>(e);
        if (moved) {
            if (ScrollBox::hoverTrash(scrollboxRounded(me->screenPos()))) {
                ScrollBox::hoverTrash(QPoint(-1000000000, -1000000000));
                box->removeFloat(this);
            } else {
                box->dropFloatBack(this);
            }
        } else if (defaultAction()) {
            defaultAction()->trigger();
        }
        e->accept();
        return true;
    }
    default:
        return QToolButton::event(e);
    }
}

// ---- ScrollBoxColPal ----

ScrollBoxColPal::ScrollBoxColPal()
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
}

bool ScrollBoxColPal::event(QEvent *e)
{
    if (e->type() == QEvent::WindowDeactivate && !doubleClicked)
        deleteLater();
    return FloatColorPaletteWidget::event(e);
}

void ScrollBoxColPal::mousePressEvent(QMouseEvent *e)
{
    FloatColorPaletteWidget::mousePressEvent(e);
    pressedButtons = int(e->buttons());
    if (e->buttons() != Qt::LeftButton)
        return;
    // The pop-up holds the mouse: a press outside its panel closes it.
    if (isCloseZone(int(std::lround(e->localPos().x())), int(std::lround(e->localPos().y())))) {
        deleteLater();
        return;
    }
    doubleClicked = false;
    selectedColor = QColor();
    if (clickTimerId)
        killTimer(clickTimerId);
    clickTimerId = startTimer(QApplication::doubleClickInterval(), Qt::CoarseTimer);
}

void ScrollBoxColPal::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    doubleClicked = true;
    if (clickTimerId)
        killTimer(clickTimerId);
    clickTimerId = 0;
    FloatColorPaletteWidget::mouseDoubleClickEvent(e);
}

void ScrollBoxColPal::mouseReleaseEvent(QMouseEvent *e)
{
    if (pressedButtons != int(Qt::LeftButton))
        return;
    if (doubleClicked) {
        doubleClicked = false;
        return;
    }
    const int cell = cellAt(e->localPos().x(), e->localPos().y());
    if (cell < 0)
        return;
    selectedColor = cellColor(cell);
    if (!clickTimerId)
        emitSelection();
}

void ScrollBoxColPal::timerEvent(QTimerEvent *e)
{
    if (e->timerId() != clickTimerId || !clickTimerId) {
        FloatColorPaletteWidget::timerEvent(e);
        return;
    }
    killTimer(clickTimerId);
    clickTimerId = 0;
    if (selectedColor.isValid())
        emitSelection();
}

void ScrollBoxColPal::emitSelection()
{
    const QColor colour = selectedColor;
    selectedColor = QColor();
    emit colorSelected(colour);
    deleteLater();
}

} // namespace zt
