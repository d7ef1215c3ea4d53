// The two pages that edit the control's own properties. Like every page they know the control only as a host does.
#pragma once

#include "platform/property_page.h"
#include "proppages/field.h"

class FieldPage : public ComObject<PropertyPage>
{
protected:
    FieldPage(PageDescription description, Fields fields) : ComBase(description), fields(fields) {}

    void Fill(IUnknown& first) override;
    void ApplyTo(IUnknown& object) override;
    MessageResult ProcessMessage(const Message& message) override;

    Fields fields;
};

class CPropPageGeneral final : public FieldPage
{
public:
    CPropPageGeneral();
};

class CPropPageDefaults final : public FieldPage
{
public:
    CPropPageDefaults();
};
