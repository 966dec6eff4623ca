/*
 * Keeps builder functions in one process-wide map and turns a name into a finished object tree.
 * Instantiate looks the builder up, creates the root inside a build scope and hands it to the
 * builder; a builder that throws costs the caller only a null result, since the exception is
 * logged here and goes no further.
 */
#include "engine/core/Templates.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Created on first use, so registering from another file's static initialiser works. The
// transparent std::less<> lets a string_view be looked up without building a string.
std::map<std::string, Templates::Builder, std::less<>>& Registry() {
    static std::map<std::string, Templates::Builder, std::less<>> registry;
    return registry;
}

}  // namespace

void Templates::Register(std::string name, Builder builder) { Registry()[std::move(name)] = std::move(builder); }

void Templates::Unregister(std::string_view name) {
    auto& registry = Registry();
    if (auto it = registry.find(name); it != registry.end()) registry.erase(it);
}

bool Templates::Has(std::string_view name) { return Registry().find(name) != Registry().end(); }

void Templates::Clear() { Registry().clear(); }

SceneObject* Templates::Instantiate(std::string_view name, SceneObject* parent) {
    auto it = Registry().find(name);
    if (it == Registry().end()) {
        Log::Error("No object template named '" + std::string(name) + "'");
        return nullptr;
    }
    // A copy: the builder may register or drop templates while it runs.
    const Builder builder = it->second;
    // Outlives the builder and, on failure, the DestroyNow below, so a partial tree is gone before
    // the scope closes.
    World::BuildScope scope;
    SceneObject* root = World::Create(std::string(name), parent);
    try {
        builder(*root);
        return root;
    } catch (const std::exception& e) {
        Log::Error("Building object template '" + std::string(name) + "' failed: " + e.what());
    } catch (...) {
        Log::Error("Building object template '" + std::string(name) + "' failed");
    }
    World::DestroyNow(root);
    return nullptr;
}

}  // namespace engine
