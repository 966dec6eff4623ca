// An older login component kept beside AccountServerTool: it remembers a login in its own
// flag only and stores nothing in the account. Nothing in the game uses it.
#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace Vantrel {

class LoginServer : public engine::Component {
public:
    using Callback = std::function<void(bool ok)>;

    void autoLogin(Callback callback);
    bool isLogin() const { return isLogin_; }

private:
    bool isLogin_ = false;
};

} // namespace Vantrel
