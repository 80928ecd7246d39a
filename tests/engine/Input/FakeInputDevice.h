#pragma once

#include "Input/InputDevice.h"
#include "Input/PointerDevice.h"

#include <map>
#include <string>
#include <utility>

// A device whose inputs the test sets by hand.
class FakeInputDevice final : public Corvath::IInputDevice
{
public:
    FakeInputDevice() = default;
    // A named device names its inputs "<name> <code>".
    explicit FakeInputDevice(std::string name) : m_Name(std::move(name)), m_NamesInputs(true) {}

    void Set(int32_t code, float value) { m_Values[code] = value; }
    void SetActiveInput(int32_t code) { m_ActiveInput = code; }
    void SetButtonCount(int32_t count) { m_ButtonCount = count; }

    bool Poll() override { return true; }
    float GetValue(int32_t code) const override
    {
        const auto found = m_Values.find(code);
        return found != m_Values.end() ? found->second : 0.0f;
    }
    int32_t GetActiveInput() const override { return m_ActiveInput; }
    std::string GetName() const override { return m_Name; }
    int32_t GetButtonCount() const override { return m_ButtonCount; }
    std::string GetInputName(int32_t code) const override
    {
        return m_NamesInputs ? m_Name + " " + std::to_string(code) : std::string();
    }

private:
    std::string m_Name = "Fake";
    bool m_NamesInputs = false;
    int32_t m_ButtonCount = 0;
    std::map<int32_t, float> m_Values;
    int32_t m_ActiveInput = -1;
};

// A pointer device that the test moves by hand, as a poll of the mouse would.
class FakePointerDevice final : public Corvath::IPointerDevice
{
public:
    void MoveBy(const Corvath::Vector3& delta) { m_Pointer.Move(delta); }

    bool Poll() override { return true; }
    float GetValue(int32_t /*code*/) const override { return 0.0f; }
    int32_t GetActiveInput() const override { return -1; }
    std::string GetName() const override { return "Mouse"; }
    std::string GetInputName(int32_t /*code*/) const override { return {}; }
};
