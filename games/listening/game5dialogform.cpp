// The form of "Konfigurátor poslouchej", built in code.
#include "games/listening/game5dialog.h"

#include "common/widgets/namedwidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontComboBox>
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

// The layout starts without a parent. Ownership passes on when the caller installs it with
// setLayout or adds it to another layout, as setupUi does with the rows and fields built by the
// helpers below.
template <typename T>
T *game5formLayout(const QString &name)
{
    auto *layout = new T();
    layout->setObjectName(name);
    return layout;
}

// The range is set before the value, because a spin box clamps its value to the range in force.
// The box starts at its minimum: 0 for the sizes, 2 for sbMinAnswers with its range of 2 to 4.
QSpinBox *game5formSpin(QWidget *parent, const QString &name, int minimum, int maximum)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(minimum, maximum);
    box->setValue(minimum);
    return box;
}

// Creates the entries without text; retranslateUi fills them in by index. setItemText ignores an
// index that does not exist, so the items count must cover the highest index used there, for
// example 4 for cbIconAlign with its indexes 0 to 3. The first entry added becomes the current
// one.
QComboBox *game5formCombo(QWidget *parent, const QString &name, int items)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    for (int i = 0; i < items; ++i)
        box->addItem(QString());
    return box;
}

QLineEdit *game5formEdit(QWidget *parent, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QLabel *game5formLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

// The three small buttons of the form: "+", the reset picture and a colour
// swatch, each at most 26 x 26.
QPushButton *game5formSmall(QWidget *parent, const QString &name, const QIcon *icon = nullptr)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setMaximumSize(26, 26);
    // Without an icon the button stays bare, which is what the "+" buttons and the swatches use.
    // setIcon keeps its own copy, so the pointer has to be valid during this call only.
    if (icon)
        button->setIcon(*icon);
    return button;
}

// Adds the widgets from left to right. With stretch, an expanding spacer follows them, and
// whatever the caller appends to the returned row afterwards lands to the right of that spacer,
// pushed to the far edge.
QHBoxLayout *game5formRow(const QString &name, std::initializer_list<QWidget *> widgets, bool stretch = false)
{
    auto *row = game5formLayout<QHBoxLayout>(name);
    for (QWidget *widget : widgets)
        row->addWidget(widget);
    if (stretch)
        row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    return row;
}

// A file field: the path, its "+" and its reset button, side by side.
QHBoxLayout *game5formFileField(QWidget *parent, const QString &name, const QIcon &reset, QLineEdit *&edit,
                                QPushButton *&add, QPushButton *&clear)
{
    // Only the first letter is raised, the rest of the name stays as it is. For "finalImage" this
    // gives "FinalImage", so the edit is named finalImage and its buttons btnFinalImageAdd and
    // btnFinalImageReset.
    const QString capital = name.left(1).toUpper() + name.mid(1);
    // The three widget parameters are references to pointers, so these assignments fill the
    // members of the form that the caller passed in.
    edit = game5formEdit(parent, name);
    add = game5formSmall(parent, QStringLiteral("btn") + capital + QStringLiteral("Add"));
    clear = game5formSmall(parent, QStringLiteral("btn") + capital + QStringLiteral("Reset"), &reset);
    return game5formRow(QStringLiteral("horizontalLayout_") + name, {edit, add, clear});
}

