// Device information as text: model, operating system, package name and version, product
// name, system language, region and the first network hardware address. The crash
// reporter's set-up reads the model; the rest has no caller in this app.
#pragma once

#include <string>

namespace Vantrel {

class InfoUtils {
public:
    static constexpr const char* PRODUCT_NAME_SETTING = "framework.productName";
    static constexpr const char* DEFAULT_PRODUCT_NAME = "Block Puzzle";

    std::string GetDeviceModel() const;
    std::string GetOperatingSystem() const;
    std::string GetPackageName() const;
    std::string GetApkVersion() const;
    std::string GetProductName() const;
    // The system language by name ("English"), from the user's locale.
    std::string GetLanguage() const;
    // The current region's two-letter code.
    std::string GetCountry() const;
    std::string GetMacAddress() const;
    std::string GetUuid() const;
};

} // namespace Vantrel
