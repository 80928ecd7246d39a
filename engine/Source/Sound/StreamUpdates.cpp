#include "Sound/StreamUpdates.h"

#include "Sound/StreamSource.h"

#include <algorithm>
#include <vector>

namespace Corvath
{

namespace
{
std::vector<IStreamSource*>& UpdateList()
{
    static std::vector<IStreamSource*> list;
    return list;
}
} // namespace

void UpdateStreams()
{
    // A walk over the sources that played when it began: one that restarts during its update rejoins at
    // the end and is not updated twice, and one that leaves makes no other source skip its turn.
    const std::vector<IStreamSource*> playing = UpdateList();
    for (IStreamSource* const source : playing)
    {
        if (IsInStreamUpdates(source))
        {
            source->UpdateStream();
        }
    }
}

void JoinStreamUpdates(IStreamSource* source)
{
    if (!IsInStreamUpdates(source))
    {
        UpdateList().push_back(source);
    }
}

void LeaveStreamUpdates(IStreamSource* source)
{
    std::vector<IStreamSource*>& list = UpdateList();
    const auto found = std::find(list.begin(), list.end(), source);
    if (found != list.end())
    {
        list.erase(found);
    }
}

bool IsInStreamUpdates(const IStreamSource* source)
{
    const std::vector<IStreamSource*>& list = UpdateList();
    return std::find(list.begin(), list.end(), source) != list.end();
}

size_t StreamUpdateCount()
{
    return UpdateList().size();
}

} // namespace Corvath
