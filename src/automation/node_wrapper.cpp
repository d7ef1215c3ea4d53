/*
 * Holds the parts of the box and table wrappers that need no template: moving a node into or out
 * of a container, and checking callers and anchor patterns.
 */
#include "automation/node_wrapper.h"

#include "nodes/box.h"

HRESULT PutNodeInContainer(Node& node, IBoxItem* container)
{
    // Held weakly because SetStyle may cost the box its life, which is why it is tested again
    // after each step.
    const WeakRef<CBox> box = ItemFromDispatch<CBox>(node.document, container);
    if (!box)
        return E_INVALIDARG;
    // Leaves the box's style alone and sends no notice, yet reports success.
    if (!box->CanContain(node))
        return S_OK;

    const ChangeNotice notice(node, Notify::RepaintAll);
    if (box->Style != bsContainer)
    {
        box->SetStyle(bsContainer);
        if (box)
            box->UpdateArrowEnds();
    }
    if (box && node.IsAlive())
        box->AddToContainer(node);
    notice.Send();
    return S_OK;
}

void RemoveNodeFromContainer(Node& node)
{
    if (CBox* const container = node.GetContainer())
        container->RemoveFromContainer(node);
}

void RequireTrustedCaller(const Node& node)
{
    if (node.document.IsLockedForUntrustedCallers())
        throw ComError(E_FAIL);
}

ComPtr<AnchorPattern> AnchorPatternFromHost(IAnchorPattern* pattern)
{
    AnchorPattern* const own = Unwrap<AnchorPattern>(pattern);
    // Tells null, which passes, from a foreign pattern, which does not.
    Require(own || !pattern);
    return own;
}
