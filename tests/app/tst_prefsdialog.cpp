// test-needs: keyring
// The Preferences dialog on real stores: what it shows for stored values, what
// "OK" writes (only what the user changed, to the per-user store), its refusals,
// the question asked when it is closed otherwise, F1 on each page, the proxy
// password in the secret store, and the pages of an open document that get the
// new default scale.

#include "support/testenv.h"

#include "config/currentlogin.h"
#include "config/prefs.h"
#include "app/prefsdialog.h"
#include "app/prefsdialoghooks.h"
#include "config/proxysettings.h"
#include "config/scrivosettings.h"
#include "common/dialogs/helppagehook.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"
#include "platform/elevation.h"
#include "platform/secretstore.h"
#include "platform/systemvolume.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolButton>
#include <functional>
#include <memory>

using zt::Preferences;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// The lookup goes by object name and by type, so a name that belongs to a radio button is not
// found when a QCheckBox is asked for. A miss ends the whole run through qFatal instead of
// returning null, which is why the callers use the result unchecked.
template <typename T>
T *widget(const Preferences &dialog, const char *name)
{
    T *w = dialog.findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no widget %s", name);
    return w;
}

// These four only fix the type for widget(). The dialog keeps ownership, so a pointer taken from
// here must not be used after its Preferences object is gone.
QCheckBox *box(const Preferences &d, const char *name) { return widget<QCheckBox>(d, name); }
QRadioButton *radio(const Preferences &d, const char *name) { return widget<QRadioButton>(d, name); }
QComboBox *combo(const Preferences &d, const char *name) { return widget<QComboBox>(d, name); }
QLineEdit *field(const Preferences &d, const char *name) { return widget<QLineEdit>(d, name); }

// Every per-user key with its value as text.
QMap<QString, QString> storedValues()
{
    // Flushes pending writes and takes in what is on disk, so that the snapshot shows the same
    // state as the settings file.
    zt::settings()->sync();
    QMap<QString, QString> values;
    // Values are compared as text: a key stored as the number 1 and one stored as "1" count as
    // equal, whichever form the dialog writes.
    for (const QString &key : zt::settings()->allKeys())
        values.insert(key, zt::settings()->value(key).toString());
    return values;
}

// Tells a removed key from one stored with empty text. The "panel positions" case expects an empty
// "panelPos", while "mirror reset" expects its key to be gone.
const QString removedMark = QStringLiteral("<removed>");

// The keys that differ between two snapshots; a removed key maps to removedMark.
QMap<QString, QString> changedValues(const QMap<QString, QString> &before, const QMap<QString, QString> &after)
{
    // Two passes are needed, since neither snapshot has to hold all keys. With before {a=1, b=2}
    // and after {a=1, c=3}, the first pass adds c=3, the second adds b=<removed>, and the
    // unchanged a is left out.
    QMap<QString, QString> diff;
    for (auto it = after.constBegin(); it != after.constEnd(); ++it) {
        // The contains() test is not redundant: value() gives a null string for an absent key, and
        // that compares equal to an empty one. Without it a newly written empty value, such as
        // "proxyUserID" in the empty-port case, would go unnoticed.
        if (!before.contains(it.key()) || before.value(it.key()) != it.value())
            diff.insert(it.key(), it.value());
    }
    for (auto it = before.constBegin(); it != before.constEnd(); ++it) {
        if (!after.contains(it.key()))
            diff.insert(it.key(), removedMark);
    }
    return diff;
}

// A file that cannot be opened gives a marker instead of empty bytes. Two snapshots of an absent
// file are then equal, and a file created between them shows up as a difference, even if it is
// empty.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

// Answers every message box with Ok (or the given button) and records them.
std::unique_ptr<ModalAnswerer> answerAll(int button = QMessageBox::Ok)
{
    // Callers hold the result in a local variable declared before the action that may open a box,
    // and afterwards read titles() and texts() from the same object.
    auto answerer = std::make_unique<ModalAnswerer>(zt::test::clickButton(button));
    answerer->setRepeat(true);
    return answerer;
}

// Takes the bare key lines for zt.ini, each ending in \r\n, and puts the group header before them
// itself. An empty ini means that there is no zt.ini at all, not an empty one;
// networkWizardOffered() depends on that.
void loadStores(const QByteArray &ini, const QMap<QString, QVariant> &user)
{
    if (ini.isEmpty())
        TestEnv::removeIni();
    else
        TestEnv::writeIni("[ztcfg]\r\n" + ini);
    // The per-user store is emptied before the new keys go in, so nothing from an earlier test or
    // from init() mixes with them.
    TestEnv::clearSettings();
    for (auto it = user.constBegin(); it != user.constEnd(); ++it)
        zt::settings()->setValue(it.key(), it.value());
    zt::settings()->sync();
    // The cached proxy settings are dropped and the preferences loaded only after both stores are
    // complete. Done earlier, the values in memory would belong to the previous contents, and a
    // dialog built next could show those.
    zt::resetProxySettingsCacheForTest();
    zt::prefs().load();
}

// What the dialog asked of the windows above it, in order.
QStringList hookCalls;

// Each hook only adds its word to hookCalls, so a test can compare both which hooks ran and in
// what order. The list is global and the lambdas need no capture, but it has to be cleared before
// each test. The hooks for the page-scale dialog and the network wizard are left unset here.
zt::PrefsDialogHooks recordingHooks()
{
    zt::PrefsDialogHooks hooks;
    hooks.rebuildQuickLaunchPanel = [](zt::ScrivoFile *) { hookCalls << QStringLiteral("rebuild"); };
    hooks.syncViewActions = [] { hookCalls << QStringLiteral("sync"); };
    hooks.applyPanelVisibility = [] { hookCalls << QStringLiteral("apply"); };
    hooks.refreshMeasuredItems = [] { hookCalls << QStringLiteral("refresh"); };
    hooks.tabletModeChanged = [] { hookCalls << QStringLiteral("tablet"); };
    return hooks;
}

// One edit of the "only what changed is written" table.
struct EditCase {
    // Becomes the name of the test row, so it should be unique in the table for a single case to
    // be run by name.
    const char *name;
    // Key lines as loadStores() takes them; empty means that the case runs without zt.ini.
    QByteArray ini;
    QMap<QString, QVariant> user;
    // Runs on a freshly built dialog that is not shown, before "OK" is clicked. It may make
    // several edits, and their order can matter.
    std::function<void(Preferences &)> edit;
    // The exact difference expected in the per-user store. A key written in addition fails the
    // case just as a missing one does, and removedMark stands for a key that must disappear.
    QMap<QString, QString> written;
    // Expected hook words in calling order, compared as a whole list.
    QStringList hooks;
    // Titles of the message boxes expected during the edit and the saving together, because the
    // answerer is in place before the dialog is built.
    QStringList messages;
};

// The hooks that run on an accepted "OK" even when nothing was changed, as
// okWithoutChangesWritesNothing() checks. The longer lists add to these two.
const QStringList windowFollows = {QStringLiteral("sync"), QStringLiteral("apply")};

