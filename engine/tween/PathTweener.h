// A tween of a position along a path: from where the object stands when the
// tween starts, through the given waypoints, at even speed along the path's
// length. The path is a polyline or a Catmull-Rom curve through the points; its
// length is measured with `resolution` samples per segment. Made by Tween::Path.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/TweenNode.h"

namespace engine {

enum class PathType { Linear, CatmullRom };

class PathTweener final : public TweenNode {
public:
    using Getter = std::function<Vec3()>;
    using Setter = std::function<void(const Vec3&)>;

    // A resolution below 1 counts as 1.
    PathTweener(Getter getter, Setter setter, std::vector<Vec3> waypoints, float duration, PathType type,
                int resolution);

    double Duration() const override { return duration_; }
    // Point of the path at the share `s` (0..1) of its length; valid once started.
    Vec3 PointAtLength(float s) const;

protected:
    bool Startup() override;
    void Apply(double localTime, bool stepCallbacks) override;
    void ReleaseResources() override;

private:
    Vec3 PointOnSegment(std::size_t segment, float u) const;
    void MeasureLength();

    Getter getter_;
    Setter setter_;
    std::vector<Vec3> points_;         // the start, then the waypoints
    std::vector<float> sampleLength_;  // running length at every sample
    double duration_;
    PathType type_;
    int resolution_;
};

}  // namespace engine
