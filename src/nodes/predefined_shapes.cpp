#include "nodes/predefined_shapes.h"

#include "nodes/shape_template.h"

#include <cctype>
#include <cstdlib>
#include <tuple>

namespace
{
class PathReader
{
public:
    explicit PathReader(PredefinedShape::Path path) : rest(path ? path : "") {}

    // The letter of the next element; 0 at the end of the path.
    char NextElement()
    {
        while (*rest == ' ')
            ++rest;
        if (std::isalpha(*rest))
            letter = *rest++;
        else if (!*rest)
            letter = 0;
        return letter;
    }

    // Calls one of the template's Add methods with as many numbers as it takes.
    template <class... Numbers>
    void Feed(IShapeTemplate& shape, HRESULT (IShapeTemplate::*add)(Numbers...))
    {
        ThrowIfFailed(std::apply(add, std::tuple<IShapeTemplate&, Numbers...>{shape, Numbers{NextNumber()}...}));
    }

private:
    short NextNumber()
    {
        char* end = nullptr;
        const long number = std::strtol(rest + (*rest == ','), &end, 10);
        rest = end;
        return static_cast<short>(number);
    }

    const char* rest;
    char letter = 0;
};

void AddPath(ShapeTemplate& shape, PredefinedShape::Path path, auto addLine, auto addBezier, auto addArc)
{
    PathReader reader(path);
    while (const char letter = reader.NextElement())
        switch (letter)
        {
        case 'L': reader.Feed(shape, addLine); break;
        case 'B': reader.Feed(shape, addBezier); break;
        case 'A': reader.Feed(shape, addArc); break;
        default: shape.SetEllipseOutline();
        }
}

void Build(const PredefinedShape& definition)
{
    using I = IShapeTemplate;
    const auto shape = MakeCom<ShapeTemplate>();
    const auto addFigure = [&](PredefinedShape::Path path) {
        AddPath(*shape, path, &I::AddOutlineStraight, &I::AddOutlineBezier, &I::AddOutlineArc);
    };

    addFigure(definition.outline);
    for (const auto path : definition.decorations)
        AddPath(*shape, path, &I::AddDecorationLine, &I::AddDecorationBezier, &I::AddDecorationArc);
    for (const auto& fill : definition.fills)
        if (fill.figure)
        {
            ThrowIfFailed(shape->StartFilledDecoration(fill.color));
            addFigure(fill.figure);
            shape->EndFilledDecoration();
        }
    AddPath(*shape, definition.textArea, &I::AddTextStraight, &I::AddTextBezier, &I::AddTextArc);
    if (definition.anchorPattern)
        shape->anchorPatternName = definition.anchorPattern;
    shape->Complete(definition.id);
}
}  // namespace

void BuildPredefinedShapes()
{
    for (const PredefinedShape& definition : PredefinedShapes())
        Build(definition);
}

void FreePredefinedShapes() { ShapeTemplateRegistry::Clear(); }

std::span<const BYTE> PredefinedPolygon(long number)
{
    const std::wstring name = L"SHAPE" + std::to_wstring(int64_t{number} + 1);
    const HRSRC resource = FindResourceW(ModuleInstance(), name.c_str(), L"SHAPE");
    const void* bytes = resource ? LockResource(LoadResource(ModuleInstance(), resource)) : nullptr;
    if (!bytes)
        return {};
    return {static_cast<const BYTE*>(bytes), SizeofResource(ModuleInstance(), resource)};
}
