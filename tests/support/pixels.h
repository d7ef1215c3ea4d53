// What was drawn, as pixels that a test can look at, and a check for leaked GDI objects.
#pragma once

#include "geometry/geometry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class Pixels
{
public:
    // Lets `draw` paint on a white bitmap.
    Pixels(Size size, const std::function<void(HDC)>& draw);

    Rect Bounds() const { return {0, 0, size.cx, size.cy}; }
    COLORREF At(Point point) const;

    // How many pixels have the colour, in all or in a part whose right and bottom edges are outside it.
    int Count(COLORREF color) const { return Count(color, Bounds()); }
    int Count(COLORREF color, const Rect& area) const;

    // The smallest rectangle around the pixels of a colour, or around those that differ; all zero for none.
    Rect BoundsOf(COLORREF color) const;
    Rect DifferenceFrom(const Pixels& other) const;

    void SavePng(const std::wstring& path) const;

private:
    Rect BoundsWhere(const std::function<bool(Point)>& matches) const;

    Size size;
    std::vector<RGBQUAD> pixels;
};

// Each of red, green and blue within `tolerance`, for colours that were blended.
testing::AssertionResult IsNearColor(COLORREF actual, COLORREF expected, int tolerance = 2);

int LiveGdiObjects();

// How many more GDI objects are alive after `action` has run a few times. A first run, which fills caches, is free.
int LeakedGdiObjects(const std::function<void()>& action);
