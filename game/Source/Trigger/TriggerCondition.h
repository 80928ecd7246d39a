#pragma once

#include "Trigger/TriggerOption.h"
#include "Trigger/TriggerScriptClones.h"

#include <cstdint>
#include <string>
#include <vector>

class CGame;
class IGameObject;

// The "if" half of a trigger: a condition holds or not for a target object (or for no target). Its options
// are made by the class's constructor with fixed kinds in a fixed order; records and copies rely on that.
class ICondition : public virtual Corvath::LuaObject
{
public:
    const char* GetTypeName() const override { return "ICondition"; }
    void* DowncastTo(Corvath::ClassKey key) override
    {
        return key == Corvath::ClassKeyOf<ICondition>() ? this : nullptr;
    }

    // Null when the class gives no clone.
    virtual ICondition* Clone() const = 0;
    // A clone for a script to hold: it is deleted when the script's object of it is collected, or with
    // this part (TScriptClones). Null when the class gives no clone.
    ICondition* CloneForScript();
    // Takes the other's format and option values; false, changing nothing, for a condition of another type.
    virtual bool CopyFrom(const ICondition& other);
    // The catalog id that trigger records store.
    virtual uint32_t GetType() const { return m_TypeId; }
    // The format with each of the first eight options' texts in its place.
    virtual std::string GetString() const;
    // Appends the objects the condition selects as targets.
    virtual void CollectObjects(std::vector<IGameObject*>& /*objects*/) {}
    // Resolves option ids to the game's things, once when play starts.
    virtual void Prepare() {}
    // The target is null for a trigger evaluated without one.
    virtual bool Check(IGameObject* target) = 0;
    // After every firing of the trigger.
    virtual void Reset() = 0;
    // Whether a variable the condition reads (looked up now) is one that networked triggers write.
    virtual bool ReadsNetworkedVariable() const;

    uint32_t GetOptionCount() const { return static_cast<uint32_t>(m_Options.size()); }
    CTriggerOption& GetOption(uint32_t index) { return m_Options[index]; }
    const CTriggerOption& GetOption(uint32_t index) const { return m_Options[index]; }

    bool UsesCurrentObject() const;
    bool AreOptionsSet() const;

    void SetTypeId(uint32_t typeId) { m_TypeId = typeId; }
    CGame* GetGame() const { return m_Game; }
    void SetGame(CGame* game) { m_Game = game; }
    const std::string& GetFormat() const { return m_Format; }

protected:
    // The script class with "Clone", "GetOption" and "GetString".
    void RegisterClass(lua_State* state) override;
    // A clone handed to a script lives as long as the script holds it.
    bool IsScriptOwned() const override { return m_ScriptClones.IsHeldByScript(); }
    void OnCollected() override { m_ScriptClones.Release(this); }

    uint32_t m_TypeId = 0;
    CGame* m_Game = nullptr;
    std::string m_Format;
    std::vector<CTriggerOption> m_Options;

private:
    TScriptClones<ICondition> m_ScriptClones;
};
