#pragma once
// Leaving an exercise configurator without OK, as the template tests check it.

#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QtTest/QtTest>

// Shown, the dialog offers no "Zrušit" of its own; Escape closes it rejected
// and writes no file.
inline void checkEscapeWritesNothing(QDialog &dialog, const QString &configPath)
{
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        QVERIFY2(button->text() != QStringLiteral("Zrušit"), qPrintable(button->objectName()));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
    QVERIFY(!QFile::exists(configPath));
}
