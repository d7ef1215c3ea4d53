// One writing of a diagram in the last version of the older XML format. It reads the control and its items by member
// name and changes none of them. Decoration lines and hosted controls are not part of the format.
#pragma once

#include "legacyxml/format.h"
#include "legacyxml/target_element.h"

#include <vector>

class IDocument;

class LegacyWriter
{
public:
    explicit LegacyWriter(IDiagrex& diagram);

    void WriteDocumentElement(XmlOutput& xml);

private:
    // The numbers by which elements refer to objects. It holds the objects, so that no address is used twice.
    class Numbering
    {
    public:
        void Set(IDispatch* object, long number);
        long Find(IDispatch* object) const;  // kNoId for null, and for an object without a number
        long FindOrAdd(IDispatch* object);

    private:
        std::unordered_map<IUnknown*, std::pair<ComPtr<IUnknown>, long>> numbers;
    };

    using Objects = std::vector<LateBound>;
    using EntryWriter = void (LegacyWriter::*)(const TargetElement&, const LateBound&);

    // ---- The document, its settings and runs of properties (writing_document.cpp)
    template <class Collection, class Item>
    Objects Collect(std::wstring_view collectionName);
    void WriteList(const TargetElement& root, std::wstring_view name, const Objects& entries, EntryWriter writeEntry);
    void WriteSettingsSections(const TargetElement& environment);
    void WriteDefaultPensAndBrushes(const TargetElement& defaults);
    void WriteTag(const TargetElement& parent, const LateBound& owner);
    void WriteObjectProperties(const TargetElement& parent, std::span<const std::wstring_view> names,
                               const LateBound& owner);
    bool WriteSpecialElement(const TargetElement& parent, std::wstring_view name, const LateBound& owner);
    void WriteProperty(const TargetElement& parent, std::wstring_view name, DispValueKind kind, const LateBound& owner);

    // ---- Brushes, pens, fonts and anchor patterns (writing_styles.cpp)
    void WriteBrushes(const TargetElement& root);
    static void WriteBrush(const TargetElement& list, long id, const LateBound& owner, const BrushProperties& names);
    static void WritePen(const TargetElement& parent, const LateBound& owner, const PenProperties& names);
    static void WriteFont(const TargetElement& element, const ComPtr<IFont>& font);
    static void WriteTextFormat(const TargetElement& parent, std::wstring_view name, long style);
    Objects PatternsInUse();
    void WriteAnchorPatterns(const TargetElement& root);
    static void WriteAnchorPoints(const TargetElement& entry, const LateBound& pattern);

    // ---- Items and groups (writing_items.cpp)
    TargetElement AddItem(const TargetElement& list, std::wstring_view name, const LateBound& item);
    void WriteBrushReference(const TargetElement& entry, const LateBound& item);
    void WriteBox(const TargetElement& list, const LateBound& box);
    std::wstring ShapeName(const LateBound& box);
    void WriteContainer(const TargetElement& list, const LateBound& container);
    void WriteTable(const TargetElement& list, const LateBound& table);
    static void WriteTableCell(const TargetElement& cell, const LateBound& table, long column, long row);
    void WriteTableRow(const TargetElement& element, const LateBound& table, long row);
    void WriteArrow(const TargetElement& list, const LateBound& arrow);
    void WriteGroup(const TargetElement& list, const LateBound& group);

    TypeLibHolder types;
    const LateBound control;
    IDocument* const ownDocument;  // null for a proxy, and for anybody else's object

    Objects boxes, tables, arrows;  // from the bottom up; containers are among the boxes
    Objects groups;
    Numbering brushIds, anchorPatternIds, itemIds;
};
