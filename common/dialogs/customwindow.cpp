#include "common/dialogs/customwindow.h"

#include "ui_customwindow.h"

#include "config/prefs.h"
#include "common/dialogs/modaldialogs.h"

#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

QList<CustomWindow *> CustomWindow::frameList;

// The frame's style sheet and icons are compiled into the library; a static
// library's resources must be registered by a call, or the linker drops them.
static void customwindowInitResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(customwindow);
        return true;
    }();
    Q_UNUSED(registered);
}

static QIcon customwindowIcon(const char *path)
{
    QIcon icon;
    icon.addFile(QString::fromLatin1(path), QSize(), QIcon::Normal, QIcon::Off);
    return icon;
}

static QPoint customwindowRounded(const QPointF &p)
{
    return QPoint(qRound(p.x()), qRound(p.y()));
}

CustomWindow::CustomWindow(QWidget *parent, bool unlisted)
    : QDialog(parent, Qt::WindowFlags())
{
    customwindowInitResources();
    ui = new Ui::CustomWindow;

    QFile css(QStringLiteral(":/CustomWindow.css"));
    if (css.open(QIODevice::ReadOnly)) {
        QByteArray bytes = css.readAll();
        const int nul = bytes.indexOf('\0');
        if (nul >= 0)
            bytes.truncate(nul);
        setStyleSheet(QString::fromUtf8(bytes));
        css.close();
    }

    ui->setupUi(this);
    ui->tbMenu->setIcon(customwindowIcon(":/ui/images/app_icon.png"));
    // The menu icon carries no menu: the mouse over it reaches the frame, so a
    // double-click on it closes the frame and a press there starts a drag, as
    // on the rest of the title bar.
    ui->tbMenu->setAttribute(Qt::WA_TransparentForMouseEvents, true);

    setWindowFlags(Qt::FramelessWindowHint);
    setMouseTracking(true);
    ui->titleBar->setMouseTracking(true);

    if (zt::prefs().flag(zt::PrefTabletOpt)) {
        ui->pbMax->setHidden(true);
        if (zt::prefs().tabletToolsSize > 127) {
            ui->titleBar->setStyleSheet(QStringLiteral("font-size: ") + QStringLiteral("60") + QStringLiteral("px;"));
            ui->titleBar->setFixedHeight(100);
            ui->LTitle->setFixedHeight(70);
            ui->pbClose->setFixedSize(70, 70);
            ui->pbClose->setIconSize(QSize(70, 70));
            ui->pbClose->setGeometry(482, 0, 70, 70);
            ui->tbMenu->setFixedSize(43, 43);
            ui->tbMenu->setIconSize(QSize(43, 43));
        }
    }

    ui->LTitle->setMouseTracking(true);
    ui->tbMenu->setMouseTracking(true);
    ui->pbMin->setMouseTracking(true);
    ui->pbMax->setMouseTracking(true);
    ui->pbClose->setMouseTracking(true);
    ui->centralWidget->setMouseTracking(true);

    contentLayout = new QHBoxLayout(ui->centralWidget);
    contentLayout->setContentsMargins(9, 9, 9, 9);

    addAction(ui->actionClose);

    connect(ui->pbMin, SIGNAL(clicked()), this, SLOT(minimizeBtnClicked()));
    connect(ui->pbMax, SIGNAL(clicked()), this, SLOT(maximizeBtnClicked()));
    connect(ui->pbClose, SIGNAL(clicked()), this, SLOT(close()));

    buttonMode = 7;
    dragging = false;
    ui->pbMax->setIcon(customwindowIcon(":/ui/images/app_rest.png"));

    if (!unlisted)
        frameList.append(this);
}

CustomWindow::~CustomWindow()
{
    delete ui;
    delete contentLayout;
    frameList.removeAll(this);
}

void CustomWindow::setContent(QWidget *content, const QString &title)
{
    m_content = content;
    if (content->windowFlags() & Qt::WindowStaysOnTopHint)
        setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    if (auto *dialog = qobject_cast<QDialog *>(content)) {
        contentIsDialog = true;
        connect(dialog, &QDialog::finished, this, &QDialog::done, Qt::QueuedConnection);
        connect(dialog, &QDialog::accepted, this, &QDialog::accept, Qt::QueuedConnection);
        connect(dialog, &QDialog::rejected, this, &QDialog::reject, Qt::QueuedConnection);
    } else {
        contentIsDialog = false;
        // Only contents that declare a cancelled() signal get that connection.
        if (content->metaObject()->indexOfSignal("cancelled()") >= 0)
            connect(content, SIGNAL(cancelled()), this, SLOT(reject()), Qt::QueuedConnection);
        connect(content, &QObject::destroyed, this, &QDialog::reject, Qt::QueuedConnection);
    }
    contentLayout->addWidget(content, 0);
    ui->centralWidget->setLayout(contentLayout);
    ui->LTitle->setText(title);
}

