#include "report/Expression.h"

#include "core/ColumnValue.h"

#include <QLocale>
#include <QTime>

#include <cmath>

namespace vuzuda::report {

namespace {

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
    Evaluator(const QString& s, ExpressionContext& ctx, QString* error)
        : m_s(s), m_ctx(ctx), m_error(error) {}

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
    bool fail(const QString& message) {
        if (m_error && m_error->isEmpty())
            *m_error = message;
        return false;
    }

    bool expr(QVariant* out) {
        QVariant a;
        if (!sum(&a))
            return false;
        static const QStringView ops[] = {u"<>", u"<=", u">=", u"=", u"<", u">"};
        for (QStringView op : ops) {
            if (!eat(op))
                continue;
            QVariant b;
            if (!sum(&b))
                return false;
            int c;
            if (core::ColumnValue::isNumber(a) && core::ColumnValue::isNumber(b))
                c = a.toDouble() < b.toDouble() ? -1 : (a.toDouble() > b.toDouble() ? 1 : 0);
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

    bool sum(QVariant* out) {
        QVariant a;
        if (!primary(&a))
            return false;
        for (;;) {
            if (eat(u"+")) {
                QVariant b;
                if (!primary(&b))
                    return false;
                if (core::ColumnValue::isInteger(a) && core::ColumnValue::isInteger(b))
                    a = a.toLongLong() + b.toLongLong();
                else if (core::ColumnValue::isNumber(a) && core::ColumnValue::isNumber(b))
                    a = a.toDouble() + b.toDouble();
                else
                    a = Expression::toText(a) + Expression::toText(b);
            } else if (eat(u"-")) {
                QVariant b;
                if (!primary(&b))
                    return false;
                if (!core::ColumnValue::isNumber(a) || !core::ColumnValue::isNumber(b))
                    return fail(QStringLiteral("odčítat lze jen čísla"));
                if (core::ColumnValue::isInteger(a) && core::ColumnValue::isInteger(b))
                    a = a.toLongLong() - b.toLongLong();
                else
                    a = a.toDouble() - b.toDouble();
            } else {
                *out = a;
                return true;
            }
        }
    }

    static bool nameStart(QChar c) { return c.isLetter() || c == u'_'; }
    static bool nameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'#'; }

    QString readName() {
        skip();
        const qsizetype start = m_pos;
        if (m_pos < m_s.size() && nameStart(m_s[m_pos])) {
            while (m_pos < m_s.size() && nameChar(m_s[m_pos]))
                ++m_pos;
        }
        return m_s.mid(start, m_pos - start);
    }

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

    bool reference(QVariant* out) {
        const QString name = readName();
        if (name.isEmpty())
            return fail(QStringLiteral("očekáván název"));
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
            if (!m_ctx.field(name, fieldName, out))
                return fail(QStringLiteral("neznámá datová sada „%1“").arg(name));
            return true;
        }
        if (at(u"("))
            return function(name, out);
        QString error;
        if (!m_ctx.name(name, out, &error))
            return fail(error.isEmpty() ? QStringLiteral("neznámý název „%1“").arg(name) : error);
        return true;
    }

    bool function(const QString& name, QVariant* out) {
        eat(u"(");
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
        const QString f = name.toLower();
        const auto need = [&](int n) {
            return args.size() == n ? true
                                    : fail(QStringLiteral("%1 potřebuje %2 argumenty").arg(name).arg(n));
        };
        if (f == u"iif") {
            if (!need(3))
                return false;
            *out = truth(args[0]) ? args[1] : args[2];
        } else if (f == u"trim") {
            if (!need(1))
                return false;
            *out = Expression::toText(args[0]).trimmed();
        } else if (f == u"uppercase") {
            if (!need(1))
                return false;
            *out = Expression::toText(args[0]).toUpper();
        } else if (f == u"lowercase") {
            if (!need(1))
                return false;
            *out = Expression::toText(args[0]).toLower();
        } else if (f == u"copy") {
            if (!need(3))
                return false;
            const QString s = Expression::toText(args[0]);
            const qsizetype from = std::max<qsizetype>(1, args[1].toLongLong());
            *out = s.mid(from - 1, std::max<qsizetype>(0, args[2].toLongLong()));
        } else if (f == u"length") {
            if (!need(1))
                return false;
            *out = qlonglong(Expression::toText(args[0]).size());
        } else {
            return fail(QStringLiteral("neznámá funkce „%1“").arg(name));
        }
        return true;
    }

    const QString& m_s;
    ExpressionContext& m_ctx;
    QString* m_error;
    qsizetype m_pos = 0;
};

// End of the bracket that opens at start, skipping quoted parts and nested
// brackets; -1 when it is not closed.
qsizetype closingBracket(const QString& text, qsizetype start) {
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
    if (e.startsWith(u'[') && closingBracket(e, 0) == e.size() - 1)
        e = e.mid(1, e.size() - 2);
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

bool Expression::expandText(const QString& text, ExpressionContext& context, QString* out, QString* error) {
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
        if (close < 0)
            break; // an unclosed bracket prints as written
        result += QStringView(text).mid(pos, open - pos);
        const QString inner = text.mid(open + 1, close - open - 1);
        if (inner.trimmed().isEmpty()) {
            result += QStringView(text).mid(open, close - open + 1);
        } else {
            QVariant v;
            if (!evaluate(inner, context, &v, error))
                return false;
            result += toText(v);
        }
        pos = close + 1;
    }
    result += QStringView(text).mid(pos);
    *out = result;
    return true;
}

QString Expression::toText(const QVariant& value) {
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("hh:mm:ss"));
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
