/*
 * Runs the same checks over three ways of hosting an editor: alone, beside a game that is kept,
 * and beside a game the state deletes. MakeState builds the wanted shape behind a common
 * CEditorHostingState pointer, so most tests simply loop over the shapes. Editor and game write
 * into one journal, which shows updates, drawing and the order of deletion. Who owns the game
 * depends on the shape, and the deletion tests pin that down.
 */
#include "RecordingEditor.h"
#include "RecordingGame.h"
#include "RecordingGraphics.h"

#include "Core/States/EditorState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using GameTesting::RecordingEditor;
using GameTesting::RecordingGame;

namespace
{

// The two shapes of editor state over the same recorded editor: the editor alone (kind 11), and the editor
// beside its game, which the state deletes or not by its flag (kind 13).
enum class EShape
{
    EditorAlone,
    GameKept,
    GameDeleted,
};

const char* NameOf(const EShape shape)
{
    switch (shape)
    {
    case EShape::EditorAlone:
        return "the editor alone";
    case EShape::GameKept:
        return "beside a game it keeps";
    // Stands for GameDeleted and guarantees a name on every path; a new shape without its own case
    // would be given this name too.
    default:
        return "beside a game it deletes";
    }
}

class EditorStateTest : public RecordingGraphics
{
protected:
    void MakeState(const EShape shape)
    {
        // The old state goes before the old game, because its editor was built on that game. Both
        // deletions may write to the journal, so it is cleared only after them.
        m_State.reset();
        m_Game.reset();
        m_Journal.clear();
        m_Game = std::make_unique<RecordingGame>(m_Fixture.Setup(), m_Journal, "game");
        auto editor = std::make_unique<RecordingEditor>(*m_Game, m_Journal);
        // Kept so a test can close the editor after the state has taken it over. It dangles once
        // the state is left or deleted.
        m_Editor = editor.get();
        if (shape == EShape::EditorAlone)
        {
            m_State = std::make_unique<CEditorState>(nullptr, std::move(editor));
            return;
        }
        const bool deleteGame = shape == EShape::GameDeleted;
        m_State =
            std::make_unique<CEditorWithGameState>(nullptr, m_Game.get(), std::move(editor), deleteGame);
        if (deleteGame)
        {
            // Without the release both the fixture and the state would delete the game. The
            // fixture's pointer is null afterwards.
            m_Game.release(); // the state's from now on
        }
    }

    static constexpr EShape kShapes[] = {EShape::EditorAlone, EShape::GameKept, EShape::GameDeleted};

    GameTesting::SGameFixture m_Fixture;
    // The order of these members matters: the state is destroyed first, then a kept game, and the
    // journal they write to after both.
    std::vector<std::string> m_Journal;
    std::unique_ptr<RecordingGame> m_Game;
    RecordingEditor* m_Editor = nullptr;
    std::unique_ptr<CEditorHostingState> m_State;
};

TEST_F(EditorStateTest, TheStateDrawsItsEditorAndIsLeftWhenTheEditorCloses)
{
    for (const EShape shape : kShapes)
    {
        SCOPED_TRACE(NameOf(shape));
        MakeState(shape);
        EXPECT_EQ(m_State->Kind(),
                  shape == EShape::EditorAlone ? CORE_STATE_EDITOR : CORE_STATE_EDITOR_WITH_GAME);
        EXPECT_EQ(HostedEditorOf(m_State.get()), m_Editor);
        EXPECT_FALSE(m_State->Update());
        m_State->Draw(Graphics());
        // The state learns of this only by updating the editor again, hence the second "editor
        // update" in the journal.
        m_Editor->m_Closed = true;
        EXPECT_TRUE(m_State->Update());
        EXPECT_TRUE(m_State->IsDone());
        EXPECT_EQ(m_Journal, (std::vector<std::string>{"editor update", "editor render", "editor update"}));
    }
}

TEST_F(EditorStateTest, AFinishedStateIsLeftWithoutAskingTheEditor)
{
    for (const EShape shape : kShapes)
    {
        SCOPED_TRACE(NameOf(shape));
        MakeState(shape);
        m_State->Finish();
        // The finished mark is checked before the editor is updated, so the journal stays empty.
        EXPECT_TRUE(m_State->Update());
        EXPECT_TRUE(m_Journal.empty());
    }
}

TEST_F(EditorStateTest, LeavingDeletesTheEditorThenTheGameOnlyWhenTheStateWasToDeleteIt)
{
    for (const EShape shape : kShapes)
    {
        SCOPED_TRACE(NameOf(shape));
        MakeState(shape);
        m_State->Leave();
        // A kept game writes nothing here, since the fixture still owns it and it is alive.
        const std::vector<std::string> expected =
            shape == EShape::GameDeleted ? std::vector<std::string>{"editor deleted", "game deleted"}
                                         : std::vector<std::string>{"editor deleted"};
        EXPECT_EQ(m_Journal, expected);
        EXPECT_EQ(m_State->GetEditor(), nullptr);
        EXPECT_EQ(HostedEditorOf(m_State.get()), nullptr);
        EXPECT_EQ(m_State->Update(), true) << "with its editor gone the state has nothing left to show";
        // Deletes the state after it was left, to show that its destructor does not repeat what
        // Leave has done.
        m_State.reset();
        EXPECT_EQ(m_Journal, expected) << "nothing is deleted twice";
    }
}

TEST_F(EditorStateTest, AStateDeletedWithoutLeavingStillDeletesWhatItHolds)
{
    // Here the destructor alone does the work of Leave, in the same order: editor first, then the
    // game.
    MakeState(EShape::GameDeleted);
    m_State.reset();
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"editor deleted", "game deleted"}));
    MakeState(EShape::GameKept);
    m_State.reset();
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"editor deleted"}));
}

TEST(EditorHostTest, OnlyAnEditorStateHostsAnEditor)
{
    EXPECT_EQ(HostedEditorOf(nullptr), nullptr);
    // An editor state with a null editor gives the same answer as no state at all.
    CEditorState empty(nullptr, nullptr);
    EXPECT_EQ(HostedEditorOf(&empty), nullptr);
    EXPECT_TRUE(empty.Update()) << "an editor state without an editor is left at once";
}

} // namespace
