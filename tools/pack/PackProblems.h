#pragma once

#include <string>
#include <vector>

namespace PackTool
{

// What a command found wrong, one line each, in the order found.
class PackProblems
{
public:
    void Add(std::string line) { m_Lines.push_back(std::move(line)); }
    bool Any() const { return !m_Lines.empty(); }
    const std::vector<std::string>& Lines() const { return m_Lines; }
    // The lines joined by newlines.
    std::string Text() const;

private:
    std::vector<std::string> m_Lines;
};

} // namespace PackTool
