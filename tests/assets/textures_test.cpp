// Pictures from the pack as GL textures: parameters, pixels read back, and every refused header.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <string>
#include <vector>

#include "assets/paths.h"
#include "assets/textures.h"
#include "draw/gl_state.h"
#include "pack_writer.h"
#include "support/gl_context.h"
#include "support/test_paths.h"

using Messages = std::vector<std::string>;

namespace {

// A 2 x 2 picture, first row first: red, green, then blue, white.
const std::string kPixels2x2 = std::string("\xff\x00\x00\xff\x00\xff\x00\xff", 8) +
                               std::string("\x00\x00\xff\xff\xff\xff\xff\xff", 8);

// Writes a pack into the test's own folder, makes it the current directory and opens the pack
// as start-up does.
void OpenGamePack(const std::string& test_name, const std::vector<TestRecord>& records) {
  std::string dir = ScratchDir(test_name);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  ASSERT_TRUE(WriteTestPack("textures_pack", MakeTestPack(records)));
  Textures_db = Database("textures_pack");
}

GLint TexParameter(GLenum name) {
  GLint value = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
  return value;
}

GLint Integer(GLenum name) {
  GLint value = 0;
  glGetIntegerv(name, &value);
  return value;
}

// The first `bytes` bytes of the bound texture's level 0, as GL holds them (RGBA, rows packed).
std::string BoundTexels(std::size_t bytes) {
  std::string back(bytes, '\0');
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, &back[0]);
  return back;
}

void DrawTextureOverWindow(unsigned int texture) {
  GLState::Viewport(0, 0, 512, 512);
  GLState::MatrixMode(GL_PROJECTION);
  GLState::LoadIdentity();
  GLState::Ortho(0, 1, 0, 1, -1, 1);
  GLState::MatrixMode(GL_MODELVIEW);
  GLState::LoadIdentity();
  GLState::Disable(GL_DEPTH_TEST);
  GLState::Disable(GL_BLEND);
  GLState::ClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  GLState::Enable(GL_TEXTURE_2D);
  GLState::BindTexture(texture);
  GLState::TexEnvMode(GL_REPLACE);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0); glVertex2f(0, 0);
  glTexCoord2f(1, 0); glVertex2f(1, 0);
  glTexCoord2f(1, 1); glVertex2f(1, 1);
  glTexCoord2f(0, 1); glVertex2f(0, 1);
  glEnd();
  glFinish();
}

}  // namespace

