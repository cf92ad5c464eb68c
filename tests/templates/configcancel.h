#pragma once
// "Zrušit" of an exercise configurator as the template tests check it.

#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QtTest/QtTest>

// Shown, the dialog's "Zrušit" closes it rejected and writes no file.
inline void checkCancelWritesNothing(QDialog &dialog, const QString &configPath)
{
    dialog.show();
    auto *cancel = dialog.findChild<QPushButton *>(QStringLiteral("btnCancel"));
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), QStringLiteral("Zrušit"));
    cancel->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
    QVERIFY(!QFile::exists(configPath));
}
