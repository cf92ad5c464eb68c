// The form of "Konfigurátor hry housenka", built in code.
#include "games/caterpillar/game1dialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace zt {

namespace {

template <typename T>
T *game1formMake(QWidget *parent, const char *name)
{
    auto *widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

template <typename T>
T *game1formLayout(const char *name)
{
    auto *layout = new T();
    layout->setObjectName(QLatin1String(name));
    return layout;
}

QPushButton *game1formButton(QWidget *parent, const char *name)
{
    auto *button = game1formMake<QPushButton>(parent, name);
    return button;
}

QSpinBox *game1formSpin(QWidget *parent, const char *name, int minimum, int maximum, int value)
{
    auto *box = game1formMake<QSpinBox>(parent, name);
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

void game1formIcon(QPushButton *button, const char *resource)
{
    QIcon icon;
    icon.addFile(QLatin1String(resource), QSize(), QIcon::Normal, QIcon::Off);
    button->setIcon(icon);
}

void game1formButtonColour(QPushButton *button, const QColor &colour)
{
    QPalette palette = button->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::Button, QBrush(colour, Qt::SolidPattern));
    button->setPalette(palette);
}

QPushButton *game1formResetButton(QWidget *parent, const char *name)
{
    auto *button = game1formButton(parent, name);
    game1formIcon(button, ":/graphicstoolbox/resources/images/reset.png");
    button->setMaximumSize(26, 26);
    return button;
}

QSpacerItem *game1formStretch()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace

void Ui_Game1Dialog::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("Game1Dialog"));
    dialog->resize(500, 529);
    verticalLayout_3 = new QVBoxLayout(dialog);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    tabWidget = game1formMake<QTabWidget>(dialog, "tabWidget");
    tabWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    // "Hra": the levels.
    tabGame = game1formMake<QWidget>(nullptr, "tabGame");
    verticalLayout = new QVBoxLayout(tabGame);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    tableView = game1formMake<QTableView>(tabGame, "tableView");
    tableView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    verticalLayout->addWidget(tableView);
    cbInOrder = game1formMake<QCheckBox>(tabGame, "cbInOrder");
    verticalLayout->addWidget(cbInOrder);
    horizontalLayout = game1formLayout<QHBoxLayout>("horizontalLayout");
    newText = game1formButton(tabGame, "newText");
    newImage = game1formButton(tabGame, "newImage");
    horizontalLayout->addWidget(newText);
    horizontalLayout->addWidget(newImage);
    horizontalLayout->addItem(game1formStretch());
    verticalLayout->addLayout(horizontalLayout);
    tabWidget->addTab(tabGame, QString());

    // "Housenka": the caterpillar and its speeds.
    tabSnake = game1formMake<QWidget>(nullptr, "tabSnake");
    verticalLayout_2 = new QVBoxLayout(tabSnake);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    cbShowMenu = game1formMake<QCheckBox>(tabSnake, "cbShowMenu");
    cbShowMenu->setChecked(true);
    verticalLayout_2->addWidget(cbShowMenu);
    gbSpeeds = game1formMake<QGroupBox>(tabSnake, "gbSpeeds");
    horizontalLayout_3 = new QHBoxLayout(gbSpeeds);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    glSpeeds = game1formLayout<QGridLayout>("glSpeeds");
    lbMenuHeader = game1formMake<QLabel>(gbSpeeds, "lbMenuHeader");
    menuHeader = game1formMake<QLineEdit>(gbSpeeds, "menuHeader");
    glSpeeds->addWidget(lbMenuHeader, 0, 0);
    glSpeeds->addWidget(menuHeader, 0, 1);
    horizontalLayout_5 = game1formLayout<QHBoxLayout>("horizontalLayout_5");
    lbSpeed1 = game1formMake<QLabel>(gbSpeeds, "lbSpeed1");
    sbSpeed1 = game1formSpin(gbSpeeds, "sbSpeed1", 0, 9999, 500);
    horizontalLayout_5->addWidget(lbSpeed1);
    horizontalLayout_5->addWidget(sbSpeed1);
    glSpeeds->addLayout(horizontalLayout_5, 1, 0);
    horizontalLayout_6 = game1formLayout<QHBoxLayout>("horizontalLayout_6");
    lbSpeed2 = game1formMake<QLabel>(gbSpeeds, "lbSpeed2");
    sbSpeed2 = game1formSpin(gbSpeeds, "sbSpeed2", 0, 9999, 350);
    horizontalLayout_6->addWidget(lbSpeed2);
    horizontalLayout_6->addWidget(sbSpeed2);
    glSpeeds->addLayout(horizontalLayout_6, 2, 0);
    horizontalLayout_7 = game1formLayout<QHBoxLayout>("horizontalLayout_7");
    lbSpeed3 = game1formMake<QLabel>(gbSpeeds, "lbSpeed3");
    sbSpeed3 = game1formSpin(gbSpeeds, "sbSpeed3", 0, 9999, 250);
    horizontalLayout_7->addWidget(lbSpeed3);
    horizontalLayout_7->addWidget(sbSpeed3);
    glSpeeds->addLayout(horizontalLayout_7, 3, 0);
    horizontalLayout_3->addLayout(glSpeeds);
    verticalLayout_2->addWidget(gbSpeeds);

