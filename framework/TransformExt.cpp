/*
 * Changes chosen axes of a transform's local position or scale by reading the whole vector,
 * replacing those axes and writing it back, so the other axes keep their values. The Add helpers
 * compute a new absolute value and go through the matching setter.
 */
#include "framework/TransformExt.h"

namespace Vantrel {

void TransformExt::SetLocalPositionX(engine::Transform& tr, float x)
{
    engine::Vec3 p = tr.localPosition();
    p.x = x;
    tr.SetLocalPosition(p);
}

void TransformExt::SetLocalPositionY(engine::Transform& tr, float y)
{
    engine::Vec3 p = tr.localPosition();
    p.y = y;
    tr.SetLocalPosition(p);
}

void TransformExt::SetLocalPositionZ(engine::Transform& tr, float z)
{
    engine::Vec3 p = tr.localPosition();
    p.z = z;
    tr.SetLocalPosition(p);
}

void TransformExt::AddLocalPositionX(engine::Transform& tr, float x)
{
    SetLocalPositionX(tr, tr.localPosition().x + x);
}

void TransformExt::AddLocalPositionY(engine::Transform& tr, float y)
{
    SetLocalPositionY(tr, tr.localPosition().y + y);
}

void TransformExt::AddLocalPositionZ(engine::Transform& tr, float z)
{
    SetLocalPositionZ(tr, tr.localPosition().z + z);
}

void TransformExt::SetLocalPositionXY(engine::Transform& tr, float x, float y)
{
    // The current z is read back in because the setter takes all three axes.
    tr.SetLocalPosition({ x, y, tr.localPosition().z });
}

void TransformExt::SetLocalScaleXY(engine::Transform& tr, float x, float y)
{
    tr.SetLocalScale({ x, y, tr.localScale().z });
}

} // namespace Vantrel
