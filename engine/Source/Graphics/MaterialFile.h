#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Corvath
{

class CMaterial;
class CTagFile;

// Reads one material file: a <material> section holding <technique> sections of <pass> sections, each pass
// with its render options and an optional <texture>. Texture files are named relative to the material file's
// folder. A failed read logs nothing of its own.
class CMaterialFile
{
public:
    // Splits the path at its last separator, slash or backslash, whichever comes later.
    explicit CMaterialFile(std::string_view path);
    CMaterialFile(const CMaterialFile&) = delete;
    CMaterialFile& operator=(const CMaterialFile&) = delete;
    // Releases a material still being built.
    virtual ~CMaterialFile();

    // Up to and including the last separator; empty for a bare file name.
    const std::string& GetDirectory() const { return m_Directory; }
    const std::string& GetFileName() const { return m_FileName; }

    // Reads the file through the mount table: the material with one reference the caller owns, or null when
    // the file cannot be read, a material has no name, a texture has no file or the text does not parse.
    CMaterial* Load();
    // The same for a text already in memory; the path only names the folder of its textures.
    CMaterial* LoadText(std::string_view text);

private:
    template <typename Parse> CMaterial* Read(const Parse& parse);
    void RegisterSections(CTagFile& reader);

    static int32_t OpenMaterial(std::string_view section, CTagFile& reader, void* user);
    static int32_t OpenTechnique(std::string_view section, CTagFile& reader, void* user);
    static int32_t OpenPass(std::string_view section, CTagFile& reader, void* user);
    static int32_t OpenTexture(std::string_view section, CTagFile& reader, void* user);

    std::string m_Directory;
    std::string m_FileName;
    CMaterial* m_Material = nullptr;
};

} // namespace Corvath
