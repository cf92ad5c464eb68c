/*
 * Builds the form for a new link note and sends its contents to the web service as one createNote
 * call. The picture button fills the picture field with a path relative to the media folder and
 * remembers the folder it came from, which all windows of the process share. OK finds the current
 * page, makes the call and waits for it, then sorts the outcome into a failed call, an unreadable
 * result, a negative code or success. Only success emits noteCreated(); every other outcome shows
 * a message and leaves the form as it was.
 */
#include "dialogs/notes/createnote.h"

#include "common/dialogs/modaldialogs.h"
#include "common/parsing/packedtext.h"
#include "common/paths/documentpaths.h"
#include "dialogs/accounts/loginmsg.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"
#include "net/service/dialogs/failedcall.h"
#include "net/service/service2.h"

#include <QBoxLayout>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace zt {

namespace {

// The folder of the preview picture chosen last, for the life of the process.
QString &createnoteRememberedFolder()
{
    // Returned by reference, so callers both read the folder and assign to it through the same
    // function.
    static QString folder;
    return folder;
}

QHBoxLayout *createnoteRow(QVBoxLayout *parent, QLabel *label, QWidget *field)
{
    auto *row = new QHBoxLayout;
    // A common minimum width lines up the input fields of the rows as long as no label needs more
    // than 60 pixels.
    label->setMinimumWidth(60);
    row->addWidget(label);
    row->addWidget(field);
    parent->addLayout(row);
    return row;
}

} // namespace

void Ui_CreateNote::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("CreateNote"));
    dialog->resize(600, 160);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    label_3 = new QLabel(CreateNote::tr("Název:"), dialog);
    label_3->setObjectName(QStringLiteral("label_3"));
    leName = new QLineEdit(dialog);
    leName->setObjectName(QStringLiteral("leName"));
    createnoteRow(verticalLayout, label_3, leName);

    label = new QLabel(CreateNote::tr("Odkaz:"), dialog);
    label->setObjectName(QStringLiteral("label"));
    leSrc = new QLineEdit(dialog);
    leSrc->setObjectName(QStringLiteral("leSrc"));
    createnoteRow(verticalLayout, label, leSrc);

    label_2 = new QLabel(CreateNote::tr("Obrázek:"), dialog);
    label_2->setObjectName(QStringLiteral("label_2"));
    leImg = new QLineEdit(dialog);
    leImg->setObjectName(QStringLiteral("leImg"));
    QHBoxLayout *pictureRow = createnoteRow(verticalLayout, label_2, leImg);
    butSelect = new QPushButton(CreateNote::tr("Vybrat"), dialog);
    butSelect->setObjectName(QStringLiteral("butSelect"));
    // In a dialog, push buttons are auto-default unless told otherwise; switching it off here and
    // on butCancel leaves Enter to butOK.
    butSelect->setAutoDefault(false);
    pictureRow->addWidget(butSelect);

    auto *buttons = new QHBoxLayout;
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    butOK = new QPushButton(CreateNote::tr("OK"), dialog);
    butOK->setObjectName(QStringLiteral("butOK"));
    butOK->setDefault(true);
    buttons->addWidget(butOK);
    butCancel = new QPushButton(CreateNote::tr("Zrušit"), dialog);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    butCancel->setAutoDefault(false);
    buttons->addWidget(butCancel);
    verticalLayout->addLayout(buttons);

    dialog->setWindowTitle(CreateNote::tr("Nový odkaz na serveru"));
}

CreateNote::CreateNote(int x, int y, QWidget *parent) : QDialog(parent), ui(new Ui_CreateNote), x(x), y(y)
{
    ui->setupUi(this);
    connect(ui->butCancel, &QPushButton::clicked, this, &QWidget::close);
    // Finds on_butOK_clicked and on_butSelect_clicked through the object names given in setupUi,
    // so it must run after it. Renaming a button's object name or its slot alone breaks the
    // connection without a compile error.
    QMetaObject::connectSlotsByName(this);
}

CreateNote::~CreateNote()
{
    // Frees only the struct of pointers; the widgets are children of the dialog and are deleted by
    // its base class afterwards.
    delete ui;
}

void CreateNote::setRememberedFolder(const QString &folder)
{
    createnoteRememberedFolder() = folder;
}

QString CreateNote::titlePathOf(const QString &documentPath)
{
    // Only the last folder is kept: "/data/atlas/book.x" gives "atlas/book.x".
    const QFileInfo info(documentPath);
    return info.dir().dirName() + QLatin1Char('/') + info.fileName();
}