// Builds the whole table anew on each call. Widget names and stored keys differ, so a case names
// both: ticking "snapToPoints" stores snapToPoins=1, and ticking "suppressConfirmDelete" stores
// confirmDelete=0 because its meaning is reversed.
QList<EditCase> editCases()
{
    // Expected when a quick-launch or page-view entry of "userpref" changes. The search options
    // live in the same key but do not rebuild the panel, so their cases expect windowFollows
    // alone.
    const QStringList quickAndWindow = {QStringLiteral("rebuild"), QStringLiteral("sync"), QStringLiteral("apply")};
    // Label size and default scale affect items that are already measured, so these cases expect
    // one more refresh, after the two usual calls.
    const QStringList withRefresh = {QStringLiteral("sync"), QStringLiteral("apply"), QStringLiteral("refresh")};
    return {
        {"flag", {}, {}, [](Preferences &d) { box(d, "snapToPoints")->click(); },
         {{"snapToPoins", "1"}}, windowFollows, {}},
        {"inverted flag", {}, {}, [](Preferences &d) { box(d, "suppressConfirmDelete")->click(); },
         {{"confirmDelete", "0"}}, windowFollows, {}},
        {"eraser multiplier", {}, {}, [](Preferences &d) { combo(d, "eraserWidthMul")->setCurrentText("4"); },
         {{"eraserWidthMul", "4"}}, windowFollows, {}},
        {"free-hand scale", {}, {}, [](Preferences &d) { combo(d, "freeHandScale")->setCurrentText("2"); },
         {{"freeHandScale", "2"}}, windowFollows, {}},
        {"label size", {}, {}, [](Preferences &d) { combo(d, "measureFontSize")->setCurrentText("12"); },
         {{"measureFontSize", "12"}}, withRefresh, {}},
        {"ruler line", {}, {}, [](Preferences &d) { radio(d, "rulerLineType1")->click(); },
         {{"rulerLineType", "line"}}, windowFollows, {}},
        {"eraser mode", {}, {}, [](Preferences &d) { radio(d, "rbEraserModeFreehand")->click(); },
         {{"eraserMode", "freehand"}}, windowFollows, {}},
        {"tool tips",
         {},
         {},
         [](Preferences &d) {
             // click() does nothing on a disabled button, so the switch that goes with the radio
             // buttons is ticked first. Both edits end up in one key, toolTipsMode=2.
             box(d, "cbTooltipDontShowGuidepost")->click();
             radio(d, "rbTooltipSelectedItems")->click();
         },
         {{"toolTipsMode", "2"}},
         windowFollows,
         {}},
        {"exercise insertion", {}, {}, [](Preferences &d) { radio(d, "rbNewICConfig")->click(); },
         {{"newIC", "configurator"}}, windowFollows, {}},
        {"autosave", {}, {}, [](Preferences &d) { combo(d, "cbAutoSavePeriod")->setCurrentText("5"); },
         {{"autoSavePeriod", "5"}}, windowFollows, {}},
        {"panel positions", {}, {}, [](Preferences &d) { box(d, "cbPanelPos")->click(); },
         {{"panelPos", ""}}, windowFollows, {}},
        {"quick launch", {}, {{"userpref", "acUseShade=0"}}, [](Preferences &d) { box(d, "cbqpCalc")->click(); },
         {{"userpref", "acUseShade=0#qpCalc"}}, quickAndWindow, {}},
        {"page view", {}, {}, [](Preferences &d) { box(d, "acUseShade")->click(); },
         {{"userpref", "acUseShade=1"}}, quickAndWindow, {}},
        {"search radio buttons only", {}, {},
         [](Preferences &d) { radio(d, "rbSearchOptionShowMediaList")->setChecked(true); },
         {{"userpref", "searchDefaultDialog=1"}}, windowFollows, {}},
        {"search switch", {}, {}, [](Preferences &d) { box(d, "cbSearchDontShowGuidepost")->click(); },
         {{"userpref", "searchRememberTheChoice"}}, windowFollows, {}},
        {"default scale", {}, {}, [](Preferences &d) { field(d, "scale")->setText(" 1:50 "); },
         {{"defaultScale", "1:50"}}, withRefresh, {}},
        {"clearing the default scale", {}, {{"defaultScale", "1:20"}},
         [](Preferences &d) { field(d, "scale")->clear(); }, {{"defaultScale", ""}}, withRefresh, {}},
        {"language", {}, {}, [](Preferences &d) { combo(d, "comboBoxLang")->setCurrentIndex(1); },
         {{"lang", "en_US"}}, windowFollows, {"Localisation"}},
        {"tool size", {}, {{"tabletOpt", 1}}, [](Preferences &d) { combo(d, "cbTabletToolsSize")->setCurrentIndex(2); },
         {{"tabletToolsSize", "128"}}, windowFollows, {"Změna velikosti nástrojů"}},
        {"tablet mode and tool size",
         {},
         {},
         [](Preferences &d) {
             // Here tablet mode itself changes, so the "tablet" hook is expected and no message.
             // The "tool size" case starts with tabletOpt=1, changes only the size, and expects
             // the message without that hook. In both, index 2 is stored as 128.
             box(d, "tabletOpt")->click();
             combo(d, "cbTabletToolsSize")->setCurrentIndex(2);
         },
         {{"tabletOpt", "1"}, {"tabletToolsSize", "128"}},
         {"sync", "apply", "tablet"},
         {}},
        {"proxy with an empty port",
         {},
         {},
         [](Preferences &d) {
             // An emptied port is not an error: 8080 is stored in its place. One edit writes the
             // proxy settings as a group, which is why the untouched user name appears as an empty
             // value.
             box(d, "cbProxyEnabled")->click();
             field(d, "proxyHost")->setText("proxy.skola.cz");
             field(d, "proxyPort")->clear();
         },
         {{"proxyEnabled", "1"}, {"proxyHost", "proxy.skola.cz"}, {"proxyPort", "8080"}, {"proxyUserID", ""}},
         windowFollows,
         {}},
        {"mirror reset",
         "localDocRootMirror=/srv/zt/documents\r\n",
         {{"localDocRootMirror", "/home/ucitel/documents"}},
         [](Preferences &d) { widget<QPushButton>(d, "clearLocalDocRootMirror")->click(); },
         {{"localDocRootMirror", removedMark}},
         windowFollows,
         {}},
    };
}

} // namespace

// The program runs in two roles. Normally it runs all tests with a secret store at hand; with
// ZT_PREFSDIALOG_CHILD set it is the child started by proxyPasswordNotStoredIsReported(), which
// has no session bus, so the fixtures must not touch the secret store there. Tests fill the stores
// and set the hooks first and build the dialog afterwards, since it is the new dialog that has to
// show them.
class TestPrefsDialog : public QObject {
    Q_OBJECT

    static bool childMode() { return !qEnvironmentVariableIsEmpty("ZT_PREFSDIALOG_CHILD"); }

