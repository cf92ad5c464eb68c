// The page scene and the document reach the main window through SceneHost and
// DocumentHost. A hook with a default body does nothing unless the window
// answers it, so every such hook needs an override in one of the window's
// hosts (the classes under mainwindow/ that derive from the interface), and no
// override may be left empty, unless a comment of the host's header that
// begins "On purpose," names the hook and says what is left out. This test
// reads the interface headers and the hosts' sources of the checkout.
#include "support/testenv.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

struct HosthooksMember {
    QString name;
    bool pure = false;     // "= 0"
    bool override = false; // marked override
    // Set for an inline body that is blank or holds nothing but clear() calls and at most one
    // plain default return. Blanks are removed before matching: { m_name.clear(); return
    // QString(); } becomes m_name.clear();returnQString(); and matches, while returnm_tool; does
    // not. A declaration without a body leaves it false; its definition is looked for in the
    // sources.
    bool emptyBody = false;
};

// The names a comment block that begins "On purpose," gives before its first
// colon (the reason follows it).
QSet<QString> hosthooksExcused(const QString &text)
{
    QSet<QString> names;
    QStringList blocks;
    bool inBlock = false;
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        // A line that does not start with a comment sign, a blank one included, ends the block. A
        // comment behind code on the same line is therefore not read.
        if (!line.startsWith(QLatin1String("//"))) {
            inBlock = false;
            continue;
        }
        const QString comment = line.mid(2).trimmed();
        if (comment.startsWith(QLatin1String("On purpose,"))) {
            inBlock = true;
            blocks << QString();
        }
        // Lines are joined with a blank, so the names and the colon may stand on later lines than
        // the opening words.
        if (inBlock)
            blocks.last() += comment + QLatin1Char(' ');
    }
    static const QRegularExpression word(QStringLiteral("\\b[A-Za-z_]\\w*\\b"));
    for (const QString &block : qAsConst(blocks)) {
        // 11 is the length of "On purpose,". Without a colon the whole block counts as names.
        // Ordinary words such as keeps or the are collected too, which does no harm because the
        // set is only asked for hook names.
        const QString named = block.mid(11).section(QLatin1Char(':'), 0, 0);
        auto it = word.globalMatch(named);
        while (it.hasNext())
            names.insert(it.next().captured());
    }
    return names;
}

// Comments have to go before the matching, as a brace, a semicolon or the word virtual in one
// would be taken for code. The block pattern is lazy and lets the dot match line ends, so it stops
// at the first closing sign, however many lines down.
QString hosthooksStripComments(const QString &text)
{
    QString out = text;
    out.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    out.remove(QRegularExpression(QStringLiteral("//[^\\n]*")));
    return out;
}

// The text between the braces of the class's body; empty when it is not there.
QString hosthooksClassBody(const QString &text, const QString &className)
{
    // No semicolon may come between the name and the brace, which passes over a forward
    // declaration such as class Host; and the word boundary keeps Host from matching HostList.
    const QRegularExpression head(QStringLiteral("class\\s+%1\\b[^;{]*\\{").arg(className));
    const QRegularExpressionMatch m = head.match(text);
    if (!m.hasMatch())
        return QString();
    // The match ends behind the opening brace, so counting starts at 1 and the brace that brings
    // it to 0 closes the class; inner bodies are passed over.
    int depth = 1;
    for (int i = m.capturedEnd(); i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('{'))
            ++depth;
        else if (text.at(i) == QLatin1Char('}') && --depth == 0)
            return text.mid(m.capturedEnd(), i - m.capturedEnd());
    }
    return QString();
}

