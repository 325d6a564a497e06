#pragma once
// A data set from a CSV file, for the command-line renderer, the tests and
// the benchmark: the first line names the columns; fields separated by "," or
// ";" (whichever the first line has more of), in double quotes when they hold
// one ("" is a quote inside); UTF-8, or cp1250 when the bytes are not UTF-8.
// Values stay texts; expressions read numbers and dates from them.

#include "report/DataTable.h"

#include <QByteArray>
#include <QString>

namespace vuzuda::report {

class CsvData {
public:
    static bool parse(const QByteArray& bytes, DataTable* out, QString* error);
    static bool read(const QString& path, DataTable* out, QString* error);
};

} // namespace vuzuda::report
