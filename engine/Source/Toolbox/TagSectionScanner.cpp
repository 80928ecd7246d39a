/*
 * Splits one section of tagged text into steps, each with a stretch of the section's own text and
 * the child section after it. Next finds the next opening tag, then counts nested tags to find
 * where that child ends, and resumes there. The parts are views into the scanned text, so that
 * text must outlive them.
 */
#include "Toolbox/TagSectionScanner.h"

#include <algorithm>

namespace Corvath
{

namespace
{

struct TagMark
{
    size_t m_Start; // the '<'
    size_t m_End;   // just after the '>'
    bool m_IsClosing;
    std::string_view m_Name;
};

std::optional<TagMark> FindNextTag(std::string_view text, size_t from)
{
    const size_t start = text.find('<', from);
    if (start == std::string_view::npos)
    {
        return std::nullopt;
    }
    const size_t close = text.find_first_of(">\n", start + 1);
    if (close == std::string_view::npos || text[close] != '>')
    {
        return std::nullopt;
    }
    // "</Item>" gives a closing tag named "Item". The name is everything between the marks, blanks
    // included.
    const std::string_view inside = text.substr(start + 1, close - start - 1);
    const bool isClosing = inside.starts_with('/');
    return TagMark{start, close + 1, isClosing, isClosing ? inside.substr(1) : inside};
}

// Closing tags are stepped over. After a child, the scan stands on that child's closing tag, so
// this happens on most steps.
std::optional<TagMark> FindOpeningTag(std::string_view text, size_t from)
{
    for (std::optional<TagMark> tag = FindNextTag(text, from); tag; tag = FindNextTag(text, tag->m_End))
    {
        if (!tag->m_IsClosing)
        {
            return tag;
        }
    }
    return std::nullopt;
}

// Returns the '<' of the closing tag that ends the section whose content starts at from.
std::optional<size_t> FindMatchingClose(std::string_view text, size_t from)
{
    // For the content "x<b></b></a>" the depth goes to 1 at <b> and back to 0 at </b>, so </a> is
    // the match.
    size_t depth = 0;
    for (std::optional<TagMark> tag = FindNextTag(text, from); tag; tag = FindNextTag(text, tag->m_End))
    {
        if (!tag->m_IsClosing)
        {
            ++depth;
        }
        else if (depth == 0)
        {
            return tag->m_Start;
        }
        else
        {
            --depth;
        }
    }
    return std::nullopt;
}

} // namespace

TagSectionScanner::TagSectionScanner(std::string_view section, size_t scanStart)
    : m_Section(section), m_Position(std::min(scanStart, section.size()))
{
}

bool TagSectionScanner::Next(TagSectionPart& part)
{
    if (m_Done)
    {
        return false;
    }
    const std::optional<TagMark> opening = FindOpeningTag(m_Section, m_Position);
    if (!opening)
    {
        // The rest is handed out even when it is empty, so a section without children still gives
        // one part.
        part = {m_Section.substr(m_Position), std::nullopt};
        m_Done = true;
        return true;
    }
    // Starts just after the child's own '<', so that its opening tag is not counted as a nested
    // one.
    const std::optional<size_t> close = FindMatchingClose(m_Section, opening->m_Start + 1);
    const size_t childEnd = close.value_or(m_Section.size());
    const TagChildSection child{opening->m_Name,
                                m_Section.substr(opening->m_Start, childEnd - opening->m_Start)};
    part = {m_Section.substr(m_Position, opening->m_Start - m_Position), child};
    // The next own text begins at the child's closing tag; without one the section ends with the child.
    m_Position = childEnd;
    m_Done = !close;
    return true;
}

} // namespace Corvath
