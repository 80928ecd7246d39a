#pragma once

#include "Core/Game.h"
#include "Core/States/EditorState.h"

#include <string>
#include <vector>

namespace GameTesting
{

// An editor of a game that notes what is asked of it in a journal and closes when told to. It reports the
// game's clock unless given another.
class RecordingEditor : public IHostedEditor
{
public:
    RecordingEditor(CGame& game, std::vector<std::string>& journal)
        : m_Clock(&game.GetClock()), m_Game(game), m_Journal(journal)
    {
    }
    ~RecordingEditor() override { m_Journal.push_back("editor deleted"); }
    RecordingEditor(const RecordingEditor&) = delete;
    RecordingEditor& operator=(const RecordingEditor&) = delete;

    bool Update() override
    {
        m_Journal.push_back("editor update");
        return m_Closed;
    }
    void Render(Corvath::IGraphics& /*graphics*/) override { m_Journal.push_back("editor render"); }
    CGame* GetGame() const override { return &m_Game; }
    Corvath::CGameClock* GetGameClock() const override { return m_Clock; }

    bool m_Closed = false;
    Corvath::CGameClock* m_Clock;

private:
    CGame& m_Game;
    std::vector<std::string>& m_Journal;
};

} // namespace GameTesting
