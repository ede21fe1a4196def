// Effect files: header checks, blocks in any spacing, pixel bytes, and mismatched or cut-short blocks.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "assets/load_report.h"
#include "draw/gl_state.h"
#include "fx/effect.h"
#include "fx/kfx_reader_reference.h"
#include "support/gl_context.h"
#include "support/test_paths.h"

namespace {

// The keys after the pixels of a block, with the values every test block uses but the first.
std::string Settings(int limit, const char* sep) {
  std::string s = "particles_limit: " + std::to_string(limit);
  const char* rest[] = {
      "spawn_time: 0.5 0.75",
      "spawn_particles: 2 7",
      "spawn_position: -1 -2 -3 1 2 3",
      "spawn_direction: 0 1 0 0.5 1 0.25",
      "particles_acceleration: 0 -9.5 2e-1",
      "particles_rotation: 10 20",
      "particle_random_rot: 1",
      "particles_speed: 3 4",
      "particles_timelife: 0.25 1.5",
      "particles_scale: 0.5 0.125",
      "particles_color_start: 255 128 0 250 100 10",
      "particles_color_end: 1 2 3 4 5 6",
      "billboarding: 2",
      "time_delay: 0.5",
      "time_step: 1.25",
      "loop: 0",
  };
  for (const char* r : rest) {
    s += sep;
    s += r;
  }
  return s;
}

std::string Block(const std::string& texture_line, const std::string& pixels, int limit,
                  const char* sep) {
  return std::string("texture: ") + texture_line + sep + pixels + sep + Settings(limit, sep) + "\n";
}

// A header and two blocks, every item separated by sep.
std::string TwoBlocks(const char* sep) {
  return std::string("KFX") + sep + "ver: 2" + sep + Block("1 1 1", "10 20 30 40", 7, sep) +
         Block("2 1 0", "1 2 3 4 300 -1 256 7", 9, sep);
}

std::string Write(const std::string& name, const std::string& text) {
  std::string path = ScratchDir(name) + "/effect.kfx";
  EXPECT_TRUE(WriteTestFile(path, text));
  return path;
}

// The block's pixels as they are uploaded: the values read, then 0 up to the declared size.
std::vector<unsigned char> Padded(const KFX::Block& b) {
  std::vector<unsigned char> p = b.pixels;
  p.resize(static_cast<size_t>(b.emitter.texture_width) * b.emitter.texture_height * 4, 0);
  return p;
}

void ExpectSettingsOfTestBlock(const KelvaneParticlesFX& e) {
  EXPECT_FLOAT_EQ(e.spawn_time_min, 0.5f);
  EXPECT_FLOAT_EQ(e.spawn_time_max, 0.75f);
  EXPECT_EQ(e.spawn_particles_min, 2);
  EXPECT_EQ(e.spawn_particles_max, 7);
  EXPECT_FLOAT_EQ(e.spawn_position_min.x, -1);
  EXPECT_FLOAT_EQ(e.spawn_position_min.z, -3);
  EXPECT_FLOAT_EQ(e.spawn_position_max.y, 2);
  EXPECT_FLOAT_EQ(e.spawn_direction_max.x, 0.5f);
  EXPECT_FLOAT_EQ(e.spawn_direction_max.z, 0.25f);
  EXPECT_FLOAT_EQ(e.acceleration.y, -9.5f);
  EXPECT_FLOAT_EQ(e.acceleration.z, 0.2f);
  EXPECT_FLOAT_EQ(e.rotation_min, 10);
  EXPECT_FLOAT_EQ(e.rotation_max, 20);
  EXPECT_EQ(e.random_rotation, 1);
  EXPECT_FLOAT_EQ(e.speed_min, 3);
  EXPECT_FLOAT_EQ(e.speed_max, 4);
  EXPECT_FLOAT_EQ(e.timelife_min, 0.25f);
  EXPECT_FLOAT_EQ(e.timelife_max, 1.5f);
  EXPECT_FLOAT_EQ(e.scale_min, 0.5f);
  EXPECT_FLOAT_EQ(e.scale_max, 0.125f);
  EXPECT_FLOAT_EQ(e.color_start_min.x, 255);
  EXPECT_FLOAT_EQ(e.color_start_min.y, 128);
  EXPECT_FLOAT_EQ(e.color_start_max.z, 10);
  EXPECT_FLOAT_EQ(e.color_end_min.x, 1);
  EXPECT_FLOAT_EQ(e.color_end_max.z, 6);
  EXPECT_EQ(e.billboarding, 2);
  EXPECT_FLOAT_EQ(e.time_delay, 0.5f);
  EXPECT_FLOAT_EQ(e.time_step, 1.25f);
  EXPECT_EQ(e.loop, 0);
  EXPECT_TRUE(e.enabled);
}

}  // namespace

