// Any bytes as the camera state record a host sends. The paths a record may name: 1 with three nodes,
// 2 with one, 3 with none. A refused record must leave the cursor; an accepted one must leave the camera
// with node pointers only into the path it follows, keep running, and write a record that reads back the
// same.

#include "AdventureCamera/AdventureCamera.h"
#include "FuzzMemoryBound.h"

#include "Network/NetPacket.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace
{

void Fail(const char* what)
{
    std::fprintf(stderr, "camera_state_fuzz: %s\n", what);
    std::abort();
}

class FuzzPaths : public ICameraPathSource
{
public:
    FuzzPaths()
    {
        for (const auto& [id, count] : std::map<int32_t, size_t>{{1, 3}, {2, 1}, {3, 0}})
        {
            SCameraPath& path = m_Paths[id];
            path.id = id;
            path.nodes.resize(count);
            for (size_t i = 0; i < count; ++i)
            {
                path.nodes[i].position[1] = 12.0f * static_cast<float>(i);
            }
        }
    }

    const SCameraPath* FindCameraPath(int32_t id) const override
    {
        const auto found = m_Paths.find(id);
        return found != m_Paths.end() ? &found->second : nullptr;
    }

private:
    std::map<int32_t, SCameraPath> m_Paths;
};

bool PointsInto(const SCameraSettings* node, const SCameraPath* path)
{
    if (node == nullptr)
    {
        return true;
    }
    return path != nullptr && node >= path->nodes.data() && node < path->nodes.data() + path->nodes.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzMemoryBound memory(size);
    const FuzzPaths paths;
    Corvath::NetPacket packet(std::vector<uint8_t>(data, data + size));
    CAdventureCamera camera;
    camera.SetPathSource(&paths);
    if (!camera.ReadState(packet))
    {
        if (packet.GetCursor() != 0)
        {
            Fail("a refused record moved the cursor");
        }
        return 0;
    }
    if (packet.GetCursor() != CAdventureCamera::kStateRecordSize)
    {
        Fail("the cursor is not past the record");
    }
    if (!PointsInto(camera.GetFromNode(), camera.GetFollowedPath()) ||
        !PointsInto(camera.GetToNode(), camera.GetFollowedPath()))
    {
        Fail("a node pointer outside the followed path");
    }
    Corvath::NetPacket written;
    camera.WriteState(written);
    Corvath::NetPacket received(std::vector<uint8_t>(written.GetBytes().begin(), written.GetBytes().end()));
    CAdventureCamera copy;
    copy.SetPathSource(&paths);
    if (!copy.ReadState(received))
    {
        Fail("the camera's own record was refused");
    }
    Corvath::NetPacket again;
    copy.WriteState(again);
    if (!std::equal(again.GetBytes().begin(), again.GetBytes().end(), written.GetBytes().begin(),
                    written.GetBytes().end()))
    {
        Fail("the record did not read back the same");
    }
    for (int step = 0; step < 3; ++step)
    {
        camera.Update(0.1f);
    }
    return 0;
}
