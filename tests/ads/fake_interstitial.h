// A scripted interstitial placement for the ad manager tests: it loads only when the test
// says so and keeps the callbacks of its show, so a test closes the ad when it wants,
// whatever network placements the game itself builds.
#pragma once

#include "ads/Interstitial.h"

#include <functional>
#include <string>
#include <utility>

class FakeInterstitial : public Vantrel::Promotion::Interstitial {
public:
    bool IsLoadedImpl() const override { return loaded; }
    bool IsLoadableImpl() const override { return true; }
    void Show(const std::string& zone, std::function<void()> opened, std::function<void(bool)> closed) override
    {
        shownZone = zone;
        loaded = false;
        onOpened = std::move(opened);
        onClosed = std::move(closed);
    }
    // The network's answers: the ad on screen, then gone.
    void Open() const
    {
        if (onOpened)
            onOpened();
    }
    void Close(bool success) const
    {
        if (onClosed)
            onClosed(success);
    }

    bool loaded = false;
    std::string shownZone;
    std::function<void()> onOpened;
    std::function<void(bool)> onClosed;
};
