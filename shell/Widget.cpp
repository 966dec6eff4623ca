/*
 * Turns a type name into a widget name, finds its template and instantiates it, keeping found
 * template names in one shared map.
 */
#include "shell/Widget.h"

#include "engine/core/Templates.h"

namespace Vantrel {

std::map<std::string, std::string>& Widget::resourceCache() {
    static std::map<std::string, std::string> cache;
    return cache;
}

std::string Widget::WidgetName(const std::string& fullTypeName) {
    std::string name = fullTypeName;
    // "Vantrel::ToastHandler" is cut after the last colon to "ToastHandler", then loses the word
    // and gives "Toast"; a name without dot or colon stays whole.
    const std::size_t cut = name.find_last_of(".:");
    if (cut != std::string::npos) name.erase(0, cut + 1);
    const std::string word = kHandlerWord;
    for (std::size_t at = name.find(word); at != std::string::npos; at = name.find(word, at)) name.erase(at, word.size());
    return name;
}

bool Widget::IsCached(const std::string& widgetName) { return resourceCache().contains(widgetName); }

std::string Widget::TemplateFor(const std::string& widgetName) {
    auto& cache = resourceCache();
    if (const auto found = cache.find(widgetName); found != cache.end()) return found->second;
    const std::string templateName = kTemplateFolder + widgetName;
    if (!engine::Templates::Has(templateName)) {
        // A miss is not remembered, so each later request looks again and logs again.
        engine::Log::Error("Widget.Create: no template " + templateName);
        return {};
    }
    cache.emplace(widgetName, templateName);
    return templateName;
}

engine::SceneObject* Widget::Instantiate(const std::string& templateName) {
    engine::SceneObject* instance = engine::Templates::Instantiate(templateName);
    if (!instance) return nullptr;
    // Overrides the position and rotation saved in the template; the scale is left as it is.
    instance->transform().SetPosition(engine::Vec3::Zero());
    instance->transform().SetRotation(engine::Quat::Identity());
    return instance;
}

}  // namespace Vantrel
