/*
 * Lets the user choose who signs in: Anonymous, a remembered account, a teacher of the school, a
 * typed login or the external provider. Each list row carries a short code, and
 * slot_listWidget_itemClicked() and the two buttons act on that code, not on the row number. Typed
 * passwords go through loginAndFinish() and external sign-ins through timerEvent(); both end in
 * login() and then finishLogin(), which accepts the dialog. The busy flag keeps these paths apart
 * while a modal dialog or a server call runs its own event loop. The remembered accounts are read
 * only under their lock.
 */
#include "accounts/dialogs/teacherlogin.h"

#include "accounts/accountshost.h"
#include "accounts/rememberedaccounts.h"
#include "common/accounts/authhash.h"
#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/parsing/texthelpers.h"
#include "common/webviews/pagesockets.h"
#include "common/webviews/nonetworkaccessmanager.h"
#include "common/widgets/qskineticscroller.h"
#include "config/iniconfig.h"
#include "config/inikeys.h"
#include "config/sitesettings.h"
#include "dialogs/dialogwindowhost.h"
#include "net/localserver/signinhandover.h"
#include "net/service/dialogs/neterrmsg.h"
#include "net/service/service2.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMutexLocker>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <QWebView>

#include <algorithm>

namespace zt {

namespace {

// 256 is Qt::UserRole, the first role that Qt leaves to the program. The codes: A is Anonymous, B
// back, D and O another user, R registration; U, UA and UL with a name are accounts.
constexpr int kTeacherLoginCodeRole = 256;

// Flips the picture left to right, so the back arrow also serves as the forward arrow.
QIcon teacherloginMirrored(const QString &path)
{
    return QIcon(QPixmap::fromImage(QImage(path).mirrored(true, false)));
}

QIcon teacherloginAddIcon()
{
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(QStringLiteral("#6d6d6d")), 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(22, 32, 42, 32);
    painter.drawLine(32, 22, 32, 42);
    // The painter has to be finished before the pixmap is copied into the icon.
    painter.end();
    return QIcon(pixmap);
}

// Gives an empty code for a null item and for a row without a code, such as the external sign-in
// row, so callers need no check of their own.
QString teacherloginCode(QListWidgetItem *item)
{
    return item ? item->data(kTeacherLoginCodeRole).toString() : QString();
}

} // namespace

// ---------------------------------------------------------------- the list

TeacherLoginListWidget::TeacherLoginListWidget(TeacherLogin *chooser) : QListWidget(nullptr), chooser(chooser)
{
    setObjectName(QStringLiteral("listWidget"));
    scroller = new QsKineticScroller(Qt::Vertical, this);
    scroller->attachTo(this);
    setIconSize(QSize(64, 64));
    QFont f = font();
    applySansSerifFallback(f);
    setFont(f);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
}

TeacherLoginListWidget::~TeacherLoginListWidget() = default;

// Opens only over rows that can be removed; a click beside the rows gives a null item and thus an
// empty code.
void TeacherLoginListWidget::contextMenuEvent(QContextMenuEvent *event)
{
    const QString code = TeacherLogin::removableEntryCode(itemAt(event->pos()));
    if (code.isEmpty())
        return;
    // The code is kept as a string, not the item, because the list may be refilled and its items
    // deleted before the action runs.
    menuCode = code;
    if (!menu) {
        menu = new QMenu(this);
        delAction = menu->addAction(tr("Odstranit účet"));
        delAction->setToolTip(
            tr("Odstraní uživatele ze seznamu.\nKdyž se uživatel znovu přihlásí,\nv seznamu se zase objeví."));
        // Queued, so that the removal, with its question box and the refilling of the list, does
        // not run inside the menu's own signal. The menu is made once and reused, which also keeps
        // this connection single.
        connect(delAction, &QAction::triggered, this, &TeacherLoginListWidget::slot_del, Qt::QueuedConnection);
    }
    menu->exec(event->globalPos());
}

void TeacherLoginListWidget::slot_del()
{
    chooser->removeEntry(menuCode);
}

// ------------------------------------------------------ the other-user page

TeacherLoginOtherWidget::TeacherLoginOtherWidget(QWidget *parent) : QWidget(parent)
{
    form.setupUi(this);
    setupDialogKeybButton(form.keybButton, true);
    // The text has not changed yet, so the slot is called once by hand; otherwise the link for a
    // lost password would stay empty until the first key press.
    on_lineEditLogin_textChanged(QString());
}

// For a valid e-mail address the page receives it as the login parameter; for anything else,
// including an empty or half-typed login, the link has no query.
QString TeacherLoginOtherWidget::lostPasswordUrl(const QString &login)
{
    QUrl url(textbookSiteUrl(QStringLiteral("/tavik/krnl/reset_passwd.php")));
    if (isValidEmail(login)) {
        // Built as a query, so that "+", "&" and "#" of an address arrive as typed.
        QUrlQuery query;
        // addQueryItem() expects text that is already encoded. A plus sign becomes %2B here; left
        // as it is, a server would commonly read it as a space.
        query.addQueryItem(QStringLiteral("login"), QString::fromLatin1(QUrl::toPercentEncoding(login)));
        url.setQuery(query);
    }
    return url.toString(QUrl::FullyEncoded);
}

void TeacherLoginOtherWidget::on_lineEditLogin_textChanged(const QString &text)
{
    const QString url = lostPasswordUrl(text);
    // Both values go in with one arg() call. With two chained calls, a %2B in the address would be
    // taken for the place marker %2 and replaced by the link text. The escaping keeps the address
    // inside its quotes.
    form.labelLostPasswd->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                                      .arg(url.toHtmlEscaped(), tr("Zapomenuté heslo")));
}

