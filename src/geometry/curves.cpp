/*
 * Calculates points on ellipses and cubic Bezier curves, flattens both into lists of points, and
 * measures how far a point is from a curve. The ellipse functions all rest on EllipsePoint. The
 * distance is found segment by segment: a coarse scan picks a starting parameter and a secant
 * search refines it. Calculations run in floating point, and results are truncated toward zero.
 */
#include "geometry/curves.h"

namespace
{
// Slightly less than two pi. The number of points in an outline depends on it.
constexpr double kFullTurn = 6.283185307;
// Serves both as the squared distance that counts as touching the curve and as the gradient that
// counts as flat.
constexpr double kZero = 1e-5;

double Radians(double degrees) { return degrees * kFullTurn / 360; }

Point EllipsePoint(Point p, Point q, double radians)
{
    // The corners may come in either order, and the difference is taken in 64 bits so it cannot
    // overflow. For corners (0, 0) and (100, 50), angle 0 gives (100, 25).
    const auto radius = [](long a, long b) { return static_cast<float>(std::abs(int64_t{a} - b)) * 0.5f; };
    const auto center = [](long a, long b) { return (static_cast<double>(a) + b) * 0.5; };
    return {Truncate(radius(p.x, q.x) * std::cos(radians) + center(p.x, q.x)),
            Truncate(radius(p.y, q.y) * std::sin(radians) + center(p.y, q.y))};
}

void AppendEllipsePoints(std::vector<Point>& list, Point p, Point q, double from, double to, int stepsPerTurn)
{
    const double step = kFullTurn / stepsPerTurn;
    // The bound is inclusive, but the repeated addition rounds, so whether a point falls exactly
    // at `to` is not certain. FlattenArc therefore adds its end point itself.
    for (double angle = from; angle <= to; angle += step)
        list.push_back(EllipsePoint(p, q, angle));
}

// One coordinate of a Bezier segment, less that of the point, as a polynomial in s from -1 to 1.
struct Cubic
{
    // Here s = -1 is the start and s = 1 the end. For 0, 0, 8, 8 and a point at 0, the
    // coefficients are -2, 0, 6 and 4, so At(0) is 4 and At(1) is 8. The initialisers of `c` and
    // `d` use `a` and `b`, which must stay declared before them.
    Cubic(double p0, double p1, double p2, double p3, double point)
        : a(((p1 - p2) * 3 + (p3 - p0)) / 8), b((p0 + p3 - p1 - p2) * 3 / 8), c((p3 - p0) / 2 - a),
          d((p0 + p3) / 2 - b - point)
    {}

    double At(double s) const { return ((a * s + b) * s + c) * s + d; }
    double SlopeAt(double s) const { return (3 * a * s + 2 * b) * s + c; }

    double a, b, c, d;
};

struct Sample
{
    Sample(const Cubic& x, const Cubic& y, double s)
        : s(s), squaredDistance(x.At(s) * x.At(s) + y.At(s) * y.At(s)),
          gradient(x.At(s) * x.SlopeAt(s) + y.At(s) * y.SlopeAt(s))
    {}

    double s;
    double squaredDistance;
    double gradient;
};

constexpr int kCoarseSteps = 9;
constexpr double kCoarseStep = 2.0 / kCoarseSteps;

Sample NearestCoarseSample(const Cubic& x, const Cubic& y)
{
    Sample nearest(x, y, -1);
    // Ten samples at most, from -1 to 1, ending early once one touches the curve. On a tie the
    // earlier one stays.
    for (int step = 1; step <= kCoarseSteps && nearest.squaredDistance >= kZero; ++step)
        if (const Sample sample(x, y, -1 + step * kCoarseStep); sample.squaredDistance < nearest.squaredDistance)
            nearest = sample;
    return nearest;
}

// A secant search for the zero of the gradient. Answers the last sample taken.
Sample Refine(const Cubic& x, const Cubic& y, Sample previous)
{
    constexpr int kMaxSamples = 20;
    constexpr double kSettled = 1e-4;

    // The search needs two samples. The second lies one coarse step further on, or inside the
    // range if that would pass the end: from s = 1 it is taken at about 0.78.
    Sample current(x, y, previous.s + kCoarseStep > 1 ? 1 - kCoarseStep : previous.s + kCoarseStep);
    for (int taken = 1; taken < kMaxSamples; ++taken)
    {
        if (current.squaredDistance < kZero || std::fabs(current.gradient) < kZero)
            break;
        const double change = current.gradient - previous.gradient;
        // Where the line through both gradients crosses zero: with -2 at s = 0 and 2 at s = 0.5
        // the guess is 0.25. When the gradients are nearly equal the division would be unusable,
        // so the midpoint is taken.
        const double guess = std::fabs(change) > kZero
                                 ? (current.gradient * previous.s - current.s * previous.gradient) / change
                                 : (previous.s + current.s) / 2;
        const double next = std::clamp(guess, -1.0, 1.0);
        if (std::fabs(next - current.s) < kSettled)
            break;
        previous = current;
        current = Sample(x, y, next);
    }
    return current;
}

long DistanceToBezierSegment(Point p, std::span<const Point> c)
{
    const Cubic x(c[0].x, c[1].x, c[2].x, c[3].x, p.x);
    const Cubic y(c[0].y, c[1].y, c[2].y, c[3].y, p.y);
    const Sample coarse = NearestCoarseSample(x, y);
    return Truncate(std::sqrt((coarse.squaredDistance > kZero ? Refine(x, y, coarse) : coarse).squaredDistance));
}
}  // namespace

