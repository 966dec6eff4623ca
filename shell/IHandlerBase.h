// The handler of one screen (scene, popup or overlay): the component on the screen's root
// object that the scene manager drives by messages sent by method name. Every handler answers
// "DoDataExchange", sent right after its root is activated. The kinds derive from it.
#pragma once

namespace Vantrel {

class IHandlerBase {
public:
    virtual ~IHandlerBase() = default;

    virtual void DoDataExchange() = 0;
};

}  // namespace Vantrel
