#pragma once

#include <filesystem>
#include <string>

// The pictures of the main menu's pages under "Menus/": each page's header, a banner with the page's name
// written on it in DejaVu Sans Bold, the device and network icons of the lists and the pictures of the
// Host page's campaign categories. The outline file is
// the bold face; false with the reason in error.
bool MakeMenuPageImages(const std::filesystem::path& boldOutline, const std::filesystem::path& outputFolder,
                        std::string& error);
