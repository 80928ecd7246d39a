/*
 * Builds a material from tagged text. Load and LoadText differ only in the parse step they pass to
 * Read, which creates the material, registers the nested sections and runs the parse. The section
 * callbacks fill it from the outside in: a technique or pass is attached to its parent and then
 * pushed as the reader's user object, where its child section finds it. The callbacks share
 * m_Material as their target.
 */
#include "Graphics/MaterialFile.h"

#include "Graphics/Material.h"
#include "Graphics/MaterialPassOptions.h"
#include "Graphics/Pass.h"
#include "Graphics/Technique.h"
#include "Toolbox/TagFile.h"

#include <string>
#include <utility>

namespace Corvath
{

CMaterialFile::CMaterialFile(std::string_view path)
{
    const size_t separator = path.find_last_of("/\\");
    // Without a separator the split is 0 and the directory stays empty; "a/b.mat" splits at 2 into
    // "a/" and "b.mat".
    const size_t split = separator == std::string_view::npos ? 0 : separator + 1;
    m_Directory = std::string(path.substr(0, split));
    m_FileName = std::string(path.substr(split));
}

CMaterialFile::~CMaterialFile()
{
    // Set only while a read runs, so it is still here when the parse threw.
    if (m_Material != nullptr)
    {
        m_Material->Release();
    }
}

CMaterial* CMaterialFile::Load()
{
    const std::string path = m_Directory + m_FileName;
    return Read([&path](CTagFile& reader) { return reader.ParseFile(path.c_str()); });
}

CMaterial* CMaterialFile::LoadText(std::string_view text)
{
    return Read([text](CTagFile& reader) { return reader.ParseText(text); });
}

template <typename Parse> CMaterial* CMaterialFile::Read(const Parse& parse)
{
    // Set before the parse, since the callbacks reach it through the user pointer.
    m_Material = new CMaterial();
    CTagFile reader;
    RegisterSections(reader);
    if (!parse(reader))
    {
        m_Material->Release();
        m_Material = nullptr;
        return nullptr;
    }
    CMaterial* const material = m_Material;
    // Cleared so that the one reference passes to the caller and the destructor does not release
    // it as well.
    m_Material = nullptr;
    return material;
}

void CMaterialFile::RegisterSections(CTagFile& reader)
{
    const int32_t material = reader.AddTag(0, "material", &OpenMaterial, this);
    const int32_t technique = reader.AddTag(material, "technique", &OpenTechnique, this);
    const int32_t pass = reader.AddTag(technique, "pass", &OpenPass, this);
    reader.AddTag(pass, "texture", &OpenTexture, this);
}

int32_t CMaterialFile::OpenMaterial(std::string_view, CTagFile& reader, void* user)
{
    std::string name;
    if (!reader.GetString("name", name))
    {
        return TAG_FAIL;
    }
    static_cast<CMaterialFile*>(user)->m_Material->SetName(std::move(name));
    return TAG_CONTINUE;
}

int32_t CMaterialFile::OpenTechnique(std::string_view, CTagFile& reader, void* user)
{
    auto* const technique = new CTechnique();
    // Attached before anything inside it is read, so a failure further on leaves no technique
    // without an owner.
    static_cast<CMaterialFile*>(user)->m_Material->AppendTechnique(technique);
    reader.PushUserObject(technique);
    return TAG_CONTINUE;
}

int32_t CMaterialFile::OpenPass(std::string_view, CTagFile& reader, void*)
{
    auto* const pass = new CPass();
    // A pass is recognised only inside a technique, which pushed itself.
    static_cast<CTechnique*>(reader.GetUserObject())->AppendPass(pass);
    ReadPassOptions(reader, pass->GetOptions());
    reader.PushUserObject(pass);
    return TAG_CONTINUE;
}

int32_t CMaterialFile::OpenTexture(std::string_view, CTagFile& reader, void* user)
{
    std::string file;
    if (!reader.GetString("file", file))
    {
        return TAG_FAIL;
    }
    // A texture is recognised only inside a pass, which pushed itself.
    CRenderOptionSet& options = static_cast<CPass*>(reader.GetUserObject())->GetOptions();
    // The directory keeps its trailing separator, so plain joining works: "a/" and "b.png" give
    // "a/b.png".
    SetPassTexture(options, static_cast<const CMaterialFile*>(user)->m_Directory + file);
    ReadMipFilter(reader, options);
    return TAG_CONTINUE;
}

} // namespace Corvath
