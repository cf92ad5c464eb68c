#include "common/tables/constanttables.h"

#include <QCryptographicHash>
#include <QDateTime>

namespace zt {

const QString toolIconPaths[ToolIdCount] = {
    QStringLiteral(":/graphicstoolbox/resources/images/arrow.png"),
    QStringLiteral(":/graphicstoolbox/resources/images/rect.png"),
    QStringLiteral(":/graphicstoolbox/resources/images/text.png"),
    QStringLiteral(":/graphicstoolbox/resources/images/freehand.png"),
    QStringLiteral(":/graphicstoolbox/resources/images/ellipse.png"),
    QStringLiteral(":/graphicstoolbox/resources/images/line.png"),
    QStringLiteral(":/graphicstoolbox/resources/images/hand.png"),
    QStringLiteral(":/editimage/resources/images/color_fill.png"),
    QStringLiteral(":/graphicstoolbox/resources/images/dropper.png"),
    QStringLiteral(":/editimage/resources/images/eraser.png"),
    QStringLiteral(":/graphicstoolbox/resources/images/highlighter.png"),
    QString(),
    QString(),
    QStringLiteral(":/graphicstoolbox/resources/images/poly.png"),
    QStringLiteral(":/graphicstoolbox/resources/images/point.png"),
    QString(),
    QStringLiteral(":/general/resources/images/image.png"),
    QStringLiteral(":/graphicstoolbox/resources/images/spline.png"),
};

const QString defaultFontFamily = QStringLiteral("Arial");

const QString mirrorInfoFileName = QStringLiteral(".source_files_size_modified");
const QByteArray mirrorInfoHeader = QByteArrayLiteral("This file describes the source files of this mirror.");
const QString mirrorDateFormat = QStringLiteral("yyyyMMddhhmmss");

const QColor guideLineColors[10] = {
    QColor(Qt::darkRed), QColor(Qt::darkMagenta), QColor(255, 128, 0), QColor(255, 192, 192),
    QColor(Qt::magenta), QColor(Qt::cyan),        QColor(Qt::blue),    QColor(Qt::yellow),
    QColor(Qt::red),     QColor(Qt::green),
};

const QString anonymousLogin = QStringLiteral("Anonymous");
const QString emptyPasswordDigest =
    QString::fromLatin1(QCryptographicHash::hash(QByteArray(), QCryptographicHash::Md5).toHex());

const QStringList resourcePrefixes = {
    QStringLiteral("/panel"),          QStringLiteral("/general"),        QStringLiteral("/exc"),
    QStringLiteral("/htmledit"),       QStringLiteral("/graphicstoolbox"), QStringLiteral("/editimage"),
    QStringLiteral("/web"),            QStringLiteral("/prev"),           QStringLiteral("/html5/anim"),
    QStringLiteral("/html5/exc"),      QStringLiteral("/panel/refpoint"), QStringLiteral("/test"),
    QStringLiteral("/html5/clock"),    QStringLiteral("/games/game1"),    QStringLiteral("/games/game3"),
    QStringLiteral("/qml"),            QStringLiteral("/games/game8"),    QStringLiteral("/games/game9"),
    QStringLiteral("/wizard/tmpl12"),  QStringLiteral("/wizard/tmpl10"),  QStringLiteral("/wizard/tmpl11"),
    QStringLiteral("/wizard/tmpl13"),  QStringLiteral("/wizard/tmpl14"),  QStringLiteral("/wizard/tmpl15"),
    QStringLiteral("/wizard/tmpl17"),  QStringLiteral("/wizard/tmpl19"),  QStringLiteral("/wizard/tmpl20"),
    QStringLiteral("/wizard/tmpl2"),   QStringLiteral("/wizard/tmpl7"),   QStringLiteral("/wizard/tmpl8"),
    QStringLiteral("/script"),         QStringLiteral("/html5/mapcr"),    QStringLiteral("/configurator/tmpl22"),
    QStringLiteral("/games/game4"),    QStringLiteral("/games"),          QStringLiteral("/games/game5"),
};

const QRegExp numericComparisonPattern(QStringLiteral("(?:^|\\s+)([123456789][0123456789]*)(=|<|>|<=|>=)"),
                                       Qt::CaseSensitive, QRegExp::RegExp);

const QString mtextPlaceholder = QStringLiteral("Quorvane_ThereMustBeSomeMTEXT");

const QString templatePageList = QStringLiteral(
    ":tmpl8.html:tmpl2.html:tmpl7.html:tmpl10.html:tmpl11.html:tmpl12.html:tmpl13.html:tmpl14.html"
    ":tmpl15.html:tmpl17.html:tmpl19.html:tmpl20.html:tmpl21.html:tmpl22.html:tmpl23.html:tmpl24.html:");

const QString updateTempPrefix = QStringLiteral("tmp_update_");

const QString photoIndexerPath = QStringLiteral("/indexer/");

namespace {
constexpr int constanttablesCheckerDark = 102;
constexpr int constanttablesCheckerLight = 153;
constexpr int constanttablesCheckerMeanChannel = (constanttablesCheckerDark + constanttablesCheckerLight) / 2;
} // namespace

const QColor imageCheckerDark(constanttablesCheckerDark, constanttablesCheckerDark, constanttablesCheckerDark);
const QColor imageCheckerLight(constanttablesCheckerLight, constanttablesCheckerLight, constanttablesCheckerLight);
const int imageCheckerMean = (constanttablesCheckerMeanChannel << 16) | (constanttablesCheckerMeanChannel << 8)
                             | constanttablesCheckerMeanChannel;
const int imageCheckerHalfSum = (3 * constanttablesCheckerDark + 3 * constanttablesCheckerLight) >> 1;

const QColor scriptDialogMarkColor(Qt::green);
const QColor scriptDialogGrey(204, 204, 204, 255);
const QFont scriptDialogFont;

const qint64 programStartMs = QDateTime::currentMSecsSinceEpoch();
const QDir startFolder{QString()};

bool pathsAreCaseSensitive()
{
    return QDir(QStringLiteral("a")) != QDir(QStringLiteral("A"));
}

const bool caseSensitiveFileNames = pathsAreCaseSensitive();

} // namespace zt
