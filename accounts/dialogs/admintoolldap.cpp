#include "admintoolldap.h"

#include "accounts/dialogs/ldapuserman.h"
#include "common/dialogs/modaldialogs.h"
#include "common/parsing/texthelpers.h"
#include "common/widgets/centerwidget.h"
#include "config/currentlogin.h"
#include "config/userpreffunctions.h"
#include "net/service/dialogs/neterrmsg.h"
#include "net/service/service2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableView>
#include <QVBoxLayout>

namespace zt {

namespace {

const QStringList *admintoolldapColumn(const LDAPUserEntry *user, int column)
{
    switch (column) {
    case 1: return &user->accountNames;
    case 2: return &user->givenNames;
    case 3: return &user->surnames;
    case 4: return &user->logins;
    default: return nullptr;
    }
}

} // namespace

// ---- the model ----

AdminToolLDAPModel::AdminToolLDAPModel(QList<LDAPUserEntry *> *users, AdminToolLDAP *owner)
    : users(users), owner(owner)
{
}

AdminToolLDAPModel::~AdminToolLDAPModel() = default;

QModelIndex AdminToolLDAPModel::index(int row, int column, const QModelIndex &) const
{
    return createIndex(row, column);
}

QModelIndex AdminToolLDAPModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int AdminToolLDAPModel::rowCount(const QModelIndex &) const
{
    return users->size();
}

int AdminToolLDAPModel::columnCount(const QModelIndex &) const
{
    return 7;
}

QVariant AdminToolLDAPModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() < 0 || index.row() >= users->size())
        return QVariant();
    if (index.column() == 6)
        return owner->statusText(index.row());
    const QStringList *list = admintoolldapColumn(users->at(index.row()), index.column());
    if (list && list->size() == 1)
        return list->first();
    return QVariant();
}

QVariant AdminToolLDAPModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case 1: return AdminToolLDAP::tr("Windows Login");
    case 2: return AdminToolLDAP::tr("Jméno");
    case 3: return AdminToolLDAP::tr("Příjmení");
    case 4: return AdminToolLDAP::tr("Email");
    case 5: return AdminToolLDAP::tr("Role");
    default: return QVariant();
    }
}

void AdminToolLDAPModel::statusChanged(int row)
{
    const QModelIndex cell = index(row, 6);
    emit dataChanged(cell, cell);
}

void AdminToolLDAPModel::layoutWasChanged()
{
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

// ---- the form ----

void AdminToolLDAPForm::setupUi(QDialog *dialog)
{
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    tvLDAP = new QTableView(dialog);
    tvLDAP->setObjectName(QStringLiteral("tvLDAP"));
    verticalLayout->addWidget(tvLDAP);
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    butLDAP = new QPushButton(dialog);
    butLDAP->setObjectName(QStringLiteral("butLDAP"));
    horizontalLayout->addWidget(butLDAP);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    butClose = new QPushButton(dialog);
    butClose->setObjectName(QStringLiteral("butClose"));
    horizontalLayout->addWidget(butClose);
    verticalLayout->addLayout(horizontalLayout);
}

// ---- the dialog ----

bool AdminToolLDAP::loadServerUsers(QSet<QString> &serverUsers, QWidget *parent)
{
    serverUsers.clear();
    const CurrentLogin admin = currentUser();
    Service2 service;
    service.calls.append(Service2::op_getSubAccList());
    const QString wait = tr("Čekáme, až server vrátí seznam uživatelů.");
    const QString cancel = tr("Zrušit");
    if (service.startAndWait(admin.password, admin.login, Service2::serverDown() ? 1000 : 5000, &wait, &cancel,
                             nullptr, parent)) {
        QList<SubAccount> accounts;
        if (!Service2::parseSubAccList(accounts, admin.login, service.results.value(0))) {
            modalCritical(parent, tr("Seznam uživatelů"),
                          tr("Nepodařilo se získat seznam uživatelů, server vrátil neplatná data."));
            return false;
        }
        for (const SubAccount &account : accounts)
            serverUsers.insert(account.login.toLower());
        return true;
    }
    const int state = service.state();
    if (state == 3)
        return false;
    if (state == 5 || state == 6)
        showNetErrMsg(service.errorText(), parent);
    else
        modalServerText(parent, tr("Seznam uživatelů"), service.errorText());
    return false;
}

AdminToolLDAP::AdminToolLDAP(QSet<QString> *serverUsers, QWidget *parent)
    : QDialog(parent), ui(new AdminToolLDAPForm), serverUsers(serverUsers)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("AdminToolLDAP"));
    ui->setupUi(this);
    resize(800, 520);
    setWindowTitle(tr("LDAP"));
    ui->butLDAP->setText(tr("Založit účty"));
    ui->butClose->setText(tr("Zavřít"));
    ui->tvLDAP->horizontalHeader()->setHighlightSections(false);
    ui->tvLDAP->verticalHeader()->setVisible(false);
    QMetaObject::connectSlotsByName(this);
    connect(ui->butClose, &QPushButton::clicked, this, &QDialog::close);
    model = new AdminToolLDAPModel(&users, this);
    ui->tvLDAP->setModel(model);
    fillFromLDAP();
}

