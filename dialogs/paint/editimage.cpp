/*
 * Builds the paint dialog around one image and decides when edits are kept. The constructor puts
 * an ARGB32 copy of the input into m_stored, lays out the palette and tool bars and builds the
 * scene from that copy. Saving, or closing in the keep-changes mode, runs commitImage(), which
 * replaces m_stored and its offset with the composed picture; image() returns that stored state,
 * so uncommitted edits do not show in it. Sizing and the palette's tool connections wait for the
 * first polish event. Closing the window and pressing Escape both go through confirmClose().
 */
#include "dialogs/paint/editimage.h"

#include "common/widgets/colpaltoolbar.h"
#include "common/widgets/penwidthslider.h"
#include "common/widgets/scrollbox.h"
#include "config/prefs.h"
#include "dialogs/dialogwindowhost.h"
#include "dialogs/paint/editimagecrop.h"
#include "dialogs/paint/editimagegpi.h"
#include "dialogs/paint/editimagegpibg.h"
#include "dialogs/paint/editimagegri.h"
#include "dialogs/paint/editimagegs.h"
#include "dialogs/paint/editimageundostep.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QSlider>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpacerItem>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

// The resource file lives in the static library; the linker keeps it only
// when something calls its initialiser (outside any namespace).
static void initEditImageResources()
{
    Q_INIT_RESOURCE(editimage);
}

