// A two-dimensional array in one block, stored column by column.
#pragma once

#include <cstddef>
#include <vector>

namespace Tessel
{
template <class T>
class Matrix
{
public:
    Matrix() = default;
    Matrix(long width, long height) { Reset(width, height); }

    // Gives the matrix this size with every cell zero. The block is kept when it is large enough.
    void Reset(long newWidth, long newHeight)
    {
        cells.assign(static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight), T{});
        width = newWidth;
        height = newHeight;
    }

    long Width() const { return width; }
    long Height() const { return height; }
    bool Contains(long x, long y) const { return x >= 0 && x < width && y >= 0 && y < height; }

    decltype(auto) operator()(long x, long y) { return cells[IndexOf(x, y)]; }
    decltype(auto) operator()(long x, long y) const { return cells[IndexOf(x, y)]; }

private:
    size_t IndexOf(long x, long y) const
    {
        return static_cast<size_t>(x) * static_cast<size_t>(height) + static_cast<size_t>(y);
    }

    long width = 0;
    long height = 0;
    std::vector<T> cells;
};
}  // namespace Tessel
