// Binary documents of any format version, put together field by field without the control's help.
#pragma once

#include "geometry/geometry.h"

#include "diagrex_idl.h"

#include <map>
#include <string>
#include <vector>

struct HandmadeSetting
{
    enum Width
    {
        Int32,
        Int16,
        Int8,
        Bool32,
        Bool8,
        Float,
        Text,  // the digits of the value
        Block  // no one property
    };

    long since;
    Width width;
    std::string name;  // of the property, if there is one
    long value = 0;
};

struct HandmadeDocument
{
    // Each setting gets a value of its own. Which flags are set depends on the version.
    explicit HandmadeDocument(long version);

    struct Box
    {
        long id;
        long zIndex;
        Rect bounds;
        std::wstring shape = L"Rectangle";
    };

    struct Arrow
    {
        long id;
        long zIndex;
        long origin;
        long destination;
        std::vector<Point> points;
        long originRow = -2;  // when the origin is a table
    };

    struct Table  // of two columns and three rows
    {
        long id;
        long zIndex;
        long rowCount = 3;
    };

    struct Group
    {
        long master;
        std::vector<long> attached;
    };

    long& operator[](const std::string& setting);

    std::string Block() const;
    std::string ArchivePart() const;
    std::string Bytes() const { return Sealed(Block()) + ArchivePart(); }

    // With the signature before it and its checksum after it.
    static std::string Sealed(const std::string& block);

    long version;
    std::vector<HandmadeSetting> settings;
    std::vector<Box> boxes;
    std::vector<Arrow> arrows;
    std::vector<Table> tables;
    std::vector<Group> groups;
    long lineZIndex = -1;  // there is a decoration line unless this is -1
    long activeId = 1;
    long zOrderCount = 0;
    std::wstring defaultShape = L"Decision";
};
