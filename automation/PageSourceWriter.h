// Writes the page source the automation driver reads: an XML document "hierarchy" with one
// element for every active scene object that carries a behaviour of the retained-mode UI
// toolkit (or a canvas), nested as the objects are, with the object's name, path, index
// among its siblings, Sticky id, active flags, screen bounds and whether it is clickable or
// checkable. Objects without such a behaviour add no element; their children hang on the
// nearest element above. Element names are the object names made safe for XML; every
// attribute value is escaped by the XML writer. Main thread.
#pragma once

#include <string>

namespace Orvane {

class PageSourceWriter {
public:
    static constexpr const char* kRootElement = "hierarchy";
    static constexpr const char* kObjectClass = "EmberEngine.SceneNode";

    // The XML text, without indentation or declaration.
    static std::string Write();
    // An object name as an XML element name: "(", ")" and white space become ".", as does
    // anything else XML does not allow in a name; a name that cannot start one gets "_" first.
    static std::string ElementName(const std::string& objectName);
};

}  // namespace Orvane
