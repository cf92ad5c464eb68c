// The form of "Konfigurátor hry Označ slova", built in code.
#include "games/markwords/game10dialog.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zt {

namespace {

// The object name is more than a label: connectSlotsByName uses it to find the slot, so "btnAdd"
// leads to on_btnAdd_clicked. Renaming a widget here without its slot breaks the connection.
template <typename T>
T *game10formWidget(QWidget *parent, const char *name)
{
    auto *widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QPushButton *game10formButton(QWidget *parent, const char *name, bool small)
{
    auto *button = game10formWidget<QPushButton>(parent, name);
    // Small buttons are held to 26 by 26 pixels, enough for one sign or an icon.
    if (small)
        button->setMaximumSize(QSize(26, 26));
    return button;
}

// Places the widgets from left to right in list order and adds the row below those already in the
// column. The widgets keep the dialog as their parent; the layout only arranges them.
QHBoxLayout *game10formRow(QVBoxLayout *top, const char *name, const QList<QWidget *> &widgets)
{
    auto *row = new QHBoxLayout();
    row->setObjectName(QLatin1String(name));
    for (QWidget *widget : widgets)
        row->addWidget(widget);
    top->addLayout(row);
    return row;
}

} // namespace

void Ui_Game10Dialog::setupUi(QDialog *dialog)
{
    // A name given by the caller beforehand is kept.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("Game10Dialog"));
    dialog->resize(308, 360);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    rbSplit = game10formWidget<QRadioButton>(dialog, "rbSplit");
    // Checked before the slots are connected, so no toggle handler runs while the form is half
    // built. Sharing one parent makes the two radio buttons exclude each other.
    rbSplit->setChecked(true);
    rbSelect = game10formWidget<QRadioButton>(dialog, "rbSelect");
    horizontalLayout_3 = game10formRow(verticalLayout, "horizontalLayout_3", {rbSplit, rbSelect});

    lbFinalImage = game10formWidget<QLabel>(dialog, "lbFinalImage");
    leFinalImage = game10formWidget<QLineEdit>(dialog, "leFinalImage");
    btnFinalImageAdd = game10formButton(dialog, "btnFinalImageAdd", true);
    btnFinalImageReset = game10formButton(dialog, "btnFinalImageReset", true);
    QIcon reset;
    reset.addFile(QStringLiteral(":/graphicstoolbox/resources/images/reset.png"), QSize(), QIcon::Normal, QIcon::Off);
    btnFinalImageReset->setIcon(reset);
    horizontalLayout_4 = game10formRow(verticalLayout, "horizontalLayout_4",
                                       {lbFinalImage, leFinalImage, btnFinalImageAdd, btnFinalImageReset});

    tabWidget = game10formWidget<QTabWidget>(dialog, "tabWidget");
    verticalLayout->addWidget(tabWidget);

    leWord = game10formWidget<QLineEdit>(dialog, "leWord");
    btnAdd = game10formButton(dialog, "btnAdd", false);
    btnDelete = game10formButton(dialog, "btnDelete", true);
    horizontalLayout = game10formRow(verticalLayout, "horizontalLayout", {leWord, btnAdd, btnDelete});

    btnFont = game10formButton(dialog, "btnFont", false);
    btnCancel = game10formButton(dialog, "btnCancel", false);
    btnOk = game10formButton(dialog, "btnOk", false);
    horizontalLayout_2 = game10formRow(verticalLayout, "horizontalLayout_2", {btnFont});
    // The stretching gap keeps the font button at the left and pushes the last two to the right
    // edge. A spacer is not a widget, so it and what follows it are added after the helper has
    // made the row.
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout_2->addItem(horizontalSpacer);
    horizontalLayout_2->addWidget(btnCancel);
    horizontalLayout_2->addWidget(btnOk);

    // Writes to nearly all the widgets, so they must exist by now.
    retranslateUi(dialog);
    tabWidget->setCurrentIndex(-1);
    // Connects only children that exist at this moment. Level pages are made later, which is why
    // tabAdd connects its own buttons.
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_Game10Dialog::retranslateUi(QDialog *dialog)
{
    // Looks each text up under the context "Game10Dialog"; where no translation is found, the
    // source text itself is shown.
    const auto tr = [](const char *text) { return QCoreApplication::translate("Game10Dialog", text); };
    dialog->setWindowTitle(tr("Konfigurátor hry Označ slova"));
    rbSplit->setText(tr("Všechna slova"));
    rbSelect->setText(tr("Vybraná slova"));
    lbFinalImage->setText(tr("Obr. na závěr:"));
    btnFinalImageAdd->setText(tr("+"));
    btnFinalImageReset->setText(QString());
    btnAdd->setText(tr("Přidat"));
    btnDelete->setToolTip(tr("Smazat slovo"));
    btnDelete->setText(tr("x"));
    btnFont->setText(tr("Písmo"));
    btnCancel->setText(tr("Zrušit"));
    btnOk->setText(tr("Ok"));
}

} // namespace zt
