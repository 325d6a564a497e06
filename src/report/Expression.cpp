/*
 * Evaluates report expressions. A recursive-descent Evaluator reads the text once and computes
 * values as it parses. Precedence runs from or (lowest) through and, not, a single comparison, +
 * and -, then * / div mod, then unary sign, up to primaries: quoted text, numbers, parentheses,
 * references and function calls. Fields, names and aggregates are resolved through
 * ExpressionContext, while the built-in text, number and date functions are computed here with
 * ValueFormat. A skip counter lets the same parser check syntax without calling the context.
 * evaluate() runs one expression, and expandText() replaces each bracketed part of a text with its
 * value.
 */
#include "report/Expression.h"

#include "core/ColumnValue.h"
#include "report/ValueFormat.h"

#include <QLocale>
#include <QTime>

#include <cmath>

namespace vuzuda::report {

namespace {

// Bools are used as they are and numbers are true when nonzero. Any other value is true unless its
// trimmed text is empty, "0" or "false" in any case: 'abc' is true, ' False ' is false.
bool truth(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (core::ColumnValue::isNumber(v))
        return v.toDouble() != 0;
    const QString t = Expression::toText(v).trimmed();
    return !t.isEmpty() && t != u"0" && t.compare(u"false", Qt::CaseInsensitive) != 0;
}

// Recursive descent over the expression text, evaluating as it goes.
class Evaluator {
public:
    // Keeps a reference to the expression text, so that string must outlive the Evaluator.
    Evaluator(const QString& s, ExpressionContext& ctx, QString* error)
        : m_s(s), m_ctx(ctx), m_error(error) {}

    // The whole text must be consumed, so "1 2" fails at the 2 after the first expression
    // succeeds.
    bool run(QVariant* out) {
        if (!expr(out))
            return false;
        skip();
        if (m_pos < m_s.size())
            return fail(QStringLiteral("nečekaný znak „%1“").arg(m_s[m_pos]));
        return true;
    }

private:
    void skip() {
        while (m_pos < m_s.size() && m_s[m_pos].isSpace())
            ++m_pos;
    }
    // Skips whitespace before testing, so eat() and every operator test tolerate spaces around
    // tokens.
    bool at(QStringView t) {
        skip();
        return QStringView(m_s).mid(m_pos).startsWith(t);
    }
    bool eat(QStringView t) {
        if (!at(t))
            return false;
        m_pos += t.size();
        return true;
    }
    // Only the first message is kept, so an inner, more specific error is not replaced by an outer
    // one. The return value is always false so callers can write return fail(...).
    bool fail(const QString& message) {
        if (m_error && m_error->isEmpty())
            *m_error = message;
        return false;
    }

    // A word operator (and, or, not, div, mod) in any letter case, as a whole word.
    bool eatWord(QStringView word) {
        skip();
        if (m_s.size() - m_pos < word.size() ||
            QStringView(m_s).mid(m_pos, word.size()).compare(word, Qt::CaseInsensitive) != 0)
            return false;
        // The word must not run on into a name: "order" is not taken as or, because 'd' is a name
        // character.
        if (m_pos + word.size() < m_s.size() && nameChar(m_s[m_pos + word.size()]))
            return false;
        m_pos += word.size();
        return true;
    }

    bool expr(QVariant* out) {
        // Each nested expression (brackets, function arguments) increases the depth; beyond
        // kMaxDepth the parse fails instead of recursing further.
        if (++m_depth > kMaxDepth)
            return fail(QStringLiteral("výraz je příliš vnořený"));
        const bool ok = orExpr(out);
        --m_depth;
        return ok;
    }

    // Both operands are always evaluated (no short circuit) and the result is a bool.
    bool orExpr(QVariant* out) {
        if (!andExpr(out))
            return false;
        while (eatWord(u"or")) {
            QVariant b;
            if (!andExpr(&b))
                return false;
            *out = truth(*out) || truth(b);
        }
        return true;
    }

    bool andExpr(QVariant* out) {
        if (!notExpr(out))
            return false;
        while (eatWord(u"and")) {
            QVariant b;
            if (!notExpr(&b))
                return false;
            *out = truth(*out) && truth(b);
        }
        return true;
    }

