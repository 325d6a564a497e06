#pragma once
// The expressions templates use. A memo text prints as written except for the
// parts in square brackets, which are evaluated:
//
//   [frxDBDataset1."druh1"]          field of the current row of a data set
//                                    (also frxDBDataset1.druh1, or in <...>)
//   [oddata]                         report variable; its value is itself an
//                                    expression, usually a quoted text constant
//                                    such as '01.03.2024'
//   ['CZ-BIO-' + frxDBDataset1."czbio"]
//                                    text constants in single quotes ('' is a
//                                    quote inside), numbers, + joins texts
//   [IIF(frxDBDataset1."ep" = 'A', 'ekologická produkce', '')]
//
// Operators: + (adds two numbers, otherwise joins as text), - (numbers),
// = <> < > <= >= (numbers when both are numbers, otherwise text), parentheses.
// Functions (any letter case): IIF(condition, then, else), Trim(s),
// UpperCase(s), LowerCase(s), Copy(s, from, count) with from counted from 1,
// Length(s).
// System values: Page#, TotalPages#, Line# (row number in the master band),
// Date, Time.
//
// A null value, or a field the data set's rows do not have, prints as empty
// text. A data set, variable or function the report does not know is an error.

#include <QString>
#include <QVariant>

namespace vuzuda::report {

class ExpressionContext {
public:
    virtual ~ExpressionContext() = default;
    // False when there is no data set of that name; a missing field is a null value.
    virtual bool field(const QString& dataSet, const QString& field, QVariant* value) = 0;
    // Variables and system values; false when the name is unknown (error set
    // when it is known but could not be evaluated).
    virtual bool name(const QString& name, QVariant* value, QString* error) = 0;
};

class Expression {
public:
    static bool evaluate(const QString& expression, ExpressionContext& context, QVariant* value,
                         QString* error);
    // Replaces every [expression] of the text by its value.
    static bool expandText(const QString& text, ExpressionContext& context, QString* out, QString* error);
    // How a value prints: null empty, dates dd.mm.yyyy, decimals with a comma.
    static QString toText(const QVariant& value);
};

} // namespace vuzuda::report