// The same two blocks spread over lines, packed with single blanks, tabbed, or with no blank at
// all where a number ends and a key begins.
TEST(KfxReader, TwoBlocksInAnySpacing) {
  const char* seps[] = {"\n", " ", "\t\t", "\r\n  \n"};
  for (const char* sep : seps) {
    SCOPED_TRACE(testing::Message() << "separator of " << std::string(sep).size() << " chars");
    std::vector<KFX::Block> blocks;
    ASSERT_TRUE(KFX::ReadEffectFile(Write("kfx_spacing", TwoBlocks(sep)).c_str(), blocks));
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].emitter.particles_limit, 7);
    EXPECT_EQ(blocks[1].emitter.particles_limit, 9);
    EXPECT_EQ(blocks[0].emitter.alpha_blend, 1);
    EXPECT_EQ(blocks[1].emitter.alpha_blend, 0);
    for (const KFX::Block& b : blocks) {
      ExpectSettingsOfTestBlock(b.emitter);
    }
  }
  // No blank between the magic and "ver:", nor after a number before the next key.
  std::string tight = "KFXver:2texture:1 1 1 9 9 9 9particles_limit:7spawn_time:0.5 0.75"
                      "spawn_particles:2 7spawn_position:-1 -2 -3 1 2 3spawn_direction:0 1 0 0.5 1 0.25"
                      "particles_acceleration:0 -9.5 2e-1particles_rotation:10 20particle_random_rot:1"
                      "particles_speed:3 4particles_timelife:0.25 1.5particles_scale:0.5 0.125"
                      "particles_color_start:255 128 0 250 100 10particles_color_end:1 2 3 4 5 6"
                      "billboarding:2time_delay:0.5time_step:1.25loop:0";
  std::vector<KFX::Block> blocks;
  ASSERT_TRUE(KFX::ReadEffectFile(Write("kfx_tight", tight).c_str(), blocks));
  ASSERT_EQ(blocks.size(), 1u);
  ExpectSettingsOfTestBlock(blocks[0].emitter);
}

TEST(KfxReader, PixelsKeepTheirLowEightBits) {
  std::vector<KFX::Block> blocks;
  ASSERT_TRUE(KFX::ReadEffectFile(Write("kfx_pixels", TwoBlocks("\n")).c_str(), blocks));
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].pixels, (std::vector<unsigned char>{10, 20, 30, 40}));
  EXPECT_EQ(blocks[1].emitter.texture_width, 2);
  EXPECT_EQ(blocks[1].emitter.texture_height, 1);
  EXPECT_EQ(blocks[1].pixels, (std::vector<unsigned char>{1, 2, 3, 4, 44, 255, 0, 7}));

  // A value that can't be read counts as 0 (here a lone sign, which the reading consumes); a
  // list that stops early leaves the rest out, to be padded with 0 by the upload.
  std::string text = "KFX ver: 2 " + Block("1 1 0", "7 - 9 8", 5, " ") + Block("1 1 0", "6", 5, " ") +
                     Block("1024 1023 1", "", 5, " ");  // with the two before, just within the file's allowance
  ASSERT_TRUE(KFX::ReadEffectFile(Write("kfx_pixels_unread", text).c_str(), blocks));
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0].pixels, (std::vector<unsigned char>{7, 0, 9, 8}));
  EXPECT_EQ(Padded(blocks[1]), (std::vector<unsigned char>{6, 0, 0, 0}));
  EXPECT_LE(blocks[2].pixels.size(), 1u);  // nothing of the declared 4 MiB is stored
  EXPECT_EQ(Padded(blocks[2]), std::vector<unsigned char>(1024 * 1023 * 4, 0));
  EXPECT_EQ(blocks[2].emitter.texture_width, 1024);
  ExpectSettingsOfTestBlock(blocks[2].emitter);
}

