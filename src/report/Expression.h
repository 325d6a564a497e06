#pragma once
// The expressions templates use; the one place that lists them. A memo text
// prints as written except for the parts in square brackets, which are
// evaluated:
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
// Operators, loosest first: or; and; not; = <> < > <= >= (numbers when both
// are numbers, otherwise text); + (adds two numbers, otherwise joins as
// text) and -; * / div mod; unary -; parentheses.
// Functions (any letter case):
//   IIF(condition, then, else)       only the branch taken is evaluated
//   Trim UpperCase LowerCase Length (s); Copy(s, from, count), from counted
//   from 1; Pos(part, s), 0 when absent
//   FormatFloat(format, n) FormatDateTime(format, d) Format(format, v)
//                                    format strings: see ValueFormat.h
//   DateToStr(d) DateTimeToStr(d) IntToStr(n) FloatToStr(n) StrToInt(s)
//   StrToFloat(s) Round(n) Trunc(n) Abs(n)
//   Date Now Time (with or without "()")
//   SUM(expression, band) MIN MAX AVG (expression, band) COUNT(band)
//                                    over the rows of the data band: in a
//                                    group footer those of the group, in a
//                                    page or column footer those on the page,
//                                    elsewhere those printed so far; without
//                                    a band, the data band being printed
// System values: Page#, TotalPages#, Line# (row number in the data band),
// Date, Time, Now.
//
// A null value, or a field the data set's rows do not have, prints as empty
// text. A data set, variable or function the report does not know is an error.
// The template's script (ScriptText) is not run.

#include <QString>
#include <QVariant>

#include <functional>

namespace vuzuda::report {

class ExpressionContext {
public:
    virtual ~ExpressionContext() = default;
    // False when there is no data set of that name; a missing field is a null value.
    virtual bool field(const QString& dataSet, const QString& field, QVariant* value) = 0;
    // Variables and system values; false when the name is unknown (error set
    // when it is known but could not be evaluated).
    virtual bool name(const QString& name, QVariant* value, QString* error) = 0;
    // SUM, COUNT, MIN, MAX, AVG (lower case) of expression over band's rows; false when not possible here.
    virtual bool aggregate(const QString& function, const QString& expression, const QString& band,
                           QVariant* value, QString* error) {
        Q_UNUSED(function)
        Q_UNUSED(expression)
        Q_UNUSED(band)
        Q_UNUSED(value)
        Q_UNUSED(error)
        return false;
    }
};

class Expression {
public:
    static bool evaluate(const QString& expression, ExpressionContext& context, QVariant* value,
                         QString* error);
    // Replaces every [expression] of the text by its value, printed by
    // format (toText when none, or when it returns a null string).
    static bool expandText(const QString& text, ExpressionContext& context, QString* out, QString* error,
                           const std::function<QString(const QVariant&)>& format = {});
    // How a value prints: null empty, dates dd.mm.yyyy, decimals with a comma.
    static QString toText(const QVariant& value);
};

} // namespace vuzuda::report
