// The WAV reader: what sox writes loads, every refused file gets its exit status, nothing reads past the file.
#include <AL/al.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "audio/wav_reader.h"
#include "support/test_paths.h"
#include "support/wav_fixtures.h"

namespace {

// Feeds sox output and files built chunk by chunk to the WAV reader, and checks the status and
// sound properties that come back. ParseWav works on bytes in memory and ReadWavFile on a path,
// both returning a status, while LoadWAVFile ends the process when it refuses a file. After a
// successful load from a path the caller owns the sample buffer and releases it with free. For the
// in-memory tests the string's length serves as both size arguments.
WavStatus ParseBytes(const std::string& bytes, WavInfo* info) {
  return ParseWav(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), bytes.size(), info);
}

// The bytes run 1, 8, 15 and so on. A step of 7 repeats no value within 256 bytes, so a shifted or
// lost byte shows in a comparison.
std::string Samples(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) {
    s.push_back(char(i * 7 + 1));
  }
  return s;
}

// The format is compared only when the status is kWavOk, so refused rows just carry 0.
struct SoxCase {
  const char* name;
  const char* options;
  WavStatus status;
  int format;
};

// GoogleTest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const SoxCase& c, std::ostream* os) { *os << c.name; }

class SoxFiles : public ::testing::TestWithParam<SoxCase> {};

TEST_P(SoxFiles, LoadOrRefuseWithTheirStatus) {
  const SoxCase& c = GetParam();
  // One directory per case, because every case writes the same file name.
  std::string dir = ScratchDir(std::string("sox_") + c.name);
  std::string bytes = SoxTone(dir, "tone.wav", c.options);
  ASSERT_FALSE(bytes.empty()) << "sox could not write " << c.options;
  std::string path = dir + "/tone.wav";
  int format = 0, size = 0, rate = 0;
  void* data = nullptr;
  double duration = 0;
  EXPECT_EQ(ReadWavFile(path.c_str(), &format, &data, &size, &rate, &duration), c.status);
  if (c.status == kWavOk) {
    EXPECT_EQ(format, c.format);
    EXPECT_EQ(rate, 22050);
    // 0.05 s at 22050 Hz is 1102.5 frames, which no file can hold exactly; the tolerance of 1 ms
    // allows about 22 frames either way.
    EXPECT_NEAR(duration, 0.05, 0.001);
    EXPECT_GT(size, 0);
    std::free(data);
  }
}

// Only 8 and 16 bits in mono or stereo load. A wrong depth is reported by channel count, and
// 32-bit float falls under that same depth status, while the compressed encodings get
// kWavNotLinearPCM. The case names become test names, so they must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Sox, SoxFiles,
    ::testing::Values(SoxCase{"mono8", "-b 8 -c 1", kWavOk, AL_FORMAT_MONO8},
                      SoxCase{"mono16", "-b 16 -c 1", kWavOk, AL_FORMAT_MONO16},
                      SoxCase{"stereo8", "-b 8 -c 2", kWavOk, AL_FORMAT_STEREO8},
                      SoxCase{"stereo16", "-b 16 -c 2", kWavOk, AL_FORMAT_STEREO16},
                      SoxCase{"mono24", "-b 24 -c 1", kWavBadMonoBits, 0},
                      SoxCase{"stereo24", "-b 24 -c 2", kWavBadStereoBits, 0},
                      SoxCase{"three16", "-b 16 -c 3", kWavBadChannels, 0},
                      SoxCase{"float32", "-e floating-point -b 32 -c 1", kWavBadMonoBits, 0},
                      SoxCase{"float32stereo", "-e floating-point -b 32 -c 2", kWavBadStereoBits, 0},
                      SoxCase{"alaw", "-e a-law -c 1", kWavNotLinearPCM, 0},
                      SoxCase{"ulaw", "-e u-law -c 1", kWavNotLinearPCM, 0},
                      SoxCase{"adpcm", "-e ms-adpcm -c 1", kWavNotLinearPCM, 0}),
    [](const ::testing::TestParamInfo<SoxCase>& info) { return std::string(info.param.name); });

