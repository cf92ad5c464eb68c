/*
 * Builds the dialog in code as two rows, each with a read-only path field, a choose button and a
 * clear button, and wires the buttons by Qt's name-based slot connection, so the object names set
 * in the constructor are part of the wiring. A choose button goes through chooseInto, which
 * imports the picked file and puts the resulting relative path into the row's field. The two line
 * edits are the only store for the paths: setters write them, getters read them, and a cleared
 * field is an empty path.
 */
#include "templates/containers/itemsndchooser.h"

#include "common/files/importfiles.h"
#include "common/paths/documentpaths.h"
#include "templates/frame/configchooser.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zt {

ItemSndChooser::ItemSndChooser(const QDir &folder, QWidget *parent)
    : QDialog(parent), help(QStringLiteral("pages/instmpl8cfg.html#item_conf")), folder(folder)
{
    setObjectName(QStringLiteral("ItemSndChooser"));
    setWindowTitle(tr("Výběr zvuků"));
    resize(364, 130);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    // This spacer and the one after the rows share the extra height, so the rows stay together
    // when the dialog is enlarged.
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Adds one row and returns its line edit, the only widget of the row that later code needs by
    // pointer. The label text arrives already translated.
    const auto row = [this, layout](const char *rowName, const char *labelName, const QString &label,
                                    const char *editName, const char *selName, const char *clearName) {
        auto *line = new QHBoxLayout;
        line->setObjectName(QLatin1String(rowName));
        auto *text = new QLabel(label);
        text->setObjectName(QLatin1String(labelName));
        auto *edit = new QLineEdit;
        edit->setObjectName(QLatin1String(editName));
        edit->setReadOnly(true);
        auto *select = new QPushButton(tr("Vyber"));
        select->setObjectName(QLatin1String(selName));
        select->setToolTip(tr("Vybrat zvuk"));
        // Return confirms the dialog, also right after a file was chosen.
        select->setAutoDefault(false);
        auto *clear = new QPushButton;
        clear->setObjectName(QLatin1String(clearName));
        clear->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/reset.png")));
        clear->setToolTip(tr("Smazat zvuk"));
        clear->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        clear->setMaximumSize(26, 26);
        clear->setAutoDefault(false);
        line->addWidget(text);
        line->addWidget(edit);
        line->addWidget(select);
        line->addWidget(clear);
        layout->addLayout(line);
        return edit;
    };
    okSnd = row("horizontalLayout", "label_25", tr("Správně:"), "okSnd", "selOkSnd", "clearOkSnd");
    errSnd = row("horizontalLayout_2", "label_26", tr("Chybně:"), "errSnd", "selErrSnd", "clearErrSnd");
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Finds children by object name, so it has to run after both rows are in the dialog's layout,
    // which makes their widgets children of the dialog. The button selOkSnd is tied to
    // on_selOkSnd_clicked this way; renaming just one side would leave the button without effect.
    QMetaObject::connectSlotsByName(this);
}

void ItemSndChooser::setOkSound(const QString &path)
{
    okSnd->setText(path);
}

QString ItemSndChooser::okSound() const
{
    return okSnd->text();
}

void ItemSndChooser::setErrSound(const QString &path)
{
    errSnd->setText(path);
}

QString ItemSndChooser::errSound() const
{
    return errSnd->text();
}

bool ItemSndChooser::event(QEvent *event)
{
    help.handleEvent(event);
    return QDialog::event(event);
}

void ItemSndChooser::chooseInto(QLineEdit *field)
{
    const QString chosen =
        chooseConfigFile(this, tr("Zvol zvukový soubor"), lastAudioFolder(), tr("Audio soubory (*.mp3 *.MP3)"));
    // An empty path means nothing was chosen, and the field keeps its earlier sound.
    if (chosen.isEmpty())
        return;
    field->setText(importFileRelative(chosen, folder, QStringLiteral("audio")));
}

void ItemSndChooser::on_clearOkSnd_clicked()
{
    okSnd->clear();
}

void ItemSndChooser::on_clearErrSnd_clicked()
{
    errSnd->clear();
}

void ItemSndChooser::on_selOkSnd_clicked()
{
    chooseInto(okSnd);
}

void ItemSndChooser::on_selErrSnd_clicked()
{
    chooseInto(errSnd);
}

} // namespace zt