namespace zt {

namespace {

// The caller owns the cursor. The hot spot counts in the scaled 32 by 32 picture, so (4, 30) lies
// near its lower left corner. A picture that did not load stays a null pixmap and is not scaled.
QCursor *editImageToolCursor(const QString &path, int hotX, int hotY)
{
    QPixmap pixmap(path);
    if (!pixmap.isNull())
        pixmap = pixmap.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return new QCursor(pixmap, hotX, hotY);
}

} // namespace

EditImage::EditImage(const QImage &input, QWidget *parent, bool closeKeepsChanges)
    : QDialog(parent), m_help(QStringLiteral("pages/insimg.html#edit")), m_closeKeepsChanges(closeKeepsChanges)
{
    // Has to run before the cursors and icons below are loaded, because their ":/editimage" paths
    // resolve only once the resource is registered.
    initEditImageResources();
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("EditImage"));
    resize(770, 243);
    setMinimumSize(770, 90);
    m_verticalLayout = new QVBoxLayout(this);
    m_verticalLayout->setSpacing(0);
    m_verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_horizontalLayout = new QHBoxLayout;
    m_horizontalLayout->setSpacing(0);
    m_horizontalLayout->addItem(new QSpacerItem(0, 34, QSizePolicy::Minimum, QSizePolicy::Fixed));
    m_verticalLayout->addLayout(m_horizontalLayout);
    m_vertLayout = new QVBoxLayout;
    m_vertLayout->setSpacing(0);
    m_gvLayout = new QVBoxLayout;
    m_vertLayout->addLayout(m_gvLayout);
    m_vertLayout->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Fixed));
    m_verticalLayout->addLayout(m_vertLayout);
    m_statusBar = new QLabel(this);
    m_statusBar->setObjectName(QStringLiteral("statusBar"));
    // The view takes every pixel the dialog grows by.
    m_statusBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_verticalLayout->addWidget(m_statusBar);
    setWindowTitle(tr("Malování"));

    if (input.width() < 1 || input.height() < 1) {
        // An empty input is replaced by one transparent pixel, so that the scene and the size
        // fields have an image to work with. The flag makes showEvent() queue the warning, which
        // then closes the dialog.
        m_invalidImage = true;
        m_imageWidth = m_imageHeight = 1;
        m_stored = new QImage(1, 1, QImage::Format_ARGB32);
        m_stored->fill(0);
    } else {
        m_stored = new QImage(input.convertToFormat(QImage::Format_ARGB32));
        m_imageWidth = input.width();
        m_imageHeight = input.height();
    }

    // The palette bar: pen width, pen and background colour. In tablet mode
    // it is not shown; the tool box's two first buttons stand for it.
    m_tablet = prefs().flag(PrefTabletOpt);
    m_paletteBar = new QToolBar(this);
    m_paletteBar->setObjectName(QStringLiteral("paletteToolBar"));
    if (m_tablet)
        m_paletteBar->hide();
    else
        m_horizontalLayout->addWidget(m_paletteBar);
    // Made in tablet mode too, where its bar is hidden: the pen pop-ups and the pen icon still
    // take width and colour from it.
    m_palette = new ColPalToolBarSimple(m_paletteBar, true);
    m_paletteBar->setMaximumWidth(m_paletteBar->sizeHint().width());

    m_pen.setCapStyle(Qt::RoundCap);
    m_pen.setWidth(m_palette->penWidth());
    // Half the pen width, rounded down, plus 2: a width of 5 gives 2 + 2 = 4.
    m_reach = (m_pen.width() >> 1) + 2;

    m_pickerCursor = editImageToolCursor(QStringLiteral(":/editimage/resources/images/color-chooser.png"), 4, 30);
    m_fillCursor = editImageToolCursor(QStringLiteral(":/editimage/resources/images/color_fill.png"), 7, 26);

    m_penColor = QColor(0, 0, 0);
    m_palette->setPenColor(m_penColor);
    m_bgColor = QColor(255, 255, 255);
    m_palette->setBrushColor(m_bgColor);

    m_toolsBar = new QToolBar(this);
    m_toolsBar->setObjectName(QStringLiteral("toolsToolBar"));
    m_horizontalLayout->addWidget(m_toolsBar);

    // The box is made before the tools are added, because addToolAction() looks at m_toolBox to
    // choose between the box and plain buttons.
    if (m_tablet) {
        // The box puts itself into the tools tool bar.
        m_toolBox = new ScrollBox(m_toolsBar, QSize(40, 40), QSize(48, 48), true);
        m_actPenWidth = new QAction(this);
        m_ownedActions.append(m_actPenWidth);
        m_actPenWidth->setObjectName(QStringLiteral("actPenWidth"));
        m_actPenWidth->setToolTip(tr("Síla tahu"));
        connect(m_actPenWidth, &QAction::triggered, this, &EditImage::slot_butPenWidth_clicked);
        m_toolBox->addAction(m_actPenWidth);
        slot_setPenWidthIcon();
        m_actPenColor = new QAction(QIcon(QStringLiteral(":/panel/resources/images/colpal.png")), QString(), this);
        m_ownedActions.append(m_actPenColor);
        m_actPenColor->setObjectName(QStringLiteral("actPenColor"));
        m_actPenColor->setToolTip(tr("Barva tahu"));
        connect(m_actPenColor, &QAction::triggered, this, &EditImage::slot_butPenColor_clicked);
        m_toolBox->addAction(m_actPenColor);
        // The first icon was drawn above, once m_actPenWidth existed; from here on it follows the
        // palette's colour and width.
        connect(m_palette, &ColPalToolBar::penColorChanged, this, &EditImage::slot_setPenWidthIcon);
        connect(m_palette, &ColPalToolBar::penWidthChanged, this, &EditImage::slot_setPenWidthIcon);
    }

    // The order of these calls is the order of the tools. Undo and redo start disabled, as nothing
    // has been edited yet.
    m_actUndo = addToolAction(tr("Zpět"), QStringLiteral(":/panel/resources/images/undo.png"), SLOT(slot_undo()));
    m_actUndo->setEnabled(false);
    m_actRedo = addToolAction(tr("Znovu"), QStringLiteral(":/panel/resources/images/redo.png"), SLOT(slot_redo()));
    m_actRedo->setEnabled(false);
    m_actPicker = addToolAction(tr("Kapátko"), QStringLiteral(":/editimage/resources/images/color-chooser.png"),
                                SLOT(slot_butGetCol_clicked()));
    m_actPicker->setCheckable(true);
    m_actPen = addToolAction(tr("Tužka"), QStringLiteral(":/editimage/resources/images/pencil.png"),
                             SLOT(slot_butDoPen_clicked()));
    m_actPen->setCheckable(true);
    m_actEraser = addToolAction(tr("Guma"), QStringLiteral(":/editimage/resources/images/eraser.png"),
                                SLOT(slot_butDoEraser_clicked()));
    m_actEraser->setCheckable(true);
    m_actReplace = addToolAction(tr("Nahradit barvu"), QStringLiteral(":/editimage/resources/images/change-color.png"),
                                 SLOT(slot_butSetAlpha_clicked()));
    m_actReplace->setCheckable(true);
    m_actFill = addToolAction(tr("Vyplnit barvou"), QStringLiteral(":/editimage/resources/images/color_fill.png"),
                              SLOT(slot_butFillCol_clicked()));
    m_actFill->setCheckable(true);
    m_actZoomOut = addToolAction(tr("Zmenšit"), QStringLiteral(":/editimage/resources/images/zoom_out.png"),
                                 SLOT(slot_butZoomOut_clicked()));
    m_actZoomIn = addToolAction(tr("Zvětšit"), QStringLiteral(":/editimage/resources/images/zoom_in.png"),
                                SLOT(slot_butZoomIn_clicked()));
    addToolAction(tr("Překlopit vodorovně"), QStringLiteral(":/editimage/resources/images/mirror_horiz.png"),
                  SLOT(slot_butHorizMirror_clicked()));
    addToolAction(tr("Překlopit svisle"), QStringLiteral(":/editimage/resources/images/mirror_vert.png"),
                  SLOT(slot_butVertMirror_clicked()));
    addToolAction(tr("Otočit"), QStringLiteral(":/editimage/resources/images/rot90.png"),
                  SLOT(slot_butRot90Right_clicked()));
    m_actSelect = addToolAction(tr("Výběr oblasti"), QStringLiteral(":/editimage/resources/images/sel_rect.png"),
                                SLOT(slot_butSelectRect_clicked()));
    m_actSelect->setCheckable(true);
    addToolAction(tr("Ořezat"), QStringLiteral(":/editimage/resources/images/crop.png"), SLOT(slot_butCrop_clicked()));

    // Save is offered where closing asks about changes. With m_closeKeepsChanges set,
    // confirmClose() commits without a question, so no button is made.
    if (!m_closeKeepsChanges && m_tablet) {
        addToolAction(tr("Uložit"), QStringLiteral(":/panel/resources/images/save_icon.png"),
                      SLOT(slot_butSave_clicked()));
    } else if (!m_closeKeepsChanges) {
        auto *before = new QWidget;
        before->setFixedSize(2, 2);
        m_toolsBar->addWidget(before);
        m_saveButton = new QPushButton(tr("Uložit"));
        m_saveButton->setObjectName(QStringLiteral("butSave"));
        // Push buttons in a dialog are auto-default, and Enter could otherwise press Save.
        m_saveButton->setAutoDefault(false);
        connect(m_saveButton, &QPushButton::clicked, this, &EditImage::slot_butSave_clicked);
        m_toolsBar->addWidget(m_saveButton);
        auto *after = new QWidget;
        after->setFixedSize(2, 2);
        m_toolsBar->addWidget(after);
    }

    if (m_toolBox)
        m_toolBox->init();
    // The tools keep their room; the palette bar folds what does not fit.
    m_toolsBar->setMinimumWidth(m_toolsBar->sizeHint().width());

    buildScene(*m_stored);

    // The limits come from the main window's screen, else the primary one, else 1024 by 768. They
    // still include the window frame, which event() subtracts at the first polish.
    QWidget *screenOf = dialogMainWindow();
    QScreen *screen = screenOf ? screenOf->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    m_availWidth = available.width();
    m_availHeight = available.height();
}

