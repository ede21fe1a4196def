// The sound slots: each play destroys the slot's source and buffer, reads the file again and starts it.
#include "audio/sound_engine.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdlib>

#include "audio/wav_reader.h"
#include "sys/sys.h"

AudioEngine audio_engine;

namespace {
PlayHook g_play_hook = nullptr;

// OpenAL refuses a partial frame: keep whole frames only.
int WholeFrameBytes(int format, int size) {
  int frame = 1;
  switch (format) {
    case AL_FORMAT_MONO8: frame = 1; break;
    case AL_FORMAT_MONO16: frame = 2; break;
    case AL_FORMAT_STEREO8: frame = 2; break;
    case AL_FORMAT_STEREO16: frame = 4; break;
    default: break;
  }
  return size - size % frame;
}
}  // namespace

void SetPlayHook(PlayHook hook) { g_play_hook = hook; }

void Sound::Load(const char* path, bool loop) {
  double duration = 0.0;
  LoadWAVFile(path, &format, &data, &size, &frequency, &duration);
  alGenSources(1, &source);
  alGenBuffers(1, &buffer);
  alBufferData(buffer, format, data, WholeFrameBytes(format, size), frequency);
  // OpenAL has its own copy of the samples now.
  std::free(data);
  data = nullptr;
  alSourcei(source, AL_BUFFER, ALint(buffer));
  alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcef(source, AL_REFERENCE_DISTANCE, 1.0f);
  alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
}

void Sound::SetGain(float gain) { alSourcef(source, AL_GAIN, gain); }

void Sound::Play() { alSourcePlay(source); }

void Sound::Stop() { alSourceStop(source); }

void Sound::Pause() { alSourcePause(source); }

void Sound::SetProperties(float x, float y, float z, float vx, float vy, float vz) {
  alSource3f(source, AL_POSITION, x, y, z);
  alSource3f(source, AL_VELOCITY, vx, vy, vz);
}

void Sound::SetSourceRelative() { alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE); }

void Sound::Destroy() {
  // Without a current context (no sound device) there are no names to delete.
  if (source) {
    alDeleteSources(1, &source);
  }
  if (buffer) {
    alDeleteBuffers(1, &buffer);
  }
  source = 0;
  buffer = 0;
}

namespace {
ALCdevice* sound_device = nullptr;
ALCcontext* sound_context = nullptr;

void Nap(long milliseconds) { SysSleepMicroseconds(milliseconds * 1000); }

// A slot whose sound plays once and is still playing.
bool EffectPlaying(const Sound& sound) {
  if (!sound.source) return false;
  ALint state = 0, looping = 0;
  alGetSourcei(sound.source, AL_SOURCE_STATE, &state);
  alGetSourcei(sound.source, AL_LOOPING, &looping);
  return state == AL_PLAYING && !looping;
}
}  // namespace

void OpenSoundDevice() {
  sound_device = alcOpenDevice(nullptr);
  if (!sound_device) return;
  sound_context = alcCreateContext(sound_device, nullptr);
  if (sound_context) alcMakeContextCurrent(sound_context);
  // Every way out closes it: the quit button, the window's close, a sound file that can't be read.
  std::atexit(CloseSoundDevice);
}

void CloseSoundDevice() {
  if (!sound_device) return;
  if (sound_context) {
    // The quit button's own click has only just started when the game ends.
    for (int waited = 0; waited < 250; waited += 5) {
      bool playing = false;
      for (const Sound& sound : audio_engine.slots) playing = playing || EffectPlaying(sound);
      if (!playing) break;
      Nap(5);
    }
    // Down to silence over 30 ms, then the time the device takes to play out what it has mixed.
    ALfloat gain = 1.0f;
    alGetListenerf(AL_GAIN, &gain);
    for (int step = 9; step >= 0; --step) {
      alListenerf(AL_GAIN, gain * static_cast<float>(step) / 10.0f);
      Nap(3);
    }
    Nap(60);
    for (Sound& sound : audio_engine.slots) sound.Destroy();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(sound_context);
    sound_context = nullptr;
  }
  alcCloseDevice(sound_device);
  sound_device = nullptr;
}

void SetListenerPosition(float x, float y, float z) { alListener3f(AL_POSITION, x, y, z); }

namespace {
bool sound_muted = false;  // for the whole run; the listener's gain follows it
}  // namespace

void SetSoundMuted(bool muted) {
  sound_muted = muted;
  alListenerf(AL_GAIN, muted ? 0.0f : 1.0f);
}

bool SoundMuted() { return sound_muted; }

void SetListenerOrientation(float at_x, float at_y, float at_z, float up_x, float up_y, float up_z) {
  const float orientation[6] = {at_x, at_y, at_z, up_x, up_y, up_z};
  alListenerfv(AL_ORIENTATION, orientation);
}

AudioEngine::AudioEngine() {}

AudioEngine::~AudioEngine() {}

void AudioEngine::initialize() {
  if (!initialized) {
    initialized = true;
  }
}

void AudioEngine::spawn_static(int slot, const char* file, bool loop, float gain) {
  if (slot < 0 || slot >= kSlots) {
    return;
  }
  if (g_play_hook && !g_play_hook(slot, file, loop, gain)) {
    return;
  }
  Sound& sound = slots[slot];
  sound.Destroy();
  sound.Load(file, loop);
  sound.SetGain(gain);
  sound.Play();
}

void AudioEngine::spawn_dynamic(int slot, const char* file, float gain) {
  initialize();
  spawn_static(slot, file, false, gain);
}
