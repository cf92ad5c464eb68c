/*
 * Builds and runs two kinds of message box from layouts filled in by their constructors. Helpers
 * shared by both supply the icon label and the centred button row, and every standard button
 * carries its code in the property "t". A clicked button's slot stores that code and accepts the
 * dialog, which ends the modal loop; the runner then reads the result and deletes the box. The box
 * with the scroll area also adjusts its size to text and screen when it is first shown.
 */
#include "common/dialogs/messageboxwithcheckbox.h"

#include "common/dialogs/modaldialogs.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace zt {

namespace {

// The standard buttons a box offers, in the order they appear.
const int messageboxwithcheckboxCodes[] = {QMessageBox::Yes, QMessageBox::Ok, QMessageBox::No, QMessageBox::Cancel};

// The function is constructed on first use and stays empty until setScreenWidgetLookup fills it,
// so callers test it before calling.
std::function<QWidget *()> &messageboxwithcheckboxScreenLookup()
{
    static std::function<QWidget *()> lookup;
    return lookup;
}

// The picture QMessageBox shows for the icon, in a label; null for icon 0.
QLabel *messageboxwithcheckboxIconLabel(int icon, Qt::WindowFlags flags)
{
    if (icon == 0)
        return nullptr;
    // This box is never shown; it only supplies the pixmap that the current style uses for the
    // icon. The label keeps its own QPixmap, so the picture outlives the temporary box.
    QMessageBox source(QMessageBox::Icon(icon), QString(), QString(), QMessageBox::NoButton, nullptr, flags);
    auto *label = new QLabel;
    label->setPixmap(source.iconPixmap());
    return label;
}

// The common row below the text: spacer, the button row, spacer, so the buttons
// stay centred.
QHBoxLayout *messageboxwithcheckboxButtonRow(QVBoxLayout *vertical, QHBoxLayout *&around)
{
    // Both new layouts end up owned by the vertical one. The inner layout is returned for adding
    // buttons, the outer one through the reference parameter.
    around = new QHBoxLayout;
    around->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *buttons = new QHBoxLayout;
    around->addLayout(buttons);
    around->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    vertical->addLayout(around);
    return buttons;
}

} // namespace

Qt::WindowFlags messageBoxWindowFlags()
{
    // The fixed-size hint only means something on Windows; Qt accepts it elsewhere.
    return Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint;
}

// Holds plain pointers to the parts of the dialog. The layouts and the check box belong to the
// dialog's Qt object tree, not to this struct.
struct MessageBoxWithCheckBox::Form {
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayoutIconText = nullptr;
    QSpacerItem *verticalSpacer = nullptr;
    QCheckBox *checkBox = nullptr;
    QHBoxLayout *horizontalLayoutAroundButtons = nullptr;
    QHBoxLayout *horizontalLayoutButtons = nullptr;
};