Point BezierSegmentPoint(std::span<const Point> points, size_t segment, float t)
{
    // Neighbouring segments share an end point: segment 0 uses points 0 to 3, segment 1 uses
    // points 3 to 6.
    const auto c = points.subspan(3 * segment, 4);
    const float u = 1 - t;
    const auto blend = [&](float p0, float p1, float p2, float p3) {
        return Truncate(u * u * u * p0 + 3 * t * u * u * p1 + 3 * t * t * u * p2 + t * t * t * p3);
    };
    return {blend(c[0].x, c[1].x, c[2].x, c[3].x), blend(c[0].y, c[1].y, c[2].y, c[3].y)};
}

// 360 becomes 0 because kFullTurn falls just short of a full circle. With corners (0, 0) and (100,
// 50), the tiny negative sine would give 24 for y after truncation instead of 25.
Point PointOnEllipse(Point p, Point q, long angle) { return EllipsePoint(p, q, Radians(angle == 360 ? 0 : angle)); }

void FlattenBezier(std::vector<Point>& list, Point p0, Point p1, Point p2, Point p3, int steps)
{
    const std::array controlPoints{p0, p1, p2, p3};
    const float step = 1.0f / steps;
    for (float t = 0; t < 1; t += step)
        list.push_back(BezierSegmentPoint(controlPoints, 0, t));
    // The end is added exactly, not calculated. Four steps give t = 0, 0.25, 0.5 and 0.75 and then
    // this point, five in all. Flattening adjoining segments into one list puts their joint in
    // twice.
    list.push_back(p3);
}

void FlattenBezierSegment(std::vector<Point>& list, std::span<const Point> fourPoints, int steps)
{
    FlattenBezier(list, fourPoints[0], fourPoints[1], fourPoints[2], fourPoints[3], steps);
}

void FlattenEllipse(std::vector<Point>& list, Point p, Point q, int steps)
{
    AppendEllipsePoints(list, p, q, 0, kFullTurn, steps);
}

void FlattenArc(std::vector<Point>& list, Point p, Point q, long start, long sweep, int stepsPerTurn)
{
    // Further turns add nothing to the outline, and a stored sweep can ask for millions of them.
    constexpr long kLongestSweep = 720;
    // Whole turns are removed but the direction of the end is kept: a sweep of 1000 becomes 360 +
    // 280 = 640.
    const long drawn = sweep > kLongestSweep ? 360 + sweep % 360 : sweep;
    AppendEllipsePoints(list, p, q, Radians(start), Radians(Add(start, drawn)), stepsPerTurn);
    list.push_back(PointOnEllipse(p, q, Add(start, sweep)));
}

long DistanceToBezier(Point p, std::span<const Point> points)
{
    long best = kNoDistance;
    // Seven points make two segments, starting at 0 and 3. Fewer than four make none, and the
    // answer is kNoDistance. A distance of 0 cannot be improved, so it ends the loop.
    for (size_t first = 0; first + 3 < points.size() && best > 0; first += 3)
        best = std::min(best, DistanceToBezierSegment(p, points.subspan(first, 4)));
    return best;
}
