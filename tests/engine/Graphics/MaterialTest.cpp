/*
 * Checks how techniques hold passes and materials hold techniques: growth of the pass array,
 * refusal of null, lookup by index, and deletion when the last reference goes. Passes are handed
 * over as raw pointers from new, and the technique deletes them at its own end. A technique on the
 * stack cleans up by scope, while a material lives on the heap and ends through Release.
 */
#include "Graphics/Material.h"
#include "Graphics/Pass.h"
#include "Graphics/Technique.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{

using Corvath::CMaterial;
using Corvath::CPass;
using Corvath::CTechnique;

// A pass that notes its end, to show who deletes it.
class JournalPass : public CPass
{
public:
    JournalPass(std::vector<std::string>& journal, std::string name) : m_Journal(journal)
    {
        SetName(std::move(name));
    }
    ~JournalPass() override { m_Journal.push_back(GetName()); }

private:
    // A reference, since the passes write here as they are destroyed: the journal must outlive the
    // material that owns them.
    std::vector<std::string>& m_Journal;
};

TEST(MaterialTest, PassArrayGrowsTo128AndThenDoubles)
{
    struct Step
    {
        uint32_t count;
        uint32_t capacity;
    };
    // Counts must ascend, because the loop below only appends to one technique. Both sides of each
    // boundary are tried: 128 passes still fit in 128, and the 129th takes the capacity to 256.
    static constexpr Step kSteps[] = {{0, 0}, {1, 128}, {128, 128}, {129, 256}, {256, 256}, {257, 512}};

    CTechnique technique;
    for (const Step& step : kSteps)
    {
        while (technique.GetPassCount() < step.count)
        {
            technique.AppendPass(new CPass());
        }
        EXPECT_EQ(technique.GetPassCapacity(), step.capacity) << "with " << step.count << " passes";
    }
}

TEST(MaterialTest, NullIsNeverAppended)
{
    CTechnique technique;
    technique.AppendPass(nullptr);
    EXPECT_EQ(technique.GetPassCount(), 0u);
    EXPECT_EQ(technique.GetPassCapacity(), 0u);

    auto* const material = new CMaterial();
    material->AppendTechnique(nullptr);
    EXPECT_EQ(material->GetTechniqueCount(), 0u);
    EXPECT_EQ(material->GetFirstTechnique(), nullptr);
    material->Release();
}

TEST(MaterialTest, PassesAreFoundByIndexOnlyWithinTheCount)
{
    CTechnique technique;
    auto* const first = new CPass();
    auto* const second = new CPass();
    technique.AppendPass(first);
    technique.AppendPass(second);

    struct Lookup
    {
        int32_t index;
        const CPass* pass;
    };
    // Index 2 is the first past the count. Index 128 is also past the first allocation, and -1
    // must not be taken as a huge unsigned index that wraps round.
    const Lookup lookups[] = {{0, first}, {1, second}, {2, nullptr}, {-1, nullptr}, {128, nullptr}};
    for (const Lookup& lookup : lookups)
    {
        EXPECT_EQ(technique.GetPass(lookup.index), lookup.pass) << "index " << lookup.index;
        EXPECT_EQ(CMaterial::GetPass(&technique, lookup.index), lookup.pass) << "index " << lookup.index;
    }
    EXPECT_EQ(CMaterial::GetPass(nullptr, 0), nullptr);
}

TEST(MaterialTest, FirstTechniqueIsTheFirstAppended)
{
    auto* const material = new CMaterial();
    auto* const first = new CTechnique();
    material->AppendTechnique(first);
    material->AppendTechnique(new CTechnique());
    EXPECT_EQ(material->GetFirstTechnique(), first);
    EXPECT_EQ(material->GetTechniqueCount(), 2u);
    material->Release();
}

TEST(MaterialTest, LastReleaseDeletesTechniquesWithTheirPassesInOrder)
{
    std::vector<std::string> journal;
    auto* const material = new CMaterial();
    for (const char* const techniqueName : {"near", "far"})
    {
        auto* const technique = new CTechnique();
        technique->AppendPass(new JournalPass(journal, std::string(techniqueName) + " base"));
        technique->AppendPass(new JournalPass(journal, std::string(techniqueName) + " glow"));
        material->AppendTechnique(technique);
    }
    // Now two references are held, one from creation and this one, so the first Release returns
    // false and deletes nothing.
    material->AddRef();

    EXPECT_FALSE(material->Release());
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(material->Release());
    EXPECT_EQ(journal, (std::vector<std::string>{"near base", "near glow", "far base", "far glow"}));
}

} // namespace
