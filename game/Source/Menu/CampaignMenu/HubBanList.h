#pragma once

#include <cstdint>
#include <string>

// The configured ban list (comma-separated address masks) with the IPv4 address (host byte order) added as
// a whole address; a list that bans the address already, whole, comes back as it was.
std::string BanListWith(const std::string& list, uint32_t address);
