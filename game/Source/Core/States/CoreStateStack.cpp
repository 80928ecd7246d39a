/*
 * Changes between program states only while the curtain is closed. Push and PopTo just record what
 * is wanted and set the pending flag; Step then closes the curtain over several frames, and Switch
 * either pops finished states or enters new ones. Until that moment m_Current lags behind the top
 * of the stack, which is how EnterPushedStates knows where the new states begin.
 */
#include "Core/States/CoreStateStack.h"

#include "Core/Overlays/Curtain.h"
#include "Core/SoundEffects/SoundEffect.h"
#include "Core/States/CoreState.h"

#include <algorithm>

CCoreStateStack::~CCoreStateStack()
{
    Clear();
}

void CCoreStateStack::PlaceAtBottom(std::unique_ptr<ICoreState> state)
{
    if (state == nullptr)
    {
        return;
    }
    state->Enter();
    m_Current = state.get();
    // States already pushed stay above this one, and a switch pending for them is left pending, so
    // the next switch enters them.
    m_States.insert(m_States.begin(), std::move(state));
}

void CCoreStateStack::Push(std::unique_ptr<ICoreState> state)
{
    if (state == nullptr)
    {
        return;
    }
    m_States.push_back(std::move(state));
    m_SwitchPending = true;
}

void CCoreStateStack::PopTo(const int32_t kind)
{
    // With kinds 4, 5 and 8 from the bottom and 4 asked for, 8 and then 5 are finished. If the top
    // already matches, no switch becomes pending.
    for (auto state = m_States.rbegin(); state != m_States.rend() && (*state)->Kind() != kind; ++state)
    {
        (*state)->Finish();
        m_SwitchPending = true;
    }
}

void CCoreStateStack::Clear()
{
    while (!m_States.empty())
    {
        // Deleting a state does not call Leave, so it has to be called here first.
        m_States.back()->Leave();
        m_States.pop_back();
    }
    m_Current = nullptr;
    m_SwitchPending = false;
}

CCoreStateStack::EFrameStep CCoreStateStack::Step(CCurtain& curtain, const float dt)
{
    if (m_SwitchPending)
    {
        if (curtain.GetState() == CCurtain::OPEN)
        {
            curtain.Close();
        }
        else if (curtain.GetState() == CCurtain::CLOSED)
        {
            Switch();
            curtain.Open();
            return SWITCHED;
        }
    }
    curtain.Update(dt);
    // While a switch waits, only the curtain moves and the old state stands still. A state that
    // finishes below starts the closing in the next frame.
    if (m_SwitchPending)
    {
        return WAITING_FOR_CURTAIN;
    }
    if (m_Current != nullptr && m_Current->Update())
    {
        m_SwitchPending = true;
    }
    return UPDATED;
}

void CCoreStateStack::Switch()
{
    StopMusic();
    if (!m_States.empty() && m_States.back()->IsDone())
    {
        PopDoneStates();
    }
    else
    {
        EnterPushedStates();
    }
    m_Current = Top();
    m_SwitchPending = false;
}

void CCoreStateStack::PopDoneStates()
{
    while (!m_States.empty() && m_States.back()->IsDone())
    {
        m_States.back()->Leave();
        m_States.pop_back();
    }
    if (!m_States.empty())
    {
        // Only the state that ends up on top is resumed; finished states beneath the old top leave
        // without a Resume.
        m_States.back()->Resume();
    }
}

// The current state is paused and every state pushed above it entered; all but the new top are paused
// again at once.
void CCoreStateStack::EnterPushedStates()
{
    const auto current =
        std::find_if(m_States.begin(), m_States.end(),
                     [this](const std::unique_ptr<ICoreState>& state) { return state.get() == m_Current; });
    if (current == m_States.end())
    {
        return;
    }
    (*current)->Pause();
    // With A current and B and C pushed, the order is A pause, B enter, B pause, C enter, so every
    // covered state is entered and paused before it can be resumed.
    for (auto above = current + 1; above != m_States.end(); ++above)
    {
        (*above)->Enter();
        if (above + 1 != m_States.end())
        {
            (*above)->Pause();
        }
    }
}

void CCoreStateStack::Resize(const int32_t x, const int32_t y, const int32_t width,
                             const int32_t height) const
{
    for (const std::unique_ptr<ICoreState>& state : m_States)
    {
        state->Resize(x, y, width, height);
    }
}
