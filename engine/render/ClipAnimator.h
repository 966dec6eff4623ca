// ClipAnimator: timed, named clips standing in for the skeletal animations of the booster
// effects: each clip has a length, loops or not, and may show a list of sprite frames on the
// object's SpriteRenderer while it plays. Playing a clip restarts its time; completion
// handlers hear the clip's name each time it reaches its end (every pass when looping; a
// clip that does not loop then stops). Advances with the scaled frame time in Update.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<std::string> frames;  // sprite names shown in equal slices of the length
};

class ClipAnimator : public Component {
public:
    using CompletionHandler = std::function<void(const std::string& clip)>;

    void AddClip(AnimationClip clip);
    bool HasClip(const std::string& name) const;
    const AnimationClip* FindClip(const std::string& name) const;

    // Plays the clip from its start; loop overrides the clip's own setting. False (logged) for
    // a name the animator has no clip for.
    bool Play(const std::string& name);
    bool Play(const std::string& name, bool loop);
    void Stop();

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
    void NotifyComplete();

    std::vector<AnimationClip> clips_;
    std::string current_;
    float time_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    float speed_ = 1;
    int nextHandlerId_ = 1;
    std::vector<std::pair<int, CompletionHandler>> handlers_;
};

}  // namespace engine
