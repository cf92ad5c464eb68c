#pragma once
// "Export ZT" and "Import ZT": the signed-in user's own items of chosen pages,
// item types and period, written into a new document or a zip archive, or read
// from one into the open document.

#include "common/dialogs/helppagefilter.h"
#include "document/transfer/pagekeys.h"

#include <QDateTime>
#include <QDialog>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class QCheckBox;
class QDateTimeEdit;
class QLabel;
class QPushButton;
class QSqlDatabase;

namespace zt {

class MyListWidget;
class ScrivoFile;
class SourceDocument;

// What the user chose in the dialog.
struct UserItemsChoice {
    QMap<QString, QString> users;    // the signed-in login to itself
    QList<int> pageRows;             // rows of the page list (indexes into pages)
    QVector<ImportZTBalancedSortTreePage *> pages; // the listed pages by ord
    QHash<QString, int> types;       // export: the chosen types; import: every listed type, 1 when chosen
    bool questions = false;
    QDateTime from;
    QDateTime to;
    bool deleteMissing = false;
    QDateTime deleteBefore;
};

// The import of a user's items into the open document, installed by the merge
// engine: the error text, empty on success. Without one, OK of the import stays
// disabled.
using UserItemsImporter = std::function<QString(SourceDocument &source, const UserItemsChoice &choice, QString &caption)>;
void setUserItemsImporter(const UserItemsImporter &importer);

class ExportZT : public QDialog {
    Q_OBJECT
public:
    ExportZT(bool importMode, SourceDocument *source, QWidget *parent);
    ~ExportZT() override;

    // Lists the master pages of the database (null: the open document).
    void fillPageList(QSqlDatabase *database);
    QList<int> selectedPageRows() const;
    UserItemsChoice choice() const;

    MyListWidget *pageList() const { return m_pageList; }
    MyListWidget *typeList() const { return m_typeList; }
    const QStringList &typeStrings() const { return m_typeStrings; }

public slots:
    void enabButOK();
    void on_butOK_clicked();

protected:
    bool event(QEvent *event) override;

private:
    bool warnAuthorOfOtherItems();

    HelpPageFilter m_helpPage;
    bool m_importMode;
    SourceDocument *m_source;
    ScrivoFile *m_document;
    QList<ImportZTBalancedSortTreePage *> m_pageKeys; // owned
    QVector<ImportZTBalancedSortTreePage *> m_pages;
    MyListWidget *m_pageList;
    MyListWidget *m_typeList;
    QStringList m_typeStrings;
    QLabel *m_range;
    QDateTimeEdit *m_from;
    QDateTimeEdit *m_to;
    QCheckBox *m_delete;
    QDateTimeEdit *m_deleteBefore;
    QCheckBox *m_letterCoords;
    QCheckBox *m_icon;
    QPushButton *m_ok;
};

// Writes the user's items into a new document or archive that the user names:
// 1 after a finished export, 0 when the file dialog was cancelled, -1 after a
// failure that was shown (nothing it wrote stays then). With sourceFile the
// export copies that document (and its media) instead of the open one.
int exportUserItems(const QMap<QString, QString> &users, const QList<int> &pageIds, const QHash<QString, int> *types,
                    bool questions, const QDateTime &from, const QDateTime &to, bool letterCoords, bool icon,
                    QWidget *parent, const QString &sourceFile = QString());

// The export's choice of its target file, the save dialog by default; tests
// replace it. An empty chooser restores the dialog.
using ExportTargetChooser = std::function<QString(QWidget *parent, const QString &caption, const QString &proposed,
                                                  const QString &filter)>;
void setExportTargetChooser(const ExportTargetChooser &chooser);

// The sync command's two directions.
void runExportZT();
void runImportZTUserData();

} // namespace zt
