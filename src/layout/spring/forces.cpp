// Links pull their nodes towards a distance, and nodes that are close push each other apart.
#include "layout/random_sequence.h"
#include "layout/spring/spring_settings.h"
#include "layout/spring/spring_system.h"

namespace
{
// The part of a velocity that lasts into the next round, and the part left to a vertex held back
// at the fence.
constexpr double kDamping = 0.25;
constexpr double kStiffness = 1.0 / 3;
constexpr double kLeastDistance = 0.0001;
// A center needs at least five links.
constexpr long kMostLinksOutsideCluster = 4;

// What acts between two nodes, in units of NodeDistance.
struct PairRules
{
    double restLength;
    double repulsionRange;
    double crowdedDivisor;
    double kick;
};

// With a NodeDistance of 100, ordinary pairs repel within 250, are crowded within 20 and get a
// kick of 100. For two cluster centers the numbers are 450, 100 and 500.
constexpr PairRules kOrdinaryPair{.restLength = 1, .repulsionRange = 2.5, .crowdedDivisor = 5, .kick = 1};
constexpr PairRules kClusterPair{.restLength = 4, .repulsionRange = 4.5, .crowdedDivisor = 1, .kick = 5};

double Square(double value) { return value * value; }

// The same for a given NodeDistance, in the form that the innermost loop needs.
struct RepulsionLimits
{
    RepulsionLimits(const PairRules& rules, long distance)
        : rangeSquared(Square(distance * rules.repulsionRange)),
          crowdedSquared(Square(distance / rules.crowdedDivisor)), kick(distance * rules.kick)
    {}