    // not applies to a whole comparison: "not a = b" means not (a = b), and repeated not recurses
    // under the depth limit.
    bool notExpr(QVariant* out) {
        if (eatWord(u"not")) {
            if (++m_depth > kMaxDepth)
                return fail(QStringLiteral("výraz je příliš vnořený"));
            const bool ok = notExpr(out);
            --m_depth;
            if (!ok)
                return false;
            *out = !truth(*out);
            return true;
        }
        return comparison(out);
    }

    bool comparison(QVariant* out) {
        QVariant a;
        if (!sum(&a))
            return false;
        // Two-character operators are tested first so "<=" is not read as "<" followed by "=". At
        // most one comparison is taken, so in "1 < 2 < 3" the second "<" is left unconsumed and
        // run() fails there.
        static const QStringView ops[] = {u"<>", u"<=", u">=", u"=", u"<", u">"};
        for (QStringView op : ops) {
            if (!eat(op))
                continue;
            QVariant b;
            if (!sum(&b))
                return false;
            int c;
            double x = 0, y = 0;
            // When both sides pass ColumnValue::isNumber they compare as doubles; otherwise their
            // texts compare with QString::compare, which is case-sensitive.
            if (numeric(a, &x) && numeric(b, &y))
                c = x < y ? -1 : (x > y ? 1 : 0);
            else
                c = Expression::toText(a).compare(Expression::toText(b));
            bool r = false;
            if (op == u"=")
                r = c == 0;
            else if (op == u"<>")
                r = c != 0;
            else if (op == u"<")
                r = c < 0;
            else if (op == u">")
                r = c > 0;
            else if (op == u"<=")
                r = c <= 0;
            else
                r = c >= 0;
            *out = r;
            return true;
        }
        *out = a;
        return true;
    }

    // Numbers, and for comparison also texts that read as numbers when the other side is a number.
    static bool numeric(const QVariant& v, double* out) {
        if (!core::ColumnValue::isNumber(v))
            return false;
        *out = v.toDouble();
        return true;
    }

    // Left-associative + and -. A + with any non-number operand concatenates texts, so 1 + 2 + 'x'
    // gives "3x" but 'x' + 1 + 2 gives "x12". Two integers give a qlonglong, and otherwise a
    // double: 1 + 2.5 gives 3.5.
    bool sum(QVariant* out) {
        QVariant a;
        if (!product(&a))
            return false;
        for (;;) {
            const bool plus = eat(u"+");
            if (!plus && !eat(u"-")) {
                *out = a;
                return true;
            }
            QVariant b;
            if (!product(&b))
                return false;
            if (plus && !(core::ColumnValue::isNumber(a) && core::ColumnValue::isNumber(b))) {
                a = Expression::toText(a) + Expression::toText(b);
                continue;
            }
            if (!plus && (!core::ColumnValue::isNumber(a) || !core::ColumnValue::isNumber(b))) {
                // In skip mode operands may be null, so a non-number subtraction is passed over to
                // keep parsing instead of failing.
                if (m_skip)
                    continue;
                return fail(QStringLiteral("odčítat lze jen čísla"));
            }
            if (core::ColumnValue::isInteger(a) && core::ColumnValue::isInteger(b))
                a = plus ? a.toLongLong() + b.toLongLong() : a.toLongLong() - b.toLongLong();
            else
                a = plus ? a.toDouble() + b.toDouble() : a.toDouble() - b.toDouble();
        }
    }

    // Operands go through ValueFormat::toNumber. '*' keeps two integers as an integer and '/'
    // always gives a double. div truncates the quotient: 7 div 2 = 3, -7 div 2 = -3. mod takes the
    // remainder of the truncated operands: 7.9 mod 3 = 1, -7 mod 3 = -1.
    bool product(QVariant* out) {
        QVariant a;
        if (!unary(&a))
            return false;
        for (;;) {
            QString op;
            if (eat(u"*"))
                op = QStringLiteral("*");
            else if (eat(u"/"))
                op = QStringLiteral("/");
            else if (eatWord(u"div"))
                op = QStringLiteral("div");
            else if (eatWord(u"mod"))
                op = QStringLiteral("mod");
            else {
                *out = a;
                return true;
            }
            QVariant b;
            if (!unary(&b))
                return false;
            // Skipped operands are null, so no arithmetic or type check is done for them.
            if (m_skip)
                continue;
            double x = 0, y = 0;
            if (!ValueFormat::toNumber(a, &x) || !ValueFormat::toNumber(b, &y))
                return fail(QStringLiteral("„%1“ počítá jen s čísly").arg(op));
            if (op == u"*") {
                a = core::ColumnValue::isInteger(a) && core::ColumnValue::isInteger(b)
                        ? QVariant(a.toLongLong() * b.toLongLong())
                        : QVariant(x * y);
            } else {
                // A zero divisor fails for /, div and mod alike.
                if (y == 0)
                    return fail(QStringLiteral("dělení nulou"));
                if (op == u"/")
                    a = x / y;
                else if (op == u"div")
                    a = qlonglong(std::trunc(x / y));
                else
                    a = qlonglong(std::fmod(std::trunc(x), std::trunc(y)));
            }
        }
    }

