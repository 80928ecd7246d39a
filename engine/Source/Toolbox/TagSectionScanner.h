#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace Corvath
{

struct TagChildSection
{
    std::string_view m_Name;
    // From the child's '<' to the '<' of its closing tag, or to the end of the parent without one.
    std::string_view m_Text;
};

// One step through a section: its own text up to the next child section, then that child.
struct TagSectionPart
{
    std::string_view m_OwnText;
    std::optional<TagChildSection> m_Child; // none after the last child
};

// Walks a section's text from the scan start, splitting it into its own text and its child sections.
// A tag is '<' and '>' on one line; a '<' without a '>' on its line ends the search for tags.
// Children are matched to their closing tag by nesting depth, not by name.
class TagSectionScanner
{
public:
    TagSectionScanner(std::string_view section, size_t scanStart);

    // False when the whole section has been walked.
    bool Next(TagSectionPart& part);

private:
    const std::string_view m_Section;
    size_t m_Position;
    bool m_Done = false;
};

} // namespace Corvath
