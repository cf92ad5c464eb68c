/*
 * Runs the wheel window: it draws a number, turns the wheel until that number is at the top, and
 * then rebuilds the picture with the number highlighted. A throw fixes the result and the whole
 * angle beforehand; tic() only plays the turn, driven by the clock. m_topLabel already holds the
 * new number during the turn, while the picture still has the old one at its unturned top. The two
 * buttons are disabled meanwhile, so a second throw or a changed field count cannot interfere.
 */
#include "dialogs/roulette/roulette.h"

#include "common/dialogs/modaldialogs.h"
#include "config/prefs.h"
#include "dialogs/roulette/roulettedraw.h"
#include "dialogs/roulette/roulettesettings.h"
#include "dialogs/roulette/roulettewheel.h"

#include <QFont>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zt {

void Ui_Roulette::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("Roulette"));
    dialog->resize(190, 240);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    graphicsView = new QGraphicsView(dialog);
    graphicsView->setObjectName(QStringLiteral("graphicsView"));
    graphicsView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    graphicsView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalLayout->addWidget(graphicsView);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    butSettings = new QPushButton(dialog);
    butSettings->setObjectName(QStringLiteral("butSettings"));
    horizontalLayout->addWidget(butSettings);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    butThrow = new QPushButton(dialog);
    butThrow->setObjectName(QStringLiteral("butThrow"));
    QFont bold = butThrow->font();
    bold.setBold(true);
    bold.setWeight(75);
    butThrow->setFont(bold);
    horizontalLayout->addWidget(butThrow);
    verticalLayout->addLayout(horizontalLayout);

    dialog->setWindowTitle(QDialog::tr("Losování a hrací kostka"));
    butSettings->setText(QDialog::tr("Nastavit"));
    butThrow->setText(QDialog::tr("Start"));
    // Connects the on_..._clicked slots by object name, so it needs the names set and the buttons
    // created before it.
    QMetaObject::connectSlotsByName(dialog);
}

// The window deletes itself on closing, so it must be created with new. The scene is its child and
// goes with it.
Roulette::Roulette(int fieldCount, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), ui(new Ui_Roulette),
      helpFilter(QStringLiteral("pages/utilmenu.html#roul")), m_scene(new QGraphicsScene(this)),
      m_fieldCount(fieldCount < 2 ? 6 : std::min(fieldCount, rouletteMaxScriptFields)),
      m_random(rouletteSeedNow())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    if (prefs().flag(PrefTabletOpt)) {
        auto *close = new QPushButton(tr("Zavřít"), this);
        close->setObjectName(QStringLiteral("butClose"));
        ui->verticalLayout->insertWidget(0, close);
        // Connected by hand, as this button is made after setupUi() has connected the others by
        // name.
        connect(close, &QPushButton::clicked, this, &Roulette::on_butClose_clicked);
    }
    ui->graphicsView->setScene(m_scene);
    m_topLabel = 1;
    buildWheel(false);
    ui->butThrow->setFocus();
}

Roulette::~Roulette()
{
    delete ui;
}

bool Roulette::isSpinning() const
{
    return m_spinning;
}

QString Roulette::probeText() const
{
    return QStringLiteral("%1,%2,%3,%4,%5")
        .arg(m_fieldCount)
        .arg(m_topLabel)
        .arg(m_wheel ? m_wheel->fieldUnderPointer() : 0)
        .arg(m_spinning ? 1 : 0)
        .arg(m_highlighted ? 1 : 0);
}