// The position and size of a picture: two alignments, then width and height
// with their labels.
QHBoxLayout *game5formPlace(QWidget *parent, const QString &name, QComboBox *&halign, QComboBox *&valign,
                            QLabel *&widthLabel, QSpinBox *&width, QLabel *&heightLabel, QSpinBox *&height)
{
    // The name goes into the object names unchanged and so has to arrive with a capital letter,
    // unlike in game5formFileField. "Speaker" gives cbSpeakerHalign and sbSpeakerWidth, and "Resp"
    // gives cbRespHalign and sbRespWidth.
    halign = game5formCombo(parent, QStringLiteral("cb") + name + QStringLiteral("Halign"), 3);
    valign = game5formCombo(parent, QStringLiteral("cb") + name + QStringLiteral("Valign"), 3);
    widthLabel = game5formLabel(parent, QStringLiteral("lb") + name + QStringLiteral("Width"));
    width = game5formSpin(parent, QStringLiteral("sb") + name + QStringLiteral("Width"), 0, 9999);
    heightLabel = game5formLabel(parent, QStringLiteral("lb") + name + QStringLiteral("Height"));
    height = game5formSpin(parent, QStringLiteral("sb") + name + QStringLiteral("Height"), 0, 9999);
    return game5formRow(QStringLiteral("horizontalLayout_") + name + QStringLiteral("Pos"),
                        {halign, valign, widthLabel, width, heightLabel, height});
}

} // namespace

