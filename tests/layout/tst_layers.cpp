// The folders of the program form a ladder (cmake/layers.txt): every
// #include "folder/..." of a source file must name the file's own folder or one
// listed below it. This test reads the ladder and every source of the tree.
#include "support/testenv.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

namespace {

struct Ladder {
    QHash<QString, int> rung;               // layer folder -> height
    QHash<QString, QSet<QString>> programs; // program folder -> layers it may use
    QStringList errors;                     // malformed lines of the ladder file

    bool lists(const QString &folder) const
    {
        return rung.contains(folder) || programs.contains(folder);
    }

    bool mayInclude(const QString &from, const QString &to) const
    {
        if (from == to)
            return true;
        if (programs.contains(from))
            return programs.value(from).contains(to);
        return rung.contains(from) && rung.contains(to) && rung.value(to) <= rung.value(from);
    }
};

Ladder readLadder(const QString &path)
{
    Ladder ladder;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ladder.errors << QStringLiteral("cannot read %1").arg(path);
        return ladder;
    }
    int height = 0;
    int lineNo = 0;
    QTextStream in(&file);
    while (!in.atEnd()) {
        ++lineNo;
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList words = line.split(QRegularExpression(QStringLiteral("[\\s:]+")),
                                             Qt::SkipEmptyParts);
        if (words.size() >= 2 && words.first() == QLatin1String("layer")) {
            ++height;
            for (int i = 1; i < words.size(); ++i)
                ladder.rung.insert(words.at(i), height);
        } else if (words.size() >= 2 && words.first() == QLatin1String("program")) {
            ladder.programs.insert(words.at(1), QSet<QString>(words.begin() + 2, words.end()));
        } else {
            ladder.errors << QStringLiteral("%1:%2: not a ladder line: %3").arg(path).arg(lineNo).arg(line);
        }
    }
    return ladder;
}

// Top-level folders that hold no program sources.
bool skippedFolder(const QString &name)
{
    return name.startsWith(QLatin1Char('.')) || name.startsWith(QLatin1String("build"))
        || name == QLatin1String("tests") || name == QLatin1String("cmake")
        || name == QLatin1String("scripts");
}

// Every breach of the ladder in the tree below root, one line each:
// "file:line: includes "x/y.h": layer a may not include layer b".
QStringList ladderBreaches(const QString &root)
{
    const Ladder ladder = readLadder(root + QStringLiteral("/cmake/layers.txt"));
    QStringList breaches = ladder.errors;
    static const QRegularExpression include(
        QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""));

    QDirIterator it(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext())
        files << it.next();
    files.sort();

    for (const QString &path : files) {
        const QString rel = path.mid(root.size() + 1);
        const int slash = rel.indexOf(QLatin1Char('/'));
        if (slash < 0)
            continue;
        const QString own = rel.left(slash);
        if (skippedFolder(own))
            continue;
        if (!ladder.lists(own)) {
            breaches << QStringLiteral("%1: folder %2 is not on the ladder").arg(rel, own);
            continue;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            breaches << QStringLiteral("%1: cannot read").arg(rel);
            continue;
        }
        int lineNo = 0;
        QTextStream in(&file);
        while (!in.atEnd()) {
            ++lineNo;
            const QRegularExpressionMatch m = include.match(in.readLine());
            if (!m.hasMatch())
                continue;
            const QString target = m.captured(1);
            const int cut = target.indexOf(QLatin1Char('/'));
            if (cut < 0)
                continue; // generated headers (ui_*.h, buildlabel.h) live in the build folder
            const QString folder = target.left(cut);
            QString why;
            if (folder == QLatin1String("..") || folder == QLatin1String("."))
                why = QStringLiteral("relative include paths are not allowed");
            else if (!ladder.lists(folder))
                why = QStringLiteral("folder %1 is not on the ladder").arg(folder);
            else if (!ladder.mayInclude(own, folder))
                why = QStringLiteral("layer %1 may not include layer %2").arg(own, folder);
            if (!why.isEmpty())
                breaches << QStringLiteral("%1:%2: includes \"%3\": %4").arg(rel).arg(lineNo).arg(target, why);
        }
    }
    return breaches;
}

void writeText(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

class TestLayers : public QObject {
    Q_OBJECT

private slots:
    void treeKeepsTheLadder()
    {
        const QString root = qEnvironmentVariable("ZT_SOURCE_DIR");
        QVERIFY2(!root.isEmpty(), "ZT_SOURCE_DIR names the checkout");
        QVERIFY(QFile::exists(root + QStringLiteral("/cmake/layers.txt")));
        const QStringList breaches = ladderBreaches(root);
        QVERIFY2(breaches.isEmpty(), qPrintable(breaches.join(QLatin1Char('\n'))));
    }

    void breachesAreNamed_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("breach"); // empty: allowed

        QTest::newRow("down") << "scene/a.cpp" << QByteArray("#include \"common/x.h\"\n") << "";
        QTest::newRow("own folder") << "scene/a.cpp" << QByteArray("#include \"scene/b.h\"\n") << "";
        QTest::newRow("subfolder counts as its layer")
            << "scene/shapes/a.cpp" << QByteArray("#include \"scene/items/b.h\"\n#include \"common/x.h\"\n") << "";
        QTest::newRow("generated header") << "common/a.cpp" << QByteArray("#include \"ui_a.h\"\n") << "";
        QTest::newRow("up")
            << "common/a.cpp" << QByteArray("// text\n#include \"scene/b.h\"\n")
            << "common/a.cpp:2: includes \"scene/b.h\": layer common may not include layer scene";
        QTest::newRow("up, spaced directive")
            << "common/a.h" << QByteArray("#  include   \"scene/b.h\"\n")
            << "common/a.h:1: includes \"scene/b.h\": layer common may not include layer scene";
        QTest::newRow("unlisted target")
            << "scene/a.cpp" << QByteArray("#include \"stuff/b.h\"\n")
            << "scene/a.cpp:1: includes \"stuff/b.h\": folder stuff is not on the ladder";
        QTest::newRow("unlisted folder")
            << "stuff/a.cpp" << QByteArray("#include \"common/b.h\"\n")
            << "stuff/a.cpp: folder stuff is not on the ladder";
        QTest::newRow("relative climb")
            << "scene/a.cpp" << QByteArray("#include \"../common/b.h\"\n")
            << "scene/a.cpp:1: includes \"../common/b.h\": relative include paths are not allowed";
        QTest::newRow("program over its layers") << "tool/a.cpp" << QByteArray("#include \"common/b.h\"\n") << "";
        QTest::newRow("program beyond its layers")
            << "tool/a.cpp" << QByteArray("#include \"scene/b.h\"\n")
            << "tool/a.cpp:1: includes \"scene/b.h\": layer tool may not include layer scene";
    }

    void breachesAreNamed()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, text);
        QFETCH(QString, breach);
        const QString root = zt::test::TestEnv::freshDir(QStringLiteral("ladder"));
        writeText(root + QStringLiteral("/cmake/layers.txt"),
                  "# scratch ladder\nlayer common\nlayer scene\nprogram tool: common\n");
        writeText(root + QStringLiteral("/tests/anything/tst_x.cpp"), "#include \"scene/b.h\"\n");
        writeText(root + QLatin1Char('/') + file, text);
        const QStringList breaches = ladderBreaches(root);
        if (breach.isEmpty())
            QVERIFY2(breaches.isEmpty(), qPrintable(breaches.join(QLatin1Char('\n'))));
        else
            QCOMPARE(breaches, QStringList{breach});
    }
};

ZT_TEST_MAIN(TestLayers)
#include "tst_layers.moc"
