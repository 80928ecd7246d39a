/*
 * Converts a game's parts to and from consecutive fields in a file. There are no tags or field
 * lengths, so the order of the calls is the format, and a writer and its reader must change
 * together. Variables and timers go straight into the game as they are read, so a false result can
 * leave it partly filled. Lights instead pass through SGameFileLights, which ReadGameLights fills
 * and SetGameLights then applies.
 */
#include "Core/GameFileSections.h"

#include "Core/Game.h"
#include "Core/GameElement.h"
#include "Core/GameFileFields.h"
#include "Core/GameTimerEntry.h"
#include "Core/GameVariable.h"
#include "Core/ObjectSets.h"
#include "File/FsFile.h"
#include "Map/Map.h"
#include "System/GameTimer.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{

// Clamping keeps a channel within its own eight bits: 1.2 would otherwise give 306 and spill into
// the next channel. Rounding to nearest turns 0.5 into 128, and lets a byte that went through
// Channel come back unchanged.
uint32_t ColourByte(const float channel, const int shift)
{
    const float clamped = std::clamp(channel, 0.0f, 1.0f);
    return static_cast<uint32_t>(std::lround(clamped * 255.0f)) << shift;
}

// The mask drops the channels above the wanted one: 0xFFFF8000 with shift 8 leaves 0x80, which
// becomes about 0.502.
float Channel(const uint32_t argb, const int shift)
{
    return static_cast<float>((argb >> shift) & 0xFFu) / 255.0f;
}

} // namespace

void WriteGameObjectSets(Corvath::FsFile& file, const IObjectSets* const sets)
{
    const uint32_t count = sets != nullptr ? sets->GetLoadedSetCount() : 0;
    file.WriteUInt(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t slot = 0;
        std::string path;
        sets->GetLoadedSet(i, slot, path);
        file.WriteUInt(slot);
        WriteGameString(file, path);
    }
}

void WriteGameMap(Corvath::FsFile& file, const CGame& game)
{
    // The game must already hold a map when this is called.
    const CMap& map = *game.GetMap();
    map.WriteBackdropSettings(file);
    map.WriteTo(&file);
}

void WriteGameVariables(Corvath::FsFile& file, const CGame& game)
{
    const int32_t count = game.GetVariableCount();
    file.WriteUInt(static_cast<uint32_t>(count));
    for (int32_t i = 0; i < count; ++i)
    {
        const SVariable& variable = *game.GetVariable(i);
        // A negative id survives the unsigned field: -1 is stored as 0xFFFFFFFF and the reader's
        // cast turns it back into -1.
        file.WriteUInt(static_cast<uint32_t>(variable.m_Id));
        WriteGameString(file, variable.m_Name);
        file.WriteFloat(variable.m_Value);
    }
}

void WriteGameTimers(Corvath::FsFile& file, const CGame& game)
{
    const int32_t count = game.GetTimerCount();
    file.WriteUInt(static_cast<uint32_t>(count));
    for (int32_t i = 0; i < count; ++i)
    {
        const SGameTimerEntry& entry = *game.GetTimerAt(i);
        file.WriteUInt(static_cast<uint32_t>(entry.m_Id));
        // An entry without a clock timer still gets a full record, because the count already
        // written includes it.
        WriteGameString(file, entry.m_Timer != nullptr ? entry.m_Timer->GetName() : std::string());
        file.WriteFloat(entry.m_Timer != nullptr ? static_cast<float>(entry.m_Timer->GetDuration()) : 0.0f);
    }
}

void WriteGameElements(Corvath::FsFile& file, const CGame& game)
{
    const int32_t count = game.GetElementCount();
    file.WriteUInt(static_cast<uint32_t>(count));
    for (int32_t i = 0; i < count; ++i)
    {
        const SGameElement& element = *game.GetElement(i);
        file.WriteUInt(static_cast<uint32_t>(element.m_Id));
        WriteGameString(file, element.m_Name);
        file.WriteUInt(element.m_Type);
        // ReadGameElement takes these four floats in the same order; swapping two would still read
        // without an error but exchange their values.
        for (const float value : {element.m_Width, element.m_Height, element.m_OffsetX, element.m_OffsetY})
        {
            file.WriteFloat(value);
        }
        file.WriteUInt(element.m_Anchor);
        file.WriteUInt(static_cast<uint32_t>(element.m_LinkedId));
        file.WriteUInt(element.m_Mapping);
        WriteGameString(file, element.m_Text);
    }
}

