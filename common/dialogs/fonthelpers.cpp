#include "common/dialogs/fonthelpers.h"

#include "common/dialogs/modaldialogs.h"
#include "common/richtext/documentrichtext.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QRegExp>
#include <QSizePolicy>
#include <QWidget>

#include <cmath>

namespace zt {

namespace {

// Qt's font dialog, run like every modal dialog of the program. A style the
// caller does not offer cannot be changed: it keeps the initial font's value.
QFont fonthelpersQtFontDialog(bool *ok, const QFont &initial, QWidget *parent, const QString &title, bool bold,
                              bool italic, bool strikeout, bool underline)
{
    QFontDialog dialog(initial, parent);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.setWindowTitle(title);
    const bool accepted = execModalDialog(&dialog) == QDialog::Accepted;
    if (ok)
        *ok = accepted;
    if (!accepted)
        return initial;
    QFont chosen = dialog.selectedFont();
    // Weight and slant speak for the style; a style name would override them.
    chosen.setStyleName(QString());
    if (!bold)
        chosen.setWeight(initial.weight());
    if (!italic)
        chosen.setStyle(initial.style());
    if (!strikeout)
        chosen.setStrikeOut(initial.strikeOut());
    if (!underline)
        chosen.setUnderline(initial.underline());
    return chosen;
}

FontDialogRunner &fonthelpersRunner()
{
    static FontDialogRunner runner;
    return runner;
}

// Null: not searched yet; empty: searched without result; else the family.
QString &fonthelpersFallbackCache()
{
    static QString family;
    return family;
}

} // namespace

void setFontDialogRunner(FontDialogRunner runner)
{
    fonthelpersRunner() = std::move(runner);
}

bool chooseFont(QFont &font, QWidget *parent, bool bold, bool italic, bool strikeout, bool underline)
{
    const QString title = QCoreApplication::translate("QObject", "Zvol font");
    bool ok = false;
    QFont chosen;
    if (fonthelpersRunner())
        chosen = fonthelpersRunner()(&ok, font, parent, title, bold, italic, strikeout, underline);
    else
        chosen = fonthelpersQtFontDialog(&ok, font, parent, title, bold, italic, strikeout, underline);
    if (!ok)
        return false;
    font = chosen;
    return true;
}

QString fontToCss(const QFont &font)
{
    QString size;
    if (font.pointSizeF() < 0)
        size = QString::number(font.pixelSize()) + QStringLiteral("px");
    else
        size = QString::number(font.pointSizeF(), 'g', 6) + QStringLiteral("pt");
    return QStringLiteral("font-family: ") + font.family() + QStringLiteral("; font-size: ") + size;
}

QString sansSerifFallbackFamily(const QStringList &families)
{
    static const char *const patterns[] = {"\\barial\\b", "\\bmicrosoft sans serif\\b", "\\bsans[ -]serif\\b"};
    for (const char *pattern : patterns) {
        const QRegExp re(QString::fromLatin1(pattern), Qt::CaseSensitive, QRegExp::RegExp);
        QString best;
        for (const QString &family : families) {
            if (family.isEmpty() || re.indexIn(family.toLower()) < 0)
                continue;
            if (best.isEmpty() || family.size() < best.size())
                best = family;
        }
        if (!best.isEmpty())
            return best;
    }
    return QString();
}

void applySansSerifFallback(QFont &font)
{
    QString &cache = fonthelpersFallbackCache();
    if (cache.isNull()) {
        cache = sansSerifFallbackFamily(QFontDatabase().families());
        if (cache.isNull())
            cache = QStringLiteral(""); // searched: nothing matched
    }
    if (!cache.isEmpty())
        font.setFamily(cache);
}

void renderWidgetInto(QPainter *painter, const QRect &rect, QWidget *widget)
{
    if (!painter || !widget)
        return;
    widget->setMinimumSize(rect.size());
    widget->setMaximumSize(rect.size());
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    QPixmap pixmap(rect.size());
    pixmap.fill(Qt::transparent);
    widget->render(&pixmap, QPoint(0, 0), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter->drawPixmap(rect, pixmap);
}

QPixmap fittedLabelPicture(const QSize &size, const QString &text, Qt::Alignment alignment, double fill,
                           int maxPointSize)
{
    // Captions come from documents (script buttons, chapter names): rich text
    // goes through the document text reader, which loads no file of its own.
    QLabel label;
    showDocumentText(&label, text);
    label.setWordWrap(true);
    label.setAlignment(alignment);
    label.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QFont font = label.font();

    const int targetWidth = int(std::lround(size.width() * fill));
    const int targetHeight = int(std::lround(size.height() * fill));
    const auto fits = [&](int pointSize) {
        font.setPointSize(pointSize);
        label.setFont(font);
        const QSize hint = label.sizeHint();
        return hint.width() <= targetWidth && hint.height() <= targetHeight;
    };

    int lower = 5;
    int upper = maxPointSize;
    // A text that does not fit even at 5 points is drawn at 5 points, as the
    // search below would end: one layout of a long text instead of several.
    if (upper > lower && !fits(lower))
        upper = lower;
    while (lower < upper) {
        const int middle = (lower + upper + 1) / 2;
        if (fits(middle))
            lower = middle;
        else
            upper = middle - 1; // with a middle of 6 this ends the search at 5
    }

    // A largest size of 5 or less is used as it is, without a trial (a point
    // size below 1 is not a font Qt can set).
    font.setPointSize(qMax(1, upper));
    label.setFont(font);
    QPalette palette = label.palette();
    palette.setColor(QPalette::All, QPalette::Window, Qt::transparent);
    label.setPalette(palette);
    label.setMinimumSize(size);
    label.setMaximumSize(size);
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    label.render(&picture, QPoint(0, 0), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return picture;
}

void drawFittedLabelText(QPainter *painter, const QRect &rect, const QString &text, Qt::Alignment alignment,
                         double fill, int maxPointSize)
{
    if (!painter || rect.width() <= 0 || rect.height() <= 0)
        return;
    painter->drawPixmap(rect, fittedLabelPicture(rect.size(), text, alignment, fill, maxPointSize));
}

} // namespace zt
