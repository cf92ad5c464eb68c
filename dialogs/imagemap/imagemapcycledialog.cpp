/*
 * Builds a small form of number boxes in code and keeps its derived values in step. The
 * constructor makes the rows, connects the four editable boxes to slot_valChng and then fills them
 * from the given rectangle. The slot works out right and bottom and decides whether OK can be
 * pressed, and rect() gives the edited values back.
 */
#include "dialogs/imagemap/imagemapcycledialog.h"

#include "common/parsing/texthelpers.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zt {

ImageMapCycleDialog::ImageMapCycleDialog(const QRect &rect, int largestRight, int largestBottom, QWidget *parent)
    : QDialog(parent), m_largestRight(largestRight), m_largestBottom(largestBottom)
{
    setObjectName(QStringLiteral("ImageMapCycleDialog"));
    setWindowTitle(tr("Rozměry"));
    resize(190, 240);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    auto *form = new QFormLayout();
    form->setObjectName(QStringLiteral("formLayout"));
    QList<QLabel *> labels;
    auto row = [&](const char *labelName, const QString &text, const char *spinName, int maximum, bool enabled) {
        auto *label = new QLabel(text, this);
        label->setObjectName(QLatin1String(labelName));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *spin = new QSpinBox(this);
        spin->setObjectName(QLatin1String(spinName));
        spin->setRange(0, maximum);
        spin->setEnabled(enabled);
        form->addRow(label, spin);
        labels << label;
        return spin;
    };
    // The editable boxes stop at 1073741823 so that the sum of two, at most 2147483646, still fits
    // an int and the range of the result boxes.
    m_x = row("labelX", tr("X:"), "spinBoxX", 1073741823, true);
    m_y = row("labelY", tr("Y:"), "spinBoxY", 1073741823, true);
    m_w = row("labelW", tr("Šířka:"), "spinBoxW", 1073741823, true);
    m_h = row("labelH", tr("Výška:"), "spinBoxH", 1073741823, true);
    m_r = row("labelR", tr("Vpravo:"), "spinBoxR", 2147483647, false);
    m_b = row("labelB", tr("Dole:"), "spinBoxB", 2147483647, false);
    layout->addLayout(form);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_cancel = new QPushButton(tr("Storno"), this);
    m_cancel->setObjectName(QStringLiteral("butCancel"));
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName(QStringLiteral("butOK"));
    m_ok->setDefault(true);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_ok);
    layout->addLayout(buttons);
    // Taken from a label because the R and B boxes are disabled and would give their greyed
    // colour.
    m_textColor = labels.at(4)->palette().color(QPalette::Text);
    int widest = 0;
    for (QLabel *label : labels)
        widest = qMax(widest, label->sizeHint().width());
    for (QLabel *label : labels)
        label->setFixedWidth(widest);
    for (QSpinBox *spin : {m_x, m_y, m_w, m_h})
        connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), this, &ImageMapCycleDialog::slot_valChng);
    m_x->setValue(rect.left());
    m_y->setValue(rect.top());
    // QRect's right is left + width - 1: a rectangle from 10 that is 30 wide has right 39, and 39
    // - 10 + 1 gives 30 again.
    m_w->setValue(rect.right() - rect.left() + 1);
    m_h->setValue(rect.bottom() - rect.top() + 1);
    // Called once by hand, since setValue signals nothing when a box already holds the value, as
    // with a 0 in a new box.
    slot_valChng();
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

QRect ImageMapCycleDialog::rect() const
{
    return QRect(m_x->value(), m_y->value(), m_w->value(), m_h->value());
}

void ImageMapCycleDialog::slot_valChng()
{
    const int right = m_x->value() + m_w->value();
    const int bottom = m_y->value() + m_h->value();
    m_r->setValue(right);
    m_b->setValue(bottom);
    // Right is x plus width, one past the last pixel, so the limit itself still passes: 10 + 30 =
    // 40 is accepted for a limit of 40.
    const bool wide = right > m_largestRight, high = bottom > m_largestBottom;
    setWidgetTextColor(m_r, wide ? QColor(255, 0, 0) : m_textColor);
    setWidgetTextColor(m_b, high ? QColor(255, 0, 0) : m_textColor);
    if (wide || high) {
        // The default mark goes to the button that can be pressed, so that Enter does not fall on
        // a disabled OK.
        m_ok->setDefault(false);
        m_ok->setEnabled(false);
        m_cancel->setDefault(true);
    } else {
        m_cancel->setDefault(false);
        m_ok->setEnabled(true);
        m_ok->setDefault(true);
    }
}

} // namespace zt
