#pragma once
// libzint, loaded on the first bar code instead of with the program (a library less to
// load at every start).

#include <zint.h>

namespace vuzuda::report {

struct Zint {
    decltype(&ZBarcode_Create) create = nullptr;
    decltype(&ZBarcode_Clear) clear = nullptr;
    decltype(&ZBarcode_Delete) remove = nullptr;
    decltype(&ZBarcode_Encode) encode = nullptr;
    decltype(&ZBarcode_Buffer_Vector) bufferVector = nullptr;
    decltype(&ZBarcode_Encode_and_Print) encodeAndPrint = nullptr;

    // The loaded library; null when it cannot be loaded.
    static const Zint* instance();
    // Said when it cannot.
    static const char* missingText();
};

} // namespace vuzuda::report
