#include "dialogs/icons/ztitemprop.h"

#include "common/dialogs/modaldialogs.h"
#include "common/widgets/namedwidget.h"
#include "dialogs/dialogwindowhost.h"
#include "dialogs/itemprop.h"
#include "dialogs/widgets/iconpreview.h"
#include "dialogs/widgets/refpoint.h"
#include "dialogs/ztitemsrc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace zt {

namespace {

QString ztitempropTr(const char *text)
{
    return QCoreApplication::translate("ZTItemProp", text);
}

QLabel *ztitempropLabel(QWidget *parent, const char *name, const char *text, int minimumWidth = 90)
{
    auto *label = new QLabel(ztitempropTr(text), parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (minimumWidth > 0)
        label->setMinimumWidth(minimumWidth);
    return label;
}

QSpinBox *ztitempropSpin(QWidget *parent, const char *name, int minimum, int maximum)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(minimum, maximum);
    return box;
}

} // namespace

void ZTItemPropForm::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("ZTItemProp"));
    dialog->setWindowTitle(ztitempropTr("Vlastnosti položky"));
    dialog->resize(570, 520);
    dialog->setMinimumWidth(500);
    dialog->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    gridLayout = new QGridLayout(dialog);

    gridLayout->addWidget(ztitempropLabel(dialog, "label_7", "ID:", 0), 0, 0);
    auto *idRow = new QHBoxLayout;
    id = ztitempropSpin(dialog, "id", 0, 16777215);
    id->setReadOnly(true);
    id->setButtonSymbols(QAbstractSpinBox::NoButtons);
    idRow->addWidget(id);
    idRow->addWidget(ztitempropLabel(dialog, "nameLabel", "Název:", 80));
    name = new QLineEdit(dialog);
    name->setObjectName(QStringLiteral("name"));
    name->setMinimumWidth(130);
    name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    idRow->addWidget(name);
    idRow->addStretch();
    gridLayout->addLayout(idRow, 0, 1);

    gridLayout->addWidget(ztitempropLabel(dialog, "label", "X:"), 1, 0);
    auto *posRow = new QHBoxLayout;
    left = ztitempropSpin(dialog, "left", -9999, 9999);
    posRow->addWidget(left);
    posRow->addWidget(ztitempropLabel(dialog, "label_2", "Y:", 20));
    top = ztitempropSpin(dialog, "top", -9999, 9999);
    posRow->addWidget(top);
    posRow->addStretch();
    gridLayout->addLayout(posRow, 1, 1);

    gridLayout->addWidget(ztitempropLabel(dialog, "label_3", "Šířka:"), 2, 0);
    width = ztitempropSpin(dialog, "width", 0, 9999);
    gridLayout->addWidget(width, 2, 1);
    gridLayout->addWidget(ztitempropLabel(dialog, "label_4", "Výška:"), 3, 0);
    height = ztitempropSpin(dialog, "height", 0, 9999);
    gridLayout->addWidget(height, 3, 1);
    cbResizeProp = new QCheckBox(ztitempropTr("Proporcionálně"), dialog);
    cbResizeProp->setObjectName(QStringLiteral("cbResizeProp"));
    cbResizeProp->setChecked(true);
    gridLayout->addWidget(cbResizeProp, 4, 1);
    labelAngle = ztitempropLabel(dialog, "labelAngle", "Natočení:");
    gridLayout->addWidget(labelAngle, 5, 0);
    angle = ztitempropSpin(dialog, "angle", 0, 360);
    gridLayout->addWidget(angle, 5, 1);
    gridLayout->addWidget(ztitempropLabel(dialog, "label_6", "Vrstva:"), 6, 0);
    layer = ztitempropSpin(dialog, "layer", 0, 9999);
    gridLayout->addWidget(layer, 6, 1);

    prevImgLabel = ztitempropLabel(dialog, "prevImgLabel", "Náhled:");
    gridLayout->addWidget(prevImgLabel, 7, 0);
    auto *previewRow = new QHBoxLayout;
    prevImg = new QLineEdit(dialog);
    prevImg->setObjectName(QStringLiteral("prevImg"));
    previewRow->addWidget(prevImg);
    selPrevImg = makeNamedButton(dialog, "selPrevImg", ztitempropTr("Vyber"));
    previewRow->addWidget(selPrevImg);
    gridLayout->addLayout(previewRow, 7, 1);

    gridLayout->addWidget(ztitempropLabel(dialog, "srcLabel", "Zdroj:"), 8, 0);
    auto *sourceRow = new QHBoxLayout;
    src = new QLineEdit(dialog);
    src->setObjectName(QStringLiteral("src"));
    src->setToolTip(ztitempropTr("Název souboru / URL"));
    sourceRow->addWidget(src);
    selSrc = makeNamedButton(dialog, "selSrc", ztitempropTr("Vyber"));
    sourceRow->addWidget(selSrc);
    gridLayout->addLayout(sourceRow, 8, 1);
    butFolder = makeNamedButton(dialog, "butFolder", QString());
    butFolder->setFlat(true);
    gridLayout->addWidget(butFolder, 8, 2);

    auto *pageRow = new QHBoxLayout;
    auto *pageLabel = new QLabel(ztitempropTr("Strana:"), dialog);
    pageLabel->setObjectName(QStringLiteral("label_5"));
    pageRow->addWidget(pageLabel);
    cbPage = new QComboBox(dialog);
    cbPage->setObjectName(QStringLiteral("cbPage"));
    pageRow->addWidget(cbPage);
    pageRow->addStretch();
    cbOpenReplace = new QCheckBox(ztitempropTr("Při otevírání nahradit stávající titul"), dialog);
    cbOpenReplace->setObjectName(QStringLiteral("cbOpenReplace"));
    pageRow->addWidget(cbOpenReplace);
    gridLayout->addLayout(pageRow, 9, 1);

    gridLayout->setRowStretch(11, 1);
    auto *bottom = new QHBoxLayout;
    keybButton = makeNamedWidget<QToolButton>(dialog, "keybButton");
    bottom->addWidget(keybButton);
    bottom->addStretch();
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    bottom->addWidget(buttonBox);
    gridLayout->addLayout(bottom, 12, 0, 1, 2);
}

