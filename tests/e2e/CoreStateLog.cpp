/*
 * Decodes the game's binary logs to text and picks out the numbers of the core states that were
 * reported as current. The folder is read afresh on each call, so a caller can poll it while the
 * game runs.
 */
#include "CoreStateLog.h"

#include "KlogDecoder.h"
#include "KlogText.h"

#include <fstream>
#include <iterator>
#include <string>

std::string LoggedText(const std::filesystem::path& logs)
{
    std::string text;
    for (const auto& entry : std::filesystem::directory_iterator(logs))
    {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
        klog::Stream stream;
        klog::Decode(bytes, stream);
        text += klog::ToText(stream);
    }
    return text;
}

std::vector<int> CurrentStatesLogged(const std::filesystem::path& logs)
{
    std::vector<int> kinds;
    const std::string text = LoggedText(logs);
    const std::string current = "Core state ";
    for (size_t at = text.find(current); at != std::string::npos; at = text.find(current, at + 1))
    {
        const size_t number = at + current.size();
        const size_t end = text.find(' ', number);
        // The 12 characters include the line's end, so a line still being written is passed over.
        // "Core state 7 is current" followed by a line break gives 7; other messages about a state
        // do not match.
        if (end != std::string::npos && text.compare(end, 12, " is current\n") == 0)
        {
            kinds.push_back(std::stoi(text.substr(number, end - number)));
        }
    }
    return kinds;
}
