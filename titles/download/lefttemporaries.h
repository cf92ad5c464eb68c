#pragma once
// What a killed or interrupted run of the program left below a documents
// folder (the data store's or the home one), removed at the next start:
//   - "temp/ZT<pid>_<ms>[_<n>]": a download's temporary file whose process no
//     longer runs (no process of that id, or one that started after the file
//     was last written); a temporary of a process that runs is never touched,
//     however long it has been suspended;
//   - "<folder>/<name>.zt.tmp": a title or workbook database being downloaded
//     that no process holds open and that was last written before this
//     process started;
//   - the hidden temporaries of the program (see temporaries.h) in the title
//     folders and in their exercise folders "<folder>/swf/<exercise>", such
//     as the one a killed HTML page import leaves.

#include <QString>

namespace zt {

// The number of files removed.
int removeLeftTemporaries(const QString &documentsFolder);

// Whether name is one of the download temporaries "ZT<pid>_<ms>[_<n>]"; the
// process id in *pid.
bool isDownloadTemporaryName(const QString &name, qint64 *pid = nullptr);

} // namespace zt
