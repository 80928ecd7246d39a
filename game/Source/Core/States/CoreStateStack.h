#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CCurtain;
class ICoreState;

// The stack of core states, bottom first, with the current state (the one updated and drawn) and the
// switch that waits for a fully closed curtain. The stack owns its states.
class CCoreStateStack
{
public:
    CCoreStateStack() = default;
    ~CCoreStateStack();
    CCoreStateStack(const CCoreStateStack&) = delete;
    CCoreStateStack& operator=(const CCoreStateStack&) = delete;

    // What a frame's state step did.
    enum EFrameStep
    {
        // A switch is pending and the curtain is not yet closed: nothing was updated.
        WAITING_FOR_CURTAIN,
        // The switch was made: the frame ends here, with nothing updated or drawn.
        SWITCHED,
        // The curtain and, when no switch was pending, the current state were updated.
        UPDATED,
    };

    // Enters the state and makes it the current bottom state, with no switch pending for it.
    void PlaceAtBottom(std::unique_ptr<ICoreState> state);
    // Appends a state and makes a switch pending; a null state is ignored.
    void Push(std::unique_ptr<ICoreState> state);
    // From the top down, finishes every state whose kind differs, making a switch pending, until a state of
    // that kind is met; with a kind that is not on the stack every state is finished.
    void PopTo(int32_t kind);
    // Leaves and deletes every state, from the top.
    void Clear();

    // One frame's switching and updating: a pending switch closes an open curtain and is made once the
    // curtain is fully closed (the music stops first); otherwise the curtain moves on by dt and, when no
    // switch is pending, the current state is updated (an update that answers true makes a switch pending).
    EFrameStep Step(CCurtain& curtain, float dt);

    void Resize(int32_t x, int32_t y, int32_t width, int32_t height) const;

    bool IsEmpty() const { return m_States.empty(); }
    bool IsSwitchPending() const { return m_SwitchPending; }
    ICoreState* Current() const { return m_Current; }
    ICoreState* Top() const { return m_States.empty() ? nullptr : m_States.back().get(); }
    const std::vector<std::unique_ptr<ICoreState>>& States() const { return m_States; }

private:
    void Switch();
    void PopDoneStates();
    void EnterPushedStates();

    std::vector<std::unique_ptr<ICoreState>> m_States;
    ICoreState* m_Current = nullptr;
    bool m_SwitchPending = false;
};
