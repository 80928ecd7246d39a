#pragma once

#include <cstdint>
#include <string>

// The pieces both pack formats' tables of damaged packs are made of.
namespace PackDamage
{

// A pack damaged in one place, and what was damaged.
struct Damaged
{
    std::string what;
    std::string bytes;
};

inline void PutU32(std::string& bytes, uint64_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
    {
        bytes[offset + i] = static_cast<char>(value >> (8 * i));
    }
}

// One 32-bit field of a sample pack set to a damaging value.
struct FieldDamage
{
    const char* what;
    uint64_t offset;
    uint32_t value;
};

} // namespace PackDamage
