#include "Toolbox/EngineLogDefinitions.h"

namespace Corvath
{

// Each entry: kind and name, colour, items; the literal's own NUL closes the item list.
const char* const kEngineLogDefinitions[] = {
    "G:Network Low Level\0"
    "\0"
    "netmgr\0netpkt\0protocolmgr\0ssl_conn\0ssl_conn_impl\0",
    "G:Network Corvath Upper Layer\0"
    "\0"
    "http\0netcore\0",
    "G:Network Services\0"
    "\0"
    "netauth\0netclock\0netfs\0voice\0",
    "S:Network Corvath\0"
    "00B8FF\0"
    "Network Low Level\0Network Corvath Upper Layer\0Network Services\0",
    "S:Network\0"
    "\0"
    "Network Corvath\0",
    "G:File API\0"
    "D06C6C\0"
    "fspack2\0fsapi\0fscache\0fsapi_w32\0",
    "G:System\0"
    "\0"
    "gameclock\0systemclock\0",
    nullptr,
};

} // namespace Corvath