    // Owns the open document, while the program's current-document pointer only refers to it. That
    // pointer must be cleared before this one is reset.
    std::unique_ptr<zt::ScrivoFile> m_doc;

    // Creates a document in a directory of its own and makes it the current one. The returned
    // pointer stays owned by m_doc and ends with cleanup(), so a test must not delete it.
    zt::ScrivoFile *openDocument()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/title.zt");
        zt::DocumentRecord record;
        record.name = QStringLiteral("Pokus");
        record.width = 1024;
        record.height = 768;
        m_doc.reset(new zt::ScrivoFile(path, record));
        zt::setCurrentDocument(m_doc.get());
        return m_doc.get();
    }

    // Writes the scale straight into the database, so a test can set up any stored text, including
    // forms such as "#2" that hold no scale.
    static void setStoredScale(zt::ScrivoFile *doc, int pageId, const QString &scale)
    {
        QSqlQuery q(doc->connection());
        q.prepare(QStringLiteral("update pages set scale = :s where id = :id"));
        q.bindValue(QStringLiteral(":s"), scale);
        q.bindValue(QStringLiteral(":id"), pageId);
        // QVERIFY returns only from the function it stands in. On a failed update the test is
        // marked as failed, but its caller goes on with the next line.
        QVERIFY(q.exec());
        // The SQL update goes past the page cache, which would otherwise still hold the former
        // scale.
        doc->reloadPageCache();
    }

