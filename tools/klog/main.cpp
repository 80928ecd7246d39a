// klog: prints a binary log (.klog file or a viewer capture) as text.
//     klog <file>
// Exits with 1 when the file cannot be read or is damaged, after printing what came before the damage.

#include "KlogDecoder.h"
#include "KlogText.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace
{
// Far more than a run writes; a larger file is not read into memory.
constexpr std::streamoff kLargestFile = std::streamoff{1} << 31;

bool ReadFile(const char* path, std::vector<uint8_t>& bytes, std::string& error)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
    {
        error = "cannot open it";
        return false;
    }
    const std::streamoff size = in.tellg();
    if (size < 0 || size > kLargestFile)
    {
        error = "it is too large to be a log";
        return false;
    }
    bytes.resize(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size))
    {
        error = "cannot read it";
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: klog <file.klog>\n");
        return 2;
    }
    std::vector<uint8_t> bytes;
    std::string error;
    if (!ReadFile(argv[1], bytes, error))
    {
        std::fprintf(stderr, "klog: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    klog::Stream stream;
    const klog::DecodeResult result = klog::Decode(bytes, stream);
    if (!result.readHeader)
    {
        std::fprintf(stderr, "klog: %s: %s\n", argv[1], result.error.c_str());
        return 1;
    }
    const std::string text = klog::ToText(stream);
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (!result.complete)
    {
        std::fprintf(stderr, "klog: %s: %s\n", argv[1], result.error.c_str());
        return 1;
    }
    return 0;
}
