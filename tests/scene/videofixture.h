#pragma once
// A small WebM video made with the GStreamer tools, and a chapter file for it.

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace videofixture {

// seconds long at 10 frames a second, 160 x 120; false when the tools failed.
inline bool makeWebm(const QString &path, int seconds)
{
    QProcess gst;
    gst.start(QStringLiteral("gst-launch-1.0"),
              {QStringLiteral("-q"), QStringLiteral("videotestsrc"), QStringLiteral("num-buffers=%1").arg(seconds * 10),
               QStringLiteral("pattern=ball"), QStringLiteral("!"),
               QStringLiteral("video/x-raw,width=160,height=120,framerate=10/1"), QStringLiteral("!"),
               QStringLiteral("vp8enc"), QStringLiteral("deadline=1"), QStringLiteral("!"), QStringLiteral("webmmux"),
               QStringLiteral("!"), QStringLiteral("filesink"), QStringLiteral("location=") + path});
    return gst.waitForFinished(60000) && gst.exitCode() == 0 && QFile(path).size() > 0;
}

inline void writeChapters(const QString &path, const QByteArray &text)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
}

} // namespace videofixture
