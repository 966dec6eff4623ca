// What the logging facade reads from the profile, the platform and the device: the EU test
// and the stored GDPR consent that make up the consent rule, and the identity values the
// crash reporter is set up with. The framework's start-up hands a filled policy to
// Debugger::Start; an empty hook reads as false or as empty text.
#pragma once

#include <functional>
#include <string>

namespace Vantrel::Diagnostics {

struct LogPolicy {
    std::function<bool()> isEU;                  // the device country is in the EU list
    std::function<bool()> isGDPRAgreed;          // the stored GDPR consent
    std::function<std::string()> appVersion;     // the app's version text
    std::function<std::string()> deviceModel;
    std::function<std::string()> userId;         // the profile's advertiser id
    std::function<std::string()> installTime;    // the profile's stored install time text
    std::function<std::string()> installVersion; // the profile's install version
};

} // namespace Vantrel::Diagnostics
