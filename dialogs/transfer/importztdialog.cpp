/*
 * Builds the form that asks for one ZT document and for the place its pages go. The path lives in
 * inputPath: the caller fills it, showEvent shows its bare file name, the two button slots change
 * it, and the caller reads it back after the dialog closes. The placement comes in as a number,
 * turns into a checked radio button and goes out through placementMode(), so the returned value
 * can be fed into a new dialog to restore the choice.
 */
#include "dialogs/transfer/importztdialog.h"

#include "common/paths/documentpaths.h"
#include "dialogs/dialogwindowhost.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zt {

ImportZTDialog::ImportZTDialog(int placementMode, QWidget *parent)
    : QDialog(parent)
    , m_helpPage(QStringLiteral("pages/filemenu.html#import"))
{
    setObjectName(QStringLiteral("ImportZTDialog"));
    setWindowTitle(tr("Import souboru ZT"));
    resize(470, 180);
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(tr("Soubor:"), this);
    label->setObjectName(QStringLiteral("label"));
    m_fileName = new QLineEdit(this);
    m_fileName->setObjectName(QStringLiteral("fileName"));
    m_fileName->setReadOnly(true);
    auto *select = new QPushButton(tr("Vyber"), this);
    select->setObjectName(QStringLiteral("selectFileName"));
    auto *clear = new QPushButton(this);
    clear->setObjectName(QStringLiteral("clearFileName"));
    clear->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/reset.png")));
    clear->setMaximumSize(26, 26);
    row->addWidget(label);
    row->addWidget(m_fileName);
    row->addWidget(select);
    row->addWidget(clear);
    layout->addLayout(row);
    m_replace = new QRadioButton(tr("Náhrada vybraných stran"), this);
    m_replace->setObjectName(QStringLiteral("rbRepl"));
    m_end = new QRadioButton(tr("Přidat vybrané strany na konec dokumentu"), this);
    m_end->setObjectName(QStringLiteral("rbEnd"));
    m_after = new QRadioButton(tr("Uložit vybrané strany za aktuální stranu"), this);
    m_after->setObjectName(QStringLiteral("rbAfter"));
    layout->addWidget(m_replace);
    layout->addWidget(m_end);
    layout->addWidget(m_after);
    layout->addStretch();
    auto *bottom = new QHBoxLayout;
    auto *keyboard = new QToolButton(this);
    keyboard->setObjectName(QStringLiteral("keybButton"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    bottom->addWidget(keyboard);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);
    // Connects the on_selectFileName_clicked and on_clearFileName_clicked slots by matching the
    // object names set above, so the children must already exist here and renaming one silently
    // cuts its button off.
    QMetaObject::connectSlotsByName(this);
    setupDialogKeybButton(keyboard, false);

    // runImportZTPages starts with -1, which falls through to the last branch and checks the
    // append button.
    if (placementMode == 1)
        m_replace->setChecked(true);
    else if (placementMode == 3)
        m_after->setChecked(true);
    else
        m_end->setChecked(true);
}

ImportZTDialog::~ImportZTDialog() = default;

// Append is the fallback answer: a dialog opened with -1 and left alone returns 2.
int ImportZTDialog::placementMode() const
{
    if (m_replace->isChecked())
        return 1;
    return m_after->isChecked() ? 3 : 2;
}

void ImportZTDialog::on_selectFileName_clicked()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Zvol vstupní soubor ZT"), dataDocumentsDir(),
                                                      tr("Vstupní soubor ZT (*.zt)"));
    // A cancelled file chooser gives an empty string; the earlier choice then stays.
    if (path.isEmpty())
        return;
    inputPath = path;
    m_fileName->setText(QFileInfo(path).fileName());
}

void ImportZTDialog::on_clearFileName_clicked()
{
    // OK still works with an empty path; runImportZTPages treats that as a cancel.
    inputPath.clear();
    m_fileName->clear();
}

bool ImportZTDialog::event(QEvent *event)
{
    m_helpPage.handleEvent(event);
    return QDialog::event(event);
}

void ImportZTDialog::showEvent(QShowEvent *event)
{
    // The caller sets inputPath after construction, so the field can first be filled when the
    // dialog is shown.
    m_fileName->setText(inputPath.isEmpty() ? QString() : QFileInfo(inputPath).fileName());
    QDialog::showEvent(event);
}

} // namespace zt