// Creates the fixed skeleton first (icon and text row, spacer, check box, button row) and then
// fills it from the arguments. The button row must already hang below the dialog's layout when
// buttons are added, because that is how they get the dialog as parent.
MessageBoxWithCheckBox::MessageBoxWithCheckBox(QWidget *parent, int icon, const QString &title,
                                               const QString &text, int buttons, bool checked,
                                               const QString &checkBoxText, int defaultButton,
                                               Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    ui = new Form;
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MessageBoxWithCheckBox"));
    resize(56, 81);
    ui->verticalLayout = new QVBoxLayout(this);
    ui->horizontalLayoutIconText = new QHBoxLayout;
    ui->verticalLayout->addLayout(ui->horizontalLayoutIconText);
    ui->verticalSpacer = new QSpacerItem(20, 8, QSizePolicy::Minimum, QSizePolicy::Fixed);
    ui->verticalLayout->addItem(ui->verticalSpacer);
    ui->checkBox = new QCheckBox(this);
    ui->checkBox->setObjectName(QStringLiteral("checkBox"));
    ui->verticalLayout->addWidget(ui->checkBox);
    ui->horizontalLayoutButtons = messageboxwithcheckboxButtonRow(ui->verticalLayout, ui->horizontalLayoutAroundButtons);

    setWindowTitle(QStringLiteral("Dialog"));
    ui->checkBox->setText(QString());
    // This connects only slots named in the on_object_signal pattern, so the buttons below are
    // connected one by one.
    QMetaObject::connectSlotsByName(this);
    setWindowTitle(title);

    if (QLabel *iconLabel = messageboxwithcheckboxIconLabel(icon, flags))
        ui->horizontalLayoutIconText->addWidget(iconLabel);
    // Equal stretches on both sides centre the text in the space that the icon leaves.
    ui->horizontalLayoutIconText->addStretch();
    ui->horizontalLayoutIconText->addWidget(new QLabel(text));
    ui->horizontalLayoutIconText->addStretch();

    ui->checkBox->setChecked(checked);
    ui->checkBox->setText(checkBoxText);

    // The captions run parallel to messageboxwithcheckboxCodes: a change of order or count must be
    // made in both arrays and in the loop bound. With Yes | No, i = 0 gives "Ano", i = 2 gives
    // "Ne", and the other two are skipped.
    const QString captions[] = {tr("Ano"), tr("OK"), tr("Ne"), tr("Storno")};
    for (int i = 0; i < 4; ++i) {
        const int code = messageboxwithcheckboxCodes[i];
        if (!(buttons & code))
            continue;
        auto *button = new QPushButton(captions[i]);
        // The slot is shared by all the buttons and tells them apart by this property.
        button->setProperty("t", code);
        connect(button, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
        ui->horizontalLayoutButtons->addWidget(button);
        // Focus is set after addWidget has made the button a child of the dialog; Qt remembers it
        // for the still hidden window and applies it on activation. With NoButton (0) no code
        // matches and no button is given focus here.
        if (code == defaultButton)
            button->setFocus(Qt::OtherFocusReason);
    }
}

MessageBoxWithCheckBox::~MessageBoxWithCheckBox()
{
    // Frees the struct alone; the widgets and layouts go with the dialog as their parent.
    delete ui;
}

bool MessageBoxWithCheckBox::isChecked() const
{
    return ui->checkBox->isChecked();
}

// Relies on sender(), so it works only when invoked by a button's signal. The code is stored
// before accept() ends exec(); closing with Escape or the title bar bypasses this slot and leaves
// the result at 0.
void MessageBoxWithCheckBox::slot_buttonClicked()
{
    m_result = sender()->property("t").toInt();
    accept();
}

// A null checked is allowed: the box then starts unticked and its final state is dropped.
int MessageBoxWithCheckBox::run(int icon, bool *checked, const QString &checkBoxText, QWidget *parent,
                                const QString &title, const QString &text, int buttons, int defaultButton)
{
    auto *box = new MessageBoxWithCheckBox(parent, icon, title, text, buttons, checked ? *checked : false,
                                           checkBoxText, defaultButton, messageBoxWindowFlags());
    execDialogOnStack(box);
    // The result and the tick are read while the box still exists, since exec() only hides it.
    const int result = box->pressedButton();
    if (checked)
        *checked = box->isChecked();
    delete box;
    return result;
}

// This runner and the two after it differ only in the icon they pass to run.
int MessageBoxWithCheckBox::question(bool *checked, const QString &checkBoxText, QWidget *parent,
                                     const QString &title, const QString &text, int buttons, int defaultButton)
{
    return run(QMessageBox::Question, checked, checkBoxText, parent, title, text, buttons, defaultButton);
}

int MessageBoxWithCheckBox::information(bool *checked, const QString &checkBoxText, QWidget *parent,
                                        const QString &title, const QString &text, int buttons, int defaultButton)
{
    return run(QMessageBox::Information, checked, checkBoxText, parent, title, text, buttons, defaultButton);
}

int MessageBoxWithCheckBox::warning(bool *checked, const QString &checkBoxText, QWidget *parent,
                                    const QString &title, const QString &text, int buttons, int defaultButton)
{
    return run(QMessageBox::Warning, checked, checkBoxText, parent, title, text, buttons, defaultButton);
}

// The counterpart for the scrolling box, with the same ownership; the scroll area itself is a
// member of the dialog because showEvent needs it.
struct MessageBoxWithSB::Form {
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayoutIconText = nullptr;
    QSpacerItem *verticalSpacer = nullptr;
    QHBoxLayout *horizontalLayoutAroundButtons = nullptr;
    QHBoxLayout *horizontalLayoutButtons = nullptr;
};

// Adds the buttons in three passes, so that the row reads left to right as custom buttons with
// after false, standard buttons, custom buttons with after true. With "A" before, Yes | No and "B"
// after, the row is A, Ano, Ne, B. The list is used only during construction, so the caller may
// drop it afterwards.
MessageBoxWithSB::MessageBoxWithSB(QWidget *parent, int icon, const QString &title, const QString &text,
                                   int buttons, int defaultButton, const QList<CustomButtonSpec> *customButtons,
                                   Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    ui = new Form;
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MessageBoxWithSB"));
    resize(38, 60);
    ui->verticalLayout = new QVBoxLayout(this);
    ui->horizontalLayoutIconText = new QHBoxLayout;
    ui->verticalLayout->addLayout(ui->horizontalLayoutIconText);
    ui->verticalSpacer = new QSpacerItem(20, 6, QSizePolicy::Minimum, QSizePolicy::Fixed);
    ui->verticalLayout->addItem(ui->verticalSpacer);
    ui->horizontalLayoutButtons = messageboxwithcheckboxButtonRow(ui->verticalLayout, ui->horizontalLayoutAroundButtons);

    setWindowTitle(QStringLiteral("Dialog"));
    QMetaObject::connectSlotsByName(this);
    setWindowTitle(title);

    if (QLabel *iconLabel = messageboxwithcheckboxIconLabel(icon, flags))
        ui->horizontalLayoutIconText->addWidget(iconLabel);
    ui->horizontalLayoutIconText->addStretch();
    scrollArea = new QScrollArea(this);
    scrollArea->setFrameShape(QFrame::NoFrame);
    auto *label = new QLabel(text);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                   | Qt::LinksAccessibleByMouse);
    // The scroll area takes ownership of the label. As widgetResizable stays off, the label keeps
    // its natural size and scroll bars appear when the area is smaller.
    scrollArea->setWidget(label);
    ui->horizontalLayoutIconText->addWidget(scrollArea);
    ui->horizontalLayoutIconText->addStretch();

    if (customButtons) {
        for (const CustomButtonSpec &spec : *customButtons) {
            if (!spec.after)
                addCustomButtonTo(spec);
        }
    }
    // As in the other box, these captions must match messageboxwithcheckboxCodes index by index.
    const QString captions[] = {tr("Ano"), tr("OK"), tr("Ne"), tr("Storno")};
    for (int i = 0; i < 4; ++i) {
        const int code = messageboxwithcheckboxCodes[i];
        if (!(buttons & code))
            continue;
        auto *button = new QPushButton(captions[i]);
        button->setProperty("t", code);
        connect(button, SIGNAL(clicked()), this, SLOT(slot_standardButtonClicked()));
        ui->horizontalLayoutButtons->addWidget(button);
        if (code == defaultButton)
            button->setFocus(Qt::OtherFocusReason);
    }
    if (customButtons) {
        for (const CustomButtonSpec &spec : *customButtons) {
            if (spec.after)
                addCustomButtonTo(spec);
        }
    }
}

