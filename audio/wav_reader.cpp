// Our WAV file reader: walks the RIFF chunks, checks the format and copies out the sample bytes.
#include "audio/wav_reader.h"

#include <AL/al.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "assets/load_report.h"
#include "sys/sys.h"

namespace {

// The largest file the reader takes into memory; a game sound is far smaller.
const std::uint64_t kMaxWavFileBytes = 1024ull * 1024ull * 1024ull;

// Built byte by byte, so neither the host's byte order nor the alignment of p matters. Each byte
// is widened before its shift, which keeps a top byte of 0x80 or more out of a signed int's sign
// bit. Bytes 44 AC 00 00 give 0xAC44, which is 44100.
std::uint32_t Le32(const unsigned char* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
         (std::uint32_t(p[3]) << 24);
}

std::uint16_t Le16(const unsigned char* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

const std::uint16_t kTagPCM = 1;
const std::uint16_t kTagFloat = 3;
const std::uint16_t kTagExtensible = 0xFFFE;

// The tail shared by the sub-format GUIDs of WAVE_FORMAT_EXTENSIBLE; the first two bytes hold
// the plain format tag.
const unsigned char kSubFormatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                          0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

}  // namespace

// Writes *out only on kWavOk. When a file has several faults, the order of the checks decides
// which status is returned.
WavStatus ParseWav(const unsigned char* bytes, std::size_t available, std::uint64_t file_size,
                   WavInfo* out) {
  if (available > file_size) {
    available = std::size_t(file_size);
  }
  if (available < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
    return kWavCannotOpen;
  }
  bool have_format = false;
  std::uint16_t tag = 0;
  std::uint16_t channels = 0;
  std::uint32_t rate = 0;
  std::uint16_t block_align = 0;
  std::uint16_t bits = 0;
  bool have_data = false;
  std::uint64_t data_offset = 0;
  std::uint64_t data_size = 0;

  // Chunks in any order; unknown ones are skipped, odd sizes are padded to even.
  std::uint64_t pos = 12;
  // Positions are 64-bit and chunk sizes 32-bit, so the sums below can't wrap. The walk ends once
  // both chunks are found, so whatever follows them is never checked.
  while (pos + 8 <= available && !(have_format && have_data)) {
    const unsigned char* header = bytes + pos;
    std::uint32_t chunk_size = Le32(header + 4);
    std::uint64_t body = pos + 8;
    if (std::memcmp(header, "fmt ", 4) == 0) {
      // Unlike a skipped chunk, this one's fields are read, so its body must lie within the bytes
      // at hand and not just within the file.
      if (body + chunk_size > available) {
        return kWavCannotOpen;
      }
      if (chunk_size < 16) {
        return kWavNoFormat;
      }
      const unsigned char* f = bytes + body;
      tag = Le16(f);
      channels = Le16(f + 2);
      rate = Le32(f + 4);
      block_align = Le16(f + 12);
      bits = Le16(f + 14);
      if (tag == kTagExtensible) {
        // The sub-format GUID fills bytes 24 to 39 of the body, hence at least 40.
        if (chunk_size < 40) {
          return kWavNoFormat;
        }
        const unsigned char* guid = f + 24;
        if (std::memcmp(guid + 2, kSubFormatTail, sizeof kSubFormatTail) != 0) {
          return kWavNotLinearPCM;
        }
        // From here the GUID's own tag stands in for the extensible one, and the check after the
        // loop judges both kinds of header alike.
        tag = Le16(guid);
      }
      have_format = true;
    } else if (std::memcmp(header, "data", 4) == 0) {
      // The data chunk may claim more than the file holds: that is found out when it is read.
      have_data = true;
      // Only noted here, because the format chunk may still follow. If the claimed size then leads
      // past the end, the loop stops without a format and the result is kWavCannotOpen, not
      // kWavShortData.
      data_offset = body;
      data_size = chunk_size;
    } else if (body + chunk_size > file_size) {
      return kWavCannotOpen;
    }
    // A 7-byte chunk at 12 has its body at 20 and ends at 27; the pad byte puts the next header at
    // 28.
    pos = body + chunk_size + (chunk_size & 1u);
  }
  if (!have_format) {
    return kWavCannotOpen;
  }
  // Float passes here, but a 32-bit float file is still refused below for its bits per sample.
  if (tag != kTagPCM && tag != kTagFloat) {
    return kWavNotLinearPCM;
  }
  if (!have_data) {
    return kWavNoByteCount;
  }
  // Both are divisors of the duration.
  if (rate == 0 || block_align == 0) {
    return kWavNoDuration;
  }
  int format = 0;
  if (channels == 1) {
    if (bits == 8) {
      format = AL_FORMAT_MONO8;
    } else if (bits == 16) {
      format = AL_FORMAT_MONO16;
    } else {
      return kWavBadMonoBits;
    }
  } else if (channels == 2) {
    if (bits == 8) {
      format = AL_FORMAT_STEREO8;
    } else if (bits == 16) {
      format = AL_FORMAT_STEREO16;
    } else {
      return kWavBadStereoBits;
    }
  } else {
    return kWavBadChannels;
  }
  // The first test keeps the subtraction from wrapping below zero. With data at 44 in a 1000-byte
  // file, at most 956 bytes may be claimed.
  if (data_offset > file_size || data_size > file_size - data_offset) {
    return kWavShortData;
  }
  out->format = format;
  out->channels = channels;
  out->bits = bits;
  out->sample_rate = rate;
  out->block_align = block_align;
  out->data_offset = data_offset;
  out->data_size = data_size;
  // Bytes to frames to seconds: 176400 bytes in 4-byte frames at 44100 Hz last 1 second.
  out->duration = double(data_size) / double(block_align) / double(rate);
  return kWavOk;
}

const char* WavStatusText(WavStatus status) {
  switch (status) {
    case kWavOk: return "ok";
    case kWavCannotOpen: return "cannot be opened as a RIFF/WAVE file";
    case kWavNoFormat: return "its format chunk is too short";
    case kWavNotLinearPCM: return "it is not linear PCM";
    case kWavNoByteCount: return "it has no data chunk";
    case kWavNoDuration: return "its sample rate or frame size is 0";
    case kWavBadMonoBits: return "mono sound with other than 8 or 16 bits per sample";
    case kWavBadStereoBits: return "stereo sound with other than 8 or 16 bits per sample";
    case kWavBadChannels: return "neither mono nor stereo";
    case kWavNoMemory: return "no memory for its samples";
    case kWavReadFailed: return "its samples cannot be read";
    case kWavShortData: return "its data chunk claims more bytes than the file holds";
  }
  // Reached only by a value that is none of the enumerators.
  return "unknown failure";
}

// The outputs are set only at the end, so a failure leaves them untouched and the block already
// freed.
WavStatus ReadWavFile(const char* path, int* format, void** data, int* size, int* frequency,
                      double* duration) {
  std::FILE* f = SysOpenStream(path, nullptr);
  if (!f) {
    return kWavCannotOpen;
  }
  long end = -1;
  if (std::fseek(f, 0, SEEK_END) == 0) {
    end = std::ftell(f);
  }
  if (end < 0 || std::fseek(f, 0, SEEK_SET) != 0) {
    std::fclose(f);
    return kWavCannotOpen;
  }
  std::uint64_t file_size = std::uint64_t(end);
  // Checked before allocating; it also keeps the sample byte count within an int.
  if (file_size > kMaxWavFileBytes) {
    std::fclose(f);
    return kWavShortData;
  }
  // The file is read once, straight into the block that is handed back, and its samples are then
  // moved to the block's front: no zero-filled buffer and no second copy of the music.
  unsigned char* block = static_cast<unsigned char*>(std::malloc(file_size ? std::size_t(file_size) : 1));
  if (!block) {
    std::fclose(f);
    return kWavNoMemory;
  }
  std::size_t got = file_size ? std::fread(block, 1, std::size_t(file_size), f) : 0;
  bool read_error = std::ferror(f) != 0;
  std::fclose(f);
  if (read_error) {
    std::free(block);
    return kWavReadFailed;
  }
  WavInfo info;
  // The bytes really read count as the file's size, so a short read can't let the move below run
  // past them.
  WavStatus status = ParseWav(block, got, got, &info);
  if (status == kWavOk && info.data_size > 0xFFFFFFFFull) {
    status = kWavShortData;
  }
  if (status != kWavOk) {
    std::free(block);
    return status;
  }
  if (info.data_size) {
    // Source and target overlap whenever the samples outnumber the bytes before them, which memcpy
    // doesn't allow. The block keeps its start address, so free() still takes it.
    std::memmove(block, block + info.data_offset, std::size_t(info.data_size));
  }
  *format = info.format;
  *data = block;
  *size = int(info.data_size);
  *frequency = int(info.sample_rate);
  *duration = info.duration;
  return kWavOk;
}

// Returns only on success, so a caller may use the outputs without testing the result.
bool LoadWAVFile(const char* path, int* format, void** data, int* size, int* frequency,
                 double* duration) {
  WavStatus status = ReadWavFile(path, format, data, size, frequency, duration);
  if (status != kWavOk) {
    ReportLoadFailure("sound", path, WavStatusText(status));
    std::exit(int(status));
  }
  return true;
}
