// The small vocabulary that items, and the code that drives them, share.
#pragma once

#include <cstdint>
#include <vector>

class CArrow;

// The numbers are stored in item streams and undo images.
enum class ItemType : uint32_t
{
    Box,
    Table,
    Arrow,
    Selection,
    DummyNode,
    DecorationLine
};

inline constexpr long kNoHandle = -1;
inline constexpr long kNoAnchor = -1;
inline constexpr long kWholeTable = -1;  // in place of a row

struct CellPosition
{
    long column = 0;
    long row = 0;

    bool operator==(const CellPosition&) const = default;
};

// An end of an arrow. Seen from a node, Origin stands for its outgoing arrows and Destination for its incoming ones.
enum class ArrowEnd : uint8_t
{
    Origin,
    Destination
};

constexpr ArrowEnd Opposite(ArrowEnd end) { return end == ArrowEnd::Origin ? ArrowEnd::Destination : ArrowEnd::Origin; }

// Which ends of an arrow follow their nodes.
enum class FollowingEnds
{
    All,
    OnlyModifying  // those on a node that is being modified
};

// Whether an operation takes in an item's arrows and subordinates too.
enum class Dependants
{
    Exclude,
    Include
};

enum class Rotation
{
    Ignore,
    Apply
};

using ArrowList = std::vector<CArrow*>;
