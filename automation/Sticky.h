// Gives a scene object an id for the automation driver that does not depend on instance ids:
// "Orvane-" and a GUID (with "UNSAFE-" between them until the component has been reset by
// the tooling that placed it), kept with the object; a template that sets the GUID gives its
// objects the same id in every run. Element ids of the object's components are this id, ":"
// and the component's type name. It also remembers the object's path and name as last read.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Orvane {

class Sticky : public engine::Component {
public:
    static constexpr const char* kIdPrefix = "Orvane-";
    static constexpr const char* kUnsafeMark = "UNSAFE-";
    static constexpr const char* kSecondStickyError =
        "Orvane.Sticky Error - You cannot attach more than one Sticky component to a single game object.";

    // An empty GUID is made at once.
    explicit Sticky(std::string guid = "");

    std::string Id() const;
    // Recomputed and stored on every read.
    const std::string& Path();
    const std::string& Name();
    void CalculatePath();
    void CalculateName();
    // The tooling's reset: the id is safe from now on; GUID made when missing, path and name computed.
    void Reset();
    // Checks that the object carries no other Sticky, then computes path and name.
    void Start() override;

    std::string m_sUniqueGuid;
    bool m_bUnsafe = true;
    std::string m_sPath;
    std::string m_sName;

private:
    void EnsureGuid();
};

}  // namespace Orvane
