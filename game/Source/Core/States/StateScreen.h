#pragma once

#include "Interface/Interface.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvath
{
class CProgressBar;
class CScreen;
class CStaticText;
class IGraphics;
class SystemClock;
} // namespace Corvath

class CCore;

// The one screen of a start-up, splash or loading state: an interface of its own, twelve units from its
// centre to the top edge, with the menu font as its controls' font and textured progress bars. What a
// file does not give (a missing image or font) is left out of the picture; the screen still works.
class CStateScreen
{
public:
    static constexpr uint32_t kInterfaceId = 1337;
    static constexpr float kScale = 12.0f;

    CStateScreen(const Corvath::SystemClock& clock, int32_t deviceWidth, int32_t deviceHeight);
    ~CStateScreen();
    CStateScreen(const CStateScreen&) = delete;
    CStateScreen& operator=(const CStateScreen&) = delete;

    // The anchor says which point of the image the position designates.
    void AddImage(const std::string& fileName, float x, float y, float width, float height,
                  uint32_t anchor = Corvath::ANCHOR_CENTRE);
    // Centred in its box.
    Corvath::CStaticText* AddText(const std::string& text, float x, float y, float width, float height);
    // The bar with its thirteen pieces at value 0.
    Corvath::CProgressBar* AddProgressBar(float x, float y, float width, float height);

    void Update();
    void Draw(Corvath::IGraphics& graphics);
    // The device took a new size in pixels.
    void Resize(int32_t width, int32_t height);

    Corvath::CInterface& GetInterface() { return m_Interface; }

private:
    Corvath::CInterface m_Interface;
    Corvath::CScreen* m_Screen = nullptr;
};

// A screen the size of the core's device, or of the configured mode while there is no device.
std::unique_ptr<CStateScreen> MakeStateScreen(const CCore& core);
