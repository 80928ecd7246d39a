#pragma once

#include "Mission/Mission.h"

#include <string>
#include <utility>
#include <vector>

namespace GameTesting
{

// A mission that notes in a journal, as "<name> <operation>", the operations a state or the start-up asks
// of it, then does them as a mission does; its file loads and it starts, or not, as a test says.
class RecordingMission : public CMission
{
public:
    RecordingMission(const SGameSetup& setup, const SMissionServices& services,
                     std::vector<std::string>& journal, std::string name = "mission")
        : CMission(setup, services), m_Journal(journal), m_Name(std::move(name))
    {
    }
    ~RecordingMission() override { Note("deleted"); }
    RecordingMission(const RecordingMission&) = delete;
    RecordingMission& operator=(const RecordingMission&) = delete;

    bool Load(const bool allowCreate) override
    {
        Note(allowCreate ? "load or create" : "load");
        return m_Loads;
    }
    bool Initialize() override
    {
        Note("initialise");
        return m_Initialises && CMission::Initialize();
    }
    bool Start() override
    {
        Note("start");
        return m_Starts && CMission::Start();
    }
    bool Update() override
    {
        Note("update");
        return CMission::Update();
    }
    void Resize(const int32_t x, const int32_t y, const int32_t width, const int32_t height) override
    {
        Note("resize " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " +
             std::to_string(height));
        CMission::Resize(x, y, width, height);
    }

    bool m_Loads = true;
    bool m_Initialises = true;
    bool m_Starts = true;

private:
    void Note(const std::string& operation) { m_Journal.push_back(m_Name + " " + operation); }

    std::vector<std::string>& m_Journal;
    const std::string m_Name;
};

} // namespace GameTesting