ZTItemProp::ZTItemProp(int itemId, const QString &src, const QString &prop)
    : QDialog(dialogParentWindow()), ui(new ZTItemPropForm), helpFilter(QStringLiteral("pages/prop.html#itemprop"))
{
    ui->setupUi(this);
    QMetaObject::connectSlotsByName(this);
    setupDialogKeybButton(ui->keybButton, false);
    sizes.bind(ui->left, ui->top, ui->width, ui->height, ui->cbResizeProp);
    ui->id->setValue(itemId);
    for (QWidget *w : std::initializer_list<QWidget *>{ui->prevImgLabel, ui->prevImg, ui->selPrevImg, ui->cbResizeProp})
        w->hide();
    m_refPoint = new RefPoint(this);
    m_refPoint->setFocusPolicy(Qt::NoFocus);
    m_refPoint->setMode(1);
    ui->gridLayout->addWidget(m_refPoint, 2, 2, 2, 1);
    m_link = new ZTItemSrc(ui->src, ui->selSrc, ui->butFolder, ui->cbPage, ui->cbOpenReplace, src, prop, this);
    ItemProp::setTabOrderByLayout(this, nullptr);
    adjustSize();
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

ZTItemProp::~ZTItemProp()
{
    delete m_link;
    delete ui;
}

bool ZTItemProp::event(QEvent *event)
{
    helpFilter.handleEvent(event);
    return QDialog::event(event);
}

int ZTItemProp::left() const
{
    return ui->left->value();
}

void ZTItemProp::setLeft(int value)
{
    ui->left->setValue(value);
}

int ZTItemProp::top() const
{
    return ui->top->value();
}

void ZTItemProp::setTop(int value)
{
    ui->top->setValue(value);
}

int ZTItemProp::width() const
{
    return ui->width->value();
}

int ZTItemProp::height() const
{
    return ui->height->value();
}

void ZTItemProp::setWidth(int value)
{
    sizes.setWidth(value);
}

void ZTItemProp::setHeight(int value)
{
    sizes.setHeight(value);
}

void ZTItemProp::setWidthMinimum(int value)
{
    ui->width->setMinimum(value);
}

void ZTItemProp::setHeightMinimum(int value)
{
    ui->height->setMinimum(value);
}

int ZTItemProp::angle() const
{
    return ui->angle->value();
}

void ZTItemProp::setAngle(int value)
{
    ui->angle->setValue(value);
}

void ZTItemProp::hideAngle()
{
    ui->labelAngle->hide();
    ui->angle->hide();
}

int ZTItemProp::layer() const
{
    return ui->layer->value();
}

void ZTItemProp::setLayer(int value)
{
    ui->layer->setValue(value);
}

QString ZTItemProp::name() const
{
    return ui->name->text();
}

void ZTItemProp::setName(const QString &text)
{
    ui->name->setText(text);
}

void ZTItemProp::setAspect(int width, int height, bool fromImage)
{
    sizes.aspectWidth = width;
    sizes.aspectHeight = height;
    sizes.aspectFromImage = fromImage;
    ui->cbResizeProp->show();
}

int ZTItemProp::refPoint() const
{
    return m_refPoint->refPoint();
}

void ZTItemProp::setPreview(bool inHome, const QString &preview, const QString &author)
{
    previewChanged = false;
    const QSize size = readPreviewImage(inHome, preview, author, &initialPreview);
    ui->prevImg->setText(initialPreview);
    // A picture whose size cannot be read (or that is missing) counts as
    // square, the shape of the icon the item then shows.
    if (size.width() > 0 && size.height() > 0)
        setAspect(size.width(), size.height(), true);
    else
        setAspect(1, 1, true);
    for (QWidget *w : std::initializer_list<QWidget *>{ui->prevImgLabel, ui->prevImg, ui->selPrevImg})
        w->show();
}

int ZTItemProp::previewResult(QString *relative, QString *absolute) const
{
    const QString text = ui->prevImg->text();
    if (!previewChanged && text == initialPreview)
        return 0;
    // A text that leaves the images folder names no picture of the document.
    return previewFieldResult(text, relative, absolute);
}

void ZTItemProp::getResult(QString &src, QString &prop)
{
    m_link->getResult(src, prop);
}

void ZTItemProp::on_selPrevImg_clicked()
{
    QSize size;
    const QString stored = choosePreviewImage(this, &size);
    if (stored.isEmpty())
        return;
    previewChanged = true;
    ui->prevImg->setText(QDir::toNativeSeparators(stored));
    sizes.guard = true;
    const int w = size.width();
    const int h = size.height();
    if (w > 0 && h > 0) {
        sizes.aspectWidth = w;
        sizes.aspectHeight = h;
        sizes.aspectFromImage = true;
    } else {
        sizes.aspectFromImage = false;
    }
    if (w > 400) {
        ui->width->setValue(400);
        ui->height->setValue(int(qint64(h) * 400 / w));
    } else {
        ui->width->setValue(w);
        ui->height->setValue(h);
    }
    sizes.guard = false;
}

void ZTItemProp::on_width_valueChanged(int w)
{
    sizes.widthChanged(w, refPoint());
}

void ZTItemProp::on_height_valueChanged(int h)
{
    sizes.heightChanged(h, refPoint());
}

void ZTItemProp::on_cbResizeProp_toggled(bool checked)
{
    sizes.keepToggled(checked);
}

} // namespace zt
