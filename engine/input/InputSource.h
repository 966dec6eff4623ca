// InputSource: something besides the window that feeds events into each Input phase, such as a
// test's script of presses and drags. Input knows its sources only through this interface, so a
// source may build on Input's feed calls without Input knowing the source.
#pragma once

namespace engine {

class InputSource {
public:
    virtual ~InputSource() = default;
    // Feeds the events due in this frame (called once per Input phase, after window events).
    virtual void FeedDueEvents() = 0;
    // Drops everything queued (called by Input::Reset).
    virtual void Clear() = 0;
};

}  // namespace engine
