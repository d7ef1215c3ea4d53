/*
 * Receives the diagram's events through IDispatch::Invoke and keeps a record that tests query
 * afterwards. Invoke rebuilds the arguments in declaration order, checks their types against the
 * type library, stores the event, and then runs the test's actions on a full copy, through which
 * Answer can write back to whoever raised the event. The stored events lose their by-reference
 * arguments, so Answer works inside an action and not on what All or Last returns.
 */
#include "support/event_recorder.h"

#include "platform/bstr.h"
#include "support/type_library.h"

#include <gtest/gtest.h>

namespace
{
const Member& DeclarationOf(EventId id)
{
    static const std::vector<Member> declarations = MembersOf(DIID__IDiagrexEvents);
    // Event ids count from 1, so id 1 is element 0; an id beyond the declarations makes at()
    // throw.
    return declarations.at(id - 1);
}

const std::string& NameOf(EventId id) { return DeclarationOf(id).name; }

// Whichever test raises an event thereby checks its packing against the type library.
void ExpectDeclaredTypes(const Event& event)
{
    std::vector<VARTYPE> declared = DeclarationOf(event.id).parameters, received;
    // A boolean passed by value is expected to arrive as VT_I2. VT_BYREF | VT_BOOL is a different
    // value, so it stays as declared.
    std::ranges::replace(declared, VT_BOOL, VT_I2);
    for (const Variant& argument : event.arguments)
        received.push_back(argument.vt);
    EXPECT_EQ(received, declared) << "in the arguments of " << NameOf(event.id);
}

long ZIndexOf(const Variant& argument)
{
    IUnknown* object = argument.vt == VT_DISPATCH ? argument.pdispVal : nullptr;
    const auto read = [](const auto& item) {
        long index = -1;
        return item && SUCCEEDED(item->get_ZIndex(&index)) ? index : -1;
    };
    if (const auto box = Query<IBoxItem>(object))
        return read(box);
    if (const auto table = Query<ITableItem>(object))
        return read(table);
    return read(Query<IArrowItem>(object));
}

// A reference stays one: the device context of the drawing events travels as a pointer that must not be followed.
Variant Keep(VARIANT& argument)
{
    Variant copy;
    ThrowIfFailed(VariantCopy(&copy, &argument));
    return copy;
}
}  // namespace

void PrintTo(EventId id, std::ostream* out) { *out << NameOf(id); }

long Event::Number(size_t index) const { return ChangeType(arguments.at(index), VT_I4).value().lVal; }

std::wstring Event::Text(size_t index) const
{
    return std::wstring(View(ChangeType(arguments.at(index), VT_BSTR).value().bstrVal));
}

void Event::Answer(long value) const
{
    // Searches from the back and writes through the pointer, so the event itself can be const.
    // Without a by-reference argument ASSERT_NE returns before the end iterator is read.
    const auto answer = std::find_if(arguments.rbegin(), arguments.rend(), [](auto& it) { return it.vt & VT_BYREF; });
    ASSERT_NE(answer, arguments.rend()) << NameOf(id) << " takes no answer";
    if (answer->vt == (VT_BYREF | VT_BOOL))
        *answer->pboolVal = ToVariantBool(value);
    else
        *answer->plVal = value;
}

void EventRecorder::Veto(EventId id)
{
    On(id, [](const Event& event) { event.Answer(false); });
}

EventIds EventRecorder::Take(const EventIds& only)
{
    EventIds ids;
    for (const Event& event : std::exchange(events, {}))
        if (only.empty() || std::ranges::count(only, event.id))
            ids.push_back(event.id);
    return ids;
}

int EventRecorder::Count(EventId id) const { return static_cast<int>(std::ranges::count(events, id, &Event::id)); }

const Event& EventRecorder::Last(EventId id) const
{
    // The reference points into the record, so another event, Clear or Take can leave it dangling.
    for (auto event = events.rbegin(); event != events.rend(); ++event)
        if (event->id == id)
            return *event;
    throw std::runtime_error(NameOf(id) + " was not raised");
}

std::vector<long> EventRecorder::ZIndices(EventId id) const
{
    // Asks the items now and not when the event ran, so a change of order in between shows in the
    // result.
    std::vector<long> indices;
    for (const Event& event : events)
        if (event.id == id)
            indices.push_back(event.arguments.empty() ? -1 : ZIndexOf(event.arguments.front()));
    return indices;
}

STDMETHODIMP EventRecorder::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*, EXCEPINFO*, UINT*)
{
    const HRESULT result = Guard([&] {
        Event event{static_cast<EventId>(id)};
        // DISPPARAMS holds the arguments last to first, so three of them are read as 2, 1, 0.
        for (UINT index = parameters->cArgs; index-- > 0;)
            event.arguments.push_back(Keep(parameters->rgvarg[index]));
        ExpectDeclaredTypes(event);
        // Recorded before the actions run, so Count or Last called in an action includes this
        // event.
        Event& record = events.emplace_back(event.id);
        for (const Variant& argument : event.arguments)
            record.arguments.push_back(argument.vt & VT_BYREF ? Variant() : argument);

        // Copies run, so that an action may replace itself.
        for (const auto& action : {actions[event.id], everyAction})
            if (action)
                action(event);
    });
    EXPECT_HRESULT_SUCCEEDED(result) << "inside " << NameOf(static_cast<EventId>(id));
    return result;
}

void* EventRecorder::FindInterface(REFIID iid)
{
    // A dispinterface is called through IDispatch::Invoke, so a request for it gets the IDispatch
    // pointer.
    return ComBase::FindInterface(iid == DIID__IDiagrexEvents ? IID_IDispatch : iid);
}