// The member functions declared in a class body (comments already removed).
QList<HosthooksMember> hosthooksMembers(const QString &body)
{
    // Characters are collected into declaration until a semicolon or an opening brace ends it;
    // then finish() turns it into a member or drops it.
    QList<HosthooksMember> members;
    // Access labels and Q_OBJECT have no semicolon, so they end up in front of the next
    // declaration and are cut out there.
    static const QRegularExpression label(
        QStringLiteral("\\b(public|private|protected)(\\s+(slots|Q_SLOTS))?\\s*:|\\bsignals\\s*:|\\bQ_OBJECT\\b"));
    // The first name with a parenthesis behind it is the function: editText in bool
    // editText(QString &html, bool plain) override. Plain fields have none and are dropped.
    static const QRegularExpression nameBeforeParen(QStringLiteral("(~?\\b[A-Za-z_]\\w*)\\s*\\("));
    static const QRegularExpression pureTail(QStringLiteral("\\)\\s*(const\\s*)?=\\s*0\\s*$"));
    static const QRegularExpression overrideWord(QStringLiteral("\\boverride\\b"));
    QString declaration;
    auto finish = [&](const QString &bodyText, bool hasBody) {
        QString decl = declaration;
        decl.remove(label);
        decl = decl.simplified();
        // Cleared before the early return, or the text of a skipped field would run into the next
        // declaration.
        declaration.clear();
        const QRegularExpressionMatch m = nameBeforeParen.match(decl);
        if (!m.hasMatch())
            return;
        HosthooksMember member;
        member.name = m.captured(1);
        member.pure = pureTail.match(decl).hasMatch();
        member.override = overrideWord.match(decl).hasMatch();
        // Clearing the outputs answers nothing either.
        member.emptyBody = hasBody && bodyText.simplified().remove(QLatin1Char(' ')).contains(
                                          QRegularExpression(QStringLiteral(
                                              "^(\\w+(\\.|->)clear\\(\\);)*"
                                              "(return(\\{\\}|false|nullptr|0|-1|QString\\(\\))?;)?$")));
        if (!member.name.startsWith(QLatin1Char('~')))
            members.append(member);
    };
    for (int i = 0; i < body.size(); ++i) {
        const QChar c = body.at(i);
        if (c == QLatin1Char(';')) {
            finish(QString(), false);
        } else if (c == QLatin1Char('{')) {
            int depth = 1;
            // j stops one past the matching brace, hence the length j - i - 2: for {} at i = 10, j
            // is 12 and the body has 0 characters.
            int j = i + 1;
            for (; j < body.size() && depth > 0; ++j) {
                if (body.at(j) == QLatin1Char('{'))
                    ++depth;
                else if (body.at(j) == QLatin1Char('}'))
                    --depth;
            }
            finish(body.mid(i + 1, j - i - 2), true);
            i = j - 1;
            // i now stands on the closing brace; a semicolon after it, as behind a nested type, is
            // taken too, so that it does not end another, empty declaration.
            if (i + 1 < body.size() && body.at(i + 1) == QLatin1Char(';'))
                ++i;
        } else {
            declaration += c;
        }
    }
    return members;
}

struct HosthooksHost {
    QString className;
    // Kept with its comments, because the excuses are read from it.
    QString header;            // the header's text
    QStringList sources;       // the texts of the sources that define its members
};

