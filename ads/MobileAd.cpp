/*
 * Stores one set of handlers under a mutex and calls them outside it. Because the handler is
 * copied first, it may subscribe or unsubscribe without deadlocking, but a copy taken just before
 * an unsubscribe can still run afterwards.
 */
#include "ads/MobileAd.h"

namespace Vantrel::Promotion {

void MobileAd::Subscribe(Events events)
{
    std::lock_guard lock(mutex_);
    events_ = std::move(events);
}

void MobileAd::Raise(std::function<void()> Events::*event)
{
    std::function<void()> handler;
    {
        std::lock_guard lock(mutex_);
        handler = events_.*event;
    }
    if (handler)
        handler();
}

void MobileAd::RaiseFailedToLoad(const std::string& message)
{
    std::function<void(const std::string&)> handler;
    {
        std::lock_guard lock(mutex_);
        handler = events_.onFailedToLoad;
    }
    if (handler)
        handler(message);
}

}  // namespace Vantrel::Promotion
