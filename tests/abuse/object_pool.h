// Every kind of automation object around one diagram, and calls to their members with whatever arguments.
#pragma once

#include "abuse/fuzzing.h"
#include "support/diagram.h"
#include "support/type_library.h"

class ObjectPool
{
public:
    struct Object
    {
        ComPtr<IDispatch> dispatch;
        const std::vector<Member>* members;  // without those that open a dialog or take a raw pointer
    };

    // Chooses the number for a parameter.
    using NumberSource = std::function<long()>;

    // Fills the diagram with items of all kinds. The pool also gets a deleted box and a box of `other`.
    ObjectPool(HostedDiagram& host, HostedDiagram& other);
    ~ObjectPool();

    // Mostly an item.
    const Object& AnyObject(Dice& dice) const;

    // An object that comes back joins the pool.
    void Call(Object object, const Member& member, Dice& dice, const NumberSource& number);

    // The same interfaces stand at the same places in every new pool.
    std::vector<Object> objects;

private:
    void AddItems(HostedDiagram& host);
    void Add(const ComPtr<IDispatch>& object);
    Variant Argument(VARTYPE type, Dice& dice, const NumberSource& number) const;
    Variant ObjectArgument(Dice& dice) const;

    std::vector<ComPtr<IDispatch>> values;  // a font and a picture
};

// For a scope, files with a plain name are written into a temporary folder.
class ScratchFolder
{
public:
    ScratchFolder();
    ~ScratchFolder();

private:
    std::wstring previous;
};