    gbCustomSpeed = game1formMake<QGroupBox>(tabSnake, "gbCustomSpeed");
    horizontalLayout_8 = new QHBoxLayout(gbCustomSpeed);
    horizontalLayout_8->setObjectName(QStringLiteral("horizontalLayout_8"));
    hlCustomSpeed = game1formLayout<QHBoxLayout>("hlCustomSpeed");
    cbAutoMove = game1formMake<QCheckBox>(gbCustomSpeed, "cbAutoMove");
    lbDifficulty = game1formMake<QLabel>(gbCustomSpeed, "lbDifficulty");
    sbDifficulty = game1formSpin(gbCustomSpeed, "sbDifficulty", 1, 9999, 350);
    sbDifficulty->setEnabled(false);
    hlCustomSpeed->addWidget(cbAutoMove);
    hlCustomSpeed->addItem(new QSpacerItem(40, 20, QSizePolicy::Minimum, QSizePolicy::Minimum));
    hlCustomSpeed->addWidget(lbDifficulty);
    hlCustomSpeed->addWidget(sbDifficulty);
    horizontalLayout_8->addLayout(hlCustomSpeed);
    horizontalLayout_8->addItem(game1formStretch());
    verticalLayout_2->addWidget(gbCustomSpeed);

    gridLayout = game1formLayout<QGridLayout>("gridLayout");
    cbGrow = game1formMake<QCheckBox>(tabSnake, "cbGrow");
    lbLength = game1formMake<QLabel>(tabSnake, "lbLength");
    sbLength = game1formSpin(tabSnake, "sbLength", 0, 99, 1);
    sbLength->setMinimumWidth(64);
    cbLegs = game1formMake<QCheckBox>(tabSnake, "cbLegs");
    cbWrap = game1formMake<QCheckBox>(tabSnake, "cbWrap");
    gridLayout->addWidget(cbGrow, 1, 0);
    gridLayout->addWidget(lbLength, 1, 2);
    gridLayout->addWidget(sbLength, 1, 3);
    gridLayout->addItem(game1formStretch(), 1, 4);
    gridLayout->addWidget(cbLegs, 2, 0);
    gridLayout->addWidget(cbWrap, 3, 0);
    gridLayout->setColumnStretch(0, 2);
    gridLayout->setColumnStretch(2, 1);
    gridLayout->setColumnStretch(3, 1);
    gridLayout->setColumnStretch(4, 4);
    verticalLayout_2->addLayout(gridLayout);
    verticalLayout_2->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    tabWidget->addTab(tabSnake, QString());

