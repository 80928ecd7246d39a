/*
 * Copies the options field by field into the configuration record in memory; a new option needs
 * its own line here to reach it.
 */
#include "Core/Services/VideoSettings.h"

#include "Core/Services/DisplayModeChoice.h"

#include "Vandek/GameConfig.h"

void StoreVideoSettings(const SVideoSettings& settings, SGameConfig& config)
{
    config.m_Adapter = settings.adapter;
    // The mode's numbers are cast to the record's unsigned type without a check, so a negative one
    // would become very large.
    config.m_Width = static_cast<uint32_t>(settings.mode.width);
    config.m_Height = static_cast<uint32_t>(settings.mode.height);
    // The record receives only a depth, so different format kinds can end up as the same value.
    config.m_ColorDepth = IsTrueColourKind(settings.mode.formatKind) ? 32 : 16;
    config.m_RefreshRate = static_cast<uint32_t>(settings.mode.refreshRate);
    config.m_Quality = settings.quality;
    config.m_Fullscreen = settings.fullscreen;
    config.m_FpsDisplay = settings.fpsDisplay;
    config.m_OnlineCursors = settings.onlineCursors;
    config.m_OnlineGravity = settings.onlineGravity;
    config.m_DrawEnemyDamage = settings.drawEnemyDamage;
    config.m_DrawEnemyHealing = settings.drawEnemyHealing;
    config.m_DrawPlayerDamage = settings.drawPlayerDamage;
    config.m_DrawPlayerHealing = settings.drawPlayerHealing;
    config.m_DrawMoneyPickups = settings.drawMoneyPickups;
    config.m_DrawItemPickups = settings.drawItemPickups;
}