TEST(WavReader, SoxFileWithListChunkLoadsTheSameSamples) {
  std::string dir = ScratchDir("wav_list");
  std::string plain = SoxTone(dir, "tone.wav", "-b 16 -c 1");
  ASSERT_FALSE(plain.empty());
  std::string with_list = InsertBeforeData(plain, Chunk("LIST", "INFOICMT\x05\0\0\0odd!!"));
  WavInfo a, b;
  ASSERT_EQ(ParseBytes(plain, &a), kWavOk);
  ASSERT_EQ(ParseBytes(with_list, &b), kWavOk);
  EXPECT_EQ(a.data_size, b.data_size);
  // The extra chunk moves the samples, so each file is compared from its own data_offset.
  EXPECT_EQ(0, std::memcmp(plain.data() + a.data_offset, with_list.data() + b.data_offset,
                           std::size_t(a.data_size)));
}

TEST(WavReader, RoundTripOfHandBuiltFileKeepsEveryByte) {
  // Odd-sized unknown chunk first, data before fmt: order and padding don't matter.
  std::string samples = Samples(40);
  std::string wav = Riff(Chunk("junk", "abc") + Chunk("data", samples) +
                         Chunk("fmt ", PcmFormat(1, 2, 11025, 16)));
  std::string path = ScratchDir("wav_roundtrip") + "/t.wav";
  ASSERT_TRUE(WriteTestFile(path, wav));
  int format = 0, size = 0, rate = 0;
  void* data = nullptr;
  double duration = 0;
  // A refusal here would end the whole test process rather than return false.
  ASSERT_TRUE(LoadWAVFile(path.c_str(), &format, &data, &size, &rate, &duration));
  EXPECT_EQ(format, AL_FORMAT_STEREO16);
  EXPECT_EQ(rate, 11025);
  ASSERT_EQ(size, 40);
  EXPECT_EQ(0, std::memcmp(data, samples.data(), 40));
  // 40 bytes at 2 channels of 2 bytes are 10 frames, hence 10 / 11025 seconds.
  EXPECT_DOUBLE_EQ(duration, 10.0 / 11025.0);
  std::free(data);
}

TEST(WavReader, ExtensiblePcmLoadsAndExtensibleOtherIsRefused) {
  std::string samples = Samples(20);
  WavInfo info;
  EXPECT_EQ(ParseBytes(Riff(Chunk("fmt ", ExtensibleFormat(1, 1, 8000, 16)) + Chunk("data", samples)), &info),
            kWavOk);
  EXPECT_EQ(info.format, AL_FORMAT_MONO16);
  // Only the first argument differs from the call above, 2 instead of 1, so the refusal depends on
  // that value and not on the extensible layout.
  EXPECT_EQ(ParseBytes(Riff(Chunk("fmt ", ExtensibleFormat(2, 1, 8000, 16)) + Chunk("data", samples)), &info),
            kWavNotLinearPCM);
}

struct BadCase {
  const char* name;
  std::string bytes;
  WavStatus status;
};

// Builds a file whose data chunk holds 8 bytes but claims any size. 9 is the smallest overrun;
// 0xFFFFFFFF is the largest 32-bit claim and would turn into -1 in a signed int.
std::string WithDataSize(std::uint32_t claimed) {
  std::string body = Samples(8);
  std::string data = "data";
  PutLe32(data, claimed);
  data += body;
  return Riff(Chunk("fmt ", PcmFormat(1, 1, 8000, 16)) + data);
}

