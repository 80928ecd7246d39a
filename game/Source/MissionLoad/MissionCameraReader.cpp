// The camera paths of a mission file and their links to the regions.

#include "Core/GameFileFields.h"
#include "Core/GameFileHeader.h"
#include "File/FsFile.h"
#include "GameRegion/GameRegion.h"
#include "Mission/Mission.h"
#include "MissionLoad/MissionReader.h"

namespace
{

// Id, name of at least its NUL, section count.
constexpr uint64_t kLeastPathBytes = 9;
// Twenty-three words a camera section of the current layout.
constexpr uint64_t kCameraSectionBytes = 92;

// Zoom heights lie below the play plane: a positive one is taken as its negative.
float ZoomHeight(const float stored)
{
    // A stored 12 becomes -12, while -12 and 0 stay as they are.
    return stored > 0.0f ? -stored : stored;
}

// The words of a camera section in the file's layout.
uint64_t CameraSectionBytes(const SMissionFileLayout& layout)
{
    // Each optional pair of words is 8 bytes. Version 9 lacks both factor pairs but has the
    // skipped words: 92 - 8 - 8 + 8 = 84. From version 16 on the result is the full 92.
    return kCameraSectionBytes - (layout.m_CameraLagFactors ? 0 : 8) - (layout.m_CameraAxial ? 0 : 8) +
           (layout.m_CameraSkippedWords ? 8 : 0);
}

bool ReadCameraSection(Corvath::FsFile& file, const SMissionFileLayout& layout, SCameraSettings& section)
{
    uint32_t mode = 0;
    uint32_t travel = 0;
    uint32_t end = 0;
    uint32_t skipped = 0;
    // The operands run left to right, so their order is the file's field order and must stay in
    // step with CameraSectionBytes. A group the layout lacks counts as read and leaves its fields
    // untouched.
    const bool read =
        file.ReadUInt(mode) && file.ReadFloat(section.position[0]) && file.ReadFloat(section.position[1]) &&
        file.ReadFloat(section.zoomMin) && file.ReadFloat(section.angle) &&
        file.ReadFloat(section.railsSpeed) &&
        (!layout.m_CameraSkippedWords || (file.ReadUInt(skipped) && file.ReadUInt(skipped))) &&
        ReadGameFlag(file, section.lockProgress) && ReadGameFlag(file, section.lerpAngle) &&
        ReadGameFlag(file, section.lerpZoom) && ReadGameFlag(file, section.lerpSpeed) &&
        ReadGameFlag(file, section.travelZoom) && file.ReadFloat(section.lagAcceleration) &&
        file.ReadFloat(section.lagMaxSpeed) && file.ReadFloat(section.lagMaxAngle) &&
        (!layout.m_CameraLagFactors ||
         (file.ReadFloat(section.lagSpeedupFactor) && file.ReadFloat(section.lagOvershootFactor))) &&
        (!layout.m_CameraAxial ||
         (file.ReadFloat(section.axialAcceleration) && file.ReadFloat(section.maximumOffsetSpeed))) &&
        file.ReadFloat(section.zoomMax) && file.ReadFloat(section.zoomBorder) &&
        file.ReadFloat(section.focusDistance) && file.ReadUInt(travel) && file.ReadUInt(end);
    // These conversions also run after a failed read; that does no harm, as ReadCamera then drops
    // the whole path.
    section.mode = static_cast<int32_t>(mode);
    // The file stores only two coordinates, so the third is set here.
    section.position[2] = 0.0f;
    section.zoomMin = ZoomHeight(section.zoomMin);
    section.zoomMax = ZoomHeight(section.zoomMax);
    section.travelRegionId = static_cast<int32_t>(travel);
    section.endRegionId = static_cast<int32_t>(end);
    return read;
}

} // namespace

bool CMissionReader::ReadCamera()
{
    uint32_t count = 0;
    if (!ReadCount(count, static_cast<uint32_t>(CMission::kCameraPathLimit), kLeastPathBytes, "camera paths"))
    {
        return false;
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        auto path = std::make_unique<SCameraPath>();
        uint32_t id = 0;
        uint32_t sections = 0;
        // The count is checked before the resize below, so a damaged one cannot ask for a huge
        // allocation. The product is formed in 64 bits and cannot wrap: 3 sections of 92 bytes
        // need 276 bytes left in the file.
        if (!m_File.ReadUInt(id) || !ReadGameString(m_File, path->name) || !m_File.ReadUInt(sections) ||
            sections * CameraSectionBytes(*m_Layout) > BytesLeft(m_File))
        {
            return Fail("a camera path is cut short or has more sections than the file holds");
        }
        path->id = static_cast<int32_t>(id);
        path->nodes.resize(sections);
        for (SCameraSettings& section : path->nodes)
        {
            if (!ReadCameraSection(m_File, *m_Layout, section))
            {
                return Fail("a camera section is cut short");
            }
        }
        // A path joins the mission only when it is complete; after a failure the mission still
        // holds the paths read before it.
        m_Mission.m_CameraPaths.push_back(std::move(path));
    }
    return true;
}

// Needs the paths and the regions to be loaded already, as it looks the stored ids up in the
// mission. Regions are handed the address of a node, so the node vectors must have their final
// size by now.
void CMissionReader::LinkCameraRegions()
{
    // The cast gives null for an id without a region and for a region of another class; the
    // section's link is then null.
    const auto regionOf = [this](const int32_t id)
    { return dynamic_cast<CGameRegion*>(m_Mission.FindRegion(id)); };
    for (const std::unique_ptr<SCameraPath>& path : m_Mission.m_CameraPaths)
    {
        // The last node ends the path: no section runs from it.
        for (size_t i = 0; i + 1 < path->nodes.size(); ++i)
        {
            // Of 3 nodes, 0 and 1 are linked. A path of one node or none links nothing, and i + 1
            // avoids the wrap that size() - 1 would have on an empty path.
            SCameraSettings& section = path->nodes[i];
            CGameRegion* const travel = regionOf(section.travelRegionId);
            CGameRegion* const end = regionOf(section.endRegionId);
            for (CGameRegion* const region : {travel, end})
            {
                // When both ids name the same region, it is given the same section twice. A region
                // named by several sections gets them in path order.
                if (region != nullptr)
                {
                    region->SetCameraSection(&section);
                    region->SyncBody();
                }
            }
            section.travelRegion = travel;
            section.endRegion = end;
        }
    }
}