void TeacherLoginOtherWidget::setLogin(const QString &login)
{
    form.lineEditLogin->setText(login);
}

void TeacherLoginOtherWidget::setPassword(const QString &password)
{
    form.lineEditPasswd->setText(password);
}

QString TeacherLoginOtherWidget::login() const
{
    return form.lineEditLogin->text();
}

QString TeacherLoginOtherWidget::password() const
{
    return form.lineEditPasswd->text();
}

void TeacherLoginOtherWidget::focusLogin()
{
    form.lineEditLogin->setFocus(Qt::OtherFocusReason);
}

void TeacherLoginOtherWidget::focusPassword()
{
    form.lineEditPasswd->setFocus(Qt::OtherFocusReason);
}

// ------------------------------------------------- the password dialog

TeacherLoginLgnDlg::TeacherLoginLgnDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TeacherLoginLgnDlg"));
    resize(420, 100);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    cbRemember = new QCheckBox(tr("Zapamatovat"), this);
    cbRemember->setObjectName(QStringLiteral("cbRemember"));
    buttons->addWidget(cbRemember);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    butCancel = new QPushButton(tr("Zrušit"), this);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    butCancel->setAutoDefault(false);
    buttons->addWidget(butCancel);
    butLogin = new QPushButton(tr("Přihlásit"), this);
    butLogin->setObjectName(QStringLiteral("butLogin"));
    butLogin->setDefault(true);
    buttons->addWidget(butLogin);
    layout->addLayout(buttons);
    setWindowTitle(tr("Přihlášení"));
    // Connects on_butLogin_clicked(), so butLogin must already exist under its object name. The
    // page made below connects its own slots in its own setupUi().
    QMetaObject::connectSlotsByName(this);
    widget = new TeacherLoginOtherWidget(this);
    layout->insertWidget(0, widget);
    // Closing a visible dialog counts as rejecting it, so Cancel and the window's close button
    // give the caller the same result.
    connect(butCancel, &QPushButton::clicked, this, &QDialog::close);
}

TeacherLoginLgnDlg::~TeacherLoginLgnDlg() = default;

void TeacherLoginLgnDlg::setLogin(const QString &login)
{
    widget->setLogin(login);
}

// The box follows the password: a remembered one ticks it, so signing in again keeps it
// remembered, and an empty one unticks it.
void TeacherLoginLgnDlg::setRememberedPassword(const QString &password)
{
    widget->setPassword(password);
    cbRemember->setChecked(!password.isEmpty());
}

QString TeacherLoginLgnDlg::login() const
{
    return widget->login();
}

QString TeacherLoginLgnDlg::password() const
{
    return widget->password();
}

bool TeacherLoginLgnDlg::remember() const
{
    return cbRemember->isChecked();
}

// Checks the login before the password and keeps the dialog open with the cursor in the field that
// is missing. Only accept() lets loginRememberedAccount() go on to the server, so both values are
// non-empty there.
void TeacherLoginLgnDlg::on_butLogin_clicked()
{
    if (widget->login().isEmpty()) {
        modalWarning(this, tr("Přihlášení"), tr("Zadejte, prosím, přihlašovací jméno."));
        widget->focusLogin();
        return;
    }
    if (widget->password().isEmpty()) {
        modalWarning(this, tr("Přihlášení"), tr("Zadejte, prosím, heslo."));
        widget->focusPassword();
        return;
    }
    accept();
}

void TeacherLoginLgnDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The name is normally filled in already, so the cursor goes to the password each time the
    // dialog is shown.
    widget->setFocus(Qt::OtherFocusReason);
    widget->focusPassword();
}

// ------------------------------------------------------------- the chooser

