#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// Encodes mono 16-bit samples as an Ogg Vorbis file. The stream's serial number is fixed, so the same
// samples always give the same bytes.
bool SaveOggVorbis(const std::vector<int16_t>& samples, uint32_t sampleRate,
                   const std::filesystem::path& path);
