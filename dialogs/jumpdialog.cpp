/*
 * Builds the jump dialog's widgets in code and turns the ticked radio button into a jump number.
 * The constructor must run setupUi first, because filling the page list needs the combo box. The
 * ids returned by that filling are kept in list order, and jumpTarget uses the current index to
 * find the page, then asks the open document for its ord.
 */
#include "dialogs/jumpdialog.h"

#include "dialogs/fillpagecombobox.h"
#include "document/scrivofile.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zt {

void Ui_JumpDialog::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("JumpDialog"));
    dialog->resize(490, 83);
    dialog->setWindowTitle(QCoreApplication::translate("JumpDialog", "Quorvane - Skok"));
    auto *main = new QVBoxLayout(dialog);
    auto *row = new QHBoxLayout;
    main->addLayout(row);
    label = new QLabel(QCoreApplication::translate("JumpDialog", "Skok na stranu"), dialog);
    label->setObjectName(QStringLiteral("label"));
    row->addWidget(label);
    // The buttons share the dialog as parent, which makes them mutually exclusive in Qt, so
    // ticking one clears the others.
    const auto radio = [dialog, row](const char *name, const char *text) {
        auto *button = new QRadioButton(QCoreApplication::translate("JumpDialog", text), dialog);
        button->setObjectName(QLatin1String(name));
        row->addWidget(button);
        return button;
    };
    rbJmpHistPg = radio("rbJmpHistPg", "dle historie");
    rbJmpPrevPg = radio("rbJmpPrevPg", "předchozí");
    rbJmpPgOrd = radio("rbJmpPgOrd", "číslo");
    comboBoxPgOrd = new QComboBox(dialog);
    comboBoxPgOrd->setObjectName(QStringLiteral("comboBoxPgOrd"));
    row->addWidget(comboBoxPgOrd, 1);
    main->addStretch();
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    main->addWidget(buttonBox);
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // Connects on_rbJmpPgOrd_toggled by matching the object name, so renaming the button or the
    // slot alone breaks the link without a compile error.
    QMetaObject::connectSlotsByName(dialog);
    // Checked once the slot is connected, so the list starts enabled with it.
    rbJmpPgOrd->setChecked(true);
}

JumpDialog::JumpDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui_JumpDialog), m_help(QStringLiteral("pages/insjump.html"))
{
    ui->setupUi(this);
    m_pageIds = fillPageComboBox(ui->comboBoxPgOrd);
}

JumpDialog::~JumpDialog()
{
    // The form is a plain struct outside Qt's ownership; its widgets belong to the dialog.
    delete ui;
}

bool JumpDialog::event(QEvent *event)
{
    m_help.handleEvent(event);
    return QDialog::event(event);
}

void JumpDialog::on_rbJmpPgOrd_toggled(bool checked)
{
    ui->comboBoxPgOrd->setEnabled(checked);
}

// The page's ord is looked up at the time of the call, so with ids 12, 7, 30 and index 1 the
// answer is the ord page 7 has now, not its place in the list.
int JumpDialog::jumpTarget() const
{
    if (ui->rbJmpHistPg->isChecked())
        return -999;
    if (ui->rbJmpPrevPg->isChecked())
        return -1;
    const int index = ui->comboBoxPgOrd->currentIndex();
    // An empty list has current index -1, which this check turns into page id -1 instead of
    // reading outside the list.
    const int pageId = index >= 0 && index < m_pageIds.size() ? m_pageIds.at(index) : -1;
    const ScrivoFile *document = currentDocument();
    return document ? document->pageOrd(pageId) : -1;
}

} // namespace zt