    // "Zvuky".
    tabSound = game1formMake<QWidget>(nullptr, "tabSound");
    verticalLayout_4 = new QVBoxLayout(tabSound);
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    formLayout = game1formLayout<QFormLayout>("formLayout");
    auto soundRow = [this](int row, QLabel *&label, const char *labelName, QHBoxLayout *&layout,
                           const char *layoutName, QLineEdit *&field, const char *fieldName, QPushButton *&choose,
                           const char *chooseName, QPushButton *&clear, const char *clearName) {
        label = game1formMake<QLabel>(tabSound, labelName);
        layout = game1formLayout<QHBoxLayout>(layoutName);
        field = game1formMake<QLineEdit>(tabSound, fieldName);
        choose = game1formButton(tabSound, chooseName);
        clear = game1formResetButton(tabSound, clearName);
        layout->addWidget(field);
        layout->addWidget(choose);
        layout->addWidget(clear);
        formLayout->setWidget(row, QFormLayout::LabelRole, label);
        formLayout->setLayout(row, QFormLayout::FieldRole, layout);
    };
    soundRow(0, lbCorrect, "lbCorrect", hlCorrect, "hlCorrect", sndCorrect, "sndCorrect", selCorrect, "selCorrect",
             clearCorrect, "clearCorrect");
    soundRow(1, lbWrong, "lbWrong", hlWrong, "hlWrong", sndWrong, "sndWrong", selWrong, "selWrong", clearWrong,
             "clearWrong");
    soundRow(2, lbCollision, "lbCollision", hlCollision, "hlCollision", sndCollision, "sndCollision", selCollision,
             "selCollision", clearCollision, "clearCollision");
    verticalLayout_4->addLayout(formLayout);
    groupBox = game1formMake<QGroupBox>(tabSound, "groupBox");
    groupBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    formLayout_2 = new QFormLayout(groupBox);
    formLayout_2->setObjectName(QStringLiteral("formLayout_2"));
    lbPlay = game1formMake<QLabel>(groupBox, "lbPlay");
    hlPlay = game1formLayout<QHBoxLayout>("hlPlay");
    rbWord = game1formMake<QRadioButton>(groupBox, "rbWord");
    rbParts = game1formMake<QRadioButton>(groupBox, "rbParts");
    rbNothing = game1formMake<QRadioButton>(groupBox, "rbNothing");
    rbNothing->setChecked(true);
    hlPlay->addWidget(rbWord);
    hlPlay->addWidget(rbParts);
    hlPlay->addWidget(rbNothing);
    formLayout_2->setWidget(1, QFormLayout::LabelRole, lbPlay);
    formLayout_2->setLayout(1, QFormLayout::FieldRole, hlPlay);
    lbAudioDelay = game1formMake<QLabel>(groupBox, "lbAudioDelay");
    hlAudioDelay = game1formLayout<QHBoxLayout>("hlAudioDelay");
    sbAudioDelay = game1formSpin(groupBox, "sbAudioDelay", 0, 99, 3);
    hlAudioDelay->addWidget(sbAudioDelay);
    hlAudioDelay->addItem(game1formStretch());
    formLayout_2->setWidget(2, QFormLayout::LabelRole, lbAudioDelay);
    formLayout_2->setLayout(2, QFormLayout::FieldRole, hlAudioDelay);
    verticalLayout_4->addWidget(groupBox);
    verticalLayout_4->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    tabWidget->addTab(tabSound, QString());