// Builds three tab pages and the button row beneath them, then sets the texts, picks the open tab
// and connects the slots. It is meant for a dialog that has no layout yet, since Qt refuses to
// install a second one over the first.
void Ui_Game5Dialog::setupUi(QDialog *dialog)
{
    // A name that the caller has already given the dialog is kept.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("Game5Dialog"));
    dialog->resize(618, 508);
    // One icon serves the reset buttons of the form. It may be a local variable, because the
    // buttons copy it.
    QIcon reset;
    reset.addFile(QStringLiteral(":/graphicstoolbox/resources/images/reset.png"), QSize(), QIcon::Normal, QIcon::Off);

    verticalLayout = game5formLayout<QVBoxLayout>(QStringLiteral("verticalLayout"));
    dialog->setLayout(verticalLayout);
    tabWidget = makeNamedWidget<QTabWidget>(dialog, "tabWidget");
    tabWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    // "Hra": the header, the game type and the level table.
    tab = makeNamedWidget<QWidget>(nullptr, "tab");
    verticalLayout_2 = game5formLayout<QVBoxLayout>(QStringLiteral("verticalLayout_2"));
    tab->setLayout(verticalLayout_2);
    btnHeader = makeNamedWidget<QPushButton>(tab, "btnHeader");
    cbShowHeader = makeNamedWidget<QCheckBox>(tab, "cbShowHeader");
    horizontalLayout_header = game5formRow(QStringLiteral("horizontalLayout_header"), {btnHeader, cbShowHeader}, true);
    verticalLayout_2->addLayout(horizontalLayout_header);
    formLayout_type = game5formLayout<QFormLayout>(QStringLiteral("formLayout_type"));
    lbType = game5formLabel(tab, QStringLiteral("lbType"));
    rbSelect = makeNamedWidget<QRadioButton>(tab, "rbSelect");
    // rbSelect and rbMemory need no button group: they are the two radio buttons of this page, and
    // Qt makes radio buttons with the same parent exclusive. A further, unrelated pair on the page
    // would need groups of its own.
    rbSelect->setChecked(true);
    rbMemory = makeNamedWidget<QRadioButton>(tab, "rbMemory");
    horizontalLayout_type = game5formRow(QStringLiteral("horizontalLayout_type"), {rbSelect, rbMemory});
    formLayout_type->addRow(lbType, horizontalLayout_type);
    verticalLayout_2->addLayout(formLayout_type);
    tableView = makeNamedWidget<QTableView>(tab, "tableView");
    // The stretch factor of 1 gives the spare height of the page to the table, while the header
    // and type rows above keep their natural height.
    verticalLayout_2->addWidget(tableView, 1);
    // The page was created without a parent, and addTab hands it over to tabWidget. The title
    // stays blank until retranslateUi looks the page up with indexOf.
    tabWidget->addTab(tab, QString());

    // "Grafika": the arrangement, font, background, "next" button, speaker
    // and the answers' pictures.
    tab_2 = makeNamedWidget<QWidget>(nullptr, "tab_2");
    verticalLayout_3 = game5formLayout<QVBoxLayout>(QStringLiteral("verticalLayout_3"));
    tab_2->setLayout(verticalLayout_3);
    formLayout = game5formLayout<QFormLayout>(QStringLiteral("formLayout"));
    lbStyle = game5formLabel(tab_2, QStringLiteral("lbStyle"));
    cbStyle = game5formCombo(tab_2, QStringLiteral("cbStyle"), 3);
    cbStyle->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    formLayout->addRow(lbStyle, game5formRow(QStringLiteral("horizontalLayout_style"), {cbStyle}, true));
    lbAlignment = game5formLabel(tab_2, QStringLiteral("lbAlignment"));
    cbAlignment = game5formCombo(tab_2, QStringLiteral("cbAlignment"), 3);
    formLayout->addRow(lbAlignment, game5formRow(QStringLiteral("horizontalLayout_alignment"), {cbAlignment}, true));
    lbFont = game5formLabel(tab_2, QStringLiteral("lbFont"));
    font = makeNamedWidget<QFontComboBox>(tab_2, "font");
    font->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    btnFontColor = game5formSmall(tab_2, QStringLiteral("btnFontColor"));
    QPalette black = btnFontColor->palette();
    // The colour is set for the three groups, since a palette keeps separate colours for an active
    // window, an inactive one and a disabled widget. With one group alone the swatch would change
    // colour when the dialog loses focus.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        black.setColor(group, QPalette::Button, QColor(0, 0, 0, 255));
    btnFontColor->setPalette(black);
    formLayout->addRow(lbFont, game5formRow(QStringLiteral("horizontalLayout_font"), {font, btnFontColor}));
    lbBg = game5formLabel(tab_2, QStringLiteral("lbBg"));
    btnBgColor = game5formSmall(tab_2, QStringLiteral("btnBgColor"));
    bg = game5formEdit(tab_2, QStringLiteral("bg"));
    // The "+" and reset buttons follow the naming of game5formFileField, but the row is put
    // together by hand because a colour swatch stands in front of the path.
    btnBgAdd = game5formSmall(tab_2, QStringLiteral("btnBgAdd"));
    btnBgReset = game5formSmall(tab_2, QStringLiteral("btnBgReset"), &reset);
    // Replaces the 26 x 26 limit set by game5formSmall, so this button may grow up to 5 pixels
    // taller than its neighbours.
    btnBgReset->setMaximumSize(26, 31);
    formLayout->addRow(lbBg, game5formRow(QStringLiteral("horizontalLayout_bg"), {btnBgColor, bg, btnBgAdd, btnBgReset}));
    lbBtnNext = game5formLabel(tab_2, QStringLiteral("lbBtnNext"));
    sbBtnNextWidth = game5formSpin(tab_2, QStringLiteral("sbBtnNextWidth"), 0, 9999);
    label_3 = game5formLabel(tab_2, QStringLiteral("label_3"));
    sbBtnNextHeight = game5formSpin(tab_2, QStringLiteral("sbBtnNextHeight"), 0, 9999);
    // Despite its prefix, btnNext is a line edit. The buttons beside it are btnNextAdd and
    // btnNextReset, and the two spin boxes before it read as width x height, with label_3 showing
    // the "x".
    btnNext = game5formEdit(tab_2, QStringLiteral("btnNext"));
    btnNextAdd = game5formSmall(tab_2, QStringLiteral("btnNextAdd"));
    btnNextReset = game5formSmall(tab_2, QStringLiteral("btnNextReset"), &reset);
    formLayout->addRow(lbBtnNext, game5formRow(QStringLiteral("horizontalLayout_next"),
                                               {sbBtnNextWidth, label_3, sbBtnNextHeight, btnNext, btnNextAdd,
                                                btnNextReset}));
    verticalLayout_3->addLayout(formLayout);

    groupBox_4 = makeNamedWidget<QGroupBox>(tab_2, "groupBox_4");
    formLayout_speaker = game5formLayout<QFormLayout>(QStringLiteral("formLayout_speaker"));
    groupBox_4->setLayout(formLayout_speaker);
    lbSpeaker = game5formLabel(groupBox_4, QStringLiteral("lbSpeaker"));
    formLayout_speaker->addRow(
        lbSpeaker, game5formFileField(groupBox_4, QStringLiteral("speaker"), reset, speaker, btnSpeakerAdd,
                                      btnSpeakerReset));
    lbSpeakerPos = game5formLabel(groupBox_4, QStringLiteral("lbSpeakerPos"));
    formLayout_speaker->addRow(lbSpeakerPos,
                               game5formPlace(groupBox_4, QStringLiteral("Speaker"), cbSpeakerHalign, cbSpeakerValign,
                                              lbSpeakerWidth, sbSpeakerWidth, lbSpeakerHeight, sbSpeakerHeight));
    verticalLayout_3->addWidget(groupBox_4);

    groupBox_3 = makeNamedWidget<QGroupBox>(tab_2, "groupBox_3");
    formLayout_response = game5formLayout<QFormLayout>(QStringLiteral("formLayout_response"));
    groupBox_3->setLayout(formLayout_response);
    lbCorrect = game5formLabel(groupBox_3, QStringLiteral("lbCorrect"));
    formLayout_response->addRow(
        lbCorrect, game5formFileField(groupBox_3, QStringLiteral("correct"), reset, correct, btnCorrectAdd,
                                      btnCorrectReset));
    lbWrong = game5formLabel(groupBox_3, QStringLiteral("lbWrong"));
    // This layout has no member in the form and can be reached later only through its parent or
    // its object name. It stacks two lines in one form field, the file path above and the position
    // below.
    auto *wrongLines = game5formLayout<QVBoxLayout>(QStringLiteral("verticalLayout_wrong"));
    wrongLines->addLayout(game5formFileField(groupBox_3, QStringLiteral("wrong"), reset, wrong, btnWrongAdd,
                                             btnWrongReset));
    // The only position row in groupBox_3. The rows for the correct and the final picture consist
    // of a file field alone.
    wrongLines->addLayout(game5formPlace(groupBox_3, QStringLiteral("Resp"), cbRespHalign, cbRespValign, lbRespWidth,
                                         sbRespWidth, lbRespHeight, sbRespHeight));
    formLayout_response->addRow(lbWrong, wrongLines);
    label = game5formLabel(groupBox_3, QStringLiteral("label"));
    formLayout_response->addRow(label, game5formFileField(groupBox_3, QStringLiteral("finalImage"), reset, finalImage,
                                                          btnFinalImageAdd, btnFinalImageReset));
    verticalLayout_3->addWidget(groupBox_3);
    // Takes up the spare height, so the group boxes stay together at the top of the page.
    verticalLayout_3->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    tabWidget->addTab(tab_2, QString());

    // "Pozadí a ikony": the four answer boxes.
    tab_3 = makeNamedWidget<QWidget>(nullptr, "tab_3");
    verticalLayout_4 = game5formLayout<QVBoxLayout>(QStringLiteral("verticalLayout_4"));
    tab_3->setLayout(verticalLayout_4);
    groupBox = makeNamedWidget<QGroupBox>(tab_3, "groupBox");
    groupBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    gridLayout_boxes = game5formLayout<QGridLayout>(QStringLiteral("gridLayout_boxes"));
    groupBox->setLayout(gridLayout_boxes);
    groupBox_2 = makeNamedWidget<QGroupBox>(tab_3, "groupBox_2");
    gridLayout_icons = game5formLayout<QGridLayout>(QStringLiteral("gridLayout_icons"));
    groupBox_2->setLayout(gridLayout_icons);
    cbShowIcons = makeNamedWidget<QCheckBox>(groupBox_2, "cbShowIcons");
    lbIconSize = game5formLabel(groupBox_2, QStringLiteral("lbIconSize"));
    sbIconSize = game5formSpin(groupBox_2, QStringLiteral("sbIconSize"), 0, 9999);
    cbIconAlign = game5formCombo(groupBox_2, QStringLiteral("cbIconAlign"), 4);
    // The row is created with its spacer already in place, so cbShowIcons stays at the left and
    // the size and alignment widgets appended next move to the right edge.
    auto *iconOptions = game5formRow(QStringLiteral("horizontalLayout_iconOptions"), {cbShowIcons}, true);
    iconOptions->addWidget(lbIconSize);
    iconOptions->addWidget(sbIconSize);
    iconOptions->addWidget(cbIconAlign);
    // Occupies grid row 0 across the three columns that the icon rows use for path, "+" and reset.
    // Without the span, the options would widen the path column alone.
    gridLayout_icons->addLayout(iconOptions, 0, 0, 1, 3);
    // The arrays are indexed from 0 but the object names count from 1: i = 2 creates btnBoxBg3 and
    // boxIcon3. A slot or lookup that goes by name must use the higher number. The bound of 4 has
    // to match the loop in retranslateUi and must not exceed the size of the arrays.
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 1);
        btnBoxBg[i] = game5formSmall(groupBox, QStringLiteral("btnBoxBg") + n);
        // These swatches get their colour from a style sheet, while btnFontColor gets it from its
        // palette. A style sheet takes precedence over the palette, so a new colour for a box has
        // to be set through the style sheet to become visible.
        btnBoxBg[i]->setStyleSheet(QStringLiteral("background: white"));
        boxBg[i] = game5formEdit(groupBox, QStringLiteral("boxBg") + n);
        btnBoxBgAdd[i] = game5formSmall(groupBox, QStringLiteral("btnBoxBgAdd") + n);
        btnBoxBgReset[i] = game5formSmall(groupBox, QStringLiteral("btnBoxBgReset") + n, &reset);
        gridLayout_boxes->addWidget(btnBoxBg[i], i, 0);
        gridLayout_boxes->addWidget(boxBg[i], i, 1);
        gridLayout_boxes->addWidget(btnBoxBgAdd[i], i, 2);
        gridLayout_boxes->addWidget(btnBoxBgReset[i], i, 3);
        boxIcon[i] = game5formEdit(groupBox_2, QStringLiteral("boxIcon") + n);
        btnIconAdd[i] = game5formSmall(groupBox_2, QStringLiteral("btnIconAdd") + n);
        btnIconReset[i] = game5formSmall(groupBox_2, QStringLiteral("btnIconReset") + n, &reset);
        // The icon rows sit one lower than the background rows, as grid row 0 holds the options:
        // the icon of box 1 (i = 0) is in row 1, that of box 4 in row 4.
        gridLayout_icons->addWidget(boxIcon[i], i + 1, 0);
        gridLayout_icons->addWidget(btnIconAdd[i], i + 1, 1);
        gridLayout_icons->addWidget(btnIconReset[i], i + 1, 2);
    }
    verticalLayout_4->addWidget(groupBox);
    verticalLayout_4->addWidget(groupBox_2);
    verticalLayout_4->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    tabWidget->addTab(tab_3, QString());
    verticalLayout->addWidget(tabWidget);

    // The level options and the dialog's buttons.
    btnAdd = makeNamedWidget<QPushButton>(dialog, "btnAdd");
    cbRandom = makeNamedWidget<QCheckBox>(dialog, "cbRandom");
    cbKeepCards = makeNamedWidget<QCheckBox>(dialog, "cbKeepCards");
    label_2 = game5formLabel(dialog, QStringLiteral("label_2"));
    // The upper limit of 4 equals the number of answer boxes built above, so the two belong
    // together when either one changes.
    sbMinAnswers = game5formSpin(dialog, QStringLiteral("sbMinAnswers"), 2, 4);
    btnCancel = makeNamedWidget<QPushButton>(dialog, "btnCancel");
    btnOk = makeNamedWidget<QPushButton>(dialog, "btnOk");
    horizontalLayout = game5formRow(QStringLiteral("horizontalLayout"), {btnAdd, cbRandom, cbKeepCards}, true);
    horizontalLayout->addWidget(label_2);
    horizontalLayout->addWidget(sbMinAnswers);
    horizontalLayout->addWidget(btnCancel);
    horizontalLayout->addWidget(btnOk);
    verticalLayout->addLayout(horizontalLayout);

    // Needs every widget named in retranslateUi to exist and the pages to be in tabWidget already.
    // It runs before the slots are connected, so the changes it makes to fonts and entries do not
    // trigger slots found by name.
    retranslateUi(dialog);
    // Opens the dialog on the second page, "Grafika". The index follows the order of the addTab
    // calls, so inserting a page in front of it changes which one is shown first.
    tabWidget->setCurrentIndex(1);
    // Searches the children of the dialog at any depth for names that match its on_<object
    // name>_<signal> slots. The pages and group boxes must therefore be attached by now, or their
    // widgets would not be found.
    QMetaObject::connectSlotsByName(dialog);
}

