// Any bytes as a material file, read on a graphics object so that passes make their options. Textures are
// looked up in a folder that does not exist, so no input reaches a real file.

#include "FuzzMemoryBound.h"
#include "Graphics/Material.h"
#include "Graphics/MaterialFile.h"
#include "Graphics/Pass.h"
#include "Graphics/RenderOptionSet.h"
#include "Graphics/Technique.h"

#include "FuzzGraphics.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace
{

using Corvath::CMaterial;

// Does not return, which the checks below rely on when they use a pointer after testing it for
// null. The abort makes the fuzzer report the input as a crash.
void Fail(const char* what)
{
    std::fprintf(stderr, "material_file_fuzz: %s\n", what);
    std::abort();
}

// The ids a material file can set.
bool IsMaterialFileOption(int32_t id)
{
    namespace Id = Corvath::RenderOptionId;
    static constexpr std::array kIds = {Id::kFillMode,       Id::kShadeMode,        Id::kCullMode,
                                        Id::kLightingEnable, Id::kTexture,          Id::kTextureMipFilter,
                                        Id::kDepthEnable,    Id::kDepthWriteEnable, Id::kAlphaBlendEnable};
    for (const int32_t known : kIds)
    {
        if (known == id)
        {
            return true;
        }
    }
    return false;
}

// A pass may hold each settable option at most once, and only at index 0.
void CheckOptions(const Corvath::CRenderOptionSet& options)
{
    std::array<bool, Corvath::RenderOptionId::kCount> seen{};
    for (const Corvath::IRenderOption* const option : options.GetOptions())
    {
        // The null test has to come first, and the id must be a known one before it is used as an
        // index into seen below.
        if (option == nullptr || !IsMaterialFileOption(option->GetId()) || option->GetIndex() != 0)
        {
            Fail("a pass holds an option the file cannot set");
        }
        if (seen[option->GetId()])
        {
            Fail("a pass holds two options of one id");
        }
        seen[option->GetId()] = true;
    }
}

void CheckMaterial(const CMaterial& material)
{
    // The caller releases the material once, so a higher count would leak it and a lower one would
    // mean it is already gone.
    if (material.RefCount() != 1)
    {
        Fail("a loaded material does not hold exactly its caller's reference");
    }
    for (uint32_t t = 0; t < material.GetTechniqueCount(); ++t)
    {
        const Corvath::CTechnique* const technique = material.GetTechnique(static_cast<int32_t>(t));
        // A full technique is fine; only a count above the capacity fails.
        if (technique == nullptr || technique->GetPassCount() > technique->GetPassCapacity())
        {
            Fail("a technique is missing or overfull");
        }
        for (uint32_t p = 0; p < technique->GetPassCount(); ++p)
        {
            const Corvath::CPass* const pass = technique->GetPass(static_cast<int32_t>(p));
            if (pass == nullptr)
            {
                Fail("a pass is missing");
            }
            CheckOptions(pass->GetOptions());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Declared first and so destroyed last: the bound covers the load, the checks and the release.
    const FuzzMemoryBound memory(size);
    // Called for its effect, with the result unused; it must run before the load so that passes
    // find a graphics object.
    FuzzGraphics();
    // The input has no terminating NUL, so its length travels with the view.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The file object is a temporary that is gone after this statement, while the material is used
    // beyond it. Null means the text was refused, which is a normal outcome for arbitrary bytes.
    CMaterial* const material = Corvath::CMaterialFile("no-such-folder-for-fuzzing/fuzz.mat").LoadText(text);
    if (material != nullptr)
    {
        CheckMaterial(*material);
        material->Release();
    }
    return 0;
}
