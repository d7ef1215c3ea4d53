/*
 * Makes the engine for a type; every value other than geGdiPlus, even an undefined one, gets
 * ClassicEngine.
 */
#include "graphics/engine.h"

#include "graphics/gdi/classic_engine.h"
#include "graphics/gdiplus/gdiplus_engine.h"

namespace Tessel
{
std::unique_ptr<GraphicsEngine> CreateEngine(EGraphicsEngine type)
{
    if (type == geGdiPlus)
        return std::make_unique<GdiPlusEngine>();
    return std::make_unique<ClassicEngine>();
}
}  // namespace Tessel
