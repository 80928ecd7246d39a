#pragma once

#include <string>
#include <vector>

namespace Corvath
{

// The names in a folder, without "." and ".."; empty when the folder cannot be read.
std::vector<std::string> ReadFolderNames(const std::string& folder);

} // namespace Corvath
