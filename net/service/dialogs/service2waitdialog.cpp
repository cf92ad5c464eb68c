/*
 * Shows how long an exchange has been silent and records which button ended the wait. The
 * constructor builds the widgets, wires the buttons by name and makes the first call of slot_time,
 * which then re-arms itself about once a second. The dialog touches no network itself: its creator
 * runs it and reads choice() afterwards.
 */
#include "net/service/dialogs/service2waitdialog.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

namespace zt {

namespace {

// Shared by all dialogs; now() falls back to the system clock while it is null.
qint64 (*g_waitDialogClock)() = nullptr;

QSpacerItem *waitDialogVerticalSpacer()
{
    return new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

} // namespace

void Service2WaitDialog::setClockForTest(qint64 (*nowMs)())
{
    g_waitDialogClock = nowMs;
}

qint64 Service2WaitDialog::now()
{
    return g_waitDialogClock ? g_waitDialogClock() : QDateTime::currentMSecsSinceEpoch();
}

Service2WaitDialog::Service2WaitDialog(const QString *waitMessage, const QString *cancelText,
                                       const QString *skipText, bool receiving, qint64 since, QWidget *parent)
    : QDialog(parent),
      m_elapsedPrefix(receiving ? tr("Od přijetí části dat uplynulo ") : tr("Od odeslání požadavku uplynulo ")),
      m_elapsedSuffix(tr(" vteřin.")),
      m_since(since)
{
    setObjectName(QStringLiteral("Service2WaitDialog"));
    resize(400, 200);
    setWindowTitle(tr("Čekáme na server"));
    setModal(true);
    auto *vertical = new QVBoxLayout(this);
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    vertical->addItem(waitDialogVerticalSpacer());
    labelWhat = new QLabel(tr("Čekáme na server."), this);
    labelWhat->setObjectName(QStringLiteral("labelWhat"));
    labelWhat->setTextFormat(Qt::PlainText);
    vertical->addWidget(labelWhat);
    vertical->addItem(waitDialogVerticalSpacer());
    labelTime = new QLabel(this);
    labelTime->setObjectName(QStringLiteral("labelTime"));
    vertical->addWidget(labelTime);
    vertical->addItem(waitDialogVerticalSpacer());
    auto *row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    butCancel = new QPushButton(tr("Zrušit"), this);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    butSkip = new QPushButton(tr("Přeskočit"), this);
    butSkip->setObjectName(QStringLiteral("butSkip"));
    row->addWidget(butCancel);
    row->addWidget(butSkip);
    vertical->addLayout(row);
    // Connects on_butCancel_clicked and on_butSkip_clicked by matching the object names set above,
    // so renaming a button or its slot breaks the link without a build error.
    QMetaObject::connectSlotsByName(this);

    // The three texts are copied into the widgets here, so the dialog does not need the pointers
    // after construction. A null message keeps the default sentence, and a null button text hides
    // that button.
    if (waitMessage)
        labelWhat->setText(*waitMessage);
    if (cancelText)
        butCancel->setText(*cancelText);
    else
        butCancel->hide();
    if (skipText) {
        butSkip->setText(*skipText);
        // Enter then means going on without the server.
        butSkip->setDefault(true);
    } else {
        butSkip->hide();
    }
    slot_time();
}

void Service2WaitDialog::on_butCancel_clicked()
{
    // Set before accept(), because the caller reads the choice as soon as exec() returns. Closing
    // the window in another way leaves it 0.
    m_choice = 1;
    accept();
}

void Service2WaitDialog::on_butSkip_clicked()
{
    m_choice = 2;
    accept();
}

void Service2WaitDialog::slot_time()
{
    const qint64 elapsed = now() - m_since;
    // The clock can be set back below m_since; the message then stays, as no further tick is
    // armed.
    if (elapsed < 0) {
        labelTime->setText(tr("Chyba: Neplatný čas."));
        return;
    }
    // Rounds to the nearest second: 2499 ms shows 2 and 2500 ms shows 3.
    labelTime->setText(m_elapsedPrefix + QString::number((elapsed + 500) / 1000) + m_elapsedSuffix);
    // Aims at the next full second since m_since, so late ticks do not add up: at 2300 ms the
    // timer gets 700 ms.
    QTimer::singleShot(int(1000 - elapsed % 1000), this, &Service2WaitDialog::slot_time);
}

} // namespace zt
