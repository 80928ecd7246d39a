#pragma once

#include <algorithm>
#include <random>
#include <string>

namespace TestSupport
{

// Changes one to eight random bytes, mostly among the first 8 KiB, where file formats keep their structures.
inline std::string MutateMostlyTheFront(std::string bytes, std::mt19937& random)
{
    const int changes = 1 + static_cast<int>(random() % 8);
    for (int i = 0; i < changes; ++i)
    {
        const size_t limit = random() % 4 == 0 ? bytes.size() : std::min<size_t>(bytes.size(), 8192);
        bytes[random() % limit] = static_cast<char>(random());
    }
    return bytes;
}

} // namespace TestSupport
