/*
 * Resolves the libzint entry points at run time, once per process. instance() returns null when
 * the library or any one symbol is missing, and missingText() gives the message for that case.
 */
#include "report/Zint.h"

#include <QLibrary>
#include <type_traits>

namespace vuzuda::report {

namespace {
// QLibrary does not unload on destruction, so the resolved pointers stay valid after lib goes out
// of scope.
Zint load() {
    // The library the program was built against, by its run-time name.
    QLibrary lib(QStringLiteral(VUZUDA_ZINT_SONAME));
    Zint z;
    if (!lib.load())
        return z;
    // Casts the resolved address to the member's exact function pointer type and reports whether
    // the symbol was found.
    const auto get = [&lib](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(lib.resolve(name));
        return fn != nullptr;
    };
    const bool all = get(z.create, "ZBarcode_Create") && get(z.clear, "ZBarcode_Clear") &&
                     get(z.remove, "ZBarcode_Delete") && get(z.encode, "ZBarcode_Encode") &&
                     get(z.bufferVector, "ZBarcode_Buffer_Vector") &&
                     get(z.encodeAndPrint, "ZBarcode_Encode_and_Print");
    // A partly resolved set is never exposed; any missing symbol gives an all-null Zint.
    return all ? z : Zint{};
}
} // namespace

// The static is initialised once, so a failed load is not retried. A non-null create stands for
// all six pointers.
const Zint* Zint::instance() {
    static const Zint loaded = load();
    return loaded.create ? &loaded : nullptr;
}

const char* Zint::missingText() {
    return "Knihovna čárových kódů libzint není nainstalována.";
}

} // namespace vuzuda::report
