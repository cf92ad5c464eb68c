#include "dialogs/icons/model3dprop.h"

#include "common/accounts/byteseal.h"
#include "common/dialogs/modaldialogs.h"
#include "common/files/importfiles.h"
#include "common/paths/documentpaths.h"
#include "common/widgets/namedwidget.h"
#include "dialogs/anycasefilechooser.h"
#include "document/records/byteforms.h"
#include "document/records/itemprops.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zt {

namespace {

QString model3dpropTr(const char *text)
{
    return QCoreApplication::translate("Model3DProp", text);
}

// The metadata keys in key order, each with its field.
struct Model3DPropKey {
    const char *key;
    QPlainTextEdit *Model3DPropForm::*field;
};
const Model3DPropKey model3dpropKeys[] = {
    {"Author", &Model3DPropForm::plainTextEditAuthor},
    {"Comment", &Model3DPropForm::plainTextEditComment},
    {"Description", &Model3DPropForm::plainTextEditDescription},
    {"Licence", &Model3DPropForm::plainTextEditLicence},
    {"LicenceRef", &Model3DPropForm::plainTextEditLicenceRef},
    {"SourceRef", &Model3DPropForm::plainTextEditSourceRef},
};

QSpinBox *model3dpropSpin(QWidget *parent, const char *name, int minimum)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(minimum, 9999);
    return box;
}

QLabel *model3dpropLabel(QWidget *parent, const char *name, const char *text, bool right)
{
    auto *label = new QLabel(model3dpropTr(text), parent);
    label->setObjectName(QLatin1String(name));
    if (right)
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

void Model3DPropForm::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("Model3DProp"));
    dialog->setWindowTitle(model3dpropTr("Vlastnosti položky"));
    dialog->resize(1000, 800);
    auto *main = new QVBoxLayout(dialog);

    auto *row1 = new QHBoxLayout;
    main->addLayout(row1);
    labelId = model3dpropLabel(dialog, "labelId", "ID:", false);
    row1->addWidget(labelId);
    lineEditId = new QLineEdit(dialog);
    lineEditId->setObjectName(QStringLiteral("lineEditId"));
    lineEditId->setReadOnly(true);
    lineEditId->setMaximumWidth(70);
    row1->addWidget(lineEditId);
    row1->addWidget(model3dpropLabel(dialog, "label", "Název položky:", false));
    lineEditName = new QLineEdit(dialog);
    lineEditName->setObjectName(QStringLiteral("lineEditName"));
    row1->addWidget(lineEditName);

    auto *row2 = new QHBoxLayout;
    main->addLayout(row2);
    row2->addWidget(model3dpropLabel(dialog, "label_10", "X:", true));
    sbX = model3dpropSpin(dialog, "sbX", -9999);
    row2->addWidget(sbX);
    row2->addWidget(model3dpropLabel(dialog, "label_11", "Y:", true));
    sbY = model3dpropSpin(dialog, "sbY", -9999);
    row2->addWidget(sbY);
    row2->addWidget(model3dpropLabel(dialog, "label_12", "Šířka:", true));
    sbW = model3dpropSpin(dialog, "sbW", 0);
    row2->addWidget(sbW);
    row2->addWidget(model3dpropLabel(dialog, "label_13", "Výška:", true));
    sbH = model3dpropSpin(dialog, "sbH", 0);
    row2->addWidget(sbH);
    row2->addWidget(model3dpropLabel(dialog, "label_14", "Vrstva:", true));
    sbLayer = model3dpropSpin(dialog, "sbLayer", 0);
    row2->addWidget(sbLayer);
    row2->addWidget(model3dpropLabel(dialog, "label_15", "Barva pozadí:", false));
    butBgColor = makeNamedButton(dialog, "butBgColor", QString());
    butBgColor->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    butBgColor->setMaximumSize(26, 26);
    row2->addWidget(butBgColor);
    row2->addStretch();

    auto *row3 = new QHBoxLayout;
    main->addLayout(row3);
    row3->addWidget(model3dpropLabel(dialog, "label_8", "Zdrojový soubor:", false));
    lineEditSrc = new QLineEdit(dialog);
    lineEditSrc->setObjectName(QStringLiteral("lineEditSrc"));
    lineEditSrc->setReadOnly(true);
    lineEditSrc->setAcceptDrops(false);
    row3->addWidget(lineEditSrc);
    butSelSrc = makeNamedButton(dialog, "butSelSrc", model3dpropTr("Vyber"));
    row3->addWidget(butSelSrc);

    const auto text = [dialog, main](const char *labelName, const char *label, const char *name) {
        main->addWidget(model3dpropLabel(dialog, labelName, label, false));
        auto *edit = new QPlainTextEdit(dialog);
        edit->setObjectName(QLatin1String(name));
        edit->setTabChangesFocus(true);
        main->addWidget(edit);
        return edit;
    };
    plainTextEditDescription = text("label_2", "Popis:", "plainTextEditDescription");
    plainTextEditAuthor = text("label_3", "Autor:", "plainTextEditAuthor");
    plainTextEditSourceRef = text("label_4", "Odkaz na zdroj:", "plainTextEditSourceRef");
    plainTextEditLicence = text("label_5", "Typ licence:", "plainTextEditLicence");
    plainTextEditLicenceRef = text("label_6", "Odkaz na licenci:", "plainTextEditLicenceRef");
    plainTextEditComment = text("label_7", "Poznámka:", "plainTextEditComment");

    label_9 = model3dpropLabel(dialog, "label_9", "Interní soubory:", false);
    main->addWidget(label_9);
    verticalLayoutTV = new QVBoxLayout;
    verticalLayoutTV->setObjectName(QStringLiteral("verticalLayoutTV"));
    main->addLayout(verticalLayoutTV);

    auto *buttons = new QHBoxLayout;
    main->addLayout(buttons);
    buttons->addStretch();
    butOK = makeNamedButton(dialog, "butOK", model3dpropTr("OK"), true);
    buttons->addWidget(butOK);
    butCancel = makeNamedButton(dialog, "butCancel", model3dpropTr("Storno"));
    buttons->addWidget(butCancel);
    buttons->addStretch();
}

