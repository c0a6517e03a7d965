// The printer device of the host, as the setting TOOLKIT_PRINTER names it,
// shared by the printer of every program and the resident spooler: a file
// that pages are appended to, or "|command" run by /bin/sh that receives
// them on its standard input.  Unset, pages are appended to $HOME/PRN.TXT
// (./PRN.TXT without a home).
#pragma once

#include <string>

namespace pc::host {

struct PrinterDevice {
    bool command = false;
    std::string target;  // the file, or the command after '|'
};

// Reads the setting: 0, or -1 with why (naming the setting) when it names
// no printer: set but empty, or '|' and no command.
int printer_device(PrinterDevice& dev, std::string& why);

// Opens the printer file to append to, creating it (mode 0600): the
// descriptor, or -1 with errno and why.  Never through a symbolic link;
// and in a directory that other users may write (/tmp and the like), only
// a file of this user's own that no one else may write, so that no other
// user can have placed it to read what is printed or to have it appended
// to a file of ours.  With nonblock, a FIFO that nobody reads yet fails
// with ENXIO (not ready).
int printer_file_open(const std::string& path, bool nonblock, std::string& why);

}  // namespace pc::host