private slots:
    void initTestCase()
    {
        // The child has no reachable secret service, so there is nothing to delete and no reason
        // to try.
        if (childMode())
            return;
        // A stale password from another run would make the proxy look changed.
        zt::deleteSecret(zt::proxyPasswordKey());
    }

    // No document is open unless a test opens one.
    void init()
    {
        // Both arguments empty: zt.ini is removed and the per-user store is cleared, so a test
        // that loads nothing itself sees the built-in defaults.
        loadStores({}, {});
        hookCalls.clear();
        // Has to come before a Preferences object is built, because the dialog enables or hides
        // some buttons by the hooks that are set.
        zt::setPrefsDialogHooks(recordingHooks());
        zt::setHelpPageHandler(nullptr);
        // A fixed login gives the ownership of document preferences a known result: an entry that
        // belongs to "jinak" is foreign to this user.
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("ucitel"), QString(), QString()});
    }

    // Qt Test calls this after each test function and data row, failed ones included, so an early
    // return from a QVERIFY leaves no document, hook or override behind for the next test.
    void cleanup()
    {
        // The current-document pointer is cleared first; with the two lines swapped it would point
        // to a destroyed object for a moment, and anything run by the destructor could follow it.
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
        zt::setPrefsDialogHooks(zt::PrefsDialogHooks());
        zt::setHelpPageHandler(nullptr);
        // networkWizardOffered() sets these two overrides to 0 or 1; -1 is the value that takes
        // them out of use again.
        zt::setElevationOverrideForTest(-1);
        zt::setSystemVolumeOverrideForTest(-1);
        zt::setCurrentUser(zt::CurrentLogin());
        if (!childMode())
            zt::deleteSecret(zt::proxyPasswordKey());
    }

    void okWithoutChangesWritesNothing_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QVariantMap>("user");
        QTest::newRow("nothing stored") << QByteArray() << QVariantMap();
        // The values come from zt.ini alone. Opening the dialog and pressing "OK" must not copy
        // them to the per-user store, where they would hide later changes made in zt.ini.
        QTest::newRow("values from zt.ini")
            << QByteArray("tabletToolsSize=60\r\nautoSavePeriod=23\r\ndefaultScale=1:50\r\n"
                          "localDocRootMirror=/srv/zt/documents\r\nlang=de_DE\r\nnewIC=wizard\r\n"
                          "update=0\r\ncreateItemInHome=1\r\nallowHidePanel=1\r\n"
                          "proxyEnabled=1\r\nproxyHost=proxy.skola.cz\r\nproxyPort=3128\r\n"
                          "proxyUserID=skola\r\nproxyPasswd=tajne\r\n")
            << QVariantMap();
        // Many of these values have no exact counterpart in the controls: 1.23456789 as a
        // multiplier, 90 minutes, a tool size of 100, port 70000. The dialog may show something
        // near them, but without an edit it must not round or correct what is stored.
        QTest::newRow("per-user values")
            << QByteArray("lang=de_DE\r\n")
            << QVariantMap{{"eraserWidthMul", "1.23456789"},
                           {"freeHandScale", 100},
                           {"measureFontSize", 5},
                           {"lang", "pl_PL"},
                           {"toolTipsMode", 2},
                           {"rulerLineType", "line"},
                           {"eraserMode", "freehand"},
                           {"autoSavePeriod", 90},
                           {"panelPos", ""},
                           {"newIC", "configurator"},
                           {"defaultScale", "2:3"},
                           {"userpref", "qpCalc#acUseShade=1#searchRememberTheChoice#searchDefaultDialog=5#prefDlg=1"},
                           {"snapToPoins", 1},
                           {"confirmDelete", 0},
                           {"tabletOpt", 1},
                           {"tabletToolsSize", 100},
                           {"searchSelChap", 1},
                           {"proxyEnabled", 0},
                           {"proxyHost", "h"},
                           {"proxyPort", 70000}};
    }

    // Compares raw file bytes instead of key maps, so it also notices a file that was rewritten
    // with the same values in another form or order.
    void okWithoutChangesWritesNothing()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QVariantMap, user);
        loadStores(ini, user);
        const QString settingsFile = zt::settings()->fileName();
        const QByteArray settingsBefore = fileBytes(settingsFile);
        const QByteArray iniBefore = fileBytes(TestEnv::iniPath());

        auto answerer = answerAll();
        Preferences dialog;
        QVERIFY(!dialog.hasChanges());
        widget<QPushButton>(dialog, "butOK")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Without this a value wrongly set by the dialog could still be waiting in memory, and the
        // byte comparison below would miss it.
        zt::settings()->sync();
        QCOMPARE(fileBytes(settingsFile), settingsBefore);
        QCOMPARE(fileBytes(TestEnv::iniPath()), iniBefore);
        QCOMPARE(answerer->titles(), QStringList());
        // The windows above are told to follow even though nothing was written.
        QCOMPARE(hookCalls, windowFollows);
    }

    void onlyWhatChangedIsWritten_data()
    {
        // The column holds only an index, because a case carries a lambda and does not fit a test
        // data column. The test function calls editCases() again and relies on the same order.
        QTest::addColumn<int>("index");
        const QList<EditCase> cases = editCases();
        for (int i = 0; i < cases.size(); ++i)
            QTest::newRow(cases[i].name) << i;
    }

    void onlyWhatChangedIsWritten()
    {
        QFETCH(int, index);
        // The list returned by editCases() is a temporary that is gone after this statement, so
        // the case is copied out of it.
        const EditCase c = editCases().at(index);
        loadStores(c.ini, c.user);
        // Taken before the dialog is built, so a key written merely by opening it would also
        // appear in the difference.
        const QMap<QString, QString> before = storedValues();
        const QByteArray iniBefore = fileBytes(TestEnv::iniPath());

        auto answerer = answerAll();
        Preferences dialog;
        c.edit(dialog);
        QVERIFY(dialog.hasChanges());
        widget<QPushButton>(dialog, "butOK")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));

        QCOMPARE(changedValues(before, storedValues()), c.written);
        QCOMPARE(fileBytes(TestEnv::iniPath()), iniBefore);
        QCOMPARE(hookCalls, c.hooks);
        QCOMPARE(answerer->titles(), c.messages);
    }

    // The values in memory follow what was written.
    void savedValuesReachThePreferences()
    {
        // The per-user mirror hides the one from zt.ini. Once it is reset, the field and the value
        // in memory both have to fall back to /srv/zt/documents, not to an empty path.
        loadStores("localDocRootMirror=/srv/zt/documents\r\n", {{"localDocRootMirror", "/home/ucitel/documents"}});
        Preferences dialog;
        radio(dialog, "rulerLineType0")->click();
        combo(dialog, "eraserWidthMul")->setCurrentText("2");
        box(dialog, "cbMeasure")->click();
        widget<QPushButton>(dialog, "clearLocalDocRootMirror")->click();
        QCOMPARE(field(dialog, "localDocRootMirror")->text(), QStringLiteral("/srv/zt/documents"));
        // Called directly instead of through "OK", so this looks at saving alone.
        QVERIFY(dialog.save());
        // A reference to the live preferences. They are not loaded again here, so the checks below
        // prove that save() itself updated them.
        const zt::Prefs &p = zt::prefs();
        QCOMPARE(p.rulerLineType, 0);
        QCOMPARE(p.eraserWidthMul, 2.0);
        QVERIFY(p.flag(zt::PrefMeasure));
        QCOMPARE(p.localDocRootMirror, QStringLiteral("/srv/zt/documents"));
    }

    void invalidPortIsRefusedOnItsPage_data()
    {
        // Ports end at 65535, so 70000 is above the range and -1 below it; "80a" starts with
        // digits but is not a number as a whole.
        QTest::addColumn<QString>("port");
        QTest::newRow("too large") << QStringLiteral("70000");
        QTest::newRow("negative") << QStringLiteral("-1");
        QTest::newRow("letters") << QStringLiteral("80a");
    }

    void invalidPortIsRefusedOnItsPage()
    {
        QFETCH(QString, port);
        const QMap<QString, QString> before = storedValues();
        auto answerer = answerAll();
        Preferences dialog;
        // A second, valid edit made alongside the bad port. It shows that a refusal is complete:
        // this change must not be written either.
        box(dialog, "snapToPoints")->click();
        box(dialog, "cbProxyEnabled")->click();
        field(dialog, "proxyHost")->setText(QStringLiteral("proxy"));
        field(dialog, "proxyPort")->setText(port);
        widget<QPushButton>(dialog, "butOK")->click();

        QCOMPARE(answerer->titles(), QStringList{QStringLiteral("Neplatný port")});
        QCOMPARE(answerer->texts(), QStringList{QStringLiteral("Neplatný port \"%1\".").arg(port)});
        // Index 3 is the network page in the order listed by helpKeyOpensThePageOfTheTab_data().
        // The refusal brings the user to the field that has to be corrected.
        QCOMPARE(widget<QTabWidget>(dialog, "tabWidget")->currentIndex(), 3);
        // Rejected is 0 and also the initial result of a QDialog, so this says that the dialog was
        // not accepted.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(changedValues(before, storedValues()), (QMap<QString, QString>()));
        QCOMPARE(hookCalls, QStringList());

        // Corrected, the same dialog saves.
        field(dialog, "proxyPort")->setText(QStringLiteral("3128"));
        widget<QPushButton>(dialog, "butOK")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(storedValues().value(QStringLiteral("proxyPort")), QStringLiteral("3128"));
        // The edit made before the refusal is still in the dialog and goes out with the corrected
        // port.
        QCOMPARE(storedValues().value(QStringLiteral("snapToPoins")), QStringLiteral("1"));
    }

    // An invalid port in a proxy that is not changed is no reason to refuse.
    void unchangedProxyIsNotChecked()
    {
        loadStores({}, {{"proxyEnabled", 1}, {"proxyHost", "h"}, {"proxyPort", "x"}});
        auto answerer = answerAll();
        Preferences dialog;
        // The stored "x" is not a port, so the field shows 8080. That shown value differs from the
        // stored one but must not count as a change, or the save below would replace "x".
        QCOMPARE(field(dialog, "proxyPort")->text(), QStringLiteral("8080"));
        box(dialog, "snapToPoints")->click();
        QVERIFY(dialog.save());
        QCOMPARE(answerer->titles(), QStringList());
        QCOMPARE(storedValues().value(QStringLiteral("proxyPort")), QStringLiteral("x"));
    }

    void invalidScaleIsRefusedOnItsPage_data()
    {
        // The rows fix the accepted form: two whole numbers with a colon between them, no zero and
        // no leading zero. A bare 50 is not read as 1:50.
        QTest::addColumn<QString>("scale");
        QTest::newRow("zero") << QStringLiteral("1:0");
        QTest::newRow("leading zero") << QStringLiteral("01:5");
        QTest::newRow("no colon") << QStringLiteral("50");
        QTest::newRow("decimal") << QStringLiteral("1:2.5");
    }

    void invalidScaleIsRefusedOnItsPage()
    {
        QFETCH(QString, scale);
        const QMap<QString, QString> before = storedValues();
        auto answerer = answerAll();
        Preferences dialog;
        box(dialog, "snapToPoints")->click();
        // The added space shows that the text is trimmed before it is checked and quoted: "1:0 "
        // is typed, and the message names "1:0".
        field(dialog, "scale")->setText(scale + QLatin1Char(' '));
        widget<QPushButton>(dialog, "butOK")->click();
        QCOMPARE(answerer->titles(), QStringList{QStringLiteral("Neplatné výchozí měřítko")});
        QCOMPARE(answerer->texts(), QStringList{QStringLiteral("Neplatné výchozí měřítko \"%1\".").arg(scale)});
        QCOMPARE(widget<QTabWidget>(dialog, "tabWidget")->currentIndex(), 5);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(changedValues(before, storedValues()), (QMap<QString, QString>()));
    }

    void closingOtherwiseAsks_data()
    {
        // "changed" only says whether a check box is ticked. A scale other than the default 1:1 is
        // an edit as well, as in the row with "1:x".
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("scale");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("byWindowClose");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("written");
        const QStringList ask = {QStringLiteral("Uložit změny?")};
        const QStringList askThenScale = {QStringLiteral("Uložit změny?"), QStringLiteral("Neplatné výchozí měřítko")};
        QTest::newRow("no change") << false << "1:1" << int(QMessageBox::Yes) << false << QStringList() << true << false;
        QTest::newRow("yes") << true << "1:1" << int(QMessageBox::Yes) << false << ask << true << true;
        QTest::newRow("no") << true << "1:1" << int(QMessageBox::No) << false << ask << true << false;
        QTest::newRow("cancel") << true << "1:1" << int(QMessageBox::Cancel) << false << ask << false << false;
        // Answering "yes" starts a normal save, which can still be refused. The scale message then
        // follows the question, the dialog stays open and nothing is written.
        QTest::newRow("yes with an invalid scale")
            << true << "1:x" << int(QMessageBox::Yes) << false << askThenScale << false << false;
        QTest::newRow("window closed, yes") << true << "1:1" << int(QMessageBox::Yes) << true << ask << true << true;
        QTest::newRow("window closed, cancel")
            << true << "1:1" << int(QMessageBox::Cancel) << true << ask << false << false;
    }

    void closingOtherwiseAsks()
    {
        QFETCH(bool, changed);
        QFETCH(QString, scale);
        QFETCH(int, answer);
        QFETCH(bool, byWindowClose);
        QFETCH(QStringList, titles);
        QFETCH(bool, closed);
        QFETCH(bool, written);

        const QMap<QString, QString> before = storedValues();
        Preferences dialog;
        dialog.show();
        // The Escape key and the close request should reach a dialog that is really on screen; the
        // last checks also read its visibility.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        if (changed)
            box(dialog, "snapToPoints")->click();
        // For the rows with "1:1" this sets the text already shown by default, so it does not make
        // a change of its own.
        field(dialog, "scale")->setText(scale);

        auto answerer = answerAll(answer);
        // The two ways enter QDialog at different points: close() sends a close event, while
        // Escape calls reject(). Both have to ask, and the comparison of the whole title list
        // proves that they ask only once.
        if (byWindowClose)
            dialog.close();
        else
            QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(answerer->titles(), titles);
        if (!titles.isEmpty())
            QCOMPARE(answerer->texts().first(), QStringLiteral("Přejete si uložit provedené změny?"));
        QCOMPARE(dialog.isVisible(), !closed);
        QCOMPARE(changedValues(before, storedValues()).contains(QStringLiteral("snapToPoins")), written);
    }

    // The button is a clear decision to discard, so unlike Escape or closing the window it asks
    // nothing, even with a change pending.
    void cancelButtonClosesWithoutAsking()
    {
        const QMap<QString, QString> before = storedValues();
        Preferences dialog;
        dialog.show();
        box(dialog, "snapToPoints")->click();
        auto answerer = answerAll();
        widget<QPushButton>(dialog, "butCancel")->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(answerer->titles(), QStringList());
        QCOMPARE(changedValues(before, storedValues()), (QMap<QString, QString>()));
    }

    void helpKeyOpensThePageOfTheTab_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("page");
        // The row order is the tab order. The refusal tests rely on the same numbers, 3 for the
        // port and 5 for the scale, so moving a page means changing all of them.
        QTest::newRow("Nástroje") << 0 << QStringLiteral("pages/pref.html#tools");
        QTest::newRow("Upozornění") << 1 << QStringLiteral("pages/pref.html#warn");
        QTest::newRow("Panely") << 2 << QStringLiteral("pages/pref.html#panels");
        QTest::newRow("Síť") << 3 << QStringLiteral("pages/pref.html#net");
        QTest::newRow("Zobrazení") << 4 << QStringLiteral("pages/pref.html#other");
        QTest::newRow("Ostatní") << 5 << QStringLiteral("pages/pref.html#");
    }

    void helpKeyOpensThePageOfTheTab()
    {
        QFETCH(int, tab);
        QFETCH(QString, page);
        QStringList asked;
        // The handler refers to a local list. It must not be called after this function has ended,
        // and cleanup() takes it out before the next test.
        zt::setHelpPageHandler([&asked](const QString &p) { asked << p; });
        Preferences dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        widget<QTabWidget>(dialog, "tabWidget")->setCurrentIndex(tab);
        QTest::keyClick(&dialog, Qt::Key_F1);
        QCOMPARE(asked, QStringList{page});
        // Any other key asks for nothing.
        QTest::keyClick(&dialog, Qt::Key_F2);
        QCOMPARE(asked.size(), 1);
    }

    void loadShowsStoredValues()
    {
        // Several values are deliberately outside the built-in choices, such as label size 5 and
        // the language pl_PL, to show that the dialog adds them instead of choosing a neighbour.
        loadStores({}, {{"eraserWidthMul", 1.5},
                        {"freeHandScale", 100},
                        {"measureFontSize", 5},
                        {"lang", "pl_PL"},
                        {"toolTipsMode", 2},
                        {"userpref", "searchRememberTheChoice#searchDefaultDialog=5"},
                        {"rulerLineType", "approx_line"},
                        {"searchSelChap", 1},
                        {"proxyEnabled", 1},
                        {"proxyHost", "proxy.skola.cz"},
                        {"proxyPort", 3128},
                        {"proxyUserID", "jan"}});
        auto answerer = answerAll();
        Preferences dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Předvolby"));
        QCOMPARE(combo(dialog, "eraserWidthMul")->currentText(), QStringLiteral("1.5"));
        QCOMPARE(combo(dialog, "freeHandScale")->currentText(), QStringLiteral("100"));
        QComboBox *labels = combo(dialog, "measureFontSize");
        // An unknown label size is appended behind the largest one, 48, and not sorted in. The
        // autosave list does it the other way and puts 23 between 20 and 25.
        QCOMPARE(labels->currentIndex(), labels->count() - 1);
        QCOMPARE(labels->currentText(), QStringLiteral("5"));
        QCOMPARE(labels->itemText(labels->count() - 2), QStringLiteral("48"));

        QComboBox *lang = combo(dialog, "comboBoxLang");
        // Four built-in languages and the stored pl_PL, which comes last at index 4 and has its
        // bare code as the text.
        QCOMPARE(lang->count(), 5);
        QCOMPARE(lang->itemText(0), QStringLiteral("cs_CZ (Česky)"));
        QCOMPARE(lang->itemText(3), QStringLiteral("sk_SK (Slovensky)"));
        QCOMPARE(lang->currentText(), QStringLiteral("pl_PL"));
        QCOMPARE(lang->currentData().toString(), QStringLiteral("pl_PL"));

        // A single stored value, toolTipsMode=2, decides both the switch and the radio button
        // below it. The search options likewise come from two entries of "userpref".
        QVERIFY(box(dialog, "cbTooltipDontShowGuidepost")->isChecked());
        QVERIFY(radio(dialog, "rbTooltipAllItems")->isEnabled());
        QVERIFY(radio(dialog, "rbTooltipSelectedItems")->isChecked());
        QVERIFY(box(dialog, "cbSearchDontShowGuidepost")->isChecked());
        QVERIFY(radio(dialog, "rbSearchOptionShowMediaList")->isEnabled());
        QVERIFY(radio(dialog, "rbSearchOptionSearchLetterCoords")->isChecked());
        // "approx_line" belongs to this button, whereas the "ruler line" case shows "line" for
        // rulerLineType1.
        QVERIFY(radio(dialog, "rulerLineType0")->isChecked());
        QVERIFY(radio(dialog, "rbEraserModeAll")->isChecked());
        QVERIFY(!radio(dialog, "rbEraserModeFreehand")->isChecked());

        // An automatic chapter filter rules out the page filter.
        QVERIFY(box(dialog, "searchSelChap")->isEnabled());
        QVERIFY(!box(dialog, "searchSelPage")->isEnabled());
        // Unticking the chapter filter frees the page filter, and ticking that one locks the
        // chapter filter in turn, so the exclusion is checked in both directions.
        box(dialog, "searchSelChap")->click();
        QVERIFY(box(dialog, "searchSelPage")->isEnabled());
        box(dialog, "searchSelPage")->click();
        QVERIFY(!box(dialog, "searchSelChap")->isEnabled());

        // The main panels cannot be hidden unless zt.ini allows it.
        for (const char *name : {"showNavigPanel", "showQuickLaunchPanel", "showTrashPanel"}) {
            QVERIFY2(box(dialog, name)->isChecked() && !box(dialog, name)->isEnabled(), name);
        }
        // The dialog is never shown in this test, so isVisible() would be false for all its
        // widgets. isHidden() is true only for one that was hidden explicitly.
        QVERIFY(box(dialog, "showPropPanel")->isHidden());
        QVERIFY(!box(dialog, "enableQML")->isEnabled());

        QVERIFY(box(dialog, "cbProxyEnabled")->isChecked());
        QVERIFY(field(dialog, "proxyHost")->isEnabled());
        QCOMPARE(field(dialog, "proxyHost")->text(), QStringLiteral("proxy.skola.cz"));
        QCOMPARE(field(dialog, "proxyPort")->text(), QStringLiteral("3128"));
        QCOMPARE(field(dialog, "proxyPasswd")->echoMode(), QLineEdit::Password);
        box(dialog, "cbProxyShowPasswd")->click();
        QCOMPARE(field(dialog, "proxyPasswd")->echoMode(), QLineEdit::Normal);
        box(dialog, "cbProxyEnabled")->click();
        QVERIFY(!field(dialog, "proxyPasswd")->isEnabled());

        QCOMPARE(field(dialog, "scale")->text(), QStringLiteral("1:1"));
        // Loading fills the language box without its change notice. Only a choice made by the user
        // may open one.
        QCOMPARE(answerer->titles(), QStringList());

        // Choosing the appended language again gives the English notice.
        lang->setCurrentIndex(2);
        // pl_PL was already selected, and choosing the current index again signals no change;
        // hence the detour over index 2, which brings its own notice first.
        lang->setCurrentIndex(4);
        QCOMPARE(answerer->titles(), (QStringList{QStringLiteral("Lokalisation"), QStringLiteral("Localisation")}));
    }

    void autoSaveItems_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<QString>("around");
        QTest::addColumn<QString>("selected");
        // The second text is a piece of the item list joined with commas, so it fixes both the
        // value and its neighbours. For period 0 it starts with a comma, because the item before 1
        // is blank.
        QTest::newRow("23") << 23 << QStringLiteral("20,23,25") << QStringLiteral("23");
        QTest::newRow("90") << 90 << QStringLiteral("55,60,90") << QStringLiteral("90");
        QTest::newRow("25") << 25 << QStringLiteral("20,25,30") << QStringLiteral("25");
        QTest::newRow("7") << 7 << QStringLiteral("6,7,8") << QStringLiteral("7");
        QTest::newRow("0") << 0 << QStringLiteral(",1,2") << QString();
    }

    void autoSaveItems()
    {
        QFETCH(int, period);
        QFETCH(QString, around);
        QFETCH(QString, selected);
        loadStores({}, {{"autoSavePeriod", period}});
        Preferences dialog;
        QComboBox *c = combo(dialog, "cbAutoSavePeriod");
        QStringList items;
        for (int i = 0; i < c->count(); ++i)
            items << c->itemText(i);
        // The built-in list has 29 items. Periods 0, 7 and 25 are among them, while 23 and 90 are
        // added and make it 30.
        QCOMPARE(items.size(), (period == 0 || period == 25 || period == 7) ? 29 : 30);
        QVERIFY2(items.join(QLatin1Char(',')).contains(around), qPrintable(items.join(QLatin1Char(','))));
        QCOMPARE(c->currentText(), selected);
    }

    void tabletToolSizeItem_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("index");
        // The rows sit on the edges: sizes up to 56 select the first item, 57 to 96 the second,
        // and 97 or more the third.
        QTest::newRow("56") << 56 << 0;
        QTest::newRow("57") << 57 << 1;
        QTest::newRow("96") << 96 << 1;
        QTest::newRow("97") << 97 << 2;
    }

    void tabletToolSizeItem()
    {
        QFETCH(int, size);
        QFETCH(int, index);
        loadStores({}, {{"tabletToolsSize", size}});
        Preferences dialog;
        QCOMPARE(combo(dialog, "cbTabletToolsSize")->currentIndex(), index);
        // A size such as 57 is only shown as the nearest group. Mapping it to an item must not
        // count as an edit, or "OK" would replace the stored number.
        QVERIFY(!dialog.hasChanges());
    }

    void portTurnsRedWhenInvalid_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("red");
        QTest::newRow("70000") << QStringLiteral("70000") << true;
        QTest::newRow("-1") << QStringLiteral("-1") << true;
        QTest::newRow("80a") << QStringLiteral("80a") << true;
        QTest::newRow("65535") << QStringLiteral("65535") << false;
        QTest::newRow("empty") << QString() << false;
    }

    void portTurnsRedWhenInvalid()
    {
        QFETCH(QString, text);
        QFETCH(bool, red);
        Preferences dialog;
        QLineEdit *port = field(dialog, "proxyPort");
        // The proxy must be on first, since a disabled field takes no key presses.
        box(dialog, "cbProxyEnabled")->click();
        const QColor normal = port->palette().color(QPalette::Active, QPalette::Text);
        // The field starts with a port in it, so it is emptied before typing; otherwise "65535"
        // would be joined to the old digits. In the "empty" row nothing is typed afterwards, and
        // the field has to keep its normal colour.
        port->selectAll();
        QTest::keyClick(port, Qt::Key_Delete);
        QTest::keyClicks(port, text);
        const QColor shown = port->palette().color(QPalette::Active, QPalette::Text);
        QCOMPARE(shown == QColor(Qt::red), red);
        if (!red)
            QCOMPARE(shown, normal);
    }

    // In tablet mode panel positions are not kept; switching the option off in
    // the dialog brings the remembered choice back.
    void tabletOptionAndPanelPositions()
    {
        // The first part starts in tablet mode, so the choice for panel positions is hidden from
        // view. It is ticked when tablet mode goes off, because nothing else was stored.
        loadStores({}, {{"tabletOpt", 1}});
        {
            Preferences dialog;
            QCheckBox *pos = box(dialog, "cbPanelPos");
            QVERIFY(!pos->isEnabled());
            QVERIFY(!pos->isChecked());
            QCOMPARE(pos->toolTip(), QStringLiteral("Pro tablety nedostupné."));
            QVERIFY(combo(dialog, "cbTabletToolsSize")->isEnabled());
            box(dialog, "tabletOpt")->click();
            QVERIFY(pos->isEnabled());
            QVERIFY(pos->isChecked());
            QVERIFY(!combo(dialog, "cbTabletToolsSize")->isEnabled());
        }
        // The second part starts outside tablet mode, and the choice is cleared by hand before the
        // mode is switched on and off. It has to come back clear, which proves that the user's
        // choice is remembered and not just reset to the default.
        loadStores({}, {});
        Preferences dialog;
        QCheckBox *pos = box(dialog, "cbPanelPos");
        QVERIFY(pos->isChecked());
        pos->click();
        box(dialog, "tabletOpt")->click();
        QVERIFY(!pos->isChecked() && !pos->isEnabled());
        box(dialog, "tabletOpt")->click();
        QVERIFY(!pos->isChecked());
    }

    void controlsWithoutTheirWindowAreOff()
    {
        // Replaces the recording hooks from init() with an empty set, as if no window stood above
        // the dialog.
        zt::setPrefsDialogHooks(zt::PrefsDialogHooks());
        Preferences dialog;
        QVERIFY(!widget<QPushButton>(dialog, "butSetScale")->isEnabled());
        QVERIFY(!widget<QPushButton>(dialog, "btnNetConfig")->isEnabled());
        QVERIFY(widget<QToolButton>(dialog, "keybButton")->isHidden());

        // The page-scale dialog's answer goes into the field.
        zt::PrefsDialogHooks hooks;
        // The hook hands its answer back through the reference, and the true result makes the
        // dialog take it over.
        hooks.runPageScaleDialog = [](QWidget *, QString &scale) {
            scale = QStringLiteral("1:25");
            return true;
        };
        // A second dialog is built for this, because the first one was built while the hook was
        // still missing and its button is disabled.
        zt::setPrefsDialogHooks(hooks);
        Preferences withScale;
        widget<QPushButton>(withScale, "butSetScale")->click();
        QCOMPARE(field(withScale, "scale")->text(), QStringLiteral("1:25"));
    }

    void networkWizardOffered_data()
    {
        // The button needs all three: elevated rights, an existing zt.ini and a program that is
        // not on the system volume. Each of the refusing rows breaks exactly one of them.
        QTest::addColumn<bool>("elevated");
        QTest::addColumn<bool>("iniPresent");
        QTest::addColumn<bool>("systemVolume");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("administrator on a shared drive") << true << true << false << true;
        QTest::newRow("not elevated") << false << true << false << false;
        QTest::newRow("no zt.ini") << true << false << false << false;
        QTest::newRow("system volume") << true << true << true << false;
    }

    void networkWizardOffered()
    {
        QFETCH(bool, elevated);
        QFETCH(bool, iniPresent);
        QFETCH(bool, systemVolume);
        QFETCH(bool, enabled);
        // For the row without zt.ini the empty text makes loadStores() remove the file.
        loadStores(iniPresent ? QByteArray("lang=cs_CZ\r\n") : QByteArray(), {});
        zt::setElevationOverrideForTest(elevated);
        zt::setSystemVolumeOverrideForTest(systemVolume);
        int runs = 0;
        zt::PrefsDialogHooks hooks;
        hooks.runNetConfig = [&runs](QWidget *) { ++runs; };
        zt::setPrefsDialogHooks(hooks);
        Preferences dialog;
        QPushButton *button = widget<QPushButton>(dialog, "btnNetConfig");
        QCOMPARE(button->isEnabled(), enabled);
        // Clicking a disabled button has no effect, so the counter stays 0 there. It also shows
        // that an enabled button runs the wizard exactly once.
        button->click();
        QCOMPARE(runs, enabled ? 1 : 0);
    }

    // A document can force quick-launch entries on; only its owner may switch
    // them off, which removes the document's preference.
    void documentForcesQuickLaunchEntries()
    {
        zt::ScrivoFile *doc = openDocument();
        QSqlDatabase db = doc->connection();
        // The three entries differ on purpose: qpCalc is forced on without a foreign owner,
        // qpClock is forced on by "jinak", and qpRuler has the value 0 and so forces nothing.
        QVERIFY(zt::ScrivoFile::insertPreference(QStringLiteral("qpCalc"), QStringLiteral("1"), QString(), &db));
        QVERIFY(zt::ScrivoFile::insertPreference(QStringLiteral("qpClock"), QStringLiteral("1"),
                                                 QStringLiteral("jinak"), &db));
        QVERIFY(zt::ScrivoFile::insertPreference(QStringLiteral("qpRuler"), QStringLiteral("0"), QString(), &db));
        // The entries went straight into the database, so the document has to read its preferences
        // again before the dialog asks for them.
        doc->loadPreferences();
        loadStores({}, {{"userpref", "qpCalc#qpRuler"}});

        Preferences dialog;
        QVERIFY(box(dialog, "cbqpCalc")->isChecked() && box(dialog, "cbqpCalc")->isEnabled());
        QVERIFY(box(dialog, "cbqpClock")->isChecked() && !box(dialog, "cbqpClock")->isEnabled());
        QVERIFY(box(dialog, "cbqpRuler")->isChecked());
        // qpClock is ticked although the user's own settings do not hold it. What the document
        // forces must not count as an edit.
        QVERIFY(!dialog.hasChanges());

        box(dialog, "cbqpCalc")->click();
        QVERIFY(dialog.save());
        // Switching qpCalc off acts in two places: "qpCalc#qpRuler" shrinks to "qpRuler" in the
        // user's settings, and the document's own entry is removed. The foreign qpClock stays as
        // it was.
        QCOMPARE(storedValues().value(QStringLiteral("userpref")), QStringLiteral("qpRuler"));
        QCOMPARE(doc->preference(QStringLiteral("qpCalc")), QString());
        QCOMPARE(doc->preference(QStringLiteral("qpClock")), QStringLiteral("1"));
        QCOMPARE(hookCalls.first(), QStringLiteral("rebuild"));
    }

    void pagesWithoutScaleGetTheNewDefault_data()
    {
        QTest::addColumn<QStringList>("scales");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<bool>("saved");
        // The text before "#" is the scale and the rest belongs to the page. Both "#2" and the
        // empty text lack a scale, so two of the three pages are counted; "#2" becomes "1:50#2"
        // and keeps its ending.
        const QStringList three = {QStringLiteral("1:20"), QStringLiteral("#2"), QString()};
        const QString many = QStringLiteral("Přejete si nastavit měřítko 1:50 u 2 stránek,\nkteré ho nemají nastavené?");
        QTest::newRow("yes") << three << int(QMessageBox::Yes) << many
                             << QStringList{QStringLiteral("1:20"), QStringLiteral("1:50#2"), QStringLiteral("1:50")}
                             << true;
        QTest::newRow("no") << three << int(QMessageBox::No) << many << three << true;
        // "No" still stores the new default and only leaves the pages alone. "Cancel" stops the
        // whole save, so the default is not stored either.
        QTest::newRow("cancel") << three << int(QMessageBox::Cancel) << many << three << false;
        QTest::newRow("one page")
            << QStringList{QStringLiteral("1:20"), QStringLiteral("1:10"), QStringLiteral("#3")}
            << int(QMessageBox::Yes)
            << QStringLiteral("Přejete si nastavit měřítko 1:50 u stránky 1-b,\nkterá jediná ho nemá nastavené?")
            << QStringList{QStringLiteral("1:20"), QStringLiteral("1:10"), QStringLiteral("1:50#3")} << true;
        // With a scale on each page there is nothing to ask. The empty question text stands for no
        // message box at all.
        QTest::newRow("every page has one")
            << QStringList{QStringLiteral("1:20"), QStringLiteral("1:10"), QStringLiteral("2:1#0")}
            << int(QMessageBox::Yes) << QString()
            << QStringList{QStringLiteral("1:20"), QStringLiteral("1:10"), QStringLiteral("2:1#0")} << true;
    }

    void pagesWithoutScaleGetTheNewDefault()
    {
        QFETCH(QStringList, scales);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(QStringList, after);
        QFETCH(bool, saved);
        zt::ScrivoFile *doc = openDocument();
        const int master = doc->actPageId();
        // Initialisers in braces are evaluated from left to right, so the sub-pages are inserted
        // in the order of the list and pages[i] matches scales[i].
        const QList<int> pages = {master, doc->insertSubPage(master), doc->insertSubPage(master)};
        for (int i = 0; i < 3; ++i)
            setStoredScale(doc, pages[i], scales[i]);
        doc->reloadPageCache();

        auto answerer = answerAll(answer);
        Preferences dialog;
        field(dialog, "scale")->setText(QStringLiteral("1:50"));
        QCOMPARE(dialog.save(), saved);
        QCOMPARE(answerer->texts(), question.isEmpty() ? QStringList() : QStringList{question});
        if (!question.isEmpty())
            QCOMPARE(answerer->titles(), QStringList{QStringLiteral("Nastavit měřítko stránkám")});
        for (int i = 0; i < 3; ++i) {
            // The result is read in two ways, through the document's own record and through the
            // static lookup, so a value updated in only one of them fails.
            QCOMPARE(doc->pageRecord(pages[i])->scale, after[i]);
            QCOMPARE(zt::ScrivoFile::pageById(pages[i]).scale, after[i]);
        }
        QCOMPARE(storedValues().contains(QStringLiteral("defaultScale")), saved);
    }

    // The password goes to the secret store and nowhere else.
    void proxyPasswordGoesToTheSecretStore()
    {
        // This test needs a working secret service, which the child does not have.
        if (childMode())
            QSKIP("parent only");
        const QString secret = QStringLiteral("Heslo-proxy:7");
        // Gives the search below a real zt.ini to look through; init() has removed it.
        TestEnv::writeIni("[ztcfg]\r\ndebug=1\r\n");
        auto answerer = answerAll();
        {
            Preferences dialog;
            box(dialog, "cbProxyEnabled")->click();
            field(dialog, "proxyHost")->setText(QStringLiteral("proxy.skola.cz"));
            field(dialog, "proxyPasswd")->setText(secret);
            QVERIFY(dialog.save());
        }
        QCOMPARE(answerer->titles(), QStringList());
        QString stored;
        QCOMPARE(zt::readSecret(zt::proxyPasswordKey(), stored), zt::SecretReadResult::Found);
        QCOMPARE(stored, secret);
        zt::settings()->sync();
        // The search covers hidden files and all subfolders of the test root. The settings file is
        // listed separately, so it is read wherever it lies. The password is looked for as plain
        // UTF-8 bytes.
        QDirIterator it(TestEnv::root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        QStringList files{zt::settings()->fileName()};
        while (it.hasNext())
            files << it.next();
        for (const QString &path : files)
            QVERIFY2(!fileBytes(path).contains(secret.toUtf8()), qPrintable(path));

        // The next dialog shows it again from the store.
        Preferences again;
        QCOMPARE(field(again, "proxyPasswd")->text(), secret);
        // The password read back from the secret store belongs to the loaded state, so opening the
        // dialog again does not make the proxy look changed.
        QVERIFY(!again.hasChanges());
    }

    // Without a secret service the password is not kept anywhere, and the user
    // is told so; the other proxy settings are stored.
    void proxyPasswordNotStoredIsReported()
    {
        // The parent runs the same program again for this one test, with a bus address that leads
        // nowhere. A separate process is used because changing the variable here would come too
        // late for a bus connection that is already open.
        if (!childMode()) {
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("ZT_PREFSDIALOG_CHILD"), QStringLiteral("1"));
            env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=") + TestEnv::root() + QStringLiteral("/no-such-bus"));
            child.setProcessEnvironment(env);
            // The child's output goes straight to the parent's, so the check that failed can be
            // read in the same log.
            child.setProcessChannelMode(QProcess::ForwardedChannels);
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("proxyPasswordNotStoredIsReported")});
            // Waits up to two minutes; it also fails if the child could not be started.
            QVERIFY(child.waitForFinished(120000));
            // Checked before the exit code, which means nothing after a crash. A Qt Test program
            // returns 0 only if none of its tests failed.
            QCOMPARE(child.exitStatus(), QProcess::NormalExit);
            QCOMPARE(child.exitCode(), 0);
            // Everything below runs in the child only.
            return;
        }
        const QString secret = QStringLiteral("nove-heslo-9");
        auto answerer = answerAll();
        Preferences dialog;
        box(dialog, "cbProxyEnabled")->click();
        field(dialog, "proxyHost")->setText(QStringLiteral("proxy.skola.cz"));
        field(dialog, "proxyPasswd")->setText(secret);
        // The save as a whole succeeds. A password that could not be kept is reported but holds
        // back none of the other settings.
        QVERIFY(dialog.save());
        QCOMPARE(answerer->titles(), QStringList{QStringLiteral("Heslo nebylo uloženo")});
        QVERIFY(answerer->texts().first().contains(QStringLiteral("zadat znovu")));
        const QMap<QString, QString> values = storedValues();
        QCOMPARE(values.value(QStringLiteral("proxyEnabled")), QStringLiteral("1"));
        QCOMPARE(values.value(QStringLiteral("proxyHost")), QStringLiteral("proxy.skola.cz"));
        // There must be no fallback that puts the password into the settings file. storedValues()
        // above has already synced the store, so the file is up to date when it is read.
        QVERIFY(!fileBytes(zt::settings()->fileName()).contains(secret.toUtf8()));
    }
};

ZT_TEST_MAIN(TestPrefsDialog)
#include "tst_prefsdialog.moc"
