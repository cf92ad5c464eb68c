#pragma once
// Small helpers of the game configuration tests: files written and read whole,
// and an answerer that closes every message box and keeps what it said.

#include "common/dialogs/helppagehook.h"
#include "support/testenv.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QMessageBox>
#include <QMetaMethod>
#include <QTest>
#include <memory>

namespace configfiles {

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Message boxes are accepted, any other dialog rejected, as often as they come.
inline std::unique_ptr<zt::test::ModalAnswerer> boxRecorder()
{
    auto answerer = std::make_unique<zt::test::ModalAnswerer>([](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            box->accept();
        else if (auto *d = qobject_cast<QDialog *>(modal))
            d->reject();
    });
    answerer->setRepeat(true);
    return answerer;
}

// OK of a dialog whose file cannot be written (a folder stands in its place):
// the write message, and the dialog stays open.
inline void okKeepsTheDialogOnWriteFailure(QDialog &dialog, QAbstractButton *ok)
{
    dialog.show();
    auto boxes = boxRecorder();
    ok->click();
    QCOMPARE(boxes->titles(), QStringList{QStringLiteral("Zápis konf. souboru")});
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), 0);
}

// Every slot named on_<object>_<signal> finds its object in the dialog.
inline void slotsFindTheirObjects(const QObject &dialog)
{
    const QMetaObject *meta = dialog.metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QByteArray name = meta->method(i).name();
        if (!name.startsWith("on_"))
            continue;
        const QByteArray object = name.mid(3, name.lastIndexOf('_') - 3);
        QVERIFY2(dialog.findChild<QObject *>(QString::fromLatin1(object)), object.constData());
    }
}

// The help pages that F1 on the dialog, shown, asks for.
inline QStringList helpPagesOnF1(QWidget &dialog)
{
    QStringList pages;
    zt::setHelpPageHandler([&pages](const QString &page) { pages << page; });
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_F1);
    zt::setHelpPageHandler(zt::HelpPageHandler());
    return pages;
}

// Both of the above: the slots find their objects and F1 asks for the page.
inline void verifySlotsAndHelp(QDialog *dialog, const QString &page)
{
    slotsFindTheirObjects(*dialog);
    QCOMPARE(helpPagesOnF1(*dialog), QStringList{page});
}

} // namespace configfiles