    // A leading minus recurses, so "--3" is 3, and each level counts toward the depth limit. A
    // leading plus is read and ignored.
    bool unary(QVariant* out) {
        if (eat(u"-")) {
            if (++m_depth > kMaxDepth)
                return fail(QStringLiteral("výraz je příliš vnořený"));
            const bool ok = unary(out);
            --m_depth;
            if (!ok)
                return false;
            double v = 0;
            // Integers stay integers when negated and other numbers become negated doubles. In
            // skip mode a non-number is left unchanged.
            if (core::ColumnValue::isInteger(*out))
                *out = -out->toLongLong();
            else if (ValueFormat::toNumber(*out, &v))
                *out = -v;
            else if (!m_skip)
                return fail(QStringLiteral("záporné může být jen číslo"));
            return true;
        }
        eat(u"+");
        return primary(out);
    }

    static bool nameStart(QChar c) { return c.isLetter() || c == u'_'; }
    // '#' may appear inside a name but cannot start one.
    static bool nameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'#'; }

    // Returns an empty string, with the position only moved past whitespace, when no name starts
    // here.
    QString readName() {
        skip();
        const qsizetype start = m_pos;
        if (m_pos < m_s.size() && nameStart(m_s[m_pos])) {
            while (m_pos < m_s.size() && nameChar(m_s[m_pos]))
                ++m_pos;
        }
        return m_s.mid(start, m_pos - start);
    }

    // Expects m_pos on the opening quote. A doubled quote character inside is one literal quote:
    // 'it''s' gives it's.
    bool quoted(QChar q, QString* out) {
        ++m_pos; // opening quote
        QString s;
        for (;;) {
            if (m_pos >= m_s.size())
                return fail(QStringLiteral("neukončený text v uvozovkách"));
            if (m_s[m_pos] == q) {
                if (m_pos + 1 < m_s.size() && m_s[m_pos + 1] == q) {
                    s += q;
                    m_pos += 2;
                    continue;
                }
                ++m_pos;
                break;
            }
            s += m_s[m_pos++];
        }
        *out = s;
        return true;
    }

    bool primary(QVariant* out) {
        skip();
        if (m_pos >= m_s.size())
            return fail(QStringLiteral("neúplný výraz"));
        const QChar c = m_s[m_pos];
        if (c == u'\'') {
            QString s;
            if (!quoted(u'\'', &s))
                return false;
            *out = s;
            return true;
        }
        // Only digits and dots, with no sign or exponent: 12 becomes qlonglong 12 and 1.5 a
        // double. In "2x" the number ends at x and the parse then fails on it.
        if (c.isDigit()) {
            const qsizetype start = m_pos;
            while (m_pos < m_s.size() && (m_s[m_pos].isDigit() || m_s[m_pos] == u'.'))
                ++m_pos;
            const QString t = m_s.mid(start, m_pos - start);
            if (t.contains(u'.'))
                *out = t.toDouble();
            else
                *out = t.toLongLong();
            return true;
        }
        if (c == u'(') {
            ++m_pos;
            if (!expr(out))
                return false;
            if (!eat(u")"))
                return fail(QStringLiteral("chybí „)“"));
            return true;
        }
        // '<' followed by a name start is read as an angle-bracketed reference such as <Date> or
        // <ds."f">. Any other '<' where an operand is expected is an unexpected character.
        if (c == u'<' && m_pos + 1 < m_s.size() && nameStart(m_s[m_pos + 1])) {
            ++m_pos;
            if (!reference(out))
                return false;
            if (!eat(u">"))
                return fail(QStringLiteral("chybí „>“"));
            return true;
        }
        if (nameStart(c))
            return reference(out);
        return fail(QStringLiteral("nečekaný znak „%1“").arg(c));
    }

