/* A shape library written in C from the documented signatures alone, without the C++ header. Its one shape is the
   ellipse inscribed in the box. */
#include <windows.h>

#include <math.h>

__declspec(dllexport) void GetLibCLSID(CLSID* id)
{
    static const CLSID ellipses = {0xE111F5E5, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
    *id = ellipses;
}

/* Where the ellipse has its centre, and its half axes. */
struct Ellipse
{
    double x, y, a, b;
};

static struct Ellipse Inscribed(const RECT* bounds)
{
    struct Ellipse ellipse = {(bounds->left + bounds->right) / 2.0, (bounds->top + bounds->bottom) / 2.0,
                              (bounds->right - bounds->left) / 2.0, (bounds->bottom - bounds->top) / 2.0};
    return ellipse;
}

__declspec(dllexport) int ContainsPoint(const RECT bounds, const POINT point, int shape)
{
    const struct Ellipse e = Inscribed(&bounds);
    const double u = (point.x - e.x) / e.a, v = (point.y - e.y) / e.b;
    (void)shape;
    return u * u + v * v <= 1 ? 1 : 0;
}

/* Solves |first + t (second - first)| = 1 in the ellipse's own measure for t between 0 and 1. */
__declspec(dllexport) POINT GetIntersection(const RECT bounds, const POINT first, const POINT second, int shape)
{
    const struct Ellipse e = Inscribed(&bounds);
    const double u = (first.x - e.x) / e.a, v = (first.y - e.y) / e.b;
    const double du = (second.x - first.x) / e.a, dv = (second.y - first.y) / e.b;
    const double a = du * du + dv * dv, b = 2 * (u * du + v * dv), c = u * u + v * v - 1;
    const double root = sqrt(b * b - 4 * a * c);
    double t = (-b + root) / (2 * a);
    POINT meeting = {(LONG)e.x, (LONG)e.y};
    (void)shape;
    if (t < 0 || t > 1)
        t = (-b - root) / (2 * a);
    if (a > 0 && t >= 0 && t <= 1)
    {
        meeting.x = (LONG)lround(first.x + t * (second.x - first.x));
        meeting.y = (LONG)lround(first.y + t * (second.y - first.y));
    }
    return meeting;
}
