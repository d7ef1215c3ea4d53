// How the control tells other objects of this module, such as an Overview, about its view.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

namespace Tessel
{
// Subscribers are called in the order in which they subscribed, and may unsubscribe at any time.
class event
{
public:
    void Subscribe(const void* subscriber, std::function<void()> handler)
    {
        subscriptions.push_back({subscriber, std::move(handler)});
    }

    void Unsubscribe(const void* subscriber)
    {
        std::erase_if(subscriptions, [&](const Subscription& entry) { return entry.subscriber == subscriber; });
    }

    void Raise() const
    {
        for (const Subscription& entry : std::vector(subscriptions))
            if (std::ranges::count(subscriptions, entry.subscriber, &Subscription::subscriber) > 0)
                entry.handler();
    }

private:
    struct Subscription
    {
        const void* subscriber;
        std::function<void()> handler;
    };

    std::vector<Subscription> subscriptions;
};
}  // namespace Tessel

struct ViewNotifications
{
    Tessel::event paint;
    Tessel::event size;
    Tessel::event scroll;
    Tessel::event zoom;
    Tessel::event docBounds;
    Tessel::event measureUnit;
    Tessel::event content;  // a part of the document is to be drawn again, also where the view does not show it
};
