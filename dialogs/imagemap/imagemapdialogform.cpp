// The widgets and layout of the image map editor window.

#include "dialogs/imagemap/imagemapdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <type_traits>

namespace zt {

namespace {

QString imagemapformTr(const char *text)
{
    return QCoreApplication::translate("ImageMapDialog", text);
}

template <class W>
W *imagemapformMake(QWidget *parent, const char *name, const char *text = nullptr)
{
    auto *widget = new W(parent);
    widget->setObjectName(QLatin1String(name));
    if constexpr (std::is_same<W, QPushButton>::value || std::is_same<W, QToolButton>::value ||
                  std::is_same<W, QLabel>::value || std::is_same<W, QCheckBox>::value) {
        if (text)
            widget->setText(imagemapformTr(text));
    }
    return widget;
}

QToolButton *imagemapformCheckable(QWidget *parent, const char *name, const char *text)
{
    auto *button = imagemapformMake<QToolButton>(parent, name, text);
    button->setCheckable(true);
    button->setMinimumHeight(23);
    return button;
}

QPushButton *imagemapformIcon(QWidget *parent, const char *name, const char *icon, int iconSize, bool flat)
{
    auto *button = imagemapformMake<QPushButton>(parent, name);
    button->setIcon(QIcon(QLatin1String(icon)));
    button->setIconSize(QSize(iconSize, iconSize));
    button->setFlat(flat);
    button->setMaximumSize(25, 25);
    return button;
}

QSpinBox *imagemapformSpin(QWidget *parent, const char *name, int maximum, bool enabled)
{
    auto *spin = imagemapformMake<QSpinBox>(parent, name);
    spin->setMinimumWidth(60);
    spin->setRange(0, maximum);
    spin->setEnabled(enabled);
    return spin;
}

QLabel *imagemapformStatusLabel(QWidget *parent, const char *name, const char *text)
{
    auto *label = imagemapformMake<QLabel>(parent, name, text);
    label->setMinimumHeight(22);
    return label;
}

} // namespace

void ImageMapDialogForm::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("ImageMapDialog"));
    dialog->resize(900, 600);
    dialog->setMinimumSize(900, 600);
    dialog->setWindowTitle(imagemapformTr("Obrázková mapa"));

    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    QMargins margins = verticalLayout->contentsMargins();
    margins.setBottom(2);
    verticalLayout->setContentsMargins(margins);
    vertLayout = new QVBoxLayout();
    vertLayout->setObjectName(QStringLiteral("vertLayout"));
    vertLayout->setSpacing(0);
    gvLayout = new QVBoxLayout();
    gvLayout->setObjectName(QStringLiteral("gvLayout"));
    vertLayout->addLayout(gvLayout);
    vertLayout->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Minimum));
    verticalLayout->addLayout(vertLayout, 1);

    horizontalLayout_4 = new QHBoxLayout();
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    horizontalLayout_4->setSpacing(0);
    horizontalLayout_4->setContentsMargins(0, 2, 0, 0);
    verticalLayout_2 = new QVBoxLayout();
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(1);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    verticalLayout_2->addLayout(horizontalLayout);
    verticalLayout_2->addLayout(horizontalLayout_3);
    horizontalLayout_4->addLayout(verticalLayout_2);
    verticalLayout->addLayout(horizontalLayout_4);

    butAddRegionRect = imagemapformMake<QPushButton>(dialog, "butAddRegionRect", "Přidat obdélník");
    butAddRegionRect->setToolTip(imagemapformTr("Klávesa O"));
    butAddRegionPoly = imagemapformMake<QPushButton>(dialog, "butAddRegionPoly", "Přidat polygon");
    butAddRegionPoly->setToolTip(imagemapformTr("Klávesa P"));
    butAddPage = imagemapformCheckable(dialog, "butAddPage", "Přidat stránku");
    butAddExc = imagemapformCheckable(dialog, "butAddExc", "Přidat cvičení");
    butAddBox = imagemapformCheckable(dialog, "butAddBox", "Přidat políčko");
    butDel = imagemapformMake<QPushButton>(dialog, "butDel", "Smazat");
    butDel->setEnabled(false);
    labelAction = imagemapformMake<QLabel>(dialog, "labelAction", "   Akce:");
    labelAction->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    actionType = imagemapformMake<QComboBox>(dialog, "actionType");
    actionType->addItem(imagemapformTr("click"));
    actionType->addItem(imagemapformTr("drop"));
    butJoinReg = imagemapformMake<QPushButton>(dialog, "butJoinReg", "Sloučit");
    butJoinReg->setEnabled(false);
    butDisjoinReg = imagemapformMake<QPushButton>(dialog, "butDisjoinReg", "Rozdělit");
    butDisjoinReg->setEnabled(false);
    butCutImages = imagemapformMake<QPushButton>(dialog, "butCutImages", "Vysekat...");
    butOrd = imagemapformMake<QPushButton>(dialog, "butOrd", "Seřadit...");
    butOrd->setEnabled(false);
    butChangeItems = imagemapformMake<QPushButton>(dialog, "butChangeItems", "Vyměnit...");
    cbColorByCuts = imagemapformMake<QCheckBox>(dialog, "cbColorByCuts", "Obarvit dle výseků");
    cbShowPage = imagemapformMake<QCheckBox>(dialog, "cbShowPage");
    cbShowPage->setChecked(true);
    butColorPage = imagemapformMake<QPushButton>(dialog, "butColorPage");
    butColorPage->setMaximumSize(21, 21);
    butEditPage = imagemapformCheckable(dialog, "butEditPage", "Stránky");
    spaceLabel1 = imagemapformMake<QLabel>(dialog, "spaceLabel1");
    cbShowExc = imagemapformMake<QCheckBox>(dialog, "cbShowExc");
    cbShowExc->setChecked(true);
    butColorExc = imagemapformMake<QPushButton>(dialog, "butColorExc");
    butColorExc->setMaximumSize(21, 21);
    butEditExc = imagemapformCheckable(dialog, "butEditExc", "Cvičení");
    spaceLabel2 = imagemapformMake<QLabel>(dialog, "spaceLabel2");
    cbShowBox = imagemapformMake<QCheckBox>(dialog, "cbShowBox");
    cbShowBox->setChecked(true);
    butColorBox = imagemapformMake<QPushButton>(dialog, "butColorBox");
    butColorBox->setMaximumSize(21, 21);
    butEditBox = imagemapformCheckable(dialog, "butEditBox", "Políčka");
    butEditBox->setChecked(true);
    spaceLabel3 = imagemapformMake<QLabel>(dialog, "spaceLabel3");
    butCorrectAnswers = imagemapformCheckable(dialog, "butCorrectAnswers", "Správné odpovědi");
    for (QWidget *w : std::initializer_list<QWidget *>{
             butAddRegionRect, butAddRegionPoly, butAddPage, butAddExc, butAddBox, butDel, labelAction, actionType,
             butJoinReg, butDisjoinReg, butCutImages, butOrd, butChangeItems, cbColorByCuts, cbShowPage,
             butColorPage, butEditPage, spaceLabel1, cbShowExc, butColorExc, butEditExc, spaceLabel2, cbShowBox,
             butColorBox, butEditBox, spaceLabel3, butCorrectAnswers})
        horizontalLayout->addWidget(w);
    horizontalLayout->addStretch();

    butZoomMinus = imagemapformIcon(dialog, "butZoomMinus", ":/panel/resources/images/zoom_out.png", 21, true);
    butZoomPlus = imagemapformIcon(dialog, "butZoomPlus", ":/panel/resources/images/zoom_in.png", 21, true);
    butHand = imagemapformIcon(dialog, "butHand", ":/graphicstoolbox/resources/images/hand.png", 21, true);
    butUndo = imagemapformIcon(dialog, "butUndo", ":/panel/resources/images/undo.png", 16, false);
    butUndo->setToolTip(imagemapformTr("Krok zpět"));
    butUndo->setEnabled(false);
    butRedo = imagemapformIcon(dialog, "butRedo", ":/panel/resources/images/redo.png", 16, false);
    butRedo->setToolTip(imagemapformTr("Znovu"));
    butRedo->setEnabled(false);
    butCancel = imagemapformMake<QPushButton>(dialog, "butCancel", "Storno");
    butOK = imagemapformMake<QPushButton>(dialog, "butOK", "OK");
    horizontalLayout_3->addWidget(butZoomMinus);
    horizontalLayout_3->addWidget(butZoomPlus);
    horizontalLayout_3->addWidget(butHand);
    horizontalLayout_3->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    horizontalLayout_3->addWidget(butUndo);
    horizontalLayout_3->addWidget(butRedo);
    horizontalLayout_3->addStretch();
    horizontalLayout_3->addWidget(butCancel);
    horizontalLayout_3->addWidget(butOK);

    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    statusLine = imagemapformStatusLabel(dialog, "statusLine", nullptr);
    label1 = imagemapformStatusLabel(dialog, "label1", "X:");
    label2 = imagemapformStatusLabel(dialog, "label2", " Y:");
    label3 = imagemapformStatusLabel(dialog, "label3", " Šířka:");
    label4 = imagemapformStatusLabel(dialog, "label4", " Výška:");
    label5 = imagemapformStatusLabel(dialog, "label5", " Vpravo:");
    label6 = imagemapformStatusLabel(dialog, "label6", " Dole:");
    spinBoxX = imagemapformSpin(dialog, "spinBoxX", 499999, true);
    spinBoxY = imagemapformSpin(dialog, "spinBoxY", 499999, true);
    spinBoxW = imagemapformSpin(dialog, "spinBoxW", 499999, true);
    spinBoxH = imagemapformSpin(dialog, "spinBoxH", 499999, true);
    spinBoxR = imagemapformSpin(dialog, "spinBoxR", 999999, false);
    spinBoxB = imagemapformSpin(dialog, "spinBoxB", 999999, false);
    statusLineButOK = imagemapformMake<QPushButton>(dialog, "statusLineButOK", "OK");
    statusLineButOK->setMaximumSize(60, 22);
    statusLineButCancel = imagemapformMake<QPushButton>(dialog, "statusLineButCancel", "Zrušit");
    statusLineButCancel->setMaximumSize(60, 22);
    horizontalLayout_2->addWidget(statusLine);
    const QList<QPair<QLabel *, QSpinBox *>> pairs{{label1, spinBoxX}, {label2, spinBoxY}, {label3, spinBoxW},
                                                  {label4, spinBoxH}, {label5, spinBoxR}, {label6, spinBoxB}};
    for (const auto &pair : pairs) {
        horizontalLayout_2->addWidget(pair.first);
        horizontalLayout_2->addWidget(pair.second);
    }
    horizontalLayout_2->addWidget(statusLineButOK);
    horizontalLayout_2->addWidget(statusLineButCancel);
    statusSpacer = new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout_2->addItem(statusSpacer);
    verticalLayout->addLayout(horizontalLayout_2);
}

} // namespace zt
