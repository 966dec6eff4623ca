/*
 * Plays voices through OpenAL, with one OpenAL source for each voice id and one buffer for each
 * clip uid. Open must succeed before voices are made, and Close frees everything in the order
 * OpenAL asks for. The first Play of a clip uploads its samples; later plays, on whichever voice,
 * reuse that buffer, which stays until Close. Whether a voice sounds, and where it is, is asked of
 * OpenAL each time and not tracked here.
 */
#include "engine/audio/OpenALBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// OpenAL refuses a pitch of 0 or below.
constexpr float kMinPitch = 0.01f;

ALCdevice* AsDevice(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* AsContext(void* p) { return static_cast<ALCcontext*>(p); }

void ApplyToSource(ALuint source, const VoiceSettings& settings) {
    alSourcef(source, AL_GAIN, std::clamp(settings.gain, 0.0f, 1.0f));
    alSourcef(source, AL_PITCH, std::max(kMinPitch, settings.pitch));
    alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
}

}  // namespace

OpenALBackend::~OpenALBackend() { Close(); }

bool OpenALBackend::Open() {
    // A null name asks for the system's default device.
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Log::Warning("Audio: no OpenAL device could be opened");
        return false;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        Log::Warning("Audio: the OpenAL context could not be made");
        // The context goes before the device it was made on, and it may be null when its creation
        // was what failed.
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return false;
    }
    // The members are set only once both steps have worked, so after a failed Open there is
    // nothing for Close to free.
    device_ = device;
    context_ = context;
    const ALCchar* deviceName = alcGetString(device, ALC_DEVICE_SPECIFIER);
    Log::Info(std::string("Audio: OpenAL device ") + (deviceName ? deviceName : "(unnamed)"));
    return true;
}

void OpenALBackend::Close() {
    // Lets the destructor run after a failed Open or an earlier Close.
    if (!context_) return;
    // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
    // source.
    for (const auto& [voice, source] : sources_) {
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
    sources_.clear();
    for (const auto& [uid, upload] : buffers_) alDeleteBuffers(1, &upload.buffer);
    buffers_.clear();
    // A context must not be current when it is destroyed, and the device can close only once its
    // contexts are gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(AsContext(context_));
    alcCloseDevice(AsDevice(device_));
    context_ = nullptr;
    device_ = nullptr;
}

unsigned OpenALBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    // The key is the uid and not the clip's address, which a later clip could be given once this
    // one is freed.
    if (const auto it = buffers_.find(clip->uid()); it != buffers_.end()) return it->second.buffer;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // The size is in bytes: 22050 stereo frames are 44100 samples, so 88200 bytes. For a generated
    // clip this call to samples() is where the samples get made, if nothing asked for them before.
    const auto bytes = static_cast<ALsizei>(clip->samples().size() * sizeof(std::int16_t));
    alBufferData(buffer, format, clip->samples().data(), bytes, clip->sampleRate());
    if (alGetError() != AL_NO_ERROR) {
        Log::Warning("Audio: clip " + clip->name() + " could not be uploaded");
        alDeleteBuffers(1, &buffer);
        // A failed upload is not stored, so the next Play of the clip tries again; the 0 makes
        // this Play give up.
        return 0;
    }
    buffers_[clip->uid()] = Upload{clip, buffer};
    return buffer;
}

unsigned OpenALBackend::SourceOf(VoiceId voice) const {
    const auto it = sources_.find(voice);
    return it == sources_.end() ? 0 : it->second;
}

// An unknown voice reads as stopped, so the callers that compare states need no check of their
// own.
int OpenALBackend::SourceState(VoiceId voice) const {
    const ALuint source = SourceOf(voice);
    if (!source) return AL_STOPPED;
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

AudioBackend::VoiceId OpenALBackend::CreateVoice() {
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        Log::Warning("Audio: no more OpenAL sources");
        // AudioSource takes 0 as having no voice, so running out of sources leaves a sound unheard
        // and nothing else.
        return 0;
    }
    // Ids only count up, while OpenAL may hand out a deleted source's number again. A stale id
    // therefore finds nothing instead of another voice's source.
    const VoiceId id = nextVoice_++;
    sources_[id] = source;
    return id;
}

void OpenALBackend::DestroyVoice(VoiceId voice) {
    const ALuint source = SourceOf(voice);
    if (!source) return;
    alSourceStop(source);
    alDeleteSources(1, &source);
    sources_.erase(voice);
}

void OpenALBackend::Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip,
                         const VoiceSettings& settings, float offsetSeconds) {
    const ALuint source = SourceOf(voice);
    if (!source || !clip) return;
    // Fetched before the source is stopped, so a clip that cannot be uploaded leaves the voice as
    // it was.
    const ALuint buffer = BufferFor(clip);
    if (!buffer) return;
    // OpenAL does not let the buffer of a playing or paused source be changed.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    ApplyToSource(source, settings);
    // The offset refers to the attached buffer, so it is set after AL_BUFFER; on a stopped source
    // it takes effect when play starts. For a 1.5 s clip, an offset of 2 is cut to 1.5.
    alSourcef(source, AL_SEC_OFFSET, std::clamp(offsetSeconds, 0.0f, clip->length()));
    alSourcePlay(source);
}

void OpenALBackend::Stop(VoiceId voice) {
    if (const ALuint source = SourceOf(voice)) alSourceStop(source);
}

void OpenALBackend::Pause(VoiceId voice) {
    if (SourceState(voice) == AL_PLAYING) alSourcePause(SourceOf(voice));
}

void OpenALBackend::Resume(VoiceId voice) {
    // alSourcePlay goes on from the held place only when the source is paused; a playing or
    // stopped one would start from the beginning.
    if (SourceState(voice) == AL_PAUSED) alSourcePlay(SourceOf(voice));
}

void OpenALBackend::Apply(VoiceId voice, const VoiceSettings& settings) {
    // OpenAL takes these values while the source plays, so the sound is not restarted.
    if (const ALuint source = SourceOf(voice)) ApplyToSource(source, settings);
}

bool OpenALBackend::IsPlaying(VoiceId voice) { return SourceState(voice) == AL_PLAYING; }

bool OpenALBackend::IsPaused(VoiceId voice) { return SourceState(voice) == AL_PAUSED; }

float OpenALBackend::Time(VoiceId voice) {
    const ALuint source = SourceOf(voice);
    if (!source) return 0.0f;
    ALfloat seconds = 0.0f;
    alGetSourcef(source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

// OpenAL refuses a negative gain. There is no upper limit here; AudioListener has already clamped
// its volume to 1.
void OpenALBackend::SetListenerGain(float gain) { alListenerf(AL_GAIN, std::max(0.0f, gain)); }

// The ids are copied out, so a caller may destroy voices while it walks the list.
std::vector<AudioBackend::VoiceId> OpenALBackend::Voices() const {
    std::vector<VoiceId> ids;
    for (const auto& [id, source] : sources_) ids.push_back(id);
    return ids;
}

}  // namespace engine