TEST(KfxReader, HeaderOnlyGivesNoEmitters) {
  for (const char* text : {"KFX\nver: 2\n", "KFX ver:2", "KFX\n ver:\t2 \n\n  "}) {
    std::vector<KFX::Block> blocks(3);
    EXPECT_TRUE(KFX::ReadEffectFile(Write("kfx_header_only", text).c_str(), blocks)) << text;
    EXPECT_TRUE(blocks.empty()) << text;
  }
}

// Rejected files leave the effect's emitters (and their textures) exactly as they were.
TEST(KfxLoad, RejectedFilesKeepTheOldEmitters) {
  RequireGLContext();
  KelvaneFX fx;
  ASSERT_TRUE(fx.load(Write("kfx_good", TwoBlocks("\n")).c_str()));
  ASSERT_EQ(fx.emitters.size(), 2u);
  const unsigned int first_texture = fx.emitters.front().texture;
  EXPECT_NE(first_texture, 0u);
  EXPECT_NE(first_texture, fx.emitters.back().texture);

  const std::string good = TwoBlocks("\n");
  const std::string not_kfx = "does not begin with \"KFX\"";
  struct Case {
    const char* what;
    std::string text;
    std::string why;  // the reason in the one failure line
  } cases[] = {
      {"blank before the magic", " " + good, not_kfx},
      {"line break before the magic", "\n" + good, not_kfx},
      {"version 1", "KFX\nver: 1\n" + good.substr(11), "is version 1; the game reads version 2"},
      {"version 3", "KFX\nver: 3\n" + good.substr(11), "is version 3; the game reads version 2"},
      {"lower-case magic", "kfx\nver: 2\n", not_kfx},
      {"no version", "KFX\n", "has no \"ver:\" number after \"KFX\""},
      {"empty file", "", "is empty"},
      {"two bytes", "KF", not_kfx},
  };
  static std::vector<std::string> lines;
  SetLoadReportSink([](const char* line) { lines.push_back(line); });
  for (const Case& c : cases) {
    lines.clear();
    const std::string path = Write("kfx_rejected", c.text);
    EXPECT_FALSE(fx.load(path.c_str())) << c.what;
    EXPECT_EQ(lines, std::vector<std::string>{"tarrowby: effect \"" + path + "\": " + c.why}) << c.what;
    ASSERT_EQ(fx.emitters.size(), 2u) << c.what;
    EXPECT_EQ(fx.emitters.front().texture, first_texture) << c.what;
    EXPECT_EQ(fx.emitters.front().particles_limit, 7) << c.what;
  }
  lines.clear();
  const std::string missing = ScratchDir("kfx_missing") + "/none.kfx";
  EXPECT_FALSE(fx.load(missing.c_str()));
  EXPECT_EQ(lines, std::vector<std::string>{"tarrowby: effect \"" + missing +
                                            "\": cannot be opened (No such file or directory)"});
  SetLoadReportSink(nullptr);
  EXPECT_EQ(fx.emitters.size(), 2u);
}

