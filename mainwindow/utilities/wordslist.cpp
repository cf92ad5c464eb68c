/*
 * Runs the word list dialog modally from the stack, so it ends with the call.
 */
#include "mainwindow/utilities/utilitycommands.h"

#include "assessment/words/showwordslist.h"
#include "common/dialogs/modaldialogs.h"

namespace zt {

void UtilityCommands::wordsList()
{
    ShowWordsList dialog(dialogParentWindow());
    execModalDialog(&dialog);
}

} // namespace zt
