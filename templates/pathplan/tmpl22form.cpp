/*
 * Builds the widget tree of the configurator dialog in one pass and then fills in its texts.
 * setupUi works row by row, from the header line down to the closing buttons, with small helpers
 * that create, name and size one kind of widget. It ends with retranslateUi and the connection of
 * the dialog's slots by object name. That connection has to come last, since it searches the
 * dialog's children, which must exist and carry their names by then. Widgets and layouts end up
 * owned by the dialog through their Qt parents.
 */
#include "templates/pathplan/tmpl22form.h"

#include "templates/pathplan/tmpl22dialoggrid.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zt {

namespace {

// Returns the object with its own type, so creating, naming and assigning fit in one expression.
// For the buttons the name is more than a label: a slot such as on_btnOk_clicked is found through
// it, and a changed name leaves that slot unconnected.
template <typename T>
T *tmpl22formNamed(T *object, const char *name)
{
    object->setObjectName(QLatin1String(name));
    return object;
}

// The stretch applies to the width; the vertical stretch stays 0. A box layout uses it for a
// widget that was added without a stretch of its own.
QSizePolicy tmpl22formPolicy(QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical, int stretch = 0)
{
    QSizePolicy policy(horizontal, vertical);
    policy.setHorizontalStretch(stretch);
    return policy;
}

// The button needs no code to change its picture: it is checkable, and the icon holds one image
// for the unchecked and one for the checked state. It starts unchecked, which shows the unlocked
// image.
QPushButton *tmpl22formLock(QWidget *parent, const char *name, const QIcon &icon, int maxWidth)
{
    auto *button = tmpl22formNamed(new QPushButton(parent), name);
    button->setMaximumSize(maxWidth, 26);
    button->setIcon(icon);
    button->setCheckable(true);
    button->setChecked(false);
    return button;
}

// Minimum and maximum are equal, so no layout can stretch or squeeze the button.
QPushButton *tmpl22formSquare(QWidget *parent, const char *name)
{
    auto *button = tmpl22formNamed(new QPushButton(parent), name);
    button->setSizePolicy(tmpl22formPolicy(QSizePolicy::Minimum, QSizePolicy::Fixed));
    button->setMinimumSize(26, 26);
    button->setMaximumSize(26, 26);
    button->setBaseSize(26, 26);
    return button;
}

// The grid starts without columns and rows and therefore without cells. It places its cells by
// hand and gives no size hint, so the minimum set here is what keeps room for it in a layout while
// it is empty.
Tmpl22DialogGrid *tmpl22formGrid(QWidget *parent, const char *name, const QSizePolicy &policy, int minW, int minH)
{
    auto *grid = tmpl22formNamed(new Tmpl22DialogGrid(parent), name);
    grid->setSizePolicy(policy);
    grid->setMinimumSize(minW, minH);
    return grid;
}

// Creates the area together with the widget that scrolls in it and hands that widget back through
// contents, for the caller to put a layout on. The contents widget is created without a parent;
// setWidget makes the area its owner.
QScrollArea *tmpl22formScroll(QWidget *parent, const char *name, const char *contentsName, QWidget **contents,
                              const QSizePolicy &policy, Qt::ScrollBarPolicy vertical, Qt::ScrollBarPolicy horizontal)
{
    auto *area = tmpl22formNamed(new QScrollArea(parent), name);
    area->setSizePolicy(policy);
    area->setVerticalScrollBarPolicy(vertical);
    area->setHorizontalScrollBarPolicy(horizontal);
    // The contents fill the visible part but never go below their minimum size. A grid that raises
    // its own minimum therefore makes the area scroll instead of being squeezed.
    area->setWidgetResizable(true);
    *contents = tmpl22formNamed(new QWidget, contentsName);
    area->setWidget(*contents);
    return area;
}

} // namespace