EditImage::~EditImage()
{
    delete m_crop;
    clearScene();
    delete m_pickerCursor;
    delete m_fillCursor;
    delete m_stored;
    delete m_palette;
    delete m_view;
    // The actions are also children of the dialog; deleting one takes it off the child list, so
    // the base destructor does not delete it again.
    qDeleteAll(m_ownedActions);
    m_undo.clear();
    delete m_strokeStep;
}

// Returns the last committed picture, or the converted input before any commit. QImage shares its
// pixels by reference count, so the returned copy stays valid when commitImage() deletes m_stored.
// offset may be null.
QImage EditImage::image(QPoint *offset) const
{
    if (offset)
        *offset = QPoint(m_storedOffsetX, m_storedOffsetY);
    return *m_stored;
}

// Makes the action, records it for action() and the destructor, and shows it in the tool box if
// there is one, else as a button in the tool bar. slot must be a SLOT() string, as it serves both
// the connection and the button's object name.
QAction *EditImage::addToolAction(const QString &toolTip, const QString &iconPath, const char *slot)
{
    auto *action = new QAction(QIcon(iconPath), QString(), this);
    m_ownedActions.append(action);
    action->setToolTip(toolTip);
    // The slot is looked up by name at run time: a slot renamed without its string shows up as a
    // warning and a dead button, not as a build error.
    connect(action, SIGNAL(triggered()), this, slot);
    if (m_toolBox) {
        m_toolBox->addAction(action);
        return action;
    }
    auto *button = new QToolButton;
    // Named after its slot ("butHorizMirror", "undo"), so that the program's
    // test channel can find it.
    QString name = QString::fromLatin1(slot + 1).section(QLatin1Char('('), 0, 0);
    // SLOT() puts a "1" in front, which slot + 1 skips. "1slot_butRot90Right_clicked()" is first
    // cut to "slot_butRot90Right_clicked" and here to "butRot90Right".
    name.remove(QRegularExpression(QStringLiteral("^slot_|_clicked$")));
    button->setObjectName(name);
    button->setDefaultAction(action);
    button->setMaximumSize(30, 30);
    m_toolsBar->addWidget(button);
    return action;
}

