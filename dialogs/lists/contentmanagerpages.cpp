#include "dialogs/lists/contentmanagerpages.h"

#include "common/widgets/mylistwidget.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zt {

ContentManagerPages::ContentManagerPages(const QStringList &allowedLabels, const QString &currentLabel,
                                         QWidget *parent)
    : QDialog(parent), m_helpPage(QStringLiteral("pages/editmenu.html#contmng")), m_list(new MyListWidget)
{
    setObjectName(QStringLiteral("ContentManagerPages"));
    resize(222, 427);
    setWindowTitle(tr("Stránky"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("layoutForTheWidget"));
    m_list->setObjectName(QStringLiteral("listWidget"));
    row->addWidget(m_list);
    layout->addLayout(row);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    m_list->addItem(QString());
    bool selected = false;
    for (const QString &label : allowedLabels) {
        m_list->addItem(tr("Strana %1").arg(label));
        if (label == currentLabel) {
            m_list->setCurrentRow(m_list->count() - 1);
            selected = true;
        }
    }
    if (!selected)
        m_list->setCurrentRow(0);
    m_list->setFocus();
}

ContentManagerPages::~ContentManagerPages() = default;

int ContentManagerPages::selectedRow() const
{
    const QList<QListWidgetItem *> chosen = m_list->selectedItems();
    return chosen.size() == 1 ? m_list->row(chosen.first()) : 0;
}

bool ContentManagerPages::event(QEvent *event)
{
    m_helpPage.handleEvent(event);
    return QDialog::event(event);
}

} // namespace zt
