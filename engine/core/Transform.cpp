/*
 * Stores placement as local values and works out world values by walking the parent pointers.
 * World setters convert into the parent's space and pass through the local setters, which drop a
 * value equal to the current one and otherwise call Touch. Touch gives the transform a fresh
 * stamp, and caches such as worldAxes compare the newest stamp up the chain with the one they were
 * built at. Parent and child links change in AttachChild and DetachChild, while roots are listed
 * by EngineScenes, so hierarchy code has a branch for each case.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <limits>

#include "engine/core/EngineScenes.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {

// A divisor within epsilon of zero leaves the value as it is: 6 by 2 gives 3, 6 by 0 stays 6.
// Flattened scales thus yield no infinities.
float SafeDivide(float value, float by) { return std::fabs(by) > math::kEpsilon ? value / by : value; }

// Change stamps come from one counter, so a stamp newer than a cached one means a change since.
uint64_t NextStamp() {
    // The first stamp handed out is 1, so a cache stamp still at 0 matches no transform.
    static uint64_t last = 0;
    return ++last;
}

}  // namespace

Transform::Transform(SceneObject* owner) : owner_(owner), stamp_(NextStamp()) {}

void Transform::SetLocalEulerAngles(Vec3 degrees) {
    // Compares the angles as written: 360 after 0 is a change, and 360 is what localEulerAngles
    // then returns.
    if (degrees == localEuler_) return;
    localEuler_ = degrees;
    localRotation_ = Quat::Euler(degrees);
    Touch();
}

void Transform::SetLocalRotation(Quat q) {
    const Quat normalized = q.Normalized();
    if (normalized == localRotation_) return;
    localRotation_ = normalized;
    // The angles are derived again from the quaternion, so a turn count beyond what it can express
    // is lost here.
    localEuler_ = localRotation_.ToEuler();
    Touch();
}

Vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vec3 world) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world); }

// The parent's rotation stands on the left, so the local turn applies first.
Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(Quat world) {
    // Takes the parent's turn out: a world turn of 90 about z under a parent turned 30 leaves 60
    // locally.
    SetLocalRotation(parent_ ? parent_->rotation().Inverse() * world : world);
}

Vec3 Transform::eulerAngles() const {
    if (!parent_) return localEuler_;
    // A chain of plain 2D turns keeps readable (unwrapped) angles; anything else goes
    // through the quaternion.
    float z = 0.0f;
    // Adds z up the chain: 270 on the parent and 180 here give 450, not 90. A single x or y turn
    // anywhere above makes the sum meaningless, hence the early return.
    for (const Transform* t = this; t; t = t->parent_) {
        if (t->localEuler_.x != 0.0f || t->localEuler_.y != 0.0f) return rotation().ToEuler();
        z += t->localEuler_.z;
    }
    return {0.0f, 0.0f, z};
}

void Transform::SetEulerAngles(Vec3 worldDegrees) {
    // A root keeps the degrees exactly as given; a child's go through quaternions and may read
    // back as different angles.
    if (!parent_) {
        SetLocalEulerAngles(worldDegrees);
        return;
    }
    SetRotation(Quat::Euler(worldDegrees));
}

Vec3 Transform::lossyScale() const {
    return parent_ ? Vec3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

// Multiplying on the right turns the object about its own axes as they now stand, not the
// parent's.
void Transform::Rotate(Vec3 eulerDegrees) { SetLocalRotation(localRotation_ * Quat::Euler(eulerDegrees)); }

Vec3 Transform::ToParent(Vec3 local) const {
    // Most objects are neither scaled nor turned: skipping a scale by one changes nothing, and
    // skipping the identity turn at most the sign of a zero.
    if (localScale_ != Vec3::One()) local = Vec3::Scale(local, localScale_);
    if (localRotation_ != Quat()) local = localRotation_.Rotate(local);
    return local + localPosition_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    // Each step yields a point in the next parent's space; after the root it is in the world.
    for (const Transform* t = this; t; t = t->parent_) local = t->ToParent(local);
    return local;
}

void Transform::TransformPoints(std::span<Vec3> points) const {
    for (const Transform* t = this; t; t = t->parent_) {
        for (Vec3& p : points) p = t->ToParent(p);
    }
}

// The axes are end points, not directions: subtract origin to get a direction. The returned
// reference is to the cache, so a later call after a change overwrites what it shows.
const Transform::WorldAxes& Transform::worldAxes() const {
    const uint64_t stamp = worldStamp();
    if (axesStamp_ != stamp) {
        Vec3 points[] = {Vec3::Zero(), Vec3::Right(), Vec3::Up()};
        TransformPoints(points);
        axes_ = {points[0], points[1], points[2]};
        axesStamp_ = stamp;
    }
    return axes_;
}

// With stamps 5 here and 9 on the parent the answer is 9. Stamps only grow, so a later change to
// either gives a higher number.
uint64_t Transform::worldStamp() const {
    uint64_t newest = stamp_;
    for (const Transform* t = parent_; t; t = t->parent_) newest = std::max(newest, t->stamp_);
    return newest;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // Recursion undoes the outermost ancestor first; then this level is undone in the reverse of
    // ToParent: offset, turn, scale.
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vec3 unrotated = localRotation_.Inverse().Rotate(p - localPosition_);
    return {SafeDivide(unrotated.x, localScale_.x), SafeDivide(unrotated.y, localScale_.y),
            SafeDivide(unrotated.z, localScale_.z)};
}

// Only rotation applies, so scale and position leave a direction's length alone.
Vec3 Transform::TransformDirection(Vec3 local) const { return rotation().Rotate(local); }

Vec3 Transform::InverseTransformDirection(Vec3 world) const { return rotation().Inverse().Rotate(world); }

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // Setting the same parent again keeps the sibling order too.
    if (newParent == parent_) return true;
    // Refusing a descendant keeps the hierarchy free of loops, which the upward walks here need in
    // order to end.
    if (newParent == this || (newParent && newParent->IsChildOf(*this))) {
        Log::Error("'" + owner_->name() + "' cannot be put under itself or one of its children");
        return false;
    }
    // Only a move that keeps the world placement needs it.
    const Vec3 worldPosition = worldPositionStays ? position() : Vec3{};
    // Read before detaching, while the old chain is still in place.
    const Quat worldRotation = worldPositionStays ? rotation() : Quat{};
    const Vec3 worldScale = worldPositionStays ? lossyScale() : Vec3{};

    if (parent_) {
        parent_->DetachChild(this);
    } else {
        EngineScenes::RemoveRoot(owner_->sceneHandle_, owner_);
    }
    if (newParent) {
        newParent->AttachChild(this, newParent->childCount());
        // The whole subtree takes over the new parent's scene handle.
        owner_->SetSceneRecursive(newParent->owner_->sceneHandle_);
    } else {
        EngineScenes::AddRoot(owner_->sceneHandle_, owner_);
    }

    // Runs once the new parent is linked, as the setters convert through it. A world scale of 6
    // under a parent scale of 2 becomes a local 3.
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3::One();
        SetLocalScale({SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                       SafeDivide(worldScale.z, parentScale.z)});
    }
    // Comes last so that enable and disable hooks find the final parent and placement.
    owner_->RefreshActiveInHierarchy();
    return true;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        const std::vector<SceneObject*>* roots = EngineScenes::Roots(owner_->sceneHandle_);
        if (!roots) return 0;
        auto it = std::find(roots->begin(), roots->end(), owner_);
        return it == roots->end() ? 0 : static_cast<int>(it - roots->begin());
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

// The index counts positions with this object taken out: in A, B, C, moving A to 1 gives B, A, C.
void Transform::SetSiblingIndex(int index) {
    if (parent_) {
        Transform* parent = parent_;
        parent->DetachChild(this);
        parent->AttachChild(this, index);
        return;
    }
    EngineScenes::RemoveRoot(owner_->sceneHandle_, owner_);
    EngineScenes::AddRoot(owner_->sceneHandle_, owner_, index);
    SceneChanges::Mark();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

// Starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

// Takes the first child with each name and does not go back: if two children are called "Days" and
// only the second holds "Day1", "Days/Day1" gives null. An empty path gives null as well, and a
// trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* child : current->children_) {
            if (child->owner_->name() == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

bool Transform::shown() const { return owner_->activeInHierarchy(); }

// A hidden object is stamped too, so its cached axes are right when it appears, but the scene is
// not marked for it.
void Transform::Touch() {
    stamp_ = NextStamp();
    if (shown()) SceneChanges::Mark();
}

void Transform::AttachChild(Transform* child, int index) {
    // Negative indices go to the front and those past the end append, which SetAsLastSibling
    // relies on for children.
    const int clamped = math::Clamp(index, 0, childCount());
    children_.insert(children_.begin() + clamped, child);
    child->parent_ = this;
    // Needed even though no local value changed: the new ancestors' stamps may all be older than
    // the old ones, and worldStamp must still move.
    child->stamp_ = NextStamp();
    SceneChanges::Mark();
    SceneChanges::MarkStructure();
}

void Transform::DetachChild(Transform* child) {
    // Keeps the order of the remaining siblings.
    std::erase(children_, child);
    child->parent_ = nullptr;
    child->stamp_ = NextStamp();
    SceneChanges::Mark();
    SceneChanges::MarkStructure();
}

}  // namespace engine
