#pragma once

#include "Core/GameVariable.h"
#include "Mission/HeldObject.h"
#include "Mission/OptionResolution.h"
#include "Mission/TriggerDescription.h"
#include "Mission/TriggerEffect.h"

#include <initializer_list>
#include <vector>

// The base of the effect classes whose actions are not written yet: they have their options and format,
// resolve their objects and variables and answer the networking questions, but executing them does
// nothing. Networked says whether a trigger holding one must fire in step on every computer.
template <typename Self, bool Networked = false> class TPendingEffect : public IEffect
{
public:
    IEffect* Clone() const override { return new Self(static_cast<const Self&>(*this)); }
    void Prepare() override
    {
        m_Objects.clear();
        m_Variables.clear();
        for (const CTriggerOption& option : m_Options)
        {
            m_Objects.push_back(ResolveObject(m_Game, option));
            m_Variables.push_back(FindReadVariable(m_Game, option));
        }
    }
    void Execute(IGameObject* /*target*/) override {}
    bool NeedsNetworking() const override { return Networked; }

    // The object option i resolved to; null before Prepare and for other options.
    IGameObject* GetResolvedObject(size_t i) const
    {
        return i < m_Objects.size() ? m_Objects[i].Get() : nullptr;
    }
    // The variable option i resolved to; null before Prepare, for other options and for a constant.
    SVariable* GetResolvedVariable(size_t i) const
    {
        return i < m_Variables.size() ? m_Variables[i] : nullptr;
    }

protected:
    TPendingEffect(std::initializer_list<uint32_t> kinds, const char* format)
    {
        for (const uint32_t kind : kinds)
        {
            m_Options.emplace_back(kind);
        }
        m_Format = PlaceFormat(format);
    }

private:
    std::vector<CHeldObject> m_Objects;
    std::vector<SVariable*> m_Variables;
};

// An effect that writes the variable of option Written: its trigger is networked exactly when that variable
// is, and rather than reporting what it reads it marks the variable it writes networked.
template <typename Self, size_t Written> class TVariableWriterEffect : public TPendingEffect<Self>
{
public:
    bool NeedsNetworking() const override
    {
        const SVariable* const written = this->GetResolvedVariable(Written);
        return written != nullptr && written->m_Networked;
    }
    void CollectVariables(std::vector<SVariable*>& /*variables*/) override
    {
        if (SVariable* const written = this->GetResolvedVariable(Written))
        {
            written->m_Networked = true;
        }
    }

protected:
    using TPendingEffect<Self>::TPendingEffect;
};
