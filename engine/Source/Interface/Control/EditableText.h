#pragma once

#include "Graphics/Texture.h"
#include "Graphics/VertexBuffer.h"
#include "Interface/Frame.h"
#include "Toolbox/CountedPtr.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Corvath
{

class CTexturedPen;
class CWireframePen;
template <typename Char> class CText;

// The sub-code of 'etxt': the field was submitted (Enter in a single-line field, or confirm).
constexpr uint32_t kEditableTextSubmitted = 1;

// A one- or multi-line text entry field. While it has the focus it takes typed characters and editing
// keys from the text device; it keeps the text with a caret and lays it out with a text object. A masked
// field shows one fixed glyph per character and never draws the text itself.
class CEditableText : public IControl
{
public:
    // The glyph a masked field shows for every character.
    static constexpr char16_t kMaskGlyph = u'*';

    CEditableText(CInterface* interface, const SFrameDesc* desc, float x, float y, float width, float height);
    // Leaves the text device when still registered.
    ~CEditableText() override;

    // Replaces the text; the caret goes to the start.
    virtual void SetContents(const char16_t* text);
    // Beyond the end is the end.
    virtual void SetCaret(uint32_t caret);
    virtual void SetMultiLine(bool multiLine);
    virtual void SetSecondFlag(bool flag);
    virtual void SetThirdFlag(bool flag);
    virtual void SetFirstNumber(int32_t number);
    virtual void SetSecondNumber(int32_t number);
    // 0: no limit.
    virtual void SetMaxLength(int32_t length);
    // Rebuilds the caret's geometry.
    virtual void UpdateCaret() = 0;
    // Off by default; the text is kept, only its drawing is masked.
    void SetMasked(bool masked);

    const std::u16string& GetContents() const { return m_Text; }
    uint32_t GetCaret() const { return m_Caret; }
    bool IsMultiLine() const { return m_MultiLine; }
    bool IsMasked() const { return m_Masked; }
    bool GetSecondFlag() const { return m_SecondFlag; }
    bool GetThirdFlag() const { return m_ThirdFlag; }
    int32_t GetFirstNumber() const { return m_FirstNumber; }
    int32_t GetSecondNumber() const { return m_SecondNumber; }
    int32_t GetMaxLength() const { return m_MaxLength; }
    bool IsRegisteredForText() const { return m_Registered; }
    // Null without a graphics factory.
    const CText<char16_t>* GetTextObject() const { return m_TextObject; }
    // What the text object shows: the text, or one mask glyph per character.
    std::u16string GetShownText() const;

    // The text device's handlers, with the field as user data.
    static bool OnCharacter(SEvent event, uint32_t character, void* user);
    static bool OnEditingKey(SEvent event, uint32_t key, void* user);

protected:
    // Where the caret is drawn: the x in the field and the top and height of its line; false while the
    // text object holds no lines.
    bool GetCaretPlace(float& x, float& top, float& height) const;
    void Layout();

    CText<char16_t>* m_TextObject = nullptr;

private:
    void Register(bool registered);
    // The caret goes to the character of that line nearest to its x.
    void MoveToLine(int32_t line);
    static bool OnFocus(IFrame* sender, SEvent event, void* parameter, void* user);
    static bool OnControllerTrigger(IFrame* sender, SEvent event, void* parameter, void* user);

    uint32_t m_Caret = 0;
    std::u16string m_Text;
    bool m_MultiLine = true;
    bool m_SecondFlag = true;
    bool m_ThirdFlag = false;
    bool m_LeaveAtEdges = false;
    int32_t m_MaxLength = 0;
    int32_t m_FirstNumber = 0;
    int32_t m_SecondNumber = 0;
    bool m_Masked = false;
    bool m_Registered = false;
};

// White outlines: the outer always, an inner one and the caret while focused.
class CWireframeEditableText : public CEditableText
{
public:
    CWireframeEditableText(CInterface* interface, const SFrameDesc* desc, float x, float y, float width,
                           float height);
    ~CWireframeEditableText() override;

    void SetSize(float width, float height) override;
    void Grow(float dw, float dh) override;
    void UpdateCaret() override;
    void Draw(IGraphics& graphics) override;

private:
    void RebuildOutlines();

    std::unique_ptr<CWireframePen> m_Pen;
    CountedPtr<IVertexBuffer> m_Outer;
    CountedPtr<IVertexBuffer> m_Inner;
    CountedPtr<IVertexBuffer> m_CaretLine;
};

// A state texture behind the text, a white outline and the caret always; without a texture for the
// current state nothing at all is drawn, the text included.
class CTexturedEditableText : public CEditableText
{
public:
    CTexturedEditableText(CInterface* interface, const SFrameDesc* desc, float x, float y, float width,
                          float height);
    ~CTexturedEditableText() override;

    void SetSize(float width, float height) override;
    void Grow(float dw, float dh) override;
    void UpdateCaret() override;
    void Draw(IGraphics& graphics) override;
    virtual void RebuildGeometry();

    // Disabled, else hover, else focused, else normal.
    uint32_t GetDrawnState() const;

private:
    std::unique_ptr<CTexturedPen> m_Pen;
    std::array<CountedPtr<ITexture>, 5> m_Textures;
    std::array<uint32_t, 5> m_Colours{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    CountedPtr<IVertexBuffer> m_Background;
    CountedPtr<IVertexBuffer> m_Outline;
    CountedPtr<IVertexBuffer> m_CaretLine;
};

// The default creator of the editable-text slot, and the textured one.
IFrame* CreateWireframeEditableText(CInterface* interface, IFrame* parent, float x, float y, float width,
                                    float height, const SFrameDesc* desc);
IFrame* CreateTexturedEditableText(CInterface* interface, IFrame* parent, float x, float y, float width,
                                   float height, const SFrameDesc* desc);

} // namespace Corvath
