/*
 * Makes one control and reaches the C++ object behind its COM pointer for the two internal
 * interfaces.
 */
#include "support/real_control.h"

#include "platform/class_safety.h"
#include "platform/com_object.h"
#include "platform/error.h"

namespace
{
template <class Face>
Face& FaceOf(const ComPtr<IDiagrex>& control)
{
    Face* const face = Unwrap<Face>(control.Get());
    ThrowIfFailed(face ? S_OK : E_NOINTERFACE);
    return *face;
}
}  // namespace

// com is declared first, so it is set before FaceOf reads it.
RealControl::RealControl()
    : com(Query<IDiagrex>(CreateOwnObject(CLSID_Diagrex))), document(FaceOf<IDocument>(com)),
      editing(FaceOf<IEditingCommands>(com))
{}
