/*
 * Plays clips through OpenAL, either on the system's sound card or into memory on request. Both
 * kinds of device share one Context with their voices; it owns the OpenAL device, its context and
 * one buffer per clip. A voice owns one OpenAL source, and starting it fetches the clip's buffer
 * from the Context, attaches it and plays. OpenAL calls act on whichever context is current, so a
 * path that touches sources or buffers must go through Use first.
 */
#include "engine/audio/openal/openal_device.h"

#include <dlfcn.h>

#include <cstdlib>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <map>
#include <string>

namespace engine::audio::openal {

// One device with its context and a buffer for each clip in use. Voices share it, so it lives as long as any.
struct Context {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::string name;

    struct Buffer {
        // Weak, so that a cached buffer does not keep its clip alive; once it expires the buffer
        // can go.
        std::weak_ptr<const void> clip;
        ALuint id = 0;
    };
    // The key is a bare address, which another clip could get later, so BufferFor sweeps out
    // expired entries before it looks one up.
    std::map<const void*, Buffer> buffers;  // by the clip's identity

    // Takes ownership of `opened`, which may be null: then no context is made and ok() is false.
    // Null `attributes` ask for the defaults.
    Context(ALCdevice* opened, const ALCint* attributes) : device(opened) {
        if (device) context = alcCreateContext(device, attributes);
        if (context) Use();
    }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    // Runs after the last voice has deleted its source, since voices share ownership, so no buffer
    // is still attached. The order matters: buffers need their context current, a context must not
    // be current when destroyed, and a device closes only once its contexts are gone.
    ~Context() {
        if (context) {
            Use();
            for (const auto& [data, buffer] : buffers) alDeleteBuffers(1, &buffer.id);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    bool ok() const { return context != nullptr; }

    // Several devices may be open (a card and test mixers); each call works on its own context.
    void Use() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    // The clip's buffer, made on first use, after which the clip need not keep its samples; buffers of clips that
    // nobody holds any longer are dropped.
    ALuint BufferFor(const Clip& clip) {
        // A voice keeps its clip while the buffer is attached, so an expired clip means that no
        // source uses the buffer; OpenAL refuses to delete an attached one. The caller must have
        // made this context current.
        std::erase_if(buffers, [](const auto& entry) {
            if (!entry.second.clip.expired()) return false;
            alDeleteBuffers(1, &entry.second.id);
            return true;
        });
        const auto identity = clip.identity();
        const auto found = buffers.find(identity.get());
        if (found != buffers.end()) return found->second.id;
        ALuint id = 0;
        // Clears any earlier error, so that the check below sees only the calls in between.
        alGetError();
        alGenBuffers(1, &id);
        // Waits for the decoding, or does it here, when the samples are not in memory yet.
        const auto samples = clip.samples();
        alBufferData(id, clip.channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                     static_cast<ALsizei>(samples.size_bytes()), clip.sample_rate());
        if (alGetError() != AL_NO_ERROR) {
            // Nothing is cached on failure, so the next start of the clip tries again. OpenAL
            // never names a buffer 0, which makes it free to mean none.
            alDeleteBuffers(1, &id);
            return 0;
        }
        buffers.emplace(identity.get(), Buffer{identity, id});
        // Only after alBufferData has copied the samples, because this ends the life of the span
        // it read from.
        clip.LetGoOfSamples();
        return id;
    }
};

namespace {

class AlVoice : public Voice {
public:
    // Takes over `source`, which must belong to `context`; that context must be current already,
    // as CreateVoiceOn leaves it.
    AlVoice(std::shared_ptr<Context> context, ALuint source) : context_(std::move(context)), source_(source) {
        // Flat sound: at the listener, unaffected by distance.
        alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source_, AL_POSITION, 0, 0, 0);
        alSourcef(source_, AL_ROLLOFF_FACTOR, 0);
    }
    AlVoice(const AlVoice&) = delete;
    AlVoice& operator=(const AlVoice&) = delete;
    // The source goes before context_ is released, so the Context is still whole here even if this
    // voice is its last owner.
    ~AlVoice() override {
        context_->Use();
        alSourceStop(source_);
        alDeleteSources(1, &source_);
    }

    void Start(const Clip& clip, double offset_seconds) override {
        // Also makes the context current for BufferFor and detaches the old buffer, which OpenAL
        // does not allow on a playing or paused source. If the clip is empty or gets no buffer,
        // the voice just stays silent.
        Stop();
        if (clip.empty()) return;
        const ALuint buffer = context_->BufferFor(clip);
        if (buffer == 0) return;
        clip_ = clip;
        alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
        // Set while the source is stopped, so it takes effect when play begins, with nothing heard
        // from the clip's start.
        alSourcef(source_, AL_SEC_OFFSET, static_cast<ALfloat>(offset_seconds));
        alSourcePlay(source_);
    }

    void Stop() override {
        context_->Use();
        alSourceStop(source_);
        // Detached before clip_ is let go, so that a buffer whose clip has expired is never still
        // in use.
        alSourcei(source_, AL_BUFFER, 0);
        clip_ = {};
    }

    // Acts only on a matching state. Playing a source that is already playing or has ended would
    // start it from the beginning, so unpausing a finished one-shot must do nothing.
    void SetPaused(bool paused) override {
        const ALint state = State();
        if (paused && state == AL_PLAYING) alSourcePause(source_);
        if (!paused && state == AL_PAUSED) alSourcePlay(source_);
    }

    void SetGain(float gain) override {
        context_->Use();
        alSourcef(source_, AL_GAIN, gain);
    }

    void SetPitch(float pitch) override {
        context_->Use();
        alSourcef(source_, AL_PITCH, pitch);
    }

    void SetLoop(bool loop) override {
        context_->Use();
        alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }

    // A source that reaches its end turns to AL_STOPPED by itself, so no bookkeeping is needed
    // here.
    bool Active() const override {
        const ALint state = State();
        return state == AL_PLAYING || state == AL_PAUSED;
    }

    double Position() const override {
        if (!Active()) return 0;
        ALfloat seconds = 0;
        alGetSourcef(source_, AL_SEC_OFFSET, &seconds);
        return seconds;
    }

private:
    // Leaves the context current, so callers can go on with OpenAL calls. If the query fails, the
    // voice counts as not started.
    ALint State() const {
        context_->Use();
        ALint state = AL_INITIAL;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        return state;
    }

    std::shared_ptr<Context> context_;
    ALuint source_;
    Clip clip_;  // keeps the buffer's clip alive while the source may use it
};

// Gives null when OpenAL has no source left; otherwise the new voice owns the source.
std::unique_ptr<Voice> CreateVoiceOn(const std::shared_ptr<Context>& context) {
    context->Use();
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    return std::make_unique<AlVoice>(context, source);
}

class CardDevice : public Device {
public:
    explicit CardDevice(std::shared_ptr<Context> context) : context_(std::move(context)) {}

    std::unique_ptr<Voice> CreateVoice() override { return CreateVoiceOn(context_); }
    void Update(double) override {}
    std::string_view name() const override { return context_->name; }

private:
    std::shared_ptr<Context> context_;
};

}  // namespace

namespace {

// The sound system's own libraries print their complaints to standard error when there is no card; the game says
// so itself in one line. The ALSA library is reached the way the sound library reaches it, at run time.
extern "C" void IgnoreSoundSystemMessage(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                                         const char* /*format*/, ...) {}

void QuietenSoundSystem() {
    // The last 0 keeps a level already set in the environment. This must come before the device is
    // opened.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    // The handle stays open, so the library stays loaded with the handler in place. Without the
    // library or the function this step is skipped.
    if (void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) {
        if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) {
            set(&IgnoreSoundSystemMessage);
        }
    }
}

}  // namespace

std::shared_ptr<Device> OpenSoundCard() {
    QuietenSoundSystem();
    // A null device passes through Context, whose ok() covers both a failed open and a failed
    // context; its destructor closes whatever did open.
    auto context = std::make_shared<Context>(alcOpenDevice(nullptr), nullptr);
    if (!context->ok()) return nullptr;
    context->name = "sound card";
    return std::make_shared<CardDevice>(std::move(context));
}

std::shared_ptr<LoopbackDevice> LoopbackDevice::Open(int sample_rate) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    const auto open =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    if (!open) return nullptr;
    // Pairs of key and value, ended by 0. With no card to take a format from, it is fixed here,
    // and it must match what Render allocates: floats, kChannels to a frame.
    const ALCint attributes[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, sample_rate, 0};
    auto context = std::make_shared<Context>(open(nullptr), attributes);
    if (!context->ok()) return nullptr;
    context->name = "loopback";
    return std::make_shared<LoopbackDevice>(std::move(context), sample_rate);
}

LoopbackDevice::LoopbackDevice(std::shared_ptr<Context> context, int sample_rate)
    : context_(std::move(context)), sample_rate_(sample_rate) {}

std::unique_ptr<Voice> LoopbackDevice::CreateVoice() {
    return CreateVoiceOn(context_);
}

std::vector<float> LoopbackDevice::Render(std::size_t frames) {
    static const auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(context_->device, "alcRenderSamplesSOFT"));
    // Zeroed, so without the render function the result is silence of the right length. For
    // example, 441 frames give 882 floats, 10 ms at 44100 Hz.
    std::vector<float> samples(frames * kChannels);
    context_->Use();
    if (render) render(context_->device, samples.data(), static_cast<ALCsizei>(frames));
    return samples;
}

}  // namespace engine::audio::openal