Model3DProp::Model3DProp(QWidget *parent) : QDialog(parent), ui(new Model3DPropForm)
{
    ui->setupUi(this);
    QMetaObject::connectSlotsByName(this);
    ui->labelId->hide();
    ui->lineEditId->hide();
    connect(ui->butOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->butCancel, &QPushButton::clicked, this, &QDialog::close);
    setBgColor(QColor());
}

Model3DProp::~Model3DProp()
{
    delete ui;
}

void Model3DProp::setId(int id)
{
    ui->lineEditId->setText(QString::number(id));
    setIdVisible(true);
}

void Model3DProp::setIdVisible(bool visible)
{
    ui->labelId->setVisible(visible);
    ui->lineEditId->setVisible(visible);
}

void Model3DProp::setName(const QString &name)
{
    ui->lineEditName->setText(name);
}

QString Model3DProp::name() const
{
    return ui->lineEditName->text();
}

void Model3DProp::setX(int value)
{
    ui->sbX->setValue(value);
}

int Model3DProp::x() const
{
    return ui->sbX->value();
}

void Model3DProp::setY(int value)
{
    ui->sbY->setValue(value);
}

int Model3DProp::y() const
{
    return ui->sbY->value();
}

void Model3DProp::setWidth(int value)
{
    ui->sbW->setValue(value);
}

int Model3DProp::width() const
{
    return ui->sbW->value();
}

void Model3DProp::setHeight(int value)
{
    ui->sbH->setValue(value);
}

int Model3DProp::height() const
{
    return ui->sbH->value();
}

void Model3DProp::setLayer(int value)
{
    ui->sbLayer->setValue(value);
}

int Model3DProp::layer() const
{
    return ui->sbLayer->value();
}

