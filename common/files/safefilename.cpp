/*
 * Maps a name unit by unit to printable ASCII and, for a path, looks for a free name afterwards.
 * safeFileName tries the plain ranges first, then the transliteration table, and leaves what the
 * table does not know to Qt's Unicode decomposition. withSafeFileName applies it to the last path
 * component only.
 */
#include "common/files/safefilename.h"

#include "common/files/filenames.h"

#include <QDir>
#include <QFileInfo>

namespace zt {

namespace {

// Transliteration of U+00A2 to U+017E; 0 means "go the default way".
char safefilenameLatin(char16_t u)
{
    // These runs answer before the switch is reached. One unit gives one letter, so a ligature
    // such as U+00C6 becomes a single A.
    if (u >= 0x00C0 && u <= 0x00C6) return 'A';
    if (u >= 0x00C8 && u <= 0x00CB) return 'E';
    if (u >= 0x00CC && u <= 0x00CF) return 'I';
    if (u >= 0x00D2 && u <= 0x00D6) return 'O';
    if (u >= 0x00D9 && u <= 0x00DC) return 'U';
    if (u >= 0x00E0 && u <= 0x00E6) return 'a';
    if (u >= 0x00E8 && u <= 0x00EB) return 'e';
    if (u >= 0x00EC && u <= 0x00EF) return 'i';
    if (u >= 0x00F2 && u <= 0x00F6) return 'o';
    if (u >= 0x00F9 && u <= 0x00FC) return 'u';
    switch (u) {
    case 0x00B9: return '1';
    case 0x00B2: return '2';
    case 0x00B3: return '3';
    case 0x0100: case 0x0102: case 0x0104: return 'A';
    case 0x00C7: case 0x0106: case 0x0108: case 0x010A: case 0x010C: return 'C';
    case 0x00D0: case 0x010E: case 0x0110: return 'D';
    case 0x0112: case 0x0114: case 0x0116: case 0x0118: case 0x011A: return 'E';
    case 0x011C: case 0x011E: case 0x0120: case 0x0122: return 'G';
    case 0x0124: case 0x0126: return 'H';
    case 0x0128: case 0x012A: case 0x012C: case 0x012E: case 0x0130: case 0x0132: return 'I';
    case 0x0134: return 'J';
    case 0x0136: return 'K';
    case 0x00A3: case 0x0139: case 0x013B: case 0x013D: case 0x013F: case 0x0141: return 'L';
    case 0x00D1: case 0x0143: case 0x0145: case 0x0147: case 0x014A: return 'N';
    case 0x00D8: case 0x014C: case 0x014E: case 0x0150: case 0x0152: return 'O';
    case 0x00AE: case 0x0154: case 0x0156: case 0x0158: return 'R';
    case 0x00DF: case 0x015A: case 0x015C: case 0x015E: case 0x0160: return 'S';
    case 0x0162: case 0x0164: case 0x0166: return 'T';
    case 0x0168: case 0x016A: case 0x016C: case 0x016E: case 0x0170: case 0x0172: return 'U';
    case 0x0174: return 'W';
    case 0x00A5: case 0x00DD: case 0x0176: case 0x0178: return 'Y';
    case 0x0179: case 0x017B: case 0x017D: return 'Z';
    case 0x00AA: case 0x0101: case 0x0103: case 0x0105: return 'a';
    case 0x00A2: case 0x00A9: case 0x00E7: case 0x0107: case 0x0109: case 0x010B: case 0x010D: return 'c';
    case 0x010F: case 0x0111: return 'd';
    case 0x0113: case 0x0115: case 0x0117: case 0x0119: case 0x011B: return 'e';
    case 0x011D: case 0x011F: case 0x0121: case 0x0123: return 'g';
    case 0x0125: case 0x0127: return 'h';
    case 0x0129: case 0x012B: case 0x012D: case 0x012F: case 0x0131: case 0x0133: return 'i';
    case 0x0135: return 'j';
    case 0x0137: case 0x0138: return 'k';
    case 0x013A: case 0x013C: case 0x013E: case 0x0140: case 0x0142: return 'l';
    case 0x00F1: case 0x0144: case 0x0146: case 0x0148: case 0x0149: case 0x014B: return 'n';
    case 0x00B0: case 0x00BA: case 0x00F8: case 0x014D: case 0x014F: case 0x0151: case 0x0153: return 'o';
    case 0x0155: case 0x0157: case 0x0159: return 'r';
    case 0x015B: case 0x015D: case 0x015F: case 0x0161: return 's';
    case 0x0163: case 0x0165: case 0x0167: return 't';
    case 0x00B5: case 0x0169: case 0x016B: case 0x016D: case 0x016F: case 0x0171: case 0x0173: return 'u';
    case 0x0175: return 'w';
    case 0x00D7: return 'x';
    case 0x00FD: case 0x00FF: case 0x0177: return 'y';
    case 0x017A: case 0x017C: case 0x017E: return 'z';
    default: return 0;
    }
}

bool safefilenameIsAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

} // namespace

QString safeFileName(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (QChar c : name) {
        const char16_t u = c.unicode();
        if (u <= 0x0020 || u == '\\') {
            out.append(QLatin1Char('_'));
        } else if (u <= 0x007E) {
            // Punctuation such as the colon and the asterisk lies in this range and is kept.
            out.append(c);
        } else if (char t = (u >= 0x00A2 && u <= 0x017E) ? safefilenameLatin(u) : 0) {
            // t is not 0 here: a miss in the table makes the condition false and falls through to
            // the decomposition. U+010D, for example, gives c.
            out.append(QLatin1Char(t));
        } else {
            // For units outside the table: U+1E0D decomposes to d and a combining dot, so d is
            // kept. The letter test matters, as U+00A0 decomposes to a blank and must become "_".
            // A character stored as a surrogate pair gives two underscores, one for each unit.
            const QString d = c.decomposition();
            if (!d.isEmpty() && safefilenameIsAsciiLetter(d.at(0)))
                out.append(d.at(0));
            else
                out.append(QLatin1Char('_'));
        }
    }
    return out;
}

QString withSafeFileName(const QString &path)
{
    const QFileInfo fi(path);
    const QString name = fi.fileName();
    const QString safe = safeFileName(name);
    // An unchanged name keeps the path exactly as given. Otherwise only the name changes and the
    // folder keeps its blanks: "a b/c d.txt" becomes "a b/c_d.txt".
    const QString candidate = safe == name ? path : fi.path() + QDir::separator() + safe;
    const QFileInfo ci(candidate);
    // exists() follows links and is false for a dangling one, whose name would then look free;
    // hence the second test.
    if (ci.exists() || ci.isSymLink())
        return uniqueFilePath(candidate);
    return candidate;
}

} // namespace zt
