#pragma once

#include <cstdint>
#include <functional>
#include <map>

// Random numbers that every computer of a network game draws alike: the n-th draw under a key (a
// trigger's id) depends only on the key and n, not on what else was drawn before, so that a networked
// trigger replayed on a client stores the value the host stored.
class CSyncedDraws
{
public:
    // The value of the draw number count under the key, in [0, 1).
    using Source = std::function<float(int32_t key, uint32_t count)>;

    // Draws from the synchronised stream (StreamRandGen) unless a test gives another source.
    CSyncedDraws();

    // The key's next draw; the key's count rises by one.
    float Next(int32_t key);
    // How many draws the key has had.
    uint32_t GetCount(int32_t key) const;
    void SetSource(Source source) { m_Source = std::move(source); }

private:
    Source m_Source;
    std::map<int32_t, uint32_t> m_Counts;
};

// The stream's value for the key and count.
float StreamDraw(int32_t key, uint32_t count);