TeacherLogin::TeacherLogin(bool &silent, QWidget *parent) : QDialog(parent)
{
    resetExternalSignIn(true);
    iniAdmin = adminFromIni();
    {
        // The lock covers only the loading. hasRememberedStaffAccount() takes the same lock
        // further down, so it must be free again by then.
        QMutexLocker lock(&rememberedAccountsLock());
        loadRememberedAccounts();
    }
    if (silent) {
        CurrentLogin record;
        if (anonymousAdmin(record) < 0) {
            silent = false;
        } else if (iniValue(QStringLiteral("anonymouslogin")) == QLatin1String("1")) {
            LoginSession session;
            UserRecord::defaultUser(session);
            // Returns before setupUi(), so the form pointers, the list and the connections do not
            // exist on this path; built stays unset to tell the two cases apart.
            installSignIn(record, session);
            return;
        } else {
            silent = false;
        }
    }
    built = true;
    form.setupUi(this);
    list = new TeacherLoginListWidget(this);
    form.verticalLayout->insertWidget(0, list);
    iconAnonymous = QIcon(QStringLiteral(":/general/resources/images/anonym.png"));
    iconAdmin = QIcon(QStringLiteral(":/general/resources/images/admin.png"));
    iconTeacher = QIcon(QStringLiteral(":/general/resources/images/teacher.png"));
    iconStudent = QIcon(QStringLiteral(":/general/resources/images/student.png"));
    iconBack = QIcon(QStringLiteral(":/qml/resources/images/androidBackTransparent.png"));
    iconForward = teacherloginMirrored(QStringLiteral(":/qml/resources/images/androidBackTransparent.png"));
    iconAdd = teacherloginAddIcon();
    // Has to exist before the list is filled, because the filling loads the sign-in page, and that
    // page is given this object.
    jsObject = new TeacherLoginJavaScriptObject(this);

    // Remembered accounts win. Without them, a complete administrator from the settings is used to
    // ask for the teachers, quietly; the conditions are ordered so that the server is asked only
    // when login, name and password are all there. If no teacher comes back, the plain account
    // list is shown.
    if (hasRememberedStaffAccount()) {
        fillAccountList();
    } else if (!iniAdmin.login.isEmpty() && !iniAdmin.name.isEmpty() && !iniAdmin.password.isEmpty()
               && loadSchoolTeachers(iniAdmin, true) && !schoolTeachers.empty()) {
        extendedMode = 1;
        fillSchoolList();
    } else {
        fillAccountList();
    }
    connect(jsObject, &TeacherLoginJavaScriptObject::fCalled, this, &TeacherLogin::slot_googleLoginClicked);
    connect(list, &QListWidget::itemClicked, this, &TeacherLogin::slot_listWidget_itemClicked);
    if (!extendedMode)
        connect(list, &QListWidget::currentItemChanged, this, &TeacherLogin::slot_listWidget_currentItemChanged);
}

// The timer is stopped first. The list and the page are deleted here, while the members their
// signals may reach still exist; left to the QWidget destructor, they would outlive those members.
TeacherLogin::~TeacherLogin()
{
    if (timerId)
        killTimer(timerId);
    resetExternalSignIn(false);
    delete list;
    list = nullptr;
    delete otherWidget;
    otherWidget = nullptr;
}

// admin is the account that stands behind the session, session the person who signed in; for
// Anonymous and for new external users they differ. Both are set before the host publishes the
// state. Without a host only the current user is set.
void TeacherLogin::installSignIn(const CurrentLogin &admin, const LoginSession &session)
{
    setCurrentUser(admin);
    if (AccountsHost *host = accountsHost()) {
        host->setLoginSession(session);
        host->publishLoginState();
        host->updateUserActionText();
    }
}

// Finds the administrator behind an anonymous session and fills record only when the result is not
// negative. 2 means the one from the settings, which goes first; other results come from
// determineAdministrator(). fillSchoolList() and removeEntry() treat 0 as the case whose accounts
// can be removed, and loginAnonymous() has a separate message for -1.
int TeacherLogin::anonymousAdmin(CurrentLogin &record)
{
    if (!iniAdmin.login.isEmpty() && !iniAdmin.name.isEmpty() && !iniAdmin.password.isEmpty()) {
        record = iniAdmin;
        return 2;
    }
    QString login, name, digest;
    const int code = determineAdministrator(login, name, digest);
    if (code < 0)
        return code;
    // Without its digest (no secret service kept it) the administrator cannot
    // stand behind an anonymous session.
    if (digest.isEmpty())
        return -1;
    record.login = login;
    record.name = name;
    record.password = digest;
    return code;
}

// Looks for the same three roles to which fillAccountList() gives an icon, S, T and A. A true
// result therefore means that the account list will show at least one account.
bool TeacherLogin::hasRememberedStaffAccount()
{
    QMutexLocker lock(&rememberedAccountsLock());
    for (const RememberedAccount *account : rememberedAccounts())
        if (account->role == 'S' || account->role == 'T' || account->role == 'A')
            return true;
    return false;
}

// An item created with the list as its parent appends itself, so the order of the calls is the
// order of the rows.
void TeacherLogin::addItem(const QIcon &icon, const QString &text, const QString &code)
{
    auto *item = new QListWidgetItem(icon, text, list);
    item->setData(kTeacherLoginCodeRole, code);
}