    // name.field or name."quoted field" goes to the context's field lookup, name( is a function
    // call, and a bare name goes to the context's name lookup. In skip mode no lookup is made and
    // the value is null.
    bool reference(QVariant* out) {
        const QString name = readName();
        if (name.isEmpty())
            return fail(QStringLiteral("očekáván název"));
        // The dot must follow the name directly, so "ds .f" reads ds as a bare name and then stops
        // at the dot.
        if (m_pos < m_s.size() && m_s[m_pos] == u'.') {
            ++m_pos;
            QString fieldName;
            if (m_pos < m_s.size() && m_s[m_pos] == u'"') {
                if (!quoted(u'"', &fieldName))
                    return false;
            } else {
                fieldName = readName();
            }
            if (fieldName.isEmpty())
                return fail(QStringLiteral("chybí název pole po „%1.“").arg(name));
            if (m_skip) {
                *out = QVariant();
                return true;
            }
            if (!m_ctx.field(name, fieldName, out))
                return fail(QStringLiteral("neznámá datová sada „%1“").arg(name));
            return true;
        }
        if (at(u"("))
            return function(name, out);
        if (m_skip) {
            *out = QVariant();
            return true;
        }
        QString error;
        // The context may give its own error text; if it leaves it empty, a generic unknown-name
        // message is used.
        if (!m_ctx.name(name, out, &error))
            return fail(error.isEmpty() ? QStringLiteral("neznámý název „%1“").arg(name) : error);
        return true;
    }

    // Function names are matched case-insensitively; name keeps the written spelling for messages.
    // Aggregates and IIF parse their own arguments. Other functions evaluate every argument first,
    // and in skip mode only check them.
    bool function(const QString& name, QVariant* out) {
        eat(u"(");
        const QString f = name.toLower();
        if (f == u"sum" || f == u"count" || f == u"min" || f == u"max" || f == u"avg")
            return aggregate(f, out);
        if (f == u"iif")
            return iif(out);
        QList<QVariant> args;
        if (!eat(u")")) {
            for (;;) {
                QVariant v;
                if (!expr(&v))
                    return false;
                args.append(v);
                if (eat(u")"))
                    break;
                if (!eat(u","))
                    return fail(QStringLiteral("chybí „,“ nebo „)“"));
            }
        }
        if (m_skip) {
            *out = QVariant();
            return true;
        }
        return call(name, f, args, out);
    }

    // IIF(condition, then, else): only the branch taken is evaluated.
    bool iif(QVariant* out) {
        // The condition is evaluated normally. m_skip is raised around the branch not taken, so it
        // is syntax-checked but makes no context calls. Counting instead of setting a flag keeps
        // nested skipped regions skipped after an inner IIF returns.
        QVariant condition, a, b;
        // Because fail() keeps the first message, an error inside an argument is reported instead
        // of this arity message.
        if (!expr(&condition) || !eat(u","))
            return fail(QStringLiteral("IIF potřebuje 3 argumenty"));
        const bool yes = truth(condition);
        m_skip += yes ? 0 : 1;
        const bool okA = expr(&a);
        m_skip -= yes ? 0 : 1;
        if (!okA || !eat(u","))
            return fail(QStringLiteral("IIF potřebuje 3 argumenty"));
        m_skip += yes ? 1 : 0;
        const bool okB = expr(&b);
        m_skip -= yes ? 1 : 0;
        if (!okB || !eat(u")"))
            return fail(QStringLiteral("IIF potřebuje 3 argumenty"));
        *out = yes ? a : b;
        return true;
    }

