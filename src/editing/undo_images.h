// What undo actions keep of items, groups and the selection. Everything is named by serial number, and whatever no
// longer exists is passed over.
#pragma once

#include "model/item_ref.h"
#include "model/item_types.h"
#include "platform/win32.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <unordered_set>
#include <vector>

class IDocument;
class IDocumentSelection;

class SelectionImage
{
public:
    SelectionImage() = default;
    explicit SelectionImage(const IDocumentSelection& document);

    void Restore(IDocument& document) const;

private:
    uint32_t active = 0;
    std::shared_ptr<const std::vector<uint32_t>> members;  // the first `memberCount`
    size_t memberCount = 0;
};

class GroupImage
{
public:
    explicit GroupImage(CGroup& group);

    uint32_t SerialNumber() const { return serialNumber; }

    // Loads the group in place, or makes it anew. It stays empty until the references are resolved.
    CGroup& Load(IDocument& document) const;
    // The same, complete.
    void Restore(IDocument& document) const;

private:
    uint32_t serialNumber;
    std::vector<BYTE> record;
};

class ItemImages
{
public:
    // False, and nothing changes, for the selection and for an item that is in already.
    bool Add(CChartObject& item);

    // In the order in which they were added.
    std::vector<uint32_t> SerialNumbers() const;

    // Brings deleted items back, with these groups, at their places in the drawing order. An arrow whose node or row is
    // gone stays away.
    std::vector<ItemRef> Recreate(IDocument& document, std::span<const GroupImage> groups = {}) const;

    // Loads live items in place.
    void Reload(IDocument& document) const;

private:
    struct NodeEnd
    {
        uint32_t node;
        long row;
    };

    struct Image
    {
        uint32_t serialNumber;
        ItemType type;
        long zIndex;
        std::vector<BYTE> record;
        std::array<std::optional<NodeEnd>, 2> ends;  // of an arrow, unless free
    };

    bool CanRecreate(const Image& image, IDocument& document) const;
    void FinishLoading(IDocument& document, const std::vector<ItemRef>& loaded) const;

    std::vector<Image> images;
    std::unordered_set<uint32_t> members;
    std::vector<GroupImage> arrowGroups;  // attachments are renumbered as their arrow gains and loses points
};
