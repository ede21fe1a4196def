// The browser side of the platform calls, on the page glue of app/web/browser.js.
#include <emscripten.h>
#include <sys/stat.h>

#include "app/frame.h"
#include "app/platform.h"
#include "app/save_points.h"
#include "app/web_page.h"
#include "assets/textures.h"
#include "audio/sound_table.h"
#include "game/record_file.h"

// The page glue, given to the linker as a JavaScript library.
extern "C" {
void tarrowby_start_page();              // touch, the page's buttons, sound held while hidden
void tarrowby_store_record();            // copies the record folder into the browser's store
int tarrowby_in_full_screen();           // the page is full screen now
void tarrowby_show_full_screen(int on);  // asks the browser for full screen, or leaves it
void tarrowby_open_page(const char* address);  // a new tab that can't reach back into the game
void tarrowby_startup_done();            // gives back the pack's data file
int tarrowby_player_looked_away();       // hidden, unfocused or upright since last asked
int tarrowby_music_arrived();            // the page has put "music.wav" into the file system
int tarrowby_press_is_touch();           // the last press came from a finger
double tarrowby_pixels_per_css_pixel();  // the canvas's backing pixels over its CSS width
void tarrowby_window_opened();           // stops the game if its window is not the one made before main
}

// The page is being hidden or left (another tab, the tab closed, the phone's home screen): the
// browser may end it without a word from here on, so the game is saved now. Called by the glue.
extern "C" EMSCRIPTEN_KEEPALIVE void tarrowby_page_hidden() { SaveNow(); }

namespace {
// The music is wanted from the end of start-up and starts in the first frame that finds its file.
bool music_waiting = false;
}  // namespace

void PlatformStart() {
  // Emscripten starts with a umask of 0777, so a file the game makes would have no permission
  // bits at all and could not be read back (the record after a reload). A desktop's usual mask.
  umask(022);
  tarrowby_start_page();
  fullscreen = false;
  // The record is in the player's folder, the one the glue mounts on the browser's store
  // (sys/folders_browser.cpp); every record written is copied back into the store.
  record_written = tarrowby_store_record;
  // The page's file system copies whatever is mapped into the program's memory: the pack's
  // pictures are mapped one record at a time.
  pack_map_whole_file = false;
}

void PlatformWindowOpened() { tarrowby_window_opened(); }

bool PlatformInFullScreen() { return tarrowby_in_full_screen() != 0; }

void PlatformShowFullScreen(bool on) { tarrowby_show_full_screen(on ? 1 : 0); }

void PlatformOpenWebPage() { tarrowby_open_page(kWebPageAddress); }

void PlatformStartupDone() { tarrowby_startup_done(); }

bool PlatformPlayerLookedAway() { return tarrowby_player_looked_away() != 0; }

void PlatformStartMusic() { music_waiting = true; }

bool PlatformPressIsTouch() { return tarrowby_press_is_touch() != 0; }

float PlatformPixelsPerCssPixel() { return static_cast<float>(tarrowby_pixels_per_css_pixel()); }

void PlatformEveryFrame() {
  if (music_waiting && tarrowby_music_arrived()) {
    music_waiting = false;
    PlaySound(GameSound::kMusic);
  }
}

bool PlatformCanQuit() { return false; }
