#pragma once

#include "FakeInputDevice.h"
#include "RemoteSlot.h"

#include "Menu/CampaignMenu/PlayerCampaignMenu.h"
#include "Network/NetMessageLayouts.h"

#include "Input/GameController.h"
#include "Input/GamePointer.h"
#include "Interface/Interface.h"
#include "Network/NetPacket.h"
#include "System/SystemClock.h"

#include <algorithm>
#include <string>
#include <vector>

// The other computer's copy of a hub player's menu: an interface of the same size and scale whose pointer
// a fake mouse moves and whose primary button a fake key presses. Each pass gives what that computer
// reports of it.
class CRemoteMenuCopy
{
public:
    explicit CRemoteMenuCopy(const CPlayerCampaignMenu& mirrored)
        : m_Width(static_cast<float>(Viewport(mirrored).right - Viewport(mirrored).left)),
          m_Height(static_cast<float>(Viewport(mirrored).bottom - Viewport(mirrored).top)),
          m_Copy(m_Clock, 0x1003, static_cast<int32_t>(m_Width), static_cast<int32_t>(m_Height))
    {
        m_Copy.SetScale(mirrored.GetInterface().GetScale());
        m_Pointer.SetPointerDevice(&m_Mouse);
        m_Pointer.AddDevice(&m_Button);
        m_Pointer.SetControlCount(2);
        m_Pointer.Corvath::CGameController::AddBinding(0, 0, 1);
        m_Copy.AddPointer(&m_Pointer);
    }
    ~CRemoteMenuCopy() { m_Copy.RemovePointer(); }
    CRemoteMenuCopy(const CRemoteMenuCopy&) = delete;
    CRemoteMenuCopy& operator=(const CRemoteMenuCopy&) = delete;

    // One pass of the copy, reported for the slot.
    SNetMenuState Pass(const uint8_t slot)
    {
        m_Copy.Update();
        Corvath::NetPacket written;
        m_Copy.WritePointerStates(written);
        const std::vector<uint8_t> bytes(written.GetBytes().begin(), written.GetBytes().end());
        SNetMenuState state;
        state.m_Slot = slot;
        state.m_FrameCount =
            bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
        state.m_Frames.assign(bytes.begin() + 4, bytes.end());
        return state;
    }
    // The mouse moves the pointer over the frame's centre for the next pass.
    void MoveOver(const Corvath::IFrame& frame)
    {
        float x = 0.0f;
        float y = 0.0f;
        frame.ToRoot(x, y);
        const float scale = m_Copy.GetScale();
        const float half = std::min(m_Width, m_Height) / 2.0f;
        const Corvath::Vector3 now = m_Mouse.GetPointer().m_Position;
        m_Mouse.MoveBy(Corvath::Vector3{m_Width / 2.0f + x / scale * half - now.x,
                                        m_Height / 2.0f - y / scale * half - now.y, 0.0f});
    }
    void Press(const bool down) { m_Button.Set(1, down ? 1.0f : 0.0f); }

    // As the mirrored computer's receiver would: the report as the states it carries.
    static Corvath::NetPacket StatesOf(const SNetMenuState& state)
    {
        std::vector<uint8_t> bytes{
            static_cast<uint8_t>(state.m_FrameCount), static_cast<uint8_t>(state.m_FrameCount >> 8),
            static_cast<uint8_t>(state.m_FrameCount >> 16), static_cast<uint8_t>(state.m_FrameCount >> 24)};
        bytes.insert(bytes.end(), state.m_Frames.begin(), state.m_Frames.end());
        return Corvath::NetPacket(std::move(bytes));
    }

private:
    static const platform::gpu::Rect& Viewport(const CPlayerCampaignMenu& menu)
    {
        return menu.GetInterface().GetCamera().Viewport();
    }

    float m_Width;
    float m_Height;
    Corvath::SystemClock m_Clock;
    Corvath::CInterface m_Copy;
    FakeInputDevice m_Button{"Button"};
    FakePointerDevice m_Mouse;
    Corvath::CGamePointer m_Pointer;
};
