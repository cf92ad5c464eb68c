#pragma once
// Choosing the local mirror of the documents folder (preference
// localDocRootMirror): a folder named "documents" that stands beside the
// program's executable zt, as in another installation of the program.

#include <QString>

class QWidget;

namespace zt {

// Runs the folder dialog "Lokální obraz dokumentů" from the data store's documents
// folder until the user picks a folder named "documents" (case-sensitive) whose
// parent holds an executable zt (base name in any case) or cancels; every refusal
// is explained in a warning. The chosen folder, or an empty text on cancel.
QString chooseLocalDocumentRoot(QWidget *parent);

} // namespace zt