void TeacherLogin::fillAccountList()
{
    list->clear();
    CurrentLogin record;
    // Only -1 hides the row. With another negative result it stays visible, and a click explains
    // which accounts stand in the way.
    if (anonymousAdmin(record) != -1)
        addItem(iconAnonymous, tr("Anonymous"), QStringLiteral("A"));
    {
        // The account pointers belong to the shared list and are used only under the lock; the
        // rows keep copies of the text.
        QMutexLocker lock(&rememberedAccountsLock());
        for (const RememberedAccount *account : rememberedAccounts()) {
            const QIcon *icon = account->role == 'T'   ? &iconTeacher
                                : account->role == 'S' ? &iconStudent
                                : account->role == 'A' ? &iconAdmin
                                                       : nullptr;
            if (!icon)
                continue;
            const QString text = shownAccountText(*account);
            // The name is part of the code, so removeEntry() finds the account again with mid(2),
            // while signing in uses the text of the row.
            addItem(*icon, text, QStringLiteral("UL") + text);
        }
    }
    addItem(iconForward, tr("Jiný uživatel"), QStringLiteral("D"));
    addItem(iconAdd, tr("Zaregistrovat nového uživatele"), QStringLiteral("R"));
    addExternalSignInItem();
    list->setCurrentRow(0);
    form.butDel->setEnabled(false);
    form.butLogin->setEnabled(true);
}

// Shows the people of the school. In extended mode this is the start page and begins with
// Anonymous; otherwise it was reached from the account list and begins with a way back.
void TeacherLogin::fillSchoolList()
{
    list->clear();
    if (extendedMode)
        addItem(iconAnonymous, tr("Anonymous"), QStringLiteral("A"));
    else
        addItem(iconBack, tr("Zpět"), QStringLiteral("B"));
    CurrentLogin record;
    const int code = anonymousAdmin(record);
    // The administrator's name stays off the teachers below even when his own
    // remembered account lists him above.
    const QString adminName = code >= 0 ? record.name : QString();
    // The administrator gets a row only if none of the remembered accounts stands for him. With
    // result 0 the row is removable through UA; otherwise it gets a plain U, too short for
    // removableEntryCode().
    if (code >= 0 && !isKnownRoleAccount(record.login))
        addItem(iconAdmin, record.name, code == 0 ? QStringLiteral("UA") : QStringLiteral("U"));
    for (const QString &teacher : schoolTeachers)
        if (teacher != adminName)
            addItem(iconTeacher, teacher, QStringLiteral("U"));
    addItem(iconForward, tr("Jiný uživatel"), QStringLiteral("O"));
    addItem(iconAdd, tr("Zaregistrovat nového uživatele"), QStringLiteral("R"));
    addExternalSignInItem();
    list->setCurrentRow(0);
    form.butDel->setEnabled(false);
    // Row 0 is Anonymous in extended mode and the way back otherwise, and only the first of these
    // can sign in.
    form.butLogin->setEnabled(extendedMode != 0);
}

// Adds the active teachers under one administrator to schoolTeachers. It does not clear the set
// first, so calls for several administrators add up and a login that occurs twice is kept once. On
// failure it returns false with the set unchanged, and quiet suppresses the messages.
bool TeacherLogin::loadSchoolTeachers(const CurrentLogin &admin, bool quiet)
{
    Service2 service;
    service.calls.append(Service2::op_getSubAccList());
    // The time is asked for in the same round trip, and only while it is unknown. It is the second
    // call, so its answer is result 1 and the account list stays result 0.
    const bool withTime = !serverTimeKnown();
    if (withTime)
        service.calls.append(Service2::op_getTime());
    const QString wait = tr("Čekáme, až server vrátí seznam uživatelů.");
    const QString cancel = tr("Zrušit");
    const QString skip = tr("Pokračovat offline");
    const bool down = Service2::serverDown();
    // A server already known to be down gets 1000 instead of 5000 and the text for cancelling;
    // otherwise the text for going on offline is passed. Exactly one of the two is null.
    const bool ok = service.startAndWait(admin.password, admin.login, down ? 1000 : 5000, &wait,
                                         down ? &cancel : nullptr, down ? nullptr : &skip, this);
    if (!ok) {
        const int state = service.state();
        // States 3 and 4 end without a message even when quiet is off. States 5 and 6 go to the
        // network error dialog, and the rest show the text as an answer of the server.
        if (!quiet && state != 3 && state != 4) {
            const QString text = tr("Nepodařilo se získat seznam uživatelů.\n") + service.errorText();
            if (state == 5 || state == 6)
                showNetErrMsg(text, this);
            else
                modalServerText(this, tr("Seznam uživatelů"), text);
        }
        return false;
    }
    // The size is checked because the time may be missing from the answer even when it was
    // requested.
    if (withTime && service.results.size() > 1)
        setServerTime(QString::fromUtf8(service.results.at(1)));
    QList<SubAccount> accounts;
    if (!Service2::parseSubAccList(accounts, admin.login, service.results.value(0))) {
        if (!quiet)
            modalCritical(this, tr("Seznam uživatelů"),
                          tr("Nepodařilo se získat seznam uživatelů, server vrátil neplatná data."));
        return false;
    }
    // The role is compared without regard to case, and accounts whose key begins with DEACTIVATED,
    // in any case, are left out.
    for (const SubAccount &account : accounts)
        if (account.role.toLower() == QLatin1String("teacher")
            && !account.accountKey.startsWith(QLatin1String("DEACTIVATED"), Qt::CaseInsensitive))
            schoolTeachers.insert(account.login);
    return true;
}