AdminToolLDAP::~AdminToolLDAP()
{
    ui->tvLDAP->setModel(nullptr);
    delete model;
    qDeleteAll(users);
    users.clear();
    delete ui;
}

void AdminToolLDAP::fillFromLDAP()
{
    if (!LDAPUserMan::loadLDAPUsers(users))
        return;
    for (int i = users.size() - 1; i >= 0; --i) {
        if (users.at(i)->logins.isEmpty())
            delete users.takeAt(i);
    }
    model->layoutWasChanged();
    for (int row = users.size() - 1; row >= 0; --row) {
        for (int column = 1; column <= 4; ++column) {
            const QStringList *list = admintoolldapColumn(users.at(row), column);
            if (list->size() < 2)
                continue;
            auto *box = new QComboBox;
            adjustComboBox(box);
            box->addItems(*list);
            if (column == 4) {
                box->setProperty("r", row);
                connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                        &AdminToolLDAP::slot_cbMail_currentIndex);
            }
            ui->tvLDAP->setIndexWidget(model->index(row, column), box);
        }
    }
    refreshRowWidgets();
}

bool AdminToolLDAP::creatable(int row) const
{
    for (const QString &login : users.at(row)->logins)
        if (isValidEmail(login) && !serverUsers->contains(login.toLower()))
            return true;
    return false;
}

void AdminToolLDAP::refreshRowWidgets()
{
    for (int row = users.size() - 1; row >= 0; --row) {
        const QModelIndex check = model->index(row, 0);
        const QModelIndex role = model->index(row, 5);
        if (creatable(row)) {
            if (!ui->tvLDAP->indexWidget(check)) {
                auto *box = new QCheckBox;
                // Named per row, so that each can be told apart.
                box->setObjectName(QStringLiteral("cbCreate_%1").arg(row));
                ui->tvLDAP->setIndexWidget(check, new CenterWidget(box, 0));
                auto *roles = new QComboBox;
                roles->setObjectName(QStringLiteral("cbRole_%1").arg(row));
                roles->addItems({QStringLiteral("student"), QStringLiteral("teacher")});
                ui->tvLDAP->setIndexWidget(role, roles);
            }
        } else {
            ui->tvLDAP->setIndexWidget(check, nullptr);
            ui->tvLDAP->setIndexWidget(role, nullptr);
        }
        model->statusChanged(row);
    }
    ui->tvLDAP->resizeColumnsToContents();
}

int AdminToolLDAP::comboIndex(int row, int column) const
{
    if (auto *box = qobject_cast<QComboBox *>(ui->tvLDAP->indexWidget(model->index(row, column))))
        return box->currentIndex();
    return 0;
}

