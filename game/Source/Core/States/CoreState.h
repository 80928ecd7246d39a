#pragma once

#include <cstdint>

namespace Corvath
{
class IGraphics;
} // namespace Corvath

class CCore;

// The kinds of core state; the core's queries and CCore::PopStatesTo go by these numbers.
enum ECoreStateKind : int32_t
{
    CORE_STATE_WAIT = 1,
    CORE_STATE_INTRO = 2,
    CORE_STATE_SPLASH = 3,
    CORE_STATE_MAIN_MENU = 4,
    CORE_STATE_CAMPAIGN = 5,
    CORE_STATE_CAMPAIGN_LOADING = 6,
    CORE_STATE_MISSION = 8,
    CORE_STATE_MISSION_LOADING = 9,
    CORE_STATE_EDITOR = 11,
    CORE_STATE_EDITOR_WITH_GAME = 13,
};

// One activity of the program. The core keeps the states on a stack, updates and draws the current one,
// and enters, pauses, resumes, leaves and deletes them as it switches between them behind the curtain. A
// state makes its resources in Enter and frees them in Leave.
class ICoreState
{
public:
    ICoreState(CCore* core, int32_t kind) : m_Core(core), m_Kind(kind) {}
    virtual ~ICoreState() = default;
    ICoreState(const ICoreState&) = delete;
    ICoreState& operator=(const ICoreState&) = delete;

    virtual bool IsDone() const { return m_Done; }
    virtual void Resize(int32_t /*x*/, int32_t /*y*/, int32_t /*width*/, int32_t /*height*/) {}
    virtual void Enter() {}
    virtual void Leave() {}
    virtual void Pause() {}
    virtual void Resume() {}
    virtual void Finish() { m_Done = true; }
    // True when the state is to be left.
    virtual bool Update() { return m_Done; }
    virtual void Draw(Corvath::IGraphics& /*graphics*/) {}

    int32_t Kind() const { return m_Kind; }

protected:
    CCore* const m_Core;
    bool m_Done = false;

private:
    const int32_t m_Kind;
};