QString CreateNote::resultCodeText(qint32 code)
{
    switch (code) {
    case -1:
        return tr("Volání serveru skončilo neznámou chybou.");
    case -2:
        return tr("Volání serveru skončilo chybou při zavírání databázového spojení.");
    case -3:
        return tr("Uživatel je neznámý nebo má jiné heslo.");
    case -4:
        return tr("Volání serveru skončilo chybou protože není nastaven povinný parametr.");
    case -5:
        return tr("Volání serveru skončilo chybou protože parametr má neplatný formát.");
    case -6:
        return tr("Volání serveru skončilo chybou při vkládání záznamu.");
    default:
        // Also takes codes without a text of their own, so -7 ends up in the message as a number.
        return tr("Volání serveru skončilo chybou %1.").arg(code);
    }
}

void CreateNote::on_butSelect_clicked()
{
    const QString media = mediaBaseDir(homeFolderMode() != 0);
    const QString pictures = media + imagesDirName();
    const QString remembered = createnoteRememberedFolder();
    // The remembered folder is used only while it still lies under the pictures folder; otherwise
    // the choice opens in the pictures folder itself.
    const QString start =
        !remembered.isEmpty() && !relativePathInDir(remembered, QDir(pictures)).isEmpty() ? remembered : pictures;
    const QString chosen = QFileDialog::getOpenFileName(this, tr("Zvol náhledový obrázek"), start,
                                                        tr("Obrázky (*.png *.jpg *.jpeg)"));
    if (chosen.isEmpty())
        return;
    // Measured from the media folder, not the pictures folder, so a picture elsewhere under media
    // is accepted too. Its folder is remembered as well, but the test above then passes it over
    // next time.
    const QString relative = relativePathInDir(chosen, QDir(media));
    if (relative.isEmpty()) {
        modalCritical(this, tr("Relativní cesta"), tr("Obrázek musí být pod %1").arg(QDir::toNativeSeparators(media)),
                      QMessageBox::Ok);
        return;
    }
    createnoteRememberedFolder() = QFileInfo(chosen).absolutePath();
    ui->leImg->setText(relative);
}

void CreateNote::on_butOK_clicked()
{
    ScrivoFile *document = currentDocument();
    const int pageId = document ? document->actPageId() : -1;
    // Without a document the id is -1 and the record null, so the one test below covers both a
    // missing title and a missing page.
    const PageCacheRecord *page = document ? document->pageRecord(pageId) : nullptr;
    if (!page) {
        modalCritical(this, tr("Chyba"), tr("Stránka mající id = %1 nebyla nalezena.").arg(pageId), QMessageBox::Ok);
        return;
    }
    // The page's key as the service knows it: its packed sync id up to the
    // first zero byte.
    QString pageKey;
    // A page without a sync id is sent with an empty key.
    if (!page->syncId.isEmpty()) {
        QByteArray packed = packText6(page->syncId);
        const int zero = packed.indexOf('\0');
        if (zero >= 0)
            packed.truncate(zero);
        pageKey = QString::fromLatin1(packed);
    }
    Service2 service;
    // The address comes before the name in this list, with an empty string between them, although
    // the form asks for the name first.
    service.calls.append(Service2::op_createNote(
        titlePathOf(document->fileName()), page->ord,
        {QStringLiteral("link"), ui->leSrc->text(), QString(), ui->leName->text()}, x, y, pageId, pageKey,
        ui->leImg->text()));
    const LoginSession session = LoginMsg::session();
    const QString wait = tr("Vytváří se odkaz na serveru.");
    const QString cancel = tr("Ukončit volání");
    // The password is passed before the login, and the shorter limit applies when the server is
    // already known to be down.
    if (!service.startAndWait(session.passwd, session.login, Service2::serverDown() ? 1000 : 5000, &wait, &cancel,
                              nullptr, this)) {
        reportFailedCall(service, tr("Chyba spojení"), this);
        return;
    }
    qint32 code = 0;
    // A result that cannot be read as an integer is kept apart from a negative code, which the
    // service itself reported. Zero and positive codes both count as success.
    if (!Service2::resultInt(service.results.value(0), code)) {
        modalCritical(this, tr("Chyba"), tr("Server vrátil neplatná data."), QMessageBox::Ok);
        return;
    }
    if (code < 0) {
        modalCritical(this, tr("Chyba"), resultCodeText(code), QMessageBox::Ok);
        return;
    }
    emit noteCreated();
}

} // namespace zt