void WriteGameLights(Corvath::FsFile& file, const CGame& game)
{
    file.WriteUInt(game.GetAmbientColour());
    const platform::gpu::ColorValue colour = game.GetDirectionalLightColor();
    // Alpha takes the top byte: a = 1, r = 1, g = 0.5, b = 0 gives 0xFFFF8000.
    file.WriteUInt(ColourByte(colour.a, 24) | ColourByte(colour.r, 16) | ColourByte(colour.g, 8) |
                   ColourByte(colour.b, 0));
    const platform::gpu::Vector3 direction = game.GetDirectionalLightPosition();
    file.WriteFloat(direction.x);
    file.WriteFloat(direction.y);
    file.WriteFloat(direction.z);
}

bool ReadGameVariables(Corvath::FsFile& file, CGame& game, const uint32_t count)
{
    // The old variables go before the first record is read, so they are lost even if reading then
    // fails. Taking index 0 each time avoids stepping an index through a shrinking list.
    while (game.GetVariableCount() > 0)
    {
        game.RemoveVariable(game.GetVariable(0));
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        auto variable = std::make_unique<SVariable>();
        uint32_t id = 0;
        // The variable joins the game only when all three fields were read; a record cut short is
        // dropped with its unique_ptr, while earlier ones stay.
        if (!file.ReadUInt(id) || !ReadGameString(file, variable->m_Name) ||
            !file.ReadFloat(variable->m_Value))
        {
            return false;
        }
        variable->m_Id = static_cast<int32_t>(id);
        game.AddVariable(std::move(variable));
    }
    return true;
}

bool ReadGameTimers(Corvath::FsFile& file, CGame& game, const uint32_t count)
{
    while (game.GetTimerCount() > 0)
    {
        game.RemoveTimer(game.GetTimerAt(0));
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t id = 0;
        std::string name;
        float duration = 0.0f;
        // The whole record is read before the clock makes a timer, so a record cut short leaves no
        // timer behind that no entry holds.
        if (!file.ReadUInt(id) || !ReadGameString(file, name) || !file.ReadFloat(duration))
        {
            return false;
        }
        Corvath::CGameTimer* const timer = game.GetClock().CreateTimer();
        timer->SetName(name);
        timer->SetDuration(duration);
        // From here the entry is responsible for the clock timer, which its destructor destroys.
        game.AddTimer(std::make_unique<SGameTimerEntry>(static_cast<int32_t>(id), timer));
    }
    return true;
}

bool ReadGameElement(Corvath::FsFile& file, SGameElement& element)
{
    uint32_t id = 0;
    uint32_t linked = 0;
    // Reading stops at the first field that fails. The fields before it have then already been
    // overwritten, though m_Id and m_LinkedId are still untouched, so the caller should discard
    // the element on false.
    if (!file.ReadUInt(id) || !ReadGameString(file, element.m_Name) || !file.ReadUInt(element.m_Type) ||
        !file.ReadFloat(element.m_Width) || !file.ReadFloat(element.m_Height) ||
        !file.ReadFloat(element.m_OffsetX) || !file.ReadFloat(element.m_OffsetY) ||
        !file.ReadUInt(element.m_Anchor) || !file.ReadUInt(linked) || !file.ReadUInt(element.m_Mapping) ||
        !ReadGameString(file, element.m_Text))
    {
        return false;
    }
    element.m_Id = static_cast<int32_t>(id);
    element.m_LinkedId = static_cast<int32_t>(linked);
    return true;
}

bool ReadGameLights(Corvath::FsFile& file, SGameFileLights& lights)
{
    return file.ReadUInt(lights.m_Ambient) && file.ReadUInt(lights.m_Directional) &&
           file.ReadFloat(lights.m_X) && file.ReadFloat(lights.m_Y) && file.ReadFloat(lights.m_Z);
}

void SetGameLights(CGame& game, const SGameFileLights& lights)
{
    game.SetAmbientColour(lights.m_Ambient);
    // The setter takes red, green, blue, alpha while the stored word has alpha on top, hence the
    // shifts 16, 8, 0 and 24.
    game.SetDirectionalLightColor(Channel(lights.m_Directional, 16), Channel(lights.m_Directional, 8),
                                  Channel(lights.m_Directional, 0), Channel(lights.m_Directional, 24));
    game.SetDirectionalLightPosition(lights.m_X, lights.m_Y, lights.m_Z);
}
