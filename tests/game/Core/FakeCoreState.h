#pragma once

#include "Core/States/CoreState.h"

#include <string>
#include <vector>

// A core state that writes what is done to it into a shared journal, as "<name> <operation>", and is done
// after a given number of updates (never with -1).
class FakeCoreState : public ICoreState
{
public:
    FakeCoreState(std::vector<std::string>& journal, std::string name, int32_t kind,
                  int updatesUntilDone = -1)
        : ICoreState(nullptr, kind), m_Journal(journal), m_Name(std::move(name)),
          m_UpdatesLeft(updatesUntilDone)
    {
    }
    ~FakeCoreState() override { Note("deleted"); }

    void Enter() override { Note("enter"); }
    void Leave() override { Note("leave"); }
    void Pause() override { Note("pause"); }
    void Resume() override { Note("resume"); }
    void Finish() override
    {
        Note("finish");
        ICoreState::Finish();
    }
    bool Update() override
    {
        Note("update");
        if (m_UpdatesLeft > 0 && --m_UpdatesLeft == 0)
        {
            m_Done = true;
        }
        return m_Done;
    }
    void Draw(Corvath::IGraphics& /*graphics*/) override { Note("draw"); }

private:
    void Note(const char* operation) { m_Journal.push_back(m_Name + " " + operation); }

    std::vector<std::string>& m_Journal;
    const std::string m_Name;
    int m_UpdatesLeft;
};
