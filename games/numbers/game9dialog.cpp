/*
 * Lets the user set a number range and a label style, and turns them into the game's XML and back.
 * The widgets themselves hold the settings: readElements fills them from the file and configXml
 * reads them out again. The combo box index is the style number, so the order of its entries, the
 * two label tables and styleFromLabels must agree. Header content is left to m_header, which is
 * read and written along with the rest.
 */
#include "games/numbers/game9dialog.h"

#include "common/dialogs/modaldialogs.h"
#include "templates/frame/gameconfigxml.h"
#include "templates/header/gameheaderdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QXmlStreamReader>

namespace zt {

namespace {

// The label attributes of the five styles.
const char *const kCounterLabels[] = {"numbers", "floats", "floats", "floats", "floats"};
// A null entry means that styleAttributes writes no card-labels for that style.
const char *const kCardLabels[] = {nullptr, "floats", "percent", "fractions10", "fractions"};

// A game element nested deeper than this ends the reading as a malformed file.
const int kMaxGameDepth = 8;

// Uses the same limits as the spin boxes, so 20000 becomes 9999.
int boundedNumber(const QString &value)
{
    return qBound(-9999, gameXmlInt(value), 9999);
}

QHBoxLayout *row(QVBoxLayout *parent, const char *name)
{
    auto *layout = new QHBoxLayout();
    layout->setObjectName(QLatin1String(name));
    parent->addLayout(layout);
    return layout;
}

// The range is set before the value, because setValue clamps to the range in force, which is 0 to
// 99 on a new spin box.
QSpinBox *numberBox(QDialog *dialog, const char *name, int value)
{
    auto *box = new QSpinBox(dialog);
    box->setObjectName(QLatin1String(name));
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    box->setRange(-9999, 9999);
    box->setValue(value);
    return box;
}

QLabel *rowLabel(QDialog *dialog, const char *name)
{
    auto *label = new QLabel(dialog);
    label->setObjectName(QLatin1String(name));
    label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    return label;
}

} // namespace

// Builds the widgets without texts; retranslateUi fills those in at the end. The object names are
// more than labels, as the slots are connected through them.
void Ui_Game9Dialog::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("Game9Dialog"));
    dialog->resize(333, 179);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    horizontalLayout_22 = row(verticalLayout, "horizontalLayout_22");
    btnHeader = new QPushButton(dialog);
    btnHeader->setObjectName(QStringLiteral("btnHeader"));
    cbShowHeader = new QCheckBox(dialog);
    cbShowHeader->setObjectName(QStringLiteral("cbShowHeader"));
    horizontalLayout_22->addWidget(btnHeader);
    horizontalLayout_22->addWidget(cbShowHeader);
    horizontalLayout_22->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    horizontalLayout_2 = row(verticalLayout, "horizontalLayout_2");
    label = rowLabel(dialog, "label");
    sbMin = numberBox(dialog, "sbMin", 0);
    horizontalLayout_2->addWidget(label);
    horizontalLayout_2->addWidget(sbMin);

    horizontalLayout_3 = row(verticalLayout, "horizontalLayout_3");
    label_2 = rowLabel(dialog, "label_2");
    sbMax = numberBox(dialog, "sbMax", 10);
    horizontalLayout_3->addWidget(label_2);
    horizontalLayout_3->addWidget(sbMax);

    horizontalLayout_4 = row(verticalLayout, "horizontalLayout_4");
    label_3 = new QLabel(dialog);
    label_3->setObjectName(QStringLiteral("label_3"));
    cbStyle = new QComboBox(dialog);
    cbStyle->setObjectName(QStringLiteral("cbStyle"));
    cbStyle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The entries have to exist before retranslateUi, which sets their texts by index.
    for (int i = 0; i < 5; ++i)
        cbStyle->addItem(QString());
    horizontalLayout_4->addWidget(label_3);
    horizontalLayout_4->addWidget(cbStyle);

    horizontalLayout = row(verticalLayout, "horizontalLayout");
    btnOk = new QPushButton(dialog);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    horizontalLayout->addWidget(btnOk);

    retranslateUi(dialog);
    // Finds on_btnOk_clicked and on_btnHeader_clicked by the buttons' object names, so it must run
    // after the buttons are named, and renaming one of them cuts its connection.
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_Game9Dialog::retranslateUi(QDialog *dialog)
{
    auto tr = [](const char *text) { return QCoreApplication::translate("Game9Dialog", text); };
    dialog->setWindowTitle(tr("Dialog"));
    btnHeader->setText(tr("Záhlaví"));
    cbShowHeader->setText(tr("Zobrazit záhlaví"));
    label->setText(tr("Od:"));
    label_2->setText(tr("Do:"));
    label_3->setText(tr("Styl:"));
    cbStyle->setItemText(0, tr("Celá čísla"));
    cbStyle->setItemText(1, tr("Desetiny"));
    cbStyle->setItemText(2, tr("Desetiny / procenta"));
    cbStyle->setItemText(3, tr("Desetiny / Zlomky (n/10)"));
    cbStyle->setItemText(4, tr("Desetiny / Zlomky (n/x)"));
    btnOk->setText(tr("Ok"));
}

Game9Dialog::Game9Dialog(const QDir &gameFolder, QWidget *parent, bool load)
    : GameConfigDialog(9, gameFolder, parent), m_ui(new Ui_Game9Dialog)
{
    m_ui->setupUi(this);
    // Must exist before loading, since a header-widget element in the file is read into it; the
    // widgets of setupUi are needed just as early.
    m_header = new GameHeaderDialog(gameFolder, this);
    if (QFile::exists(configPath()))
        loadConfig();
    if (load)
        loadConfig();
}