void Model3DProp::setBgColor(const QColor &colour)
{
    m_bgColor = colour;
    ui->butBgColor->setStyleSheet(QStringLiteral("background:")
                                  + (colour.isValid() ? colour.name() : QStringLiteral("white")));
}

void Model3DProp::setSource(bool inHome, const QString &path)
{
    m_inHome = inHome;
    ui->lineEditSrc->setText(path);
}

void Model3DProp::source(bool *inHome, QString *path) const
{
    *inHome = m_inHome;
    *path = ui->lineEditSrc->text();
}

QString Model3DProp::metadataText(const QString &prop)
{
    const QString value = propValue(prop, QStringLiteral("E"));
    if (value.isEmpty())
        return QString();
    QByteArray bytes = unpackBytes7Avoiding(value.toLatin1(), '"');
    if (!scrambleBytes(bytes, false) || !unsealBytes(bytes))
        return QString();
    const int zero = bytes.indexOf('\0');
    return QString::fromUtf8(zero < 0 ? bytes : bytes.left(zero));
}

void Model3DProp::setMetadata(const QString &prop)
{
    m_prop = prop;
    const QString text = metadataText(prop);
    for (const Model3DPropKey &key : model3dpropKeys)
        (ui->*key.field)->setPlainText(propValue(text, QLatin1String(key.key)));
}

QString Model3DProp::fieldsMetadataText() const
{
    QString text;
    for (const Model3DPropKey &key : model3dpropKeys)
        propSetOrRemove(text, QLatin1String(key.key), (ui->*key.field)->toPlainText());
    return text;
}

QString Model3DProp::metadataProp() const
{
    const QString text = fieldsMetadataText();
    if (text == metadataText(m_prop))
        return m_prop;
    QString prop = m_prop;
    if (text.isEmpty()) {
        propRemove(prop, QStringLiteral("E"));
        return prop;
    }
    QByteArray bytes = text.toUtf8();
    sealBytes(bytes);
    if (!scrambleBytes(bytes, true))
        return m_prop;
    QByteArray packed = packBytes7Avoiding(bytes, '"');
    const int zero = packed.indexOf('\0');
    if (zero >= 0)
        packed.truncate(zero);
    propSet(prop, QStringLiteral("E"), QString::fromLatin1(packed));
    return prop;
}

void Model3DProp::on_butBgColor_clicked()
{
    const QColor colour = modalGetColor(m_bgColor, this, model3dpropTr("Zvol barvu pozadí"));
    if (colour.isValid())
        setBgColor(colour);
}

void Model3DProp::on_butSelSrc_clicked()
{
    const QString path = choose3DModelFile();
    if (path.isEmpty())
        return;
    m_inHome = homeFolderMode() != 0;
    ui->lineEditSrc->setText(path);
}

Model3DPropFilesTV::Model3DPropFilesTV() : QTableView(nullptr)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::NoFrame);
    setShowGrid(false);
    horizontalHeader()->setMinimumSectionSize(0);
}

namespace {
QSize model3dpropTableHint(QSize hint, const QAbstractItemModel *model)
{
    if (!model)
        return hint;
    const int rows = model->rowCount();
    hint.setHeight(rows > 3 ? 105 : 28 * rows);
    return hint;
}
} // namespace

QSize Model3DPropFilesTV::sizeHint() const
{
    return model3dpropTableHint(QTableView::sizeHint(), model());
}

QSize Model3DPropFilesTV::minimumSizeHint() const
{
    return model3dpropTableHint(QTableView::minimumSizeHint(), model());
}

QString choose3DModelFile()
{
    const QString path = chooseFileAnyCase(dialogParentWindow(), model3dpropTr("Zvol 3D model"), lastImageFolder(),
                                           model3dpropTr("3D modely (*.glb *.GLB)"));
    if (path.isEmpty())
        return QString();
    lastImageFolder() = QFileInfo(path).absolutePath();
    return importIntoUserFolder(path, QStringLiteral("images"));
}

} // namespace zt
