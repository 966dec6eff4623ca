// The targeting-ads consent as the ad networks would take it: the consent setter of the
// platform calls ConsentAgree after it stored the flag, and the values for the networks are
// built and logged. No mediated network is part of this system, so nobody receives them.
#pragma once

#include <map>
#include <string>

namespace Vantrel {

class GDPRAgreeAdvertisement {
public:
    using ConsentValues = std::map<std::string, std::string>;

    static ConsentValues ConsentAgree(bool isAgreed);
};

} // namespace Vantrel
