/*
 * Plays samples through OpenAL, either to the speakers or into memory. Play finds an idle source
 * or makes one, binds the sample's buffer to it and returns a Voice, by which Update, Stop and
 * IsPlaying find the source again. Sources are reused and buffers shared between voices of the
 * same sample, with shared and weak pointers telling when a buffer may go. The OpenAL calls act on
 * the current context, which Open sets and which lasts as long as the State.
 */
#include "platform/audio/audio_device.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <array>

namespace maravel {
namespace {

// Both the limit on sources and the divisor that takes a Voice apart, so an index always stays
// below it.
constexpr std::uint64_t kMaxSources = 255;

float Gain(int volume) {
  // A volume of -600 gives 10 to the power -0.3, about half the amplitude. Anything above full
  // volume counts as full, and the silent volume gives exactly 0.
  return volume <= kSilentVolume ? 0 : std::pow(10.0f, std::min(volume, kFullVolume) / 2000.0f);
}

// OpenAL's world is right-handed.
std::array<float, 3> ToOpenAl(Vector3 v) { return {v.x, v.y, -v.z}; }

struct Source {
  ALuint name = 0;
  Voice voice = Voice::None;
  std::shared_ptr<const Wave> sample;  // Keeps the buffer that is bound to the source.

  bool IsPlaying() const {
    // Starts as stopped, so a query that fails counts as not playing.
    ALint state = AL_STOPPED;
    alGetSourcei(name, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
  }

  void Apply(const VoiceSettings& settings) const {
    alSourcef(name, AL_GAIN, Gain(settings.volume));
    // Without a position the source sits at the origin relative to the listener, so it follows the
    // listener about and distance does not weaken it.
    alSourcei(name, AL_SOURCE_RELATIVE, !settings.position);
    alSourcefv(name, AL_POSITION, ToOpenAl(settings.position.value_or(Vector3{})).data());
  }

  // The order matters: OpenAL does not change the buffer of a playing source, and the sample must
  // be held until its buffer is detached.
  void Unbind() {
    alSourceStop(name);
    alSourcei(name, AL_BUFFER, 0);
    voice = Voice::None;
    sample.reset();
  }
};

// The weak pointer lets a sample die when its last user lets go; the buffer is then deleted by the
// next FreeUnusedBuffers.
struct Buffer {
  ALuint name = 0;
  std::weak_ptr<const Wave> sample;
};

}  // namespace

struct AudioDevice::State {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::vector<Source> sources;
  std::vector<Buffer> buffers;
  std::uint64_t voicesStarted = 0;

