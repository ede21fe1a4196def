// Carrot counter, score and record lines, the record file "dat.bin", game over and the hints.
#include "game/score.h"

#include <GL/gl.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "assets/texture_tables.h"
#include "audio/Sound.h"
#include "draw/GLES_VERTEX_ARRAY.h"
#include "draw/text.h"
#include "game/holes.h"
#include "game/world.h"
#include "math/Oscillator.h"
#include "math/frame_time.h"
#include "math/interpolation.h"
#include "math/vector3f.h"

// Hint state; zero at program start, kept for the whole run.
bool show_hints[5] = {false, false, false, false, false};
bool show_hint = false;
float hint_tl = 0.0f;
std::int32_t hint_id = 0;

namespace {

const char kRecordFile[] = "dat.bin";
const char kRecordTemp[] = "dat.bin.tmp";  // written first, then renamed over the record

bool WriteAll(int fd, const unsigned char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, bytes, size);
    if (n <= 0) return false;  // a write that makes no progress would loop for ever
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool ParseRecord(const unsigned char* bytes, size_t size, std::int32_t* record) {
  // A file shorter than 4 bytes holds no record; bytes after the first 4 are not looked at.
  if (size < 4) return false;
  const std::uint32_t u = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                          std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24;
  *record = static_cast<std::int32_t>(u);
  return true;
}

void ReadRecord() {
  user_record = 0;
  FILE* in = std::fopen(kRecordFile, "rb");
  if (!in) return;
  unsigned char b[4];
  const size_t got = std::fread(b, 1, sizeof b, in);
  std::fclose(in);
  std::int32_t record = 0;
  if (ParseRecord(b, got, &record)) user_record = record;
}

void StoreRecord() {
  user_record = user_score;
  const std::uint32_t u = static_cast<std::uint32_t>(user_record);
  const unsigned char b[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                              static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
  // The new record goes into a file of its own beside the old one and replaces it in one rename,
  // so "dat.bin" always holds a whole record, old or new, whatever happens while writing.
  const int fd = open(kRecordTemp, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  const bool written = WriteAll(fd, b, sizeof b) && fsync(fd) == 0;
  const bool closed = close(fd) == 0;
  if (!written || !closed || std::rename(kRecordTemp, kRecordFile) != 0) {
    unlink(kRecordTemp);
  }
}

void CarrotCounter() {
  if (n_carrots > 98) {
    n_carrots = 99;
    glColor4f(1.0f, 0.1f, 0.0f, 1.0f);
  }
  glPrintText(60, 4, 4, false, "x %d", n_carrots);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void GameOverStep(float& go_tl) {
  if (EstimateTotalRabbits() < 1) game_over = true;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  if (game_over) {
    go_tl += global_time * 0.25f;
    if (go_tl > 1.5f) go_tl = 1.5f;
  } else {
    go_tl = 0.0f;
  }
  // Two seconds after the end the picture starts to show; it is opaque after six.
  if (go_tl > 0.5f) {
    glColor4f(1.0f, 1.0f, 1.0f, go_tl - 0.5f);
    glBindTexture(GL_TEXTURE_2D, GUI::game_over);
    RenderOnViewport(1.0f, vector3f(0.0f, 0.0f, 0.0f));
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void RecordStep() {
  if (user_score > user_record && !developer_mode) StoreRecord();
  if (user_score >= user_record && user_score > 0) {
    user_record = user_score;
    // The record lines flicker between red and yellow while the player holds the record.
    glColor4ub(255, static_cast<GLubyte>(rand() % 255), 0, 255);
  }
  glPrintText(445, 479, 4, false, "record: %d", user_record);
  glPrintText(445, 458, 4, false, "score: %d", user_score);
  if (selection && selection->count > 0) {
    if (n_carrots >= develop_cost) {
      glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    } else {
      glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
    }
    glPrintText(260, 4, 4, false, "(%d)", develop_cost);
  }
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void HintsStep(float& game_tl, Oscillator& hint_oscillator) {
  // Counted until it has passed one second: a clock that stopped at exactly 1 would never let
  // a hint through.
  if (game_tl <= 1.0f) game_tl += global_time;
  if (!developer_mode && game_tl > 1.0f && !game_over) {
    int k = -1;
    if (!show_hints[4] && !eagles.empty()) {
      k = 4;
    } else if (!show_hints[0]) {
      k = 0;
    } else if (!show_hints[1] && n_carrots >= 2 && selection && selection->count >= 2) {
      k = 1;
    } else if (!show_hints[2] && n_carrots >= 5) {
      k = 2;
    } else if (!show_hints[3] && n_carrots >= develop_cost) {
      k = 3;
    }
    if (k >= 0 && !show_hint) {
      AudioEngine.spawn_dynamic(1, "powerup.wav", 2.0f);
      hint_id = k;
      hint_tl = 0.0f;
      show_hint = true;
    }
  }
  if (show_hint && hint_id >= 0 && hint_id < 5) {
    show_hints[hint_id] = true;
    hint_tl += global_time;
    float a = RateInterpole(1.5f, 0.0f, GetRate(hint_tl, 6.0f));
    if (a > 1.0f) a = 1.0f;
    // Flickers for its first half second, then plainly visible while it fades.
    hint_oscillator.simulate();
    float v = hint_oscillator.signal() * a;
    if (hint_tl > 0.5f) v = a;
    if (a != 0.0f) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      glColor4f(1.0f, 1.0f, 1.0f, v);
      glBindTexture(GL_TEXTURE_2D, GUI::hints[hint_id]);
      RenderOnViewport(0.4f, vector3f(0.0f, 90.0f, 0.0f));
      glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
      glDepthMask(GL_TRUE);
      glDisable(GL_BLEND);
    }
    if (a == 0.0f) show_hint = false;
  }
}
