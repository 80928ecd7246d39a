#pragma once

#include "Trigger/SyncedDraws.h"
#include "Trigger/Trigger.h"
#include "Trigger/TriggerContext.h"

#include "Script/LuaObject.h"

#include <cstdint>
#include <memory>
#include <vector>

class CEditorAction;
class ITriggerPanel;

// The triggers of one game, ordered by id (compared unsigned). Prepare moves the complete, enabled ones
// into play; each Tick evaluates those and fires them; a trigger that may fire once leaves play after it.
class CTriggerSet : public Corvath::LuaObject
{
public:
    static constexpr size_t kMaxTriggers = 10000;

    explicit CTriggerSet(const STriggerContext& context);
    // The set of a game, which is its triggers' world; networked effects run only where the game is hosted.
    static std::unique_ptr<CTriggerSet> ForGame(CGame& game);
    ~CTriggerSet() override;
    CTriggerSet(const CTriggerSet&) = delete;
    CTriggerSet& operator=(const CTriggerSet&) = delete;

    const char* GetTypeName() const override { return "CTriggerSet"; }
    void* DowncastTo(Corvath::ClassKey key) override;

    // What a trigger made for this set is given.
    const STriggerContext& GetContext() const { return m_Context; }
    // The triggers view of the editor that edits this set, refreshed after an option is changed back or
    // forth; none outside the editor.
    void SetEditorPanel(ITriggerPanel* panel) { m_EditorPanel = panel; }

    // A new enabled trigger with the lowest free id from 1, in its place; null at kMaxTriggers.
    CTrigger* CreateTrigger();
    // Takes the trigger, whose id must be final, before the first trigger with a greater id.
    void InsertTrigger(std::unique_ptr<CTrigger> trigger);
    CTrigger* FindTrigger(int32_t id) const;
    CTrigger* FindTriggerByName(const std::string& name) const;
    CTrigger* GetTrigger(size_t index) const;
    size_t GetTriggerCount() const { return m_Triggers.size(); }
    // Gives the trigger back to the caller; null when it is not listed.
    std::unique_ptr<CTrigger> RemoveTrigger(const CTrigger* trigger);
    // A script's removal: a listed trigger leaves the list, at once or, while a round runs, when it ends;
    // the set keeps it, since the script still holds it. False when it is not listed or already leaving.
    bool RemoveTriggerForScript(const CTrigger* trigger);
    // For a trigger whose id another listed trigger shares: the lowest id from 0, below the number of
    // triggers, that no trigger has; the trigger then moves to its place.
    void AssignFreeId(CTrigger* trigger);

    // When play starts, once the game's things exist.
    void Prepare();
    // Marks the triggers whose firing the other computers must see; a mission's play start calls it.
    void UpdateNetworking();
    // One round of evaluation and firing.
    void Tick(double step);
    // Retires a listed trigger that had already fired (a saved game says so).
    void Deactivate(CTrigger* trigger);
    bool IsActive(const CTrigger* trigger) const;

    // Unsets every option of the kind that names the id (its value stays), each an undoable step of the
    // action.
    void ClearOptionReferences(CEditorAction& action, uint32_t kind, uint32_t id);

    void DeleteAll();

    // The random draws of the set's effects that every computer makes alike, keyed by trigger id.
    CSyncedDraws& GetDraws() { return m_Draws; }

protected:
    // The script class "CTriggerSet".
    void RegisterClass(lua_State* state) override;

private:
    bool MarkNetworkedTriggers();
    void EndRound();

    std::unique_ptr<ITriggerWorld> m_OwnedWorld;
    std::unique_ptr<ITriggerPartFactory> m_OwnedFactory;
    std::unique_ptr<ITriggerFiringReporter> m_OwnedReporter;
    STriggerContext m_Context;
    ITriggerPanel* m_EditorPanel = nullptr;
    std::vector<std::unique_ptr<CTrigger>> m_Triggers;
    std::vector<CTrigger*> m_Active;
    // The round's candidates, firings and the triggers that leave play after it, kept to reuse their room.
    std::vector<STriggerCandidate> m_Candidates;
    std::vector<STriggerFiring> m_Firings;
    std::vector<CTrigger*> m_Finished;
    STriggerRound m_Round;
    // The triggers scripts took out of the list; scripts may still hold them.
    std::vector<std::unique_ptr<CTrigger>> m_ScriptRemoved;
    CSyncedDraws m_Draws;
};
