#include "dialogs/lists/contentmanageradd.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zt {

ContentManagerAdd::ContentManagerAdd(QWidget *parent, QString *nameOut)
    : QDialog(parent), m_helpPage(QStringLiteral("pages/editmenu.html#contmng")), m_nameOut(nameOut)
{
    setObjectName(QStringLiteral("ContentManagerAdd"));
    resize(181, 100);
    setWindowTitle(tr("Nová kapitola"));
    auto *label = new QLabel(tr("Název kapitoly"), this);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(10, 10, 121, 16);
    m_lineEdit = new QLineEdit(this);
    m_lineEdit->setObjectName(QStringLiteral("lineEdit"));
    m_lineEdit->setGeometry(10, 30, 161, 21);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    m_buttons->setGeometry(10, 60, 161, 32);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(this, &QDialog::accepted, this, &ContentManagerAdd::slot_ok);
    connect(m_lineEdit, &QLineEdit::textChanged, this, &ContentManagerAdd::slot_textChanged);
    slot_textChanged(QString());
    m_lineEdit->setFocus();
}

ContentManagerAdd::~ContentManagerAdd() = default;

void ContentManagerAdd::slot_textChanged(const QString &text)
{
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(!text.isEmpty());
}

void ContentManagerAdd::slot_ok()
{
    if (m_nameOut)
        *m_nameOut = m_lineEdit->text();
}

bool ContentManagerAdd::event(QEvent *event)
{
    m_helpPage.handleEvent(event);
    return QDialog::event(event);
}

} // namespace zt
