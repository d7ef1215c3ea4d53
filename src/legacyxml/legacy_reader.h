// One reading of a document of the older XML format. It drives the control and its items by member name, so a document
// may set any property that the type library knows. A missing or miscounted section, or a table larger than any table
// may be, throws with a reason for the host; a fault inside an entry only loses that entry or value.
#pragma once

#include "legacyxml/format.h"
#include "legacyxml/source_element.h"
#include "model/document.h"
#include "platform/class_safety.h"
#include "platform/scope.h"
#include "storage/byte_codecs.h"

#include <map>

struct AnchorPoint;

class LegacyReader
{
public:
    enum class Frame
    {
        Load,    // a load of our own control runs around the reading: it empties the diagram and sets NowLoading
        Members  // anybody else's control, which the reading empties and marks through its members
    };

    LegacyReader(IDiagrex& diagram, Frame frame);

    // Throws unless the element is the root of a document of a version that this reader reads.
    static void CheckRoot(const SourceElement& root);
    void ReadDocumentElement(const SourceElement& root);

private:
    // ---- The document and its settings (reading_document.cpp)
    using EntryReader = void (LegacyReader::*)(const SourceElement&);

    void ReadSections(const SourceElement& root);
    static SourceElement Section(const SourceElement& root, std::wstring_view name);  // throws when there is none
    static void RequireStatedCount(const SourceElement& list);
    void ReadList(const SourceElement& list, EntryReader readEntry);
    void ReadSettingsSections(const SourceElement& environment);
    void ReadDefaultPensAndBrushes(const SourceElement& defaults);
    void ReadTag(const SourceElement& owner, const LateBound& target);
    void RestoreStacking();
    void PlaceAllAtOnce();
    void SwitchWhileReading(const LateBound& owner, std::wstring_view flag, bool value);
    std::optional<RoutingSuspension> SuspendRouting();

    // ---- Runs of property elements (reading_properties.cpp)
    void ReadObjectProperties(const SourceElement& owner, const LateBound& target, size_t start);
    void ReadProperty(const SourceNode& child, const LateBound& target, std::wstring_view name, DispValueKind kind);
    void ReadIntegerProperty(std::wstring_view text, const LateBound& target, std::wstring_view name);
    void ReadPointerProperty(const SourceNode& child, const LateBound& target, std::wstring_view name);
    void ReadOtherElement(const SourceNode& child, const LateBound& target, std::wstring_view name);
    void ReadMeasureUnit(std::wstring_view text);
    long EnumValue(std::wstring_view text) const;
    static bool IsValidGrid(int64_t rows, int64_t columns);
    void AdmitGrid(const SourceElement& table, int64_t rows, int64_t columns);

    // ---- Brushes, pens, fonts and anchor patterns (reading_styles.cpp)
    struct BrushRecord
    {
        EFillStyle style;
        OLE_COLOR color1, color2;
        short alpha;
    };

    static std::optional<BrushRecord> ReadBrushEntry(const SourceElement& entry);
    void ReadBrushes(const SourceElement& list);
    void ReadBrush(const SourceElement& owner, const LateBound& target, const BrushProperties& names);
    void ReadPen(const SourceElement& owner, const LateBound& target, const PenProperties& names);
    static ComPtr<IFontDisp> ReadFont(const SourceNode& font);
    static ETextStyle ReadTextFormat(const SourceElement& format, bool fitToPolygon = false);
    void ReadAnchorPatternEntry(const SourceElement& entry);
    LateBound ReadAnchorPattern(const SourceElement& element);
    void ReadAnchorPoint(const SourceElement& element, AnchorPoint& point) const;
    LateBound ReadPatternReference(const SourceElement& reference);

    // ---- Boxes, containers and tables (reading_nodes.cpp)
    using ItemsById = std::map<long, LateBound>;

    void Register(const SourceElement& entry, const LateBound& item, ItemsById& ids);
    void ReadItem(const SourceElement& entry, const LateBound& item, size_t positionalChildren);
    bool ReadConstraints(const SourceElement& entry, const LateBound& node);
    LateBound CreateBox(const SourceElement& entry);
    void ReadBox(const SourceElement& entry);
    void ReadShape(std::wstring_view name, const LateBound& box);
    void ReadContainer(const SourceElement& entry);
    void FillContainers();
    void ReadTable(const SourceElement& entry);
    void ReadTableCell(const SourceElement& cell, const LateBound& table, long column, long row);
    void ReadTableRow(const SourceElement& element, const LateBound& table, long row);
    void ReadTableColumn(const SourceElement& element, const LateBound& table, long column);

    // ---- Arrows and groups (reading_links.cpp)
    void ReadArrow(const SourceElement& entry);
    Variant CreateArrow(const SourceElement& entry);
    static void SetControlPoints(const LateBound& arrow, const std::vector<Point>& points);
    void ReadGroup(const SourceElement& entry);
    void ReadAttachment(const SourceElement& record, const LateBound& group);
    // Identifiers are separate for each kind: boxes are searched first, then tables, then arrows.
    LateBound FindNodeById(long id) const;
    LateBound FindItemById(long id) const;

    // ---- From a unit that the control no longer has (rescaling.cpp)
    void Rescale();

    bool IsVersion11() const { return version >= kLastLegacyVersion; }
    ByteEncoding Encoding() const { return IsVersion11() ? ByteEncoding::Base64 : ByteEncoding::Hex; }

    TypeLibHolder types;
    const EnumConstantMap enumConstants;
    const LateBound control;
    const Frame frame;
    IDocument* const ownDocument;     // null for a proxy, and for anybody else's object
    const ClassTrust foreignClasses;  // of the objects in tags

    long version = 0;
    EUnit measureUnit = uPixel;
    float fontScale = 1;
    float lengthScale = 1;
    int64_t cellsWithoutData = 0;

    std::vector<std::optional<BrushRecord>> brushes;
    ItemsById anchorPatternsById, boxesById, tablesById, arrowsById;
    std::map<long, LateBound> zOrder;
    std::vector<std::pair<LateBound, long>> containedIds;  // each with its container, in document order

    // To be put back at the end, however the reading ends.
    struct SwitchedFlag
    {
        LateBound owner;
        std::wstring_view name;
        bool formerValue;
    };
    std::vector<SwitchedFlag> switchedFlags;
};
