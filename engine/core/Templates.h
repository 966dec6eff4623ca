// Object templates by name: a registry of functions that build an object tree, and
// Instantiate(name) that creates one. The root is created (named after the template, under
// the given parent), the builder adds components and children, then the tree wakes as one.
// Registered at start-up by the code that owns the content; used by pools, popups, effects.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class SceneObject;

class Templates {
public:
    using Builder = std::function<void(SceneObject& root)>;

    // Replaces a template of the same name.
    static void Register(std::string name, Builder builder);
    static void Unregister(std::string_view name);
    static bool Has(std::string_view name);
    static void Clear();

    // A new tree from the named template; null with a logged error when the name is unknown
    // or the builder fails (the partial tree is then destroyed).
    static SceneObject* Instantiate(std::string_view name, SceneObject* parent = nullptr);
};

}  // namespace engine
