// What a control keeps for routing its arrows: the options, and the workspace that one route after another uses.
#pragma once

#include "links/route_search.h"
#include "links/routing_options.h"

struct Router
{
    // The settings must outlive the router.
    explicit Router(const Settings& settings) : options(MakeCom<RoutingOptions>(settings)) {}
    Router(const Router&) = delete;
    Router& operator=(const Router&) = delete;
    ~Router() { options->Detach(); }

    const ComPtr<RoutingOptions> options;
    RoutingGrid grid;
    RouteSearch search;
};
