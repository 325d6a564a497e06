#pragma once
// A new label record of the current type as a copy of a printed one: "nová podle
// poslední tištěné" (the last printed label of the type and branch, online also of
// the applicant) and "nová podle vybrané tištěné" (chosen from the printed labels).
// The copy has no print time and no label number, takes the applicant of the
// settings, for a mixture components 11 to 20 and the stored long mixture text.
// The record it replaces is deleted only when it was never printed.

#include "records/CatalogueStatements.h"

#include <QString>

namespace vuzuda::records {

class RecordLifecycle;

class PrintedCopy {
public:
    explicit PrintedCopy(RecordLifecycle& records);

    // True when a copy became the current record.
    bool fromLast();
    bool fromChosen();

    // The pick list of the printed labels of a type and branch.
    static Statement printedList(db::Dialect dialect, const QString& typ, const QString& branch);

private:
    enum class From { Last, Chosen };
    // _poslnova holds the source row: the copy is inserted and made current.
    void copy(const QString& source, From from);
    void finish(const QString& id, From from);

    RecordLifecycle& m_records;
};

} // namespace vuzuda::records
