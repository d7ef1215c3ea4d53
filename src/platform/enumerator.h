// The OLE enumerators (IEnumVARIANT, IEnumFORMATETC, ...), over a snapshot that their clones share.
#pragma once

#include "platform/com_object.h"

#include <algorithm>
#include <memory>
#include <vector>

template <class Interface, class Element, class Stored = Element>
class Enumerator : public ComObject<Interface>
{
public:
    // Makes the element that the caller of Next then owns.
    using HandOut = Element (*)(const Stored&);

    Enumerator(std::shared_ptr<const std::vector<Stored>> items, HandOut handOut, size_t position = 0)
        : items(std::move(items)), handOut(handOut), position(position)
    {}

    STDMETHODIMP Next(ULONG count, Element* elements, ULONG* fetched) override
    {
        if (!elements || (count > 1 && !fetched))
            return E_POINTER;
        ULONG done = 0;
        const HRESULT result = Guard([&] {
            for (; done < count && position < items->size(); ++done, ++position)
                elements[done] = handOut((*items)[position]);
            return done == count ? S_OK : S_FALSE;
        });
        if (fetched)
            *fetched = done;
        return result;
    }

    STDMETHODIMP Skip(ULONG count) override
    {
        const size_t skipped = std::min<size_t>(count, items->size() - position);
        position += skipped;
        return skipped == count ? S_OK : S_FALSE;
    }

    STDMETHODIMP Reset() override
    {
        position = 0;
        return S_OK;
    }

    STDMETHODIMP Clone(Interface** clone) override
    {
        return Guard([&] { return Return(clone, MakeCom<Enumerator>(items, handOut, position)); });
    }

private:
    std::shared_ptr<const std::vector<Stored>> items;
    HandOut handOut;
    size_t position;
};

// Hands the caller of a COM method an enumerator of `items`; `handOut` is a lambda without captures.
template <class Interface, class Stored, class HandOut>
HRESULT ReturnEnumerator(Interface** out, std::vector<Stored> items, HandOut handOut)
{
    using Element = std::invoke_result_t<HandOut, const Stored&>;
    auto snapshot = std::make_shared<const std::vector<Stored>>(std::move(items));
    return Return(out, MakeCom<Enumerator<Interface, Element, Stored>>(std::move(snapshot), handOut));
}