// What is wrong with the hosts' answers to the interface: one line per hook.
QStringList hosthooksProblems(const QString &interfaceHeader, const QString &interfaceName,
                              const QList<HosthooksHost> &hosts)
{
    QStringList problems;
    // Only the functions declared virtual in the interface count.
    const QString body = hosthooksClassBody(hosthooksStripComments(interfaceHeader), interfaceName);
    // Hook name to whether it has a default, that is, is not pure. Overloads share one entry, and
    // the map's order keeps the order of the reported lines fixed.
    QMap<QString, bool> hooks;
    {
        static const QRegularExpression virtualDecl(
            QStringLiteral("\\bvirtual\\b[^;{]*?(\\b[A-Za-z_]\\w*)\\s*\\(([^;{]*)"));
        auto it = virtualDecl.globalMatch(body);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            if (m.captured(1).startsWith(QLatin1Char('~')))
                continue;
            // The rest of the declaration must end in a closing parenthesis and = 0; a default
            // argument such as plain = false stands before the parenthesis and does not count.
            const bool pure = QRegularExpression(QStringLiteral("\\)\\s*(const\\s*)?=\\s*0\\s*$"))
                                  .match(m.captured(2).trimmed())
                                  .hasMatch();
            hooks.insert(m.captured(1), !pure);
        }
    }
    // No hooks is reported as a problem of its own: a renamed interface or a header the patterns
    // cannot read would otherwise pass with nothing checked.
    if (hooks.isEmpty())
        return {QStringLiteral("%1: no hooks read").arg(interfaceName)};
    if (hosts.isEmpty())
        return {QStringLiteral("%1: no host of the main window found").arg(interfaceName)};

    // Pooled over the hosts: an override or an excuse in one of them settles the hook for the
    // whole window.
    QSet<QString> answered;
    QSet<QString> excused;
    QStringList empty;
    for (const HosthooksHost &host : hosts) {
        excused += hosthooksExcused(host.header);
        const QString hostBody = hosthooksClassBody(hosthooksStripComments(host.header), host.className);
        for (const HosthooksMember &member : hosthooksMembers(hostBody)) {
            if (!member.override || !hooks.contains(member.name))
                continue;
            answered.insert(member.name);
            if (member.emptyBody)
                empty << QStringLiteral("%1::%2").arg(host.className, member.name);
        }
        // Out-of-line definitions with an empty body, or one that only clears
        // its outputs.
        const QRegularExpression emptyDefinition(
            QStringLiteral("\\b%1::(\\w+)\\s*\\(([^()]|\\([^()]*\\))*\\)\\s*(const\\s*)?"
                           "\\{(\\s*\\w+\\s*(\\.|->)\\s*clear\\s*\\(\\s*\\)\\s*;)*\\s*\\}")
                .arg(host.className));
        // The parameter list may hold one level of inner parentheses. Here a body that only
        // returns a default is not counted as empty, unlike an inline one.
        for (const QString &source : host.sources) {
            auto it = emptyDefinition.globalMatch(hosthooksStripComments(source));
            while (it.hasNext()) {
                const QString name = it.next().captured(1);
                // The pattern also finds empty constructors and helpers of the host; those are no
                // hooks.
                if (hooks.contains(name))
                    empty << QStringLiteral("%1::%2").arg(host.className, name);
            }
        }
    }
    for (auto it = hooks.cbegin(); it != hooks.cend(); ++it) {
        // Pure hooks are left out here, since the compiler already refuses to create an object of
        // a host that lacks one.
        if (it.value() && !answered.contains(it.key()) && !excused.contains(it.key()))
            problems << QStringLiteral("%1::%2 has a default and no override in the main window's hosts")
                            .arg(interfaceName, it.key());
    }
    for (const QString &entry : qAsConst(empty)) {
        // Turns WinHost::refresh into refresh, the form in which excuses are kept.
        const QString name = entry.section(QStringLiteral("::"), 1);
        if (!excused.contains(name))
            problems << QStringLiteral("%1 is empty without an \"On purpose,\" comment").arg(entry);
    }
    // Two empty overloads of one hook would give the same line twice.
    problems.removeDuplicates();
    return problems;
}