// Writes texts onto widgets that exist already and creates none, so it can run again after a
// language change. Entries of the combo boxes are rewritten in place, which leaves the selected
// index as it was.
void Ui_Game5Dialog::retranslateUi(QDialog *dialog)
{
    auto tr = [](const char *text) { return QCoreApplication::translate("Game5Dialog", text); };
    dialog->setWindowTitle(tr("Konfigurátor poslouchej"));
    btnHeader->setText(tr("Záhlaví"));
    cbShowHeader->setText(tr("Zobrazit záhlaví"));
    lbType->setText(tr("Typ:"));
    rbSelect->setText(tr("Výběr"));
    rbSelect->setToolTip(tr("Po přehrání jednoho zvuku se vybírá správná odpověď."));
    rbMemory->setText(tr("Zvuková paměť"));
    rbMemory->setToolTip(tr("Po přehrání všech zvuků se ve správném pořadí kliká na odpovědi."));
    // The page is found by its pointer and not by a fixed number, so the titles stay with their
    // pages if the tabs are reordered.
    tabWidget->setTabText(tabWidget->indexOf(tab), tr("Hra"));

    lbStyle->setText(tr("Zobrazení:"));
    cbStyle->setItemText(0, tr("Pod sebou"));
    cbStyle->setItemText(1, tr("Vedle sebe"));
    cbStyle->setItemText(2, tr("Dva řádky"));
    lbAlignment->setText(tr("Zarovnání:"));
    cbAlignment->setItemText(0, tr("Vlevo"));
    cbAlignment->setItemText(1, tr("Na střed"));
    cbAlignment->setItemText(2, tr("Vpravo"));
    lbFont->setText(tr("Písmo:"));
    // This is a value and not a caption: a further run of this method writes Arial into the field
    // again. A font loaded from settings has to be set after it.
    font->setCurrentText(QStringLiteral("Arial"));
    btnFontColor->setText(QString());
    lbBg->setText(tr("Pozadí:"));
    btnBgColor->setToolTip(tr("Barva pozadí."));
    btnBgColor->setText(QString());
    bg->setToolTip(tr("Obrázek na pozadí."));
    btnBgAdd->setToolTip(tr("Přidat obrázek."));
    btnBgAdd->setText(QStringLiteral("+"));
    btnBgReset->setToolTip(tr("Vymazat obrázek na pozadí."));
    btnBgReset->setText(QString());
    lbBtnNext->setText(tr("Tlačítko další:"));
    // The "x" here and the "+" signs are plain literals that bypass tr, so they are the same in
    // every language.
    label_3->setText(QStringLiteral("x"));
    btnNextAdd->setText(QStringLiteral("+"));
    btnNextReset->setText(QString());

    groupBox_4->setTitle(tr("Reproduktor"));
    lbSpeaker->setText(tr("Obrázek:"));
    speaker->setToolTip(tr("Obrázek reproduktoru."));
    btnSpeakerAdd->setToolTip(tr("Zvolit obrázek."));
    btnSpeakerAdd->setText(QStringLiteral("+"));
    btnSpeakerReset->setToolTip(tr("Smazat obrázek."));
    btnSpeakerReset->setText(QString());
    lbSpeakerPos->setText(tr("Pozice:"));
    // Both position rows come from game5formPlace and hold the same three entries, so they are
    // filled together. Index 1 is the middle in the horizontal as well as the vertical boxes.
    for (QComboBox *box : {cbSpeakerHalign, cbRespHalign}) {
        box->setItemText(0, tr("Vlevo"));
        box->setItemText(1, tr("Uprostřed"));
        box->setItemText(2, tr("Vpravo"));
    }
    for (QComboBox *box : {cbSpeakerValign, cbRespValign}) {
        box->setItemText(0, tr("Nahoře"));
        box->setItemText(1, tr("Uprostřed"));
        box->setItemText(2, tr("Dole"));
    }
    lbSpeakerWidth->setText(tr("Šířka:"));
    lbSpeakerHeight->setText(tr("Výška:"));

    groupBox_3->setTitle(tr("Vyhodnocení"));
    lbCorrect->setText(tr("Správně:"));
    correct->setToolTip(tr("Obrázek správné volby."));
    btnCorrectAdd->setToolTip(tr("Zvolit obrázek."));
    btnCorrectAdd->setText(QStringLiteral("+"));
    btnCorrectReset->setToolTip(tr("Smazat obrázek."));
    btnCorrectReset->setText(QString());
    lbWrong->setText(tr("Špatně:"));
    wrong->setToolTip(tr("Obrázek špatné volby."));
    btnWrongAdd->setToolTip(tr("Zvolit obrázek."));
    btnWrongAdd->setText(QStringLiteral("+"));
    btnWrongReset->setToolTip(tr("Smazat obrázek."));
    btnWrongReset->setText(QString());
    lbRespWidth->setText(tr("Šířka:"));
    lbRespHeight->setText(tr("Výška:"));
    label->setText(tr("Konečný obrázek:"));
    btnFinalImageAdd->setText(QStringLiteral("+"));
    btnFinalImageReset->setText(QString());
    tabWidget->setTabText(tabWidget->indexOf(tab_2), tr("Grafika"));

    groupBox->setTitle(tr("Pozadí možností:"));
    groupBox_2->setTitle(tr("Ikony:"));
    cbShowIcons->setText(tr("Zobrazovat ikony"));
    lbIconSize->setText(tr("Velikost:"));
    // The order differs from that of the position boxes: index 2 is "Vlevo" here but "Vpravo" in
    // cbSpeakerHalign. An index must not be carried over from one kind of box to the other.
    cbIconAlign->setItemText(0, tr("Nahoře"));
    cbIconAlign->setItemText(1, tr("Dole"));
    cbIconAlign->setItemText(2, tr("Vlevo"));
    cbIconAlign->setItemText(3, tr("Vpravo"));
    for (int i = 0; i < 4; ++i) {
        btnBoxBg[i]->setText(QString());
        btnBoxBgAdd[i]->setText(QStringLiteral("+"));
        btnBoxBgReset[i]->setText(QString());
        btnIconAdd[i]->setText(QStringLiteral("+"));
        btnIconReset[i]->setText(QString());
    }
    tabWidget->setTabText(tabWidget->indexOf(tab_3), tr("Pozadí a ikony"));

    btnAdd->setText(tr("Přidat"));
    btnAdd->setToolTip(tr("Přidat novou úroveň."));
    cbRandom->setText(tr("Náhodné úrovně"));
    cbKeepCards->setText(tr("Zachovat pořadí karet"));
    // The caption of sbMinAnswers, which stands directly to its right in the bottom row.
    label_2->setText(tr("Doplňovat do:"));
    btnCancel->setText(tr("Zrušit"));
    btnOk->setText(tr("OK"));
}

} // namespace zt