// The pop-ups are tool windows of the dialog's own, placed beside their
// button of the tool box (the middle of its right edge, centred on its height).
void EditImage::slot_butPenWidth_clicked()
{
    auto *popup = new PenWidthSlider;
    // The flags are passed along because setParent() without them resets them, and the pop-up
    // would become a widget inside the dialog.
    popup->setParent(this, popup->windowFlags());
    popup->setFixedSize(140, 32);
    popup->slider()->setFixedSize(137, 29);
    popup->slider()->move(2, 2);
    QSlider *source = m_palette->penWidthSlider();
    if (source) {
        // Range first, then value: a slider clamps its value to its range, so 120 would become 99
        // under the default 0 to 99. The connection comes last, so that copying the value does not
        // write back to the palette.
        popup->slider()->setMinimum(source->minimum());
        popup->slider()->setMaximum(source->maximum());
        popup->slider()->setValue(source->value());
        popup->slot_valueChanged(source->value());
        connect(popup->slider(), &QSlider::valueChanged, source, &QSlider::setValue);
    }
    const QPoint at = m_toolBox ? m_toolBox->buttonCenterGlobal(m_actPenWidth) : mapToGlobal(QPoint(0, 0));
    // Moves up by half the pop-up's height of 32, which centres it on the button.
    popup->move(at - QPoint(0, 16));
    popup->show();
    popup->activateWindow();
    // Grabbed once shown: a pop-up not yet shown has no window of its own, and
    // the grab would go to the dialog's window, whose activation by the first
    // press would close the pop-up before it took the press.
    popup->slider()->grabMouse();
}

void EditImage::slot_butPenColor_clicked()
{
    auto *popup = new ScrollBoxColPal;
    popup->setObjectName(QStringLiteral("penColourPopup"));
    popup->setParent(this, popup->windowFlags());
    const QPoint at = m_toolBox ? m_toolBox->buttonCenterGlobal(m_actPenColor) : mapToGlobal(QPoint(0, 0));
    popup->move(at - QPoint(0, 26));
    connect(popup, &ScrollBoxColPal::colorSelected, this, &EditImage::slot_scrollBoxColPalDone);
    popup->show();
    popup->activateWindow();
    // Grabbed once shown, as the pen width's pop-up.
    popup->grabMouse();
}

void EditImage::slot_scrollBoxColPalDone(QColor colour)
{
    m_palette->setPenColor(colour);
}

// Paints a sample of the current pen as the icon of the tool box's width button. Outside tablet
// mode that action does not exist and nothing happens.
void EditImage::slot_setPenWidthIcon()
{
    if (!m_actPenWidth)
        return;
    QPixmap pixmap(40, 40);
    pixmap.fill(Qt::white);
    const int width = m_palette->penWidth();
    // Width 0 is left out, since Qt draws it as a one pixel pen. A point drawn with a round cap is
    // a disc as wide as the pen, here centred in the 40 by 40 icon.
    if (width > 0) {
        QPainter painter(&pixmap);
        QPen pen(m_palette->penColor());
        pen.setWidth(width);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        painter.drawPoint(20, 20);
    }
    m_actPenWidth->setIcon(QIcon(pixmap));
}

// Finds a tool by its tool tip as shown, that is, already translated by tr(); null when none
// matches.
QAction *EditImage::action(const QString &toolTip) const
{
    for (QAction *a : m_ownedActions)
        if (a->toolTip() == toolTip)
            return a;
    return nullptr;
}

// Makes the edited picture the stored one. It is composed while the old image still exists, and
// the offset is taken over in the same step, so that image() returns a matching pair.
void EditImage::commitImage()
{
    m_modified = true;
    QImage *composed = composeImage();
    delete m_stored;
    m_stored = composed;
    m_storedOffsetX = m_offsetX;
    m_storedOffsetY = m_offsetY;
}

void EditImage::slot_butSave_clicked()
{
    commitImage();
}