// An unreadable file and an empty one both give an empty string; the test checks the interface
// header for it, while a host header read this way simply yields no classes.
QString hosthooksRead(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// The main window's hosts of the interface, with the sources under mainwindow/
// that define their members.
QList<HosthooksHost> hosthooksTreeHosts(const QString &root, const QString &interfaceName)
{
    QList<HosthooksHost> hosts;
    // Takes the class name and the base list of a definition; a class without bases has no colon
    // and does not match.
    const QRegularExpression head(QStringLiteral("class\\s+(\\w+)\\s*(final\\s*)?:([^{;]*)\\{"));
    const QRegularExpression base(QStringLiteral("\\bpublic\\s+(zt::)?%1\\b").arg(interfaceName));
    QStringList sources;
    QDirIterator files(root + QStringLiteral("/mainwindow"), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                       QDir::Files, QDirIterator::Subdirectories);
    QStringList headers;
    while (files.hasNext()) {
        const QString path = files.next();
        (path.endsWith(QLatin1String(".h")) ? headers : sources) << path;
    }
    for (const QString &path : qAsConst(headers)) {
        const QString text = hosthooksRead(path);
        auto it = head.globalMatch(hosthooksStripComments(text));
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            if (!base.match(m.captured(3)).hasMatch())
                continue;
            HosthooksHost host;
            host.className = m.captured(1);
            host.header = text;
            for (const QString &source : qAsConst(sources)) {
                const QString code = hosthooksRead(source);
                // A mention of the class's scope is enough to take the source; whether it holds an
                // empty definition is decided in hosthooksProblems().
                if (code.contains(host.className + QStringLiteral("::")))
                    host.sources << code;
            }
            hosts << host;
        }
    }
    return hosts;
}

// The hooks read from it are tool and refresh, both pure, and openLink, editText and login with a
// default. The constructor and the destructor are not marked virtual and are not read. The comment
// inside is stripped first, and the declaration over two lines still matches.
const char *const hosthooksInterface = R"(
class Host : public QObject {
    Q_OBJECT
public:
    explicit Host(QObject *parent = nullptr);
    ~Host() override;
    virtual int tool() = 0;
    // A default.
    virtual void openLink(const QUrl &url);
    virtual bool editText(QString &html,
                          bool plain = false);
    virtual QString login();
public slots:
    virtual void refresh() = 0;
};
)";

} // namespace

class TestHostHooks : public QObject {
    Q_OBJECT

private slots:
    void mainWindowAnswersEveryHook_data()
    {
        QTest::addColumn<QString>("interfaceHeader");
        QTest::addColumn<QString>("interfaceName");
        QTest::newRow("scene") << QStringLiteral("scene/scenehost.h") << QStringLiteral("SceneHost");
        QTest::newRow("document") << QStringLiteral("document/documenthost.h") << QStringLiteral("DocumentHost");
    }