MessageBoxWithSB::~MessageBoxWithSB()
{
    delete ui;
}

// Picks the wiring by receiver and member: with both, clicked() goes straight to the receiver and
// this box does not react. If either is absent, the caption is stored in "t", here a string
// instead of a code, and the button closes the box.
void MessageBoxWithSB::addCustomButtonTo(const CustomButtonSpec &spec)
{
    auto *button = new QPushButton(spec.text);
    if (spec.receiver && !spec.member.isEmpty()) {
        connect(button, SIGNAL(clicked()), spec.receiver, spec.member.constData());
    } else {
        button->setProperty("t", spec.text);
        connect(button, SIGNAL(clicked()), this, SLOT(slot_customButtonClicked()));
    }
    ui->horizontalLayoutButtons->addWidget(button);
}

// A null member becomes an empty byte array, so the button then closes the box even if a receiver
// was given.
void MessageBoxWithSB::addCustomButton(const QString &text, QObject *receiver, const char *member)
{
    CustomButtonSpec spec;
    spec.text = text;
    spec.after = true;
    spec.receiver = receiver;
    spec.member = member;
    addCustomButtonTo(spec);
}

void MessageBoxWithSB::slot_standardButtonClicked()
{
    m_result = sender()->property("t").toInt();
    accept();
}

