// The form of "Editace úrovně", built in code; the card rows are added by the
// dialog below the header row of answerLayout.
#include "games/listening/game5dialogedit.h"

#include "common/widgets/namedwidget.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zt {

namespace {

// Returns a layout that has a name but no parent. It gets its owner once it is installed with
// setLayout or put into another layout with addLayout, so a layout made here and never attached
// would leak.
template <typename T>
T *game5editformLayout(const char *name)
{
    auto *layout = new T();
    layout->setObjectName(QLatin1String(name));
    return layout;
}

// Radio buttons under one parent form a single choice in Qt by default, and this form puts the
// type, hint and "Náhodně" buttons side by side in the dialog. Separate exclusive groups keep them
// three independent choices. The dialog owns the group, which takes no part in the layout.
QButtonGroup *game5editformGroup(QDialog *dialog, const char *name)
{
    auto *group = new QButtonGroup(dialog);
    group->setObjectName(QLatin1String(name));
    group->setExclusive(true);
    return group;
}

} // namespace

// Builds the widgets first, then sets their texts, then connects the slots. A new widget has to be
// created before the retranslateUi call if it is given a text there, and before connectSlotsByName
// if a slot is to be found for it.
void Ui_Game5DialogEdit::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("Game5DialogEdit"));
    dialog->resize(630, 309);
    verticalLayout = game5editformLayout<QVBoxLayout>("verticalLayout");
    dialog->setLayout(verticalLayout);
    typeGroup = game5editformGroup(dialog, "typeGroup");
    hintGroup = game5editformGroup(dialog, "hintGroup");
    correctGroup = game5editformGroup(dialog, "correctGroup");

    horizontalLayout = game5editformLayout<QHBoxLayout>("horizontalLayout");
    lbType = makeNamedWidget<QLabel>(dialog, "lbType");
    rbText = makeNamedWidget<QRadioButton>(dialog, "rbText");
    typeGroup->addButton(rbText);
    // Checked while no slot is connected by name yet, so on_rbText_toggled does not run for this
    // initial state. The two hint buttons get no such default: hintGroup leaves setupUi with
    // nothing checked.
    rbText->setChecked(true);
    rbImages = makeNamedWidget<QRadioButton>(dialog, "rbImages");
    typeGroup->addButton(rbImages);
    rbSounds = makeNamedWidget<QRadioButton>(dialog, "rbSounds");
    typeGroup->addButton(rbSounds);
    horizontalLayout->addWidget(lbType);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout->addWidget(rbText);
    horizontalLayout->addWidget(rbImages);
    horizontalLayout->addWidget(rbSounds);
    verticalLayout->addLayout(horizontalLayout);

    horizontalLayout_2 = game5editformLayout<QHBoxLayout>("horizontalLayout_2");
    lbText = makeNamedWidget<QLabel>(dialog, "lbText");
    text = makeNamedWidget<QLineEdit>(dialog, "text");
    horizontalLayout_2->addWidget(lbText);
    horizontalLayout_2->addWidget(text);
    verticalLayout->addLayout(horizontalLayout_2);

    horizontalLayout_3 = game5editformLayout<QHBoxLayout>("horizontalLayout_3");
    rbPlaySounds = makeNamedWidget<QRadioButton>(dialog, "rbPlaySounds");
    hintGroup->addButton(rbPlaySounds);
    rbShowImages = makeNamedWidget<QRadioButton>(dialog, "rbShowImages");
    hintGroup->addButton(rbShowImages);
    horizontalLayout_3->addWidget(rbPlaySounds);
    horizontalLayout_3->addWidget(rbShowImages);
    verticalLayout->addLayout(horizontalLayout_3);

    grpChoices = makeNamedWidget<QGroupBox>(dialog, "grpChoices");
    answerLayout = game5editformLayout<QGridLayout>("answerLayout");
    grpChoices->setLayout(answerLayout);
    // Holds column 0 of the header row at a width of 20, so the three titles stand in columns 1 to
    // 3. Card rows can therefore start at grid row 1.
    answerLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Expanding), 0, 0);
    lbCardSource = makeNamedWidget<QLabel>(grpChoices, "lbCardSource");
    lbHintSource = makeNamedWidget<QLabel>(grpChoices, "lbHintSource");
    label_3 = makeNamedWidget<QLabel>(grpChoices, "label_3");
    answerLayout->addWidget(lbCardSource, 0, 1);
    answerLayout->addWidget(lbHintSource, 0, 2);
    answerLayout->addWidget(label_3, 0, 3);
    verticalLayout->addWidget(grpChoices);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    horizontalLayout_4 = game5editformLayout<QHBoxLayout>("horizontalLayout_4");
    rbRandom = makeNamedWidget<QRadioButton>(dialog, "rbRandom");
    correctGroup->addButton(rbRandom);
    // The starting state of correctGroup is "Náhodně". The button lies outside grpChoices, so its
    // exclusivity with marks placed inside that box depends on the group object and not on a
    // shared parent.
    rbRandom->setChecked(true);
    btnCancel = makeNamedWidget<QPushButton>(dialog, "btnCancel");
    btnOk = makeNamedWidget<QPushButton>(dialog, "btnOk");
    horizontalLayout_4->addWidget(rbRandom);
    horizontalLayout_4->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout_4->addWidget(btnCancel);
    horizontalLayout_4->addWidget(btnOk);
    verticalLayout->addLayout(horizontalLayout_4);

    retranslateUi(dialog);
    // Looks for slots of the dialog named on_<object name>_<signal>, such as on_btnOk_clicked for
    // btnOk. The object names given above are thus part of the wiring: renaming a widget without
    // its slot drops the connection, and the compiler does not notice.
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_Game5DialogEdit::retranslateUi(QDialog *dialog)
{
    // The Czech source text together with the context "Game5DialogEdit" is the lookup key, so
    // changing either one loses an existing translation. Without a translation the Czech text
    // itself is shown. Inside the lambda, text is the parameter and not the line edit of the same
    // name.
    auto tr = [](const char *text) { return QCoreApplication::translate("Game5DialogEdit", text); };
    dialog->setWindowTitle(tr("Editace úrovně"));
    lbType->setText(tr("Typ:"));
    rbText->setText(tr("Text"));
    rbImages->setText(tr("Obrázky"));
    rbSounds->setText(tr("Zvuky"));
    lbText->setText(tr("Text ke zvuku:"));
    rbPlaySounds->setText(tr("Přehrávat zvuky"));
    rbShowImages->setText(tr("Zobrazovat obrázky"));
    grpChoices->setTitle(tr("Možnosti"));
    lbCardSource->setText(tr("Text / obrázek karty"));
    lbHintSource->setText(tr("Obrázek / zvuk nápovědy"));
    label_3->setText(tr("Vlastní text nápovědy"));
    rbRandom->setText(tr("Náhodně"));
    btnCancel->setText(tr("Zrušit"));
    btnOk->setText(tr("OK"));
}

} // namespace zt
