#pragma once

#include <filesystem>
#include <string>

// The pictures of the main menu's pages under "Menus/": each page's header, a banner with the page's name
// written on it in DejaVu Sans Bold, and the device and network icons of the lists. The outline file is
// the bold face; false with the reason in error.
bool MakeMenuPageImages(const std::filesystem::path& boldOutline, const std::filesystem::path& outputFolder,
                        std::string& error);
