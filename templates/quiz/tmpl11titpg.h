#pragma once
// "Konfigurátor titulní strany kvízu": the categories of the quiz's title
// page (up to five, each with a name, a font size for its label and a card
// picture), the card picture of categories without their own and the colour
// of the text on the cards. It edits copies; the configurator takes them
// back only when the dialog is accepted.

#include "templates/quiz/tmpl11config.h"

#include <QColor>
#include <QDialog>
#include <QDir>
#include <QPalette>

class QLineEdit;
class QPushButton;

namespace zt {

// Empty, or a whole number from 1 written without sign, blanks or leading zeros.
bool isValidFontSize(const QString &text);

// The categories of five rows of names, font sizes and card pictures, in row
// order: names trimmed, rows without a name skipped. A bad font size, fewer
// than two categories or a name twice is shown over parent and gives an
// empty list.
QList<Tmpl11Category> collectTmpl11Categories(const QStringList &names, const QStringList &fontSizes,
                                              const QStringList &cardBgs, QWidget *parent);

class Tmpl11TitPg : public QDialog {
    Q_OBJECT
public:
    Tmpl11TitPg(const QList<Tmpl11Category> &categories, const QString &cardBg, const QColor &cardTextColor,
                const QString &pictureCaption, const QString &pictureFilter, const QDir &exerciseFolder,
                QWidget *parent = nullptr);
    ~Tmpl11TitPg() override;

    // The rows' categories; the checks and their messages as on OK.
    QList<Tmpl11Category> collectCategories();
    QString cardBgPath() const { return m_cardBg.path; }
    QColor cardTextColor() const { return m_cardTextColor; }

public slots:
    void slot_fontSize_textChanged();
    void on_butCardTextColor_clicked();
    void on_butOK_clicked();

private:
    void setCardTextColor(const QColor &colour);

    FileSelectValue m_cardBg;
    QColor m_cardTextColor;
    QLineEdit *m_names[5] = {};
    QLineEdit *m_fontSizes[5] = {};
    FileSelectValue m_cardBgs[5];
    QPalette m_normal;
    QPalette m_error;
    QPushButton *butCardTextColor = nullptr;
};

} // namespace zt
