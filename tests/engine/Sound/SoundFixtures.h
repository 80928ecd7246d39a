#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Small sound files that the tests make for themselves.

// A tone of the given frequency and peak (0..1), 16-bit samples, the same in every channel.
std::vector<int16_t> ToneSamples(double frequency, double peak, int rate, int channels, double seconds);

// A RIFF WAVE file of 16-bit PCM samples, interleaved.
std::string MakeWav(const std::vector<int16_t>& samples, int rate, int channels);

// An Ogg Vorbis file of the samples (interleaved), encoded with libvorbis.
std::string MakeOgg(const std::vector<int16_t>& samples, int rate, int channels);

// An Ogg Vorbis file with a tone of that length.
std::string MakeOggTone(int rate, int channels, double seconds);

// Where the first audio page of a file from MakeOgg begins: after the identification page and the page of
// the comment and codebooks.
size_t FirstAudioPage(const std::string& ogg);
