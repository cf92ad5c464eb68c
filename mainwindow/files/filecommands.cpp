// The window's file commands; their topic files stand beside this one.

#include "mainwindow/files/filecommands.h"

#include "mainwindow/files/filehost.h"

namespace zt {

FileCommands::FileCommands(std::unique_ptr<FileHost> host) : m_host(std::move(host)) {}

FileCommands::~FileCommands() = default;

} // namespace zt