// Codes of two or more characters are removable: UA, and UL with a name. A plain U, the one-letter
// commands and an empty code give an empty string.
QString TeacherLogin::removableEntryCode(QListWidgetItem *item)
{
    const QString code = teacherloginCode(item);
    return code.size() >= 2 ? code : QString();
}

void TeacherLogin::slot_listWidget_currentItemChanged(QListWidgetItem *current, QListWidgetItem *)
{
    // While the page for another user is open, the buttons belong to it. Without this return,
    // selecting the row for going back would disable the sign-in button.
    if (otherWidget)
        return;
    if (!current) {
        form.butDel->setEnabled(false);
        form.butLogin->setEnabled(false);
        return;
    }
    const QString code = teacherloginCode(current);
    form.butDel->setEnabled(!removableEntryCode(current).isEmpty());
    form.butLogin->setEnabled(code == QLatin1String("A") || code.startsWith(QLatin1Char('U')));
}

void TeacherLogin::showOtherPage()
{
    list->clear();
    addItem(iconBack, tr("Zpět"), QStringLiteral("B"));
    const QMargins margins = list->contentsMargins();
    // Room for the single remaining row and the frame, so that the login fields get the rest of
    // the height. closeOtherPage() lifts the limit again.
    list->setMaximumHeight(margins.top() + 96 + margins.bottom());
    otherWidget = new TeacherLoginOtherWidget(this);
    form.verticalLayout->insertWidget(1, otherWidget);
    otherWidget->focusLogin();
    // Set after list->clear(), since the slot for the changed row may still switch the buttons
    // while otherWidget is null.
    form.butDel->setEnabled(false);
    form.butLogin->setEnabled(true);
}

void TeacherLogin::closeOtherPage()
{
    list->setMaximumHeight(32000);
    delete otherWidget;
    otherWidget = nullptr;
}

void TeacherLogin::slot_listWidget_itemClicked(QListWidgetItem *item)
{
    // The code is copied first, because most branches refill the list and thereby delete the item,
    // which must not be used afterwards.
    const QString code = teacherloginCode(item);
    if (code == QLatin1String("A")) {
        loginAnonymous();
    } else if (code.startsWith(QLatin1Char('U'))) {
        loginRememberedAccount(item->text());
    } else if (code == QLatin1String("B")) {
        // From the page for another user the way leads back to the school list if that would have
        // rows of its own, under the same condition as in branch D; if not, to the account list.
        // From the school list it leads to the account list.
        if (otherWidget) {
            closeOtherPage();
            CurrentLogin record;
            if (extendedMode || !schoolTeachers.empty()
                || (anonymousAdmin(record) >= 0 && !isKnownRoleAccount(record.login)))
                fillSchoolList();
            else
                fillAccountList();
        } else {
            fillAccountList();
        }
    } else if (code == QLatin1String("D")) {
        // Teachers fetched earlier in this dialog are reused without asking the server again.
        if (!schoolTeachers.empty()) {
            fillSchoolList();
            return;
        }
        CurrentLogin record;
        const bool found = anonymousAdmin(record) >= 0;
        // With no single administrator to rely on, the teachers of each remembered administrator
        // are fetched in turn. The logins are copied under the lock and used after it is released,
        // so the lock is not held during the network calls.
        if (!found) {
            QList<CurrentLogin> admins;
            {
                QMutexLocker lock(&rememberedAccountsLock());
                for (const RememberedAccount *account : rememberedAccounts()) {
                    if (account->role != 'A')
                        continue;
                    CurrentLogin admin;
                    admin.login = QString::fromUtf8(account->login);
                    admin.name = QString::fromUtf8(account->displayName.isEmpty() ? account->login : account->displayName);
                    admin.password = QString::fromLatin1(account->passwordDigest);
                    admins.append(admin);
                }
            }
            for (const CurrentLogin &admin : admins)
                loadSchoolTeachers(admin, false);
        } else {
            loadSchoolTeachers(record, false);
        }
        // An administrator without a remembered account is reason enough for the school list, as
        // he has a row there. With nothing to choose from, the user goes straight to typing a
        // login.
        if (!schoolTeachers.empty() || (found && !isKnownRoleAccount(record.login)))
            fillSchoolList();
        else
            showOtherPage();
    } else if (code == QLatin1String("O")) {
        showOtherPage();
    } else if (code == QLatin1String("R")) {
        QUrl url(textbookSiteUrl(QStringLiteral("/tavik/krnl/register.php")));
        url.setQuery(QStringLiteral("regonly"));
        QDesktopServices::openUrl(url);
    }
}

