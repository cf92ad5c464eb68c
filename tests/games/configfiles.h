#pragma once
// Small helpers of the game configuration tests: files written and read whole,
// and an answerer that closes every message box and keeps what it said.

#include "support/testenv.h"

#include <QDialog>
#include <QFile>
#include <QMessageBox>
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

} // namespace configfiles
