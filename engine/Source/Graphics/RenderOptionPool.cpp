/*
 * Makes render options by id and reuses the ones their owners have given up. CreateRenderOption
 * first takes from the pool of the id and otherwise calls the maker found in a table built at
 * compile time. RecycleRenderOption resets an option and puts it back into the same pools, which
 * own their contents until these are taken or freed.
 */
#include "Graphics/RenderOptionPool.h"

#include "Graphics/RenderOption.h"

#include <algorithm>
#include <array>
#include <new>
#include <vector>

namespace Corvath
{

namespace
{
using OptionMaker = IRenderOption* (*)();

// Gives all classes one function signature, so that a table can hold them. Out of memory yields
// null, not an exception.
template <typename Option> IRenderOption* MakeOption()
{
    return new (std::nothrow) Option;
}

// The class of every id, each placed by its own id so that the list order does not matter.
template <typename... Options> struct SOptionClasses
{
    static constexpr bool CoverEveryIdOnce()
    {
        std::array<bool, RenderOptionId::kCount> covered{};
        ((covered[Options::kId] = true), ...);
        // An equal count together with no gap rules out duplicates: listing one class twice in
        // place of another leaves the count right but one entry false.
        return sizeof...(Options) == covered.size() &&
               std::find(covered.begin(), covered.end(), false) == covered.end();
    }

    static constexpr std::array<OptionMaker, RenderOptionId::kCount> Makers()
    {
        // Entries start null; the static_assert on the class list guarantees that each one gets
        // filled.
        std::array<OptionMaker, RenderOptionId::kCount> makers{};
        ((makers[Options::kId] = &MakeOption<Options>), ...);
        return makers;
    }
};

using AllOptionClasses = SOptionClasses<
    CROFillMode, CROShadeMode, CROCullMode, CROClippingEnable, CROClipPlaneEnable, CROClipPlane,
    CROScissorTestEnable, CROScissorRect, CROLightingEnable, CROAmbientLight, CROLightEnable, CROLight,
    CROMaterialColor, CROVertexColorEnable, CRODiffuseMaterialSource, CROSpecularMaterialSource,
    CROAmbientMaterialSource, CROEmissiveMaterialSource, CROSpecularEnable, CROTexture, CROTextureColorOp,
    CROTextureColorArg0, CROTextureColorArg1, CROTextureColorArg2, CROTextureAlphaMode, CROTextureAlphaArg0,
    CROTextureAlphaArg1, CROTextureAlphaArg2, CROTextureConstant, CROTextureAddressU, CROTextureAddressV,
    CROTextureAddressW, CROTextureBorderColor, CROTextureMinFilter, CROTextureMagFilter, CROTextureMipFilter,
    CROVertexShader, CROPixelShader, CRODepthEnable, CRODepthWriteEnable, CRODepthFunction, CROStencilEnable,
    CROStencilFail, CROStencilZFail, CROStencilPass, CROStencilReference, CROStencilFunction, CROStencilMask,
    CROStencilWriteMask, CROAlphaBlendEnable, CROAlphaTestEnable, CROAlphaReference, CROAlphaFunction,
    CROBlendOperation, CROSrcBlend, CRODestBlend, CROTextureFactor, CROBlendConstant, CROColorWriteEnable,
    CRODitherEnable, CROFogEnable, CROFogColor, CROFogMode, CROFogStart, CROFogEnd, CROFogDensity,
    CROPointSize, CROPointSizeMin, CROPointSizeMax, CROAntiAliasLineEnable>;
static_assert(AllOptionClasses::CoverEveryIdOnce());

constexpr std::array<OptionMaker, RenderOptionId::kCount> kOptionMakers = AllOptionClasses::Makers();

// Last in, first out per id. Only options of index 0 are kept: the factory never hands out the others, so
// pooling them would only hold memory until shut-down.
class CRenderOptionPools
{
public:
    CRenderOptionPools() = default;
    CRenderOptionPools(const CRenderOptionPools&) = delete;
    CRenderOptionPools& operator=(const CRenderOptionPools&) = delete;
    ~CRenderOptionPools() { Free(); }

    // The id must already be in range, which CreateRenderOption checks. The caller becomes the
    // owner of the result.
    IRenderOption* Take(int32_t id)
    {
        std::vector<IRenderOption*>& pool = m_Pools[static_cast<size_t>(id)];
        if (pool.empty())
        {
            return nullptr;
        }
        IRenderOption* const option = pool.back();
        pool.pop_back();
        return option;
    }

    void Keep(IRenderOption* option)
    {
        // SetDefault leaves the index alone, so an option used for stage 2 arrives here still with
        // index 2 and is deleted.
        if (option->GetIndex() != 0)
        {
            delete option;
            return;
        }
        try
        {
            m_Pools[static_cast<size_t>(option->GetId())].push_back(option);
        }
        catch (const std::bad_alloc&)
        {
            // Without room in the pool the option is deleted instead of leaked, and no exception
            // reaches the destructor of an option set.
            delete option;
        }
    }

    void Free()
    {
        for (std::vector<IRenderOption*>& pool : m_Pools)
        {
            for (const IRenderOption* const option : pool)
            {
                delete option;
            }
            // Drops the dangling pointers, so a second Free, such as the one in the destructor,
            // deletes nothing twice.
            pool.clear();
        }
    }

private:
    std::array<std::vector<IRenderOption*>, RenderOptionId::kCount> m_Pools;
};

CRenderOptionPools& Pools()
{
    // Built on first use, and still usable after FreeRenderOptionPools, which only empties it.
    static CRenderOptionPools pools;
    return pools;
}
} // namespace

IRenderOption* CreateRenderOption(int32_t id)
{
    if (id < 0 || id >= RenderOptionId::kCount)
    {
        return nullptr;
    }
    IRenderOption* const pooled = Pools().Take(id);
    return pooled != nullptr ? pooled : kOptionMakers[static_cast<size_t>(id)]();
}

void RecycleRenderOption(IRenderOption* option)
{
    if (option != nullptr)
    {
        // Must come before Keep, which may delete the option. It also makes a texture option let
        // go of its texture before it waits in the pool.
        option->SetDefault();
        Pools().Keep(option);
    }
}

void FreeRenderOptionPools()
{
    Pools().Free();
}

} // namespace Corvath
