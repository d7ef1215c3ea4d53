// Documents name a shape template by its id only.
#pragma once

#include "model/document.h"
#include "model/events.h"
#include "nodes/shape_template.h"

// An unknown id raises ShapeNotDefined, whose sink may register it. If none does, the first template stands in.
inline ShapeTemplate& ShapeOfStoredId(IDocument& document, std::wstring_view id)
{
    if (!ShapeTemplateRegistry::Find(id))
        document.Events().FireShapeNotDefined(id);
    ShapeTemplate* const shape = ShapeTemplateRegistry::Find(id);
    return shape ? *shape : ShapeTemplateRegistry::First();
}
