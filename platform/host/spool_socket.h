// The spooler's socket as both of its ends make it: the resident spooler
// (platform/host/spool_device.h) and the host's spooler calls.
#pragma once

#include <sys/un.h>

#include <string>

namespace pc {

// A socket of the spooler's kind (SOCK_SEQPACKET, close-on-exec) and in
// addr the name path; -1 when path is too long for a socket's name or no
// socket is to be had.
int spool_socket(const std::string& path, sockaddr_un* addr);
// Whether the process at the other end of a connected socket runs as this
// user.
bool spool_peer_is_us(int fd);

}  // namespace pc