// Serves two pages: with otherWidget open it signs in with the typed values, otherwise it does the
// same as a click on the current row. Rows that are not accounts have no effect here.
void TeacherLogin::on_butLogin_clicked()
{
    if (otherWidget) {
        if (otherWidget->login().isEmpty()) {
            modalWarning(this, tr("Přihlášení"), tr("Zadejte, prosím, přihlašovací jméno."));
            otherWidget->focusLogin();
            return;
        }
        if (otherWidget->password().isEmpty()) {
            modalWarning(this, tr("Přihlášení"), tr("Zadejte, prosím, heslo."));
            otherWidget->focusPassword();
            return;
        }
        if (!busy)
            loginAndFinish(otherWidget->login(), otherWidget->password(), false);
        return;
    }
    QListWidgetItem *item = list->currentItem();
    if (!item)
        return;
    const QString code = teacherloginCode(item);
    if (code == QLatin1String("A"))
        loginAnonymous();
    else if (code.startsWith(QLatin1Char('U')))
        loginRememberedAccount(item->text());
}

void TeacherLogin::loginAnonymous()
{
    if (busy)
        return;
    CurrentLogin record;
    const int code = anonymousAdmin(record);
    if (code < 0) {
        // -1 means there is no administrator yet or his digest is missing, which a normal sign-in
        // has to precede. The other negative results mean that the remembered accounts do not
        // point to one administrator.
        modalWarning(this, tr("Nelze použít"),
                     code == -1 ? tr("Před přihlášením jako Anonymous je nutné úspěšné přihlášení pod neanonymním účtem.")
                                : tr("Pro přihlášení jako Anonymous je nutné z tohoto seznamu odstranit uživatele, kteří "
                                     "znemožňují určit jednoho administrátora."));
        return;
    }
    busy = 1;
    LoginSession session;
    UserRecord::defaultUser(session);
    installSignIn(record, session);
    busy = 0;
    accept();
}

void TeacherLogin::loginRememberedAccount(const QString &name)
{
    if (busy)
        return;
    // Set while the password dialog is open, because its event loop lets the poll timer tick on;
    // timerEvent() then does not take a code for a second sign-in.
    busy = 1;
    auto *dialog = new TeacherLoginLgnDlg(this);
    dialog->setLogin(name);
    {
        QMutexLocker lock(&rememberedAccountsLock());
        // A teacher from the school list may have no remembered account. The pointer is then null,
        // and the name from the row stays in the field.
        const RememberedAccount *account = findRememberedAccountByName(name);
        if (account) {
            // The sign-in name without the login the list may show beside it.
            dialog->setLogin(QString::fromUtf8(account->displayName.isEmpty() ? account->login : account->displayName));
            if (!account->rememberedPassword.isEmpty())
                dialog->setRememberedPassword(QString::fromUtf8(account->rememberedPassword));
        }
    }
    const int result = execModalDialog(dialog);
    busy = 0;
    if (result != QDialog::Accepted) {
        delete dialog;
        return;
    }
    // The values are copied out before the dialog is deleted, and the server is asked only after
    // it is gone.
    const QString login = dialog->login();
    const QString password = dialog->password();
    const bool remember = dialog->remember();
    delete dialog;
    if (!busy)
        loginAndFinish(login, password, remember);
}

void TeacherLogin::loginAndFinish(const QString &name, const QString &password, bool remember)
{
    busy = 1;
    const bool ok = loginWithPassword(this, name, password, remember);
    busy = 0;
    if (ok)
        finishLogin();
}

// Signs in by password through the same login() as the external way: no text buffer, port 0 and an
// empty token mark the difference. login() gets a local copy of the name, so the caller's stays as
// it was. 0 is success.
bool TeacherLogin::loginWithPassword(QWidget *parent, const QString &name, const QString &password, bool remember)
{
    QString signInName = name;
    return login(nullptr, parent, 0, QByteArray(), signInName, password, remember) == 0;
}

// Runs after each successful sign-in except the anonymous one and accepts the dialog at the end.
// Administrators first get a warning and, if requests are pending, the offer to open the
// administration. Without a host the role is empty and the dialog closes at once.
void TeacherLogin::finishLogin()
{
    AccountsHost *host = accountsHost();
    const int count = host ? host->pendingRequestCount() : 0;
    const LoginSession session = host ? host->loginSession() : LoginSession();
    if (session.role == QLatin1String("admin")) {
        modalWarning(this, tr("Varování"),
                     tr("Jste přihlášen jako administrátor.\nPod tímto účtem můžete administrovat uživatele\na provádět "
                        "jiné administrační zásahy.\nNaopak tvorba obsahu titulu pod administrátorem\n(vkládání "
                        "objektů do titulu) není podporována."));
        if (count > 0) {
            const QMessageBox::StandardButton answer = modalInformation(
                this, tr("Žádosti"),
                count == 1 ? tr("Máte novou žádost o zařazení pod Váš administrátorský účet.")
                           : tr("Máte nové žádosti o zařazení pod Váš administrátorský účet."),
                QMessageBox::Ok | QMessageBox::Cancel);
            if (answer == QMessageBox::Ok && host)
                host->openAdministration();
        }
    }
    accept();
}

void TeacherLogin::on_butDel_clicked()
{
    removeEntry(removableEntryCode(list->currentItem()));
}

