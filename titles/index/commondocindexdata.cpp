#include "titles/index/commondocindexdata.h"

#include "common/parsing/texthelpers.h"
#include "net/service/chktitleupdatecall.h"
#include "titles/download/titleupdatedownload.h"
#include "titles/info/titleinfo.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

namespace zt {

namespace {

int commondocindexdataSign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

int commondocindexdataText(const QString &a, const QString &b)
{
    return commondocindexdataSign(QString::localeAwareCompare(a, b));
}

} // namespace

CommonDocIndexData::CommonDocIndexData(const QDir &titleFolder, const QString &folderName, const QString &fileName,
                                       int infoStatus, const QString &availability)
    : titleFolder(titleFolder), folderName(folderName), fileName(fileName), infoStatus(infoStatus),
      availability(availability)
{
}

CommonDocIndexData::~CommonDocIndexData()
{
    delete nameLabel;
    delete statusLabel;
    delete progressBar;
    delete updateDownload;
}

void CommonDocIndexData::addUpdateRequest(QHash<QString, QString> &request, bool &allCovered,
                                          const QList<ChkTitleUpdateCall *> &running) const
{
    if (state != 1)
        return;
    const QString key = folderName + QLatin1Char('/') + fileName;
    request.insert(key, versionDate);
    for (const ChkTitleUpdateCall *call : running) {
        if (call->titles().contains(key))
            return;
    }
    allCovered = false;
}

void CommonDocIndexData::applyUpdateReply(const QHash<QString, QString> &reply)
{
    if (state != 1)
        return;
    if (reply.isEmpty()) {
        state = 16;
        return;
    }
    const QString key = folderName + QLatin1Char('/') + fileName;
    const auto it = reply.constFind(key);
    if (it == reply.constEnd())
        return;
    state = checkTitleId(it.value(), serverVersion) ? 64 : 32;
}

bool CommonDocIndexData::isServerOnly() const
{
    return infoStatus == -1;
}

int CommonDocIndexData::compare(const BalancedSortTreeData *otherData, qint32 sortMode) const
{
    const auto *other = static_cast<const CommonDocIndexData *>(otherData);
    const quint32 mode = static_cast<quint32>(sortMode);
    for (int k = 0; k < 4; ++k) {
        const int key = (mode >> (4 * k)) & 0xF;
        int result = 0;
        switch (key) {
        case 1:
            if (name.isEmpty() != other->name.isEmpty())
                result = name.isEmpty() ? 1 : -1;
            else if (name.isEmpty())
                result = commondocindexdataText(fileName, other->fileName);
            else {
                result = commondocindexdataText(name, other->name);
                if (result == 0)
                    result = commondocindexdataText(descriptionShown, other->descriptionShown);
            }
            break;
        case 2:
            if ((grade == 0) != (other->grade == 0))
                result = grade == 0 ? 1 : -1;
            else if (grade != 0)
                result = commondocindexdataSign(grade - other->grade);
            break;
        case 3:
            if (subject.isEmpty() != other->subject.isEmpty())
                result = subject.isEmpty() ? 1 : -1;
            else if (!subject.isEmpty())
                result = commondocindexdataText(subject, other->subject);
            break;
        default:
            if (isServerOnly() != other->isServerOnly())
                result = isServerOnly() ? 1 : -1;
            break;
        }
        if (result != 0)
            return result;
    }
    return 0;
}

bool CommonDocIndexData::editionAfter(const CommonDocIndexData *other) const
{
    if (editionRef.isEmpty() != other->editionRef.isEmpty())
        return !editionRef.isEmpty();
    const int order = QString::compare(editionOrder, other->editionOrder, Qt::CaseSensitive);
    if (order != 0)
        return order > 0;
    return QString::compare(folderName, other->folderName, Qt::CaseSensitive) > 0;
}

QString CommonDocIndexData::availabilityText() const
{
    return availability == QLatin1String("DB") ? QCoreApplication::translate("zt::CommonDocIndexData", "Online")
                                               : QCoreApplication::translate("zt::CommonDocIndexData", "Nestaženo");
}

QString CommonDocIndexData::titlePath() const
{
    return folderName + QLatin1Char('/') + fileName;
}

QString CommonDocIndexData::filePath() const
{
    return titleFolder.filePath(fileName);
}

int CommonDocIndexData::readInfo()
{
    TitleInfo info;
    info.name = name;
    info.description = description;
    infoStatus = readTitleInfo(info, filePath());
    if (infoStatus == 0) {
        name = info.name;
        description = info.description;
        descriptionShown = info.description;
        publishedText = info.published;
        versionDate = info.version;
        workbookList = info.workbooks;
    }
    return infoStatus;
}

bool CommonDocIndexData::matchesSearch(const QString &text) const
{
    if (text.isEmpty())
        return true;
    if (removeDiacritics(name).contains(text, Qt::CaseInsensitive))
        return true;
    if (removeDiacritics(fileName).contains(text, Qt::CaseInsensitive))
        return true;
    // The description as the row shows it: its text, with line breaks as spaces.
    const QString plain = QString(description).replace(QStringLiteral("<br/>"), QStringLiteral(" "));
    return removeDiacritics(plain).contains(text, Qt::CaseInsensitive);
}

} // namespace zt
