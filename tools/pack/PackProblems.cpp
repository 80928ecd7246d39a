/*
 * Joins the collected lines with newlines between them; no lines give an empty text.
 */
#include "PackProblems.h"

namespace PackTool
{

std::string PackProblems::Text() const
{
    std::string text;
    for (const std::string& line : m_Lines)
    {
        if (!text.empty())
        {
            text += '\n';
        }
        text += line;
    }
    return text;
}

} // namespace PackTool
