/*
 * Checks and gathers the categories of a quiz's title page, for the dialog built here and for the
 * wizard's title page, which calls the same free functions. The dialog keeps its state in arrays
 * that share a row index from 0 to 4: name edits, size edits and file values whose addresses the
 * picture choosers receive. Typing a size recolours its field at once, while the full check waits
 * for OK. collectCategories() turns the arrays into lists for collectTmpl11Categories(); an empty
 * result means that a message was shown, and OK then leaves the dialog open.
 */
#include "templates/quiz/tmpl11titpg.h"

#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "common/widgets/fileselect.h"
#include "templates/quiz/tmpl11question.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace zt {

namespace {

QString tmpl11titpgTr(const char *text)
{
    // Free functions have no tr() of a class, so the context is written out; it carries the
    // dialog's class name so that these texts are looked up together with the dialog's own.
    return QCoreApplication::translate("zt::Tmpl11TitPg", text);
}

} // namespace

bool isValidFontSize(const QString &text)
{
    // "8" and "12" match, while "0", "012", "+5" and "1.5" do not. Blanks fail too, so callers
    // trim first.
    static const QRegularExpression number(QStringLiteral("^[123456789][0123456789]*$"));
    return text.isEmpty() || number.match(text).hasMatch();
}

QList<Tmpl11Category> collectTmpl11Categories(const QStringList &names, const QStringList &fontSizes,
                                              const QStringList &cardBgs, QWidget *parent)
{
    QList<Tmpl11Category> categories;
    for (int row = 0; row < names.size(); ++row) {
        // A name of blanks is no category: the players would lose the board.
        const QString name = names.at(row).trimmed();
        if (name.isEmpty())
            continue;
        // value() gives an empty string past the end of a shorter list, so the names alone set the
        // number of rows. Rows without a name were skipped above, so a bad size beside an empty
        // name raises no message.
        const QString size = fontSizes.value(row).trimmed();
        if (!isValidFontSize(size)) {
            modalCritical(parent, tmpl11titpgTr("Neplatná velikost písma"),
                          tmpl11titpgTr("Velikost písma \"%1\" není platné číslo.").arg(size));
            return {};
        }
        categories.append(Tmpl11Category{name, size, cardBgs.value(row)});
    }
    // Counted after the skipping, so five rows with one name filled in count as one. A successful
    // result therefore holds at least two entries, which lets callers read an empty list as
    // failure.
    if (categories.size() < 2) {
        modalCritical(parent, tmpl11titpgTr("Málo kategorií"), tmpl11titpgTr("Zadejte prosím nejméně 2 kategorie."));
        return {};
    }
    for (int i = 0; i < categories.size(); ++i) {
        // Each pair is compared once, on trimmed names and with case: "Sport" and "Sport " clash,
        // "Sport" and "sport" do not.
        for (int j = i + 1; j < categories.size(); ++j) {
            if (categories.at(i).name == categories.at(j).name) {
                modalCritical(parent, tmpl11titpgTr("Duplicitní kategorie"),
                              tmpl11titpgTr("Stejná kategorie nemůže být ve více řádcích."));
                return {};
            }
        }
    }
    return categories;
}

