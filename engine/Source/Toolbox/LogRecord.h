#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace Corvath
{

// Record words of the log stream. A control record (bit 31) has its payload's word count in bits 24-30,
// which LogRecord adds.
constexpr uint32_t kLogThreadRecord = 0x80020000;
constexpr uint32_t kLogTimeRecord = 0x80080000;
constexpr uint32_t kLogMessageDefinition = 0x80200000;
constexpr uint32_t kLogGroupDefinition = 0x80200001;
constexpr uint32_t kLogFileInGroup = 0x80200002;
constexpr uint32_t kLogSetDefinition = 0x80200003;
constexpr uint32_t kLogSetMember = 0x80200004;
constexpr uint32_t kLogSourceFile = 0x80200005;

constexpr uint32_t kLogHeaderBytes = 44;
constexpr uint32_t kLogLargestRecordWords = 127;

// One record: its record word and a payload of little-endian words and texts.
class LogRecord
{
public:
    explicit LogRecord(uint32_t recordWord) : m_RecordWord(recordWord) {}

    LogRecord& Word(uint32_t value);
    LogRecord& Long(uint64_t value);
    // The bytes, then a NUL and filler up to a multiple of 4 unless the length is one already. A text that
    // would not fit the record's 127 words is cut.
    LogRecord& Text(std::string_view text);
    // The record with its word count; valid while the record lives.
    std::span<const uint8_t> Bytes();

private:
    uint32_t m_RecordWord;
    std::array<uint8_t, 4 + kLogLargestRecordWords * 4> m_Bytes{};
    uint32_t m_Used = 4;
};

// The 44 bytes every log stream starts with.
std::array<uint8_t, kLogHeaderBytes> MakeLogHeader(uint64_t frequency, int64_t localMicroseconds,
                                                   uint64_t counter, int64_t utcMicroseconds);

void PutLogWord(uint8_t* at, uint32_t value);

} // namespace Corvath
