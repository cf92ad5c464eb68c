// The preferences object: flag lookup order, the flag tables, the numeric and text
// values with their fallbacks, and the editing of the "userpref" text.

#include "support/testenv.h"

#include "config/prefs.h"
#include "config/scrivosettings.h"

#include <QFile>

using zt::prefs;
using zt::settings;
using zt::test::TestEnv;

// Runs the shared preferences object through load, lookup and set, and tries the functions that
// edit the "userpref" text. The preference tests put values into the user's settings store and
// zt.ini, call load() and compare the public fields. init() empties both stores beforehand, but
// the object itself lives on from one test to the next, so a field that load() leaves alone keeps
// its earlier value. Slots ending in _data supply the rows that the slot of the same name fetches.
// The userpref editors change a string passed to them and need no load.
class TestPrefs : public QObject {
    Q_OBJECT

private:
    // Writes straight to the store that load() reads, past setFlag and its checks, so a test can
    // plant values that setFlag would refuse, such as one for allowHidePanel.
    static void userSet(const char *key, const QVariant &v) { settings()->setValue(QLatin1String(key), v); }
    // Supplies the section heading, so callers pass bare key=value lines that end in a newline.
    static void iniLines(const QByteArray &lines) { TestEnv::writeIni("[ztcfg]\n" + lines); }

private slots:
    // QTest runs this before each test function and again before each data row, so a row does not
    // see keys stored by the row before it.
    void init()
    {
        TestEnv::clearSettings();
        settings()->clear();
        TestEnv::removeIni();
    }

    void emptyStoreGivesDocumentedWords()
    {
        prefs().load();
        // Flag n is bit n % 32 of words[n / 32]. The defaults that are on are flags 1, 2, 3, 6, 10
        // to 15, 17 and 29: 0x4e + 0xfc00 + 0x20000 + 0x20000000 = 0x2002fc4e. With both stores
        // empty the values equal the defaults.
        QCOMPARE(prefs().flagValues.words[0], 0x2002fc4eu);
        QCOMPARE(prefs().flagValues.words[1], 0u);
        QCOMPARE(prefs().flagDefaults.words[0], 0x2002fc4eu);
        QCOMPARE(prefs().flagDefaults.words[1], 0u);
        // Bits 25 and 29, allowHidePanel and printHighRes: 0x02000000 + 0x20000000.
        QCOMPARE(prefs().flagLocked.words[0], 0x22000000u);
        QCOMPARE(prefs().flagLocked.words[1], 0u);
        // The flags marked as zt.ini capable. The second word is 1 because flag 32,
        // suppressDocWriteErrMsg, is bit 0 there. The two locked flags are not in this mask,
        // although zt.ini reaches them as well.
        QCOMPARE(prefs().flagFromIni.words[0], 0xd151fc34u);
        QCOMPARE(prefs().flagFromIni.words[1], 1u);
        // Bits 1, 2 and 6 (0x02 + 0x04 + 0x40): confirmDelete, cp2HomeMsg and insImgDialog.
        QCOMPARE(prefs().flagDialogInverted.words[0], 0x46u);
        QCOMPARE(prefs().flagDialogInverted.words[1], 0u);
        // Loading touches neither store.
        QVERIFY(settings()->allKeys().isEmpty());
        QVERIFY(!QFile::exists(TestEnv::iniPath()));
    }

