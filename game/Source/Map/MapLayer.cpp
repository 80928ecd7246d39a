/*
 * Saves and loads a layer's record and formats the primary layer's label; Write and Read must keep
 * the same field order.
 */
#include "Map/MapLayer.h"

#include "Map/MapText.h"

#include "File/FsFile.h"

#include <array>
#include <cstdio>

namespace
{

// The label is formatted into this many bytes with its NUL.
constexpr size_t kLayerLabelBytes = 128;
constexpr const char* kGreyTag = "<0xFFAAAAAA>";
constexpr const char* kWhiteTag = "<0xFFFFFFFF>";

} // namespace

void CMapLayer::Write(Corvath::FsFile& file) const
{
    file.WriteUInt(m_Id);
    file.WriteUInt(m_Primary ? 1 : 0);
    WriteMapText(file, m_Name);
    file.WriteFloat(m_Value);
}

bool CMapLayer::Read(Corvath::FsFile& file)
{
    // Reading into locals leaves the layer unchanged when a later field fails.
    uint32_t id = 0;
    uint32_t primary = 0;
    std::string name;
    float value = 0.0f;
    if (!file.ReadUInt(id) || !file.ReadUInt(primary) || !ReadMapText(file, name) || !file.ReadFloat(value))
    {
        return false;
    }
    m_Id = id;
    m_Primary = primary != 0;
    m_Name = std::move(name);
    m_Value = value;
    return true;
}

std::string FormatPrimaryLayerLabel(const CMapLayer& layer)
{
    std::array<char, kLayerLabelBytes> label{};
    // The colour tags count towards the limit: they and the fixed text take 46 bytes, so a name of
    // up to 81 bytes keeps the label whole.
    std::snprintf(label.data(), label.size(), "%s %s(%sPrimary%s)", layer.GetName().c_str(), kGreyTag,
                  kWhiteTag, kGreyTag);
    return label.data();
}