// Tells whether the dialog may close, committing first where needed: an unchanged picture closes
// at once, the keep-changes mode commits without asking, otherwise the user decides.
bool EditImage::confirmClose()
{
    if (!isChanged())
        return true;
    if (m_closeKeepsChanges) {
        commitImage();
        return true;
    }
    QMessageBox box(QMessageBox::Warning, tr("Uložení souboru"), tr("Uložit změny?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    // Named so that the program's test channel finds them.
    box.button(QMessageBox::Save)->setObjectName(QStringLiteral("saveChanges"));
    box.button(QMessageBox::Discard)->setObjectName(QStringLiteral("discardChanges"));
    box.button(QMessageBox::Cancel)->setObjectName(QStringLiteral("cancelClose"));
    box.exec();
    const QMessageBox::StandardButton answer = box.standardButton(box.clickedButton());
    // Anything other than Save or Discard, such as Escape in the box, counts as staying in the
    // dialog.
    if (answer != QMessageBox::Save && answer != QMessageBox::Discard)
        return false;
    if (answer == QMessageBox::Save)
        commitImage();
    return true;
}

void EditImage::slot_invalidImg()
{
    QMessageBox::warning(this, tr("Malování"), tr("Malování bylo spuštěno pro neplatný obrázek."), QMessageBox::Ok);
    close();
}

bool EditImage::event(QEvent *e)
{
    m_help.handleEvent(e);
    // The fitting runs once: a second pass would subtract the frame from the available size again.
    if (e->type() == QEvent::Polish && !m_polished) {
        m_polished = true;
        m_frameTaken = windowFrameSize();
        m_ownFrameTaken = frameGeometry().size() != size();
        m_availWidth -= m_frameTaken.width();
        m_availHeight -= m_frameTaken.height();
        // Takes the image's size, held between the minimum and the free screen. With 1904 by 1000
        // free, an image of 3000 by 50 gives 1904 by 90, and one of 300 by 200 gives 770 by 200.
        resize(std::max(minimumWidth(), std::min(m_imageWidth, m_availWidth)),
               std::max(minimumHeight(), std::min(m_imageHeight, m_availHeight)));
        slot_butDoPen_clicked();
        // Connected here, not in the constructor, so that the first colours set there do not reach
        // these slots.
        connect(m_palette, &ColPalToolBar::penWidthChanged, this, &EditImage::slot_penWidthChanged);
        connect(m_palette, &ColPalToolBar::penColorChanged, this, &EditImage::slot_penColorChanged);
        connect(m_palette, &ColPalToolBar::bgColorChanged, this, &EditImage::slot_bgColorChanged);
    }
    return QWidget::event(e);
}

void EditImage::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The first-show fitting also runs when the scroll ranges did not change
    // before the dialog became active (a window that is activated at once).
    QMetaObject::invokeMethod(this, "slot_firstShow", Qt::QueuedConnection);
    // Queued, so that the warning opens after the show event has ended and after slot_firstShow(),
    // which was posted before it.
    if (m_invalidImage)
        QMetaObject::invokeMethod(this, "slot_invalidImg", Qt::QueuedConnection);
}

void EditImage::keyPressEvent(QKeyEvent *e)
{
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    if (e->key() == Qt::Key_Plus) {
        slot_butZoomIn_clicked();
    } else if (e->key() == Qt::Key_Minus) {
        slot_butZoomOut_clicked();
    } else if (ctrl && e->key() == Qt::Key_O) {
        cropImage();
    } else if (ctrl && e->key() == Qt::Key_Z) {
        if (shift)
            slot_redo();
        else
            slot_undo();
    } else if (e->key() == Qt::Key_Escape) {
        // QDialog's own Escape handling would reject without asking, so the key is dealt with here
        // and does not reach the base class.
        if (!confirmClose()) {
            e->accept();
            return;
        }
        // Consent given: the dialog closes as rejected without asking again.
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

void EditImage::wheelEvent(QWheelEvent *e)
{
    if (e->modifiers() & Qt::ControlModifier) {
        // A usual mouse notch is 120 in angleDelta(): +120 zooms in, -120 zooms out.
        if (e->angleDelta().y() > 0)
            slot_butZoomIn_clicked();
        else
            slot_butZoomOut_clicked();
        e->accept();
        return;
    }
    QDialog::wheelEvent(e);
}

void EditImage::closeEvent(QCloseEvent *e)
{
    // An ignored close event keeps the dialog open; an agreed one goes on to QDialog, which
    // rejects the dialog.
    if (confirmClose())
        QDialog::closeEvent(e);
    else
        e->ignore();
}

} // namespace zt
