#pragma once
// Pieces the shape, group, snap-mark and movement-limit dialogs build their
// forms from: right-aligned labels, named spin boxes, colour buttons painted
// with their colour, the snap choices and the rule texts of snap columns.

#include <QColor>
#include <QString>
#include <QStringList>

class QBoxLayout;
class QCheckBox;
class QDialog;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;

namespace zt {

class ColorDropper;

QLabel *shapeFormLabel(QWidget *parent, const char *name, const QString &text);
QSpinBox *shapeFormSpin(QWidget *parent, const char *name, int minimum, int maximum);
// A colour button without text, at most 26 x 26.
QPushButton *shapeFormColorButton(QWidget *parent, const char *name);
// Paints the colour on the button ("background: " and the colour's name, which
// leaves out the alpha the colour keeps).
void paintShapeColorButton(QPushButton *button, const QColor &colour);
// The colour row of the shape dialogs: the colour button, its dropper (both
// at most 26 x 26) and "Měřit" (named cbMeasure).
QBoxLayout *shapeFormColourRow(QWidget *parent, const char *buttonName, const char *dropperName,
                               QPushButton **button, ColorDropper **dropper, QCheckBox **measure);
// The colour dialog "Zvol barvu" with the alpha channel, from the current
// colour; invalid when it was cancelled.
QColor askShapeColour(QWidget *parent, const QColor &current);
// OK and Cancel, horizontal, accepting and rejecting the dialog.
QDialogButtonBox *shapeFormButtonBox(QDialog *dialog);
// A horizontal line of the widgets, optionally with a stretch after them.
QBoxLayout *shapeFormLine(std::initializer_list<QWidget *> widgets, bool stretch);

// "Cíl:" and the two action lists of the snap rows, in stored order.
QStringList snapTargetChoices();
QStringList snapActionChoices();
// The text after the first ":", empty without one.
QString snapRuleIdText(const QString &text);
// A whole decimal number, or -1 when the text is none.
int snapScriptIdOf(const QString &text);

} // namespace zt
