#pragma once
// The order of build numbers as the update prompt compares them: a build text
// is cut at its first blank; a text with more characters is newer, one of the
// same length is newer when it sorts after as text, a shorter one never is
// (for decimal numbers without leading zeros, the numeric order).

#include <QString>

namespace zt {

// The text before the first blank (all of it without one).
QString cutBuildText(const QString &build);

// Whether the reported build is newer than the own build number.
bool isNewerBuild(const QString &reported, const QString &own);

} // namespace zt
