/*
 * Creates the widgets, rows and choice lists that the shape dialogs assemble their forms from, and
 * takes stored snap rules apart. Widgets become children of the given parent and carry object
 * names, which dialogs with slots such as on_width_valueChanged can be connected by. Rows are
 * returned as layouts without a parent, so the caller has to put them into its own layout. The
 * snap helpers work in sequence: one cuts the id text out of a rule, the other turns it into a
 * number.
 */
#include "dialogs/shapes/shapeform.h"

#include "common/dialogs/modaldialogs.h"
#include "common/widgets/namedwidget.h"
#include "dialogs/widgets/droppers.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace zt {

QLabel *shapeFormLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = makeNamedWidget<QLabel>(parent, name);
    label->setText(text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QSpinBox *shapeFormSpin(QWidget *parent, const char *name, int minimum, int maximum)
{
    auto *spin = makeNamedWidget<QSpinBox>(parent, name);
    // QSpinBox clamps to this range: with 0 to 9, setting 12 leaves 9, and that is what the dialog
    // then reads back.
    spin->setRange(minimum, maximum);
    return spin;
}

QPushButton *shapeFormColorButton(QWidget *parent, const char *name)
{
    auto *button = makeNamedWidget<QPushButton>(parent, name);
    button->setMaximumSize(26, 26);
    return button;
}

void paintShapeColorButton(QPushButton *button, const QColor &colour)
{
    // A null button is skipped, so a dialog may call this without a colour button.
    // Half-transparent red is painted as plain #ff0000.
    if (button)
        button->setStyleSheet(QStringLiteral("background: ") + colour.name());
}

QBoxLayout *shapeFormColourRow(QWidget *parent, const char *buttonName, const char *dropperName,
                               QPushButton **button, ColorDropper **dropper, QCheckBox **measure)
{
    *button = shapeFormColorButton(parent, buttonName);
    *dropper = makeNamedWidget<ColorDropper>(parent, dropperName);
    (*dropper)->setMaximumSize(26, 26);
    *measure = makeNamedWidget<QCheckBox>(parent, "cbMeasure");
    (*measure)->setText(QObject::tr("Měřit"));
    // The three out pointers are written without a test and must not be null.
    return shapeFormLine({*button, *dropper, *measure}, true);
}

QColor askShapeColour(QWidget *parent, const QColor &current)
{
    return modalGetColor(current, parent, QObject::tr("Zvol barvu"), QColorDialog::ShowAlphaChannel);
}

QDialogButtonBox *shapeFormButtonBox(QDialog *dialog)
{
    auto *box = makeNamedWidget<QDialogButtonBox>(dialog, "buttonBox");
    box->setOrientation(Qt::Horizontal);
    box->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

QBoxLayout *shapeFormLine(std::initializer_list<QWidget *> widgets, bool stretch)
{
    // Owned by the caller until it is added to another layout or set on a widget.
    auto *line = new QHBoxLayout;
    for (QWidget *w : widgets)
        line->addWidget(w);
    if (stretch)
        line->addStretch();
    return line;
}

QStringList snapTargetChoices()
{
    return {QObject::tr("Tažená položka"), QObject::tr("Cílová položka"), QObject::tr("Obě položky"),
            QObject::tr("Každá položka svoji akci")};
}

QStringList snapActionChoices()
{
    // The position carries the meaning, not the translated word: counted from 1, action 2 is
    // "Zarovnat". Reordering would change what stored rules mean.
    return {QObject::tr("Zachovat pozici"), QObject::tr("Zarovnat"), QObject::tr("Skrýt"), QObject::tr("Vrátit zpět")};
}

QString snapRuleIdText(const QString &text)
{
    // "2:15" gives "15"; "2:" and "2" both give an empty text.
    const int colon = text.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : text.mid(colon + 1);
}

int snapScriptIdOf(const QString &text)
{
    // Empty text, letters and numbers too large for int all fail the conversion and give -1, so
    // the id of a rule without a script needs no test of its own.
    bool ok = false;
    const int n = text.toInt(&ok, 10);
    return ok ? n : -1;
}

} // namespace zt
