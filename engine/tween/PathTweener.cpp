/*
 * Moves a value along a path at a speed set by the ease rather than by the spacing of the points.
 * Startup puts the current position in front of the waypoints and measures a table of running
 * lengths. Apply turns time into eased progress, and PointAtLength looks that share up in the
 * table to find the segment and the place on it. The table matches points_ and resolution_ as they
 * were when measured, so a change to either needs a new measurement.
 */
#include "engine/tween/PathTweener.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

Vec3 Lerp(const Vec3& a, const Vec3& b, float u) {
    return Vec3{a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u, a.z + (b.z - a.z) * u};
}

float Distance(const Vec3& a, const Vec3& b) {
    const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Gives p1 at u = 0 and p2 at u = 1, so the curve passes through the points; p0 and p3 only shape
// the direction at the two ends.
float CatmullRom(float p0, float p1, float p2, float p3, float u) {
    const float u2 = u * u, u3 = u2 * u;
    return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

}  // namespace

PathTweener::PathTweener(Getter getter, Setter setter, std::vector<Vec3> waypoints, float duration,
                         PathType type, int resolution)
    : getter_(std::move(getter)),
      setter_(std::move(setter)),
      points_(std::move(waypoints)),
      duration_(duration > 0.0f ? duration : 0.0f),
      type_(type),
      resolution_(std::max(resolution, 1)) {}

// The position is read here, not in the constructor, so that the path begins where the object
// stands when the tween starts. Each run inserts a point, so this must run once per tween.
bool PathTweener::Startup() {
    if (!TargetAlive() || !getter_) return false;
    points_.insert(points_.begin(), getter_());
    MeasureLength();
    return true;
}

// Adds up straight distances between samples, after a leading 0: three points at resolution 10
// give 21 entries. A straight segment needs one sample, since its chord is its exact length.
void PathTweener::MeasureLength() {
    const int samplesPerSegment = type_ == PathType::Linear ? 1 : resolution_;
    sampleLength_.assign(1, 0.0f);
    Vec3 previous = points_.front();
    for (std::size_t segment = 0; segment + 1 < points_.size(); ++segment) {
        for (int i = 1; i <= samplesPerSegment; ++i) {
            const Vec3 point = PointOnSegment(segment, static_cast<float>(i) / samplesPerSegment);
            sampleLength_.push_back(sampleLength_.back() + Distance(previous, point));
            previous = point;
        }
    }
}

Vec3 PathTweener::PointOnSegment(std::size_t segment, float u) const {
    const Vec3& a = points_[segment];
    const Vec3& b = points_[segment + 1];
    if (type_ == PathType::Linear) return Lerp(a, b, u);
    // The curve's ends repeat the end points as their outer control points.
    const Vec3& before = segment == 0 ? a : points_[segment - 1];
    const Vec3& after = segment + 2 < points_.size() ? points_[segment + 2] : b;
    return Vec3{CatmullRom(before.x, a.x, b.x, after.x, u), CatmullRom(before.y, a.y, b.y, after.y, u),
                CatmullRom(before.z, a.z, b.z, after.z, u)};
}

Vec3 PathTweener::PointAtLength(float s) const {
    if (points_.size() < 2) return points_.empty() ? Vec3{} : points_.front();
    const float total = sampleLength_.back();
    // All points coincide, so there is no length to divide up.
    if (total <= 0.0f) return points_.back();
    // Progress beyond the ends, as Back and Elastic give, is held at the path's first or last
    // point.
    const float wanted = std::clamp(s, 0.0f, 1.0f) * total;
    // The search skips the leading 0 so that sample - 1 is always a valid index, even when wanted
    // is 0.
    const auto it = std::lower_bound(sampleLength_.begin() + 1, sampleLength_.end(), wanted);
    const std::size_t sample =
        static_cast<std::size_t>(std::min(it, sampleLength_.end() - 1) - sampleLength_.begin());
    const float from = sampleLength_[sample - 1];
    const float span = sampleLength_[sample] - from;
    // A sample of no length has nothing to divide by, so its end is taken.
    const float within = span > 0.0f ? (wanted - from) / span : 1.0f;
    const int samplesPerSegment = type_ == PathType::Linear ? 1 : resolution_;
    // Turns the table index back into a segment and a place on it. With resolution 10, sample 13
    // gives segment 1 and step 2, so u is (2 + within) / 10.
    const std::size_t segment = (sample - 1) / static_cast<std::size_t>(samplesPerSegment);
    const float step = static_cast<float>((sample - 1) % static_cast<std::size_t>(samplesPerSegment));
    return PointOnSegment(segment, (step + within) / samplesPerSegment);
}

void PathTweener::Apply(double localTime, bool) {
    if (!setter_ || !TargetAlive()) return;
    // A run without length goes straight to the end of the path. The duration is passed on because
    // the elastic period is in seconds.
    const float progress = duration_ > 0.0
                               ? EaseValue(ease, static_cast<float>(localTime / duration_),
                                           static_cast<float>(duration_), overshootOrAmplitude, period)
                               : 1.0f;
    setter_(PointAtLength(progress));
}

// Dropping the functions also frees whatever they captured.
void PathTweener::ReleaseResources() {
    getter_ = nullptr;
    setter_ = nullptr;
    TweenNode::ReleaseResources();
}

}  // namespace engine
