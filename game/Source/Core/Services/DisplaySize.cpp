/*
 * Asks the live graphics object first; the configured width and height are only the fallback, cast
 * to the signed result fields.
 */
#include "Core/Services/DisplaySize.h"

#include "Vandek/GameConfig.h"

#include "Graphics/Graphics.h"

SDisplaySize DisplaySizeOf(const Corvath::IGraphics* const graphics, const SGameConfig& config)
{
    if (graphics != nullptr)
    {
        return {graphics->GetWidth(), graphics->GetHeight()};
    }
    return {static_cast<int32_t>(config.m_Width), static_cast<int32_t>(config.m_Height)};
}
