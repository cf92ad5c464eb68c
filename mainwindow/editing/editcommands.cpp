/*
 * Defines the interface's destructor once and binds both hosts, which must outlive EditCommands.
 */
#include "mainwindow/editing/editcommands.h"

#include "mainwindow/editing/editinghost.h"

namespace zt {

EditingHost::~EditingHost() = default;

EditCommands::EditCommands(PanelHost &panels, EditingHost &editing) : m_panels(panels), m_editing(editing)
{
}

} // namespace zt
