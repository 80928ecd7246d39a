#include "Vandek/GameConfig.h"

#include "Toolbox/Panic.h"

#include "platform/gpu/DisplayModes.h"

#include <unistd.h>

#include <climits>
#include <cstring>

namespace
{
// Pointer codes: 0-3 the buttons, 4 and 5 motion right and left, 6 and 7 down and up.
constexpr int32_t kKeyboard = 0;
constexpr int32_t kPointer = 1;

struct SDefaultBinding
{
    int action;
    int32_t device;
    int32_t code;
};

constexpr SDefaultBinding kDefaultMap[] = {
    {0, kKeyboard, 200}, {0, kKeyboard, 17},                      // move up: up arrow, W
    {1, kKeyboard, 208}, {1, kKeyboard, 31},                      // move down: down arrow, S
    {2, kKeyboard, 203}, {2, kKeyboard, 30},                      // move left: left arrow, A
    {3, kKeyboard, 205}, {3, kKeyboard, 32},                      // move right: right arrow, D
    {4, kPointer, 7},    {4, kKeyboard, 23},                      // aim up: I
    {5, kPointer, 6},    {5, kKeyboard, 37},                      // aim down: K
    {6, kPointer, 5},    {6, kKeyboard, 36},                      // aim left: J
    {7, kPointer, 4},    {7, kKeyboard, 38},                      // aim right: L
    {8, kPointer, 0},    {8, kKeyboard, 42},                      // ok/fire: left Shift
    {9, kPointer, 1},    {9, kKeyboard, 29},                      // back/swap: left Ctrl
    {10, kPointer, 2},   {10, kKeyboard, 28}, {10, kKeyboard, 1}, // start: Return, Escape
    {11, kKeyboard, 2},  {12, kKeyboard, 3},  {13, kKeyboard, 4}, // weapon hot keys 1 to 3
    {14, kKeyboard, 5},  {15, kKeyboard, 6},  {16, kKeyboard, 7}, // weapon hot keys 4 to 6
    {17, kKeyboard, 18},                                          // gravity: E
    {18, kKeyboard, 16},                                          // ability: Q
};

constexpr std::array<int32_t, SGameConfig::kEditorViewValues> kDefaultEditorView = {0, 1, 0, 1, 0, 2,
                                                                                    0, 2, 0, 2, 0, 0};

void ReadDesktopMode(SGameConfig& config)
{
    platform::gpu::DisplayMode mode;
    if (!platform::gpu::GetAdapterDesktopMode(0, mode))
    {
        return;
    }
    config.m_Width = mode.width;
    config.m_Height = mode.height;
    config.m_ColorDepth = platform::gpu::BytesPerElement(mode.format) * 8;
    config.m_RefreshRate = mode.refreshRate != 0 ? mode.refreshRate : 60;
    config.m_Fullscreen = true;
}
} // namespace

void SControllerMap::SetBinding(int action, int binding, int32_t device, int32_t code)
{
    const int pair = action * kBindings + binding;
    m_Values[size_t{2} * pair] = device;
    m_Values[2 * pair + 1] = code;
}

SGameConfig::SGameConfig()
{
    ReadDesktopMode(*this);
    m_ComputerName = ReadComputerName();
    SetDefaultControllerMap(0);
    SetDefaultEditorView();
}

void SGameConfig::SetDefaultControllerMap(int controller)
{
    if (controller != 0)
    {
        return;
    }
    SControllerMap& map = m_Controllers[0];
    map.Clear();
    std::array<int, SControllerMap::kActions> used{};
    for (const SDefaultBinding& binding : kDefaultMap)
    {
        map.SetBinding(binding.action, used[binding.action]++, binding.device, binding.code);
    }
}

void SGameConfig::SetDefaultEditorView()
{
    m_EditorView = kDefaultEditorView;
}

void SGameConfig::SetDefaultEditorNavigation()
{
    m_ScrollSpeed = 1.0f;
    m_MaximumZoom = 1.0f;
    m_MinimumZoom = 0.0f;
}

void SGameConfig::SetDefaultBackup()
{
    m_BackupEnable = false;
    m_BackupSave = ".BACK";
}

std::string ReadComputerName()
{
    char name[HOST_NAME_MAX + 1] = {};
    if (gethostname(name, sizeof(name) - 1) != 0 || name[0] == '\0')
    {
        Corvath::Panic(289, "Source\\Vandek", "gethostname", "Could not read the computer's name");
    }
    return std::string(name, strnlen(name, 63));
}
