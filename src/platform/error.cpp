#include "platform/error.h"

#include <new>
#include <stdexcept>

HRESULT ResultOfCurrentException() noexcept
{
    try
    {
        throw;
    }
    catch (const ComError& error)
    {
        return error.result;
    }
    catch (const std::bad_alloc&)
    {
        return E_OUTOFMEMORY;
    }
    catch (const std::length_error&)
    {
        return E_OUTOFMEMORY;
    }
    catch (...)
    {
        return E_FAIL;
    }
}
