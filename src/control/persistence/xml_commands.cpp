// The whole document to and from an XML file.
#include "automation/values.h"
#include "control/diagrex.h"
#include "legacyxml/xml_reader.h"
#include "persistence/xml_document.h"
#include "platform/file.h"

STDMETHODIMP CDiagrex::SaveToXml(BSTR filePath)
{
    return Command([&] {
        // Stricter than the lock that the other writers obey: an untrusted caller named for any interface refuses it.
        if (ServesUntrustedCallers())
            return E_FAIL;
        std::vector<std::vector<BYTE>> bytes;
        const HRESULT built = Guard([&] {
            XmlOutput output;
            WriteXmlDocument(*this, output);
            bytes = output.Finish();
        });
        if (FAILED(built))
            return built == E_OUTOFMEMORY ? E_OUTOFMEMORY : E_FAIL;
        ThrowIfFailed(SaveFile(std::wstring(TextOf(filePath)), bytes).result);
        requiresSave = false;
        return S_OK;
    });
}

STDMETHODIMP CDiagrex::LoadFromXml(BSTR filePath)
{
    return Command([&] {
        RefuseWhileLoading();
        auto document = ParseXmlFile(TextOf(filePath));
        if (document.failure.kind != XmlParseFailure::Kind::None)
            throw ComError(E_FAIL, DescribeFailure(document.failure, TextOf(filePath)));
        if (const HRESULT result = ReadXmlDocument(*this, document); result != S_FALSE)
            return result;

        document = {};
        ReadOlderXmlFile(this, TextOf(filePath));
        return S_OK;
    });
}
