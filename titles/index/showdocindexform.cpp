#include "titles/index/showdocindexform.h"

#include "common/dialogs/fonthelpers.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace zt {

namespace {

QString showdocindexformTr(const char *text)
{
    return QCoreApplication::translate("ShowDocIndex", text);
}

QSpacerItem *showdocindexformSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace

void Ui_ShowDocIndex::setupUi(QWidget *widget)
{
    if (widget->objectName().isEmpty())
        widget->setObjectName(QStringLiteral("ShowDocIndex"));
    widget->resize(1000, 450);
    widget->setWindowTitle(showdocindexformTr("Quorvane - Dokumenty"));

    verticalLayout = new QVBoxLayout(widget);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(3, 0, 3, 0);

    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    label = new QLabel(widget);
    label->setObjectName(QStringLiteral("label"));
    QFont heading = label->font();
    heading.setPointSize(14);
    heading.setWeight(75);
    label->setFont(heading);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    label->setText(showdocindexformTr("Nainstalované tituly"));
    horizontalLayout->addWidget(label);
    butActAll = new QPushButton(widget);
    butActAll->setObjectName(QStringLiteral("butActAll"));
    butActAll->setText(showdocindexformTr(" Aktualizovat vše... "));
    horizontalLayout->addWidget(butActAll);
    butTitleCatalog = new QPushButton(widget);
    butTitleCatalog->setObjectName(QStringLiteral("butTitleCatalog"));
    butTitleCatalog->setText(showdocindexformTr(" Katalog "));
    horizontalLayout->addWidget(butTitleCatalog);
    verticalLayout->addLayout(horizontalLayout);

    horizontalLayout_3 = new QHBoxLayout;
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    searchFilter = new QLineEdit(widget);
    searchFilter->setObjectName(QStringLiteral("searchFilter"));
    horizontalLayout_3->addWidget(searchFilter);
    keybButton = new QToolButton(widget);
    keybButton->setObjectName(QStringLiteral("keybButton"));
    horizontalLayout_3->addWidget(keybButton);
    butSearch = new QPushButton(widget);
    butSearch->setObjectName(QStringLiteral("butSearch"));
    butSearch->setText(showdocindexformTr("Vyhledat"));
    butSearch->setDefault(true);
    horizontalLayout_3->addWidget(butSearch);
    horizontalLayout_3->addItem(showdocindexformSpacer());
    verticalLayout->addLayout(horizontalLayout_3);

    centralLayout = new QVBoxLayout;
    centralLayout->setObjectName(QStringLiteral("centralLayout"));
    centralLayout->setSpacing(0);
    verticalLayout->addLayout(centralLayout);

    horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(0);
    const QMargins defaults = horizontalLayout_2->contentsMargins();
    horizontalLayout_2->setContentsMargins(defaults.left(), 1, defaults.right(), 4);
    horizontalLayout_2->addItem(showdocindexformSpacer());
    labelFAQ1 = new QLabel(widget);
    labelFAQ1->setObjectName(QStringLiteral("labelFAQ1"));
    labelFAQ1->setCursor(Qt::PointingHandCursor);
    horizontalLayout_2->addWidget(labelFAQ1);
    labelFAQ2 = new QLabel(widget);
    labelFAQ2->setObjectName(QStringLiteral("labelFAQ2"));
    labelFAQ2->setCursor(Qt::PointingHandCursor);
    // The form's "MS Shell Dlg 2" is a Windows alias of the system's sans family.
    QFont faq = labelFAQ2->font();
    const QString sans = sansSerifFallbackFamily(QFontDatabase().families());
    if (!sans.isEmpty())
        faq.setFamily(sans);
    faq.setPointSize(11);
    faq.setWeight(QFont::Normal);
    labelFAQ2->setFont(faq);
    QPalette palette = labelFAQ2->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, QColor(0, 0, 255));
    palette.setColor(QPalette::Inactive, QPalette::WindowText, QColor(0, 0, 255));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    labelFAQ2->setPalette(palette);
    labelFAQ2->setTextFormat(Qt::RichText);
    labelFAQ2->setText(showdocindexformTr("&nbsp;Často kladené otázky (FAQ)&nbsp;&nbsp;"));
    horizontalLayout_2->addWidget(labelFAQ2);
    verticalLayout->addLayout(horizontalLayout_2);

    QMetaObject::connectSlotsByName(widget);
}

} // namespace zt
