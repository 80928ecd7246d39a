/*
 * Builds the console's picture and places its lines: the constructor sets up the interface, font
 * and tray, AddLine puts a new text below the newest one, and Place copies a line's height and
 * alpha to its text. The lines hang in a container inside the tray, so SetTrayHeight has to size
 * both alike.
 */
#include "Core/Services/FontLoading.h"
#include "MessageConsole/MessageConsole.h"

#include "Graphics/Font.h"
#include "Graphics/TextLayout.h"
#include "Graphics/Texture.h"
#include "Interface/Container.h"
#include "Interface/Control/StaticImage.h"
#include "Interface/Control/StaticText.h"
#include "Interface/FrameDesc.h"
#include "System/GameClock.h"

CMessageConsole::CMessageConsole(const Corvath::CGameClock& clock, const Corvath::SystemClock& systemClock,
                                 const int32_t screenWidth, const int32_t screenHeight)
    : m_Clock(clock), m_Interface(systemClock, kInterfaceId, screenWidth, screenHeight)
{
    // A square of the screen's height, centred.
    const int32_t left = (screenWidth - screenHeight) / 2;
    m_Interface.SetScale(kScale);
    // 1920 x 1080 gives left = 420 and right = 1500. Scale and viewport come before BuildTray,
    // which reads the interface's width and height.
    m_Interface.SetViewport(left, 0, left + screenHeight, screenHeight);
    m_Interface.GetFactory()->SetDefaultFont(LoadFontWithPage(kFontFile, kFontPage).Get());
    BuildTray();
}

CMessageConsole::~CMessageConsole()
{
    // Shown and leaving lines both hold plain pointers to their texts, so both queues are walked.
    for (std::deque<SLine>* const lines : {&m_Lines, &m_Leaving})
    {
        for (SLine& line : *lines)
        {
            line.m_Text->Delete();
        }
    }
}

// The backdrop grows up from the bottom edge; the lines stand on its bottom.
void CMessageConsole::BuildTray()
{
    Corvath::CInterfaceFactory& factory = *m_Interface.GetFactory();
    const float width = m_Interface.GetWidth();
    m_Tray = static_cast<Corvath::CStaticImage*>(
        factory.CreateStaticImage(nullptr, &m_Interface, 0.0f, -0.5f * m_Interface.GetHeight(), width, 0.0f));
    m_Tray->SetAnchor(Corvath::ANCHOR_SOUTH);
    m_Tray->SetTexture(LoadDeviceTexture(kTrayImage).Get());
    m_LinesContainer = factory.CreateContainer(m_Tray, 0.0f, 0.0f, width, 0.0f);
    m_LinesContainer->SetChildOrigin(Corvath::ANCHOR_SOUTH);
}

void CMessageConsole::AddLine(const std::string& text, const float duration)
{
    // Room is made before the new line is built, so shown and leaving lines together stay within
    // kMaxLines.
    if (m_Lines.size() + m_Leaving.size() >= kMaxLines)
    {
        DeleteOldest();
    }
    SLine line;
    line.m_Start = static_cast<float>(m_Clock.GetGameTime());
    line.m_Duration = duration > 0.0f ? duration : kDefaultDuration;
    Corvath::SFrameDesc desc;
    desc.m_Text = text;
    desc.m_AlignX = Corvath::kAlignCentre;
    const float width = m_Tray->GetWidth() - kLineMargin;
    line.m_Text = static_cast<Corvath::CStaticText*>(
        m_Interface.GetFactory()->CreateStaticText(&desc, m_LinesContainer, 0.0f, 0.0f, width, 1.0f));
    line.m_Text->SetAnchor(Corvath::ANCHOR_SOUTH);
    line.m_Text->SetHeightLimited(false);
    // The text is measured at its final width with no height limit, so a wrapped line gets its
    // full height.
    const float height = line.m_Text->GetTextHeight();
    line.m_Text->SetSize(width, height);
    // Just below the newest line, out of view until the lines scroll up.
    line.m_Y = -height + (m_Lines.empty() ? 0.0f : m_Lines.front().m_Y);
    Place(line);
    m_Lines.push_front(line);
}

void CMessageConsole::Render(Corvath::IGraphics& graphics)
{
    m_Interface.Draw(graphics);
}

void CMessageConsole::SetTrayHeight(const float height)
{
    m_TrayHeight = height;
    const float width = m_Interface.GetWidth();
    m_Tray->SetSize(width, height);
    m_LinesContainer->SetSize(width, height);
}

void CMessageConsole::Place(SLine& line)
{
    line.m_Text->SetPosition(0.0f, line.m_Y);
    line.m_Text->SetAlpha(line.m_Alpha);
}
