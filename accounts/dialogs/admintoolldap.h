#pragma once
// The administrator's dialog over the school directory: every person with a
// login value, which of its values to use, the role of a new account, whether
// it already has a server account, and the creation of the ticked ones.

#include <QAbstractItemModel>
#include <QDialog>
#include <QList>
#include <QSet>
#include <QString>

class QHBoxLayout;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace zt {

class AdminToolLDAP;
struct LDAPUserEntry;

// The table of the directory's people: 7 columns, flat.
class AdminToolLDAPModel : public QAbstractItemModel {
    Q_OBJECT
public:
    AdminToolLDAPModel(QList<LDAPUserEntry *> *users, AdminToolLDAP *owner);
    ~AdminToolLDAPModel() override;
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The status cell of the row changed.
    void statusChanged(int row);
    void layoutWasChanged();

private:
    QList<LDAPUserEntry *> *users;
    AdminToolLDAP *owner;
};

struct AdminToolLDAPForm {
    QVBoxLayout *verticalLayout = nullptr;
    QTableView *tvLDAP = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *butLDAP = nullptr;
    QPushButton *butClose = nullptr;
    void setupUi(QDialog *dialog);
};

class AdminToolLDAP : public QDialog {
    Q_OBJECT
public:
    struct Fields {
        QString givenName;
        QString surname;
        QString login;
        QString role;
    };

    // Fills the table from the directory at once (its connection and a
    // possible credentials dialog come before the dialog shows).
    AdminToolLDAP(QSet<QString> *serverUsers, QWidget *parent);
    ~AdminToolLDAP() override;

    // The logins (lower case) of the administrator's server accounts.
    static bool loadServerUsers(QSet<QString> &serverUsers, QWidget *parent);

    Fields accountFields(int row) const;
    int comboIndex(int row, int column) const;
    QString statusText(int row) const;
    void refreshRowWidgets();

    QTableView *table() const { return ui->tvLDAP; }
    const QList<LDAPUserEntry *> &entries() const { return users; }
    bool isServerListKnown() const { return serverListKnown; }

private slots:
    void on_butLDAP_clicked();
    void slot_cbMail_currentIndex();

private:
    void fillFromLDAP();
    bool creatable(int row) const;

    AdminToolLDAPForm *ui;
    QSet<QString> *serverUsers;
    bool serverListKnown = true;
    AdminToolLDAPModel *model = nullptr;
    QList<LDAPUserEntry *> users;
};

} // namespace zt
