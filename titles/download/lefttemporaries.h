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
//     as the one a killed HTML page import leaves;
//   - the files a killed page import, merge or export of this user copied
//     into a title folder for rows it never stored, as its record lists them
//     (writtenrecord.h), unless a row of a document there names them.

#include <QString>

namespace zt {

// The number of files removed.
int removeLeftTemporaries(const QString &documentsFolder);

// What a killed download of the program's own data left outside the
// documents folders: the unpacking folders beside unpackedFolder (the OCR
// data's "tessdata" in the program tree) and the download temporaries
// "ZT<pid>_<ms>" of ended processes in tempFolder (the system's). The number
// of files and folders removed.
int removeLeftProgramTemporaries(const QString &unpackedFolder, const QString &tempFolder);

// Whether name is one of the download temporaries "ZT<pid>_<ms>[_<n>]"; the
// process id in *pid.
bool isDownloadTemporaryName(const QString &name, qint64 *pid = nullptr);

} // namespace zt
