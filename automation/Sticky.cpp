/*
 * Builds the object's id from a stored GUID and reads its path and name afresh from the scene
 * object. An existing GUID is never replaced, so Reset changes an id only by dropping its mark.
 */
#include "automation/Sticky.h"

#include "automation/Element.h"
#include "automation/ElementHandle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "framework/Guid.h"

namespace Orvane {

Sticky::Sticky(std::string guid) : m_sUniqueGuid(std::move(guid)) { EnsureGuid(); }

std::string Sticky::Id() const { return std::string(kIdPrefix) + (m_bUnsafe ? kUnsafeMark : "") + m_sUniqueGuid; }

const std::string& Sticky::Path()
{
    CalculatePath();
    return m_sPath;
}

const std::string& Sticky::Name()
{
    CalculateName();
    return m_sName;
}

void Sticky::CalculatePath() { m_sPath = Element::ConstructXPath(ElementHandle::OfTransform(*sceneObject())); }

void Sticky::CalculateName() { m_sName = sceneObject()->name(); }

void Sticky::Reset()
{
    m_bUnsafe = false;
    EnsureGuid();
    CalculatePath();
    CalculateName();
}

void Sticky::Start()
{
    // The count includes this component, so one is normal. A second is only logged, and start-up
    // carries on.
    if (sceneObject()->GetComponents<Sticky>().size() > 1)
        engine::Log::Error(kSecondStickyError);
    EnsureGuid();
    CalculatePath();
    CalculateName();
}

void Sticky::EnsureGuid()
{
    if (m_sUniqueGuid.empty())
        m_sUniqueGuid = Vantrel::Guid::NewText();
}

}  // namespace Orvane
