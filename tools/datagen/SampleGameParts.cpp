/*
 * Turns the recipe structs into the records of mission and campaign files by appending values one
 * after another to the GameFileWriter it is given. Nothing seeks or goes back, so the order of the
 * calls is the layout of the file. The TriggerOption functions do not write: they build the words
 * of an option while a recipe is put together, and WriteTrigger passes them on unchanged through
 * WritePart. A field added, dropped or moved in any writer shifts everything that follows it in
 * the same section.
 */
#include "SampleGameParts.h"

#include <bit>

namespace
{

constexpr const char* kTileset = "Data/Tilesets/basic.xtst";

// The number of cells is not written, only width and height, so m_Codes must hold exactly m_Width
// x m_Height codes or the records after it are read from the wrong place.
void WriteSegment(GameFileWriter& file, const TileSegment& segment)
{
    file.U32(segment.m_Number);
    file.String(segment.m_Name);
    // Negative positions keep their two's complement bits: -16 is written as 0xFFFFFFF0.
    file.U32(static_cast<uint32_t>(segment.m_X));
    file.U32(static_cast<uint32_t>(segment.m_Y));
    file.F32(segment.m_Depth);
    file.U32(segment.m_Width);
    file.U32(segment.m_Height);
    for (const int32_t code : segment.m_Codes)
    {
        file.U32(static_cast<uint32_t>(code));
    }
}

// Neither the number of options nor their lengths are written. What follows the type word can be
// told apart only by knowing the type, so a recipe has to list its options completely and in the
// order that type expects.
void WritePart(GameFileWriter& file, const TriggerPart& part)
{
    file.U32(part.m_Type);
    for (const TriggerOptionWords& option : part.m_Options)
    {
        for (const uint32_t word : option)
        {
            file.U32(word);
        }
    }
}

} // namespace

namespace TriggerOption
{

TriggerOptionWords Id(const uint32_t id)
{
    return {1, id};
}

TriggerOptionWords Switch(const bool on)
{
    return {1, on ? 1u : 0u};
}

TriggerOptionWords Constant(const float value)
{
    // The set word comes first, then the value's two words. bit_cast keeps the float's bit
    // pattern, so 2.0f becomes 0x40000000, where a plain cast would store the integer 2.
    return {1, 1, std::bit_cast<uint32_t>(value)};
}

TriggerOptionWords Comparison(const int32_t comparison)
{
    return {1, static_cast<uint32_t>(comparison)};
}

TriggerOptionWords State(const uint32_t state)
{
    return {1, state};
}

} // namespace TriggerOption

namespace SampleGameParts
{

void WriteObjectSets(GameFileWriter& file)
{
    file.U32(1);
    file.U32(kObjectSetSlot);
    file.String(kObjectSet);
}

void WriteMap(GameFileWriter& file, const TileMap& map)
{
    // Stationary, speed 1, not turning, no simulated motion.
    file.U32(0);
    file.F32(1.0f);
    file.U32(0);
    file.F32(0.0f);
    file.F32(0.0f);
    file.U32(1);
    file.String(kTileset);
    file.U32(map.m_Backdrop);
    file.U32(static_cast<uint32_t>(map.m_Segments.size()));
    for (const TileSegment& segment : map.m_Segments)
    {
        WriteSegment(file, segment);
    }
    // One primary layer at 0.
    file.U32(1);
    file.U32(1);
    file.U32(1);
    file.String("Layer 1");
    file.F32(0.0f);
}

void WriteNamedValues(GameFileWriter& file, const std::vector<NamedValue>& values)
{
    file.U32(static_cast<uint32_t>(values.size()));
    for (const NamedValue& value : values)
    {
        file.U32(value.m_Id);
        file.String(value.m_Name);
        file.F32(value.m_Value);
    }
}

void WriteTrigger(GameFileWriter& file, const TriggerRecipe& trigger)
{
    file.U32(trigger.m_Id);
    file.String(trigger.m_Name);
    file.Flag(true);
    file.Flag(trigger.m_Preserved);
    // Every force.
    file.U32(0);
    // Conditions come before effects, each list behind its own count; an empty list is just a 0.
    file.U32(static_cast<uint32_t>(trigger.m_Conditions.size()));
    for (const TriggerPart& condition : trigger.m_Conditions)
    {
        WritePart(file, condition);
    }
    file.U32(static_cast<uint32_t>(trigger.m_Effects.size()));
    for (const TriggerPart& effect : trigger.m_Effects)
    {
        WritePart(file, effect);
    }
}

void WriteElements(GameFileWriter& file, const std::vector<OverlayElement>& elements)
{
    file.U32(static_cast<uint32_t>(elements.size()));
    for (const OverlayElement& element : elements)
    {
        file.U32(element.m_Id);
        file.String(element.m_Name);
        file.U32(element.m_Type);
        for (const float value : {element.m_Width, element.m_Height, element.m_OffsetX, element.m_OffsetY})
        {
            file.F32(value);
        }
        file.U32(element.m_Anchor);
        file.U32(element.m_LinkedId);
        file.U32(element.m_Mapping);
        file.String(element.m_Text);
    }
}

void WriteLights(GameFileWriter& file, const SceneLights& lights)
{
    file.U32(lights.m_Ambient);
    file.U32(lights.m_Directional);
    file.F32(lights.m_X);
    file.F32(lights.m_Y);
    file.F32(lights.m_Z);
}

} // namespace SampleGameParts