void Roulette::buildWheel(bool highlight)
{
    m_highlighted = highlight;
    // Deletes the previous wheel and pointer too, so m_wheel dangles until the next line replaces
    // it.
    m_scene->clear();
    m_wheel = new RouletteRot(m_fieldCount, m_topLabel, highlight);
    const int w = int(std::floor(m_wheel->boundingRect().width() + 0.5));
    const int h = int(std::floor(m_wheel->pos().y() + 0.5));
    // The strip above the wheel scales with it: 5 for a width of 200.
    const int r = int(std::floor(w * 5 / 200.0 + 0.5));
    auto *spacer = new RoulettePtr(rouletteSpacerSvg(w, r));
    spacer->setPos(0, 0);
    m_scene->addItem(spacer);
    auto *pointer = new RoulettePtr(roulettePointerSvg(w, h, r));
    pointer->setPos(0, r);
    m_scene->addItem(pointer);
    m_scene->addItem(m_wheel);
    // The scene's rectangle only grows: turned by 45 degrees once, the wheel
    // makes it cover every angle.
    m_wheel->setRotation(45);
    ui->graphicsView->fitInView(m_scene->itemsBoundingRect(), Qt::KeepAspectRatio);
    m_wheel->setRotation(0);
    // Taken with the wheel upright. A square of 200 spans about 283 when turned by 45 degrees, and
    // fitting to that would shrink the picture. Later fits reuse this rectangle, so the scale does
    // not depend on the angle.
    m_fitRect = m_scene->itemsBoundingRect();
    fitView();
}

void Roulette::fitView()
{
    ui->graphicsView->fitInView(m_fitRect, Qt::KeepAspectRatio);
}

bool Roulette::event(QEvent *event)
{
    helpFilter.handleEvent(event);
    return QDialog::event(event);
}

void Roulette::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    fitView();
}

void Roulette::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The view may get its final size only after the constructor has fitted it.
    fitView();
}

void Roulette::on_butThrow_clicked()
{
    m_spinClock.start();
    // The white field is part of the wheel's picture and would turn along with it.
    if (m_highlighted)
        buildWheel(false);
    const quint32 ms = quint32(QTime::currentTime().msecsSinceStartOfDay());
    const int drawn = rouletteDraw(m_fieldCount, ms, [this] { return m_random.generate(); });
    const int newTop = drawn + 1;
    // With six fields, 1 at the top and 3 drawn, this gives 4 steps: 3 stands 120 degrees
    // clockwise of the top, and 240 more bring it there.
    const int steps = rouletteSteps(m_topLabel, newTop, m_fieldCount);
    m_topLabel = newTop;
    m_totalRotation = rouletteTotalRotation(steps, m_fieldCount);
    m_spinning = true;
    ui->butSettings->setEnabled(false);
    ui->butThrow->setEnabled(false);
    QTimer::singleShot(std::min(rouletteSpinDuration, 40), this, &Roulette::tic);
}

void Roulette::tic()
{
    // The angle follows from the time left and not from a count of ticks, so late timers make the
    // turn coarser but not longer.
    const int rest = rouletteSpinDuration - int(m_spinClock.elapsed());
    if (rest <= 0) {
        m_spinning = false;
        // The new picture has the drawn number at the top at angle 0, so it takes over from the
        // turned one without a jump.
        buildWheel(true);
        ui->butSettings->setEnabled(true);
        ui->butThrow->setEnabled(true);
        ui->butThrow->setFocus();
        return;
    }
    if (m_wheel)
        m_wheel->setRotation(rouletteRotationAt(rest, rouletteSpinDuration, m_totalRotation));
    QTimer::singleShot(std::min(rest, 40), this, &Roulette::tic);
}

void Roulette::on_butSettings_clicked()
{
    const int before = m_fieldCount;
    const int duration = rouletteSpinDuration;
    const double speed = rouletteNominalSpeed;
    // The settings write straight into m_fieldCount, hence the copy to compare with; duration and
    // speed are passed as constants.
    auto *settings = new RouletteSettings(&m_fieldCount, &duration, &speed, this);
    execModalDialog(settings);
    delete settings;
    if (m_fieldCount != before) {
        // The old number may not exist on the new wheel, such as 40 after a change to six fields.
        m_topLabel = 1;
        buildWheel(false);
    }
}

void Roulette::on_butClose_clicked()
{
    accept();
}

} // namespace zt