// Called by the button and by the context menu. UA removes, after a question, all accounts of the
// administrator; UL with a name removes one account without asking. Other codes, including the
// empty one for no selection, are ignored.
void TeacherLogin::removeEntry(const QString &code)
{
    if (code == QLatin1String("UA")) {
        CurrentLogin record;
        // Determined again at this point, since the code of the row only records what was true
        // when the list was filled.
        if (anonymousAdmin(record) != 0)
            return;
        const QMessageBox::StandardButton answer = modalQuestion(
            this, tr("Odstranit ze seznamu?"),
            tr("Odstranit ze seznamu všechny uživatele, jejichž administrátorem je %1?\nKdyž se uživatel znovu "
               "přihlásí, v seznamu se zase objeví.")
                .arg(record.name),
            QMessageBox::Yes | QMessageBox::Cancel);
        if (answer != QMessageBox::Yes)
            return;
        removeAccountsOfAdministrator(record.login);
        // The teachers came from the removed administrator, so they are dropped, or branch D would
        // show them again without asking the server.
        schoolTeachers.clear();
        fillAccountList();
    } else if (code.startsWith(QLatin1String("UL"))) {
        if (removeRememberedAccountByName(code.mid(2)))
            fillAccountList();
    }
}

// ------------------------------------------------------ external sign-in

void TeacherLogin::addExternalSignInItem()
{
    auto *item = new QListWidgetItem(list);
    item->setSizeHint(QSize(64, 64));
    auto *view = new QWebView;
    view->setObjectName(QStringLiteral("googleLoginView"));
    // The button page opens no socket and asks no server.
    closePageSockets(view->page());
    // The manager has the view as parent and is deleted together with it.
    view->page()->setNetworkAccessManager(new NoNetworkAccessManager(view));
    QWebSettings *s = view->settings();
    s->setAttribute(QWebSettings::JavascriptEnabled, true);
    s->setAttribute(QWebSettings::PluginsEnabled, false);
    // Connected before setHtml(), so that the object is in place when the scripts of the page run.
    connect(view->page()->mainFrame(), &QWebFrame::javaScriptWindowObjectCleared, this,
            &TeacherLogin::slot_javaScriptWindowObjectCleared);
    QFile page(QStringLiteral(":/web/resources/web/googlelogin.html"));
    QByteArray bytes;
    if (page.open(QIODevice::ReadOnly))
        bytes = page.readAll();
    // Only the text up to the first NUL byte is used. If the resource cannot be opened, the row
    // shows an empty page.
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    view->setHtml(QString::fromUtf8(bytes), QUrl());
    list->setItemWidget(item, view);
}

// The page loses added objects whenever its window object is cleared, so jsObject is put in again
// each time. The views share this slot, and sender() tells which frame is meant.
void TeacherLogin::slot_javaScriptWindowObjectCleared()
{
    if (auto *frame = qobject_cast<QWebFrame *>(sender()))
        frame->addToJavaScriptWindowObject(QStringLiteral("objectZT"), jsObject);
}

namespace {

// The identity provider's host and the program's client identifier there.
QString teacherloginProviderHost()
{
    return iniValueOrDefault(QStringLiteral("googleAuthHost"));
}

// Read without a default, unlike the host: an empty identifier means that external sign-in is not
// set up, and slot_googleLoginClicked() stops there.
QString teacherloginClientId()
{
    return iniValue(QStringLiteral("googleClientId"));
}

} // namespace

// Starts the local hand-over and opens the provider's page in the browser. The redirect address
// names this computer and the port, and the state carries the token, so that timerEvent() can pick
// up the answer belonging to it.
void TeacherLogin::slot_googleLoginClicked()
{
    const QString clientId = teacherloginClientId();
    if (clientId.isEmpty()) {
        modalCritical(this, tr("Chyba"), tr("Přihlášení pomocí Googlu není na tomto počítači nastaveno."));
        return;
    }
    // An empty token means that no attempt is running. Otherwise a further click reuses port and
    // token, only restarts a stopped timer and opens the browser again.
    if (stateToken.isEmpty()) {
        port = beginExternalSignIn(stateToken);
        if (port == 0) {
            // Cleared again, so that the next click starts from the beginning instead of using
            // port 0.
            stateToken.clear();
            modalCritical(this, tr("Chyba"), tr("Nepodařilo se zprovoznit lokální server."));
            return;
        }
        receivedText.clear();
        if (!startPollTimer())
            return;
    } else if (!timerId) {
        if (!startPollTimer())
            return;
    }
    // The query is written out so that the scope keeps its "%20" as the
    // provider expects it.
    const QString query = QStringLiteral("client_id=%1&redirect_uri=%2&response_type=code&scope=openid%20profile%20email&state=%3")
                              .arg(QString::fromLatin1(QUrl::toPercentEncoding(clientId)),
                                   QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("http://127.0.0.1:%1").arg(port))),
                                   QString::fromLatin1(stateToken));
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(teacherloginProviderHost());
    url.setPath(QStringLiteral("/o/oauth2/v2/auth"));
    url.setQuery(query, QUrl::StrictMode);
    QDesktopServices::openUrl(url);
}

