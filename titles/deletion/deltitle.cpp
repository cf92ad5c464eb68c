/*
 * Lets the user choose how much of a title goes and carries out the partial removals. For the
 * whole title it merely checks the right to do so, sets wholeTitle and accepts, leaving the
 * removal to the caller. For the other choices it opens the title's database read-only, checks
 * that the document is published and runs the progress dialog with the chosen level. The dialog
 * closes with Accepted only after a permitted whole-title choice or a completed partial removal;
 * after a failure it stays open.
 */
#include "titles/deletion/deltitle.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/pathtests.h"
#include "common/paths/documentpaths.h"
#include "dialogs/accounts/loginmsg.h"
#include "document/records/scrivofilecache.h"
#include "titles/deletion/progressdialogremovedownloadable.h"
#include "titles/titleindexhost.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QSqlDatabase>

namespace zt {

namespace {

// The dialog's texts, in the translation context of its form.
QString deltitleTr(const char *text)
{
    // The class's own tr would look in the context zt::DelTitle, where texts filed under DelTitle
    // are not found.
    return QCoreApplication::translate("DelTitle", text);
}

} // namespace

DelTitle::DelTitle(const QString &titlePath, QWidget *parent) : QDialog(parent), titlePath(titlePath)
{
    setObjectName(QStringLiteral("DelTitle"));
    setWindowTitle(deltitleTr("Odstranit titul"));
    resize(400, 200);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    // Puts a stretching spacer above each button; with the one added after the last button, the
    // free height is shared evenly around them.
    auto addRadio = [this, layout](const char *name, const QString &text) {
        layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
        auto *button = new QRadioButton(text, this);
        button->setObjectName(QString::fromLatin1(name));
        layout->addWidget(button);
        return button;
    };
    rbDelZT = addRadio("rbDelZT", deltitleTr("Odstranit celý titul"));
    rbKeepBase = addRadio("rbKeepBase", deltitleTr("Ponechat základ a uživatelské vrstvy"));
    rbDelBase = addRadio("rbDelBase", deltitleTr("Ponechat .zt soubor (bez podkladových stránek) a vrstvy"));
    rbDelVideo = addRadio("rbDelVideo", deltitleTr("Odstranit videa"));
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    butCancel = new QPushButton(deltitleTr("Storno"), this);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    // Enter presses Storno unless another button has the focus, so a stray key does not start a
    // removal.
    butCancel->setDefault(true);
    butOK = new QPushButton(deltitleTr("OK"), this);
    butOK->setObjectName(QStringLiteral("butOK"));
    row->addWidget(butCancel);
    row->addWidget(butOK);
    layout->addLayout(row);
    QMetaObject::connectSlotsByName(this);

    // A title in the home documents folder may be removed whole without a login; on_butOK_clicked
    // relies on this flag.
    inHome = isInsideDir(titlePath, QDir(homeDocumentsPath()));
    TitleIndexHost *host = titleIndexHost();
    if (inHome) {
        rbDelZT->setChecked(true);
    } else if (host && host->isStudentUser()) {
        // Students cannot remove a whole title outside their home folder, so the next choice is
        // preselected instead. Without a host the user is treated as no student.
        rbDelZT->setEnabled(false);
        rbKeepBase->setChecked(true);
    } else {
        rbDelZT->setChecked(true);
    }
    connect(butCancel, &QPushButton::clicked, this, &QDialog::close);
}

int DelTitle::chosenLevel() const
{
    if (rbKeepBase->isChecked())
        return 1;
    if (rbDelBase->isChecked())
        return 0;
    if (rbDelVideo->isChecked())
        return 2;
    return -1;
}

void DelTitle::on_butOK_clicked()
{
    if (rbDelZT->isChecked()) {
        // A refused login returns with the dialog open and wholeTitle still false.
        if (!inHome && !LoginMsg::ensureLoggedIn(deltitleTr("Smazání titulu"), LoginMsg::Administrator, false))
            return;
        wholeTitle = true;
        accept();
        return;
    }
    const int level = chosenLevel();
    // The whole-title choice was handled above, so -1 here means that no button is checked.
    if (level < 0)
        return;
    const QString native = QDir::toNativeSeparators(titlePath);
    const QString connectionName = QStringLiteral("del_title_connection");
    bool completed = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(titlePath);
        // Connect options take effect at open, so they must be set before it. The media are
        // removed without a write to the database.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        // SQLite would make an empty database of a missing file.
        if (!QFileInfo(titlePath).isFile() || !db.open()) {
            modalCritical(this, deltitleTr("Nelze otevřít databázi"),
                          deltitleTr("Nepodařilo se otevřít databázi %1.\nŽádné mazání neproběhlo.").arg(native));
        } else {
            const DocumentRecord record = readDocumentRecord(db, 1);
            if (record.id < 0) {
                modalCritical(this, deltitleTr("Nelze načíst vlastnosti"),
                              deltitleTr("Nepodařilo se načíst vlastnosti dokumentu %1.\nŽádné mazání neproběhlo.").arg(native));
            } else if (record.createdBy.isEmpty() || record.createdOn.isEmpty()) {
                // Both the creator and the creation date must be present for a document to count
                // as published.
                modalInformation(this, deltitleTr("Dokument není vypublikován"),
                                 deltitleTr("Dokument %1 není vypublikován.\nŽádné mazání neproběhlo.").arg(native));
            } else {
                // The progress dialog borrows the connection, so db must outlive it; the folder is
                // passed with the closing slash that its constructor expects.
                ProgressDialogRemoveDownloadable progress(this, &db, QFileInfo(titlePath).absolutePath() + QLatin1Char('/'),
                                                          level);
                progress.setWindowTitle(deltitleTr("Mazání souborů"));
                execDialogOnStack(&progress);
                completed = progress.completed();
            }
            db.close();
        }
    }
    // The inner block has ended, so db is destroyed by now. removeDatabase needs that: a
    // QSqlDatabase still using the name would be left with a dead connection and a warning.
    QSqlDatabase::removeDatabase(connectionName);
    if (completed)
        accept();
}

} // namespace zt