    // SUM(expression[, band]), COUNT([band]), MIN, MAX, AVG: the expression is
    // handed over as text, for the report to evaluate on each row of the band.
    bool aggregate(const QString& f, QVariant* out) {
        // The expression argument is parsed in skip mode only to find where it ends; its source
        // text is then passed on. For SUM(<ds."x"> * 2, MasterData1) the expression is <ds."x"> *
        // 2 and the band is MasterData1. COUNT takes only an optional band name.
        QString expression, band;
        if (f != u"count") {
            const qsizetype start = m_pos;
            ++m_skip;
            QVariant ignored;
            const bool ok = expr(&ignored);
            --m_skip;
            if (!ok)
                return false;
            expression = m_s.mid(start, m_pos - start).trimmed();
            // The band must be a bare name; anything else leaves it empty and makes the
            // closing-bracket check fail.
            if (eat(u","))
                band = readName();
        } else if (!at(u")")) {
            band = readName();
        }
        while (eat(u",")) { // further flags of the designer are accepted and ignored
            QVariant ignored;
            ++m_skip;
            const bool ok = expr(&ignored);
            --m_skip;
            if (!ok)
                return false;
        }
        if (!eat(u")"))
            return fail(QStringLiteral("chybí „)“"));
        // An aggregate inside a skipped region, such as IIF's untaken branch, is not passed to the
        // context.
        if (m_skip) {
            *out = QVariant();
            return true;
        }
        QString error;
        if (!m_ctx.aggregate(f, expression, band, out, &error))
            return fail(error.isEmpty() ? QStringLiteral("%1 zde nelze použít").arg(f.toUpper()) : error);
        return true;
    }

    bool call(const QString& name, const QString& f, const QList<QVariant>& args, QVariant* out) {
        // need() requires an exact argument count and num() requires a value ValueFormat::toNumber
        // accepts; both report through fail().
        const auto need = [&](int n) {
            return args.size() == n ? true
                                    : fail(QStringLiteral("%1 potřebuje %2 argumenty").arg(name).arg(n));
        };
        const auto text = [&](int i) { return Expression::toText(args[i]); };
        const auto num = [&](int i, double* v) {
            return ValueFormat::toNumber(args[i], v)
                       ? true
                       : fail(QStringLiteral("%1: „%2“ není číslo").arg(name, text(i)));
        };
        double v = 0;
        if (f == u"trim") {
            if (!need(1))
                return false;
            *out = text(0).trimmed();
        } else if (f == u"uppercase") {
            if (!need(1))
                return false;
            *out = text(0).toUpper();
        } else if (f == u"lowercase") {
            if (!need(1))
                return false;
            *out = text(0).toLower();
        } else if (f == u"copy") {
            if (!need(3))
                return false;
            const QString s = text(0);
            // Copy is 1-based: Copy('abcdef', 2, 3) gives "bcd". A start below 1 is treated as 1
            // and a negative count as 0.
            const qsizetype from = std::max<qsizetype>(1, args[1].toLongLong());
            *out = s.mid(from - 1, std::max<qsizetype>(0, args[2].toLongLong()));
        } else if (f == u"length") {
            if (!need(1))
                return false;
            *out = qlonglong(text(0).size());
        } else if (f == u"pos") {
            if (!need(2))
                return false;
            *out = qlonglong(text(1).indexOf(text(0)) + 1);
        } else if (f == u"formatfloat") {
            if (!need(2) || !num(1, &v))
                return false;
            *out = ValueFormat::formatFloat(text(0), v);
        } else if (f == u"formatdatetime") {
            QDateTime d;
            if (!need(2))
                return false;
            if (!ValueFormat::toDateTime(args[1], &d))
                return fail(QStringLiteral("%1: „%2“ není datum").arg(name, text(1)));
            *out = ValueFormat::formatDateTime(text(0), d);
        } else if (f == u"format") {
            if (!need(2))
                return false;
            *out = ValueFormat::formatPrintf(text(0), args[1]);
        } else if (f == u"datetostr" || f == u"datetimetostr") {
            QDateTime d;
            if (!need(1))
                return false;
            if (!ValueFormat::toDateTime(args[0], &d))
                return fail(QStringLiteral("%1: „%2“ není datum").arg(name, text(0)));
            *out = ValueFormat::formatDateTime(
                f == u"datetostr" ? QStringLiteral("dd.mm.yyyy") : QStringLiteral("dd.mm.yyyy hh:nn:ss"), d);
        } else if (f == u"inttostr") {
            if (!need(1) || !num(0, &v))
                return false;
            *out = QString::number(qint64(std::trunc(v)));
        } else if (f == u"floattostr") {
            if (!need(1) || !num(0, &v))
                return false;
            *out = Expression::toText(v);
        } else if (f == u"strtoint") {
            if (!need(1))
                return false;
            bool ok = false;
            // The trimmed text must be an integer in full: " 42 " gives 42, while "4.2" fails.
            const qlonglong n = text(0).trimmed().toLongLong(&ok);
            if (!ok)
                return fail(QStringLiteral("StrToInt: „%1“ není celé číslo").arg(text(0)));
            *out = n;
        } else if (f == u"strtofloat") {
            if (!need(1) || !num(0, &v))
                return false;
            *out = v;
        } else if (f == u"round" || f == u"trunc" || f == u"abs") {
            if (!need(1) || !num(0, &v))
                return false;
            *out = f == u"abs" ? QVariant(std::fabs(v))
                               : QVariant(qlonglong(f == u"round" ? std::llround(v) : std::trunc(v)));
        } else if (f == u"date" || f == u"now" || f == u"time") {
            // Date, Now and Time take no arguments and are resolved by the context's name lookup,
            // the same way as bare names.
            if (!need(0))
                return false;
            QString error;
            if (!m_ctx.name(name, out, &error))
                return fail(error);
        } else {
            return fail(QStringLiteral("neznámá funkce „%1“").arg(name));
        }
        return true;
    }