// What stays of a block that stops matching its keys, in a table: the blocks read so far and
// the partly read one stay, enabled, with the defaults from the mismatch on; the reading ends
// where a block should begin and no "texture:" stands, or at a texture that can't be made.
TEST(KfxLoad, MismatchedBlocksKeepWhatWasRead) {
  RequireGLContext();
  GLint gl_side = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &gl_side);
  ASSERT_GE(gl_side, 2048);
  const std::string past_gl = std::to_string(gl_side + 1);
  const std::string good = TwoBlocks("\n");
  const std::string whole9 = Block("1 1 1", "1 2 3 4", 9, " ");
  // What one emitter must hold afterwards; -1 leaves a field unchecked.
  struct Want {
    int width, height, alpha_blend, limit, billboarding, loop;
    float spawn_time_min, spawn_time_max;
  };
  const Want first{1, 1, 1, 7, 2, 0, 0.5f, 0.75f};  // the whole blocks of TwoBlocks
  const Want second{2, 1, 0, 9, 2, 0, 0.5f, 0.75f};
  const Want nine{1, 1, 1, 9, 2, 0, 0.5f, 0.75f};
  struct Case {
    const char* what;
    std::string text;
    std::vector<Want> emitters;
  } cases[] = {
      {"misspelt key in the second block", good.substr(0, good.rfind("billboarding")) + "bilboarding: 2\ntime_delay: 0.5\ntime_step: 1.25\nloop: 0\n",
       {first, {2, 1, 0, 9, 3, 1, 0.5f, 0.75f}}},
      {"junk after the last block", good + "x", {first, second}},
      {"a third block that is only a texture line", good + "texture: 1 1 1 1 2 3 4\n",
       {first, second, {1, 1, 1, 999, 3, 1, 0.02f, 0.02f}}},
      {"a block stopping after its limit, then a whole one",
       "KFX ver: 2 texture: 1 1 1 1 2 3 4 particles_limit: 5 " + whole9,
       {{1, 1, 1, 5, 3, 1, 0.02f, 0.02f}, nine}},
      {"a number missing in a pair", "KFX ver: 2 texture: 1 1 0 1 2 3 4 particles_limit: 5 spawn_time: 0.5 x",
       {{1, 1, 0, 5, 3, 1, 0.5f, 0.02f}}},
      {"keys out of order", "KFX ver: 2 texture: 1 1 0 1 2 3 4 spawn_time: 0.5 0.6 particles_limit: 5",
       {{1, 1, 0, 999, 3, 1, 0.02f, 0.02f}}},
      {"texture line without its selector", "KFX ver: 2 texture: 2 1 " + Settings(5, " "),
       {{2, 1, 0, 999, 3, 1, 0.02f, 0.02f}}},
      {"cut inside the texture line", "KFX ver: 2\ntexture: 2", {{2, 0, 0, 999, 3, 1, 0.02f, 0.02f}}},
      {"no texture line after the header", "KFX ver: 2\nparticles_limit: 5\n", {}},
      {"negative width", "KFX ver: 2 " + Block("-1 4 0", "", 5, " "), {}},
      {"negative height", "KFX ver: 2 " + Block("4 -1 0", "", 5, " "), {}},
      {"absurd width", "KFX ver: 2 " + Block("100000 1 0", "", 5, " "), {}},
      {"one past GL's largest side", "KFX ver: 2 " + whole9 + Block("1 " + past_gl + " 0", "", 5, " ") + whole9,
       {nine}},
      // Long thin textures are valid: only GL's largest side and the file's allowance bound them.
      {"long thin textures", "KFX ver: 2 " + Block("2048 1 0", "", 5, " ") + Block("1 2048 1", "", 6, " ") + whole9,
       {{2048, 1, 0, 5, 2, 0, 0.5f, 0.75f}, {1, 2048, 1, 6, 2, 0, 0.5f, 0.75f}, nine}},
      {"absurd sides", "KFX ver: 2 " + Block("2147483647 2147483647 0", "", 5, " "), {}},
      {"a good block, an absurd one, a good one",
       "KFX ver: 2 " + whole9 + Block("-2 -2 0", "1 2 3 4", 5, " ") + whole9, {nine}},
      // A bare texture line of the largest size takes the file's whole texel allowance.
      {"bare texture lines past the allowance", "KFX ver: 2 texture: 1024 1024 0 texture: 1 1 0 1 2 3 4",
       {{1024, 1024, 0, 999, 3, 1, 0.02f, 0.02f}}},
      {"bare texture lines within it", "KFX ver: 2 texture: 512 512 1 texture: 512 512 1 texture: 512 512 1 texture: 512 512 1 texture: 1 1 1",
       {{512, 512, 1, 999, 3, 1, 0.02f, 0.02f}, {512, 512, 1, 999, 3, 1, 0.02f, 0.02f},
        {512, 512, 1, 999, 3, 1, 0.02f, 0.02f}, {512, 512, 1, 999, 3, 1, 0.02f, 0.02f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KelvaneFX fx;
    fx.emitters.resize(5);  // to be replaced
    ASSERT_TRUE(fx.load(Write("kfx_mismatched", c.text).c_str()));
    ASSERT_EQ(fx.emitters.size(), c.emitters.size());
    auto want = c.emitters.begin();
    for (const KelvaneParticlesFX& e : fx.emitters) {
      SCOPED_TRACE(testing::Message() << "emitter " << (want - c.emitters.begin()) + 1);
      EXPECT_TRUE(e.enabled);
      EXPECT_TRUE(glIsTexture(e.texture));
      EXPECT_EQ(e.texture_width, want->width);
      EXPECT_EQ(e.texture_height, want->height);
      EXPECT_EQ(e.alpha_blend, want->alpha_blend);
      EXPECT_EQ(e.particles_limit, want->limit);
      EXPECT_EQ(e.billboarding, want->billboarding);
      EXPECT_EQ(e.loop, want->loop);
      EXPECT_FLOAT_EQ(e.spawn_time_min, want->spawn_time_min);
      EXPECT_FLOAT_EQ(e.spawn_time_max, want->spawn_time_max);
      ++want;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
}

// Every cut-short copy of a good file past its header loads: each block whose "texture:" key is
// in the copy gives an emitter, enabled, holding the values read before the cut and the
// defaults after it; the blocks before the cut are whole.
TEST(KfxLoad, TruncatedCopies) {
  RequireGLContext();
  const std::string good = TwoBlocks("\n");
  const std::string header = "KFX\nver: 2";
  const size_t first_end = (header + "\n" + Block("1 1 1", "10 20 30 40", 7, "\n")).size();
  // Where each block's texture key, limit, billboarding and loop value end in the file.
  auto end_of = [&](const std::string& item, size_t from) { return good.find(item, from) + item.size(); };
  struct Marks {
    size_t texture, limit, billboarding, loop;
  } marks[2];
  for (int b = 0; b < 2; ++b) {
    size_t from = b == 0 ? 0 : first_end;
    marks[b] = {end_of("texture:", from), end_of(b == 0 ? "particles_limit: 7" : "particles_limit: 9", from),
                end_of("billboarding: 2", from), end_of("loop: 0", from)};
  }
  KelvaneFX fx;
  for (size_t n = 0; n <= good.size(); ++n) {
    SCOPED_TRACE(testing::Message() << "first " << n << " bytes");
    ASSERT_TRUE(fx.load(Write("kfx_truncated", good).c_str()));
    for (KelvaneParticlesFX& e : fx.emitters) {
      e.particles_limit = 1234;  // marks the emitters that were there before
    }
    bool loaded = fx.load(Write("kfx_truncated", good.substr(0, n)).c_str());
    EXPECT_EQ(loaded, n >= header.size());
    if (!loaded) {
      ASSERT_EQ(fx.emitters.size(), 2u);
      EXPECT_EQ(fx.emitters.front().particles_limit, 1234);
      continue;
    }
    size_t begun = (n >= marks[0].texture ? 1u : 0u) + (n >= marks[1].texture ? 1u : 0u);
    ASSERT_EQ(fx.emitters.size(), begun);
    int b = 0;
    for (const KelvaneParticlesFX& e : fx.emitters) {
      const Marks& m = marks[b++];
      EXPECT_TRUE(e.enabled);
      EXPECT_EQ(e.particles_limit, n >= m.limit ? (b == 1 ? 7 : 9) : 999);
      EXPECT_EQ(e.billboarding, n >= m.billboarding ? 2 : 3);
      EXPECT_EQ(e.loop, n >= m.loop ? 0 : 1);
    }
    if (n >= first_end) {
      ExpectSettingsOfTestBlock(fx.emitters.front());
    }
  }
}

TEST(KfxLoad, UploadsEachBlocksTextureAndPadsMissingPixels) {
  RequireGLContext();
  // A pixel list that stops early: the values that can't be read count as 0.
  std::string text = "KFX ver: 2\n" + Block("2 1 0", "1 2 300", 5, "\n") +
                     Block("0 3 1", "", 6, "\n");  // zero area: no pixels at all
  KelvaneFX fx;
  ASSERT_TRUE(fx.load(Write("kfx_upload", text).c_str()));
  ASSERT_EQ(fx.emitters.size(), 2u);
  const KelvaneParticlesFX& e = fx.emitters.front();
  EXPECT_EQ(e.alpha_blend, 0);
  EXPECT_TRUE(e.enabled);
  ASSERT_TRUE(glIsTexture(e.texture));
  GLState::BindTexture(e.texture);
  GLint w = 0, h = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 1);
  unsigned char got[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, got);
  EXPECT_EQ(std::vector<unsigned char>(got, got + 8), (std::vector<unsigned char>{1, 2, 44, 0, 0, 0, 0, 0}));
  EXPECT_EQ(fx.emitters.back().particles_limit, 6);
  EXPECT_EQ(fx.emitters.back().texture_width, 0);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

#if defined(__GLIBC__)
namespace {
void ExpectReadAsTheStreamDid(const std::string& bytes) {
  std::vector<KFX::Block> got, want;
  std::string got_why, want_why;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const bool got_ok = KFX::ParseEffectFile(data, bytes.size(), got, &got_why);
  const bool want_ok = KFXReference::ParseEffectFile(data, bytes.size(), want, &want_why);
  ASSERT_EQ(got_ok, want_ok) << bytes;
  ASSERT_EQ(got_why, want_why) << bytes;
  ASSERT_EQ(KFXReference::Printed(got), KFXReference::Printed(want)) << bytes;
}
}  // namespace

// The reader scans in memory by the rules it once scanned a stream by: every shipped effect cut
// at every length, and with bytes that numbers and keys trip on put in all along it, reads as the
// stream over memory read it.
TEST(KfxReader, ReadsAsTheStreamScannerDid) {
  const char trips[] = {'-', '+', '.', 'e', 'x', 'n', 'i', '0', ' ', '\n', ':', '\0', 'I', 'p'};
  for (const char* name : {"cursor.kfx", "point.kfx", "spawn.kfx"}) {
    SCOPED_TRACE(name);
    const std::string file = ReadTestFile(SourceDir() + "/content/effects/" + name);
    ASSERT_GT(file.size(), 1000u);
    for (size_t n = 0; n <= file.size(); ++n) {
      ExpectReadAsTheStreamDid(file.substr(0, n));
      if (HasFatalFailure()) return;
    }
    for (size_t at = 0; at < file.size(); at += 3) {
      for (char c : trips) {
        std::string changed = file;
        changed[at] = c;
        ExpectReadAsTheStreamDid(changed);
        if (HasFatalFailure()) return;
      }
    }
  }
  for (const char* odd : {"KFX ver: 2 texture: 1 1 0 -x 5 +y 300 particles_limit: 1e",
                          "KFX ver: 2\ntexture: 1 1 1 1 2 3 4 particles_limit: 9 spawn_time: nan inf",
                          "KFX ver:2 texture:0 0 0 particles_limit:-0x10 spawn_time: 0x1p3 -.e5",
                          "KFX\tver:\t2 texture: 2147483648 1 0", "KFX ver: 02 ", "KF"}) {
    ExpectReadAsTheStreamDid(odd);
  }
}
#endif
