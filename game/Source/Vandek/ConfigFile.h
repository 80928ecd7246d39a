#pragma once

#include "Vandek/GameConfig.h"

#include "Toolbox/TagFile.h"

#include <string>
#include <string_view>

inline constexpr const char* kConfigFileName = "quarntessel.cfg";

// The section readers, registered with the record as user data; each keeps the parse going.
int32_t CfgReadRoot(std::string_view section, Corvath::CTagFile& reader, void* config);
int32_t CfgReadHost(std::string_view section, Corvath::CTagFile& reader, void* config);
int32_t CfgReadVideo(std::string_view section, Corvath::CTagFile& reader, void* config);
int32_t CfgReadSound(std::string_view section, Corvath::CTagFile& reader, void* config);
int32_t CfgReadNetwork(std::string_view section, Corvath::CTagFile& reader, void* config);
int32_t CfgReadInput(std::string_view section, Corvath::CTagFile& reader, void* config);
int32_t CfgReadController(std::string_view section, Corvath::CTagFile& reader, void* config);
int32_t CfgReadEditor(std::string_view section, Corvath::CTagFile& reader, void* config);

// Registers the configuration's sections on the reader, with the record as their user data.
void RegisterConfigSections(Corvath::CTagFile& reader, SGameConfig& config);

// Reads the file over the record; what the file does not hold keeps its value. False when it is missing, and
// false with a logged error when it cannot be read or is no plain file (a folder, a pipe, a device).
bool ReadConfigFile(SGameConfig& config, const char* path = kConfigFileName);

// The file's whole text, with the password field as given (the sealed form).
std::string ConfigFileText(const SGameConfig& config, std::string_view storedPassword);

// Replaces "quarntessel.cfg" in the current folder with the whole record, the password sealed. False, the
// old file left whole, when it cannot be written.
bool WriteConfigFile(const SGameConfig& config);
