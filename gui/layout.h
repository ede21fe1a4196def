// Screen layouts read from ".gui" files, their buttons, and the pointer state they test.
#pragma once

#include <vector>

#include "gui/input_state.h"
#include "math/vector2.h"

// The pointer as the frame loop last reported it; zero at program start, rewritten every frame
// by the GUILab::input* calls before any screen is drawn.
namespace GUILab_inf {
// The pointer's position, not a picture: the picture drawn there is `cursor` (gui/screen_state.h),
// chosen from the Cursor:: textures (assets/texture_tables.h); FX::cursor is the click effect.
extern vector2f cursor;  // window pixels, origin at the top left, y downwards
extern bool landscape;   // the screen is turned by 90 degrees (never, in this game)
extern int device_w;     // window width in pixels
extern int device_h;     // window height in pixels
extern bool s_touch;     // the pointer button went down in this frame
extern bool touch;       // the pointer button is down
}  // namespace GUILab_inf

class GUILab {
 public:
  // A textured rectangle in the 512 x 512 layout space that answers the pointer tests.
  class Button {
   public:
    unsigned int icon;  // texture drawn on the button
    vector2f position;  // centre, layout units, y upwards
    float half_width;
    float half_height;
    bool flip_x;  // picture mirrored left to right
    bool flip_y;  // picture mirrored top to bottom
    bool hidden;  // not drawn; still answers the pointer tests

    Button(unsigned int icon, float x, float y, float half_width, float half_height);
    void Repos(float x, float y);
    void Reshape(float half_width, float half_height);
    void SetIcon(unsigned int icon);
    void Display();
    // The window rows from the bottom that Display, drawn now, paints whole with its opaque
    // picture over anything below them: 0 unless the picture is opaque in every texel and the
    // button spans the window's width along its bottom edge.
    int OpaqueBottomRows();
    bool isHovered();  // the pointer lies inside
    bool isPressed();   // ... and the pointer button is down
    bool isClicked();   // ... and the pointer button went down in this frame
  };

  std::vector<unsigned int> textures;  // the embedded pictures, file order; owned
  std::vector<Button> buttons;         // file order; button 1 is buttons[0]
  unsigned int background;             // drawn behind the buttons; 0 = none; not owned
  float region[4];                     // x, y, width, height; all zero = the whole window

  // What Event asks of each button.
  enum EventKind { kHover = 1, kHeld = 2, kClick = 3 };

  GUILab();
  ~GUILab();
  // A layout owns its textures: copying one would delete them twice.
  GUILab(const GUILab&) = delete;
  GUILab& operator=(const GUILab&) = delete;

  void Instance();
  void SetRegionFullScreen();
  void SetBackground(unsigned int texture);
  // Reads a layout file. False when it cannot be opened, or when it ends early or holds counts,
  // sizes or indices it cannot back; the layout then holds what was read up to that point.
  bool Load(const char* file);
  void Display();
  int Event(int kind);             // an EventKind: the last passing button's number, or 0
  Button* GetButton(int id);       // 1 = first; null outside 1..number of buttons
  int GetTextureByIndex(int index);  // embedded picture's texture, or -1
  void Release();

  // The game's frames set the GUI's pointer from the frame's snapshot, whose "pressed" is the
  // frame's own: upright, the pointer's pixels, the button, the window's size.
  static void inputFrame(const InputSnapshot& in);
  // The same piece by piece, for a GUI driven on its own (a tool, a test): inputTouch works out
  // "pressed" from the last call's button.
  static void inputPortrait(bool portrait);
  static void inputCursor(int x, int y);
  static void inputTouch(bool down);
  static void SetWindowSize(int width, int height);
};

// The GUI's pointer in layout space by the saturating rule (math/layout_units.h), turned with a
// landscape screen: what the buttons and the carrots test. False while the window has no size
// (the pointer is then over nothing).
bool GUIPointerInLayout(int& X, int& Y);

// The order Display draws the buttons in (indices into buttons): file order, but a button is
// drawn straight after an earlier one with the same picture when nothing it is moved ahead of can
// share a pixel with it (GroupedDrawingOrder, draw/drawing_order.h), so the window comes out the
// same with fewer changes of texture. Hidden buttons are left out.
std::vector<int> ButtonDrawingOrder(const std::vector<GUILab::Button>& buttons);

// Draws a layout's background and buttons as GUILab::Display does; the buttons are drawn as given.
void DisplayLayout(unsigned int background, std::vector<GUILab::Button>& buttons);

// The layout's draw queued for the frame's draw (draw/frame_draws.h), with its background and a
// copy of its buttons as they stand now; no GL call.
void QueueLayoutDisplay(const GUILab& layout);

// A copy of the button as it stands now queued for the frame's draw, in that colour (opaque white
// again afterwards); no GL call.
void QueueButtonDisplay(const GUILab::Button& button, float r, float g, float b, float a);

// Dressing a layout by button number. A layout file that is missing or shorter than the numbers
// simply lacks those buttons: each call skips a number the layout does not have.
void SetButtonIcon(GUILab& layout, int id, unsigned int icon);
void SetButtonIcons(GUILab& layout, int first, int last, unsigned int icon);  // first .. last
void SetButtonHidden(GUILab& layout, int id, bool hidden);