// Leaves m_result alone, so pressedButton() stays 0 and the caption is what identifies the button.
void MessageBoxWithSB::slot_customButtonClicked()
{
    clickedCustomText = sender()->property("t").toString();
    accept();
}

void MessageBoxWithSB::setScreenWidgetLookup(std::function<QWidget *()> lookup)
{
    messageboxwithcheckboxScreenLookup() = std::move(lookup);
}

// Fits the box once, on its first show, when the layout has already given the scroll area a size
// that can be compared with the label's. Later shows keep the size reached then.
void MessageBoxWithSB::showEvent(QShowEvent *e)
{
    if (!fitted) {
        fitted = true;
        QScreen *screen = nullptr;
        if (messageboxwithcheckboxScreenLookup()) {
            if (QWidget *view = messageboxwithcheckboxScreenLookup()())
                screen = view->screen();
        }
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        const QRect available = screen ? screen->availableGeometry() : QRect();
        const QRect frame = frameGeometry();
        // Spare is how far the box may grow on the screen, need how far the scroll area must grow
        // to show the whole text. A negative need shrinks the area to the text.
        const int spareW = available.width() - frame.width();
        const int spareH = available.height() - frame.height();
        const QSize hint = scrollArea->widget()->sizeHint();
        const QSize area = scrollArea->size();
        const int needW = hint.width() - area.width();
        const int needH = hint.height() - area.height();
        int dW;
        int dH;
        // Where one direction runs short, it takes all the spare room and the other gets extra
        // space for the scroll bar that appears, capped by its own spare. Example: screen
        // 1920x1040, box 160x150, area 100x80, text 400x1000. Spare is 1760 and 890, need 300 and
        // 920, so dH = 890 and, with a bar 17 wide, dW = min(317, 1760) = 317.
        if (spareW < needW) {
            dW = spareW;
            dH = qMin(needH + scrollArea->horizontalScrollBar()->sizeHint().height(), spareH);
        } else if (spareH < needH) {
            dH = spareH;
            dW = qMin(needW + scrollArea->verticalScrollBar()->sizeHint().width(), spareW);
        } else {
            dW = needW;
            dH = needH;
        }
        if (dW != 0 || dH != 0) {
            // The fixed size keeps the layout from giving the area any other size; the dialog
            // grows by the same amounts, so the remaining parts keep theirs.
            scrollArea->setFixedSize(area.width() + dW, area.height() + dH);
            resize(width() + dW, height() + dH);
        }
    }
    // Called last because QDialog positions the box in this handler and needs its final size.
    QDialog::showEvent(e);
}

// The box, and clickedCustomText with it, is gone on return: 0 stands for a custom button as well
// as for Escape. A caller that needs the caption has to construct and run the box itself.
int MessageBoxWithSB::run(int icon, QWidget *parent, const QString &title, const QString &text, int buttons,
                          int defaultButton, const QList<CustomButtonSpec> *customButtons)
{
    auto *box = new MessageBoxWithSB(parent, icon, title, text, buttons, defaultButton, customButtons,
                                     messageBoxWindowFlags());
    execDialogOnStack(box);
    const int result = box->pressedButton();
    delete box;
    return result;
}

int MessageBoxWithSB::question(QWidget *parent, const QString &title, const QString &text, int buttons,
                               int defaultButton, const QList<CustomButtonSpec> *customButtons)
{
    return run(QMessageBox::Question, parent, title, text, buttons, defaultButton, customButtons);
}

int MessageBoxWithSB::information(QWidget *parent, const QString &title, const QString &text, int buttons,
                                  int defaultButton, const QList<CustomButtonSpec> *customButtons)
{
    return run(QMessageBox::Information, parent, title, text, buttons, defaultButton, customButtons);
}

int MessageBoxWithSB::warning(QWidget *parent, const QString &title, const QString &text, int buttons,
                              int defaultButton, const QList<CustomButtonSpec> *customButtons)
{
    return run(QMessageBox::Warning, parent, title, text, buttons, defaultButton, customButtons);
}

int MessageBoxWithSB::critical(QWidget *parent, const QString &title, const QString &text, int buttons,
                               int defaultButton, const QList<CustomButtonSpec> *customButtons)
{
    return run(QMessageBox::Critical, parent, title, text, buttons, defaultButton, customButtons);
}

} // namespace zt
