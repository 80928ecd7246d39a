// The objects placed on the campaign map: an indexed list of records, each made from its definition
// through the campaign's object factory. A physical object keeps its position, heading, scale and AI
// function; records of other objects are read and dropped.

#include "CampaignLoad/CampaignReader.h"

#include "Campaign/Campaign.h"
#include "CampaignLoad/CampaignLayout.h"
#include "Core/GameFileFields.h"
#include "Core/GameFileHeader.h"
#include "File/FsFile.h"
#include "GameObject/MatterObject.h"
#include "GameObject/ObjectTypeTags.h"
#include "Toolbox/Log.h"

#include <cmath>

namespace
{

// The first number differs from the one in the other readers' log sources, so each message can be
// traced to its source.
const Corvath::LogSource kLog{0x2F0, "Source/CampaignLoad/CampaignObjectReader"};

// Refuses any NaN or infinite value and any scale that is not above zero. The id has to stay below
// the player slots: one equal to kFirstPlayerSlotId is already refused.
bool IsPlaceable(const SCampaignObjectRecord& record)
{
    return std::isfinite(record.m_X) && std::isfinite(record.m_Y) && std::isfinite(record.m_Z) &&
           std::isfinite(record.m_Angle) && std::isfinite(record.m_Scale) && record.m_Scale > 0.0f &&
           record.m_InstanceId < CGame::kFirstPlayerSlotId;
}

} // namespace

bool CCampaignReader::ReadObjects()
{
    // Even the 10 slots of version 1 include this section, so ReadSections still comes here for
    // versions 1 to 8. Their contents are left unread, and that counts as success.
    if (!m_Layout->m_Objects)
    {
        return true;
    }
    std::vector<uint32_t> offsets;
    if (!ReadIndexedListTable(m_File, static_cast<uint32_t>(CGame::kObjectLimit), offsets))
    {
        return Fail("the object table does not fit");
    }
    for (const uint32_t offset : offsets)
    {
        // Every record is reached by its own offset, so one that is dropped halfway needs no
        // skipping of its remaining bytes.
        m_File.Seek(offset, Corvath::FS_SEEK_START);
        SCampaignObjectRecord record;
        if (!m_File.ReadUInt(record.m_TypeTag) || !m_File.ReadUInt(record.m_DefinitionId) ||
            !m_File.ReadUInt(record.m_InstanceId) || !ReadGameString(m_File, record.m_Name))
        {
            return Fail("an object is cut short");
        }
        // The fields up to the name are read for every tag; the placement is read only once the
        // tag is known to be a matter one.
        if (!IsMatterTag(record.m_TypeTag))
        {
            continue;
        }
        if (!m_File.ReadFloat(record.m_X) || !m_File.ReadFloat(record.m_Y) || !m_File.ReadFloat(record.m_Z) ||
            !m_File.ReadFloat(record.m_Angle) || !m_File.ReadFloat(record.m_Scale) ||
            !ReadGameString(m_File, record.m_AIScript))
        {
            return Fail("an object's placement is cut short");
        }
        PlaceObject(record);
    }
    return true;
}

void CCampaignReader::PlaceObject(const SCampaignObjectRecord& record)
{
    // The check comes first so that a bad record never reaches CreateObject, and both kinds of
    // refusal end in the same warning.
    IGameObject* const object =
        IsPlaceable(record) ? m_Campaign.CreateObject(record.m_DefinitionId, record.m_InstanceId) : nullptr;
    if (object == nullptr)
    {
        // The campaign goes on without it, as without an object set that does not load.
        Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                           "Campaign file: object %u \"%s\" of definition 0x%08X is not placed: its place or "
                           "scale is out of range, its id is taken or the definition is unknown",
                           record.m_InstanceId, record.m_Name.c_str(), record.m_DefinitionId);
        return;
    }
    object->SetName(record.m_Name);
    object->SetPosition(record.m_X, record.m_Y, record.m_Z, true);
    object->SetOrientation(record.m_Angle, true);
    object->SetScale(record.m_Scale);
    // The tag in the file does not prove what the definition produced, so the object itself is
    // asked before the cast.
    if (object->IsMatterObject())
    {
        static_cast<IMatterObject*>(object)->SetAIScript(record.m_AIScript);
    }
}
