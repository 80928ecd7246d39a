#pragma once

#include "Trigger/OptionResolution.h"
#include "Trigger/TriggerDescription.h"
#include "Trigger/TriggerEffect.h"

#include <initializer_list>

// The base of the effect classes: the options of fixed kinds and the format, the things the options name
// resolved when play starts, and the networking answer. Networked says whether a trigger holding one must
// fire in step on every computer. The class writes Execute from what Prepare resolved.
template <typename Self, bool Networked = false> class TResolvingEffect : public IEffect
{
public:
    IEffect* Clone() const override { return new Self(static_cast<const Self&>(*this)); }
    void Prepare() override { m_Resolved.Resolve(m_Game, m_Options); }
    bool NeedsNetworking() const override { return Networked; }

    // What option i resolved to; nothing before Prepare.
    const SResolvedOption& GetResolved(size_t i) const { return m_Resolved.At(i); }
    IGameObject* GetResolvedObject(size_t i) const { return m_Resolved.At(i).object.Get(); }
    // Null for a constant, as for every option that names no variable.
    SVariable* GetResolvedVariable(size_t i) const { return m_Resolved.At(i).variable; }

protected:
    TResolvingEffect(std::initializer_list<uint32_t> kinds, const char* format)
    {
        for (const uint32_t kind : kinds)
        {
            m_Options.emplace_back(kind);
        }
        m_Format = PlaceFormat(format);
    }

    // The value of Constant/Variable option i: its constant, else its variable's value now, else 0.
    float ValueOfOption(size_t i) const { return ValueOf(m_Options[i], GetResolvedVariable(i)); }
    bool SwitchOf(size_t i) const { return m_Options[i].m_Switch; }
    // The object option i resolved to, else the target (either may be null).
    IGameObject* ObjectOr(size_t i, IGameObject* target) const
    {
        IGameObject* const resolved = GetResolvedObject(i);
        return resolved != nullptr ? resolved : target;
    }

private:
    CResolvedOptions m_Resolved;
};
