#pragma once

#include <string>

namespace Corvath
{

class CFont;
class CStaticText;
class IFrame;
struct SFrameDesc;

// The caption of a button, check box, radio button or list element: two static texts over the whole
// control, the normal label and the highlighted label, of which the control shows the highlighted one while
// it last gained the focus or the pointer. Made through the factory's static-text slot; without one there
// are no labels and every operation does nothing.
class CLabelPair
{
public:
    // Makes both labels as children of the owner from the two descriptions (defaults for null), hides the
    // highlighted one and registers the swap on the owner.
    void Create(IFrame& owner, const SFrameDesc* normalDesc, const SFrameDesc* highlightDesc);

    // What the wireframe creators give both labels: a font (the factory's default for null) and a text.
    void SetFontAndText(CFont* font, const std::string& text);
    void SetSize(float width, float height);
    void SetNormalText(const std::string& text);
    void SetHighlightText(const std::string& text);

    CStaticText* GetNormal() const { return m_Normal; }
    CStaticText* GetHighlight() const { return m_Highlight; }

private:
    CStaticText* m_Normal = nullptr;
    CStaticText* m_Highlight = nullptr;
};

} // namespace Corvath
