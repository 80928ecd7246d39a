/*
 * Fills a cube of 32-bit texels with repeating noise and saves it as a DDS volume texture.
 * MakeNoiseVolume writes the header first, then each level from 32 texels a side down to a single
 * one, slice by slice and row by row. Each texel packs four noise values, one per byte, blended
 * from hashed lattice points. The header's level count and the loop that writes the levels both
 * start from kSide and halve it, so they have to stay in step.
 */
#include "NoiseVolume.h"

#include "BinaryWriter.h"
#include "Noise.h"

#include <cmath>
#include <vector>

namespace
{

constexpr uint32_t kSide = 32;
// At the largest level one lattice cell spans 32 / 8 = 4 texels.
constexpr uint32_t kLattice = 8; // noise lattice points per side, repeating

// The DDS header's flag words.
constexpr uint32_t kCaps = 0x1, kHeight = 0x2, kWidth = 0x4, kPitch = 0x8, kPixelFormat = 0x1000,
                   kMipCount = 0x20000, kDepth = 0x800000;
constexpr uint32_t kRgb = 0x40, kAlphaPixels = 0x1;
constexpr uint32_t kComplex = 0x8, kTexture = 0x1000, kMipMap = 0x400000, kVolume = 0x200000;

float Lattice(uint32_t x, uint32_t y, uint32_t z, uint32_t channel)
{
    // The remainder turns point 8 back into point 0, which is what makes the volume tile. The
    // channel is the hash's seed, so the four channels differ; the low 16 bits become a value from
    // 0 to 1 inclusive.
    return static_cast<float>(HashNoise(x % kLattice, y % kLattice, z % kLattice, channel) & 0xFFFF) /
           65535.0f;
}

float Smooth(float t)
{
    // The slope is zero at 0 and at 1, so neighbouring cells meet without a crease; 0.25 becomes
    // 0.15625.
    return t * t * (3.0f - 2.0f * t);
}

// Trilinear value noise that repeats across the volume, so that it tiles in every direction.
float ValueNoise(float x, float y, float z, uint32_t channel)
{
    // The cast drops the fraction, which finds the cell's lower corner only for coordinates that
    // are not negative.
    const auto x0 = static_cast<uint32_t>(x), y0 = static_cast<uint32_t>(y), z0 = static_cast<uint32_t>(z);
    const float fx = Smooth(x - static_cast<float>(x0)), fy = Smooth(y - static_cast<float>(y0)),
                fz = Smooth(z - static_cast<float>(z0));
    const auto mix = [](float a, float b, float t) { return a + (b - a) * t; };
    const auto at = [&](uint32_t dx, uint32_t dy, uint32_t dz)
    { return Lattice(x0 + dx, y0 + dy, z0 + dz, channel); };
    return mix(mix(mix(at(0, 0, 0), at(1, 0, 0), fx), mix(at(0, 1, 0), at(1, 1, 0), fx), fy),
               mix(mix(at(0, 0, 1), at(1, 0, 1), fx), mix(at(0, 1, 1), at(1, 1, 1), fx), fy), fz);
}

uint32_t LevelCount()
{
    // Starts at 1 for the full-size level; a side of 32 gives 6 levels: 32, 16, 8, 4, 2 and 1.
    uint32_t levels = 1;
    for (uint32_t side = kSide; side > 1; side /= 2)
    {
        ++levels;
    }
    return levels;
}

void WriteHeader(BinaryWriter& file)
{
    file.Text("DDS ");
    // The header's size leaves out the four letters before it, so the texels start at byte 128.
    file.U32(124);
    file.U32(kCaps | kHeight | kWidth | kPitch | kPixelFormat | kMipCount | kDepth);
    file.U32(kSide); // height
    file.U32(kSide); // width
    // Bytes in one row of the largest level: 32 * 4 = 128.
    file.U32(kSide * 4);
    file.U32(kSide); // depth
    file.U32(LevelCount());
    for (int reserved = 0; reserved < 11; ++reserved)
    {
        file.U32(0);
    }
    file.U32(32);
    file.U32(kRgb | kAlphaPixels);
    file.U32(0);
    file.U32(32);
    // The masks of red, green, blue and alpha, which put noise channel 0 in blue and channel 3 in
    // alpha.
    file.U32(0x00FF0000);
    file.U32(0x0000FF00);
    file.U32(0x000000FF);
    file.U32(0xFF000000);
    file.U32(kComplex | kTexture | kMipMap);
    file.U32(kVolume);
    file.U32(0);
    file.U32(0);
    file.U32(0);
}

} // namespace

bool MakeNoiseVolume(const std::filesystem::path& outputFolder, std::string& error)
{
    BinaryWriter file;
    WriteHeader(file);
    for (uint32_t side = kSide;; side /= 2)
    {
        // Each smaller level samples the same noise at its own texel centres.
        const float step = static_cast<float>(kLattice) / static_cast<float>(side);
        for (uint32_t z = 0; z < side; ++z)
        {
            for (uint32_t y = 0; y < side; ++y)
            {
                for (uint32_t x = 0; x < side; ++x)
                {
                    // The half moves to the texel's centre: at side 32 the samples run from 0.125
                    // to 7.875, at side 1 the only one is 4.0.
                    const float px = (static_cast<float>(x) + 0.5f) * step;
                    const float py = (static_cast<float>(y) + 0.5f) * step;
                    const float pz = (static_cast<float>(z) + 0.5f) * step;
                    uint32_t pixel = 0;
                    for (uint32_t channel = 0; channel < 4; ++channel)
                    {
                        const auto value =
                            static_cast<uint32_t>(std::lround(ValueNoise(px, py, pz, channel) * 255.0f));
                        // The value is at most 255, so it cannot spill into the next channel's
                        // byte.
                        pixel |= value << (8 * channel);
                    }
                    file.U32(pixel);
                }
            }
        }
        // Leaving here keeps the one-texel level and stops before the side halves to 0, which
        // would divide by zero in the step.
        if (side == 1)
        {
            break;
        }
    }
    if (!file.Save(outputFolder / "NoiseVolume.dds"))
    {
        error = "cannot write NoiseVolume.dds";
        return false;
    }
    return true;
}
