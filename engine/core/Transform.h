// Position, rotation and scale of one scene object, local to its parent, and the parent/child
// hierarchy with sibling order. Every SceneObject owns exactly one; game code, tweens and the
// renderer read and write it. World values are computed from the chain of parents on demand.
// Rotations are euler angles in degrees (z is the 2D axis; all three are kept).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneChanges.h"

namespace engine {

class SceneObject;

class Transform {
public:
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject* sceneObject() const { return owner_; }

    // Local values, relative to the parent (or to the world for a root).
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { AssignLocal(localPosition_, p); }
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 degrees);
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { AssignLocal(localScale_, s); }

    // World values.
    Vec3 position() const;
    void SetPosition(Vec3 world);
    Quat rotation() const;
    void SetRotation(Quat world);
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 worldDegrees);
    // The product of the scales up the chain (exact without rotated, non-uniform parents).
    Vec3 lossyScale() const;

    void Translate(Vec3 delta) { SetLocalPosition(localPosition_ + delta); }
    void Rotate(Vec3 eulerDegrees);

    // Point and direction conversions between this transform's local space and the world.
    Vec3 TransformPoint(Vec3 local) const;
    // TransformPoint of each point in place, walking the chain of parents once.
    void TransformPoints(std::span<Vec3> points) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const;
    Vec3 InverseTransformDirection(Vec3 world) const;

    // Where the local origin and the ends of the local x and y unit vectors lie in the world:
    // exactly TransformPoint's answers, kept until this transform or one above it changes.
    struct WorldAxes {
        Vec3 origin;
        Vec3 right;
        Vec3 up;
    };
    const WorldAxes& worldAxes() const;
    // A stamp that moves whenever this transform's or an ancestor's local values or parent
    // change (the newest change stamp up the chain), so that what was worked out from the
    // world placement can be kept while it holds.
    uint64_t worldStamp() const;

    // Hierarchy.
    Transform* parent() const { return parent_; }
    Transform* root();
    // Moves under `newParent` (null: to the root of this object's engine scene). With
    // worldPositionStays the world position, rotation and scale are kept; otherwise the local
    // values are. Refused (logged) when `newParent` is this transform or one of its children.
    bool SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    // Null when out of range.
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    // Direct-child path below this transform ("Days/Day1"), inactive children included.
    Transform* Find(std::string_view path) const;

private:
    friend class SceneObject;
    friend class World;

    explicit Transform(SceneObject* owner);
    // A point of this transform's space in its parent's.
    Vec3 ToParent(Vec3 local) const;
    void AttachChild(Transform* child, int index);
    // Whether the object is active in the hierarchy: only then do its moves show.
    bool shown() const;
    void DetachChild(Transform* child);
    template <typename T>
    void AssignLocal(T& field, const T& value) {
        if (field == value) return;
        field = value;
        Touch();
    }
    // Stamps this transform as changed and marks the scene when it shows.
    void Touch();

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_;
    Vec3 localEuler_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::One();
    uint64_t stamp_ = 0;
    mutable uint64_t axesStamp_ = 0;
    mutable WorldAxes axes_;
};

}  // namespace engine
