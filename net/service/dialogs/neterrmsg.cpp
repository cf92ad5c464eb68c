/*
 * Builds a modal error dialog in code: the failure sentence beside a critical icon, a fixed hint
 * on network access, a clickable FAQ row and an OK button. The constructor lays out the rows first
 * and fills in most texts and the pictures afterwards, once the tablet setting has fixed the icon
 * size. Presses on the FAQ row reach openFaqPage through the event filter, and showNetErrMsg
 * creates and runs the dialog.
 */
#include "net/service/dialogs/neterrmsg.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "config/iniconfig.h"
#include "config/prefs.h"
#include "config/resourceinit.h"

#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace zt {

NetErrMsg::NetErrMsg(const QString &errorText, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("NetErrMsg"));
    resize(520, 220);
    setWindowTitle(tr("Chyba spojení"));
    auto *vertical = new QVBoxLayout(this);
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    vertical->setSpacing(9);

    // Created without a parent: addLayout further down hands the row to the vertical layout, while
    // the labels in it belong to the dialog.
    auto *top = new QHBoxLayout();
    top->setObjectName(QStringLiteral("layoutTop"));
    top->setSpacing(9);
    labelErr = new QLabel(this);
    labelErr->setObjectName(QStringLiteral("labelErr"));
    // The sentence may quote what a server sent: never rich text.
    labelErr->setTextFormat(Qt::PlainText);
    top->addWidget(labelErr);
    top->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    vertical->addLayout(top);
    vertical->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    vertical->addWidget(label);
    vertical->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto *faq = new QHBoxLayout();
    faq->setObjectName(QStringLiteral("layoutFAQ"));
    faq->setSpacing(0);
    labelFAQ1 = new QLabel(this);
    labelFAQ1->setObjectName(QStringLiteral("labelFAQ1"));
    labelFAQ1->setCursor(Qt::PointingHandCursor);
    labelFAQ2 = new QLabel(tr("&nbsp;Často kladené otázky (FAQ)&nbsp;&nbsp;"), this);
    labelFAQ2->setObjectName(QStringLiteral("labelFAQ2"));
    labelFAQ2->setTextFormat(Qt::RichText);
    labelFAQ2->setCursor(Qt::PointingHandCursor);
    // The form's "MS Shell Dlg 2" is a Windows alias of the system's sans family.
    QFont faqFont = labelFAQ2->font();
    const QString sans = sansSerifFallbackFamily(QFontDatabase().families());
    // An empty name means that no family was chosen, and the label then keeps its default one.
    if (!sans.isEmpty())
        faqFont.setFamily(sans);
    faqFont.setPointSize(11);
    faqFont.setWeight(QFont::Normal);
    labelFAQ2->setFont(faqFont);
    faq->addWidget(labelFAQ1);
    faq->addWidget(labelFAQ2);
    faq->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    vertical->addLayout(faq);

    auto *buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout_3"));
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    butOK = new QPushButton(tr("OK"), this);
    butOK->setObjectName(QStringLiteral("butOK"));
    buttons->addWidget(butOK);
    vertical->addLayout(buttons);
    connect(butOK, &QPushButton::clicked, this, &QDialog::accept);

    int iconSize = 21;
    // Tablet mode sizes the button text, the FAQ text and the info picture from one setting: a
    // tabletToolsSize of 60 gives 30 px for button and picture and qRound(0.8 * 30) = 24 px for
    // the FAQ text, where the pixel size replaces the 11 points set above.
    if (prefs().flag(PrefTabletOpt)) {
        iconSize = prefs().tabletToolsSize / 2;
        butOK->setStyleSheet(QStringLiteral("font-size:%1px").arg(iconSize));
        QFont font = labelFAQ2->font();
        font.setPixelSize(qRound(0.8 * iconSize));
        labelFAQ2->setFont(font);
    }
    iconLabel = new QLabel(this);
    iconLabel->setObjectName(QStringLiteral("iconLabel"));
    // The picture of a critical message box, at the size such a box shows it.
    iconLabel->setPixmap(QMessageBox::standardIcon(QMessageBox::Critical));
    // Index 0 puts the icon left of the sentence, which was added to the row earlier.
    top->insertWidget(0, iconLabel);

    labelErr->setText(errorText);
    label->setText(tr("Aplikace Quorvane nemá přístup do internetu.\nPrověřte prosím prostup přes firewall "
                      "(systémový, resp. firewall jako součást antivirového programu).\n")
                   + tr("Pokud je ve vaší síti proxy server, zadejte ho v konfiguračním souboru zt.ini."));
    // Has to come before the ":/" path below is used, since QPixmap yields a null picture for a
    // resource that is not registered.
    ensureResources();
    labelFAQ1->setPixmap(QPixmap(QStringLiteral(":/exc/resources/images/info.png"))
                             .scaled(iconSize, iconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // A QLabel has no clicked signal, so both labels pass their mouse presses through eventFilter.
    labelFAQ1->installEventFilter(this);
    labelFAQ2->installEventFilter(this);
}

bool NetErrMsg::eventFilter(QObject *watched, QEvent *event)
{
    // The press is noticed but not consumed: the base class still decides whether the label
    // receives it.
    if (event->type() == QEvent::MouseButtonPress && (watched == labelFAQ1 || watched == labelFAQ2))
        openFaqPage();
    return QDialog::eventFilter(watched, event);
}

void showNetErrMsg(const QString &errorText, QWidget *parent)
{
    // The stack run lifts the stay-on-top hints around it.
    NetErrMsg dialog(errorText, parent);
    execDialogOnStack(&dialog);
}

} // namespace zt