QString AdminToolLDAP::statusText(int row) const
{
    if (row < 0 || row >= users.size())
        return QString();
    const QStringList &logins = users.at(row)->logins;
    const int i = comboIndex(row, 4);
    if (i < 0 || i >= logins.size() || !isValidEmail(logins.at(i)))
        return QString();
    if (serverUsers->contains(logins.at(i).toLower()))
        return tr("Už založen");
    return serverListKnown ? tr("Nový") : QString();
}

AdminToolLDAP::Fields AdminToolLDAP::accountFields(int row) const
{
    Fields fields;
    const LDAPUserEntry *user = users.value(row);
    if (!user)
        return fields;
    fields.givenName = user->givenNames.value(comboIndex(row, 2));
    fields.surname = user->surnames.value(comboIndex(row, 3));
    fields.login = user->logins.value(comboIndex(row, 4));
    fields.role = comboIndex(row, 5) == 0 ? QStringLiteral("student") : QStringLiteral("teacher");
    return fields;
}

void AdminToolLDAP::slot_cbMail_currentIndex()
{
    if (sender())
        model->statusChanged(sender()->property("r").toInt());
}

void AdminToolLDAP::on_butLDAP_clicked()
{
    QList<int> chosen;
    int existing = 0;
    int invalid = 0;
    for (int row = 0; row < users.size(); ++row) {
        auto *holder = qobject_cast<CenterWidget *>(ui->tvLDAP->indexWidget(model->index(row, 0)));
        auto *box = holder ? qobject_cast<QCheckBox *>(holder->widget()) : nullptr;
        if (!box || !box->isChecked())
            continue;
        const QStringList &logins = users.at(row)->logins;
        const int i = comboIndex(row, 4);
        if (i >= 0 && i < logins.size() && isValidEmail(logins.at(i))) {
            if (serverUsers->contains(logins.at(i).toLower()))
                ++existing;
            else
                chosen.append(row);
        } else {
            ++invalid;
        }
    }
    if (chosen.isEmpty()) {
        QString text;
        if (existing == 0 && invalid == 0)
            text = tr("Nejsou vybrány žádné záznamy.");
        else if (existing > 0 && invalid > 0)
            text = tr("Nejsou vybrány žádné neexistující záznamy s platným emailem.");
        else if (existing > 0)
            text = existing == 1 ? tr("Vybraný záznam už existuje.") : tr("Vybrané záznamy už existují.");
        else
            text = invalid == 1 ? tr("Vybraný záznam nemá platný email.") : tr("Vybrané záznamy nemají platný email.");
        modalWarning(this, tr("Založit účty"), text);
        return;
    }
    QString summary;
    if (invalid > 0)
        summary += LDAPUserMan::countText(invalid, tr("1 vybraný záznam nemá platný email.\n"),
                                      tr("%1 vybrané záznamy nemají platný email.\n"),
                                      tr("%1 vybraných záznamů nemá platný email.\n"));
    if (existing > 0)
        summary += LDAPUserMan::countText(existing, tr("1 vybraný záznam už existuje.\n"),
                                      tr("%1 vybrané záznamy už existují.\n"),
                                      tr("%1 vybraných záznamů už existuje.\n"));
    if (!summary.isEmpty())
        summary += QLatin1Char('\n');
    summary += LDAPUserMan::countText(chosen.size(), tr("Bude založen 1 účet."), tr("Budou založeny %1 účty."),
                                  tr("Bude založeno %1 účtů."));
    auto *dialog = new LDAPUserMan(summary, this, chosen);
    const int result = execDialogOnStack(dialog);
    delete dialog;
    if (result == QDialog::Accepted) {
        serverListKnown = loadServerUsers(*serverUsers, this);
        refreshRowWidgets();
    }
}

} // namespace zt