TEST(WavReader, MalformedFilesGetTheirStatus) {
  std::string fmt16 = Chunk("fmt ", PcmFormat(1, 1, 8000, 16));
  std::string data = Chunk("data", Samples(8));
  std::string huge_list = "LIST";
  // The chunk claims almost 2 GiB, so the reader can't step over it to what follows.
  PutLe32(huge_list, 0x7FFFFFF0u);
  // Cut to 12 bytes, the format chunk ends before its block alignment and bits per sample.
  std::string short_fmt = Chunk("fmt ", PcmFormat(1, 1, 8000, 16).substr(0, 12));
  // With a rate of 0 the duration would need a division by zero, so it has a status of its own.
  std::string zero_rate = Chunk("fmt ", PcmFormat(1, 1, 0, 16));
  std::string fmt_past_end = "fmt ";
  // The header claims 400 bytes, far more than the format fields that follow it.
  PutLe32(fmt_past_end, 400);
  std::vector<BadCase> cases = {
      {"empty", "", kWavCannotOpen},
      {"not riff", "RIFX\x10\0\0\0WAVE", kWavCannotOpen},
      {"not wave", Riff("").replace(8, 4, "AVI "), kWavCannotOpen},
      {"header only", Riff(""), kWavCannotOpen},
      {"no fmt", Riff(data), kWavCannotOpen},
      {"chunk past the end before fmt", Riff(huge_list + data), kWavCannotOpen},
      {"fmt past the end", Riff(fmt_past_end + PcmFormat(1, 1, 8000, 16)), kWavCannotOpen},
      {"short fmt", Riff(short_fmt + data), kWavNoFormat},
      {"no data", Riff(fmt16), kWavNoByteCount},
      {"zero rate", Riff(zero_rate + data), kWavNoDuration},
      {"data larger than the file", WithDataSize(9), kWavShortData},
      {"data claims 4 GiB", WithDataSize(0xFFFFFFFFu), kWavShortData},
  };
  for (const BadCase& c : cases) {
    WavInfo info;
    // Not fatal, so one wrong status doesn't hide the cases after it; the name tells which one
    // failed.
    EXPECT_EQ(ParseBytes(c.bytes, &info), c.status) << c.name;
  }
}

TEST(WavReader, EveryTruncatedCopyIsRefusedWithoutReadingPastIt) {
  std::string wav = Riff(Chunk("LIST", "INFOabcd") + Chunk("fmt ", PcmFormat(1, 1, 8000, 16)) +
                         Chunk("data", Samples(16)));
  WavInfo full;
  ASSERT_EQ(ParseBytes(wav, &full), kWavOk);
  // Stops one byte short of the full length, since the whole file is the one that loads. The data
  // chunk comes last, so even the longest prefix lacks a sample byte. At n = 0 the vector is empty
  // and its pointer may be null.
  for (std::size_t n = 0; n < wav.size(); ++n) {
    // A heap copy of exactly n bytes, so the sanitizer sees any read past it.
    std::vector<unsigned char> prefix(wav.begin(), wav.begin() + long(n));
    WavInfo info;
    WavStatus s = ParseWav(prefix.data(), prefix.size(), prefix.size(), &info);
    EXPECT_NE(s, kWavOk) << "prefix of " << n << " bytes";
  }
}

TEST(WavReaderDeathTest, LoadEndsTheProgramWithTheStatus) {
  std::string dir = ScratchDir("wav_exit");
  std::string missing = dir + "/missing.wav";
  std::string adpcm = dir + "/adpcm.wav";
  ASSERT_FALSE(SoxTone(dir, "adpcm.wav", "-e ms-adpcm -c 1").empty());
  // Left unset because neither call is expected to return. EXPECT_EXIT runs each one in a child
  // process and checks its exit code and the text it writes to stderr.
  int format, size, rate;
  void* data;
  double duration;
  EXPECT_EXIT(LoadWAVFile(missing.c_str(), &format, &data, &size, &rate, &duration),
              ::testing::ExitedWithCode(1), "missing.wav");
  EXPECT_EXIT(LoadWAVFile(adpcm.c_str(), &format, &data, &size, &rate, &duration),
              ::testing::ExitedWithCode(3), "not linear PCM");
}

}  // namespace
