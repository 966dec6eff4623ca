// Makes the desktop's stand-in of the device locale report `country`, as a device in that
// country would; the consent and attribution rules depend on it.
#pragma once

#include "engine/native/NativeClass.h"
#include "engine/native/NativeRegistry.h"

#include <memory>
#include <string>

inline void PoseAsCountry(const std::string& country)
{
    auto localeClass = engine::NativeClass::Create("java.util.Locale");
    localeClass->DefineMethod("getDefault", [country](const engine::NativeArgs&) -> engine::NativeValue {
        auto locale = std::make_shared<engine::NativeObject>("java.util.Locale");
        locale->DefineMethod("getCountry", [country](const engine::NativeArgs&) -> engine::NativeValue { return country; });
        return engine::NativeObjectPtr(locale);
    });
    engine::NativeRegistry::Register(localeClass);
}
