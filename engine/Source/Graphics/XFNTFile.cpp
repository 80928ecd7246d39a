/*
 * Reads a font file's glyph rectangles and its optional mark rectangle. Load fetches the head of
 * the file and hands the bytes to Read, which checks the magic and the size before it decodes
 * anything. Rectangles are stored as four little-endian floats each.
 */
#include "Graphics/XFNTFile.h"

#include "File/FsFile.h"
#include "File/FsMountTable.h"
#include "Toolbox/Log.h"

#include <bit>
#include <cstring>

namespace Corvath
{

namespace
{
const LogSource kLog{0xA5C, "Source/Graphics/XFNTFile"};

constexpr size_t kFileHeadSize = CXFNTFile::kMagicSize + CXFNTFile::kGlyphBlockSize;
constexpr size_t kWithMarkSize = kFileHeadSize + CXFNTFile::kGlyphRecordSize;

// Compares kMagicSize bytes without checking the length, so the caller must do that first. Either
// byte order of the magic is accepted, and the records are decoded the same way for both.
bool HasFontMagic(const std::span<const std::byte> bytes)
{
    static constexpr char kMagic[] = "XF01";
    static constexpr char kReversedMagic[] = "10FX";
    return std::memcmp(bytes.data(), kMagic, CXFNTFile::kMagicSize) == 0 ||
           std::memcmp(bytes.data(), kReversedMagic, CXFNTFile::kMagicSize) == 0;
}

// Builds the word from the highest byte down, so the result does not depend on the host's byte
// order: 00 00 80 3F becomes 0x3F800000, which is 1.0.
float LittleEndianFloat(const std::byte* const bytes)
{
    uint32_t word = 0;
    for (int index = 3; index >= 0; --index)
    {
        word = (word << 8) | std::to_integer<uint32_t>(bytes[index]);
    }
    return std::bit_cast<float>(word);
}

STextureRect RectOf(const std::byte* const record)
{
    return {LittleEndianFloat(record), LittleEndianFloat(record + 4), LittleEndianFloat(record + 8),
            LittleEndianFloat(record + 12)};
}

GlyphTable GlyphsOf(const std::span<const std::byte, CXFNTFile::kGlyphBlockSize> block)
{
    GlyphTable glyphs{};
    const std::byte* record = block.data();
    for (STextureRect& glyph : glyphs)
    {
        glyph = RectOf(record);
        record += CXFNTFile::kGlyphRecordSize;
    }
    return glyphs;
}
} // namespace

// A refused file leaves the glyphs and mark as they were, because both checks come before the
// first assignment.
bool CXFNTFile::Read(const std::span<const std::byte> bytes, const std::string& fileName)
{
    if (bytes.size() < kMagicSize || !HasFontMagic(bytes))
    {
        Log2Write(LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(), "'%s' is not a font file",
                  fileName.c_str());
        return false;
    }
    if (bytes.size() < kFileHeadSize)
    {
        Log2Write(LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                  "Font file '%s' holds %u bytes, too few for its %u glyphs", fileName.c_str(),
                  static_cast<unsigned>(bytes.size()), static_cast<unsigned>(kGlyphCount));
        return false;
    }
    m_Glyphs = GlyphsOf(bytes.subspan(kMagicSize).first<kGlyphBlockSize>());
    // Clears the mark of an earlier read, which would otherwise survive when this file has none.
    m_Mark.reset();
    if (bytes.size() >= kWithMarkSize)
    {
        m_Mark = RectOf(bytes.data() + kFileHeadSize);
    }
    return true;
}

bool CXFNTFile::Load(const std::string& fileName)
{
    FsFile* const file = FsOpenFile(fileName.c_str(), 0);
    if (file == nullptr)
    {
        Log2Write(LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(), "Cannot open font file '%s'",
                  fileName.c_str());
        return false;
    }
    // Sized for everything Read uses; later bytes in the file are ignored. A short file passes on
    // only the bytes received, and Read decides whether they suffice.
    std::array<std::byte, kWithMarkSize> head{};
    const uint32_t count = file->Read(head.data(), static_cast<uint32_t>(head.size()));
    file->Close();
    return Read(std::span(head).first(count), fileName);
}

} // namespace Corvath
