/*
 * Plays named clips on an object by turning one running time into a pose and a sprite frame. Play
 * selects a clip and rewinds the time, Advance moves it on, and both show the result through
 * ShowFrame. The current and default clips are held by name and looked up when needed, so a clip
 * replaced through AddClip takes effect at the next frame shown. At a clip's end the completion
 * handlers run before any hand-over to the default clip.
 */
#include "engine/render/ClipAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
// Lengths are raised to at least this, because the pose, the frame choice and the loop wrap all
// divide by the length.
constexpr float kMinLength = 1e-4f;
}

void ClipAnimator::AddClip(AnimationClip clip) {
    clip.length = std::max(clip.length, kMinLength);
    auto it = std::find_if(clips_.begin(), clips_.end(), [&](const AnimationClip& c) { return c.name == clip.name; });
    if (it != clips_.end()) {
        *it = std::move(clip);
    } else {
        clips_.push_back(std::move(clip));
    }
}

// An earlier pose of the same name is dropped first, so passing an empty function leaves the clip
// unposed. The name must be read before the clip is moved on.
void ClipAnimator::AddClip(AnimationClip clip, PoseFunction pose) {
    std::erase_if(poses_, [&](const auto& entry) { return entry.first == clip.name; });
    if (pose) poses_.emplace_back(clip.name, std::move(pose));
    AddClip(std::move(clip));
}

const ClipAnimator::PoseFunction* ClipAnimator::FindPose(const std::string& clip) const {
    auto it = std::find_if(poses_.begin(), poses_.end(), [&](const auto& entry) { return entry.first == clip; });
    return it == poses_.end() ? nullptr : &it->second;
}

// The pointer leads into clips_, so a later AddClip that grows the list invalidates it.
const AnimationClip* ClipAnimator::FindClip(const std::string& name) const {
    auto it = std::find_if(clips_.begin(), clips_.end(), [&](const AnimationClip& c) { return c.name == name; });
    return it == clips_.end() ? nullptr : &*it;
}

bool ClipAnimator::HasClip(const std::string& name) const { return FindClip(name) != nullptr; }

bool ClipAnimator::Play(const std::string& name) {
    const AnimationClip* clip = FindClip(name);
    return Play(name, clip ? clip->loop : false);
}

bool ClipAnimator::Play(const std::string& name, bool loop) {
    const AnimationClip* clip = FindClip(name);
    if (!clip) {
        Log::Warning("ClipAnimator: \"" + sceneObject()->name() + "\" has no clip \"" + name + "\"");
        return false;
    }
    current_ = name;
    time_ = 0;
    loop_ = loop;
    playing_ = true;
    ShowFrame(*clip);
    return true;
}

void ClipAnimator::Stop() { playing_ = false; }

bool ClipAnimator::SetTrigger(const std::string& name) {
    if (HasClip(name)) return Play(name);
    if (defaultClip_.empty()) return Play(name);  // logs the missing clip
    return Play(defaultClip_, true);
}

// Works on a stopped animator too. A time past the end shows the last frame, and completion waits
// for the next Advance while playing.
void ClipAnimator::SetCurrentTime(float seconds) {
    time_ = std::max(0.0f, seconds);
    if (const AnimationClip* clip = FindClip(current_)) ShowFrame(*clip);
}

int ClipAnimator::AddCompletionHandler(CompletionHandler handler) {
    handlers_.emplace_back(nextHandlerId_, std::move(handler));
    return nextHandlerId_++;
}

void ClipAnimator::RemoveCompletionHandler(int id) {
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
}

void ClipAnimator::Update() { Advance(Time::deltaTime()); }

void ClipAnimator::Advance(float dt) {
    if (!playing_ || dt <= 0) return;
    const AnimationClip* clip = FindClip(current_);
    if (!clip) {
        playing_ = false;
        return;
    }
    time_ += dt * speed_;
    if (time_ < clip->length) {
        ShowFrame(*clip);
        return;
    }
    if (loop_) {
        // Keeps the overshoot so the loop stays in step: at length 0.5 a time of 1.3 becomes 0.3,
        // with one completion for the whole step.
        time_ = std::fmod(time_, clip->length);
    } else {
        time_ = clip->length;
        playing_ = false;
    }
    ShowFrame(*clip);
    const std::string ended = current_;
    NotifyComplete();
    // A handler may have started another clip; only an animator left idle goes back to the default.
    if (!playing_ && current_ == ended && HasClip(defaultClip_)) Play(defaultClip_, true);
}

void ClipAnimator::ApplyPose(const AnimationClip& clip) {
    const PoseFunction* poseOf = FindPose(clip.name);
    if (!poseOf) return;
    Transform& t = sceneObject()->transform();
    // The rest pose is read once, before the first pose is applied, so each pose is measured from
    // it and offsets don't pile up from frame to frame.
    if (!restKnown_) {
        restPosition_ = t.localPosition();
        restEuler_ = t.localEulerAngles();
        restScale_ = t.localScale();
        restKnown_ = true;
    }
    const ClipPose pose = (*poseOf)(std::min(1.0f, time_ / clip.length));
    t.SetLocalPosition(restPosition_ + pose.offset);
    t.SetLocalEulerAngles(restEuler_ + Vec3{0, 0, pose.roll});
    t.SetLocalScale(Vec3::Scale(restScale_, pose.scale));
}

void ClipAnimator::ShowFrame(const AnimationClip& clip) {
    ApplyPose(clip);
    if (clip.frames.empty()) return;
    auto* sprite = sceneObject()->GetComponent<SpriteRenderer>();
    if (!sprite) return;
    const size_t count = clip.frames.size();
    // With 4 frames over 2 seconds, time 1.5 gives index 3; time 2 would give 4, which the cap
    // brings back to 3.
    const size_t index = std::min(count - 1, static_cast<size_t>(time_ / clip.length * static_cast<float>(count)));
    sprite->SetSprite(clip.frames[index]);
}

void ClipAnimator::NotifyComplete() {
    const std::string name = current_;
    // A handler may add or remove handlers (or destroy the effect); call a copy.
    const auto handlers = handlers_;
    for (const auto& [id, handler] : handlers) {
        if (handler) handler(name);
    }
}

}  // namespace engine
