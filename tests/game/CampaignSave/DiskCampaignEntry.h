/*
 * Stands in for a pack in the campaign catalogue without touching any file. The pack path is fixed
 * at construction, name, author and description all return m_FileName, and SetBuiltIn() is the one
 * setter that has an effect.
 */
#pragma once

#include "Campaign/CampaignEntry.h"

#include <string>

namespace CampaignTesting
{

// The catalogue's entry of a campaign pack on disk.
class CDiskCampaignEntry final : public ICampaignEntry
{
public:
    explicit CDiskCampaignEntry(std::string packPath) : m_PackPath(std::move(packPath)) {}

    const std::string& GetName() const override { return m_FileName; }
    const std::string& GetAuthor() const override { return m_FileName; }
    const std::string& GetDescription() const override { return m_FileName; }
    const std::string& GetFileName() const override { return m_FileName; }
    std::string GetPackPath() const override { return m_PackPath; }
    // Callers get null instead of a file, while Close() and Backup() still report success.
    Corvath::FsFile* Open(bool, bool) override { return nullptr; }
    bool Close() override { return true; }
    bool Backup() override { return true; }
    const IMissionEntry* FindMission(const std::string&) const override { return nullptr; }
    void SetBuiltIn(const bool builtIn) override { m_BuiltIn = builtIn; }
    bool IsBuiltIn() const override { return m_BuiltIn; }
    void SetFolder(const std::string&) override {}

    // Public, so a test may assign it directly; the four getters return a reference to it and
    // follow the change.
    std::string m_FileName = "Nova.game";

private:
    std::string m_PackPath;
    bool m_BuiltIn = false;
};

} // namespace CampaignTesting
