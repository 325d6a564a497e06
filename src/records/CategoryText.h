#pragma once
// The category text printed beside the short category code (field `generace2`).

#include <QString>
#include <optional>

namespace vuzuda::records {

class CategoryText {
public:
    // The text of a code for the type "osivo" or "brambory"; nullopt when the code has
    // none (generace2 then stays as it is). The code is compared in upper case.
    static std::optional<QString> of(const QString& typ, const QString& code);
};

} // namespace vuzuda::records