  ~State() {
    if (context) {
      // Sources go before buffers, because OpenAL refuses to delete a buffer that is still
      // attached. Both need the context, which in turn must go before the device.
      for (const Source& source : sources) alDeleteSources(1, &source.name);
      for (const Buffer& buffer : buffers) alDeleteBuffers(1, &buffer.name);
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
  }

  // A voice is a serial number and the index of its source.
  Voice NewVoice(const Source& source) {
    // The third voice, on source 2, is 3 * 255 + 2 = 767, and 767 % 255 gives back 2. Serial
    // numbers start at 1, so no voice equals None.
    return Voice{++voicesStarted * kMaxSources + (&source - sources.data())};
  }

  Source* SourceOf(Voice voice) {
    const std::size_t index = static_cast<std::uint64_t>(voice) % kMaxSources;
    // A reused source carries a newer voice, so an old handle no longer matches and gives null.
    return voice != Voice::None && index < sources.size() && sources[index].voice == voice ? &sources[index]
                                                                                           : nullptr;
  }

  Source* IdleSource() {
    for (Source& source : sources) {
      // A source that has finished still holds its buffer and sample until it is used again or
      // stopped.
      if (!source.IsPlaying()) return &source;
    }
    ALuint name = 0;
    if (sources.size() < kMaxSources) alGenSources(1, &name);
    // Adding a source may move the others, so a Source pointer must not be kept across this call.
    return name != 0 ? &sources.emplace_back(Source{.name = name}) : nullptr;
  }

  void FreeUnusedBuffers() {
    std::erase_if(buffers, [](const Buffer& buffer) {
      if (!buffer.sample.expired()) return false;
      alDeleteBuffers(1, &buffer.name);
      return true;
    });
  }

  ALuint BufferOf(const std::shared_ptr<const Wave>& sample) {
    for (const Buffer& buffer : buffers) {
      // Samples are matched by identity, not content. An expired one locks to null and so matches
      // no live sample.
      if (buffer.sample.lock() == sample) return buffer.name;
    }
    // Cleaning up happens only when a new buffer is needed, just before its memory is taken.
    FreeUnusedBuffers();
    Buffer& buffer = buffers.emplace_back(Buffer{.sample = sample});
    alGenBuffers(1, &buffer.name);
    alBufferData(buffer.name, sample->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                 sample->samples.data(), static_cast<ALsizei>(std::span(sample->samples).size_bytes()),
                 sample->rate);
    return buffer.name;
  }
};

std::unique_ptr<AudioDevice> AudioDevice::Open(Output output) {
  auto state = std::make_unique<State>();
  std::vector<ALCint> attributes{ALC_FREQUENCY, kRate};
  if (output == Output::Memory) {
    state->device = alcLoopbackOpenDeviceSOFT(nullptr);
    attributes.insert(attributes.end(),
                      {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT});
  } else {
    state->device = alcOpenDevice(nullptr);
  }
  if (!state->device) return nullptr;

  // The list is made of pairs of key and value, and a single zero ends it.
  attributes.push_back(0);
  state->context = alcCreateContext(state->device, attributes.data());
  // On each early return the State's destructor releases whatever has been opened so far.
  if (!state->context || !alcMakeContextCurrent(state->context)) return nullptr;
  return std::make_unique<AudioDevice>(std::move(state));
}

AudioDevice::AudioDevice(std::unique_ptr<State> state) : state_(std::move(state)) {}

// Defined here because State is incomplete in the header, and unique_ptr needs the whole type to
// delete it.
AudioDevice::~AudioDevice() = default;

void AudioDevice::SetVolume(int volume) { alListenerf(AL_GAIN, Gain(volume)); }

void AudioDevice::SetListenerPosition(Vector3 position) {
  alListenerfv(AL_POSITION, ToOpenAl(position).data());
}

void AudioDevice::SetListenerOrientation(Vector3 front, Vector3 top) {
  // OpenAL takes the front and the up vector as six numbers in a row, here with z negated as in
  // ToOpenAl.
  const float axes[] = {front.x, front.y, -front.z, top.x, top.y, -top.z};
  alListenerfv(AL_ORIENTATION, axes);
}

// Loudness goes by distance in units, whatever their size: it halves with each doubling beyond 1.
void AudioDevice::SetMetresPerUnit(float metres) { alListenerf(AL_METERS_PER_UNIT, metres); }

Voice AudioDevice::Play(const std::shared_ptr<const Wave>& sample, const VoiceSettings& settings,
                        std::size_t firstFrame, bool loop) {
  Source* const source = state_->IdleSource();
  if (!source) return Voice::None;
  // Lets go of what the last voice left behind, so that BufferOf can free that buffer if nobody
  // else holds its sample.
  source->Unbind();
  source->sample = sample;
  source->voice = state_->NewVoice(*source);
  source->Apply(settings);
  alSourcei(source->name, AL_BUFFER, static_cast<ALint>(state_->BufferOf(sample)));
  alSourcei(source->name, AL_LOOPING, loop);
  alSourcei(source->name, AL_SAMPLE_OFFSET,
            firstFrame < sample->Frames() ? static_cast<ALint>(firstFrame) : 0);
  alSourcePlay(source->name);
  return source->voice;
}

void AudioDevice::Update(Voice voice, const VoiceSettings& settings) {
  if (const Source* source = state_->SourceOf(voice)) source->Apply(settings);
}

void AudioDevice::Stop(Voice voice) {
  if (Source* source = state_->SourceOf(voice)) source->Unbind();
}

bool AudioDevice::IsPlaying(Voice voice) const {
  const Source* const source = state_->SourceOf(voice);
  return source && source->IsPlaying();
}

void AudioDevice::Render(std::span<float> stereo) {
  // The count is in frames of two floats: 882 floats are 441 frames, or 10 ms at 44100 Hz.
  alcRenderSamplesSOFT(state_->device, stereo.data(), static_cast<ALCsizei>(stereo.size() / 2));
}

}  // namespace maravel