void CustomWindow::setButtonMode(int mode)
{
    buttonMode = mode;
    switch (mode) {
    case 0:
        ui->tbMenu->setHidden(true);
        ui->pbMin->setHidden(true);
        ui->pbMax->setHidden(true);
        ui->pbClose->setHidden(true);
        break;
    case 1:
        ui->tbMenu->setHidden(true);
        ui->pbMin->setHidden(true);
        ui->pbMax->setHidden(true);
        break;
    case 2:
        ui->tbMenu->setHidden(true);
        break;
    case 3:
        ui->pbMin->setHidden(true);
        ui->pbMax->setHidden(true);
        break;
    case 4:
        ui->pbMax->setHidden(true);
        showFullScreen();
        break;
    case 5:
        ui->pbMax->setHidden(true);
        break;
    case 6:
        ui->pbMin->setHidden(true);
        ui->pbMax->setIcon(customwindowIcon(":/ui/images/app_max.png"));
        break;
    default:
        ui->tbMenu->setVisible(true);
        ui->pbMin->setVisible(true);
        ui->pbMax->setVisible(true);
        ui->pbClose->setVisible(true);
        break;
    }
    ui->LTitle->setVisible(true);
}

void CustomWindow::setAllVisible(bool visible)
{
    const QList<CustomWindow *> frames = frameList;
    for (CustomWindow *frame : frames)
        frame->setVisible(visible);
}

bool CustomWindow::event(QEvent *e)
{
    if (e->type() == QEvent::Close && contentIsDialog) {
        if (QWidget *top = zt::topWindowAbove(this)) {
            // A modal window runs above this frame: that one is asked to close.
            e->ignore();
            QMetaObject::invokeMethod(top, "close", Qt::QueuedConnection);
        } else if (m_content) {
            // The content is asked at once, before the frame ends: a dialog
            // that asks before it closes (the painter's unsaved changes) keeps
            // the frame open when the answer is to stay, and what it stores on
            // closing is stored before the frame's runner reads its result and
            // deletes it. A close asked afterwards would come to a deleted
            // dialog, and its changes would go without a question.
            e->ignore();
            if (!m_content->close())
                return true;
        }
    }
    // QWidget's handling, not QDialog's: a visible frame is rejected at once.
    return QWidget::event(e);
}

void CustomWindow::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        const QPoint p = customwindowRounded(e->localPos());
        if (p.x() >= 5 && p.x() <= ui->titleBar->width() - 1 && p.y() >= 5 && p.y() <= ui->titleBar->height() - 1) {
            dragging = true;
            const QPoint offset = customwindowRounded(e->screenPos()) - frameGeometry().topLeft();
            dragOffsetX = offset.x();
            dragOffsetY = offset.y();
        }
    }
    e->accept();
}

void CustomWindow::mouseMoveEvent(QMouseEvent *e)
{
    if (dragging && !zt::prefs().flag(zt::PrefTabletOpt) && (e->buttons() & Qt::LeftButton))
        move(customwindowRounded(e->screenPos()) - QPoint(dragOffsetX, dragOffsetY));
    e->accept();
}

void CustomWindow::mouseReleaseEvent(QMouseEvent *e)
{
    dragging = false;
    e->accept();
}

void CustomWindow::mouseDoubleClickEvent(QMouseEvent *e)
{
    const QPoint p = customwindowRounded(e->localPos());
    // Between the corners of the menu icon's rectangle as it reports them, its
    // right and bottom edge (right(), bottom()) left out: a double-click there
    // maximises like one elsewhere in the title bar.
    const QRect menu = ui->tbMenu->geometry();
    if (ui->tbMenu->isVisible() && p.x() >= menu.left() && p.x() < menu.right() && p.y() >= menu.top()
        && p.y() < menu.bottom()) {
        close();
    } else if (p.x() <= ui->titleBar->width() - 1 && p.y() <= ui->titleBar->height() - 1 && buttonMode != 4) {
        maximizeBtnClicked();
    }
    e->accept();
}

void CustomWindow::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void CustomWindow::moveWindow(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton) {
        move(customwindowRounded(event->screenPos()) - QPoint(dragOffsetX, dragOffsetY));
        event->accept();
    }
}

void CustomWindow::maximizeBtnClicked()
{
    if (isFullScreen() || isMaximized()) {
        ui->pbMax->setIcon(customwindowIcon(":/ui/images/app_max.png"));
        setWindowState(windowState() & ~Qt::WindowMaximized);
    } else {
        ui->pbMax->setIcon(customwindowIcon(":/ui/images/app_rest.png"));
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

void CustomWindow::minimizeBtnClicked()
{
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    else
        setWindowState(windowState() | Qt::WindowMinimized);
}
