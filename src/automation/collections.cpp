/*
 * Serves lists of items to hosts through one base, CItemsCol, which indexes, counts, enumerates
 * and reorders whatever span Items() returns. ViewingCollection returns an owner's live list, or
 * nothing once the owner is gone; OwningCollection returns its own copy, freed of deleted items.
 * Enumerators ask for Items() again at each step and keep only a position, because a span does not
 * survive a change of the diagram.
 */
#include "automation/collections.h"

#include "automation/wrapper.h"
#include "links/arrow.h"
#include "links/decoration_line.h"
#include "model/group.h"
#include "nodes/box.h"
#include "nodes/table.h"

#include <algorithm>
#include <span>

namespace
{
// Every collection has ChangeIndex in the slot after `count`, though only IArrows declares it.
template <class Item>
struct Reorderable : Dual<typename InterfacesOf<Item>::Collection>
{
    // For IArrows this repeats the interface's own method and takes its slot; for the other
    // interfaces it adds a new slot after the inherited ones.
    STDMETHOD(ChangeIndex)(typename InterfacesOf<Item>::Wrapper* item, long newIndex, long* oldIndex) = 0;
};

template <class Item>
class CItemsCol : public ComObject<Reorderable<Item>>
{
public:
    using ItemInterface = typename InterfacesOf<Item>::Wrapper;

    // Valid until the diagram next changes.
    virtual std::span<Item*> Items() = 0;

    // Defined after CItemsEnum, which it needs as a complete type.
    STDMETHODIMP get__NewEnum(IEnumVARIANT** out) final;

    STDMETHODIMP get_Item(long index, ItemInterface** out) final
    {
        if (!out)
            return kBadParameter;
        *out = nullptr;
        const auto items = Items();
        // Indexes start at 0: with 3 items, 0 to 2 are valid, while -1 and 3 give kBadIndex, with
        // *out already null.
        if (index < 0 || index >= std::ssize(items))
            return kBadIndex;
        return Guard([&] { return Return(out, WrapperOf(items[index])); });
    }

    STDMETHODIMP get_count(long* out) final
    {
        return out ? Return(out, static_cast<long>(Items().size())) : kBadParameter;
    }

    STDMETHODIMP ChangeIndex(ItemInterface* item, long newIndex, long* oldIndex) final
    {
        // The search compares the item behind the wrapper, not the wrapper, so any wrapper of the
        // same item will do.
        const Trackable* const target = WrapperBinding::TargetOf(item);
        const auto items = Items();
        const auto from = std::find(items.begin(), items.end(), target);
        if (from == items.end() || newIndex < 0 || newIndex >= std::ssize(items))
            return E_INVALIDARG;
        if (oldIndex)
            *oldIndex = static_cast<long>(from - items.begin());

        // The rotation shifts the items in between by one and keeps their order. In A B C D,
        // moving D to 1 gives A D B C, and moving A to 2 gives B C A D; moving an item to its own
        // place changes nothing. It writes through the span, so a viewing collection reorders the
        // owner's list itself.
        const auto to = items.begin() + newIndex;
        if (to < from)
            std::rotate(to, from, from + 1);
        else
            std::rotate(from, from + 1, to + 1);
        OnReordered();
        return S_OK;
    }

private:
    // For a subclass that keeps other data in the order of its items.
    virtual void OnReordered() {}
};

// It follows the collection as it changes, and keeps it alive.
template <class Item>
class CItemsEnum final : public ComObject<IEnumVARIANT>
{
public:
    CItemsEnum(CItemsCol<Item>* collection, size_t position) : collection(collection), position(position) {}

    STDMETHODIMP Next(ULONG count, VARIANT* elements, ULONG* fetched) override
    {
        if (fetched)
            *fetched = 0;
        if (!elements)
            return E_POINTER;
        // Every slot is initialised first, so that after a failure VariantClear can run over all
        // of them, even those never filled.
        std::for_each_n(elements, count, [](VARIANT& element) { VariantInit(&element); });

        const auto items = Upcoming(count);
        const HRESULT made = Guard([&] {
            for (size_t i = 0; i < items.size(); ++i)
                elements[i] = Variant(MakeWrapper(*items[i]).Get()).Detach();
        });
        if (FAILED(made))
        {
            // All or nothing: the elements already made are released and the position has not
            // moved, so the host can repeat the call.
            std::for_each_n(elements, count, [](VARIANT& element) { VariantClear(&element); });
            return made;
        }
        if (fetched)
            *fetched = static_cast<ULONG>(items.size());
        // The position moves only after success, and Skip also supplies the result. At position 3
        // of 5 items, Next(4) delivers 2, moves to 5 and returns S_FALSE.
        return Skip(count);
    }

