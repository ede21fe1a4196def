// Our WAV file reader: RIFF/WAVE with linear PCM, 8 or 16 bits, one or two channels.
#pragma once

#include <cstddef>
#include <cstdint>

// What a WAV file holds, as the parser finds it. The sample bytes are not copied.
struct WavInfo {
  int format = 0;              // the OpenAL format for the channels and bits
  int channels = 0;
  int bits = 0;
  std::uint32_t sample_rate = 0;
  std::uint32_t block_align = 0;
  std::uint64_t data_offset = 0;  // where the sample bytes start in the file
  std::uint64_t data_size = 0;    // the byte count the data chunk claims
  double duration = 0.0;          // seconds
};

// Why a WAV file is refused. The numbers are the exit statuses with which the program ends when a
// sound cannot be read, one per step of reading:
//   1  the file cannot be opened, or it is not a RIFF/WAVE file (bad magic, no "fmt " chunk,
//      a chunk that runs past the end of the file before the format and the data are found)
//   2  the "fmt " chunk is too short to describe the format
//   3  the format is not linear PCM (a-law, u-law, ADPCM, ...); 32-bit float counts as linear PCM
//   4  there is no "data" chunk, so the byte count is unknown
//   5  the duration cannot be worked out (sample rate or frame size of 0)
//   6  mono with other than 8 or 16 bits per sample
//   7  stereo with other than 8 or 16 bits per sample
//   8  neither mono nor stereo
//   9  the sample block cannot be allocated
//   10 reading the sample bytes failed
//   11 the data chunk claims more bytes than the file holds, or more than 32 bits can count, or the
//      file is larger than the reader takes into memory (1 GiB)
enum WavStatus {
  kWavOk = 0,
  kWavCannotOpen = 1,
  kWavNoFormat = 2,
  kWavNotLinearPCM = 3,
  kWavNoByteCount = 4,
  kWavNoDuration = 5,
  kWavBadMonoBits = 6,
  kWavBadStereoBits = 7,
  kWavBadChannels = 8,
  kWavNoMemory = 9,
  kWavReadFailed = 10,
  kWavShortData = 11,
};

// Parses the container in memory. `file_size` is the whole file's size and `bytes` its first
// `available` bytes (the parser needs only the chunk headers, but any prefix is safe).
WavStatus ParseWav(const unsigned char* bytes, std::size_t available, std::uint64_t file_size,
                   WavInfo* out);

// A short text for a status, for the one line printed before the program ends.
const char* WavStatusText(WavStatus status);

// Reads a WAV file: the OpenAL format, a newly allocated block (free it with free()) with all
// sample bytes, their count, the sample rate and the duration; returns true. A file that cannot be
// read ends the program with the status above, after one line on standard error naming the file.
bool LoadWAVFile(const char* path, int* format, void** data, int* size, int* frequency,
                 double* duration);

// LoadWAVFile without ending the program: the status instead. On kWavOk the outputs are filled.
WavStatus ReadWavFile(const char* path, int* format, void** data, int* size, int* frequency,
                      double* duration);
