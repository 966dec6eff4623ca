/*
 * Turns a sound's name into a clip whose samples are computed. Generate looks the name up in the
 * Recipes table, and Deferred wraps the row in an AudioClip that holds a length and a function.
 * When that function runs, it makes a silent Mix, lets the recipe add voices and noise bursts to
 * it, and has ToPcm scale the sum to the row's peak and round it to 16 bits. Noise takes fixed
 * seeds and nothing carries over between clips, so the order in which clips are made does not
 * change them.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <utility>

namespace engine {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Where ToPcm puts a clip's loudest sample, as a share of full scale: 0.8 gives about 26214 of
// 32767 and 0.55 about 18022, so the music peaks below the effects.
constexpr float kEffectPeak = 0.8f;
constexpr float kMusicPeak = 0.55f;

// Note frequencies (Hz) used by the recipes.
namespace note {
constexpr float G3 = 196.00f, A3 = 220.00f, B3 = 246.94f, C4 = 261.63f, D4 = 293.66f, E4 = 329.63f,
                F3 = 174.61f;
constexpr float F4 = 349.23f, Fs4 = 369.99f, G4 = 392.00f, B4 = 493.88f, C5 = 523.25f, D5 = 587.33f;
constexpr float E5 = 659.25f, F5 = 698.46f, G5 = 783.99f, A5 = 880.00f, B5 = 987.77f, C6 = 1046.50f;
constexpr float E6 = 1318.51f, G6 = 1567.98f, C7 = 2093.00f;
}  // namespace note

enum class Wave { Sine, Triangle, Square, Bell };

// Loudness over one voice: linear attack, exponential decay (0: none), linear
// release over the voice's last seconds.
struct Envelope {
    // Recipes fill these fields by position, as {attack, decay, release}, so reordering them would
    // change the sounds without a compile error.
    float attack = 0.002f;
    float decay = 0.0f;
    float release = 0.01f;
};

// Tone and Sweep fill this by position too, so a new field belongs at the end or in both of them.
struct Voice {
    float start = 0.0f;     // seconds into the clip
    float duration = 0.1f;  // seconds
    float from = 440.0f;    // frequency at the start (Hz)
    float to = 440.0f;      // frequency at the end (a sweep when it differs)
    float amplitude = 0.5f;
    Wave wave = Wave::Sine;
    Envelope envelope;
    float vibratoDepth = 0.0f;  // share of the frequency
    float vibratoRate = 0.0f;   // Hz
};

float Oscillator(Wave wave, float phase) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(phase);
        case Wave::Triangle:
            // asin(sin(phase)) is already a triangle between -pi/2 and pi/2; the factor 2/pi
            // brings it to -1..1.
            return (2.0f / std::numbers::pi_v<float>)*std::asin(std::sin(phase));
        case Wave::Square:  // the first odd harmonics only: round, not buzzing
            return std::sin(phase) + std::sin(3.0f * phase) / 3.0f + std::sin(5.0f * phase) / 5.0f;
        case Wave::Bell:  // inharmonic partials of a struck bar
            // 2.76 and 5.4 are not whole multiples, so this wave does not repeat every 2 pi. The
            // phase passed in must therefore keep growing; wrapping it at 2 pi would make the
            // partials jump.
            return std::sin(phase) + 0.4f * std::sin(2.76f * phase) + 0.2f * std::sin(5.4f * phase);
    }
    return 0.0f;
}

float EnvelopeAt(const Envelope& e, float t, float duration) {
    // A zero attack starts at full level and so avoids dividing by zero.
    float level = e.attack > 0.0f ? std::min(1.0f, t / e.attack) : 1.0f;
    // The decay runs from the start of the voice, under the attack as well, and leaves about 37%
    // after `decay` seconds.
    if (e.decay > 0.0f) level *= std::exp(-t / e.decay);
    const float left = duration - t;
    // The release multiplies whatever level is left, so the voice fades towards zero without a
    // click. With a duration of 0.06 and a release of 0.01, the factor at t = 0.055 is 0.5.
    if (e.release > 0.0f && left < e.release) level *= std::max(0.0f, left / e.release);
    return level;
}

// Deterministic noise, so every run makes the same sounds.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly. Dividing by 2^23 gives 0 up to just under 2, and
        // subtracting 1 gives -1 up to just under 1.
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    std::uint32_t state_;
};

class Mix {
public:
    explicit Mix(float seconds) : samples_(FramesOf(seconds), 0.0f) {}

    // The fraction is dropped: 0.07 s at 22050 Hz is 1543.5, so 1543 frames.
    static std::size_t FramesOf(float seconds) { return static_cast<std::size_t>(seconds * SoundSynth::kSampleRate); }

    void Add(const Voice& v) {
        float phase = 0.0f;
        ForEachSample(v.start, v.duration, [&](std::size_t i, float t) {
            const float progress = t / v.duration;
            // A sweep moves by equal ratios in equal times, which the ear hears as steady. From
            // 180 to 70 Hz it passes about 112 Hz halfway, not 125. Both ends must be above zero
            // when they differ.
            float frequency = v.from == v.to ? v.from : v.from * std::pow(v.to / v.from, progress);
            if (v.vibratoDepth > 0.0f)
                frequency *= 1.0f + v.vibratoDepth * std::sin(kTwoPi * v.vibratoRate * t);
            // The phase is summed step by step instead of computed as frequency times t, because
            // with a changing frequency that product would bend the pitch wrongly.
            phase += kTwoPi * frequency / SoundSynth::kSampleRate;
            samples_[i] += v.amplitude * EnvelopeAt(v.envelope, t, v.duration) * Oscillator(v.wave, phase);
        });
    }

    // Noise smoothed by a one-pole low-pass: `smoothing` near 1 is dull, 0 is hiss.
    void AddNoise(float start, float duration, float amplitude, float smoothing, const Envelope& envelope,
                  std::uint32_t seed) {
        Noise noise(seed);
        float filtered = 0.0f;
        ForEachSample(start, duration, [&](std::size_t i, float t) {
            // Each output keeps `smoothing` of the last one and takes the rest from new noise. At
            // 0.85 only 15% is new, which removes the highs and also lowers the level.
            filtered = smoothing * filtered + (1.0f - smoothing) * noise.Next();
            samples_[i] += amplitude * EnvelopeAt(envelope, t, duration) * filtered;
        });
    }

    std::vector<std::int16_t> ToPcm(float peak) const {
        float loudest = 0.0f;
        for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
        // Only the ratios between a recipe's amplitudes matter, since the whole mix is scaled
        // here: a loudest sum of 1.6 with a peak of 0.8 gives a gain of 0.5. Voices may thus add
        // up past 1 without clipping. A silent mix gets gain 0 instead of a division by zero.
        const float gain = loudest > 0.0f ? peak / loudest : 0.0f;
        std::vector<std::int16_t> pcm(samples_.size());
        for (std::size_t i = 0; i < samples_.size(); ++i) {
            pcm[i] = static_cast<std::int16_t>(
                std::lround(std::clamp(samples_[i] * gain, -1.0f, 1.0f) * 32767.0f));
        }
        return pcm;
    }

private:
    template <class F>
    void ForEachSample(float start, float duration, F&& f) {
        const auto first = static_cast<std::size_t>(std::max(0.0f, start) * SoundSynth::kSampleRate);
        const auto count = static_cast<std::size_t>(duration * SoundSynth::kSampleRate);
        // Whatever runs past the end of the mix is cut off, release included, so a recipe's length
        // must cover its last voice. The time passed to `f` counts from the start of the voice,
        // not of the clip.
        for (std::size_t k = 0; k < count && first + k < samples_.size(); ++k) {
            f(first + k, static_cast<float>(k) / SoundSynth::kSampleRate);
        }
    }

    std::vector<float> samples_;
};

Voice Tone(float start, float duration, float frequency, float amplitude, Wave wave, Envelope envelope) {
    // Equal start and end frequencies make Add skip the sweep formula.
    return Voice{start, duration, frequency, frequency, amplitude, wave, envelope, 0.0f, 0.0f};
}

Voice Sweep(float start, float duration, float from, float to, float amplitude, Wave wave,
            Envelope envelope) {
    return Voice{start, duration, from, to, amplitude, wave, envelope, 0.0f, 0.0f};
}

// ---- the recipes ----

void Button(Mix& m) {
    m.Add(Tone(0.0f, 0.06f, 1800.0f, 0.6f, Wave::Sine, {0.001f, 0.012f, 0.01f}));
    m.Add(Tone(0.0f, 0.05f, 900.0f, 0.3f, Wave::Sine, {0.001f, 0.015f, 0.01f}));
    m.AddNoise(0.0f, 0.01f, 0.3f, 0.5f, {0.0005f, 0.003f, 0.002f}, 11);
}

void Put(Mix& m) {
    // The drop in pitch makes the thump; the short dull noise below adds the knock of contact.
    m.Add(Sweep(0.0f, 0.17f, 180.0f, 70.0f, 0.9f, Wave::Sine, {0.002f, 0.05f, 0.03f}));
    m.AddNoise(0.0f, 0.05f, 0.25f, 0.85f, {0.001f, 0.015f, 0.01f}, 23);
}

void Remove(Mix& m) {
    m.AddNoise(0.0f, 0.38f, 0.35f, 0.3f, {0.005f, 0.12f, 0.1f}, 37);
    m.Add(Sweep(0.0f, 0.3f, 1200.0f, 2400.0f, 0.3f, Wave::Sine, {0.005f, 0.1f, 0.08f}));
    m.Add(Tone(0.05f, 0.3f, note::G6, 0.25f, Wave::Bell, {0.002f, 0.08f, 0.05f}));
}

void Rotate(Mix& m) {
    m.Add(Sweep(0.0f, 0.15f, 420.0f, 880.0f, 0.6f, Wave::Triangle, {0.005f, 0.08f, 0.04f}));
}

// One chime per place in the six-star charge, rising on a pentatonic scale.
void ComboHit(Mix& m, int place) {
    constexpr std::array<float, 6> kScale = {note::C5, note::D5, note::E5, note::G5, note::A5, note::C6};
    // `place` is not checked, so it must be 0 to 5; Recipes passes just those.
    m.Add(Tone(0.0f, 0.5f, kScale[static_cast<std::size_t>(place)], 0.7f, Wave::Bell, {0.002f, 0.15f, 0.1f}));
}

void ComboHitBonus(Mix& m) {
    constexpr std::array<float, 4> kArpeggio = {note::C6, note::E6, note::G6, note::C7};
    for (std::size_t i = 0; i < kArpeggio.size(); ++i) {
        // The notes start 0.06 s apart and ring over each other. The last runs from 0.18 to 0.78
        // s, inside the clip's 0.8 s.
        m.Add(
            Tone(0.06f * static_cast<float>(i), 0.6f, kArpeggio[i], 0.5f, Wave::Bell, {0.002f, 0.2f, 0.1f}));
    }
}

void Charge(Mix& m) {
    m.Add(Sweep(0.0f, 0.5f, 300.0f, 1200.0f, 0.35f, Wave::Square, {0.01f, 0.0f, 0.1f}));
    // The bell enters 0.05 s before the sweep ends, while the sweep is fading, and finishes at
    // 0.75 s, the clip's full length.
    m.Add(Tone(0.45f, 0.3f, note::G6, 0.5f, Wave::Bell, {0.002f, 0.1f, 0.08f}));
}

void Start(Mix& m) {
    m.Add(Tone(0.0f, 0.2f, note::G4, 0.5f, Wave::Triangle, {0.005f, 0.12f, 0.04f}));
    m.Add(Tone(0.15f, 0.35f, note::C5, 0.6f, Wave::Triangle, {0.005f, 0.2f, 0.08f}));
}

void NewBest(Mix& m) {
    constexpr std::array<float, 3> kRise = {note::C5, note::E5, note::G5};
    for (std::size_t i = 0; i < kRise.size(); ++i) {
        m.Add(Tone(0.1f * static_cast<float>(i), 0.15f, kRise[i], 0.4f, Wave::Square, {0.004f, 0.0f, 0.03f}));
    }
    // The long top note takes over as the third short one still fades (0.2 to 0.35 s) and ends at
    // 0.85 s, the clip's length.
    m.Add(Tone(0.3f, 0.55f, note::C6, 0.45f, Wave::Square, {0.004f, 0.3f, 0.15f}));
}

constexpr float kApplauseSeconds = 2.0f;

void Applause(Mix& m) {
    constexpr int kClaps = 140;
    Noise timing(97);
    for (int i = 0; i < kClaps; ++i) {
        // Next() is mapped from -1..1 to 0..1, so claps start within the first 1.7 s and the last
        // can end before the clip does.
        const float at = (timing.Next() * 0.5f + 0.5f) * (kApplauseSeconds - 0.3f);
        const float loudness = 0.25f + 0.15f * timing.Next();
        // Each clap has its own seed; with one shared seed they would all be the same burst at
        // different volumes.
        m.AddNoise(at, 0.03f, loudness, 0.2f, {0.001f, 0.01f, 0.01f}, 1000u + static_cast<std::uint32_t>(i));
    }
}

void Fireworks(Mix& m) {
    constexpr int kCrackles = 30;
    m.Add(Sweep(0.0f, 0.5f, 800.0f, 2000.0f, 0.2f, Wave::Sine, {0.05f, 0.0f, 0.05f}));
    // The bang starts as the rising whistle stops at 0.5 s. The crackles below fall between 0.6
    // and 1.5 s, over its tail.
    m.AddNoise(0.5f, 0.6f, 0.9f, 0.6f, {0.001f, 0.15f, 0.1f}, 211);
    Noise timing(5);
    for (int i = 0; i < kCrackles; ++i) {
        const float at = 0.6f + (timing.Next() * 0.5f + 0.5f) * 0.9f;
        m.AddNoise(at, 0.02f, 0.3f, 0.1f, {0.0005f, 0.005f, 0.005f}, 300u + static_cast<std::uint32_t>(i));
    }
}

// A sad cartoon fall: four notes down, the last one wobbling.
void GameOver(Mix& m) {
    constexpr std::array<float, 4> kFall = {note::G4, note::Fs4, note::F4, note::E4};
    for (std::size_t i = 0; i < kFall.size(); ++i) {
        const bool last = i + 1 == kFall.size();
        // Notes start every 0.35 s and the first three last 0.33 s, which leaves a short gap
        // between them. The last runs from 1.05 to 1.7 s, the end of the clip.
        Voice v = Tone(0.35f * static_cast<float>(i), last ? 0.65f : 0.33f, kFall[i], 0.5f, Wave::Square,
                       {0.01f, 0.0f, last ? 0.3f : 0.05f});
        if (last) {
            // The pitch swings 3% each way, about 10 Hz around E4, six times a second.
            v.vibratoDepth = 0.03f;
            v.vibratoRate = 6.0f;
        }
        m.Add(v);
    }
}

void Score(Mix& m) {
    m.Add(Tone(0.0f, 0.1f, note::B5, 0.4f, Wave::Square, {0.002f, 0.05f, 0.02f}));
    m.Add(Tone(0.07f, 0.22f, note::E6, 0.45f, Wave::Square, {0.002f, 0.08f, 0.05f}));
}

void Selection(Mix& m) {
    m.Add(Tone(0.0f, 0.1f, note::A5, 0.5f, Wave::Sine, {0.003f, 0.05f, 0.02f}));
    m.Add(Tone(0.08f, 0.16f, 1320.0f, 0.5f, Wave::Sine, {0.003f, 0.06f, 0.04f}));
}

// One second, made to loop: a tick, then a lower tock half a second later.
void TickingTimer(Mix& m) {
    m.Add(Tone(0.0f, 0.05f, 2000.0f, 0.6f, Wave::Sine, {0.0005f, 0.008f, 0.01f}));
    m.AddNoise(0.0f, 0.01f, 0.2f, 0.3f, {0.0005f, 0.003f, 0.003f}, 41);
    // The tock sits exactly halfway, so when the clip repeats the next tick again follows after
    // half a second and the beat stays even.
    m.Add(Tone(0.5f, 0.05f, 1400.0f, 0.6f, Wave::Sine, {0.0005f, 0.008f, 0.01f}));
    m.AddNoise(0.5f, 0.01f, 0.2f, 0.3f, {0.0005f, 0.003f, 0.003f}, 43);
}

// Eight seconds that loop: four chords (C, Am, F, G) of two seconds under a
// plucked tune in quarter notes and a soft bass on every half bar.
constexpr float kChordLength = 2.0f;
constexpr int kBars = 4;
constexpr float kMusicSeconds = kChordLength * kBars;

void Music(Mix& m) {
    constexpr float kBeat = 0.5f;
    struct Bar {
        // The first note must be the chord's root, because the bass is derived from it.
        std::array<float, 3> chord;
        std::array<float, 4> tune;
    };
    const std::array<Bar, kBars> bars = {{
        {{note::C4, note::E4, note::G4}, {note::E5, note::G5, note::E5, note::D5}},
        {{note::A3, note::C4, note::E4}, {note::C5, note::E5, note::A5, note::G5}},
        {{note::F3, note::A3, note::C4}, {note::A5, note::G5, note::F5, note::E5}},
        {{note::G3, note::B3, note::D4}, {note::D5, note::G5, note::B4, note::D5}},
    }};
    for (std::size_t b = 0; b < bars.size(); ++b) {
        const float barStart = kChordLength * static_cast<float>(b);
        for (float pitch : bars[b].chord) {
            // Each chord fades in over 0.3 s and is silent by the end of its bar. The fourth bar
            // does the same, so the jump back to the start of the loop makes no click.
            m.Add(Tone(barStart, kChordLength, pitch, 0.12f, Wave::Triangle, {0.3f, 0.0f, 0.4f}));
        }
        // Half the frequency is one octave lower: C4 at 261.63 Hz gives a bass of about 130.8 Hz.
        const float root = bars[b].chord[0] * 0.5f;
        for (int half = 0; half < 2; ++half) {
            m.Add(Tone(barStart + static_cast<float>(half), 1.0f, root, 0.22f, Wave::Sine,
                       {0.01f, 0.5f, 0.2f}));
        }
        for (std::size_t n = 0; n < bars[b].tune.size(); ++n) {
            // Four notes of 0.5 s fill the two seconds of the bar exactly.
            m.Add(Tone(barStart + kBeat * static_cast<float>(n), kBeat, bars[b].tune[n], 0.18f, Wave::Bell,
                       {0.005f, 0.2f, 0.1f}));
        }
    }
}

struct Recipe {
    std::string name;
    float seconds;
    std::function<void(Mix&)> play;
    // Rows that name no peak get this one; the music row sets its own.
    float peak = kEffectPeak;
};

// The table is built at the first call and then kept, so the references handed out stay valid.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = [] {
        std::vector<Recipe> list = {
            {"button", 0.07f, Button},
            {"put", 0.18f, Put},
            {"remove", 0.4f, Remove},
            {"rotate", 0.16f, Rotate},
            {"combo_hit_bonus", 0.8f, ComboHitBonus},
            {"charge_02", 0.75f, Charge},
            {"start", 0.5f, Start},
            {"newbest", 0.85f, NewBest},
            {"applause", kApplauseSeconds, Applause},
            {"fireworks", 1.6f, Fireworks},
            {"game_over_cartoon", 1.7f, GameOver},
            {"score", 0.3f, Score},
            {"selection", 0.25f, Selection},
            {"ticking_timer", 1.0f, TickingTimer},
            {"bgm", kMusicSeconds, Music, kMusicPeak},
        };
        constexpr int kComboPlaces = 6;
        for (int place = 0; place < kComboPlaces; ++place) {
            // `place` is captured by value, since the loop variable is gone long before the recipe
            // runs. The names run from combo_hit_0 to combo_hit_5.
            list.push_back({"combo_hit_" + std::to_string(place), 0.5f, [place](Mix& m) { ComboHit(m, place); }});
        }
        return list;
    }();
    return recipes;
}

// The clip of a recipe: its length now, its samples when first asked for.
std::shared_ptr<const AudioClip> Deferred(std::string name, float seconds, std::function<void(Mix&)> play,
                                          float peak) {
    // The same rounding as in Mix's constructor, so the frame count announced now equals the
    // number of samples made later.
    const std::size_t frames = Mix::FramesOf(seconds);
    // The function owns copies of all it needs and does not refer back to the table or to the
    // caller's arguments.
    return std::make_shared<AudioClip>(std::move(name), 1, SoundSynth::kSampleRate, frames,
                                       [seconds, play = std::move(play), peak] {
                                           Mix m(seconds);
                                           play(m);
                                           return m.ToPcm(peak);
                                       });
}

constexpr float kPlaceholderSeconds = 0.12f;

void Beep(Mix& m) { m.Add(Tone(0.0f, kPlaceholderSeconds, 440.0f, 0.5f, Wave::Square, {0.002f, 0.0f, 0.03f})); }

}  // namespace

std::shared_ptr<const AudioClip> SoundSynth::Generate(std::string_view name) {
    for (const Recipe& recipe : Recipes()) {
        // Every call makes a new clip; nothing is cached here.
        if (recipe.name == name) return Deferred(recipe.name, recipe.seconds, recipe.play, recipe.peak);
    }
    return nullptr;
}

std::vector<std::string> SoundSynth::Names() {
    std::vector<std::string> names;
    for (const Recipe& recipe : Recipes()) names.push_back(recipe.name);
    return names;
}

std::shared_ptr<const AudioClip> SoundSynth::Placeholder(std::string name) {
    // The clip carries the name that was asked for, not one of its own.
    return Deferred(std::move(name), kPlaceholderSeconds, Beep, kEffectPeak);
}

}  // namespace engine
