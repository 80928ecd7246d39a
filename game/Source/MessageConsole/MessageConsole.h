#pragma once

#include "Mission/MissionDrawing.h"
#include "Mission/MissionServices.h"

#include "Interface/Interface.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace Corvath
{
class CContainer;
class CGameClock;
class CStaticImage;
class CStaticText;
class SystemClock;
} // namespace Corvath

// The mission's scrolling message tray at the bottom of the screen. A line added appears below the newest
// one, and every line scrolls up until the newest reaches the bottom edge; the oldest line stays for its
// duration of game time, fades out in 0.5 s and leaves at the top while the tray's backdrop shrinks to the
// lines left. Game time and the step drive it, so a stopped clock freezes it. Only the oldest line is
// looked at each step: at most one line starts leaving and one leaving line goes per step. Lines come from
// triggers, also downloaded ones that may show one every step, so the console holds at most kMaxLines,
// shown and leaving together; a further line deletes the oldest at once. It draws through an interface of
// its own over the centred square of the screen.
class CMessageConsole final : public IMessageConsole, public IScreenLayer
{
public:
    static constexpr uint32_t kInterfaceId = 0x1005;
    // Units from the square's centre to its top edge.
    static constexpr float kScale = 16.0f;
    static constexpr float kDefaultDuration = 5.0f; // seconds of game time
    static constexpr float kFadeSpeed = 2.0f;       // alpha per second
    static constexpr float kScrollSpeed = 2.0f;     // units per second, of the lines and the tray
    static constexpr size_t kMaxLines = 32;
    static constexpr float kLineMargin = 0.2f; // the lines are narrower than the tray by it
    static constexpr const char* kTrayImage = "Data/Menus/tray_normal.png";
    static constexpr const char* kFontFile = "Data/Fonts/lithos.xfnt";
    static constexpr const char* kFontPage = "Data/Fonts/lithos.png";

    struct SLine
    {
        float m_Start = 0.0f;    // game seconds
        float m_Duration = 0.0f; // seconds
        Corvath::CStaticText* m_Text = nullptr;
        float m_Y = 0.0f; // of its bottom edge above the tray's bottom
        float m_Alpha = 1.0f;
    };

    // The clock gives the game time and must outlive the console; the screen size is in pixels.
    CMessageConsole(const Corvath::CGameClock& clock, const Corvath::SystemClock& systemClock,
                    int32_t screenWidth, int32_t screenHeight);
    ~CMessageConsole() override;
    CMessageConsole(const CMessageConsole&) = delete;
    CMessageConsole& operator=(const CMessageConsole&) = delete;

    // A duration of 0 or below stays kDefaultDuration.
    void AddLine(const std::string& text, float duration);
    void Show(const std::string& text, float duration) override { AddLine(text, duration); }
    // One step of dt seconds; nothing moves while the clock is stopped.
    void Update(float dt) override;
    void Render(Corvath::IGraphics& graphics) override;

    float GetTrayHeight() const { return m_TrayHeight; }
    // Newest first.
    const std::deque<SLine>& GetLines() const { return m_Lines; }
    const std::deque<SLine>& GetLeavingLines() const { return m_Leaving; }
    const Corvath::CInterface& GetInterface() const { return m_Interface; }

private:
    void BuildTray();
    void ExpireOldestLine(float dt);
    void DeleteOldestLeft();
    void ScrollLines(float dt);
    void FollowOldestLine(float dt);
    void DeleteOldest();
    void SetTrayHeight(float height);
    static void Place(SLine& line);

    const Corvath::CGameClock& m_Clock;
    Corvath::CInterface m_Interface;
    Corvath::CStaticImage* m_Tray = nullptr;
    Corvath::CContainer* m_LinesContainer = nullptr;
    float m_TrayHeight = 0.0f;
    std::deque<SLine> m_Lines;
    std::deque<SLine> m_Leaving;
};
