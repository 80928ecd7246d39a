// The campaign's saved game on disk: written whole at each save point through a replacing writer, read once
// over the loaded campaign; a saved game that does not read is set aside before a save point replaces it.

#include "Campaign/Campaign.h"
#include "Campaign/CampaignEntry.h"
#include "CampaignSave/SavedGameFiles.h"
#include "CampaignSave/SavedGameReader.h"
#include "CampaignSave/SavedGameWriter.h"

#include "File/FsFile.h"
#include "File/FsMountTable.h"
#include "File/FsReplacingWriter.h"
#include "Toolbox/Log.h"

namespace
{

const Corvath::LogSource kLog{0x2E6, "Source/CampaignSave/CampaignStateFiles"};

SSavedGamePlace PlaceOf(const ICampaignEntry& entry)
{
    return {entry.GetFileName(), entry.IsBuiltIn()};
}

} // namespace

bool CCampaign::WriteState(Corvath::FsFile& file) const
{
    return CSavedGameWriter(*this, file).Write();
}

bool CCampaign::ReadState(Corvath::FsFile& file)
{
    return CSavedGameReader(*this, file).Read();
}

bool CCampaign::SaveState()
{
    if (m_Entry == nullptr)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "A campaign without a catalogue entry has no saved game");
        return false;
    }
    const SSavedGamePlace place = PlaceOf(*m_Entry);
    const std::optional<std::string> path = SavedGamePath(place, m_HostSettings.m_Name);
    if (!path)
    {
        return false;
    }
    MakeSavedGameFolders(place);
    Corvath::FsReplacingWriter writer(Corvath::FsMountTable::Global(), *path);
    Corvath::FsFile* const file = writer.Begin();
    if (file == nullptr || !WriteState(*file) || !writer.Commit())
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The game could not be saved to %s", path->c_str());
        return false;
    }
    return true;
}

bool CCampaign::LoadOrCreateState(const std::string* const chosenSave)
{
    if (m_Entry == nullptr)
    {
        return false;
    }
    const std::optional<std::string> path =
        chosenSave != nullptr ? SavedGamePath(PlaceOf(*m_Entry), *chosenSave) : std::nullopt;
    Corvath::FsFile* const file = path ? OpenSavedGame(*path) : nullptr;
    if (file == nullptr)
    {
        return SaveState();
    }
    // The game saves back to the file it came from, unless the file names a safe name of its own.
    m_HostSettings.m_Name = *chosenSave;
    const bool read = ReadState(*file);
    file->Close();
    if (!read)
    {
        SetAsideBadSavedGame(*path);
    }
    return read;
}
