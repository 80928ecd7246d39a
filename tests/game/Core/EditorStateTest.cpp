/*
 * Checks that CEditorState passes updates and drawing to the editor it owns and ends when that
 * editor closes. The recording editor writes each call into a journal and reports m_Closed from
 * Update, which the state hands on as its own result. Leaving the state deletes the editor, so the
 * test's plain pointer to it is good only until then.
 */
#include "RecordingGraphics.h"
#include "TestGame.h"

#include "Core/EditorState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// An editor of a test game that notes what is asked of it and closes when told to.
class RecordingEditor : public IHostedEditor
{
public:
    RecordingEditor(CGame& game, std::vector<std::string>& journal) : m_Game(game), m_Journal(journal) {}
    ~RecordingEditor() override { m_Journal.push_back("deleted"); }

    bool Update() override
    {
        m_Journal.push_back("update");
        return m_Closed;
    }
    void Render(Corvath::IGraphics& /*graphics*/) override { m_Journal.push_back("render"); }
    CGame* GetGame() const override { return &m_Game; }
    Corvath::CGameClock* GetGameClock() const override { return &m_Game.GetClock(); }

    bool m_Closed = false;

private:
    CGame& m_Game;
    std::vector<std::string>& m_Journal;
};

class EditorStateTest : public RecordingGraphics
{
protected:
    void SetUp() override
    {
        RecordingGraphics::SetUp();
        auto editor = std::make_unique<RecordingEditor>(m_Game, m_Journal);
        // The address is kept before ownership moves to the state, so that a test can still set
        // m_Closed.
        m_Editor = editor.get();
        m_State = std::make_unique<CEditorState>(nullptr, std::move(editor));
    }

    GameTesting::SGameFixture m_Fixture;
    GameTesting::CTestGame m_Game{m_Fixture.Setup()};
    std::vector<std::string> m_Journal;
    RecordingEditor* m_Editor = nullptr;
    // Declared last and so destroyed first: the editor writes "deleted" into m_Journal from its
    // destructor and refers to m_Game, so both must still exist.
    std::unique_ptr<CEditorState> m_State;
};

TEST_F(EditorStateTest, TheStateDrawsItsEditorAndIsLeftWhenTheEditorCloses)
{
    EXPECT_EQ(m_State->Kind(), CORE_STATE_EDITOR);
    EXPECT_FALSE(m_State->Update());
    m_State->Draw(Graphics());
    m_Editor->m_Closed = true;
    EXPECT_TRUE(m_State->Update());
    EXPECT_TRUE(m_State->IsDone());
    m_State->Leave();
    // The final entry shows that Leave itself deletes the editor, without waiting for the state's
    // own end.
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"update", "render", "update", "deleted"}));
    EXPECT_EQ(m_State->GetEditor(), nullptr);
}

TEST_F(EditorStateTest, AFinishedStateIsLeftWithoutAskingTheEditor)
{
    m_State->Finish();
    EXPECT_TRUE(m_State->Update());
    EXPECT_TRUE(m_Journal.empty());
}

} // namespace
