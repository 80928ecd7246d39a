#pragma once

#include "Toolbox/Log2.h"

#include <gtest/gtest.h>

#include <string>

// The binary log's lines from information on, echoed to the captured standard error while the object
// lives.
class CEchoedLog
{
public:
    CEchoedLog()
    {
        Corvath::Log2::Instance().SetEchoLevel(Corvath::LOG_INFO);
        testing::internal::CaptureStderr();
    }
    ~CEchoedLog() { Text(); }
    CEchoedLog(const CEchoedLog&) = delete;
    CEchoedLog& operator=(const CEchoedLog&) = delete;

    // Ends the capture: everything echoed.
    const std::string& Text()
    {
        if (m_Capturing)
        {
            m_Text = testing::internal::GetCapturedStderr();
            Corvath::Log2::Instance().SetEchoLevel(Corvath::LOG_FATAL);
            m_Capturing = false;
        }
        return m_Text;
    }
    bool Contains(const std::string& line) { return Text().find(line) != std::string::npos; }

private:
    bool m_Capturing = true;
    std::string m_Text;
};
