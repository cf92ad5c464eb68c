/*
 * Builds markup that refers to a local picture and watches that file with inotify, so a test can
 * tell whether showing the text loaded it. pictureOpens adds the waiting events to a running
 * total, and the function from answer collects what message boxes held while closing them.
 */
#include "servertextprobe.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>

#include <sys/inotify.h>
#include <unistd.h>

namespace zt::test {

ServerTextProbe::ServerTextProbe()
{
    const QString folder = TestEnv::home() + QStringLiteral("/Pictures");
    QDir().mkpath(folder);
    m_picture = folder + QStringLiteral("/secret.png");
    if (!QFileInfo::exists(m_picture)) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.save(m_picture, "PNG");
    }
    m_text = QStringLiteral("<h1 style=\"color:red\">Pozor</h1><b>tučně</b><img src=\"%1\">").arg(m_picture);
    // The watch starts after the picture is saved, so writing it is not counted. Non-blocking
    // reads let pictureOpens stop once the queue is empty.
    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd >= 0)
        m_watch = inotify_add_watch(m_fd, QFile::encodeName(m_picture).constData(), IN_OPEN);
}

ServerTextProbe::~ServerTextProbe()
{
    if (m_fd >= 0)
        close(m_fd);
}

int ServerTextProbe::pictureOpens()
{
    if (m_fd < 0)
        return m_opens;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = read(m_fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        for (ssize_t at = 0; at < n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            if (event->mask & IN_OPEN)
                ++m_opens;
            // Events vary in size: a header is followed by len further bytes, so a fixed step
            // would misread the next one.
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    return m_opens;
}

ModalAnswerer::Answer ServerTextProbe::answer()
{
    // The function keeps a pointer to the probe, which must outlive its use.
    return [this](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            texts << box->text();
            formats << int(box->textFormat());
            QAbstractButton *button = box->button(QMessageBox::Ok);
            if (!button)
                button = box->button(QMessageBox::Yes);
            if (button)
                button->click();
            else
                box->accept();
        } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            dialog->reject();
        }
    };
}

} // namespace zt::test