    STDMETHODIMP Skip(ULONG count) override
    {
        const size_t skipped = Upcoming(count).size();
        position += skipped;
        return skipped == count ? S_OK : S_FALSE;
    }

    STDMETHODIMP Reset() override
    {
        position = 0;
        return S_OK;
    }

    // The clone shares the collection but moves on its own from the present position.
    STDMETHODIMP Clone(IEnumVARIANT** out) override { return Create(collection.Get(), position, out); }

    static HRESULT Create(CItemsCol<Item>* collection, size_t position, IEnumVARIANT** out)
    {
        if (!out)
            return kBadParameter;
        *out = nullptr;
        return Guard([&] { return Return(out, MakeCom<CItemsEnum>(collection, position)); });
    }

private:
    std::span<Item*> Upcoming(size_t count) const
    {
        const auto items = collection->Items();
        // Items may have gone since the last step, and subspan must not start past the end.
        // Position 7 in a list of 5 is cut to 5 and gives an empty span.
        const auto rest = items.subspan(std::min(position, items.size()));
        return rest.first(std::min(count, rest.size()));
    }

    ComPtr<CItemsCol<Item>> collection;
    size_t position;
};

template <class Item>
STDMETHODIMP CItemsCol<Item>::get__NewEnum(IEnumVARIANT** out)
{
    return CItemsEnum<Item>::Create(this, 0, out);
}

template <class Item>
class ViewingCollection final : public CItemsCol<Item>
{
public:
    // The list must live as long as the owner, whose weak reference is the only sign that the
    // plain pointer still holds.
    ViewingCollection(Trackable& owner, std::vector<Item*>& list) : owner(owner), list(&list) {}

    std::span<Item*> Items() override { return owner ? std::span(*list) : std::span<Item*>(); }

private:
    WeakRef<Trackable> owner;
    std::vector<Item*>* list;
};

template <class Item>
class OwningCollection final : public CItemsCol<Item>
{
public:
    explicit OwningCollection(const std::vector<Item*>& items) : items(items), references(Snapshot(items)) {}

    // Looks for deleted items only when there can be any, so that a loop over Item stays linear.
    std::span<Item*> Items() override
    {
        // The exchange stores the new count while comparing the old one. An equal count means that
        // no tracked object has ended since the last look, so both vectors are still right.
        if (const size_t ended = EndedObjectCount(); std::exchange(endedWhenPruned, ended) != ended)
        {
            // Erasing the null references closes the gaps in order, and `items` is then cut to the
            // same length and refilled. If B is deleted from A B C, both become A C; the old
            // pointer to B is overwritten or cut off without being followed.
            std::erase(references, nullptr);
            items.resize(references.size());
            std::ranges::transform(references, items.begin(), &WeakRef<Item>::Get);
        }
        return items;
    }

private:
    // ChangeIndex has rotated only `items`. Without this copy, the next removal of deleted items
    // would refill it from `references` in the old order.
    void OnReordered() override { std::ranges::copy(items, references.begin()); }

    // Has the same length and order as `references` whenever Items() returns, since that refill
    // depends on it.
    std::vector<Item*> items;
    std::vector<WeakRef<Item>> references;  // to the same items
    size_t endedWhenPruned = EndedObjectCount();
};
}  // namespace

template <class Item>
CollectionPtr<Item> ViewCollection(Trackable& owner, std::vector<Item*>& list)
{
    return MakeCom<ViewingCollection<Item>>(owner, list);
}

template <class Item>
CollectionPtr<Item> OwnedCollection(const std::vector<Item*>& items)
{
    return MakeCom<OwningCollection<Item>>(items);
}

// The header only declares the two function templates, so a new item type needs a line here, or
// its callers will not link.
template ComPtr<IBoxes> ViewCollection(Trackable&, std::vector<CBox*>&);
template ComPtr<ITables> ViewCollection(Trackable&, std::vector<CTable*>&);
template ComPtr<IArrows> ViewCollection(Trackable&, std::vector<CArrow*>&);
template ComPtr<IDecorations> ViewCollection(Trackable&, std::vector<DecorationLine*>&);
template ComPtr<IGroups> ViewCollection(Trackable&, std::vector<CGroup*>&);

template ComPtr<IBoxes> OwnedCollection(const std::vector<CBox*>&);
template ComPtr<ITables> OwnedCollection(const std::vector<CTable*>&);
template ComPtr<IArrows> OwnedCollection(const std::vector<CArrow*>&);
