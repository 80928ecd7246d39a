// Runs a fuzz target without libFuzzer: every seed of its corpus, then a fixed set of mutations of them,
// the same on every run. Usage: <target> [--mutations=N] <corpus folder or file>...

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// Reads all seed files into memory, hands each one unchanged to the target, then hands over
// mutated copies of them one at a time. Seed order, the choice of seed and a single random
// generator shared by all mutations together fix what each mutation looks like, so changing any of
// them changes the whole run. The target's return value is ignored: a failed check shows only by
// ending the process.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace
{

namespace fs = std::filesystem;
using Input = std::vector<uint8_t>;

void Run(const Input& input)
{
    LLVMFuzzerTestOneInput(input.data(), input.size());
}

std::vector<Input> ReadSeeds(const std::vector<std::string>& places)
{
    std::vector<fs::path> files;
    for (const std::string& place : places)
    {
        if (fs::is_directory(place))
        {
            // Only regular files directly inside the folder are taken; the iterator does not
            // descend into subfolders.
            std::copy_if(fs::directory_iterator(place), fs::directory_iterator(), std::back_inserter(files),
                         [](const fs::directory_entry& entry) { return entry.is_regular_file(); });
        }
        else
        {
            files.emplace_back(place);
        }
    }
    // Directory iteration has no specified order, and mutations pick seeds by index, so without
    // the sort the same corpus could give different mutations.
    std::sort(files.begin(), files.end());
    std::vector<Input> seeds;
    for (const fs::path& file : files)
    {
        std::ifstream in(file, std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return seeds;
}

// Values that sit on the edges of counts, sizes and links.
uint32_t InterestingValue(std::mt19937& random)
{
    const uint32_t values[] = {0,      1,       2,          0x7F,       0x80,       0xFF,      0x100,
                               0xFFFF, 0x10000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF};
    return values[random() % std::size(values)];
}

// Formats keep their counts and links in 32-bit words near the front, so most changes land there.
Input Mutate(Input input, std::mt19937& random)
{
    const int changes = 1 + static_cast<int>(random() % 6);
    for (int i = 0; i < changes && !input.empty(); ++i)
    {
        const size_t front = std::min<size_t>(input.size(), 8192);
        // The loop runs only while the input has bytes, so neither remainder divides by zero and
        // the position is always inside the input.
        const size_t at = (random() % 4 == 0 ? random() % input.size() : random() % front);
        switch (random() % 6)
        {
        case 0:
            input[at] ^= static_cast<uint8_t>(1u << (random() % 8));
            break;
        case 1:
            input[at] = static_cast<uint8_t>(random());
            break;
        case 2:
        {
            // The position is rounded down to a multiple of four and the value is written low byte
            // first: position 10 changes bytes 8 to 11. In a 10-byte input only bytes 8 and 9 are
            // written.
            const size_t word = at & ~size_t{3};
            const uint32_t value = InterestingValue(random);
            for (size_t b = 0; b < 4 && word + b < input.size(); ++b)
            {
                input[word + b] = static_cast<uint8_t>(value >> (8 * b));
            }
            break;
        }
        case 3:
            // Cutting at position 0 empties the input, which ends the loop before its remaining
            // changes.
            input.resize(at);
            break;
        case 4:
        {
            const size_t length = std::min<size_t>(input.size() - at, 1 + random() % 256);
            input.erase(input.begin() + static_cast<std::ptrdiff_t>(at),
                        input.begin() + static_cast<std::ptrdiff_t>(at + length));
            break;
        }
        default:
        {
            const size_t length = std::min<size_t>(input.size() - at, 1 + random() % 256);
            // The piece is copied out first because a vector must not be given a range of its own
            // elements to insert.
            const Input piece(input.begin() + static_cast<std::ptrdiff_t>(at),
                              input.begin() + static_cast<std::ptrdiff_t>(at + length));
            input.insert(input.begin() + static_cast<std::ptrdiff_t>(random() % input.size()), piece.begin(),
                         piece.end());
            break;
        }
        }
    }
    return input;
}

} // namespace

int main(int argc, char** argv)
{
    unsigned long mutations = 1000;
    std::vector<std::string> places;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument.rfind("--mutations=", 0) == 0)
        {
            // The prefix is 12 characters long, so the number starts right after the equals sign.
            // A count of 0 replays the seeds alone.
            mutations = std::strtoul(argument.c_str() + 12, nullptr, 10);
        }
        else
        {
            places.push_back(argument);
        }
    }
    const std::vector<Input> seeds = ReadSeeds(places);
    if (seeds.empty())
    {
        std::fprintf(stderr, "no seed inputs found\n");
        return 1;
    }
    for (const Input& seed : seeds)
    {
        Run(seed);
    }
    std::mt19937 random(0x5EED);
    for (unsigned long i = 0; i < mutations; ++i)
    {
        // Seeds are taken in turn: with three seeds, mutations 0, 3 and 6 all start from the
        // first. Mutate works on its own copy, so changes do not build up in the seed.
        Run(Mutate(seeds[i % seeds.size()], random));
    }
    std::printf("replayed %zu seeds and %lu mutations\n", seeds.size(), mutations);
    return 0;
}
