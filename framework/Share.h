// The feedback and privacy links (namespace VTCommon): each sets its recover point, opens its
// page (an address from the settings file) through the engine's URL opener and tells the ad
// host to skip the next splash ad; with no address (the default) or one that does not open, a
// toast says the page is not available. Main thread.
#pragma once

#include <string>

namespace VTCommon {

class Share {
public:
    static constexpr const char* FEEDBACK_URL_SETTING = "framework.feedbackUrl";
    static constexpr const char* PRIVACY_URL_SETTING = "framework.privacyPolicyUrl";
    // Said when the build has no page behind a link.
    static constexpr const char* PAGE_NOT_AVAILABLE_TOAST = "This page is not available";

    static void SendFeedback();
    // The publisher part of the bundle identifier ("com.vantrel.unknown" gives "vantrel").
    static std::string GetPubId();
    static void ShowPrivacyPolicyNotice();
};

} // namespace VTCommon
