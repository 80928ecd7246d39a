// Any bytes as a LAN datagram from the network. The reader takes only a whole datagram of ours (the query
// exactly, an end exactly, an answer with every text ended within its limit); what it takes builds back
// into the same bytes, and a game list fed the answer or the end keeps within its bound.

#include "FuzzMemoryBound.h"
#include "Network/LanDatagram.h"
#include "Network/LanGameList.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{

void Fail(const char* what)
{
    std::fprintf(stderr, "lan_datagram_fuzz: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzMemoryBound bound(size);
    const std::vector<uint8_t> bytes(data, data + size);
    const SLanDatagram datagram = ReadLanDatagram(bytes);
    std::vector<uint8_t> built;
    switch (datagram.m_Kind)
    {
    case SLanDatagram::kInvalid:
        return 0;
    case SLanDatagram::kQuery:
        built = BuildLanQuery();
        break;
    case SLanDatagram::kGameEnd:
        built = BuildLanGameEnd(datagram.m_SessionId);
        break;
    case SLanDatagram::kGameInfo:
        for (const std::string* const text :
             {&datagram.m_Info.m_HostName, &datagram.m_Info.m_CampaignName, &datagram.m_Info.m_FileName,
              &datagram.m_Info.m_Description, &datagram.m_Info.m_Author})
        {
            if (text->size() > kLanTextLimit)
            {
                Fail("a text over the limit taken");
            }
        }
        built = BuildLanGameInfo(datagram.m_Info);
        break;
    }
    if (built != bytes)
    {
        Fail("a datagram that does not build back into its bytes");
    }
    LanGameList list;
    if (datagram.m_Kind == SLanDatagram::kGameInfo)
    {
        list.OnGameInfo(datagram.m_Info, 0x7F000001, 0.0);
        list.OnGameInfo(datagram.m_Info, 0x7F000001, 1.0);
    }
    list.OnGameEnd(datagram.m_SessionId, 0x7F000001);
    if (list.GetCount() > 1)
    {
        Fail("one answer made more than one entry");
    }
    return 0;
}
