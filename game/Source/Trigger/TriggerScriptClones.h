#pragma once

#include <algorithm>
#include <memory>
#include <vector>

// The clones of a condition or an effect that scripts were handed. A script's clone is deleted when its
// script object is collected (or its state closed), or else together with the part it was cloned from, so
// that no clone outlives the game things it refers to. The part they were cloned from owns them all, also
// the clones of clones. Copying a part copies none of this: a copy is no script's clone and has none.
template <typename Part> class TScriptClones
{
public:
    TScriptClones() = default;
    TScriptClones(const TScriptClones& /*other*/) {}
    // Assigning takes nothing from the other record, so assigning a record to itself is no special case.
    TScriptClones& operator=(const TScriptClones& /*other*/) // NOLINT(bugprone-unhandled-self-assignment)
    {
        return *this;
    }
    ~TScriptClones() = default;

    // Whether this record belongs to a clone that a script holds.
    bool IsHeldByScript() const { return m_Owner != nullptr; }

    // Takes a new clone of the part whose record this is, that a script is about to hold; cloneRecord is
    // the clone's own record.
    void Adopt(std::unique_ptr<Part> clone, TScriptClones& cloneRecord)
    {
        TScriptClones& owner = m_Owner != nullptr ? *m_Owner : *this;
        cloneRecord.m_Owner = &owner;
        owner.m_Clones.push_back(std::move(clone));
    }

    // The script no longer holds the clone whose record this is: deletes it. Nothing for another part.
    void Release(const Part* self)
    {
        if (m_Owner == nullptr)
        {
            return;
        }
        std::vector<std::unique_ptr<Part>>& clones = m_Owner->m_Clones;
        const auto at =
            std::find_if(clones.begin(), clones.end(),
                         [self](const std::unique_ptr<Part>& clone) { return clone.get() == self; });
        if (at != clones.end())
        {
            const std::unique_ptr<Part> released = std::move(*at);
            clones.erase(at);
        }
    }

private:
    TScriptClones* m_Owner = nullptr;
    std::vector<std::unique_ptr<Part>> m_Clones;
};
