// Writes the seed files of the font file fuzzer into the folder given: font files of both magics followed by
// texts that the fuzzer lays out, with colour tags, line breaks and escape codes, and a file one byte short.

#include "FontTestFile.h"
#include "SeedFolder.h"

#include <string>

int main(int argc, char** argv)
{
    const std::optional<std::filesystem::path> folder = SeedFolderFromArguments(argc, argv);
    if (!folder)
    {
        return 2;
    }
    const std::string font = FontFileBytes(TestGlyphs());
    const bool written =
        WriteSeedFile(*folder / "tags.xfnt", font + "AA <red>BB <0xFF00FF00>W\r\nCC  DD\n\nE") &&
        WriteSeedFile(*folder / "escapes.xfnt",
                      FontFileBytes(TestGlyphs(), "10FX") + "\\#FF8000A \\\\ \x81 B\\q") &&
        WriteSeedFile(*folder / "short.xfnt", font.substr(0, font.size() - 1));
    return written ? 0 : 1;
}
