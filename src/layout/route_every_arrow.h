// Routing all arrows of a diagram at once.
#pragma once

class IDocument;

// Whatever their AutoRoute. It neither records nor repaints.
void RouteEveryArrow(IDocument& document);