    double rangeSquared;
    double crowdedSquared;
    double kick;
};

bool IsClusterCenter(const SpringVertexData& vertex, const SpringSettings& settings)
{
    return settings.EnableClusters && vertex.linkCount > kMostLinksOutsideCluster;
}

// The more links a node has, the less it gives way to each.
double ComplianceOf(const SpringVertexData& vertex) { return std::pow(0.7, vertex.linkCount + 0.1); }

std::vector<PointD> ComputeAttractions(const SpringSystem& system, const SpringSettings& settings)
{
    std::vector<PointD> attractions(system.vertices.size());
    for (const SpringEdgeData& edge : system.edges)
    {
        if (!edge.isSpring)
            continue;
        const SpringVertexData &origin = system.vertices[edge.origin], &destination = system.vertices[edge.destination];
        const double dx = origin.center.x - destination.center.x, dy = origin.center.y - destination.center.y;
        // Keeps the division below from failing. With both centers in one place dx and dy are 0,
        // so the spring moves nothing and Kick() has to part them.
        const double measured = std::sqrt(dx * dx + dy * dy), distance = measured == 0 ? kLeastDistance : measured;

        const bool cluster = IsClusterCenter(origin, settings) && IsClusterCenter(destination, settings);
        const double restLength = (cluster ? kClusterPair : kOrdinaryPair).restLength *
                                  Add(settings.NodeDistance, Middle(origin.radius, destination.radius));
        // Dividing by the distance here makes the products with dx and dy a force along the line.
        // At rest length 100 and distance 160 the force is -0.125, which times 160 gives a pull of
        // 20, a third of the excess. Below the rest length the sign turns and the spring pushes.
        const double force = (restLength - distance) * kStiffness / distance;

        const auto attract = [&](int vertex, double signedForce) {
            // Two centers take the force in full. With five links each, compliance would leave
            // them about 0.16 of it.
            const double share = cluster ? signedForce : signedForce * ComplianceOf(system.vertices[vertex]);
            attractions[vertex].x += share * dx;
            attractions[vertex].y += share * dy;
        };
        attract(edge.origin, force);
        attract(edge.destination, -force);
    }
    return attractions;
}

// Adds a random amount to a push, and may reverse all of it.
void Kick(PointD& push, double strength, double spread, RandomSequence& random)
{
    // At least 1, because it divides below.
    const long modulus = std::max(Truncate(std::abs(spread)), 1L);
    // For ordinary nodes in one place and a NodeDistance of 100, strength is 100 and spread 300,
    // so each coordinate gains 50 to 349. The order of the four draws is part of what a seed
    // reproduces.
    push.x += random.Draw() % modulus + strength * 0.5;
    push.y += random.Draw() % modulus + strength * 0.5;
    if (random.Draw() % 2 == 1)
        push.x = -push.x;
    if (random.Draw() % 2 == 1)
        push.y = -push.y;
}

// The others decide only the direction; the length is 2, or 0 when none is near.
PointD ComputeRepulsion(const SpringSystem& system, const SpringVertexData& vertex, const SpringSettings& settings,
                        RandomSequence& random)
{
    const RepulsionLimits ordinary(kOrdinaryPair, settings.NodeDistance), wide(kClusterPair, settings.NodeDistance);
    const bool mayCluster = IsClusterCenter(vertex, settings);
    // Only a first filter. A center looks as far as the wide range, and its ordinary neighbors
    // beyond their own range are dropped by the last test in the loop.
    const double reachSquared = (mayCluster ? wide : ordinary).rangeSquared;

    PointD push;
    for (const SpringVertexData& other : system.vertices)
    {
        const double dx = vertex.center.x - other.center.x, dy = vertex.center.y - other.center.y;
        const double squared = dx * dx + dy * dy;
        // Compares addresses, since another vertex at the same point must still be pushed away.
        if (squared > reachSquared || &other == &vertex)
            continue;

        const bool cluster = mayCluster && IsClusterCenter(other, settings);
        // Among crowded nodes only the one with fewer links is kicked. The other, or both when the
        // links are equal, gets the regular push.
        const RepulsionLimits& limits = cluster ? wide : ordinary;
        if (squared == 0)
            Kick(push, limits.kick, limits.kick * 3, random);
        else if (squared <= limits.crowdedSquared && vertex.linkCount < other.linkCount)
            Kick(push, limits.kick, limits.kick, random);
        else if (squared < limits.rangeSquared)
        {
            const double weight = cluster ? vertex.linkCount + other.linkCount : 1;
            // The push falls with the cube of the distance: twice as far away, an eighth remains.
            // Centers with 5 and 6 links weigh 11.
            push.x += weight * dx / Square(squared);
            push.y += weight * dy / Square(squared);
        }
    }

    // Dividing by half the length gives length 2: a push of (3, 4) has half length 2.5 and becomes
    // (1.2, 1.6). The test keeps a zero push from being divided.
    const double halfLength = std::sqrt(Square(push.x) + Square(push.y)) * 0.5;
    return halfLength > 0 ? PointD{push.x / halfLength, push.y / halfLength} : PointD{};
}
}  // namespace

void ApplyForces(SpringSystem& system, const SpringSettings& settings, const Rect& fence, RandomSequence& random)
{
    // Centers stay put until all velocities are known, so each force is measured from the same
    // positions. Moving vertices in the first loop would make the result depend on their order.
    const std::vector<PointD> attractions = ComputeAttractions(system, settings);
    for (size_t index = 0; index < system.vertices.size(); ++index)
    {
        SpringVertexData& vertex = system.vertices[index];
        const PointD repulsion = ComputeRepulsion(system, vertex, settings, random);
        vertex.Velocity = {repulsion.x + attractions[index].x + vertex.Velocity.x * kDamping,
                           repulsion.y + attractions[index].y + vertex.Velocity.y * kDamping};
    }

    for (SpringVertexData& vertex : system.vertices)
    {
        const PointD moved{vertex.center.x + vertex.Velocity.x, vertex.center.y + vertex.Velocity.y};
        // The fence counts only with clusters enabled. A vertex whose move would end outside stays
        // where it is, and a velocity of 40 drops to 10, of which the next round carries on 2.5.
        if (settings.EnableClusters && !IsWithin(moved, fence))
            vertex.Velocity = {vertex.Velocity.x * kDamping, vertex.Velocity.y * kDamping};
        else
            vertex.center = moved;
    }
}