void Ui_Tmpl22Dialog::setupUi(QDialog *dialog)
{
    // A name the caller has already given is kept.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("Tmpl22Dialog"));
    dialog->resize(867, 493);
    // One icon serves the three lock buttons. Off belongs to the unchecked state and On to the
    // checked one, so swapping the two files would show each lock the wrong way round.
    QIcon lock;
    lock.addFile(QStringLiteral(":/general/resources/images/unlocked.png"), QSize(), QIcon::Normal, QIcon::Off);
    lock.addFile(QStringLiteral(":/general/resources/images/locked.png"), QSize(), QIcon::Normal, QIcon::On);

    // Passing the dialog makes this its top layout. The row layouts below are created without a
    // parent and get their owner when they are added, because a widget can have only one layout of
    // its own. The rows appear in the order in which they are added.
    verticalLayout = tmpl22formNamed(new QVBoxLayout(dialog), "verticalLayout");

    horizontalLayout_6 = tmpl22formNamed(new QHBoxLayout, "horizontalLayout_6");
    btnHeader = tmpl22formNamed(new QPushButton(dialog), "btnHeader");
    cbShowHeader = tmpl22formNamed(new QCheckBox(dialog), "cbShowHeader");
    // The expanding spacer takes the spare width and so pushes the background label and its button
    // to the right edge. The layout owns the spacer once it is added.
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    lbBg = tmpl22formNamed(new QLabel(dialog), "lbBg");
    btnBgColor = tmpl22formNamed(new QPushButton(dialog), "btnBgColor");
    btnBgColor->setMinimumSize(26, 26);
    btnBgColor->setMaximumSize(26, 26);
    btnBgColor->setBaseSize(26, 26);
    btnBgColor->setAutoFillBackground(false);
    btnBgColor->setFlat(true);
    horizontalLayout_6->addWidget(btnHeader);
    horizontalLayout_6->addWidget(cbShowHeader);
    horizontalLayout_6->addItem(horizontalSpacer);
    horizontalLayout_6->addWidget(lbBg);
    horizontalLayout_6->addWidget(btnBgColor);
    verticalLayout->addLayout(horizontalLayout_6);

    horizontalLayout_5 = tmpl22formNamed(new QHBoxLayout, "horizontalLayout_5");
    verticalLayout_4 = tmpl22formNamed(new QVBoxLayout, "verticalLayout_4");
    btnPathBarLock = tmpl22formLock(dialog, "btnPathBarLock", lock, 100);
    sbPathSlots = tmpl22formNamed(new QSpinBox(dialog), "sbPathSlots");
    // With only the lower bound set here, the usual upper bound of a QSpinBox, 99, stays in force.
    // The path bar starts with a count of 1, the command bar further down with 0.
    sbPathSlots->setMinimum(0);
    sbPathSlots->setValue(1);
    verticalSpacer_2 = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    verticalLayout_4->addWidget(btnPathBarLock);
    verticalLayout_4->addWidget(sbPathSlots);
    verticalLayout_4->addItem(verticalSpacer_2);
    horizontalLayout_5->addLayout(verticalLayout_4);
    // The path bar scrolls sideways only. A scroll bar that is always on has its space from the
    // start, so the visible height does not shrink at the moment the slots become too wide. That
    // matters for a grid that derives its cell size from its height.
    scrollArea = tmpl22formScroll(dialog, "scrollArea", "scrollAreaWidgetContents", &scrollAreaWidgetContents,
                                  tmpl22formPolicy(QSizePolicy::Expanding, QSizePolicy::Preferred),
                                  Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOn);
    scrollArea->setMinimumSize(0, 0);
    verticalLayout_2 = tmpl22formNamed(new QVBoxLayout(scrollAreaWidgetContents), "verticalLayout_2");
    verticalLayout_2->setSpacing(6);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    // The contents take over the minimum size of the grid inside them. When pathBar grows to 640
    // pixels in a view of 400, the contents become 640 wide and the rest can be scrolled to.
    verticalLayout_2->setSizeConstraint(QLayout::SetMinimumSize);
    pathBar = tmpl22formGrid(scrollAreaWidgetContents, "pathBar",
                             tmpl22formPolicy(QSizePolicy::Expanding, QSizePolicy::Preferred), 0, 64);
    verticalLayout_2->addWidget(pathBar);
    horizontalLayout_5->addWidget(scrollArea);
    verticalLayout->addLayout(horizontalLayout_5);

    horizontalLayout = tmpl22formNamed(new QHBoxLayout, "horizontalLayout");
    groupBox = tmpl22formNamed(new QGroupBox(dialog), "groupBox");
    horizontalLayout_8 = tmpl22formNamed(new QHBoxLayout(groupBox), "horizontalLayout_8");
    horizontalLayout_8->setContentsMargins(3, 3, 3, 3);
    verticalLayout_5 = tmpl22formNamed(new QVBoxLayout, "verticalLayout_5");
    btnGridLock = tmpl22formLock(groupBox, "btnGridLock", lock, 26);
    // Takes the height left under the lock button, which keeps the button at the top beside the
    // grid.
    verticalSpacer = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding);
    verticalLayout_5->addWidget(btnGridLock);
    verticalLayout_5->addItem(verticalSpacer);
    horizontalLayout_8->addLayout(verticalLayout_5);
    // The stretch of 1 gives the walking grid the spare width of its box, while the column with
    // the lock stays narrow.
    gameArea = tmpl22formGrid(groupBox, "gameArea",
                              tmpl22formPolicy(QSizePolicy::Expanding, QSizePolicy::Expanding, 1), 32, 32);
    horizontalLayout_8->addWidget(gameArea);
    horizontalLayout->addWidget(groupBox);

    groupBox_2 = tmpl22formNamed(new QGroupBox(dialog), "groupBox_2");
    groupBox_2->setSizePolicy(tmpl22formPolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
    verticalLayout_7 = tmpl22formNamed(new QVBoxLayout(groupBox_2), "verticalLayout_7");
    verticalLayout_7->setContentsMargins(3, 3, 3, 3);
    groupBox_3 = tmpl22formNamed(new QGroupBox(groupBox_2), "groupBox_3");
    horizontalLayout_9 = tmpl22formNamed(new QHBoxLayout(groupBox_3), "horizontalLayout_9");
    horizontalLayout_9->setSpacing(6);
    {
        // Only the top and bottom margins are to change, but the setter takes all four, so the
        // left and right values of the style are read and passed back.
        const QMargins margins = horizontalLayout_9->contentsMargins();
        horizontalLayout_9->setContentsMargins(margins.left(), 1, margins.right(), 1);
    }
    rbImgDefault = tmpl22formNamed(new QRadioButton(groupBox_3), "rbImgDefault");
    // Both radio buttons have groupBox_3 as parent and so exclude each other. Choosing the
    // alternative unchecks this one, which is why the dialog's single toggled slot hears of both
    // choices. Checked here, before the slots are connected, it does not call that slot.
    rbImgDefault->setChecked(true);
    rbImgAlternative = tmpl22formNamed(new QRadioButton(groupBox_3), "rbImgAlternative");
    horizontalLayout_9->addWidget(rbImgDefault);
    horizontalLayout_9->addWidget(rbImgAlternative);
    verticalLayout_7->addWidget(groupBox_3);
    // The item palette scrolls the other way from the bars: down, with no horizontal bar. Its grid
    // asks for a width of at least 256, enough for four cells of 64 pixels.
    scrollArea_3 = tmpl22formScroll(groupBox_2, "scrollArea_3", "scrollAreaWidgetContents_3",
                                    &scrollAreaWidgetContents_3,
                                    tmpl22formPolicy(QSizePolicy::Minimum, QSizePolicy::Expanding),
                                    Qt::ScrollBarAlwaysOn, Qt::ScrollBarAlwaysOff);
    horizontalLayout_10 = tmpl22formNamed(new QHBoxLayout(scrollAreaWidgetContents_3), "horizontalLayout_10");
    itemList = tmpl22formGrid(scrollAreaWidgetContents_3, "itemList",
                              tmpl22formPolicy(QSizePolicy::Preferred, QSizePolicy::Expanding), 256, 64);
    horizontalLayout_10->addWidget(itemList);
    verticalLayout_7->addWidget(scrollArea_3);
    horizontalLayout_2 = tmpl22formNamed(new QHBoxLayout, "horizontalLayout_2");
    btnAddItems = tmpl22formNamed(new QPushButton(groupBox_2), "btnAddItems");
    btnChangeItem = tmpl22formNamed(new QPushButton(groupBox_2), "btnChangeItem");
    // A disabled button sends no clicks, so the slots for changing and removing an item cannot be
    // started from here until the dialog enables the buttons.
    btnChangeItem->setEnabled(false);
    btnRemoveItem = tmpl22formNamed(new QPushButton(groupBox_2), "btnRemoveItem");
    btnRemoveItem->setEnabled(false);
    horizontalLayout_2->addWidget(btnAddItems);
    horizontalLayout_2->addWidget(btnChangeItem);
    horizontalLayout_2->addWidget(btnRemoveItem);
    verticalLayout_7->addLayout(horizontalLayout_2);
    horizontalLayout_11 = tmpl22formNamed(new QHBoxLayout, "horizontalLayout_11");
    lblPath = tmpl22formNamed(new QLabel(groupBox_2), "lblPath");
    pathSrc = tmpl22formNamed(new QLineEdit(groupBox_2), "pathSrc");
    btnPath = tmpl22formSquare(groupBox_2, "btnPath");
    btnPathDel = tmpl22formSquare(groupBox_2, "btnPathDel");
    btnPathDel->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/reset.png")));
    horizontalLayout_11->addWidget(lblPath);
    horizontalLayout_11->addWidget(pathSrc);
    horizontalLayout_11->addWidget(btnPath);
    horizontalLayout_11->addWidget(btnPathDel);
    verticalLayout_7->addLayout(horizontalLayout_11);
    horizontalLayout->addWidget(groupBox_2);

    verticalLayout_6 = tmpl22formNamed(new QVBoxLayout, "verticalLayout_6");
    // Created without the grid helper, since it keeps the default size policy of a widget,
    // Preferred in both directions.
    playerList = tmpl22formNamed(new Tmpl22DialogGrid(dialog), "playerList");
    playerList->setMinimumSize(64, 64);
    btnChgPlayer = tmpl22formNamed(new QPushButton(dialog), "btnChgPlayer");
    verticalLayout_6->addWidget(playerList);
    verticalLayout_6->addWidget(btnChgPlayer);
    horizontalLayout->addLayout(verticalLayout_6);
    verticalLayout->addLayout(horizontalLayout);

    horizontalLayout_3 = tmpl22formNamed(new QHBoxLayout, "horizontalLayout_3");
    verticalLayout_3 = tmpl22formNamed(new QVBoxLayout, "verticalLayout_3");
    btnCommandBarLock = tmpl22formLock(dialog, "btnCommandBarLock", lock, 100);
    btnCommandBarLock->setFlat(false);
    sbCommandSlots = tmpl22formNamed(new QSpinBox(dialog), "sbCommandSlots");
    sbCommandSlots->setMinimum(0);
    sbCommandSlots->setValue(0);
    verticalSpacer_3 = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    verticalLayout_3->addWidget(btnCommandBarLock);
    verticalLayout_3->addWidget(sbCommandSlots);
    verticalLayout_3->addItem(verticalSpacer_3);
    horizontalLayout_3->addLayout(verticalLayout_3);
    horizontalLayout_4 = tmpl22formNamed(new QHBoxLayout, "horizontalLayout_4");
    // The command bar scrolls on its own; commandList is added beside the area, not inside it, and
    // so stays in view however long the bar gets.
    scrollArea_2 = tmpl22formScroll(dialog, "scrollArea_2", "scrollAreaWidgetContents_2", &scrollAreaWidgetContents_2,
                                    tmpl22formPolicy(QSizePolicy::Expanding, QSizePolicy::Minimum),
                                    Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOn);
    verticalLayout_8 = tmpl22formNamed(new QVBoxLayout(scrollAreaWidgetContents_2), "verticalLayout_8");
    verticalLayout_8->setContentsMargins(0, 0, 0, 0);
    commandBar = tmpl22formGrid(scrollAreaWidgetContents_2, "commandBar",
                                tmpl22formPolicy(QSizePolicy::Expanding, QSizePolicy::Preferred), 64, 64);
    verticalLayout_8->addWidget(commandBar);
    horizontalLayout_4->addWidget(scrollArea_2);
    commandList = tmpl22formGrid(dialog, "commandList",
                                 tmpl22formPolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred), 64, 64);
    horizontalLayout_4->addWidget(commandList);
    horizontalLayout_3->addLayout(horizontalLayout_4);
    verticalLayout->addLayout(horizontalLayout_3);

    horizontalLayout_7 = tmpl22formNamed(new QHBoxLayout, "horizontalLayout_7");
    // The Tab key follows the order in which widgets are created, as no other order is set here,
    // so Cancel comes before OK.
    btnCancel = tmpl22formNamed(new QPushButton(dialog), "btnCancel");
    btnOk = tmpl22formNamed(new QPushButton(dialog), "btnOk");
    horizontalLayout_7->addWidget(btnCancel);
    horizontalLayout_7->addWidget(btnOk);
    verticalLayout->addLayout(horizontalLayout_7);

    // Texts and starting values are in place before the connection, so setting them cannot run a
    // slot that is connected by name on a half-built dialog.
    retranslateUi(dialog);
    QMetaObject::connectSlotsByName(dialog);
}