TEST(Textures, LoadsWithNearestFilteringClampAndLeavesItBound) {
  RequireGLContext();
  OpenGamePack("tex_load", {{"Data/GUI/menu.bmp_info", TextureInfoBytes(2, 2)},
                            {"Data/GUI/menu.bmp_data", kPixels2x2}});
  GLState::Disable(GL_TEXTURE_2D);
  unsigned int texture = 0;
  ASSERT_TRUE(LoadTexture(&texture, "Data/GUI/menu.bmp", true));
  ASSERT_NE(texture, 0u);
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_EQ(Integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(texture));
  EXPECT_EQ(TexParameter(GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
  EXPECT_EQ(TexParameter(GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
  EXPECT_EQ(TexParameter(GL_TEXTURE_MIN_FILTER), GL_NEAREST);
  EXPECT_EQ(TexParameter(GL_TEXTURE_MAG_FILTER), GL_NEAREST);
  GLint width = 0, height = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
  EXPECT_EQ(width, 2);
  EXPECT_EQ(height, 2);
  EXPECT_EQ(BoundTexels(16), kPixels2x2);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

  // Loading the same picture again gives a second, distinct texture.
  unsigned int again = 0;
  ASSERT_TRUE(LoadTextureFromDB(&again, "Data/GUI/menu.bmp"));
  EXPECT_NE(again, texture);
}

// Drawn over the window, the first row lies at the bottom, and each texel stays one flat colour
// right up to the middle of the window, where a filtered texture would blend the four.
TEST(Textures, DrawnPixelsShowOrientationAndNearestFiltering) {
  RequireGLContext();
  OpenGamePack("tex_draw", {{"quad_info", TextureInfoBytes(2, 2)}, {"quad_data", kPixels2x2}});
  unsigned int texture = 0;
  ASSERT_TRUE(LoadTexture(&texture, "quad", true));
  DrawTextureOverWindow(texture);
  struct Probe {
    int x, y;
    unsigned char r, g, b;
  };
  const Probe probes[] = {
      {8, 8, 255, 0, 0},       {250, 250, 255, 0, 0},   // first row, first pixel: red
      {503, 8, 0, 255, 0},     {262, 250, 0, 255, 0},   // first row, second pixel: green
      {8, 503, 0, 0, 255},     {250, 262, 0, 0, 255},   // second row, first pixel: blue
      {503, 503, 255, 255, 255}, {262, 262, 255, 255, 255},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(testing::Message() << "pixel " << p.x << "," << p.y);
    TestPixel got = ReadTestPixel(p.x, p.y);
    EXPECT_EQ(got.r, p.r);
    EXPECT_EQ(got.g, p.g);
    EXPECT_EQ(got.b, p.b);
  }
}

TEST(Textures, OnePixelPictureAndAliasedName) {
  RequireGLContext();
  OpenGamePack("tex_one", {{"Data/animation/eagle/30.png_info", TextureInfoBytes(1, 1)},
                           {"Data/animation/eagle/30.png_data", std::string("\x10\x20\x30\x40", 4)}});
  unsigned int texture = 0;
  // The picture name may be dynstr's own buffer, which the loader reuses for the record keys.
  ASSERT_TRUE(LoadTexture(&texture, dynstr("Data/animation/eagle/%d.png", 30), true));
  unsigned char back[4] = {};
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, back);
  EXPECT_EQ(back[0], 0x10);
  EXPECT_EQ(back[1], 0x20);
  EXPECT_EQ(back[2], 0x30);
  EXPECT_EQ(back[3], 0x40);
}

// Each refused picture: false, the target left as it was, nothing bound, and only the pack's own
// diagnostics (a header refused by its size never touches the "_data" record).
TEST(Textures, RefusedPicturesCreateNoTexture) {
  RequireGLContext();
  std::string data16(16, '\x7f');
  struct Case {
    const char* what;
    std::vector<TestRecord> records;
    Messages messages;
  };
  const std::vector<Case> cases = {
      {"no records", {}, {"[reading] key 'p_info' doesn't exist in database"}},
      {"header of 7 bytes",
       {{"p_info", std::string(7, '\x01')}, {"p_data", data16}},
       {"[reading] key 'p_info' size doesn't match: obj(8 bytes) db(7 bytes)"}},
      {"header of 9 bytes",
       {{"p_info", TextureInfoBytes(2, 2) + "x"}, {"p_data", data16}},
       {"[reading] key 'p_info' size doesn't match: obj(8 bytes) db(9 bytes)"}},
      {"width 0", {{"p_info", TextureInfoBytes(0, 2)}}, {}},
      {"height 0", {{"p_info", TextureInfoBytes(2, 0)}}, {}},
      {"negative width", {{"p_info", TextureInfoBytes(-2, 2)}}, {}},
      {"negative height", {{"p_info", TextureInfoBytes(2, -2)}}, {}},
      {"both negative", {{"p_info", TextureInfoBytes(-2, -2)}, {"p_data", data16}}, {}},
      {"4 x w x h wraps to 0 in 32 bits", {{"p_info", TextureInfoBytes(65536, 65536)}}, {}},
      {"4 x w x h overflows int", {{"p_info", TextureInfoBytes(46341, 46341)}}, {}},
      {"wider than any texture", {{"p_info", TextureInfoBytes(16385, 1)}, {"p_data", std::string(16385 * 4, '\0')}}, {}},
      {"taller than any texture", {{"p_info", TextureInfoBytes(1, 0x7fffffff)}}, {}},
      {"no pixel record",
       {{"p_info", TextureInfoBytes(2, 2)}},
       {"[reading] key 'p_data' doesn't exist in database"}},
      {"pixel record one byte short",
       {{"p_info", TextureInfoBytes(2, 2)}, {"p_data", data16.substr(1)}},
       {"[reading] key 'p_data' size doesn't match: obj(16 bytes) db(15 bytes)"}},
      {"pixel record one row long",
       {{"p_info", TextureInfoBytes(2, 2)}, {"p_data", data16 + "12345678"}},
       {"[reading] key 'p_data' size doesn't match: obj(16 bytes) db(24 bytes)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenGamePack("tex_refused", c.records);
    GLState::BindTexture(0);
    CapturedPackMessages messages;
    unsigned int texture = 0;
    EXPECT_FALSE(LoadTexture(&texture, "p", true));
    EXPECT_EQ(texture, 0u);
    EXPECT_EQ(Integer(GL_TEXTURE_BINDING_2D), 0);
    EXPECT_EQ(messages.list(), c.messages);
  }
}

// The pixels are uploaded from where the data file holds them: a record that starts past the first
// page, at no page boundary, gives exactly its own bytes, not its neighbours'.
TEST(Textures, PixelRecordDeepInTheDataFileUploadsItsOwnBytes) {
  RequireGLContext();
  OpenGamePack("tex_deep", {{"pad_data", std::string(5003, '\x55')},
                            {"p_info", TextureInfoBytes(2, 2)},
                            {"p_data", kPixels2x2},
                            {"tail_data", std::string(7, '\x66')}});
  unsigned int texture = 0;
  ASSERT_TRUE(LoadTextureFromDB(&texture, "p"));
  EXPECT_EQ(BoundTexels(16), kPixels2x2);
}

TEST(Textures, PixelRecordPastTheEndOfTheDataFileIsRefused) {
  RequireGLContext();
  OpenGamePack("tex_short_db", {{"p_info", TextureInfoBytes(2, 2)}, {"p_data", kPixels2x2}});
  // Cut the data file inside the pixel record: the list still promises 16 bytes.
  ASSERT_TRUE(WriteTestFile("textures_pack.db", TextureInfoBytes(2, 2) + kPixels2x2.substr(0, 10)));
  CapturedPackMessages messages;
  unsigned int texture = 4242;
  EXPECT_FALSE(LoadTextureFromDB(&texture, "p"));
  EXPECT_EQ(texture, 4242u);
  EXPECT_EQ(messages.list(), Messages{"[reading] key 'p_data' lies beyond the end of database (textures_pack.db)"});

  PictureView view;
  view.bytes = 99;
  EXPECT_FALSE(OpenPicture(Textures_db, "p", &view));
  EXPECT_EQ(view.info.width, 0);
  EXPECT_EQ(view.pixels, nullptr);
  EXPECT_EQ(view.bytes, 0u);
}

TEST(Textures, UploadRefusesSidesBeyondTheContextsLimit) {
  RequireGLContext();
  GLint max_side = Integer(GL_MAX_TEXTURE_SIZE);
  ASSERT_GT(max_side, 0);
  TextureInfo info;
  info.width = max_side + 1;
  info.height = 1;
  unsigned char pixel[4] = {};
  unsigned int texture = 7;
  EXPECT_FALSE(UploadTexture(&texture, info, pixel));
  EXPECT_EQ(texture, 7u);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The data file is mapped once for many pictures: a file rewritten, replaced or cut between two
// pictures is read as it is now, never from what was mapped before it changed.
TEST(Textures, ADataFileChangedBetweenPicturesIsReadAsItIsNow) {
  RequireGLContext();
  const std::string other = std::string(8, '\x11') + std::string(8, '\x22');
  const std::string third = std::string(8, '\x33') + std::string(8, '\x44');
  OpenGamePack("tex_changed_db", {{"p_info", TextureInfoBytes(2, 2)}, {"p_data", kPixels2x2}});
  // Every version of the file carries the same modification time, as files written within one
  // tick of the clock do: the change must be seen without it.
  const auto write = [](const char* path, const std::string& bytes) {
    ASSERT_TRUE(WriteTestFile(path, bytes));
    const timespec same[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path, same, 0), 0);
  };
  write("textures_pack.db", TextureInfoBytes(2, 2) + kPixels2x2);
  const auto load = [](const std::string& want) {
    unsigned int texture = 0;
    ASSERT_TRUE(LoadTextureFromDB(&texture, "p"));
    EXPECT_EQ(BoundTexels(16), want);
  };
  load(kPixels2x2);
  // Rewritten in place, the same size: the new pixels.
  write("textures_pack.db", TextureInfoBytes(2, 2) + other);
  load(other);
  // Replaced by another file under the same name.
  write("textures_pack.db.new", TextureInfoBytes(2, 2) + third);
  ASSERT_EQ(rename("textures_pack.db.new", "textures_pack.db"), 0);
  load(third);
  // Cut inside the pixel record: refused as a short file is, never read past its end.
  write("textures_pack.db", TextureInfoBytes(2, 2) + third.substr(0, 10));
  CapturedPackMessages messages;
  unsigned int texture = 4242;
  EXPECT_FALSE(LoadTextureFromDB(&texture, "p"));
  EXPECT_EQ(texture, 4242u);
  EXPECT_EQ(messages.list(), Messages{"[reading] key 'p_data' lies beyond the end of database (textures_pack.db)"});
  // Whole again: read again.
  write("textures_pack.db", TextureInfoBytes(2, 2) + kPixels2x2);
  load(kPixels2x2);
}

namespace {

// Whether the game's memory holds a mapping of the file at that path (the lines of /proc/self/maps).
bool FileIsMapped(const std::string& path) {
  char real[PATH_MAX];
  if (!realpath(path.c_str(), real)) return false;
  std::FILE* maps = std::fopen("/proc/self/maps", "r");
  if (!maps) return false;
  bool found = false;
  char line[PATH_MAX + 128];
  while (!found && std::fgets(line, sizeof line, maps)) {
    const std::string text = line;
    found = text.size() > std::strlen(real) && text.find(std::string(" ") + real + "\n") != std::string::npos;
  }
  std::fclose(maps);
  return found;
}

}  // namespace

// Start-up lets go of the pack once every picture is read, so none of its pages stay counted in
// the game's memory; a picture read after that maps the file afresh and gets its own pixels.
TEST(Textures, ClosingThePackMappingLeavesNothingMappedAndLaterReadsMapAfresh) {
  RequireGLContext();
  OpenGamePack("tex_close_mapping", {{"p_info", TextureInfoBytes(2, 2)}, {"p_data", kPixels2x2}});
  unsigned int texture = 0;
  ASSERT_TRUE(LoadTextureFromDB(&texture, "p"));
  ASSERT_TRUE(FileIsMapped("textures_pack.db")) << "the mapping is kept between pictures";
  ClosePackMapping();
  EXPECT_FALSE(FileIsMapped("textures_pack.db"));
  ASSERT_TRUE(LoadTextureFromDB(&texture, "p"));
  EXPECT_EQ(BoundTexels(16), kPixels2x2);
  ClosePackMapping();
  EXPECT_FALSE(FileIsMapped("textures_pack.db"));
}

// Opacity is read from every alpha in blocks of texels and a tail: one texel a hair short of
// opaque, wherever it lies (first, at a block's end or start, in the tail, last), makes the picture
// not opaque; a picture with a clear margin is never opaque, and a wholly opaque one is.
TEST(Textures, OpaqueOnlyWhenEveryTexelIsOpaque) {
  const int width = 9, height = 15;  // 135 texels: two blocks of 64 and a tail of 7
  const int texels = width * height;
  for (int short_at : {-1, 0, 1, 62, 63, 64, 65, 127, 128, 131, texels - 1}) {
    SCOPED_TRACE(testing::Message() << "texel short of opaque: " << short_at);
    std::vector<unsigned char> rgba(static_cast<size_t>(texels) * 4, 255);
    if (short_at >= 0) rgba[static_cast<size_t>(short_at) * 4 + 3] = 254;
    const TexelBox box = FindVisibleTexels(width, height, rgba.data());
    EXPECT_EQ(box.opaque, short_at < 0);
    EXPECT_EQ(box.x1 - box.x0, width);
    EXPECT_EQ(box.y1 - box.y0, height);
  }
  std::vector<unsigned char> margin(static_cast<size_t>(texels) * 4, 255);
  for (int y = 0; y < height; ++y) margin[static_cast<size_t>(y * width) * 4 + 3] = 0;  // a clear left column
  EXPECT_FALSE(FindVisibleTexels(width, height, margin.data()).opaque);
}
