// Makes widget instances from their object templates by type: the widget of a component type
// is the template "widgets/" followed by the type's name without "Handler" (a ToastHandler
// comes from "widgets/Toast"). Templates found once are remembered for the whole run. A
// missing template or an instance without the component is reported and gives nothing.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Vantrel {

class Widget {
public:
    static constexpr const char* kTemplateFolder = "widgets/";
    static constexpr const char* kHandlerWord = "Handler";

    // The component T of a new instance at the origin, unturned; null when it cannot be made.
    template <class T>
    static T* Create();

    // The type's name with its namespaces ("Vantrel::ToastHandler"), or its kFullTypeName.
    template <class T>
    static std::string FullTypeName();
    // The widget name of a full type name: its last part without any "Handler".
    static std::string WidgetName(const std::string& fullTypeName);
    // Whether the template of a widget name has been found before.
    static bool IsCached(const std::string& widgetName);

private:
    // The template of a widget name, looked up and remembered on first use; empty when there
    // is no such template (logged).
    static std::string TemplateFor(const std::string& widgetName);
    static engine::SceneObject* Instantiate(const std::string& templateName);
    static std::map<std::string, std::string>& resourceCache();
};

template <class T>
std::string Widget::FullTypeName() {
    if constexpr (requires { T::kFullTypeName; }) {
        return T::kFullTypeName;
    } else {
        int status = 0;
        std::unique_ptr<char, decltype(&std::free)> demangled(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), &std::free);
        return status == 0 && demangled ? std::string(demangled.get()) : std::string(typeid(T).name());
    }
}

template <class T>
T* Widget::Create() {
    const std::string fullName = FullTypeName<T>();
    const std::string templateName = TemplateFor(WidgetName(fullName));
    if (templateName.empty()) return nullptr;
    engine::SceneObject* instance = Instantiate(templateName);
    T* component = instance ? instance->GetComponent<T>() : nullptr;
    if (!instance) engine::Log::Error("Widget.Create Fail : " + fullName);
    return component;
}

}  // namespace Vantrel
