#pragma once
// A request for a title's ".files" list that reads the copy stored beside the
// title. It downloads nothing: asked to download, it answers that there is no
// list, and a download group waiting for one is given up.

#include "net/media/filesfiledemand.h"

#include <QString>

namespace zt {

class StoredFilesFileDemand : public FilesFileDemand {
    Q_OBJECT
public:
    explicit StoredFilesFileDemand(const QString &listPath, QObject *parent = nullptr);

    int start(QByteArray *raw, char *flag, TitleFilesInfo *list, int reserved, bool allowDownload) override;
    void abort() override {}
    qint64 bytesReceived() const override { return 0; }
    qint64 bytesTotal() const override { return 1000000; }

    QString listPath() const { return m_listPath; }

private:
    QString m_listPath;
};

} // namespace zt
