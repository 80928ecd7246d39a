#pragma once

#include "Trigger/TriggerOption.h"
#include "Trigger/TriggerScriptClones.h"

#include <cstdint>
#include <string>
#include <vector>

class CGame;
class IGameObject;
struct SVariable;

// The "then" half of a trigger: executed once per firing with the firing's target (or none). Its options
// are made by the class's constructor with fixed kinds in a fixed order; records and copies rely on that.
class IEffect : public virtual Corvath::LuaObject
{
public:
    const char* GetTypeName() const override { return "IEffect"; }
    void* DowncastTo(Corvath::ClassKey key) override
    {
        return key == Corvath::ClassKeyOf<IEffect>() ? this : nullptr;
    }

    // Null when the class gives no clone.
    virtual IEffect* Clone() const = 0;
    // A clone for a script to hold: it is deleted when the script's object of it is collected, or with
    // this part (TScriptClones). Null when the class gives no clone.
    IEffect* CloneForScript();
    // Takes the other's format and option values; false, changing nothing, for an effect of another type.
    virtual bool CopyFrom(const IEffect& other);
    // The format with each of the first eight options' texts in its place.
    virtual std::string GetString() const;
    // Resolves option ids to the game's things, once when play starts.
    virtual void Prepare() {}
    virtual void Execute(IGameObject* target) = 0;
    // Whether the trigger that runs it must fire in step on every computer.
    virtual bool NeedsNetworking() const { return false; }
    // Appends the variables whose values go with a networked firing: each variable an option reads (looked
    // up now) that is not networked, once. A writer of a variable marks that variable networked instead.
    virtual void CollectVariables(std::vector<SVariable*>& variables);

    // The catalog id that trigger records store.
    uint32_t GetTypeId() const { return m_TypeId; }
    void SetTypeId(uint32_t typeId) { m_TypeId = typeId; }
    CGame* GetGame() const { return m_Game; }
    void SetGame(CGame* game) { m_Game = game; }
    // The id of the trigger that runs the effect, which keys its synchronised draws; its trigger sets it
    // when play starts. -1 outside a trigger.
    int32_t GetTriggerId() const { return m_TriggerId; }
    void SetTriggerId(int32_t id) { m_TriggerId = id; }
    const std::string& GetFormat() const { return m_Format; }

    uint32_t GetOptionCount() const { return static_cast<uint32_t>(m_Options.size()); }
    CTriggerOption& GetOption(uint32_t index) { return m_Options[index]; }
    const CTriggerOption& GetOption(uint32_t index) const { return m_Options[index]; }

    bool UsesCurrentObject() const;
    bool AreOptionsSet() const;

protected:
    // The script class with "Clone", "GetOption" and "GetString".
    void RegisterClass(lua_State* state) override;
    // A clone handed to a script lives as long as the script holds it.
    bool IsScriptOwned() const override { return m_ScriptClones.IsHeldByScript(); }
    void OnCollected() override { m_ScriptClones.Release(this); }

    uint32_t m_TypeId = 0;
    CGame* m_Game = nullptr;
    int32_t m_TriggerId = -1;
    std::string m_Format;
    std::vector<CTriggerOption> m_Options;

private:
    TScriptClones<IEffect> m_ScriptClones;
};