Game9Dialog::~Game9Dialog() = default;

// The reverse of the two label tables. "floats" with "fractions10" gives 3, and "floats" with an
// unknown or missing card label gives 1. Counter labels other than "floats" give 0, whatever the
// card labels say.
int Game9Dialog::styleFromLabels(const QString &counterLabels, const QString &cardLabels)
{
    if (counterLabels != QLatin1String("floats"))
        return 0;
    if (cardLabels == QLatin1String("percent"))
        return 2;
    if (cardLabels == QLatin1String("fractions10"))
        return 3;
    if (cardLabels == QLatin1String("fractions"))
        return 4;
    return 1;
}

void Game9Dialog::setStyleFromLabels(const QString &counterLabels, const QString &cardLabels)
{
    m_ui->cbStyle->setCurrentIndex(styleFromLabels(counterLabels, cardLabels));
}

// Style 3 writes counter-labels "floats" and card-labels "fractions10". An index outside 0 to 4,
// such as -1 for no selection, writes neither attribute.
QString Game9Dialog::styleAttributes() const
{
    const int style = m_ui->cbStyle->currentIndex();
    if (style < 0 || style > 4)
        return QString();
    QString out = gameXmlAttribute(QStringLiteral("counter-labels"), QLatin1String(kCounterLabels[style]));
    if (kCardLabels[style])
        out += gameXmlAttribute(QStringLiteral("card-labels"), QLatin1String(kCardLabels[style]));
    return out;
}

// With the box unticked the header is left out of the file, though m_header still holds its
// content while the dialog lives.
QString Game9Dialog::headerXmlIfShown() const
{
    return m_ui->cbShowHeader->isChecked() ? m_header->headerWidgetXml() : QString();
}

// The start tag stays open until the ">" after the style attributes, so a new attribute has to go
// in before that. The range is written as start and end; number is understood when reading but not
// written.
QString Game9Dialog::configXml() const
{
    return gameConfigOpening(9) + QStringLiteral("version=\"2\"")
           + gameXmlAttribute(QStringLiteral("start"), QString::number(m_ui->sbMin->value()))
           + gameXmlAttribute(QStringLiteral("end"), QString::number(m_ui->sbMax->value())) + styleAttributes()
           + QStringLiteral(">\n\n") + headerXmlIfShown() + QStringLiteral("</game>");
}

void Game9Dialog::readConfigElement(QXmlStreamReader &reader, const QString &endName)
{
    readElements(reader, endName, 0);
}

// Reads up to the end tag of endName and calls itself for a nested game, whose values overwrite
// those of the outer one. A header-widget counts just inside a game; other elements are skipped
// with their content.
void Game9Dialog::readElements(QXmlStreamReader &reader, const QString &endName, int depth)
{
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement && reader.name() == endName)
            return;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QLatin1String("game")) {
            // raiseError also makes atEnd() true, so the outer calls stop as well and don't read
            // on.
            if (depth >= kMaxGameDepth) {
                reader.raiseError(tr("Příliš hluboké vnoření."));
                return;
            }
            const QXmlStreamAttributes a = reader.attributes();
            if (a.hasAttribute(QLatin1String("start")))
                m_ui->sbMin->setValue(boundedNumber(a.value(QLatin1String("start")).toString()));
            // An end attribute wins over number, which counts from the start just read: start 5
            // and number 10 give 15. That is why start is handled first. The sum is formed in 64
            // bits so that a huge number is clamped to 9999 and doesn't overflow.
            if (a.hasAttribute(QLatin1String("end")))
                m_ui->sbMax->setValue(boundedNumber(a.value(QLatin1String("end")).toString()));
            else if (a.hasAttribute(QLatin1String("number")))
                m_ui->sbMax->setValue(int(qBound<qint64>(
                    -9999, qint64(m_ui->sbMin->value()) + gameXmlInt(a.value(QLatin1String("number")).toString()),
                    9999)));
            // Missing labels count as "numbers", so a game element without them sets style 0 and
            // doesn't keep the style chosen before.
            const QString counter = a.hasAttribute(QLatin1String("counter-labels"))
                                        ? a.value(QLatin1String("counter-labels")).toString()
                                        : QStringLiteral("numbers");
            const QString cards = a.hasAttribute(QLatin1String("card-labels"))
                                      ? a.value(QLatin1String("card-labels")).toString()
                                      : QStringLiteral("numbers");
            setStyleFromLabels(counter, cards);
            readElements(reader, QStringLiteral("game"), depth + 1);
        } else if (reader.name() == QLatin1String("header-widget") && endName == QLatin1String("game")) {
            m_ui->cbShowHeader->setChecked(true);
            m_header->readHeaderWidget(reader);
        } else if (!skipToEndElement(reader, reader.name().toString())) {
            // A failed skip ends the reading at this depth.
            return;
        }
    }
}

void Game9Dialog::on_btnOk_clicked()
{
    storeAndAccept();
}

void Game9Dialog::on_btnHeader_clicked()
{
    // Opening the header dialog ticks the box at once, and it stays ticked however that dialog is
    // closed.
    m_ui->cbShowHeader->setChecked(true);
    execModalDialog(m_header);
}

} // namespace zt
