// Short ways to build a graph, arrange it and look at the result.
#pragma once

#include "model/item_test_fixture.h"

using Boxes = std::vector<ComPtr<IBoxItem>>;
using Arrows = std::vector<ComPtr<IArrowItem>>;
using Line = std::vector<Point>;
using Reports = std::vector<std::pair<long, long>>;

class LayoutTest : public ItemTest
{
protected:
    // Adds to `boxes`, each in a place of its own well away from the origin.
    void AddBoxes(const std::vector<Size>& sizes)
    {
        for (const Size size : sizes)
        {
            const long index = static_cast<long>(boxes.size());
            boxes.push_back(Box(300 + index % 100 * 150, 400 + index / 100 * 150, size.cx, size.cy));
        }
    }
    void AddSquares(size_t count) { AddBoxes(std::vector(count, Size(40, 40))); }

    // Adds to `arrows`, by the indexes of the boxes.
    void Link(const std::vector<std::pair<int, int>>& pairs)
    {
        for (const auto& [from, to] : pairs)
            arrows.push_back(Arrow(boxes[from], boxes[to]));
    }

    template <class Options>
    HRESULT Arrange(const ComPtr<Options>& options)
    {
        return diagram->ArrangeDiagram(options.Get());
    }

    void Clear()
    {
        diagram->ClearAll();
        boxes.clear();
        arrows.clear();
    }

    // The top left corners of `boxes`.
    Line Places() const
    {
        Line places;
        for (const auto& box : boxes)
            places.push_back(Place(box));
        return places;
    }

    // The arguments of LayoutProgress so far. It forgets all events.
    Reports TakeProgress()
    {
        Reports reports;
        for (const Event& event : events->All())
            if (event.id == evLayoutProgress)
                reports.emplace_back(event.Number(0), event.Number(1));
        events->Clear();
        return reports;
    }

    Boxes boxes;
    Arrows arrows;
};
