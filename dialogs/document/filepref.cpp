/*
 * Builds a small form by hand, loads it from four variables that belong to the caller and copies
 * the widgets' values back into them on OK. The dialog keeps only pointers to those variables, so
 * they must outlive it. The constructor runs in a fixed order: widgets first, then the size, then
 * the values.
 */
#include "dialogs/document/filepref.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zt {

namespace {

// Texts are looked up in the translation context "FilePref"; a text without a translation comes
// back as it was passed in.
QString fileprefTr(const char *text)
{
    return QCoreApplication::translate("FilePref", text);
}

} // namespace

void Ui_FilePref::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("FilePref"));
    dialog->resize(250, 170);
    dialog->setWindowTitle(fileprefTr("Předvolby souboru"));
    auto *main = new QVBoxLayout(dialog);
    // Creates a check box, appends it to the main column and returns it, so the order of the calls
    // below is the order on screen.
    const auto box = [dialog, main](const char *name, const char *text) {
        auto *check = new QCheckBox(fileprefTr(text), dialog);
        check->setObjectName(QLatin1String(name));
        main->addWidget(check);
        return check;
    };
    cbBasicTools = box("cbBasicTools", "Pouze základní grafické nástroje");
    cbDontShowPanels = box("cbDontShowPanels", "Vypnout panely");
    cbFullscreen = box("cbFullscreen", "Celoobrazovkový režim");

    auto *sizeRow = new QHBoxLayout;
    main->addLayout(sizeRow);
    label = new QLabel(fileprefTr("Maximální velikost písma pro výsledky v mapách cvičení:"), dialog);
    label->setObjectName(QStringLiteral("label"));
    label->setWordWrap(true);
    sizeRow->addWidget(label, 1);
    sbImageMapFontPixelSize = new QSpinBox(dialog);
    sbImageMapFontPixelSize->setObjectName(QStringLiteral("sbImageMapFontPixelSize"));
    sbImageMapFontPixelSize->setRange(1, 999);
    sizeRow->addWidget(sbImageMapFontPixelSize);
    label_2 = new QLabel(QStringLiteral("px"), dialog);
    label_2->setObjectName(QStringLiteral("label_2"));
    sizeRow->addWidget(label_2);

    auto *buttons = new QHBoxLayout;
    main->addLayout(buttons);
    butOK = new QPushButton(fileprefTr("OK"), dialog);
    butOK->setObjectName(QStringLiteral("butOK"));
    butOK->setDefault(true);
    buttons->addWidget(butOK);
    butCancel = new QPushButton(fileprefTr("Zrušit"), dialog);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    buttons->addWidget(butCancel);
    // Connects butOK's clicked signal to on_butOK_clicked through the object names, so it has to
    // run after the widgets are created and named. Renaming butOK or the slot breaks the
    // connection without a compile error.
    QMetaObject::connectSlotsByName(dialog);
}

FilePref::FilePref(bool *basicTools, bool *panelsOff, bool *fullscreen, int *imageMapFontSize,
                   bool basicToolsEditable, bool panelsOffEditable, bool fullscreenEditable,
                   bool imageMapFontSizeEditable, QWidget *parent)
    : QDialog(parent), ui(new Ui_FilePref), m_basicTools(basicTools), m_panelsOff(panelsOff),
      m_fullscreen(fullscreen), m_imageMapFontSize(imageMapFontSize)
{
    ui->setupUi(this);
    // The font size's label wraps over three lines at this width: the dialog
    // is as tall as its rows need, so that none of the label is cut off.
    const int opening = qMax(width(), minimumSizeHint().width());
    resize(opening, qMax(height(), heightForWidth(opening)));
    ui->cbBasicTools->setChecked(*m_basicTools);
    ui->cbBasicTools->setEnabled(basicToolsEditable);
    ui->cbDontShowPanels->setChecked(*m_panelsOff);
    ui->cbDontShowPanels->setEnabled(panelsOffEditable);
    ui->cbFullscreen->setChecked(*m_fullscreen);
    ui->cbFullscreen->setEnabled(fullscreenEditable);
    // The size goes back clamped at once: the properties dialog then holds a
    // size the box can show, whatever the user does here.
    *m_imageMapFontSize = qBound(ui->sbImageMapFontPixelSize->minimum(), *m_imageMapFontSize,
                                 ui->sbImageMapFontPixelSize->maximum());
    // A stored 0 arrives here as 1 and a stored 1500 as 999, so the box shows exactly the number
    // the caller's variable now holds.
    ui->sbImageMapFontPixelSize->setValue(*m_imageMapFontSize);
    ui->sbImageMapFontPixelSize->setEnabled(imageMapFontSizeEditable);
    // There is no slot named after butCancel, hence the explicit connection. Closing this way
    // skips the write-back in on_butOK_clicked.
    connect(ui->butCancel, &QPushButton::clicked, this, &QDialog::close);
}

FilePref::~FilePref()
{
    // Frees only the struct of pointers; the widgets are children of the dialog and go with it.
    delete ui;
}

// The values are written before accept(), so the caller finds them in place once the dialog has
// ended. Disabled widgets are read too and give back what the constructor put into them.
void FilePref::on_butOK_clicked()
{
    *m_basicTools = ui->cbBasicTools->isChecked();
    *m_panelsOff = ui->cbDontShowPanels->isChecked();
    *m_fullscreen = ui->cbFullscreen->isChecked();
    *m_imageMapFontSize = ui->sbImageMapFontPixelSize->value();
    accept();
}

} // namespace zt