    // "Grafika".
    tabHeader = game1formMake<QWidget>(nullptr, "tabHeader");
    verticalLayout_5 = new QVBoxLayout(tabHeader);
    verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));
    horizontalLayout_2 = game1formLayout<QHBoxLayout>("horizontalLayout_2");
    lbHdrBg = game1formMake<QLabel>(tabHeader, "lbHdrBg");
    selHdrBgColor = game1formButton(tabHeader, "selHdrBgColor");
    selHdrBgColor->setMaximumSize(26, 26);
    game1formButtonColour(selHdrBgColor, QColor(255, 255, 255));
    cbShowHeader = game1formMake<QCheckBox>(tabHeader, "cbShowHeader");
    btnHeader = game1formButton(tabHeader, "btnHeader");
    horizontalLayout_2->addWidget(lbHdrBg);
    horizontalLayout_2->addWidget(selHdrBgColor);
    horizontalLayout_2->addItem(game1formStretch());
    horizontalLayout_2->addWidget(cbShowHeader);
    horizontalLayout_2->addWidget(btnHeader);
    verticalLayout_5->addLayout(horizontalLayout_2);

    gbHeader = game1formMake<QGroupBox>(tabHeader, "gbHeader");
    gbHeader->setCheckable(true);
    gbHeader->setChecked(true);
    formLayout_5 = new QFormLayout(gbHeader);
    formLayout_5->setObjectName(QStringLiteral("formLayout_5"));
    lbHeader = game1formMake<QLabel>(gbHeader, "lbHeader");
    header = game1formMake<QLineEdit>(gbHeader, "header");
    formLayout_5->setWidget(0, QFormLayout::LabelRole, lbHeader);
    formLayout_5->setWidget(0, QFormLayout::FieldRole, header);
    lbFont = game1formMake<QLabel>(gbHeader, "lbFont");
    hlHeaderFont = game1formLayout<QHBoxLayout>("hlHeaderFont");
    selHdrColor = game1formButton(gbHeader, "selHdrColor");
    selHdrColor->setMaximumSize(26, 26);
    game1formButtonColour(selHdrColor, QColor(0, 0, 0));
    selHdrFont = game1formButton(gbHeader, "selHdrFont");
    selHdrFont->setMaximumSize(26, 26);
    game1formIcon(selHdrFont, ":/graphicstoolbox/resources/images/text.png");
    label_2 = game1formMake<QLabel>(gbHeader, "label_2");
    sbHeaderSize = game1formSpin(gbHeader, "sbHeaderSize", 0, 9999, 64);
    hlHeaderFont->addWidget(selHdrColor);
    hlHeaderFont->addWidget(selHdrFont);
    hlHeaderFont->addItem(game1formStretch());
    hlHeaderFont->addWidget(label_2);
    hlHeaderFont->addWidget(sbHeaderSize);
    hlHeaderFont->addItem(game1formStretch());
    formLayout_5->setWidget(1, QFormLayout::LabelRole, lbFont);
    formLayout_5->setLayout(1, QFormLayout::FieldRole, hlHeaderFont);
    verticalLayout_5->addWidget(gbHeader);

    gbGrid = game1formMake<QGroupBox>(tabHeader, "gbGrid");
    formLayout_6 = new QFormLayout(gbGrid);
    formLayout_6->setObjectName(QStringLiteral("formLayout_6"));
    cbGridShow = game1formMake<QCheckBox>(gbGrid, "cbGridShow");
    formLayout_6->setWidget(1, QFormLayout::LabelRole, cbGridShow);
    lbBackground = game1formMake<QLabel>(gbGrid, "lbBackground");
    backgroundLayout = game1formLayout<QHBoxLayout>("backgroundLayout");
    bgImg = game1formMake<QLineEdit>(gbGrid, "bgImg");
    selBgImage = game1formButton(gbGrid, "selBgImage");
    clearBgImage = game1formResetButton(gbGrid, "clearBgImage");
    selBgColor = game1formButton(gbGrid, "selBgColor");
    selBgColor->setMinimumSize(26, 26);
    selBgColor->setMaximumSize(26, 26);
    game1formButtonColour(selBgColor, QColor(255, 255, 255));
    backgroundLayout->addWidget(bgImg);
    backgroundLayout->addWidget(selBgImage);
    backgroundLayout->addWidget(clearBgImage);
    backgroundLayout->addWidget(selBgColor);
    formLayout_6->setWidget(2, QFormLayout::LabelRole, lbBackground);
    formLayout_6->setLayout(2, QFormLayout::FieldRole, backgroundLayout);
    lbGrid = game1formMake<QLabel>(gbGrid, "lbGrid");
    hlGridFont = game1formLayout<QHBoxLayout>("hlGridFont");
    btnFontColor = game1formButton(gbGrid, "btnFontColor");
    btnFontColor->setMaximumSize(26, 26);
    game1formButtonColour(btnFontColor, QColor(255, 255, 255));
    btnFont = game1formButton(gbGrid, "btnFont");
    btnFont->setMaximumSize(26, 26);
    game1formIcon(btnFont, ":/graphicstoolbox/resources/images/text.png");
    hlGridFont->addWidget(btnFontColor);
    hlGridFont->addWidget(btnFont);
    hlGridFont->addItem(game1formStretch());
    formLayout_6->setWidget(3, QFormLayout::LabelRole, lbGrid);
    formLayout_6->setLayout(3, QFormLayout::FieldRole, hlGridFont);
    lbSize = game1formMake<QLabel>(gbGrid, "lbSize");
    hlGridSize = game1formLayout<QHBoxLayout>("hlGridSize");
    sbGridWidth = game1formSpin(gbGrid, "sbGridWidth", 1, 999, 8);
    sbGridWidth->setMinimumWidth(64);
    label = game1formMake<QLabel>(gbGrid, "label");
    sbGridHeight = game1formSpin(gbGrid, "sbGridHeight", 1, 999, 6);
    hlGridSize->addWidget(sbGridWidth);
    hlGridSize->addWidget(label);
    hlGridSize->addWidget(sbGridHeight);
    hlGridSize->addItem(game1formStretch());
    formLayout_6->setWidget(5, QFormLayout::LabelRole, lbSize);
    formLayout_6->setLayout(5, QFormLayout::FieldRole, hlGridSize);
    verticalLayout_5->addWidget(gbGrid);

    groupBox_3 = game1formMake<QGroupBox>(tabHeader, "groupBox_3");
    formLayout_4 = new QFormLayout(groupBox_3);
    formLayout_4->setObjectName(QStringLiteral("formLayout_4"));
    auto endRow = [this](int row, QLabel *&label, const char *labelName, QHBoxLayout *&layout, const char *layoutName,
                         QLineEdit *&field, const char *fieldName, QPushButton *&choose, const char *chooseName,
                         QPushButton *&clear, const char *clearName) {
        label = game1formMake<QLabel>(groupBox_3, labelName);
        layout = game1formLayout<QHBoxLayout>(layoutName);
        field = game1formMake<QLineEdit>(groupBox_3, fieldName);
        choose = game1formButton(groupBox_3, chooseName);
        clear = game1formResetButton(groupBox_3, clearName);
        layout->addWidget(field);
        layout->addWidget(choose);
        layout->addWidget(clear);
        layout->addItem(new QSpacerItem(32, 20, QSizePolicy::Minimum, QSizePolicy::Minimum));
        formLayout_4->setWidget(row, QFormLayout::LabelRole, label);
        formLayout_4->setLayout(row, QFormLayout::FieldRole, layout);
    };
    endRow(0, lbVictoryItem, "lbVictoryItem", hlVictoryItem, "hlVictoryItem", finalItem, "finalItem", selFinalItem,
           "selFinalItem", clearFinalItem, "clearFinalItem");
    clearFinalItem->setMinimumSize(26, 26);
    lbFinalText = game1formMake<QLabel>(groupBox_3, "lbFinalText");
    finalText = game1formMake<QLineEdit>(groupBox_3, "finalText");
    formLayout_4->setWidget(1, QFormLayout::LabelRole, lbFinalText);
    formLayout_4->setWidget(1, QFormLayout::FieldRole, finalText);
    endRow(2, lbFailItem, "lbFailItem", hlFailItem, "hlFailItem", failItem, "failItem", selFailItem, "selFailItem",
           clearFailItem, "clearFailItem");
    lbFailText = game1formMake<QLabel>(groupBox_3, "lbFailText");
    failText = game1formMake<QLineEdit>(groupBox_3, "failText");
    formLayout_4->setWidget(3, QFormLayout::LabelRole, lbFailText);
    formLayout_4->setWidget(3, QFormLayout::FieldRole, failText);
    verticalLayout_5->addWidget(groupBox_3);
    verticalLayout_5->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    tabWidget->addTab(tabHeader, QString());

    verticalLayout_3->addWidget(tabWidget);
    horizontalLayout_4 = game1formLayout<QHBoxLayout>("horizontalLayout_4");
    horizontalLayout_4->addItem(game1formStretch());
    saveButton = game1formButton(dialog, "saveButton");
    horizontalLayout_4->addWidget(saveButton);
    verticalLayout_3->addLayout(horizontalLayout_4);

    retranslateUi(dialog);
    tabWidget->setCurrentIndex(3);
    selBgColor->setDefault(false);
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_Game1Dialog::retranslateUi(QDialog *dialog)
{
    auto tr = [](const char *source) { return QCoreApplication::translate("Game1Dialog", source); };
    dialog->setWindowTitle(tr("Konfigurátor hry housenka"));
    tabWidget->setTabText(0, tr("Hra"));
    tabWidget->setTabText(1, tr("Housenka"));
    tabWidget->setTabText(2, tr("Zvuky"));
    tabWidget->setTabText(3, tr("Grafika"));
    cbInOrder->setText(tr("Zachovat pořadí"));
    cbInOrder->setToolTip(tr("Úrovně se budou přehrávat v pořadí ve kterém jsou zadané"));
    newText->setText(tr("Přidat text"));
    newImage->setText(tr("Přidat obrázek"));
    cbShowMenu->setText(tr("Zobrazit menu s volbou rychlosti"));
    gbSpeeds->setTitle(tr("Rychlosti"));
    lbMenuHeader->setText(tr("Nadpis menu:"));
    lbSpeed1->setText(tr("Rychlost 1:"));
    lbSpeed2->setText(tr("Rychlost 2:"));
    lbSpeed3->setText(tr("Rychlost 3:"));
    gbCustomSpeed->setTitle(tr("Vlastní Rychlost"));
    cbAutoMove->setText(tr("Automatický pohyb"));
    lbDifficulty->setText(tr("Rychlost:"));
    sbDifficulty->setToolTip(
        tr("Obtížnost:\n1 - housenka se hýbe při kliknutí\n2-5 automatický pohyb, zvyšující se rychlost"));
    cbGrow->setText(tr("Rostoucí"));
    lbLength->setText(tr("Délka:"));
    sbLength->setToolTip(tr("Minimální délka housenky"));
    cbLegs->setText(tr("Nohy"));
    cbWrap->setText(tr("Projíždět okraj"));
    lbCorrect->setText(tr("Správně:"));
    lbWrong->setText(tr("Chybně:"));
    lbCollision->setText(tr("Kolize:"));
    sndCorrect->setToolTip(tr("Zvuk při sebrání správného písmena nebo obrázku"));
    sndWrong->setToolTip(tr("Zvuk při sebrání špatného písmena nebo obrázku"));
    sndCollision->setToolTip(tr("Zvuk při kolizi s tělem nebo stěnou"));
    for (QPushButton *choose : {selCorrect, selWrong, selCollision}) {
        choose->setText(tr("Vyber"));
        choose->setToolTip(tr("Vybrat zvuk"));
    }
    for (QPushButton *clear : {clearCorrect, clearWrong, clearCollision}) {
        clear->setText(QString());
        clear->setToolTip(tr("Smazat zvuk"));
    }
    groupBox->setTitle(tr("Nápověda"));
    lbPlay->setText(tr("Přehrávat:"));
    rbWord->setText(tr("Celé slovo"));
    rbParts->setText(tr("Jednotlivé části"));
    rbNothing->setText(tr("Nic"));
    lbAudioDelay->setText(tr("Prodleva zvuku:"));
    sbAudioDelay->setSuffix(tr("s"));
    sbAudioDelay->setToolTip(tr("Doba po které se zopakuje zvuková nápověda, 0 přehraje pouze jednou"));
    lbHdrBg->setText(tr("Pozadí:"));
    selHdrBgColor->setText(QString());
    selHdrBgColor->setToolTip(tr("Barva pozadí nadpisu."));
    cbShowHeader->setText(tr("Zobrazit záhlaví"));
    btnHeader->setText(tr("Záhlaví"));
    gbHeader->setTitle(tr("Nadpis"));
    lbHeader->setText(tr("Úkol:"));
    header->setToolTip(tr("Nadpis cvičení, pouze pro text. @w zobrazí aktuální řešení. Ex.: \"Poskládej @w.\""));
    lbFont->setText(tr("Písmo:"));
    selHdrColor->setText(QString());
    selHdrColor->setToolTip(tr("Barva písma nadpisu."));
    selHdrFont->setText(QString());
    selHdrFont->setToolTip(tr("Změna písma nadpisu."));
    label_2->setText(tr("Výška:"));
    gbGrid->setTitle(tr("Mřížka"));
    cbGridShow->setText(tr("Zobrazit"));
    lbBackground->setText(tr("Pozadí:"));
    bgImg->setToolTip(tr("Obrázek na pozadí"));
    selBgImage->setText(tr("Vyber"));
    selBgImage->setToolTip(tr("Vybrat pozadí"));
    clearBgImage->setText(QString());
    clearBgImage->setToolTip(tr("Smazat pozadí"));
    selBgColor->setText(QString());
    selBgColor->setToolTip(QString());
    lbGrid->setText(tr("Písmo:"));
    btnFontColor->setText(QString());
    btnFont->setText(QString());
    lbSize->setText(tr("Velikost:"));
    sbGridWidth->setToolTip(tr("Velikost mřížky po které se housenka pohybuje"));
    label->setText(tr("x"));
    groupBox_3->setTitle(tr("Konec"));
    lbVictoryItem->setText(tr("Obrázek výhry:"));
    finalItem->setToolTip(tr("Obrázek, který se zobrazí po dokončení úrovně"));
    lbFinalText->setText(tr("Text výhry:"));
    lbFailItem->setText(tr("Obrázek prohry:"));
    failItem->setToolTip(tr("Obrázek, který se zobrazí po kolizi"));
    lbFailText->setText(tr("Text prohry:"));
    for (QPushButton *choose : {selFinalItem, selFailItem}) {
        choose->setText(tr("Vyber"));
        choose->setToolTip(tr("Vybrat obrázek"));
    }
    for (QPushButton *clear : {clearFinalItem, clearFailItem}) {
        clear->setText(QString());
        clear->setToolTip(tr("Smazat obrázek"));
    }
    saveButton->setText(tr("OK"));
}

} // namespace zt
