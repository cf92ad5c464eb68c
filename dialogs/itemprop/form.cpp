// The form of the item property dialog, built in code: labels in the first
// column (right-aligned), fields in the second, the reference point selector in
// the third beside width and height.

#include "dialogs/itemprop.h"

#include "common/widgets/namedwidget.h"
#include "dialogs/shapes/shapeform.h"
#include "dialogs/widgets/droppers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

namespace zt {

namespace {

// Creates the dialog's widgets through small factory helpers and places them from top to bottom in
// a grid that setupUi installs on the dialog. A running row counter, shared by two lambdas and a
// few direct placements, decides where a line lands, so the order of statements is the order on
// screen. Only ranges, fixed choices and starting states are set here; no signal is connected. The
// ItemProp methods later read and change the widgets through the stored pointers, so setupUi has
// to run before them.
QLabel *formLabel(QDialog *dialog, const char *name, const QString &text)
{
    auto *label = makeNamedWidget<QLabel>(dialog, name);
    label->setText(text);
    return label;
}

// Both bounds are inclusive, and QSpinBox pulls a value outside them to the nearer bound:
// setValue(12000) on a box made with 0 to 9999 ends up as 9999. Without the explicit range Qt's
// default of 0 to 99 would cut larger values in the same way.
QSpinBox *formSpin(QDialog *dialog, const char *name, int minimum, int maximum)
{
    auto *spin = makeNamedWidget<QSpinBox>(dialog, name);
    spin->setRange(minimum, maximum);
    return spin;
}

// The position of an entry in the list is its index in the box, so reordering the entries changes
// what a stored or compared index means. Filling an empty box also selects the first entry, index
// 0, as the starting choice.
QComboBox *formCombo(QDialog *dialog, const char *name, const QStringList &entries)
{
    auto *box = makeNamedWidget<QComboBox>(dialog, name);
    box->addItems(entries);
    return box;
}

// Only caps the size, so a button in a layout cannot grow beyond 26 by 26. It sets no colour or
// icon, which is why the reset buttons can be made with it too.
QPushButton *formColorButton(QDialog *dialog, const char *name)
{
    auto *button = makeNamedWidget<QPushButton>(dialog, name);
    button->setMaximumSize(26, 26);
    return button;
}

} // namespace

// Meant to run once for a dialog: a second run would create another set of widgets, and Qt refuses
// a second layout on the same widget. The member pointers do not own anything, since widgets
// placed in the installed layout become children of the dialog and are deleted with it.
void Ui_ItemProp::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("ItemProp"));
    dialog->resize(570, 1036);
    // An explicit minimum width takes precedence over the one the layout would work out, while the
    // minimum height is still left to the layout.
    dialog->setMinimumWidth(500);
    // The Czech texts are the translation keys. They are looked up in the QObject context, so a
    // translation file has to list them there.
    dialog->setWindowTitle(QObject::tr("Vlastnosti položky"));
    gridLayout = new QGridLayout(dialog);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    // The next free grid row. The ID line gets row 0, X and Y row 1, width row 2 and height row 3;
    // a line inserted above them shifts everything after it, including any cell addressed by
    // number.
    int row = 0;
    // Puts one field straight into the second column, where it can use the full width of the cell.
    // The row is used up even when there is no field.
    auto addRow = [&](QLabel *label, QWidget *field) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        gridLayout->addWidget(label, row, 0);
        if (field)
            gridLayout->addWidget(field, row, 1);
        ++row;
    };
    // Packs several fields into one grid cell through a nested horizontal layout. Only the leading
    // label is right-aligned; labels passed among the fields keep their default alignment. The
    // nested layout starts without a parent, and addLayout hands it and its widgets over to the
    // grid.
    auto addLine = [&](QLabel *label, std::initializer_list<QWidget *> fields, bool stretch = true) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        gridLayout->addWidget(label, row, 0);
        auto *line = new QHBoxLayout;
        for (QWidget *w : fields)
            line->addWidget(w);
        // The trailing stretch takes the spare width, so spin boxes stay compact at the left.
        // Lines with a long text field pass false, and the text field then widens with the dialog.
        if (stretch)
            line->addStretch();
        gridLayout->addLayout(line, row, 1);
        ++row;
    };
    label_7 = formLabel(dialog, "label_7", QObject::tr("ID:"));
    id = formSpin(dialog, "id", 0, 16777215);
    // Read-only blocks typing but not setValue, and unlike a disabled box it still lets the user
    // select and copy the number.
    id->setReadOnly(true);
    id->setButtonSymbols(QAbstractSpinBox::NoButtons);
    nameLabel = formLabel(dialog, "nameLabel", QObject::tr("Název:"));
    name = makeNamedWidget<QLineEdit>(dialog, "name");
    name->setMinimumWidth(130);
    addLine(label_7, {id, nameLabel, name}, false);

    label = formLabel(dialog, "label", QObject::tr("X:"));
    left = formSpin(dialog, "left", -9999, 9999);
    label_2 = formLabel(dialog, "label_2", QObject::tr("Y:"));
    top = formSpin(dialog, "top", -9999, 9999);
    addLine(label, {left, label_2, top});

    label_3 = formLabel(dialog, "label_3", QObject::tr("Šířka:"));
    width = formSpin(dialog, "width", 0, 9999);
    addLine(label_3, {width});
    label_4 = formLabel(dialog, "label_4", QObject::tr("Výška:"));
    height = formSpin(dialog, "height", 0, 9999);
    // Starts disabled to match the proportional check box, which is ticked below; change one
    // starting state and the other has to follow. Code can still set the value of a disabled box,
    // as on_selPrevImg_clicked does.
    height->setEnabled(false);
    addLine(label_4, {height});

    cbResizeProp = makeNamedWidget<QCheckBox>(dialog, "cbResizeProp");
    cbResizeProp->setText(QObject::tr("Proporcionálně"));
    cbResizeProp->setChecked(true);
    // The postfix increment places the box in the current row, 4, and leaves 5 for the next line.
    // The first column stays empty because the box carries its own text.
    gridLayout->addWidget(cbResizeProp, row++, 1);

    labelContent = formLabel(dialog, "labelContent", QObject::tr("Obsah:"));
    // Reserves row 5 with a label only, leaving its second column empty.
    addRow(labelContent, nullptr);

    labelAngle = formLabel(dialog, "labelAngle", QObject::tr("Natočení:"));
    // 0 and 360 are both accepted and remain different values. Wrapping is not turned on, so
    // stepping up stops at 360.
    angle = formSpin(dialog, "angle", 0, 360);
    addLine(labelAngle, {angle});
    label_6 = formLabel(dialog, "label_6", QObject::tr("Vrstva:"));
    layer = formSpin(dialog, "layer", 0, 9999);
    addLine(label_6, {layer});

    prevImgLabel = formLabel(dialog, "prevImgLabel", QObject::tr("Náhled:"));
    prevImg = makeNamedWidget<QLineEdit>(dialog, "prevImg");
    selPrevImg = makeNamedWidget<QPushButton>(dialog, "selPrevImg");
    selPrevImg->setText(QObject::tr("Vyber"));
    addLine(prevImgLabel, {prevImg, selPrevImg}, false);

    srcLabel = formLabel(dialog, "srcLabel", QObject::tr("Zdroj:"));
    src = makeNamedWidget<QLineEdit>(dialog, "src");
    src->setToolTip(QObject::tr("Název souboru / URL"));
    selSrc = makeNamedWidget<QPushButton>(dialog, "selSrc");
    selSrc->setText(QObject::tr("Vyber"));
    butFolder = makeNamedWidget<QPushButton>(dialog, "butFolder");
    // Has neither text nor icon at this point. on_src_textChanged gives it a tooltip and shows or
    // hides it, depending on whether a folder is known for the source.
    butFolder->setFlat(true);
    addLine(srcLabel, {src, selSrc, butFolder}, false);

    descLabel = formLabel(dialog, "descLabel", QObject::tr("Popis:"));
    desc = makeNamedWidget<QPlainTextEdit>(dialog, "desc");
    // A plain text edit would otherwise claim the spare height of the dialog.
    desc->setFixedHeight(60);
    addRow(descLabel, desc);

    pgOrdLabel = formLabel(dialog, "pgOrdLabel", QObject::tr("Skok na stranu:"));
    // The three radio buttons share a parent and have no button group, so Qt makes them exclude
    // one another. Another radio button with the same direct parent would join them. None is
    // selected here.
    rbJmpHistPg = makeNamedWidget<QRadioButton>(dialog, "rbJmpHistPg");
    rbJmpHistPg->setText(QObject::tr("dle historie"));
    rbJmpPrevPg = makeNamedWidget<QRadioButton>(dialog, "rbJmpPrevPg");
    rbJmpPrevPg->setText(QObject::tr("předchozí"));
    rbJmpPgOrd = makeNamedWidget<QRadioButton>(dialog, "rbJmpPgOrd");
    rbJmpPgOrd->setText(QObject::tr("číslo"));
    comboBoxPgOrd = makeNamedWidget<QComboBox>(dialog, "comboBoxPgOrd");
    addLine(pgOrdLabel, {rbJmpHistPg, rbJmpPrevPg, rbJmpPgOrd, comboBoxPgOrd});

    scriptIdLabel = formLabel(dialog, "scriptIdLabel", QObject::tr("ID skriptu:"));
    scriptId = makeNamedWidget<QLineEdit>(dialog, "scriptId");
    addLine(scriptIdLabel, {scriptId});

    labelPenColor = formLabel(dialog, "labelPenColor", QObject::tr("Barva textu:"));
    butPenColor = formColorButton(dialog, "butPenColor");
    butPenColorDropper = makeNamedWidget<ColorDropper>(dialog, "butPenColorDropper");
    butPenColorDropper->setMaximumSize(26, 26);
    labelBgColor = formLabel(dialog, "labelBgColor", QObject::tr("Barva pozadí:"));
    butBgColor = formColorButton(dialog, "butBgColor");
    butBgColorDropper = makeNamedWidget<ColorDropper>(dialog, "butBgColorDropper");
    butBgColorDropper->setMaximumSize(26, 26);
    butBgColorReset = formColorButton(dialog, "butBgColorReset");
    // The icon comes from the compiled-in Qt resources. A wrong path raises no error; the button
    // would just stay blank.
    butBgColorReset->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/reset.png")));
    addLine(labelPenColor,
            {butPenColor, butPenColorDropper, labelBgColor, butBgColor, butBgColorDropper, butBgColorReset});

    labelPenWidth = formLabel(dialog, "labelPenWidth", QObject::tr("Tloušťka obrysu:"));
    penWidth = formSpin(dialog, "penWidth", 0, 999);
    addLine(labelPenWidth, {penWidth});

    zoomLabel1 = formLabel(dialog, "zoomLabel1", QObject::tr("Zoom:"));
    // Text fields rather than spin boxes, because the zoom is handled as text and a computed
    // numerator or denominator can be far larger than an int.
    zoomPercent = makeNamedWidget<QLineEdit>(dialog, "zoomPercent");
    zoomLabel2 = formLabel(dialog, "zoomLabel2", QObject::tr("% = "));
    zoomNumerator = makeNamedWidget<QLineEdit>(dialog, "zoomNumerator");
    zoomLabel3 = formLabel(dialog, "zoomLabel3", QObject::tr(" : "));
    zoomDenominator = makeNamedWidget<QLineEdit>(dialog, "zoomDenominator");
    for (QLineEdit *e : {zoomPercent, zoomNumerator, zoomDenominator})
        e->setAlignment(Qt::AlignRight);
    addLine(zoomLabel1, {zoomPercent, zoomLabel2, zoomNumerator, zoomLabel3, zoomDenominator});
    cbVertScrollbar = makeNamedWidget<QCheckBox>(dialog, "cbVertScrollbar");
    cbVertScrollbar->setText(QObject::tr("vert. scrollbar"));
    cbHorizScrollbar = makeNamedWidget<QCheckBox>(dialog, "cbHorizScrollbar");
    cbHorizScrollbar->setText(QObject::tr("horiz. scrollbar"));
    {
        // Laid out by hand because addLine needs a leading label and this row has none.
        auto *line = new QHBoxLayout;
        line->addWidget(cbVertScrollbar);
        line->addWidget(cbHorizScrollbar);
        line->addStretch();
        gridLayout->addLayout(line, row++, 1);
    }

    posterLabel = formLabel(dialog, "posterLabel", QObject::tr("Náhledový snímek:"));
    poster = makeNamedWidget<QLineEdit>(dialog, "poster");
    // The user cannot type here, so the shown name cannot drift away from the chosen file that
    // getPoster prefers over this text.
    poster->setReadOnly(true);
    selPoster = makeNamedWidget<QPushButton>(dialog, "selPoster");
    selPoster->setText(QObject::tr("Vyber"));
    resetPoster = formColorButton(dialog, "resetPoster");
    resetPoster->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/reset.png")));
    addLine(posterLabel, {poster, selPoster, resetPoster}, false);

    cbKeepAspectRatio = makeNamedWidget<QCheckBox>(dialog, "cbKeepAspectRatio");
    cbKeepAspectRatio->setText(QObject::tr("Neměnit velikost na 1024x768"));
    gridLayout->addWidget(cbKeepAspectRatio, row++, 1);

    // One list serves both the accept and the revoke box, so an index means the same action in
    // both.
    const QStringList snapActions = snapActionChoices();
    snapMarkLabel = formLabel(dialog, "snapMarkLabel", QObject::tr("Značka:"));
    snapMark = formSpin(dialog, "snapMark", 0, 99);
    addLine(snapMarkLabel, {snapMark});
    snapTargetLabel = formLabel(dialog, "snapTargetLabel", QObject::tr("Cíl:"));
    snapTarget = formCombo(dialog, "snapTarget", snapTargetChoices());
    addLine(snapTargetLabel, {snapTarget});
    snapAcceptLabel = formLabel(dialog, "snapAcceptLabel", QObject::tr("Shodné značky:"));
    snapAccept = formCombo(dialog, "snapAccept", snapActions);
    snapAcceptScriptIdLabel = formLabel(dialog, "snapAcceptScriptIdLabel", QObject::tr("ID skriptu:"));
    snapAcceptScriptId = makeNamedWidget<QLineEdit>(dialog, "snapAcceptScriptId");
    addLine(snapAcceptLabel, {snapAccept, snapAcceptScriptIdLabel, snapAcceptScriptId});
    snapRevokeLabel = formLabel(dialog, "snapRevokeLabel", QObject::tr("Rozdílné značky:"));
    snapRevoke = formCombo(dialog, "snapRevoke", snapActions);
    snapRevokeScriptIdLabel = formLabel(dialog, "snapRevokeScriptIdLabel", QObject::tr("ID skriptu:"));
    snapRevokeScriptId = makeNamedWidget<QLineEdit>(dialog, "snapRevokeScriptId");
    addLine(snapRevokeLabel, {snapRevoke, snapRevokeScriptIdLabel, snapRevokeScriptId});

    repeatLabel = formLabel(dialog, "repeatLabel", QObject::tr("Opakování:"));
    // Index 0 is no repetition, 1 is endless and 2 is a typed count.
    comboBoxRepeatMode = formCombo(dialog, "comboBoxRepeatMode",
                                   {QObject::tr("Bez opakování"), QObject::tr("Donekonečna"), QObject::tr("Zadat počet")});
    spinBoxRepetitions = formSpin(dialog, "spinBoxRepetitions", 0, 99);
    // Disabled because the mode box starts at index 0, which needs no count.
    spinBoxRepetitions->setEnabled(false);
    repeatLabel_2 = formLabel(dialog, "repeatLabel_2", QObject::tr("krát"));
    addLine(repeatLabel, {comboBoxRepeatMode, spinBoxRepetitions, repeatLabel_2});
    labelGifStartPlay = formLabel(dialog, "labelGifStartPlay", QObject::tr("Spustit:"));
    comboBoxGifStart = formCombo(dialog, "comboBoxGifStart",
                                 {QObject::tr("Automaticky"), QObject::tr("Po kliknutí"), QObject::tr("V reakci na skript")});
    addLine(labelGifStartPlay, {comboBoxGifStart});
    labelGifOnClick = formLabel(dialog, "labelGifOnClick", QObject::tr("Po kliknutí:"));
    comboBoxGifOnClick = formCombo(dialog, "comboBoxGifOnClick", {QObject::tr("Žádná akce"), QObject::tr("Play/Pause")});
    addLine(labelGifOnClick, {comboBoxGifOnClick});

    labelSCIIRollout = formLabel(dialog, "labelSCIIRollout", QObject::tr("Možnosti:"));
    // The indexes run right 0, left 1, at a position 2, up 3, down 4, so the entry for a position
    // sits between the directions.
    comboBoxSCIIRollout = formCombo(dialog, "comboBoxSCIIRollout",
                                    {QObject::tr("Vpravo"), QObject::tr("Vlevo"), QObject::tr("Na pozici"),
                                     QObject::tr("Nahoru"), QObject::tr("Dolů")});
    pushButtonSCIIImages = makeNamedWidget<QPushButton>(dialog, "pushButtonSCIIImages");
    pushButtonSCIIImages->setText(QObject::tr("Vybrat"));
    labelSCIIRolloutX = formLabel(dialog, "labelSCIIRolloutX", QObject::tr("X:"));
    spinBoxSCIIRolloutX = formSpin(dialog, "spinBoxSCIIRolloutX", 0, 10000);
    labelSCIIRolloutY = formLabel(dialog, "labelSCIIRolloutY", QObject::tr("Y:"));
    spinBoxSCIIRolloutY = formSpin(dialog, "spinBoxSCIIRolloutY", 0, 10000);
    addLine(labelSCIIRollout, {comboBoxSCIIRollout, pushButtonSCIIImages, labelSCIIRolloutX, spinBoxSCIIRolloutX,
                               labelSCIIRolloutY, spinBoxSCIIRolloutY});
    labelSCIIMark = formLabel(dialog, "labelSCIIMark", QObject::tr("Orámování:"));
    checkBoxSCIIMark = makeNamedWidget<QCheckBox>(dialog, "checkBoxSCIIMark");
    checkBoxSCIIMark->setText(QObject::tr("Zobrazit"));
    labelSCIIMarkOK = formLabel(dialog, "labelSCIIMarkOK", QObject::tr("Správně:"));
    pushButtonSCIIMarkOK = formColorButton(dialog, "pushButtonSCIIMarkOK");
    labelSCIIMarkWRONG = formLabel(dialog, "labelSCIIMarkWRONG", QObject::tr("Chybně:"));
    pushButtonSCIIMarkWRONG = formColorButton(dialog, "pushButtonSCIIMarkWRONG");
    // The casts give the braced list a single element type; with labels and buttons mixed it could
    // not be deduced. The four start disabled because the check box before them starts unticked.
    for (QWidget *w : {static_cast<QWidget *>(labelSCIIMarkOK), static_cast<QWidget *>(pushButtonSCIIMarkOK),
                       static_cast<QWidget *>(labelSCIIMarkWRONG), static_cast<QWidget *>(pushButtonSCIIMarkWRONG)})
        w->setEnabled(false);
    addLine(labelSCIIMark, {checkBoxSCIIMark, labelSCIIMarkOK, pushButtonSCIIMarkOK, labelSCIIMarkWRONG,
                            pushButtonSCIIMarkWRONG});
    labelSCIIScript = formLabel(dialog, "labelSCIIScript", QObject::tr("ID skriptů:"));
    labelSCIIScriptOK = formLabel(dialog, "labelSCIIScriptOK", QObject::tr("Správně:"));
    spinBoxSCIIScriptOK = formSpin(dialog, "spinBoxSCIIScriptOK", 0, 999999);
    labelSCIIScriptWRONG = formLabel(dialog, "labelSCIIScriptWRONG", QObject::tr("Chybně:"));
    spinBoxSCIIScriptWRONG = formSpin(dialog, "spinBoxSCIIScriptWRONG", 0, 999999);
    labelSCIIScriptHint = formLabel(dialog, "labelSCIIScriptHint", QString());
    addLine(labelSCIIScript, {labelSCIIScriptOK, spinBoxSCIIScriptOK, labelSCIIScriptWRONG, spinBoxSCIIScriptWRONG,
                              labelSCIIScriptHint});

    label_5 = formLabel(dialog, "label_5", QObject::tr("Akce:"));
    cbNoFill = makeNamedWidget<QCheckBox>(dialog, "cbNoFill");
    cbNoFill->setText(QObject::tr("Nezabarvovat"));
    addLine(label_5, {cbNoFill});

    keybButton = makeNamedWidget<QToolButton>(dialog, "keybButton");
    buttonBox = makeNamedWidget<QDialogButtonBox>(dialog, "buttonBox");
    // The captions of these two buttons come from Qt's own translations, and their order follows
    // the platform style.
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(keybButton);
    buttons->addWidget(buttonBox);
    // Spans three columns, so the button row also runs below the third one. With the lines above
    // it lands in row 30.
    gridLayout->addLayout(buttons, row++, 0, 1, 3);
}

} // namespace zt