    // One row per flag, as the flag table lists them: key name, default, zt.ini
    // capable, locked.
    void eachFlag_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("def");
        QTest::addColumn<bool>("ini");
        QTest::addColumn<bool>("locked");
        struct Row { int n; const char *key; bool def, ini, locked; };
        // The key names are a storage format: setFlag stores flag 8 under snapToPoins exactly as
        // spelled here, so a changed spelling would no longer find values saved earlier.
        const Row rows[] = {
            {0, "suppressWarningToolFill", 0, 0, 0}, {1, "confirmDelete", 1, 0, 0},
            {2, "cp2HomeMsg", 1, 1, 0},              {3, "update", 1, 0, 0},
            {4, "video2home", 0, 1, 0},              {5, "createItemInHome", 0, 1, 0},
            {6, "insImgDialog", 1, 0, 0},            {7, "measure", 0, 0, 0},
            {8, "snapToPoins", 0, 0, 0},             {9, "suppressAuthErrMsg", 0, 0, 0},
            {10, "showNavigPanel", 1, 1, 0},         {11, "showQuickLaunchPanel", 1, 1, 0},
            {12, "showTrashPanel", 1, 1, 0},         {13, "showGraphicsToolBar", 1, 1, 0},
            {14, "showColPalToolBar", 1, 1, 0},      {15, "showPreviewDock", 1, 1, 0},
            {16, "tabletOpt", 0, 1, 0},              {17, "showDockedChapLabel", 1, 0, 0},
            {18, "suppressWarningToolHand", 0, 0, 0}, {19, "alwaysAllTools", 0, 0, 0},
            {20, "searchSelChap", 0, 1, 0},          {21, "suppressConfirmSplit2Words", 0, 0, 0},
            {22, "showPropPanel", 0, 1, 0},          {23, "suppressUNCPathWarning", 0, 0, 0},
            {24, "closeWinBut", 0, 1, 0},            {25, "allowHidePanel", 0, 0, 1},
            {26, "suppressTabletOptDialog", 0, 0, 0}, {27, "suppressWarningWinAdmin", 0, 0, 0},
            {28, "searchSelPage", 0, 1, 0},          {29, "printHighRes", 1, 0, 1},
            {30, "suppressNetConfig", 0, 1, 0},      {31, "enableQML", 0, 1, 0},
            {32, "suppressDocWriteErrMsg", 0, 1, 0},
        };
        // The key doubles as the row's tag, so a failure report names the flag.
        for (const Row &r : rows)
            QTest::newRow(r.key) << r.n << QString::fromLatin1(r.key) << r.def << r.ini << r.locked;
    }

    // Goes through four states: both stores empty, user only, zt.ini only, and both with differing
    // values. A store on its own holds the opposite of the default, so a value that was read can
    // be told from a fallback. For confirmDelete (default 1, not zt.ini capable) the results are
    // 1, then 0 from the user, then 1 because the 0 in zt.ini does not count, then 1 from the
    // user.
    void eachFlag()
    {
        QFETCH(int, n);
        QFETCH(QString, key);
        QFETCH(bool, def);
        QFETCH(bool, ini);
        QFETCH(bool, locked);
        // Flags 22 and 31 come out of load() switched off whatever the stores hold, although their
        // rows say that zt.ini may supply them.
        const bool neverLoaded = (n == 22 || n == 31);
        // The three panels cannot be hidden while allowHidePanel is off, so load() turns them on
        // even over a stored 0.
        const bool forcedOn = (n >= 10 && n <= 12); // allowHidePanel stays off here
        auto expect = [&](bool v) { return neverLoaded ? false : (forcedOn ? true : v); };
        const QByteArray other = QByteArray::number(def ? 0 : 1);

        prefs().load();
        QCOMPARE(prefs().flag(n), expect(def));
        QCOMPARE(prefs().flagKeys[n], key);

        // The user's value, under the flag's key name.
        settings()->setValue(key, other.toInt());
        prefs().load();
        // A locked flag pays no attention to the user's store and stays at its default.
        QCOMPARE(prefs().flag(n), expect(locked ? def : !def));

        // The zt.ini value alone.
        settings()->clear();
        iniLines(key.toLatin1() + "=" + other + "\n");
        prefs().load();
        // Locked flags are read from zt.ini although their ini column is 0: printHighRes=0 turns
        // the default of 1 off. For a flag that is neither locked nor zt.ini capable the line has
        // no effect.
        QCOMPARE(prefs().flag(n), expect((ini || locked) ? !def : def));

        // The user's own value wins over zt.ini where the user may set it.
        settings()->setValue(key, def ? 1 : 0);
        prefs().load();
        // zt.ini still holds the opposite value from the step before. It keeps deciding for a
        // locked flag, while for the others the user's value brings back the default.
        QCOMPARE(prefs().flag(n), expect(locked ? !def : def));
    }

    void invalidUserValuesAreIgnored_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("2") << "2";
        QTest::newRow("-1") << "-1";
        QTest::newRow("true") << "true";
        QTest::newRow("text") << "yes";
    }

    // A stored value that is neither 0 nor 1 counts as absent, so the lookup moves on to the next
    // source instead of taking 2 or "true" as on.
    void invalidUserValuesAreIgnored()
    {
        QFETCH(QString, stored);
        // tabletOpt: default off, zt.ini may supply it.
        settings()->setValue(QStringLiteral("tabletOpt"), stored);
        prefs().load();
        // There is no zt.ini yet, so the lookup ends at the default.
        QVERIFY(!prefs().flag(zt::PrefTabletOpt));
        iniLines("tabletOpt=1\n");
        prefs().load();
        QVERIFY(prefs().flag(zt::PrefTabletOpt));
        // confirmDelete: not from zt.ini, so the default decides.
        settings()->setValue(QStringLiteral("confirmDelete"), stored);
        iniLines("confirmDelete=0\n");
        prefs().load();
        QVERIFY(prefs().flag(zt::PrefConfirmDelete));
    }

    void allowHidePanelComesOnlyFromIni()
    {
        // The user asks both for hidden panels and for the right to hide them; neither request
        // takes effect without zt.ini.
        userSet("showNavigPanel", 0);
        userSet("showTrashPanel", 0);
        userSet("allowHidePanel", 1);
        prefs().load();
        QVERIFY(!prefs().flag(zt::PrefAllowHidePanel));
        QVERIFY(prefs().flag(zt::PrefShowNavigPanel));
        QVERIFY(prefs().flag(zt::PrefShowTrashPanel));

        iniLines("allowHidePanel=1\n");
        prefs().load();
        // Once zt.ini grants the right, the zeros stored earlier for two panels begin to count.
        // The quick launch panel has no stored value and keeps its default, on.
        QVERIFY(prefs().flag(zt::PrefAllowHidePanel));
        QVERIFY(!prefs().flag(zt::PrefShowNavigPanel));
        QVERIFY(!prefs().flag(zt::PrefShowTrashPanel));
        QVERIFY(prefs().flag(zt::PrefShowQuickLaunchPanel));

        // Locked flags cannot be changed by the user.
        prefs().setFlag(zt::PrefAllowHidePanel, false);
        prefs().setFlag(zt::PrefPrintHighRes, false);
        // A refused change must leave both the flag in memory and the store alone: a write would
        // have turned the stored 1 into 0 and created a printHighRes key.
        QVERIFY(prefs().flag(zt::PrefAllowHidePanel));
        QVERIFY(prefs().flag(zt::PrefPrintHighRes));
        QCOMPARE(settings()->value(QStringLiteral("allowHidePanel")).toInt(), 1); // the earlier stray value
        QVERIFY(!settings()->contains(QStringLiteral("printHighRes")));
    }

    // setFlag compares with the value in force, wherever that came from, and writes only a
    // difference. A value that equals the one in zt.ini is therefore not copied to the user's
    // store, and a later change of zt.ini still reaches the user.
    void setFlagWritesOnlyTheUserStoreWhenChanged()
    {
        const QByteArray iniText = "[ztcfg]\ntabletOpt=1\n";
        TestEnv::writeIni(iniText);
        prefs().load();
        QVERIFY(prefs().flag(zt::PrefTabletOpt));

        // The value it already has: nothing is written.
        prefs().setFlag(zt::PrefTabletOpt, true);
        prefs().setFlag(zt::PrefConfirmDelete, true);
        QVERIFY(settings()->allKeys().isEmpty());

        prefs().setFlag(zt::PrefTabletOpt, false);
        prefs().setFlag(zt::PrefSnapToPoins, true);
        QVERIFY(!prefs().flag(zt::PrefTabletOpt));
        QVERIFY(prefs().flag(zt::PrefSnapToPoins));
        // The 0 has to be stored as a value. If the key were merely left out, the next load would
        // take tabletOpt=1 from zt.ini again.
        QCOMPARE(settings()->value(QStringLiteral("tabletOpt")).toInt(), 0);
        QCOMPARE(settings()->value(QStringLiteral("snapToPoins")).toInt(), 1);
        QCOMPARE(settings()->allKeys().size(), 2);

        QFile ini(TestEnv::iniPath());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        // The file is opened without the Text flag, so this compares it byte for byte.
        QCOMPARE(ini.readAll(), iniText);

        // The stored values are read back.
        prefs().load();
        QVERIFY(!prefs().flag(zt::PrefTabletOpt));
        QVERIFY(prefs().flag(zt::PrefSnapToPoins));

        // A never-loaded flag can be set for the run, but is off after the next load.
        prefs().setFlag(zt::PrefEnableQML, true);
        QVERIFY(prefs().flag(zt::PrefEnableQML));
        QCOMPARE(settings()->value(QStringLiteral("enableQML")).toInt(), 1);
        prefs().load();
        // The 1 is still in the store at this point, yet load() leaves the flag off.
        QVERIFY(!prefs().flag(zt::PrefEnableQML));
    }

    void flagFoundUnderOlderNameMovesToCurrentName()
    {
        prefs().load();
        // The key entry is changed after load() and readFlag is called directly, so no load comes
        // between the edit and the lookup.
        prefs().flagKeys[zt::PrefMeasure] = QStringLiteral("measure, measureOld");
        userSet("measureOld", 1);
        // An entry may list several names parted by commas, the current one first. Nothing is
        // stored under measure, so readFlag takes the 1 from measureOld, stores it under measure
        // and removes the old key. Reading a flag can thus change the store.
        QVERIFY(prefs().readFlag(zt::PrefMeasure));
        QVERIFY(!settings()->contains(QStringLiteral("measureOld")));
        QCOMPARE(settings()->value(QStringLiteral("measure")).toInt(), 1);
    }

    void xorShowsInvertedFlags()
    {
        prefs().load();
        // The mask turns three boxes round: 0x2002fc4e ^ 0x46 = 0x2002fc08. Flag 3, update, lies
        // outside the mask and stays on.
        zt::PrefFlags shown = zt::xorFlags(prefs().flagValues, prefs().flagDialogInverted);
        // confirmDelete is on and inverted: its box shows unticked.
        QVERIFY(!shown.test(zt::PrefConfirmDelete));
        QVERIFY(shown.test(zt::PrefUpdate));
        // Applying the same mask twice gives the original back, so one function serves for showing
        // the flags and for taking them over again.
        QCOMPARE(zt::xorFlags(shown, prefs().flagDialogInverted), prefs().flagValues);
    }

    // Numeric and text values: what the user store holds (null: nothing), what
    // zt.ini holds, and the field's value after a load.
    void values_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("user");
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QVariant>("expected");
        // An invalid QVariant makes values() store nothing. That differs from QVariant(""), which
        // is valid and stores an empty text.
        const QVariant none;
        QTest::newRow("eraser default") << "eraserWidthMul" << none << QByteArray() << QVariant(8.0);
        QTest::newRow("eraser 2.5") << "eraserWidthMul" << QVariant("2.5") << QByteArray() << QVariant(2.5);
        // Text that does not read as a number gives the default, not 0.
        QTest::newRow("eraser text") << "eraserWidthMul" << QVariant("x") << QByteArray() << QVariant(8.0);
        // The scale is read as a fraction and rounded to a whole number, with halves going up: 2.5
        // gives 3 and 99.5 gives 100. Values outside 1 to 100 give 1 and not the nearer limit, so
        // 101 becomes 1, and so does 1e30, which no int could hold.
        QTest::newRow("scale 2.5") << "freeHandScale" << QVariant("2.5") << QByteArray() << QVariant(3);
        QTest::newRow("scale 1.4") << "freeHandScale" << QVariant("1.4") << QByteArray() << QVariant(1);
        QTest::newRow("scale 99.5") << "freeHandScale" << QVariant("99.5") << QByteArray() << QVariant(100);
        QTest::newRow("scale 0") << "freeHandScale" << QVariant("0") << QByteArray() << QVariant(1);
        QTest::newRow("scale 101") << "freeHandScale" << QVariant("101") << QByteArray() << QVariant(1);
        QTest::newRow("scale huge") << "freeHandScale" << QVariant("1e30") << QByteArray() << QVariant(1);
        QTest::newRow("scale none") << "freeHandScale" << none << QByteArray() << QVariant(1);
        QTest::newRow("tools default") << "tabletToolsSize" << none << QByteArray() << QVariant(64);
        QTest::newRow("tools ini") << "tabletToolsSize" << none << QByteArray("tabletToolsSize=48") << QVariant(48);
        QTest::newRow("tools user") << "tabletToolsSize" << QVariant("500") << QByteArray("tabletToolsSize=48")
                                    << QVariant(500);
        // An unreadable user value does not end the lookup: the 32 from zt.ini comes before the
        // default of 64.
        QTest::newRow("tools user text") << "tabletToolsSize" << QVariant("x")
                                         << QByteArray("tabletToolsSize=32") << QVariant(32);
        QTest::newRow("measure font") << "measureFontSize" << none << QByteArray() << QVariant(8);
        QTest::newRow("measure font 12") << "measureFontSize" << QVariant("12") << QByteArray() << QVariant(12);
        QTest::newRow("drop-down") << "dropDownLimit" << none << QByteArray() << QVariant(0);
        QTest::newRow("drop-down 20") << "dropDownLimit" << QVariant("20") << QByteArray() << QVariant(20);
        QTest::newRow("lang default") << "lang" << none << QByteArray() << QVariant("cs_CZ");
        QTest::newRow("lang ini") << "lang" << none << QByteArray("lang=en_US") << QVariant("en_US");
        QTest::newRow("lang user") << "lang" << QVariant("de_DE") << QByteArray("lang=en_US") << QVariant("de_DE");
        // The stored words map to 0, 1 and 2; with nothing stored the result is the same as for
        // freehand_line.
        QTest::newRow("ruler approx") << "rulerLineType" << QVariant("approx_line") << QByteArray() << QVariant(0);
        QTest::newRow("ruler line") << "rulerLineType" << QVariant("line") << QByteArray() << QVariant(1);
        QTest::newRow("ruler freehand") << "rulerLineType" << QVariant("freehand_line") << QByteArray()
                                        << QVariant(2);
        QTest::newRow("ruler none") << "rulerLineType" << none << QByteArray() << QVariant(2);
        // The key is eraserMode, but the field compared is the bool eraseAll. A missing value
        // counts as "all".
        QTest::newRow("eraser freehand") << "eraserMode" << QVariant("freehand") << QByteArray() << QVariant(false);
        QTest::newRow("eraser all") << "eraserMode" << QVariant("all") << QByteArray() << QVariant(true);
        QTest::newRow("eraser none") << "eraserMode" << none << QByteArray() << QVariant(true);
        QTest::newRow("tips 2") << "toolTipsMode" << QVariant("2") << QByteArray() << QVariant(2);
        // Both 3 and -1 lie outside the range 0 to 2 and fall back to 0.
        QTest::newRow("tips 3") << "toolTipsMode" << QVariant("3") << QByteArray() << QVariant(0);
        QTest::newRow("tips -1") << "toolTipsMode" << QVariant("-1") << QByteArray() << QVariant(0);
        QTest::newRow("mirror user") << "localDocRootMirror" << QVariant("/srv/m") << QByteArray("localDocRootMirror=/i")
                                     << QVariant("/srv/m");
        // An empty user text counts as missing here and lets zt.ini decide, unlike panelPos
        // further down.
        QTest::newRow("mirror ini") << "localDocRootMirror" << QVariant("") << QByteArray("localDocRootMirror=/i")
                                    << QVariant("/i");
        // Surrounding blanks are cut off. A zero on either side of the colon is no usable scale
        // and leaves the field empty.
        QTest::newRow("scale blanks") << "defaultScale" << QVariant("  1:50 ") << QByteArray() << QVariant("1:50");
        QTest::newRow("scale 0:50") << "defaultScale" << QVariant("0:50") << QByteArray() << QVariant("");
        QTest::newRow("scale 1:0") << "defaultScale" << QVariant("1:0") << QByteArray() << QVariant("");
        QTest::newRow("scale ini") << "defaultScale" << none << QByteArray("defaultScale=1:200")
                                   << QVariant("1:200");
        // -1 means that no choice was made. The words are trimmed but matched with their case, so
        // "Wizard" is no choice either.
        QTest::newRow("newIC none") << "newIC" << none << QByteArray() << QVariant(-1);
        QTest::newRow("newIC wizard") << "newIC" << QVariant(" wizard ") << QByteArray() << QVariant(1);
        QTest::newRow("newIC configurator") << "newIC" << QVariant("configurator") << QByteArray() << QVariant(0);
        QTest::newRow("newIC case") << "newIC" << QVariant("Wizard") << QByteArray() << QVariant(-1);
        QTest::newRow("newIC ini") << "newIC" << none << QByteArray("newIC=configurator") << QVariant(0);
        // The upper limit is tested from both sides: 35791 is accepted and 35792 gives 0, as a
        // negative number does.
        QTest::newRow("autosave 35791") << "autoSavePeriod" << QVariant("35791") << QByteArray() << QVariant(35791);
        QTest::newRow("autosave 35792") << "autoSavePeriod" << QVariant("35792") << QByteArray() << QVariant(0);
        QTest::newRow("autosave -5") << "autoSavePeriod" << QVariant("-5") << QByteArray() << QVariant(0);
        QTest::newRow("autosave ini") << "autoSavePeriod" << none << QByteArray("autoSavePeriod=5") << QVariant(5);
        // The user's 0 is a value and not a gap, so the 5 from zt.ini is not used.
        QTest::newRow("autosave user 0") << "autoSavePeriod" << QVariant("0") << QByteArray("autoSavePeriod=5")
                                         << QVariant(0);
        // "#" marks that nothing was stored, which keeps that case apart from a stored empty text.
        QTest::newRow("panels none") << "panelPos" << none << QByteArray() << QVariant("#");
        QTest::newRow("panels empty") << "panelPos" << QVariant("") << QByteArray() << QVariant("");
        QTest::newRow("panels text") << "panelPos" << QVariant("a;b") << QByteArray() << QVariant("a;b");
    }

    void values()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, user);
        QFETCH(QByteArray, ini);
        QFETCH(QVariant, expected);
        if (user.isValid())
            settings()->setValue(key, user);
        if (!ini.isEmpty())
            iniLines(ini + "\n");
        // Through the stored file, as at a program start.
        settings()->sync();
        prefs().load();
        const zt::Prefs &p = prefs();
        // A snapshot of the fields by key name, taken after the load. A new key in values_data
        // needs an entry here too.
        const QMap<QString, QVariant> fields = {
            {"eraserWidthMul", p.eraserWidthMul}, {"freeHandScale", p.freeHandScale},
            {"tabletToolsSize", p.tabletToolsSize}, {"measureFontSize", p.measureFontSize},
            {"dropDownLimit", p.dropDownLimit},   {"lang", p.lang},
            {"rulerLineType", p.rulerLineType},   {"eraserMode", p.eraseAll},
            {"toolTipsMode", p.toolTipsMode},     {"localDocRootMirror", p.localDocRootMirror},
            {"defaultScale", p.defaultScale},     {"newIC", p.newIC},
            {"autoSavePeriod", p.autoSavePeriod}, {"panelPos", p.panelPos},
        };
        // QMap::value() returns an invalid QVariant for an unknown key; this check reports the
        // missing entry as such instead of as a wrong value.
        QVERIFY(fields.contains(key));
        QCOMPARE(fields.value(key), expected);
    }

    void newICUnsetMeansWizard()
    {
        prefs().load();
        QCOMPARE(prefs().newIC, -1);
        QVERIFY(prefs().useWizards());
        // This changes only the field: the store is still empty afterwards, so the next load would
        // bring back -1.
        prefs().setUseWizards(false);
        QCOMPARE(prefs().newIC, 0);
        QVERIFY(!prefs().useWizards());
        QVERIFY(settings()->allKeys().isEmpty());
    }

    void textEditGeomKeepsEarlierValueWhenUnreadable()
    {
        userSet("textEditGeom", QStringLiteral("10,20:300x200"));
        prefs().load();
        // A copy, because the later loads work on the same field. The text reads
        // left,top:widthxheight, and QRect counts its right and bottom edges as inside: 10 + 300 -
        // 1 = 309 and 20 + 200 - 1 = 219.
        const QRect r = prefs().textEditGeom;
        QCOMPARE(r.left(), 10);
        QCOMPARE(r.top(), 20);
        QCOMPARE(r.right(), 309);
        QCOMPARE(r.bottom(), 219);

        // A comma stands where the colon belongs, so the text does not fit. load() then leaves the
        // field as it was, which is why the readable text has to be loaded first.
        userSet("textEditGeom", QStringLiteral("10,20,300,200"));
        prefs().load();
        QCOMPARE(prefs().textEditGeom, r);

        // Numbers too large for an int do not read either.
        userSet("textEditGeom", QStringLiteral("1,2:99999999999x4"));
        prefs().load();
        QCOMPARE(prefs().textEditGeom, r);

        // The pattern is found anywhere in the text.
        userSet("textEditGeom", QStringLiteral("geometry 5,6:70x80 end"));
        prefs().load();
        // The expected rectangle differs from r, which proves that a readable text is taken again
        // after the failed ones.
        QCOMPARE(prefs().textEditGeom, QRect(5, 6, 70, 80));
    }

    // The function looks into both stores at the time of the call, so no load() is needed here.
    void readTextPreferenceFallsBackToIni()
    {
        iniLines("calc=kcalc\n");
        QCOMPARE(zt::readTextPreference(QStringLiteral("calc")), QStringLiteral("kcalc"));
        userSet("calc", QStringLiteral("gnome-calculator"));
        QCOMPARE(zt::readTextPreference(QStringLiteral("calc")), QStringLiteral("gnome-calculator"));
        // QString compares null and empty as equal, so either result passes.
        QCOMPARE(zt::readTextPreference(QStringLiteral("nothing")), QString());
    }

    // --- the "userpref" text ---

    void userprefSequence()
    {
        // The text is a list of entries parted by "#", each a bare word or a key=value pair. The
        // last step removes the word acUseShade, and the pair acUseShade=1 has to survive it
        // because a pair is a different entry.
        QString t;
        zt::userprefSetBool(t, QStringLiteral("acUseShade"), true);
        zt::userprefSetWord(t, QStringLiteral("qpCalc"), true);
        QCOMPARE(t, QStringLiteral("acUseShade=1#qpCalc"));
        zt::userprefSetWord(t, QStringLiteral("qpCalc"), false);
        QCOMPARE(t, QStringLiteral("acUseShade=1"));
        zt::userprefSetWord(t, QStringLiteral("acUseShade"), false);
        QCOMPARE(t, QStringLiteral("acUseShade=1"));
    }

    void userprefSetWord_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("expected");
        QTest::newRow("add to empty") << "" << "qpCalc" << true << "qpCalc";
        QTest::newRow("append") << "a=1" << "qpCalc" << true << "a=1#qpCalc";
        QTest::newRow("not twice") << "qpCalc#a=1" << "qpCalc" << true << "qpCalc#a=1";
        // Entries are compared whole. A plain substring search would find qpCalc inside qpCalcX
        // and add nothing.
        QTest::newRow("longer word is another") << "qpCalcX" << "qpCalc" << true << "qpCalcX#qpCalc";
        QTest::newRow("remove only") << "qpCalc" << "qpCalc" << false << "";
        QTest::newRow("remove other single") << "qpClock" << "qpCalc" << false << "qpClock";
        QTest::newRow("remove first") << "qpCalc#a=1" << "qpCalc" << false << "a=1";
        // One separator has to go with the word, or a=1##b=2 would be left with an empty entry in
        // the middle.
        QTest::newRow("remove middle") << "a=1#qpCalc#b=2" << "qpCalc" << false << "a=1#b=2";
        QTest::newRow("remove last") << "a=1#qpCalc" << "qpCalc" << false << "a=1";
        // Cutting out the first substring match would damage the other entry and leave X#qpCalc.
        QTest::newRow("remove exact only") << "qpCalcX#qpCalc" << "qpCalc" << false << "qpCalcX";
        QTest::newRow("missing") << "a=1#b=2" << "qpCalc" << false << "a=1#b=2";
        QTest::newRow("pair is no word") << "a=1#qpCalc=1" << "qpCalc" << false << "a=1#qpCalc=1";
    }

    void userprefSetWord()
    {
        QFETCH(QString, text);
        QFETCH(QString, word);
        QFETCH(bool, present);
        QFETCH(QString, expected);
        // QFETCH makes a local copy of the value, so text can be edited in place without changing
        // the row.
        zt::userprefSetWord(text, word, present);
        QCOMPARE(text, expected);
    }

    void userprefSetBool_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty on") << "" << "acUseShade" << true << "acUseShade=1";
        // Off is written out as =0, so a key that was switched off differs from one that was never
        // set.
        QTest::newRow("empty off") << "" << "acUseShade" << false << "acUseShade=0";
        QTest::newRow("append") << "qpCalc" << "acUseShade" << true << "qpCalc#acUseShade=1";
        QTest::newRow("replace first") << "acUseShade=1#qpCalc" << "acUseShade" << false << "acUseShade=0#qpCalc";
        // The old value is replaced up to the next "#" or the end of the text. Changing only its
        // first character would leave 10.
        QTest::newRow("replace long value") << "a=1#acUseShade=10" << "acUseShade" << true << "a=1#acUseShade=1";
        QTest::newRow("replace empty value") << "acUseShade=" << "acUseShade" << true << "acUseShade=1";
        // The text acUseShade=0 also occurs inside xacUseShade=0, so a key must match from the
        // start of an entry.
        QTest::newRow("suffix key is another") << "xacUseShade=0" << "acUseShade" << true
                                               << "xacUseShade=0#acUseShade=1";
        // A key is matched as literal text, not as a pattern.
        QTest::newRow("pattern characters") << "aXb=0" << "a.b" << true << "aXb=0#a.b=1";
        QTest::newRow("pattern key found") << "a.b=0#c" << "a.b" << true << "a.b=1#c";
    }

    void userprefSetBool()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(bool, value);
        QFETCH(QString, expected);
        zt::userprefSetBool(text, key, value);
        QCOMPARE(text, expected);
    }

    void userprefSetValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first") << "a=1#b=2" << "a" << "7" << "a=7#b=2";
        // An empty value keeps the key and its equals sign; the entry is not removed.
        QTest::newRow("last, empty value") << "a=1#b=2" << "b" << "" << "a=1#b=";
        // The new value is longer than the old one, so the entry behind it has to move along
        // unharmed.
        QTest::newRow("middle") << "a=1#b=2#c=3" << "b" << "55" << "a=1#b=55#c=3";
        QTest::newRow("empty text") << "" << "k" << "v" << "k=v";
        QTest::newRow("append") << "a=1" << "b" << "2" << "a=1#b=2";
        QTest::newRow("suffix key is another") << "xa=1" << "a" << "2" << "xa=1#a=2";
    }

    void userprefSetValue()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        zt::userprefSetValue(text, key, value);
        QCOMPARE(text, expected);
    }

    void readSearchChoice_data()
    {
        QTest::addColumn<QVariant>("userpref");
        QTest::addColumn<bool>("remember");
        QTest::addColumn<int>("dialog");
        QTest::newRow("none") << QVariant() << false << 0;
        QTest::newRow("both") << QVariant("searchRememberTheChoice#searchDefaultDialog=2#acUseShade=1") << true << 2;
        QTest::newRow("last entry") << QVariant("qpCalc#searchDefaultDialog=3") << false << 3;
        // The unreadable number gives 0 and does not disturb the other choice.
        QTest::newRow("not a number") << QVariant("searchRememberTheChoice#searchDefaultDialog=x") << true << 0;
        QTest::newRow("longer word") << QVariant("searchRememberTheChoiceX") << false << 0;
    }

    void readSearchChoice()
    {
        QFETCH(QVariant, userpref);
        QFETCH(bool, remember);
        QFETCH(int, dialog);
        if (userpref.isValid())
            settings()->setValue(QStringLiteral("userpref"), userpref);
        // Both outputs start with wrong values, so a row passes only if the function writes them,
        // even when there is no userpref at all.
        bool r = !remember;
        int d = -7;
        zt::readSearchChoice(r, d);
        QCOMPARE(r, remember);
        QCOMPARE(d, dialog);
    }
};

// The moc file is included below because the Q_OBJECT class is defined in this .cpp file; its
// meta-object code needs to see the class.
ZT_TEST_MAIN(TestPrefs)
#include "tst_prefs.moc"