    void mainWindowAnswersEveryHook()
    {
        QFETCH(QString, interfaceHeader);
        QFETCH(QString, interfaceName);
        const QString root = qEnvironmentVariable("ZT_SOURCE_DIR");
        QVERIFY2(!root.isEmpty(), "ZT_SOURCE_DIR names the checkout");
        const QString text = hosthooksRead(root + QLatin1Char('/') + interfaceHeader);
        // hosthooksRead() gives an empty text on failure, so a wrong path stops here.
        QVERIFY(!text.isEmpty());
        const QList<HosthooksHost> hosts = hosthooksTreeHosts(root, interfaceName);
        QVERIFY(!hosts.isEmpty());
        const QStringList problems = hosthooksProblems(text, interfaceName, hosts);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // The reading itself, on small headers: what counts as answered, empty or
    // excused.
    void readsHooksAndAnswers_data()
    {
        QTest::addColumn<QString>("hostHeader");
        QTest::addColumn<QString>("hostSource");
        QTest::addColumn<QStringList>("problems");

        // Rows that need another header change a copy of this one, since remove() and replace()
        // work in place. Both do nothing when the text is not found, so the searched strings must
        // match these lines exactly.
        const QString answered = QStringLiteral(
            "class WinHost : public Host {\n"
            "    int tool() override;\n"
            "    void openLink(const QUrl &url) override;\n"
            "    bool editText(QString &html, bool plain) override;\n"
            "    QString login() override;\n"
            "public slots:\n"
            "    void refresh() override;\n"
            "};\n");
        QTest::newRow("all answered") << answered << QString() << QStringList();
        QTest::newRow("a default not overridden")
            << QString(answered).remove(QStringLiteral("    QString login() override;\n")) << QString()
            << QStringList{QStringLiteral("Host::login has a default and no override in the main window's hosts")};
        QTest::newRow("a pure hook needs no check when missing")
            << QString(answered).remove(QStringLiteral("    int tool() override;\n")) << QString() << QStringList();
        QTest::newRow("excused by a comment")
            << QString(answered).replace(QStringLiteral("    QString login() override;\n"),
                                         QStringLiteral("    // On purpose, login keeps the default: nobody\n"
                                                        "    // signs in here.\n"))
            << QString() << QStringList();
        // login stands after the colon, in the reason, so only tool and the other words before the
        // colon are excused.
        QTest::newRow("a hook named in the reason is not excused")
            << QString(answered).replace(QStringLiteral("    QString login() override;\n"),
                                         QStringLiteral("    // On purpose, tool keeps its answer: login and\n"
                                                        "    // refresh say the rest.\n"))
            << QString()
            << QStringList{QStringLiteral("Host::login has a default and no override in the main window's hosts")};
        QTest::newRow("a comment elsewhere does not excuse")
            << QString(answered).replace(QStringLiteral("    QString login() override;\n"),
                                         QStringLiteral("    // login comes later.\n"))
            << QString()
            << QStringList{QStringLiteral("Host::login has a default and no override in the main window's hosts")};
        // refresh is pure in the interface, yet its empty answer is reported: the check for empty
        // bodies covers hooks of both kinds.
        QTest::newRow("empty inline override")
            << QString(answered).replace(QStringLiteral("void refresh() override;"),
                                         QStringLiteral("void refresh() override {}"))
            << QString() << QStringList{QStringLiteral("WinHost::refresh is empty without an \"On purpose,\" comment")};
        QTest::newRow("inline default answer")
            << QString(answered).replace(QStringLiteral("QString login() override;"),
                                         QStringLiteral("QString login() override { return QString(); }"))
            << QString() << QStringList{QStringLiteral("WinHost::login is empty without an \"On purpose,\" comment")};
        QTest::newRow("inline override with work")
            << QString(answered).replace(QStringLiteral("int tool() override;"),
                                         QStringLiteral("int tool() override { return m_tool; }"))
            << QString() << QStringList();
        // Two definitions in one source: the empty one is named, and the body with a return
        // statement does not match.
        QTest::newRow("empty definition in a source")
            << answered << QStringLiteral("void WinHost::openLink(const QUrl &) {}\nint WinHost::tool()\n{\n    return 1;\n}\n")
            << QStringList{QStringLiteral("WinHost::openLink is empty without an \"On purpose,\" comment")};
        QTest::newRow("a definition that only clears its outputs")
            << answered
            << QStringLiteral("void WinHost::refresh()\n{\n    m_list.clear();\n    other->clear();\n}\n")
            << QStringList{QStringLiteral("WinHost::refresh is empty without an \"On purpose,\" comment")};
        QTest::newRow("an inline override that only clears its outputs")
            << QString(answered).replace(QStringLiteral("QString login() override;"),
                                         QStringLiteral("QString login() override { m_name.clear(); return QString(); }"))
            << QString() << QStringList{QStringLiteral("WinHost::login is empty without an \"On purpose,\" comment")};
        // The call to fill() has another name and an argument, so the run of clear() calls does
        // not reach the closing brace.
        QTest::newRow("clearing and then asking is an answer")
            << answered
            << QStringLiteral("void WinHost::refresh()\n{\n    m_list.clear();\n    m_scene->fill(m_list);\n}\n")
            << QStringList();
    }

    void readsHooksAndAnswers()
    {
        QFETCH(QString, hostHeader);
        QFETCH(QString, hostSource);
        QFETCH(QStringList, problems);
        HosthooksHost host;
        host.className = QStringLiteral("WinHost");
        host.header = hostHeader;
        if (!hostSource.isEmpty())
            host.sources << hostSource;
        QCOMPARE(hosthooksProblems(QString::fromLatin1(hosthooksInterface), QStringLiteral("Host"), {host}), problems);
    }
};

ZT_TEST_MAIN(TestHostHooks)
#include "tst_hosthooks.moc"
