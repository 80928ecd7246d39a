#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace Corvath
{
class FsFile;
}

// A named level of a map. The map keeps its layers sorted by id; one of them is the primary layer.
class CMapLayer
{
public:
    CMapLayer() = default;
    virtual ~CMapLayer() = default;

    uint32_t GetId() const { return m_Id; }
    void SetId(uint32_t id) { m_Id = id; }
    const std::string& GetName() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    // The depth the editor sets and shows as the layer's value.
    float GetValue() const { return m_Value; }
    void SetValue(float value) { m_Value = value; }
    bool IsPrimary() const { return m_Primary; }
    void SetPrimary(bool primary) { m_Primary = primary; }
    // Not stored in files.
    float GetSecondValue() const { return m_SecondValue; }

    // Its record in the map section: u32 id, u32 primary flag, the name, f32 value.
    void Write(Corvath::FsFile& file) const;
    // False when a field does not read; any non-zero flag is primary.
    bool Read(Corvath::FsFile& file);

private:
    uint32_t m_Id = 0;
    std::string m_Name;
    float m_Value = 0.0f;
    float m_SecondValue = 255.0f;
    bool m_Primary = false;
};

// The editor's label of the primary layer: its name, then "(Primary)" with the word in white and the
// brackets in grey. At most 127 characters are kept.
std::string FormatPrimaryLayerLabel(const CMapLayer& layer);