// Polls about every 10 milliseconds. On failure timerId stays 0, which lets the next click on the
// sign-in button try again.
bool TeacherLogin::startPollTimer()
{
    timerId = startTimer(10, Qt::CoarseTimer);
    if (timerId == 0) {
        modalCritical(this, tr("Chyba"), tr("Nepodařilo se vytvořit časovač pro komunikaci s lokálním serverem."));
        return false;
    }
    return true;
}

// Hands the answer over in pieces, one per tick. On 1 the first 105 bytes are dropped and the rest
// waits: 250 bytes shrink to 145, then to 40, until 0 reports the end and clears everything.
// Another result changes nothing, so the same piece is offered again.
void TeacherLogin::sendPendingResult()
{
    const int r = putSignInResult(stateToken, pendingCode, pendingText);
    if (r == 1) {
        pendingText.remove(0, 105);
    } else if (r == 0) {
        pendingCode = 0;
        pendingText.clear();
    }
}

void TeacherLogin::timerEvent(QTimerEvent *event)
{
    Q_UNUSED(event);
    if (!timerId)
        return;
    // An unfinished answer goes first, and new codes wait until it has been handed over.
    if (pendingCode) {
        sendPendingResult();
        return;
    }
    if (busy)
        return;
    const int r = takeSignInCode(receivedText, handOverOwner, stateToken);
    if (r == 0)
        return;
    // Stopped before anything below opens a dialog or asks the server, as their event loops would
    // otherwise bring further ticks into this method. The ways that do not finish the sign-in
    // start it again or leave it to the next click.
    killTimer(timerId);
    timerId = 0;
    if (r < 0) {
        resetExternalSignIn(true);
        // Without the token, the next click begins a new hand-over instead of continuing the
        // broken one.
        stateToken.clear();
        modalCritical(this, tr("Přihlášení pomocí Googlu"), tr("Při komunikaci s lokálním serverem došlo k chybě."));
        return;
    }
    // C is followed by the provider's code, which takes the place of the name in login(), with an
    // empty password and nothing to remember. A text for the browser comes back in pendingText.
    if (receivedText.startsWith('C')) {
        QByteArray code = receivedText.mid(1);
        const int nul = code.indexOf('\0');
        if (nul >= 0)
            code.truncate(nul);
        QString name = QString::fromLatin1(code);
        busy = 1;
        const quint8 result = login(&pendingText, this, port, stateToken, name, QString(), false);
        busy = 0;
        if (result == 0) {
            finishLogin();
            return;
        }
        receivedText.clear();
        // Only 255 sends an answer back. The first piece goes out at once and the restarted timer
        // sends the rest.
        if (result == 255) {
            pendingCode = 69;
            sendPendingResult();
        }
        startPollTimer();
        return;
    }
    abortExternalSignIn(stateToken);
    if (receivedText.size() > 1 && (receivedText.at(0) == 'S' || receivedText.at(0) == 'T')) {
        const QList<QByteArray> fields = receivedText.mid(1).split(':');
        // For example S12:p:e:a:d:n gives the role S and the six fields 12, p, e, a, d and n. An
        // empty field or a further colon makes the message malformed, and polling goes on.
        const bool wellFormed =
            fields.size() == 6 && std::none_of(fields.cbegin(), fields.cend(), [](const QByteArray &f) { return f.isEmpty(); });
        if (wellFormed) {
            busy = 1;
            const bool ok = loginNewExternalUser(receivedText.at(0), fields);
            busy = 0;
            if (ok) {
                finishLogin();
                return;
            }
        }
    }
    receivedText.clear();
    startPollTimer();
}

// Builds the session from the fields, without asking the server here. In order they are the id,
// the password, login2, and then the login, password and name of the administrator.
bool TeacherLogin::loginNewExternalUser(char role, const QList<QByteArray> &fields)
{
    if (fields.size() != 6)
        return false;
    bool ok = false;
    const int id = fields.at(0).toInt(&ok, 10);
    // Text that is not a number, 0 and negative numbers are refused before anything is installed.
    // The login is written again from the number, so 012 becomes 12.
    if (!ok || id <= 0)
        return false;
    LoginSession session;
    session.login = QString::number(id);
    session.login2 = QString::fromUtf8(fields.at(2));
    session.passwd = QString::fromLatin1(fields.at(1));
    session.id = id;
    session.role = role == 'S' ? QStringLiteral("student") : QStringLiteral("teacher");
    session.share = false;
    // Marks the session as one for which the user typed no password; passwd is filled from the
    // message instead.
    session.noPassword = true;
    CurrentLogin admin;
    admin.login = QString::fromUtf8(fields.at(3));
    admin.name = QString::fromUtf8(fields.at(5));
    admin.password = QString::fromLatin1(fields.at(4));
    installSignIn(admin, session);
    return true;
}

} // namespace zt
