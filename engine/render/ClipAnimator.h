// ClipAnimator: timed, named clips standing in for the skeletal animations of the booster
// effects: each clip has a length, loops or not, and may show a list of sprite frames on the
// object's SpriteRenderer while it plays. Playing a clip restarts its time; completion
// handlers hear the clip's name each time it reaches its end (every pass when looping; a
// clip that does not loop then stops). Advances with the scaled frame time in Update.
// A clip may also pose the object (an offset, a roll and a scale over its rest pose), so a
// flat picture can act out small motions. Triggers are for callers that name motions the
// object may lack: a trigger with no clip plays the default clip, and a one-shot clip that
// ends hands over to the default clip, looping.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Where a posing clip puts the object, relative to its rest pose.
struct ClipPose {
    Vec3 offset;
    float roll = 0;  // degrees about the 2D axis
    Vec3 scale = Vec3::One();
};

struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<std::string> frames;  // sprite names shown in equal slices of the length
};

class ClipAnimator : public Component {
public:
    using CompletionHandler = std::function<void(const std::string& clip)>;

    using PoseFunction = std::function<ClipPose(float progress)>;  // progress 0 to 1 through the clip

    void AddClip(AnimationClip clip);
    // Poses the object while the named clip plays.
    void AddClip(AnimationClip clip, PoseFunction pose);
    bool HasClip(const std::string& name) const;
    const AnimationClip* FindClip(const std::string& name) const;

    // Plays the clip from its start; loop overrides the clip's own setting. False (logged) for
    // a name the animator has no clip for.
    bool Play(const std::string& name);
    bool Play(const std::string& name, bool loop);
    void Stop();

    // Plays the named clip, or the default clip when there is none of that name.
    bool SetTrigger(const std::string& name);
    void SetDefaultClip(std::string name) { defaultClip_ = std::move(name); }
    const std::string& defaultClip() const { return defaultClip_; }

    bool isPlaying() const { return playing_; }
    const std::string& currentClip() const { return current_; }
    float currentTime() const { return time_; }
    void SetCurrentTime(float seconds);
    bool looping() const { return loop_; }
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    int AddCompletionHandler(CompletionHandler handler);
    void RemoveCompletionHandler(int id);

    // Advances by dt seconds (Update does it with the frame's delta time).
    void Advance(float dt);
    void Update() override;

private:
    void ShowFrame(const AnimationClip& clip);
    void ApplyPose(const AnimationClip& clip);
    void NotifyComplete();

    const PoseFunction* FindPose(const std::string& clip) const;

    std::vector<AnimationClip> clips_;
    std::vector<std::pair<std::string, PoseFunction>> poses_;
    std::string current_;
    std::string defaultClip_;
    bool restKnown_ = false;
    Vec3 restPosition_;
    Vec3 restEuler_;
    Vec3 restScale_ = Vec3::One();
    float time_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    float speed_ = 1;
    int nextHandlerId_ = 1;
    std::vector<std::pair<int, CompletionHandler>> handlers_;
};

}  // namespace engine
