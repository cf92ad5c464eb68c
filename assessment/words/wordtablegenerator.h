#pragma once
// Build-time tool: turns the corpus's tab-separated frequency list into the
// source of the compiled corpus word table (ShowWordsListSrc::data16). Written
// forms that differ only in case are merged; words with unwanted characters or
// with capitals only are left out, each with a line in the log.

#include <QString>

namespace zt {

// Writes outputDir/showwordslistsrc.cpp and its log showwordslistsrc.log.
// 0 on success; 1 no log, 2 no input, 3 invalid line, 4 empty word, 5 strange
// byte, 6 undecodable word, 7 strange character, 30 the source not written.
int generateWordTableSource(const QString &inputPath, const QString &outputDir);

// 1 when the word has lower-case letters and at most its first letter in
// upper case, else 0.
int spellingCaseClass(const QString &word);
// Whether the new form a is preferred to the kept form b.
bool preferSpelling(const QString &a, const QString &b);

} // namespace zt
