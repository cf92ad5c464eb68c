#pragma once
// The program-wide modal wrappers: every layer asks the user through these.

#include <QMessageBox>
#include <QString>

class QWidget;

namespace zt {

QMessageBox::StandardButton modalCritical(QWidget *parent, const QString &title, const QString &text,
                                          QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                          QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
QMessageBox::StandardButton modalInformation(QWidget *parent, const QString &title, const QString &text,
                                             QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                             QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
QMessageBox::StandardButton modalQuestion(QWidget *parent, const QString &title, const QString &text,
                                          QMessageBox::StandardButtons buttons = QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No),
                                          QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
QMessageBox::StandardButton modalWarning(QWidget *parent, const QString &title, const QString &text,
                                         QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                         QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// The parent to give a new dialog.
QWidget *dialogParentWindow();

} // namespace zt
