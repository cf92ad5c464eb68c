/*
 * Turns a line item's stored extent and its real length into a scale text. slot_enable follows
 * both fields and opens the set button once they hold usable numbers. on_butSet_clicked then
 * parses them again, fetches the line and lets deriveScale do the arithmetic. A failure shows a
 * message and keeps the dialog open; success stores the text for scaleText() and accepts.
 */
#include "dialogs/pages/pagepropsetscale.h"

#include "common/dialogs/modaldialogs.h"
#include "common/geometry/fractions.h"
#include "common/widgets/namedwidget.h"
#include "dialogs/dialogwindowhost.h"
#include "document/scrivofile.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace zt {

namespace {

QString pagepropsetscaleTr(const char *text)
{
    return QCoreApplication::translate("PagePropSetScale", text);
}

// A length in the C number format ("." as the decimal point, no group
// separators); false for anything else, and for what is not finite.
bool pagepropsetscaleLength(const QString &text, double *value)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

// How often the value must be doubled to lose its fraction; the value doubled
// that often. A finite double is whole after at most 1074 doublings and never
// leaves the finite range on the way.
int pagepropsetscaleMakeWhole(double &value)
{
    int count = 0;
    // Doubling changes only the binary exponent, so no digit is lost: 2.5 becomes 5 after one
    // step, 0.75 becomes 3 after two.
    while (value != std::floor(value)) {
        value *= 2;
        ++count;
    }
    return count;
}

} // namespace

PagePropSetScale::PagePropSetScale(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PagePropSetScale"));
    setWindowTitle(pagepropsetscaleTr("Nastavení měřítka"));
    resize(230, 130);
    auto *main = new QVBoxLayout(this);
    auto *fields = new QFormLayout;
    main->addLayout(fields);
    id = new QLineEdit(this);
    id->setObjectName(QStringLiteral("id"));
    fields->addRow(pagepropsetscaleTr("Id čáry:"), id);
    length = new QLineEdit(this);
    length->setObjectName(QStringLiteral("length"));
    fields->addRow(pagepropsetscaleTr("Délka čáry:"), length);
    main->addStretch();
    auto *buttons = new QHBoxLayout;
    main->addLayout(buttons);
    buttons->addStretch();
    keybButton = makeNamedWidget<QToolButton>(this, "keybButton");
    buttons->addWidget(keybButton);
    butCancel = makeNamedButton(this, "butCancel", pagepropsetscaleTr("Storno"));
    buttons->addWidget(butCancel);
    butSet = makeNamedButton(this, "butSet", pagepropsetscaleTr("Nastavit"), true);
    butSet->setEnabled(false);
    buttons->addWidget(butSet);
    // Needs the object names given above and the finished widgets, as it pairs "butSet" and
    // "butCancel" with their slots.
    QMetaObject::connectSlotsByName(this);

    setupDialogKeybButton(keybButton, false);
    connect(id, &QLineEdit::textChanged, this, &PagePropSetScale::slot_enable);
    connect(length, &QLineEdit::textChanged, this, &PagePropSetScale::slot_enable);
}

void PagePropSetScale::slot_enable()
{
    bool ok = false;
    const int lineId = id->text().toInt(&ok, 10);
    double value = 0;
    butSet->setEnabled(ok && lineId >= 1 && pagepropsetscaleLength(length->text(), &value) && value > 0);
}

void PagePropSetScale::on_butCancel_clicked()
{
    reject();
}

// For a line of 30 by 40 the extent is 50 and p is 5. A length of 2.5 becomes r = 5 after one
// doubling, so p is doubled once as well, to 10, and the pair 10 and 5 goes to reduceFraction.
bool PagePropSetScale::deriveScale(int lineId, double width, double height, double length, QString *scale,
                                   QString *error)
{
    double p = 0.1 * std::sqrt(width * width + height * height);
    // A line without extent has no ratio to any length.
    if (p == 0) {
        *error = pagepropsetscaleTr("Čára %1 má nulovou délku.").arg(lineId);
        return false;
    }
    double r = length;
    const int pDoublings = pagepropsetscaleMakeWhole(p);
    const int rDoublings = pagepropsetscaleMakeWhole(r);
    // Both sides must be multiplied by the same power of two to keep their ratio, so the side
    // doubled less often catches up. If that overflows, the two numbers lie too far apart: an
    // infinite r means a length too large, an infinite p one too small.
    if (pDoublings > rDoublings) {
        r = std::ldexp(r, pDoublings - rDoublings);
        if (!(r > 0) || !std::isfinite(r)) {
            *error = pagepropsetscaleTr("Zadaná délka je příliš velká.");
            return false;
        }
    } else if (rDoublings > pDoublings) {
        p = std::ldexp(p, rDoublings - pDoublings);
        if (!(p > 0) || !std::isfinite(p)) {
            *error = pagepropsetscaleTr("Zadaná délka je příliš malá.");
            return false;
        }
    }
    // Both are whole by now; the 'f' format without decimals then writes even large values as
    // plain digits with no exponent.
    reduceFraction(p, r);
    *scale = QString::number(p, 'f', 0) + QLatin1Char(':') + QString::number(r, 'f', 0);
    return true;
}

void PagePropSetScale::on_butSet_clicked()
{
    bool ok = false;
    const int lineId = id->text().toInt(&ok, 10);
    double value = 0;
    if (!ok || lineId < 1 || !pagepropsetscaleLength(length->text(), &value) || !(value > 0))
        return;
    const FileItem row = ScrivoFile::selectItemsById(lineId);
    // An id that comes back different counts as not found, and an item of another type gets the
    // same message.
    if (row.id != lineId || row.type != QLatin1String("line")) {
        modalCritical(this, pagepropsetscaleTr("Chyba"), pagepropsetscaleTr("Čára %1 neexistuje.").arg(lineId));
        return;
    }
    QString scale;
    QString error;
    if (!deriveScale(lineId, row.width, row.height, value, &scale, &error)) {
        modalCritical(this, pagepropsetscaleTr("Chyba"), error);
        return;
    }
    // Set on success only, so scaleText() stays empty after a cancelled run.
    m_scaleText = scale;
    accept();
}

// The caller's scale is left untouched unless the dialog was accepted.
bool runPageScaleDialog(QWidget *parent, QString &scale)
{
    PagePropSetScale dialog(parent);
    if (execModalDialog(&dialog) != QDialog::Accepted)
        return false;
    scale = dialog.scaleText();
    return true;
}

} // namespace zt