    // The limit on nested expressions, unary signs and not operators counted in m_depth.
    static constexpr int kMaxDepth = 200;

    const QString& m_s;
    ExpressionContext& m_ctx;
    QString* m_error;
    qsizetype m_pos = 0;
    int m_skip = 0; // > 0: parse only (the branch IIF does not take, an aggregate's expression)
    int m_depth = 0;
};

// End of the bracket that opens at start, skipping quoted parts and nested
// brackets; -1 when it is not closed.
qsizetype closingBracket(const QString& text, qsizetype start) {
    // Expects start on a '['. Brackets inside '...' or "..." do not count, so in [a + ']'] the
    // quoted ']' does not close.
    int depth = 0;
    QChar quote;
    for (qsizetype i = start; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"')
            quote = c;
        else if (c == u'[')
            ++depth;
        else if (c == u']' && --depth == 0)
            return i;
    }
    return -1;
}

} // namespace

bool Expression::evaluate(const QString& expression, ExpressionContext& context, QVariant* value,
                          QString* error) {
    QString e = expression.trimmed();
    // Only a single outer pair is removed: "[a+b]" becomes a+b, but "[a]+[b]" is kept because its
    // first bracket closes early.
    if (e.startsWith(u'[') && closingBracket(e, 0) == e.size() - 1)
        e = e.mid(1, e.size() - 2);
    // An empty expression is not an error and gives a null value.
    if (e.trimmed().isEmpty()) {
        *value = QVariant();
        return true;
    }
    QString message;
    Evaluator evaluator(e, context, &message);
    if (!evaluator.run(value)) {
        if (error)
            *error = QStringLiteral("%1 ve výrazu [%2]").arg(message, e);
        return false;
    }
    return true;
}

bool Expression::expandText(const QString& text, ExpressionContext& context, QString* out, QString* error,
                            const std::function<QString(const QVariant&)>& format) {
    // Text without '[' is returned unchanged without parsing.
    if (!text.contains(u'[')) {
        *out = text;
        return true;
    }
    QString result;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype open = text.indexOf(u'[', pos);
        if (open < 0)
            break;
        const qsizetype close = closingBracket(text, open);
        // From an unclosed bracket onward the text is copied as written, including the '['.
        if (close < 0)
            break; // an unclosed bracket prints as written
        result += QStringView(text).mid(pos, open - pos);
        const QString inner = text.mid(open + 1, close - open - 1);
        // Empty brackets such as "[]" or "[ ]" are kept literally.
        if (inner.trimmed().isEmpty()) {
            result += QStringView(text).mid(open, close - open + 1);
        } else {
            QVariant v;
            // The first failing expression stops the expansion and out is left untouched.
            if (!evaluate(inner, context, &v, error))
                return false;
            QString shown;
            if (format)
                shown = format(v);
            // The format callback may return a null QString to fall back to toText, while an empty
            // non-null string prints nothing.
            result += shown.isNull() ? toText(v) : shown;
        }
        pos = close + 1;
    }
    result += QStringView(text).mid(pos);
    *out = result;
    return true;
}

// Null gives an empty string. Doubles use Czech notation with a decimal comma, no grouping and up
// to 15 significant digits: 1234.5 gives "1234,5". Bools print as True or False, and other types
// use ColumnValue::shown.
QString Expression::toText(const QVariant& value) {
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float: {
        QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
        czech.setNumberOptions(QLocale::OmitGroupSeparator);
        return czech.toString(value.toDouble(), 'g', 15);
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return core::ColumnValue::shown(value);
    }
}

} // namespace vuzuda::report
