/*
 * Turns the tagged text of the AI list into SGameScriptDesc records. Parse registers callbacks for
 * the nested sections and lets the reader drive them: OnScript appends a record and hands it down
 * as the reader's user object, and OnFunction fetches that object to add a function to it. The
 * last path and the flags for messages already logged are kept in members between callbacks.
 */
#include "GameScript/GameScriptFile.h"

#include "Toolbox/Log.h"
#include "Toolbox/TagFile.h"

namespace
{
const Corvath::LogSource kLog{0x2D0, "Source/GameScript/GameScriptFile"};

CGameScriptFile& FileOf(void* user)
{
    return *static_cast<CGameScriptFile*>(user);
}
} // namespace

bool CGameScriptFile::Read(GameScriptList& list, const char* const path)
{
    return Parse(list, true, path, {});
}

bool CGameScriptFile::ReadText(GameScriptList& list, const std::string_view text)
{
    return Parse(list, false, "text", text);
}

bool CGameScriptFile::Parse(GameScriptList& list, const bool fromFile, const char* const path,
                            const std::string_view text)
{
    // Set only while parsing, since the list belongs to the caller. The path starts empty, so the
    // first script section does not inherit one from an earlier read.
    m_List = &list;
    m_LastFile.clear();
    m_ReportedScripts = false;
    Corvath::CTagFile reader;
    const int32_t ai = reader.AddTag(0, "ai", nullptr, this);
    const int32_t script = reader.AddTag(ai, "script", &CGameScriptFile::OnScript, this);
    reader.AddTag(script, "function", &CGameScriptFile::OnFunction, this);
    const bool read = fromFile ? reader.ParseFile(path) : reader.ParseText(text);
    m_List = nullptr;
    if (!read)
    {
        Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                           "The AI list %s could not be read: no AI scripts are loaded", path);
    }
    return read;
}

int32_t CGameScriptFile::OnScript(std::string_view /*section*/, Corvath::CTagFile& reader, void* user)
{
    CGameScriptFile& file = FileOf(user);
    // Records that were in the list before this read count towards the limit too.
    if (file.m_List->size() >= kMaxScripts)
    {
        if (!file.m_ReportedScripts)
        {
            Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                               "The AI list names more than %zu scripts: the rest are left out", kMaxScripts);
            file.m_ReportedScripts = true;
        }
        // The null object tells OnFunction that there is no record to add to, so it does not fill
        // the previous script's.
        reader.PushUserObject(nullptr);
        return Corvath::TAG_SKIP_CHILDREN;
    }
    auto desc = std::make_unique<SGameScriptDesc>();
    desc->m_File = file.m_LastFile;
    reader.GetString("file", desc->m_File);
    // Sections with file a.lua, no file, then b.lua give a.lua, a.lua, b.lua.
    file.m_LastFile = desc->m_File;
    file.m_ReportedFunctions = false;
    // The record lives on the heap, so this pointer stays good when the unique_ptr moves into the
    // list and when the list grows.
    reader.PushUserObject(desc.get());
    file.m_List->push_back(std::move(desc));
    return Corvath::TAG_CONTINUE;
}

int32_t CGameScriptFile::OnFunction(std::string_view /*section*/, Corvath::CTagFile& reader, void* user)
{
    CGameScriptFile& file = FileOf(user);
    auto* const desc = static_cast<SGameScriptDesc*>(reader.GetUserObject());
    if (desc == nullptr)
    {
        return Corvath::TAG_SKIP_CHILDREN;
    }
    if (desc->m_Functions.size() >= kMaxFunctions)
    {
        if (!file.m_ReportedFunctions)
        {
            file.m_ReportedFunctions = true;
            Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                               "The AI script %s lists more than %zu functions: the rest are left out",
                               desc->m_File.c_str(), kMaxFunctions);
        }
        return Corvath::TAG_SKIP_CHILDREN;
    }
    SGameScriptDesc::SFunction function;
    // Without the key the id keeps its default of -1.
    if (reader.FindKey("id") != nullptr)
    {
        function.m_Id = reader.GetInt("id");
    }
    reader.GetString("name", function.m_Name);
    reader.GetString("function", function.m_Function);
    desc->m_Functions.push_back(std::move(function));
    return Corvath::TAG_CONTINUE;
}