// Touches nothing but texts, so it can be called again after a change of language without building
// the widgets anew.
void Ui_Tmpl22Dialog::retranslateUi(QDialog *dialog)
{
    // The context has to match the one in the translation files. Where no translation is found,
    // the Czech source text is returned as it is, for example "Mřížka" for the grid's box.
    auto tr = [](const char *text) { return QCoreApplication::translate("Tmpl22Dialog", text); };
    dialog->setWindowTitle(tr("Konfigurátor plánování cesty"));
    btnHeader->setText(tr("Záhlaví"));
    cbShowHeader->setText(tr("Zobrazit záhlaví"));
    lbBg->setText(tr("Pozadí:"));
    btnBgColor->setText(QString());
    // The lock buttons carry just their icon, so their text is kept empty.
    btnPathBarLock->setText(QString());
    groupBox->setTitle(tr("Mřížka"));
    btnGridLock->setText(QString());
    groupBox_2->setTitle(tr("Seznam položek"));
    groupBox_3->setTitle(tr("Obrázek"));
    rbImgDefault->setText(tr("Výchozí"));
    rbImgAlternative->setText(tr("Altenativní"));
    btnAddItems->setText(tr("Přidat"));
    btnChangeItem->setText(tr("Změnit"));
    btnRemoveItem->setText(tr("Odebrat"));
    lblPath->setText(tr("Cesta:"));
    btnPath->setText(tr("+"));
    btnPathDel->setText(QString());
    btnChgPlayer->setText(tr("Změnit"));
    btnCommandBarLock->setText(QString());
    btnCancel->setText(tr("Zrušit"));
    btnOk->setText(tr("Uložit"));
}

} // namespace zt
