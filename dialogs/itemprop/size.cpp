// Size handling of the item property dialog: proportional resizing, the
// reference point that stays in place while the size changes, and the zoom of
// pictures as a percentage or an exact fraction.

#include "dialogs/itemprop.h"

#include "common/geometry/fractions.h"
#include "common/parsing/texthelpers.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <cfloat>

namespace zt {

// Passes size changes on to the shared sizes object and converts the zoom between its stored text
// and the input fields. The slots for width and height add the current reference point, so sizes
// can work out the rest of the geometry. For the zoom the numerator and denominator fields are the
// authority: editing them recalculates the percentage, typing a percentage rewrites them, and
// getZoom reads only them and the scrollbar boxes. setZoom has to run first, since it supplies the
// limits that the colouring checks against.
void ItemProp::setWidth(int value)
{
    sizes.setWidth(value);
}

void ItemProp::setHeight(int value)
{
    sizes.setHeight(value);
}

// Stores the two numbers as a ratio and reveals the check box without changing its tick or the
// current size.
void ItemProp::enableResizeProp(int width, int height, bool fromImage)
{
    sizes.aspectWidth = width;
    sizes.aspectHeight = height;
    sizes.aspectFromImage = fromImage;
    ui->cbResizeProp->show();
}

bool ItemProp::isResizeProp() const
{
    return ui->cbResizeProp->isChecked();
}

// Calling this reveals the box even when keep is false.
void ItemProp::setKeepAspectRatio(bool keep)
{
    ui->cbKeepAspectRatio->show();
    ui->cbKeepAspectRatio->setChecked(keep);
}

bool ItemProp::isKeepAspectRatio() const
{
    return ui->cbKeepAspectRatio->isChecked();
}

void ItemProp::setZoomVisible(bool visible)
{
    for (QWidget *w : {static_cast<QWidget *>(ui->zoomLabel1), static_cast<QWidget *>(ui->zoomLabel2),
                       static_cast<QWidget *>(ui->zoomLabel3), static_cast<QWidget *>(ui->zoomPercent),
                       static_cast<QWidget *>(ui->zoomNumerator), static_cast<QWidget *>(ui->zoomDenominator),
                       static_cast<QWidget *>(ui->cbVertScrollbar), static_cast<QWidget *>(ui->cbHorizScrollbar)})
        w->setVisible(visible);
}

// Also called directly by on_selSrc_clicked with an unchanged width, because setting a spin box to
// the value it already has emits no signal.
void ItemProp::on_width_valueChanged(int w)
{
    sizes.widthChanged(w, refPoint());
}

void ItemProp::on_height_valueChanged(int h)
{
    sizes.heightChanged(h, refPoint());
}

void ItemProp::on_cbResizeProp_toggled(bool checked)
{
    sizes.keepToggled(checked);
}

// Splits a text such as "3:4&v": the fraction ends at index 3, the colon at 1 gives "3" and "4",
// the percentage becomes 75.00 and the vertical scrollbar is ticked.
void ItemProp::setZoom(const QString &zoom, double minimum, double maximum)
{
    // The limits must be in place before zoomFractionEdited runs below, as it colours the fields
    // by them.
    minZoom = minimum;
    maxZoom = maximum;
    int end = zoom.indexOf(QLatin1Char('&'));
    if (end < 0)
        end = zoom.length();
    QString numerator;
    QString denominator;
    // An empty text, or one with flags only such as "&v", means 1:1. Text without a usable colon
    // leaves both fields empty instead.
    if (end == 0) {
        numerator = QStringLiteral("1");
        denominator = QStringLiteral("1");
    } else {
        const int colon = zoom.indexOf(QLatin1Char(':'));
        if (colon > 0) {
            numerator = zoom.left(colon);
            denominator = zoom.mid(colon + 1, end - colon - 1);
        }
    }
    ui->zoomNumerator->setText(numerator);
    ui->zoomDenominator->setText(denominator);
    zoomFractionEdited();
    ui->cbVertScrollbar->setChecked(zoom.contains(QLatin1String("&v")));
    ui->cbHorizScrollbar->setChecked(zoom.contains(QLatin1String("&h")));
}

// An unusable fraction is left out and only the flags remain, for example "&h", which setZoom
// reads back as 1:1.
QString ItemProp::getZoom() const
{
    QString zoom;
    if (fractionValue(ui->zoomNumerator->text(), ui->zoomDenominator->text()) != 0)
        zoom = ui->zoomNumerator->text() + QLatin1Char(':') + ui->zoomDenominator->text();
    if (ui->cbVertScrollbar->isChecked())
        zoom += QLatin1String("&v");
    if (ui->cbHorizScrollbar->isChecked())
        zoom += QLatin1String("&h");
    return zoom;
}

void ItemProp::zoomFractionEdited()
{
    double n = 0, d1 = 0, d2 = 0;
    // Only the denominators matter here: a zero one marks the text as unreadable. The value itself
    // is calculated from both texts below.
    parseDecimalFraction(n, d1, ui->zoomNumerator->text());
    parseDecimalFraction(n, d2, ui->zoomDenominator->text());
    bool numeratorValid = d1 != 0;
    bool denominatorValid = d2 != 0;
    double value = 0;
    if (numeratorValid && denominatorValid) {
        value = fractionValue(ui->zoomNumerator->text(), ui->zoomDenominator->text());
        if (value == 0)
            numeratorValid = denominatorValid = false;
    }
    // Blue marks a readable zoom outside the limits, which are themselves allowed. Red marks
    // unreadable text, and an empty field keeps its saved colour.
    if (value != 0 && (value < minZoom || value > maxZoom)) {
        setWidgetTextColor(ui->zoomNumerator, Qt::blue);
        setWidgetTextColor(ui->zoomDenominator, Qt::blue);
        setWidgetTextColor(ui->zoomPercent, Qt::blue);
    } else {
        auto colour = [](bool valid, const QLineEdit *edit, const QColor &saved) {
            return !valid && !edit->text().isEmpty() ? QColor(Qt::red) : saved;
        };
        setWidgetTextColor(ui->zoomNumerator, colour(numeratorValid, ui->zoomNumerator, zoomNumeratorTextColor));
        setWidgetTextColor(ui->zoomDenominator,
                           colour(denominatorValid, ui->zoomDenominator, zoomDenominatorTextColor));
        setWidgetTextColor(ui->zoomPercent, zoomPercentTextColor);
    }
    // The percentage is rounded for display, so 1:3 shows 33.33 while the fraction stays exact.
    // Setting it from code emits no textEdited, so the percent slot does not run in return.
    if (value != 0)
        ui->zoomPercent->setText(QString::number(value * 100, 'f', 2));
    else
        ui->zoomPercent->clear();
}

void ItemProp::on_zoomPercent_textEdited(const QString &text)
{
    // Cleared first, so that a rejected percentage leaves no old fraction for getZoom to return.
    ui->zoomNumerator->clear();
    ui->zoomDenominator->clear();
    setWidgetTextColor(ui->zoomNumerator, zoomNumeratorTextColor);
    setWidgetTextColor(ui->zoomDenominator, zoomDenominatorTextColor);
    double n = 0, d = 0;
    parseDecimalFraction(n, d, text);
    if (d == 0) {
        setWidgetTextColor(ui->zoomPercent, Qt::red);
        return;
    }
    // Divides the percentage by 100 in whole numbers. If 12.5 is parsed as 125/10, then 125 and
    // 100 reduce to 5 and 4, and the result is 5:40.
    double hundred = 100;
    reduceFraction(n, hundred);
    // The product may exceed the range of a double. Where long double is no wider it becomes
    // infinite, and the comparison still catches it.
    const long double denominator = static_cast<long double>(d) * hundred;
    if (denominator > DBL_MAX) {
        setWidgetTextColor(ui->zoomPercent, Qt::red);
        return;
    }
    const QString numeratorText = QString::number(n, 'f', 0);
    const QString denominatorText = QString::number(static_cast<double>(denominator), 'f', 0);
    // Calculated from the texts, so the check covers exactly what getZoom will read later.
    const double value = fractionValue(numeratorText, denominatorText);
    if (value == 0) {
        setWidgetTextColor(ui->zoomPercent, Qt::red);
        return;
    }
    ui->zoomNumerator->setText(numeratorText);
    ui->zoomDenominator->setText(denominatorText);
    if (value >= minZoom && value <= maxZoom) {
        setWidgetTextColor(ui->zoomPercent, zoomPercentTextColor);
    } else {
        setWidgetTextColor(ui->zoomNumerator, Qt::blue);
        setWidgetTextColor(ui->zoomDenominator, Qt::blue);
        setWidgetTextColor(ui->zoomPercent, Qt::blue);
    }
}

} // namespace zt
