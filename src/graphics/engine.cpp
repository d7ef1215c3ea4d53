#include "graphics/engine.h"

#include "graphics/gdi/classic_engine.h"

namespace Tessel
{
std::unique_ptr<GraphicsEngine> CreateEngine(EGraphicsEngine) { return std::make_unique<ClassicEngine>(); }
}  // namespace Tessel
