// Sounds in numbered slots: one OpenAL source and buffer per slot, reloaded from its WAV file at every play.
#pragma once

#include <list>

// One OpenAL source with its buffer, filled from a WAV file.
struct Sound {
  void* data = nullptr;    // sample bytes while they are handed to OpenAL; freed once it has copied them
  int format = 0;          // AL_FORMAT_MONO8, AL_FORMAT_MONO16, AL_FORMAT_STEREO8 or AL_FORMAT_STEREO16
  int frequency = 0;       // sample rate in Hz
  int size = 0;            // bytes of sample data
  unsigned int source = 0; // OpenAL source name, 0 while the slot is unused
  unsigned int buffer = 0; // OpenAL buffer name, 0 while the slot is unused

  // Reads the WAV file into a new buffer and source; `loop` turns looping on.
  // A file that cannot be read ends the program (see audio/wav_reader.h).
  void Load(const char* path, bool loop);
  void SetGain(float gain);
  void Play();
  void Stop();
  void Pause();
  void SetProperties(float x, float y, float z, float vx, float vy, float vz);
  void SetSourceRelative();
  void Destroy();
};

// The default sound device with a context made current on it, closed again at exit. Without a
// device or context the game runs on silently.
void OpenSoundDevice();
// At exit: lets the effects still playing end (a quarter of a second at most; the looping music
// does not count), fades the mix out so nothing is cut with a crack, deletes every slot's source
// and buffer, then lets go of the context and closes the device. Nothing when none is open.
void CloseSoundDevice();

void SetListenerPosition(float x, float y, float z);

// All sound off or on again for the rest of the run, through the listener's gain (0 or 1): every
// slot goes on playing and loading as before, unheard while muted.
void SetSoundMuted(bool muted);
bool SoundMuted();
void SetListenerOrientation(float at_x, float at_y, float at_z, float up_x, float up_y, float up_z);

// Test seam: when a hook is set, every play in a valid slot calls it first; when it returns false
// the file is neither loaded nor played. Pass nullptr to remove the hook.
using PlayHook = bool (*)(int slot, const char* file, bool loop, float gain);
void SetPlayHook(PlayHook hook);

// The 25 sound slots. Playing a file in a slot cuts off whatever the slot was playing.
struct AudioEngine {
  static const int kSlots = 25;

  Sound slots[kSlots];
  std::list<Sound> extra_sounds;  // never filled by the game
  bool initialized = false;

  AudioEngine();
  ~AudioEngine();

  void initialize();
  // Plays `file` in `slot` (0 to 24; any other slot is ignored) with the given looping and gain.
  void spawn_static(int slot, const char* file, bool loop, float gain);
  // spawn_static without looping, after initialize().
  void spawn_dynamic(int slot, const char* file, float gain);
};

// The program's one engine.
extern AudioEngine audio_engine;