Tmpl11TitPg::Tmpl11TitPg(const QList<Tmpl11Category> &categories, const QString &cardBg,
                         const QColor &cardTextColor, const QString &pictureCaption, const QString &pictureFilter,
                         const QDir &exerciseFolder, QWidget *parent)
    : QDialog(parent), m_cardBg(tmpl11FileValue(cardBg)), m_cardTextColor(cardTextColor)
{
    setObjectName(QStringLiteral("Tmpl11TitPg"));
    setWindowTitle(tr("Konfigurátor titulní strany kvízu"));
    resize(800, 280);
    auto *verticalLayout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Bodové kategorie")), 0, 0);
    grid->addWidget(new QLabel(tr("Velikost písma")), 0, 1);
    grid->addWidget(new QLabel(tr("Obrázek karet")), 0, 2);
    for (int row = 0; row < 5; ++row) {
        m_cardBgs[row] = FileSelectValue{true, QString()};
        QLineEdit *name = new QLineEdit;
        name->setObjectName(QStringLiteral("cat%1").arg(row));
        name->setMinimumWidth(300);
        name->setMaxLength(40);
        m_names[row] = name;
        QLineEdit *size = new QLineEdit;
        size->setObjectName(QStringLiteral("fontSize%1").arg(row));
        size->setMaximumWidth(70);
        size->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_fontSizes[row] = size;
        if (row == 0) {
            // Both palettes come from the first size edit and must be ready before any size text
            // changes, because the slot connected below applies them.
            m_normal = size->palette();
            m_error = m_normal;
            // Red goes into all three colour groups, so a bad size stays red when the window loses
            // focus.
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                m_error.setColor(group, QPalette::Text, Qt::red);
        }
        // Connected before the stored size is filled in below, so a bad one is red as soon as the
        // dialog opens.
        connect(size, &QLineEdit::textChanged, this, &Tmpl11TitPg::slot_fontSize_textChanged);
        // The chooser receives the address of this row's array element, the same one
        // collectCategories() reads, so the elements must not move while the dialog lives.
        auto *picture = new FileSelect(&m_cardBgs[row], pictureCaption, &lastImageFolder(), pictureFilter,
                                       exerciseFolder, QStringLiteral("images"), 120, 80);
        picture->setObjectName(QStringLiteral("cardBgSelect%1").arg(row));
        picture->setFixedHeight(26);
        auto *pictureLayout = new QHBoxLayout;
        pictureLayout->setObjectName(QStringLiteral("cardBg%1").arg(row));
        pictureLayout->setSizeConstraint(QLayout::SetMinimumSize);
        pictureLayout->addWidget(picture);
        grid->addWidget(name, row + 1, 0);
        grid->addWidget(size, row + 1, 1);
        grid->addLayout(pictureLayout, row + 1, 2);
        // Rows past the end of the list keep empty fields, and collecting skips them unless a name
        // is typed.
        if (row < categories.size()) {
            const Tmpl11Category &category = categories.at(row);
            name->setText(category.name);
            size->setText(category.fontSize);
            const FileSelectValue value = tmpl11FileValue(category.cardBg);
            picture->setFile(value.chosenByDialog, value.path);
        }
    }
    verticalLayout->addLayout(grid);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto *defaultRow = new QHBoxLayout;
    defaultRow->addWidget(new QLabel(tr("Obrázek karet když výše neurčen")));
    auto *defaultPicture = new FileSelect(&m_cardBg, pictureCaption, &lastImageFolder(), pictureFilter,
                                          exerciseFolder, QStringLiteral("images"), 120, 80);
    defaultPicture->setObjectName(QStringLiteral("cardBgSelect"));
    defaultPicture->setFixedHeight(26);
    defaultPicture->setFile(m_cardBg.chosenByDialog, m_cardBg.path);
    defaultRow->addWidget(defaultPicture);
    verticalLayout->addLayout(defaultRow);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(tr("Barva písma na kartách")));
    butCardTextColor = new QPushButton;
    butCardTextColor->setObjectName(QStringLiteral("butCardTextColor"));
    butCardTextColor->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    butCardTextColor->setFixedSize(26, 26);
    buttons->addWidget(butCardTextColor);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *cancel = new QPushButton(tr("Storno"));
    cancel->setObjectName(QStringLiteral("butCancel"));
    buttons->addWidget(cancel);
    auto *ok = new QPushButton(tr("OK"));
    ok->setObjectName(QStringLiteral("butOK"));
    buttons->addWidget(ok);
    verticalLayout->addLayout(buttons);

    // Needs the button created above. An invalid colour leaves the button without a style.
    setCardTextColor(cardTextColor);
    // Links on_butCardTextColor_clicked() and on_butOK_clicked() to the children with the matching
    // object names. It has to run after the layouts have made the buttons children of the dialog,
    // and renaming a button or its slot breaks the link without a compile error.
    QMetaObject::connectSlotsByName(this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
}

Tmpl11TitPg::~Tmpl11TitPg() = default;

void Tmpl11TitPg::slot_fontSize_textChanged()
{
    // One slot serves all five size edits; the sender tells which one to recolour.
    auto *edit = qobject_cast<QLineEdit *>(sender());
    if (edit)
        edit->setPalette(isValidFontSize(edit->text().trimmed()) ? m_normal : m_error);
}

void Tmpl11TitPg::on_butCardTextColor_clicked()
{
    setCardTextColor(modalGetColor(m_cardTextColor, this, tr("Zvol barvu textu")));
}

void Tmpl11TitPg::setCardTextColor(const QColor &colour)
{
    // An invalid colour coming back from the colour dialog changes neither the stored colour nor
    // the button.
    if (!colour.isValid())
        return;
    m_cardTextColor = colour;
    setColorButtonStyle(butCardTextColor, colour);
}

QList<Tmpl11Category> Tmpl11TitPg::collectCategories()
{
    QStringList names, sizes, pictures;
    for (int row = 0; row < 5; ++row) {
        names << m_names[row]->text();
        sizes << m_fontSizes[row]->text();
        pictures << m_cardBgs[row].path;
    }
    return collectTmpl11Categories(names, sizes, pictures, this);
}

void Tmpl11TitPg::on_butOK_clicked()
{
    // The list serves just as the check here. Whoever opened the dialog calls collectCategories()
    // again, which reads the same fields.
    if (!collectCategories().isEmpty())
        accept();
}

} // namespace zt
