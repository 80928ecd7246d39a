/*
 * Parses backdrop descriptions from the game's file or from a given text. Both entry points hand
 * Read a different parse step; Read registers the tags and runs it, and the parser calls
 * OnBackdrop for each section, which appends to the caller's list through m_Output.
 */
#include "Map/BackdropFile.h"

#include "Toolbox/Log.h"
#include "Toolbox/TagFile.h"

namespace
{
const Corvath::LogSource kLog{0x117, "Source/Map/BackdropFile"};
}

bool CBackdropFile::Load(SkyBoxDescList& descriptions)
{
    return Read(
        kFileName, [](Corvath::CTagFile& reader) { return reader.ParseFile(kFileName); }, descriptions);
}

bool CBackdropFile::LoadText(const std::string& fileName, std::string_view text, SkyBoxDescList& descriptions)
{
    return Read(
        fileName, [&](Corvath::CTagFile& reader) { return reader.ParseText(text); }, descriptions);
}

template <typename Parse>
bool CBackdropFile::Read(const std::string& fileName, Parse parse, SkyBoxDescList& descriptions)
{
    // The callback reaches the list only through this pointer, which is set for the parse alone
    // and cleared before Read returns.
    m_Output = &descriptions;
    m_Read = 0;
    Corvath::CTagFile reader;
    const int32_t backdrops = reader.AddTag(0, "backdrops", nullptr, nullptr);
    reader.AddTag(backdrops, "backdrop", &CBackdropFile::OnBackdrop, this);
    const bool parsed = parse(reader);
    m_Output = nullptr;
    if (!parsed)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Backdrops \"%s\" failed: %s", fileName.c_str(),
                           m_Read > kMaxBackdrops ? "too many backdrops" : "the file cannot be read");
    }
    return parsed;
}

int32_t CBackdropFile::OnBackdrop(std::string_view, Corvath::CTagFile& reader, void* user)
{
    CBackdropFile& file = *static_cast<CBackdropFile*>(user);
    // Section 1024 still passes; section 1025 raises the count past the limit, which stops the
    // parse and later selects the error text.
    if (++file.m_Read > kMaxBackdrops)
    {
        return Corvath::TAG_FAIL;
    }
    SSkyBoxDesc& working = file.m_Working;
    if (reader.FindKey("id") != nullptr)
    {
        working.m_Id = static_cast<uint32_t>(reader.GetInt("id"));
    }
    reader.GetString("name", working.m_Name);
    reader.GetString("mesh", working.m_Mesh);
    reader.GetString("material", working.m_Material);
    // A copy is stored, so the working description can carry its values into the next section.
    file.m_Output->push_back(std::make_unique<SSkyBoxDesc>(working));
    return Corvath::TAG_CONTINUE;
}
