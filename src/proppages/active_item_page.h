// The page for the box, arrow or table that is active when the page opens.
#pragma once

#include "diagrex_idl.h"
#include "proppages/settings_pages.h"

#include <map>

class CPropPageActiveItem final : public FieldPage
{
public:
    CPropPageActiveItem();

private:
    UINT ChooseDialog(IUnknown& first) override;
    void Fill(IUnknown& first) override;
    void ApplyTo(IUnknown& object) override;
    MessageResult ProcessMessage(const Message& message) override;

    // Null unless the object's active item is of the page's kind.
    ComPtr<IDispatch> ActiveItemOf(IUnknown* object) const;
    void ShowControlsOfKind();
    void OnButton(int control);
    void DrawButton(const DRAWITEMSTRUCT& button) const;

    EActiveItem kind = aiNone;
    std::map<int, OLE_COLOR> colors;  // by swatch
    ComPtr<IPicture> picture;
    ComPtr<IFont> font;  // only once the user has chosen one
};
