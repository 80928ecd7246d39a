#pragma once

#include "Trigger/OptionResolution.h"
#include "Trigger/TriggerCondition.h"
#include "Trigger/TriggerDescription.h"

#include <initializer_list>

// The base of the condition classes that resolve what their options name when play starts and test it
// in Check.
template <typename Self> class TOptionCondition : public ICondition
{
public:
    ICondition* Clone() const override { return new Self(static_cast<const Self&>(*this)); }
    void Prepare() override { m_Resolved.Resolve(m_Game, m_Options); }
    void Reset() override {}

    // What option i resolved to; nothing before Prepare.
    const SResolvedOption& GetResolved(size_t i) const { return m_Resolved.At(i); }
    IGameObject* GetResolvedObject(size_t i) const { return m_Resolved.At(i).object.Get(); }

protected:
    TOptionCondition(std::initializer_list<uint32_t> kinds, const char* format)
    {
        for (const uint32_t kind : kinds)
        {
            m_Options.emplace_back(kind);
        }
        m_Format = PlaceFormat(format);
    }

    // The object option i resolved to, else the target; null when neither is there.
    IGameObject* ObjectOf(size_t i, IGameObject* target) const
    {
        IGameObject* const resolved = GetResolvedObject(i);
        return resolved != nullptr ? resolved : target;
    }
    // The value of the Constant/Variable option i: its constant, else its variable's value, else 0.
    float ValueAt(size_t i) const { return ValueOf(m_Options[i], m_Resolved.At(i).variable); }

private:
    CResolvedOptions m_Resolved;
};
